#pragma once
// The transit scene: empty; removes the scene before it and, 100 ms after it has
// appeared, opens the scene named by ROOM_LOAD with a fade.
#include "engine/anim/timers.h"
#include "screens/screen.h"

namespace quov {

class Loading final : public Screen {
 public:
  Loading() { name = "loading"; }
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  engine::TimerId timer_ = 0;
};

}  // namespace quov
