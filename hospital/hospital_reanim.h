#pragma once
// The reanimation room, the hospital's last: the wall clock that takes its hands and
// opens the clock panel, and the table whose hand action ends the chapter: the scream
// ending before the clock is solved, the transfusion ending after it.
#include "runtime/room_scene.h"

namespace quov {

class HospitalReanim : public RoomScene {
 public:
  HospitalReanim();

  // The hands' angles when the room is built and the clock's goal; 0 points right,
  // 270 straight up.
  static constexpr float kHourStart = 330, kMinuteStart = 30;
  static constexpr float kHourGoal = 240, kMinuteGoal = 180;
  static constexpr float kHandStep = 30;

 protected:
  void createObjects(engine::Group& levelBox) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;

 private:
  // The clock panel and the scream face, in the scene's view.
  void createScreenPieces(engine::Group& view);
  void handClock(RoomSprite& clock);
  void screamEnding();
  bool touchClock(RoomSprite& piece, const engine::TouchEvent& e);
  void pressButton();
  void solveClock();
  engine::Image& addScreenPicture(engine::Group& v, const char* name, const char* file, float w,
                                  float h, engine::Point at, float scale);

  std::shared_ptr<const engine::ImageSheet> clock_, button_, switch_;
  engine::SoundHandle sndGirlScream_;
  engine::Ref<RoomSprite> clockRef_, buttonRef_, switchRef_;
  engine::Ref<engine::Image> stol_, stol2_, face_, hour_, minutes_, scream_;
  engine::Ref<engine::Rect> flash_;
  bool screaming_ = false;
};

}  // namespace quov
