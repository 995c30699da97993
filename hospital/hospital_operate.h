#pragma once
// The operating room, left of the hospital's hall: the fridge locked by three dials that
// take the rat's code, the leech on the operating table guarding the heart, the clock
// hands on the floor and the earth sign.
#include "runtime/room_scene.h"

namespace quov {

class HospitalOperate : public RoomScene {
 public:
  HospitalOperate();

  static constexpr int kDials = 3;

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;

 private:
  bool touchHolodNumber(RoomSprite& dial, const engine::TouchEvent& e);
  bool codeIsIn() const;
  void openFridge();

  void handFridge(RoomSprite& fridge);
  void handStrelki(engine::DisplayObject& hands);
  void handTable(RoomSprite& table);
  void dissolveLeech(RoomSprite& leech);
  void leechAttacks();

  engine::SoundHandle sndKislota_, sndHolodilnik_;
  std::shared_ptr<const engine::ImageSheet> holod_, stol_, soska_, dials_;
  engine::Ref<engine::Image> bigSoska_, panel_;
  engine::Ref<RoomSprite> fridge_, leech_, dialRefs_[kDials];
  bool leechAttacking_ = false;
};

}  // namespace quov
