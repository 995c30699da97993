#pragma once
// The bedroom: the first room of the house and the room it starts again from.
#include "runtime/room_scene.h"

namespace quov {

class Bedroom : public RoomScene {
 public:
  Bedroom();

  // The bedroom's own setup, for the older form of the room that shares everything else.
  static RoomSetup bedroomSetup();

  // The safe's code, read left to right on the five dials.
  static constexpr int kCode[5] = {7, 5, 2, 8, 7};

 protected:
  explicit Bedroom(RoomSetup setup);

  void createObjects(engine::Group& levelBox) override;
  void createWindows(engine::Group& view) override;
  void onHand(engine::DisplayObject& child) override;

 private:
  // A dial at (x, y) content units, drawn at 0.9 × the close-up's scale.
  RoomSprite& newSeifPalochka(engine::Group& view, float x, float y, float scale);
  bool touchSeifPalochka(RoomSprite& dial, const engine::TouchEvent& e);
  bool codeIsIn() const;
  void openSafe();

  void handMirror(RoomSprite& mirror);
  void handBed(RoomSprite& bed);
  void handLadder(RoomSprite& ladder);
  void handHatch(RoomSprite& hatch);
  void handSafe(RoomSprite& safe);
  void handDrawing();

  engine::SoundHandle sndOpenPodval_, sndMirror_, sndOpenSeif_;
  std::shared_ptr<const engine::ImageSheet> zerkalo_, seif_, woodLestnica_, luk_, bed_, dials_;
  engine::Ref<RoomSprite> safe_, bigSeif_;
  engine::Ref<engine::Image> bigDrawing_;
  engine::Ref<RoomSprite> dialRefs_[5];
};

}  // namespace quov
