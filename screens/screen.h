#pragma once
// What the front-end screens share: the gradient background, the back key consumed,
// the previous scene removed on show, the hand-over through the transit scene, and
// one scene change per showing.
#include <string>
#include <string_view>

#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace quov {

class Screen : public engine::Scene {
 protected:
  // A full-screen rectangle with a vertical gradient, first in the view.
  engine::Rect& addBackground(engine::Group& view, engine::Color top, engine::Color bottom,
                              bool median);
  // The back key is consumed and does nothing; every other key is passed on.
  void listenForBackKey();
  void stopListeningForKeys();
  // Removes the scene shown before this one, so it is built anew at its next entry.
  void removePreviousScene();
  // True the first time in a showing: a button or tap that changes the scene acts
  // once, however many taps reach it before the change takes it away.
  bool leaveOnce();
  // ROOM_LOAD = target; the transit scene preloaded and opened with no effect.
  void handOverTo(std::string_view target);

 private:
  engine::InputListenerId keys_ = 0;
  bool leaving_ = false;
};

// Shrinks the text's font until the laid-out text is no wider than maxWidth and no
// taller than maxHeight (a label in its frame, a wrapped paragraph above a button).
void fitText(engine::Text& text, float maxWidth, float maxHeight);

// Seeds the shared random generator with the wall clock in whole seconds; the menu,
// the chooser, the story and the ending screens do it when their module is loaded.
void seedRandomFromClock();

// The tap of the screens that take a tap anywhere: began takes the focus, ended or
// cancelled while holding it acts; moves are ignored. Always consumes the touch.
bool tapTouch(engine::DisplayObject& target, const engine::TouchEvent& e,
              const std::function<void()>& onTap);

}  // namespace quov
