#pragma once
// The basement: a dead end under the bedroom, guarded by the ghost. Only the clean doll
// banishes it; then the skeleton gives the skull and the five-tile box the right eye.
#include "runtime/room_scene.h"

namespace quov {

class Podval : public RoomScene {
 public:
  Podval();

  // The tiles' goals, tile 1 to tile 5.
  static constexpr int kGoal[5] = {1, 2, 3, 4, 5};

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;
  void onShow() override;
  void onHide() override;

 private:
  struct TileSpec {
    float x, y;
    int frame;
  };
  GhostSprite& newGhost(engine::Group& level);
  // scale: the close-up's scale.
  RoomSprite& newKvadratPuzzle(engine::Group& view, const TileSpec& place, float scale);
  bool touchKvadratPuzzle(RoomSprite& tile, const engine::TouchEvent& e);
  bool tilesSolved() const;
  void boxOpens();
  void jitter();

  void handGhost(GhostSprite& ghost);
  void handSkelet(RoomSprite& skelet);
  void handBox(RoomSprite& box);
  // With the ghost still about, a hand on anything but the ghost itself: true when the
  // ghost is there (and, if idle, now attacks).
  bool ghostGuards();
  void attack(GhostSprite& ghost);
  void banish(GhostSprite& ghost);

  engine::SoundHandle sndOpenSeif_, sndGhostSuccess_;
  std::shared_ptr<const engine::ImageSheet> skelet_, ghost_, kvadrat_, box_;
  engine::Ref<RoomSprite> boxSprite_;
  engine::Ref<engine::Image> puzzlePodval_;
  engine::Ref<RoomSprite> tiles_[5];
  engine::TimerId jitterTimer_ = 0;
};

}  // namespace quov
