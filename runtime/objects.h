#pragma once
// The display objects that carry fields of the game's own.
#include <optional>
#include <string>

#include "engine/display/image.h"
#include "engine/display/shapes.h"

namespace quov {

// Something a finger presses and holds: isFocus is set while the touch that pressed it
// is held. Letting go of every hold (SbrosAktivButton) finds them all by this.
struct Holdable {
  virtual ~Holdable() = default;
  bool isFocus = false;
};

// The hero's figure. The sign of xScale is his facing: positive right, negative left.
class HeroSprite : public engine::Sprite {
 public:
  using Sprite::Sprite;
  float startScale = 1;
  int KILL = 0;     // 0 while he lives; 1, 2 or 3 chooses the death
  float speed = 3;  // content units per frame at 60 frames per second
  int status = 0;
  // A death's own steps run while he is still on show (the press coming down on him).
  bool dying = false;
  // A kill is set: the frame loop plays that death next.
  bool killed() const { return KILL >= 1 && KILL <= 3; }
};

// The basement's ghost, which the house frame loop chases towards the hero.
class GhostSprite : public engine::Sprite {
 public:
  using Sprite::Sprite;
  float speed = 12;
  int prishel = 0;  // 1 once it has reached the hero
  float startScale = 1;
};

// A picture that follows the button convention: it grows while pressed and acts on
// release. The width it measures the slide-off against is its picture's, unscaled.
class GameButton : public engine::Image, public Holdable {
 public:
  GameButton(std::string file, float w, float h) : Image(std::move(file), w, h) {}
  float startScale = 1;
};

// One of the seven slots of the inventory bar.
class InventorySlot : public engine::Image, public Holdable {
 public:
  InventorySlot() : Image("pole.png", 145, 145) {}
  int num = 0;
  float startScale = 1;
  int press = 0;
  std::optional<std::string> icoName;
  engine::Ref<engine::Image> ico;
};

// A room object with a resting scale, for objects that rooms press or animate about it.
class RoomSprite : public engine::Sprite, public Holdable {
 public:
  using Sprite::Sprite;
  float startScale = 1;
};

}  // namespace quov
