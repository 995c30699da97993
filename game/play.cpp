/*
 * Plays a room through touch input and reports its state as offsets and text. Actions queue
 * touches or taps on the harness and step frames, so the game handles them as it would a finger;
 * reports read the room's shared objects through G() directly. Those objects may be absent, so
 * each pointer is tested before use. Positions are converted between content units and design
 * units measured from the room's centre.
 */
#include "game/play.h"

#include <cmath>
#include <cstdio>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "runtime/runtime.h"

namespace quov::play {
namespace {
using engine::Point;
using engine::TouchPhase;

// Finger sources for the joystick, far from the ids a script names and from taps.
uint64_t nextSource() {
  // Static, so each gesture gets a new id for the whole process. Harness taps count up from 2^40,
  // which leaves a wide gap.
  static uint64_t s = 1ull << 50;
  return ++s;
}

// Takes the centre away first, then divides by the scale. With a WIDTH of 960 and a SCALE of 2, x
// = 580 gives (580 - 480) / 2 = 50.
Point toOffset(float x, float y) {
  return {(x - static_cast<float>(M().WIDTH / 2)) / SCALE(), (y - static_cast<float>(M().HEIGHT / 2)) / SCALE()};
}

bool tapObject(engine::testing::Harness& h, engine::DisplayObject* o) {
  if (!o || !o->visibleInTree()) return false;
  Point c = o->contentCentre();
  h.tap(c.x, c.y);
  return true;
}
}  // namespace

void joystick(engine::testing::Harness& h, float dx, float dy, double ms) {
  auto* base = G().ControlCircle.get();
  if (!base) return;
  auto& in = h.app().input();
  uint64_t src = nextSource();
  Point c = base->contentCentre();
  in.queueTouch(TouchPhase::Began, src, c.x, c.y);
  // The press gets a frame of its own, so the game sees the finger down on the knob before it
  // moves.
  h.step(1);
  in.queueTouch(TouchPhase::Moved, src, c.x + dx * SCALE(), c.y + dy * SCALE());
  h.advance(ms);
  in.queueTouch(TouchPhase::Ended, src, c.x + dx * SCALE(), c.y + dy * SCALE());
  h.step(1);
}

std::optional<Point> heroOffset() {
  auto* hero = G().HERO.get();
  if (!hero) return std::nullopt;
  return toOffset(hero->x, hero->y);
}

std::optional<Point> circleOffset() {
  auto* c = G().HeroCircle.get();
  if (!c) return std::nullopt;
  return toOffset(c->x, c->y);
}

// Steers again on every frame from where the circle now is, holding one touch throughout. It ends
// on arrival within 1 unit, when stuck, when the circle is gone or after maxFrames, and lifts the
// finger in each case. The caller must compare the returned offset with the target to know whether
// he arrived.
std::optional<Point> walk(engine::testing::Harness& h, float x, float y, int maxFrames) {
  auto* base = G().ControlCircle.get();
  if (!base || !G().HeroCircle) return std::nullopt;
  auto& in = h.app().input();
  uint64_t src = nextSource();
  Point c = base->contentCentre();
  in.queueTouch(TouchPhase::Began, src, c.x, c.y);
  h.step(1);
  // Far from any room position, so the first frame cannot count as stuck.
  Point last{1e9f, 1e9f};
  int stuck = 0;
  for (int i = 0; i < maxFrames; ++i) {
    // Fetched anew each frame, because the frame just run may have removed the circle.
    auto* circle = G().HeroCircle.get();
    if (!circle) break;
    Point at = toOffset(circle->x, circle->y);
    float dx = x - at.x, dy = y - at.y;
    float d = std::hypot(dx, dy);
    if (d < 1.0f) break;
    if (std::hypot(at.x - last.x, at.y - last.y) < 0.05f) {
      // Gives up on the 21st frame in a row with less than 0.05 units of movement; any larger move
      // resets the count.
      if (++stuck > 20) break;  // a wall or an object holds him
    } else {
      stuck = 0;
    }
    last = at;
    // Beyond a step, full deflection; within it, the knob's own offset moves him exactly.
    float speed = 3;
    // At d = 140, k is 0.5 and the knob sits 70 units out; at d = 2, k is 1 and the knob sits 2
    // units out, so he does not overshoot.
    float k = d > speed ? 70 / d : 1.0f;
    in.queueTouch(TouchPhase::Moved, src, c.x + dx * k * SCALE(), c.y + dy * k * SCALE());
    h.step(1);
  }
  in.queueTouch(TouchPhase::Ended, src, c.x, c.y);
  h.step(1);
  return circleOffset();
}

bool hand(engine::testing::Harness& h) { return tapObject(h, G().btnRuka.get()); }

bool slot(engine::testing::Harness& h, int n) {
  if (n < 1 || n > 7) return false;
  return tapObject(h, G().inventory[n - 1].get());
}

bool button(engine::testing::Harness& h, const std::string& name) {
  for (auto* o : h.findAll(name)) {
    if (!o->visibleInTree()) continue;
    // A player taps the dialog's buttons once it has spun in (they wait for it too).
    auto* dialog = G().MenuGroup.get();
    // Waits at most 60 frames for the dialog to reach full scale, then taps anyway. The centre is
    // taken after the wait, so the tap lands where the button has come to stand.
    for (int i = 0; i < 60 && dialog && o->parent() == dialog && dialog->xScale < 1; ++i) h.step(1);
    return tapObject(h, o);
  }
  return false;
}

// Slots are numbered from 1, as slot() takes them, and an empty one shows "-". The star follows
// the item when its slot's press is 1.
std::string inventoryText() {
  std::string out;
  for (int n = 0; n < 7; ++n) {
    if (n) out += ' ';
    out += std::to_string(n + 1) + ' ';
    const auto& item = G().inventoryICO[n];
    out += item ? *item : "-";
    auto* s = G().inventory[n].get();
    if (s && s->press == 1) out += '*';
  }
  return out;
}

std::string heroText() {
  auto* hero = G().HERO.get();
  if (!hero) return "none";
  Point p = toOffset(hero->x, hero->y);
  char buf[160];
  // The sign of xScale gives the direction he faces, with zero counted as right.
  std::snprintf(buf, sizeof buf, "%.1f %.1f %s %s", p.x, p.y, hero->xScale >= 0 ? "right" : "left",
                hero->sequence().c_str());
  return buf;
}

}  // namespace quov::play
