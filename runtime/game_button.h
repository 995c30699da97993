#pragma once
// The button convention of every room and screen. A press takes the touch focus, grows
// the button by `growth` over its startScale and clicks; sliding farther from its
// centre than half its unscaled picture width loses the press for good; a release that
// still holds the focus restores the scale and acts.
#include <functional>

#include "engine/display/display_object.h"
#include "engine/core/events.h"
#include "runtime/objects.h"

namespace quov {

struct ButtonActions {
  std::function<void()> onRelease;         // released while holding the focus
  std::function<void()> onReleaseNoFocus;  // released over it without holding it
  float growth = 0.2f;
  bool click = true;                       // sndButton on press (while SOUND is 1)
};

// The touch listener body; always consumes the touch.
bool gameButtonTouch(GameButton& b, const engine::TouchEvent& e, const ButtonActions& a);

// A puzzle piece (a dial, a tile): a press takes the touch focus and sets isFocus; a
// release that holds it calls onRelease, then lets the focus go; a release that does not
// lets go of what that finger holds (releaseFinger). Always consumes the touch.
bool pieceTouch(engine::DisplayObject& piece, bool& isFocus, const engine::TouchEvent& e,
                const std::function<void()>& onRelease);

}  // namespace quov
