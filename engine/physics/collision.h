#pragma once
#include "engine/core/object.h"

namespace engine {

class DisplayObject;

// A contact between two bodies, delivered after the physics step. Either object may
// have been removed by an earlier listener; such pairs are skipped, never delivered.
struct CollisionEvent {
  enum class Phase { Began, Ended };
  Phase phase = Phase::Began;
  Ref<DisplayObject> self;   // the object whose listener is called
  Ref<DisplayObject> other;  // the object it touched
};

}  // namespace engine
