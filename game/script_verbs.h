#pragma once
// The game's verbs for harness scripts: state, joystick, hand button, inventory.
namespace engine::testing {
class Script;
}

namespace quov {
void addScriptVerbs(engine::testing::Script& script);
}
