#pragma once
// The bathroom: a toilet that coughs up the chest key after six flushes, a sink that
// washes the bloody doll, a blood pool holding the doll and later filling the pot, and
// the bubbling bathtub that kills whoever touches it.
#include "runtime/room_scene.h"

namespace quov {

class Vanna : public RoomScene {
 public:
  Vanna();

  // Flushes within one visit before the key shows.
  static constexpr int kFlushesForKey = 6;

 protected:
  void createObjects(engine::Group& levelBox) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;

 private:
  engine::Image& addScreamer(size_t at, std::string name, std::string file, float w, float h);

  void handToilet(RoomSprite& toilet);
  void handSink(RoomSprite& sink);
  void handPool(RoomSprite& pool);
  void springBathtub();

  engine::SoundHandle sndUnitaz_, sndWater_, sndDoll_, sndBubble_;
  std::shared_ptr<const engine::ImageSheet> unitaz_, vanna_, rakovina_, bloodPol_;
  engine::Ref<RoomSprite> bathtub_;
  engine::Ref<engine::Image> bloodScreen_, scaryFace_;
  // The toilet's press count: it lives only as long as this visit.
  int kolPress_ = 0;
};

}  // namespace quov
