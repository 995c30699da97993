#pragma once
// The hospital's bathroom: the blocked bath that hides the brain, the air element on the
// plant pot, the water sign behind its curtain and the corpse on the toilet that kills.
#include "runtime/room_scene.h"

namespace quov {

class HospitalVanna : public RoomScene {
 public:
  HospitalVanna();

  // The corpse's death waits this long before the game-over screen.
  static constexpr double kDeathMs = 500;

 protected:
  void createObjects(engine::Group& levelBox) override;
  void onHand(engine::DisplayObject& child) override;

 private:
  void handBath(RoomSprite& bath);
  void handCurtain(RoomSprite& curtain);
  void handCorpse(RoomSprite& corpse);
  void handAirElement(engine::DisplayObject& element);

  std::shared_ptr<const engine::ImageSheet> zanaves_, corpse_, zerkalo_, rakovina_, bath_;
  engine::SoundHandle sndVantuz_, sndVannaSkull_, sndZanaves_;
};

}  // namespace quov
