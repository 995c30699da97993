#pragma once
// The corridor between the hospital hall and the reanimation room: the press whose
// deadly strip leaves one free lane, the fire sign behind its curtain, the element frame
// with its four-tile panel, and the door that the solved panel unlocks.
#include "runtime/room_scene.h"

namespace quov {

class HospitalProhod : public RoomScene {
 public:
  HospitalProhod();

  // The press's death waits this long before the game-over screen.
  static constexpr double kDeathMs = 500;
  // The panel's tiles in the order their angles are tested.
  static constexpr const char* kTiles[4] = {"fireElement", "waterElement", "airElement",
                                            "groundElement"};

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;

 private:
  void handCurtain(RoomSprite& curtain);
  void handFrame(RoomSprite& frame);
  void handDoor(RoomSprite& door);
  bool touchElement(engine::Image& tile, const engine::TouchEvent& e);
  bool tilesMatch() const;
  void solvePanel();
  void pressKills(RoomSprite& press);

  std::shared_ptr<const engine::ImageSheet> door_, zanaves_, frame_, press_;
  engine::SoundHandle sndZanaves_, sndGhostSuccess_, sndOpenPodval_, sndVantuz_, sndSkafDown_;
  engine::Ref<RoomSprite> doorRef_, pressRef_;
  engine::Ref<engine::Image> panel_, blood_;
  engine::Ref<engine::Image> tiles_[4];
  bool tileFocus_[4] = {};
};

}  // namespace quov
