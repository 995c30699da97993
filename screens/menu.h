#pragma once
// The main menu: play, the language, the sound and music toggles, and the links out
// of the game. It starts the looping music when it is shown with music on.
#include <vector>

#include "runtime/objects.h"
#include "screens/screen.h"

namespace quov {

class Menu final : public Screen {
 public:
  Menu();
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  void act(GameButton& b);
  std::vector<engine::Ref<GameButton>> buttons_;
};

}  // namespace quov
