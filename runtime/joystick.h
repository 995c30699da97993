#pragma once
// The on-screen joystick: the base ControlCircle and the knob TouchCircle. Its only
// output is the knob's offset from the base centre.
#include "engine/core/events.h"

namespace quov {

bool touchControl(const engine::TouchEvent& e);  // on ControlCircle
bool touchALL(const engine::TouchEvent& e);      // on every touch no object consumed
// Lets go of whatever a touch may have left pressed: the joystick, every pressed button,
// slot and piece (back at rest), the hand button's dimming, the touch focus.
void SbrosAktivButton();
// A finger ended where nothing held it: lets go of what that finger holds (the joystick,
// its focus), never of another finger's hold.
void releaseFinger(const engine::TouchEvent& e);

}  // namespace quov
