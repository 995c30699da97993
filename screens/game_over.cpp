/*
 * Covers the screen with a tappable background and, on a tap, starts the chapter again. The
 * listener sits on the background rather than on the words, from show until hide. The tap ends in
 * restart, which rebuilds the game variables and then goes to the room given at construction.
 */
#include "screens/game_over.h"

#include "engine/app/app.h"
#include "engine/display/text.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"

namespace quov {

GameOver::GameOver(std::string_view scene, std::string_view firstRoom) : firstRoom_(firstRoom) {
  name = std::string(scene);
}

void GameOver::create(engine::Group& view) {
  auto& bg = addBackground(view, {0.95f, 0.08f, 0.06f, 1}, {0.06f, 0.0f, 0.0f, 1}, true);
  background_ = engine::Ref<engine::Rect>(bg);
  const Metrics& m = M();
  auto& words = view.add<engine::Text>("Game Over", engine::Font{120 * SCALE(), true});
  words.name = "txtGameOver";
  words.color = {0.22f, 0.0f, 0.0f, 1};
  words.setPosition(static_cast<float>(m.WIDTH / 2), static_cast<float>(m.HEIGHT / 2));
}

void GameOver::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  removePreviousScene();
  if (auto* bg = background_.get()) {
    engine::Ref<engine::Rect> ref = background_;
    bg->setTouchListener([this, ref](const engine::TouchEvent& e) {
      engine::Rect* target = ref.get();
      return target ? tapTouch(*target, e, [this] { restart(); }) : true;
    });
  }
  listenForBackKey();
}

void GameOver::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  if (auto* bg = background_.get()) bg->clearTouchListener();
  stopListeningForKeys();
}

void GameOver::restart() {
  // A repeated tap stops here, before it could reset the state of a restart already under way.
  if (!leaveOnce()) return;
  GameState& g = G();
  createVariables(g, randomGenerator());
  // Set after createVariables, so that the reset cannot replace it, and before the room is
  // entered.
  g.HEROspawnXY = "coordinates";
  app().scenes().gotoScene(firstRoom_, engine::Effect::ZoomInOut, 800);
}

}  // namespace quov
