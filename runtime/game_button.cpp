/*
 * Turns touch phases into presses for buttons and for pieces. Both bind the finger by its id when
 * it lands and give it up on release, with an isFocus flag telling whether the press still counts.
 */
#include "runtime/game_button.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {

bool gameButtonTouch(GameButton& b, const engine::TouchEvent& e, const ButtonActions& a) {
  auto& input = app().input();
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(b, e.id);
      b.isFocus = true;
      b.setScale(b.startScale + a.growth);
      if (a.click) playSound(rt().snd.sndButton);
      break;
    case engine::TouchPhase::Moved: {
      // A finger that this button does not hold passes on (the joystick's, on a tall
      // screen where the controls come close).
      if (input.focus(e.id) != &b) return false;
      engine::Point c = b.contentCentre();
      float d = std::hypot(e.x - c.x, e.y - c.y);
      // Sliding off cancels the press: at width 80, a finger 41 from the centre loses the button.
      // Coming back does not regain it, as the focus test above then turns its moves away.
      if (b.isFocus && d > b.width / 2) {
        input.clearFocus(e.id);
        b.isFocus = false;
        b.setScale(b.startScale);
      }
      break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (b.isFocus) {
        b.setScale(b.startScale);
        // The action may remove the button (a scene change), so settle it first.
        b.isFocus = false;
        input.clearFocus(e.id);
        if (a.onRelease) a.onRelease();
      } else if (a.onReleaseNoFocus) {
        // Reached when the finger lifts without holding the button, for instance after sliding
        // off.
        a.onReleaseNoFocus();
      }
      break;
  }
  return true;
}

bool pieceTouch(engine::DisplayObject& piece, bool& isFocus, const engine::TouchEvent& e,
                const std::function<void()>& onRelease) {
  auto& input = app().input();
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(piece, e.id);
      isFocus = true;
      break;
    case engine::TouchPhase::Moved: break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (!isFocus) {
        releaseFinger(e);
        break;
      }
      // Here the callback runs before the focus is cleared, and isFocus is written afterwards, so
      // the flag's owner must outlive onRelease.
      if (onRelease) onRelease();
      input.clearFocus(e.id);
      isFocus = false;
      break;
  }
  return true;
}

}  // namespace quov
