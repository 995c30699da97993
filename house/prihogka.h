#pragma once
// The entrance hall: the front door behind a grating, the grating's control that wants a
// handle, a hand scanner that locks the three spikes in front of the door, a coat rack
// with the umbrella, a cupboard locked by a board of six sliding pupils, a drawing on the
// floor and a coffin that takes its sign and holds the goat's left eye.
#include <array>

#include "runtime/room_scene.h"

namespace quov {

// One of the board's pupils: it slides between its two stops and snaps to one of three
// places when let go.
class ShkafZrachok : public engine::Image, public Holdable {
 public:
  ShkafZrachok() : Image("shkafZrachok.png", 63, 63) {}
  float xStart = 0, xLeft = 0, xRight = 0;
  float startScale = 1;
  std::string mesto = "center";
};

class Prihogka : public RoomScene {
 public:
  Prihogka();

  // The pupils' places, top to bottom, that open the cupboard.
  static constexpr std::array<const char*, 6> kPupilsGoal = {"right", "left", "left",
                                                              "right", "right", "left"};

  bool touchShkafZrachok(ShkafZrachok& pupil, const engine::TouchEvent& e);

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;

 private:
  void reanchorFrontDoor();
  void createBoard(engine::Group& view);
  // A pupil at (x, y) content units; scale: the board's close-up scale.
  ShkafZrachok& newShkafZrachok(engine::Group& view, float x, float y, float scale);
  bool boardSolved() const;
  void openCupboard();

  void handCoatRack(RoomSprite& rack);
  void handGratingControl(RoomSprite& control);
  void handScanner(RoomSprite& scanner);
  void handCupboard(RoomSprite& cupboard);
  void handFrontDoor();
  void handDrawing();
  void handCoffin(RoomSprite& coffin);
  void raiseGrating(RoomSprite& control);
  void lockSpikes();
  void openCoffin(RoomSprite& coffin);
  void springSpike(RoomSprite& spike);

  engine::SoundHandle sndOpenShkaf_, sndReshetka_, sndHandTest_, sndMainDoorOpen_, sndSkelet_;
  std::shared_ptr<const engine::ImageSheet> veshalka_, shkaf_, handTest_, reshetkaControl_,
      reshetka_, piki_, grob_;
  engine::Ref<RoomSprite> grating_, cupboard_;
  std::array<engine::Ref<RoomSprite>, 3> spikes_;
  engine::Ref<engine::Image> bigSkull_, board_, bigDrawing_;
  std::array<engine::Ref<ShkafZrachok>, 6> pupils_;
};

}  // namespace quov
