#pragma once
// The garden, behind the kitchen: the small puzzle and its two rings, the cauldron and
// its recipe, the tree, three hidden traps, and the axe of its secret.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "runtime/room_scene.h"

namespace quov {

// The axe the tree throws out once it has eaten the severed hand. No item: only the
// way into the secret window.
class Topor : public engine::Image {
 public:
  Topor() : Image("icoTopor.png", 100, 100) {}
  int ready = 0;  // 1 once the throw has landed
};

class Garden : public RoomScene {
 public:
  Garden();

  // The direction from the first point to the second in degrees clockwise from
  // straight up, in [0, 360).
  static float angleBetween(float x1, float y1, float x2, float y2);
  // Within 10 degrees of the drawn picture, the bounds excluded, whole turns ignored.
  static bool upright(float rotation);
  // "ss_" + YYYYMMDDhhmmss + ".jpg" for that local time.
  static std::string screenshotName(std::time_t when);

  // The share sheet's listener: one console line.
  static std::string shareLine(const engine::ShareEvent& e);

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createDialogExtras(engine::Group& menuGroup) override;
  void onHand(engine::DisplayObject& child) override;
  bool onCollision(const engine::CollisionEvent& e) override;
  void onButton(GameButton& button) override;

 private:
  void createTraps(engine::Group& level);
  void createRingWindow(engine::Group& view);

  void handPuzzle(RoomSprite& puzzle);
  void openRings();
  bool touchPuzzleGarden(engine::Image& ring, const engine::TouchEvent& e);
  bool bothUpright() const;
  void solveRings();
  void handKotel(RoomSprite& kotel);
  void handTree(RoomSprite& tree);

  // The secret (garden_secret.cpp).
  void throwAxe();
  void axeLeg(size_t leg);
  void handTopor(Topor& axe);
  void share();
  bool secretWindowOpen() const;

  std::shared_ptr<const engine::ImageSheet> tree_, puzzle_, kotel_;
  engine::SoundHandle sndVsplesk_, sndTree_, sndTreeEat_, sndBrosok_, sndFire_, sndOpenSeif_;
  engine::Ref<RoomSprite> smallPuzzle_;
  engine::Ref<engine::Image> puzzleGarden1_, puzzleGarden2_, puzzleGarden3_;
  engine::Ref<Topor> topor_;
  engine::Ref<GameButton> btnShare_;
  // The touch angle each finger on the rings turns from, by touch id, so two thumbs on
  // two rings turn each by its own sweep; a finger's entry goes when it lifts.
  std::map<int64_t, float> lastAngle;
};

}  // namespace quov
