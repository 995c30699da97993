/*
 * Gives harness scripts verbs that read and write named game state, switch scenes and play through
 * the functions of play::. The handlers check their arguments before they touch the game. They
 * answer bad for a line that cannot be carried out as written, failed when the game is not in the
 * state the line needs, and ok otherwise. What a verb prints goes to the call's out stream.
 * addScriptVerbs ties the handlers to their names.
 */
#include "game/script_verbs.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/app/app.h"
#include "engine/scene/scene.h"

#include "engine/testing/harness.h"
#include "engine/testing/script.h"
#include "engine/testing/service_verbs.h"
#include "runtime/mathx.h"
#include "game/play.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::testing::Script;
using engine::testing::VerbCall;
using engine::testing::VerbResult;

VerbResult printState(VerbCall& c) {
  if (c.args.size() != 1) return VerbResult::bad("print state NAME");
  auto v = G().get(c.args[0]);
  if (!v) return VerbResult::bad("no state named " + c.args[0]);
  c.out << c.args[0] << " " << toText(*v) << "\n";
  return VerbResult::ok();
}

// Compares text with text, so 05 does not match a state that prints as 5. An unknown name is bad,
// a differing value is failed.
VerbResult expectState(VerbCall& c) {
  if (c.args.size() < 2) return VerbResult::bad("expect state NAME VALUE");
  auto v = G().get(c.args[0]);
  if (!v) return VerbResult::bad("no state named " + c.args[0]);
  // The value is everything after the name, so texts with spaces compare whole.
  std::string want = c.rest.substr(c.rest.find(c.args[0]) + c.args[0].size());
  // With "NAME  two words" the cut after the name leaves "  two words"; this drops the leading
  // blanks only, so blanks inside the value count.
  want.erase(0, want.find_first_not_of(' '));
  std::string got = toText(*v);
  if (got != want) return VerbResult::failed(c.args[0] + " is " + got);
  return VerbResult::ok();
}

VerbResult setState(VerbCall& c) {
  if (c.args.size() < 2) return VerbResult::bad("set state NAME VALUE");
  std::string value = c.rest.substr(c.rest.find(c.args[0]) + c.args[0].size());
  value.erase(0, value.find_first_not_of(' '));
  if (!G().set(c.args[0], value)) return VerbResult::bad("cannot set " + c.args[0] + " to " + value);
  return VerbResult::ok();
}

VerbResult gotoVerb(VerbCall& c) {
  if (c.rest.empty()) return VerbResult::bad("goto NAME");
  // As --scene: a name the game does not know is a mistake in the script.
  if (!app().scenes().registered(c.rest)) return VerbResult::bad("no scene named \"" + c.rest + "\"");
  app().scenes().gotoScene(c.rest);
  // At least one step has run before the script's next line is read.
  c.harness.step(1);
  return VerbResult::ok();
}

VerbResult joystickVerb(VerbCall& c) {
  // Read only after all three conversions have succeeded: the || chain stops at the first that
  // fails.
  float dx, dy, ms;
  if (c.args.size() != 3 || !Script::toFloat(c.args[0], dx) || !Script::toFloat(c.args[1], dy) ||
      !Script::toWaitMs(c.args[2], ms))
    return VerbResult::bad("joystick DX DY MS");
  play::joystick(c.harness, dx, dy, ms);
  return VerbResult::ok();
}

VerbResult walkVerb(VerbCall& c) {
  float x, y;
  if (c.args.size() != 2 || !Script::toFloat(c.args[0], x) || !Script::toFloat(c.args[1], y))
    return VerbResult::bad("walk X Y");
  auto at = play::walk(c.harness, x, y);
  if (!at) return VerbResult::failed("no hero to walk");
  // Stopping short is reported but is not a failure. Asked for 100 50, a hero at 100.6 50.7 is
  // 0.92 away and nothing is printed; at 101 50 the distance is exactly 1 and the line appears.
  if (std::hypot(at->x - x, at->y - y) >= 1.0f) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "stopped at %.1f %.1f\n", at->x, at->y);
    c.out << buf;
  }
  return VerbResult::ok();
}

VerbResult printHero(VerbCall& c) {
  c.out << "hero " << play::heroText() << "\n";
  return VerbResult::ok();
}

VerbResult handVerb(VerbCall& c) {
  if (!play::hand(c.harness)) return VerbResult::failed("the hand button is not shown");
  return VerbResult::ok();
}

VerbResult slotVerb(VerbCall& c) {
  long long n = 0;
  // The range is checked on the long long, so the cast to int below cannot change the value.
  if (c.args.size() != 1 || !Script::toInt(c.args[0], n) || n < 1 || n > 7)
    return VerbResult::bad("slot N (1 to 7)");
  if (!play::slot(c.harness, static_cast<int>(n))) return VerbResult::failed("slot not shown");
  return VerbResult::ok();
}

VerbResult buttonVerb(VerbCall& c) {
  if (c.rest.empty()) return VerbResult::bad("button NAME");
  if (!play::button(c.harness, c.rest)) return VerbResult::failed("no visible " + c.rest);
  return VerbResult::ok();
}

VerbResult printInventory(VerbCall& c) {
  c.out << "inventory " << play::inventoryText() << "\n";
  return VerbResult::ok();
}

VerbResult seed(VerbCall& c) {
  long long n = 0;
  if (c.args.size() != 1 || !Script::toInt(c.args[0], n)) return VerbResult::bad("seed N");
  // Keeps the low 32 bits: -1 seeds with 4294967295, and 4294967296 seeds with 0.
  randomGenerator().seed(static_cast<uint32_t>(n));
  return VerbResult::ok();
}
}  // namespace

// The handlers have internal linkage, so a new one reaches scripts only through a line here.
void addScriptVerbs(Script& s) {
  engine::testing::addServiceVerbs(s);
  s.addVerb("print state", printState);
  s.addVerb("expect state", expectState);
  s.addVerb("set state", setState);
  s.addVerb("seed", seed);
  s.addVerb("goto", gotoVerb);
  s.addVerb("joystick", joystickVerb);
  s.addVerb("walk", walkVerb);
  s.addVerb("print hero", printHero);
  s.addVerb("hand", handVerb);
  s.addVerb("slot", slotVerb);
  s.addVerb("button", buttonVerb);
  s.addVerb("print inventory", printInventory);
}

}  // namespace quov
