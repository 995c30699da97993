#pragma once
// The hospital's hall, the hub of the chapter: the plunger, the brain crusher, the rat on
// the sofa that shows the fridge's code once fed, the doctor in front of the up door and
// the day/night picture that tells the corridor where its press strikes.
#include "runtime/room_scene.h"

namespace quov {

class HospitalHall : public RoomScene {
 public:
  HospitalHall();

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;

 private:
  void handVantuz(engine::DisplayObject& plunger);
  void handBrainCrusher(RoomSprite& crusher);
  void handRat(RoomSprite& rat);
  void handDoc(RoomSprite& doc);
  void docAttacks(RoomSprite& doc);

  engine::SoundHandle sndGhostSuccess_, sndMirror_, sndBlade_;
  std::shared_ptr<const engine::ImageSheet> kartina_, rat_, crusher_, doctor_, ratNumbers_;
  engine::Ref<engine::DisplayObject> bigRat_, ratNumber_[3];
  bool docAttacking_ = false;
};

}  // namespace quov
