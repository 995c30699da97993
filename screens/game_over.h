#pragma once
// The game-over screens: "Game Over" on red; a tap resets the game state and starts
// the chapter again from its first room.
#include <string_view>

#include "engine/display/shapes.h"
#include "screens/screen.h"

namespace quov {

class GameOver final : public Screen {
 public:
  // scene: "gameOver" (restarts at "bedroom") or "gameOver2" ("hospitalPrihogka").
  GameOver(std::string_view scene, std::string_view firstRoom);
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  void restart();
  std::string firstRoom_;
  engine::Ref<engine::Rect> background_;
};

}  // namespace quov
