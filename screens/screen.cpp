/*
 * Holds the behaviour shared by the front-end screens, plus helpers for fitting text, seeding and
 * taps. A screen adds its background on creation, registers its key listener and removes its
 * predecessor once shown, and drops the listener on hiding. To leave, it asks leaveOnce() and then
 * calls handOverTo().
 */
#include "screens/screen.h"

#include <algorithm>
#include <ctime>

#include "engine/app/app.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"

namespace quov {

engine::Rect& Screen::addBackground(engine::Group& view, engine::Color top,
                                    engine::Color bottom, bool median) {
  const Metrics& m = M();
  // Sized by the real screen but centred on the layout area, so it also covers what lies outside
  // that area.
  auto& bg = view.add<engine::Rect>(static_cast<float>(m.realWIDTH),
                                    static_cast<float>(m.realHEIGHT));
  bg.name = "background";
  bg.x = static_cast<float>(m.WIDTH / 2);
  bg.y = static_cast<float>(m.HEIGHT / 2);
  bg.fill = engine::Paint::gradient(top, bottom);
  if (median) bg.filter.type = engine::Filter::Type::Median;
  return bg;
}

void Screen::listenForBackKey() {
  // An id of 0 means no listener, so repeated calls register only one.
  if (keys_) return;
  keys_ = app().input().addKeyListener(
      [](const engine::KeyEvent& e) { return e.keyName == "back"; });
}

void Screen::stopListeningForKeys() {
  if (!keys_) return;
  app().input().removeKeyListener(keys_);
  keys_ = 0;
}

void Screen::removePreviousScene() {
  auto& scenes = app().scenes();
  const std::string prev = scenes.previous();
  // A scene that follows itself must not be removed, as it is the one now showing.
  if (!prev.empty() && prev != moduleName()) scenes.removeScene(prev);
}

// The flag is not set back. A later showing starts with it clear because the scene has been
// removed and built anew; a screen kept alive would refuse to leave.
bool Screen::leaveOnce() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void Screen::handOverTo(std::string_view target) {
  // Set before the change of scene, since the transit scene reads it to learn where to go.
  G().ROOM_LOAD = std::string(target);
  auto& scenes = app().scenes();
  scenes.preload("loading");
  scenes.gotoScene("loading");
}

void fitText(engine::Text& text, float maxWidth, float maxHeight) {
  // Each step shrinks by the overshoot, at least a little (a wrapped text's height does
  // not follow its size in proportion), and never below a legible floor.
  constexpr float kSmallest = 8;
  engine::Font font = text.font();
  while ((text.width > maxWidth || text.height > maxHeight) && font.size > kSmallest) {
    // The tighter limit decides. A label 300 wide with 275 allowed gives about 0.917, taking size
    // 34 to about 31.2; a ratio of 0.99 is cut to 0.97, so the loop keeps moving and ends at size
    // 8 at the latest, even if the text is still too large.
    const float by = std::min(text.width > maxWidth ? maxWidth / text.width : 1.0f,
                              text.height > maxHeight ? maxHeight / text.height : 1.0f);
    font.size = std::max(kSmallest, font.size * std::clamp(by, 0.5f, 0.97f));
    text.setFont(font);
  }
}

void seedRandomFromClock() {
  // Two calls within the same second give the same seed and so the same sequence.
  randomGenerator().seed(static_cast<uint32_t>(std::time(nullptr)));
}

bool tapTouch(engine::DisplayObject& target, const engine::TouchEvent& e,
              const std::function<void()>& onTap) {
  auto& input = app().input();
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(target, e.id);
      break;
    case engine::TouchPhase::Moved:
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (input.focus(e.id) == &target) {
        // Released before the action runs, because onTap may change the scene and the target is
        // not needed after this.
        input.clearFocus(e.id);
        onTap();
      }
      break;
  }
  return true;
}

}  // namespace quov
