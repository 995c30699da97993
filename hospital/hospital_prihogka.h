#pragma once
// The hospital's entry room: the chapter's first room and the room it starts again from.
// A small fear monster sits on the only door; its teeth, pulled in the order of their
// numbers, send it away.
#include <vector>

#include "runtime/room_scene.h"

namespace quov {

// One of the monster's ten teeth in the close-up; its frame is its place in the order.
class Zub : public RoomSprite {
 public:
  using RoomSprite::RoomSprite;
  bool up = true;  // the upper row ("up"); the lower row is mirrored ("down")
  int num = 1;     // 1 to 5, its place in its row
  float startX = 0, startY = 0;
};

class HospitalPrihogka : public RoomScene {
 public:
  HospitalPrihogka();

  static constexpr int kTeeth = 10;

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;

 private:
  Zub& newZub(engine::Group& view, bool up, int num);
  bool touchZub(Zub& zub, const engine::TouchEvent& e);
  void pullZub(Zub& zub);
  void zubOut(Zub& zub);
  void teethSolved();

  void handMonster();
  void handDoor(RoomSprite& door);

  engine::SoundHandle sndZub_, sndOpenPodval_, sndGhostSuccess_;
  std::shared_ptr<const engine::ImageSheet> door_, zubi_;
  engine::Ref<RoomSprite> doorRef_;
  engine::Ref<engine::Image> monsterSmall_, fearMonster_;
  engine::Ref<engine::Rect> rot_;
  engine::Ref<Zub> teeth_[kTeeth];

  std::vector<int> zubNumbers_;  // numbers not yet given to a tooth
  int zubBusy_ = 0;              // 1 while a tooth moves
  CloseUp closeUp_;              // the teeth's close-up
  int zubNext_ = 1;              // the next tooth to pull; 11 when all are out
};

}  // namespace quov
