#include "game/screen_verbs.h"

#include <ostream>

#include "engine/display/text.h"
#include "engine/testing/harness.h"
#include "engine/testing/script.h"

namespace quov {
namespace {
using engine::testing::VerbCall;
using engine::testing::VerbResult;

VerbResult printText(VerbCall& c) {
  if (c.rest.empty()) return VerbResult::bad("print text NAME");
  // Every text of that name, one a line (the chooser's three labels share one).
  bool found = false;
  for (engine::DisplayObject* o : c.harness.findAll(c.rest)) {
    if (o->kind() != engine::Kind::Text) continue;
    c.out << c.rest << " " << static_cast<engine::Text*>(o)->text() << "\n";
    found = true;
  }
  return found ? VerbResult::ok() : VerbResult::failed("no text object named " + c.rest);
}
}  // namespace

void addScreenVerbs(engine::testing::Script& s) { s.addVerb("print text", printText); }

}  // namespace quov
