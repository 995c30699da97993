#pragma once
// The kitchen: the fridge with the severed hand, the matches on the sink, the cupboard
// with the water key, the meat grinder's table, the pipes picture and the blade table
// with its trap in front.
#include "runtime/room_scene.h"

namespace quov {

class Kitchen : public RoomScene {
 public:
  Kitchen();

 protected:
  void createObjects(engine::Group& levelBox) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;
  void onHidePhase(engine::Phase phase) override;

 private:

  void handPicture(RoomSprite& picture);
  void handFridge(RoomSprite& fridge);
  void handMatches(engine::DisplayObject& matches);
  void handCupboard(RoomSprite& cupboard);
  void handGrinderTable(RoomSprite& table);
  void springTrap();

  engine::SoundHandle sndHolodilnik_, sndKitchenShkaf_, sndOtkrutil_, sndKartinaTrubi_, sndBlade_;
  std::shared_ptr<const engine::ImageSheet> kartinaTrubi_, holodilnik_, kitchenShkaf_, stolMeat_,
      kitchenStol_;
  engine::Ref<RoomSprite> bladeTable_;
};

}  // namespace quov
