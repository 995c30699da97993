#pragma once
// Transitions: display properties moved from their values at the start to targets
// over a time, on the frame clock. A transition holds its target (and its owner, if
// it names one) by Ref: when either is removed the transition is dropped and its
// onComplete never runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Clock;
class DisplayObject;

enum class Easing { Linear, OutQuad, InOutQuad };

struct TweenParams {
  // Targets; the properties left empty are not touched.
  std::optional<float> x, y, xScale, yScale, rotation, alpha;
  double time = 500;   // ms
  double delay = 0;    // ms before the values start to move (and are read)
  Easing easing = Easing::Linear;
  std::function<void()> onComplete;
  Ref<Object> owner;   // a scene or object whose removal cancels the transition
};

using TweenId = uint64_t;  // 0 is never a transition

class Tweens {
 public:
  explicit Tweens(const Clock& clock) : clock_(clock) {}

  // Starts a transition of target. Its start values are read when its delay has run
  // out, so it moves on from wherever the object stands then.
  TweenId to(DisplayObject& target, TweenParams params);

  // Each stops where it stands; no onComplete runs.
  bool cancel(TweenId id);
  void cancelTarget(const DisplayObject& target);
  void cancelOwner(const Object& owner);
  void cancelAll();
  bool running(TweenId id) const;
  size_t count() const { return tweens_.size(); }

  // The frame's transition phase. A finished transition sets its exact targets, then
  // calls its onComplete (which may start more transitions; they move from the next
  // frame on).
  void update(double nowMs);

  static float ease(Easing e, float t);

 private:
  struct Tween {
    TweenId id;
    Ref<DisplayObject> target;
    bool hasOwner;
    Ref<Object> owner;
    TweenParams p;
    double startMs;  // when the values start to move
    bool started = false;
    float from[6] = {};
  };
  const Clock& clock_;
  std::vector<Tween> tweens_;  // in start order
  std::vector<TweenId> ids_;   // scratch of update(), kept for its capacity
  TweenId next_ = 1;
};

}  // namespace engine
