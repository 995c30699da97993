#pragma once
// Playing a room from a test: the joystick, a walk to a point, the hand button, the
// inventory slots and the room's buttons, as a player's finger would.
#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace engine::testing {
class Harness;
}

namespace quov::play {

// Holds the knob at (dx, dy) design units from the base centre for ms, then lets go.
void joystick(engine::testing::Harness& h, float dx, float dy, double ms);
// Steers the hero until his circle reaches (x, y), an offset from the room's centre in
// design units, or he can go no further. Returns the circle's offset where he stopped;
// none when the room has no hero.
std::optional<engine::Point> walk(engine::testing::Harness& h, float x, float y,
                                  int maxFrames = 1200);
// The hero's centre as an offset from the room's centre, design units.
std::optional<engine::Point> heroOffset();
std::optional<engine::Point> circleOffset();
// Taps the hand button, an inventory slot (1 to 7) or a named button where it stands;
// a button of the dialog once the dialog has spun in.
bool hand(engine::testing::Harness& h);
bool slot(engine::testing::Harness& h, int n);
bool button(engine::testing::Harness& h, const std::string& name);
// "1 icoZont* 2 - ..." : each slot's item, * when selected.
std::string inventoryText();
std::string heroText();

}  // namespace quov::play
