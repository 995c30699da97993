#pragma once
// The hall: a locked chest, an armchair with the cellar key sewn in, a tall cupboard
// over a trap plate, a picture that comes alive, a television and the left pipes piece.
#include "runtime/room_scene.h"

namespace quov {

class Hall : public RoomScene {
 public:
  Hall();

 protected:
  void createObjects(engine::Group& levelBox) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;

 private:
  void createCupboard(engine::Group& levelBox);

  void handChest(RoomSprite& chest);
  void handArmchair(RoomSprite& armchair);
  void handCupboard(RoomSprite& cupboard);
  void handCandle(engine::DisplayObject& candle);
  void handTelevision(RoomSprite& tv);
  void handPicture(RoomSprite& picture);
  void handPipesPiece(engine::DisplayObject& piece);
  void springTrap();
  void layCandle();

  engine::SoundHandle sndOpenChest_, sndCutting_, sndSkafDown_;
  std::shared_ptr<const engine::ImageSheet> sunduk_, kreslo_, kartina_, tvset_, tvGlaz_, shkaf_;
  engine::Ref<RoomSprite> cupboard_, tvEye_;
  engine::Ref<engine::Rect> plate_;
  int cupboardPhysic_ = 0;  // 1 the standing body, 2 the felled one
};

}  // namespace quov
