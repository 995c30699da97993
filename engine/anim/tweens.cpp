/*
 * Moves up to six properties of a display object along eased curves. to() stores a transition with
 * its start time; update() captures the start values once that time has come, writes blended
 * values from then on, and erases the entry before calling its completion handler. Entries are
 * found by id because a handler may shift or reallocate the vector.
 */
#include "engine/anim/tweens.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {
namespace {

// The six tweenable properties, by index, so one loop serves them all.
float* prop(DisplayObject& o, int i) {
  switch (i) {
    case 0: return &o.x;
    case 1: return &o.y;
    case 2: return &o.xScale;
    case 3: return &o.yScale;
    case 4: return &o.rotation;
    default: return &o.alpha;
  }
}
const std::optional<float>& goal(const TweenParams& p, int i) {
  switch (i) {
    case 0: return p.x;
    case 1: return p.y;
    case 2: return p.xScale;
    case 3: return p.yScale;
    case 4: return p.rotation;
    default: return p.alpha;
  }
}

}  // namespace

// Maps progress 0..1 to eased progress. InOutQuad joins two parabolas at the middle: 0.25 gives
// 0.125 and 0.75 gives 0.875.
float Tweens::ease(Easing e, float t) {
  switch (e) {
    case Easing::OutQuad: return t * (2 - t);
    case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::Linear: break;
  }
  return t;
}

TweenId Tweens::to(DisplayObject& target, TweenParams params) {
  // Braced initialisers run left to right, so the owner is read before params is moved from.
  Tween t{next_++, Ref<DisplayObject>(target), params.owner.handle().slot != 0, params.owner,
          std::move(params), 0};
  // A zero time is finished on its first active frame, so update() never divides by it.
  t.p.time = std::max(0.0, t.p.time);
  t.startMs = clock_.nowMs() + std::max(0.0, t.p.delay);
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

bool Tweens::cancel(TweenId id) {
  return std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; }) != 0;
}

void Tweens::cancelTarget(const DisplayObject& target) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.target.is(&target); });
}

void Tweens::cancelOwner(const Object& owner) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.owner.is(&owner); });
}

void Tweens::cancelAll() { tweens_.clear(); }

bool Tweens::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

void Tweens::update(double nowMs) {
  // Handlers may start or cancel transitions; walk the ids that exist now and look
  // each one up again before touching it.
  std::vector<TweenId>& ids = ids_;
  ids.clear();
  for (const Tween& t : tweens_) ids.push_back(t.id);

  for (TweenId id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
    if (it == tweens_.end()) continue;
    DisplayObject* obj = it->target.get();
    if (!obj || (it->hasOwner && !it->owner)) {
      tweens_.erase(it);
      continue;
    }
    if (nowMs + 1e-6 < it->startMs) continue;
    // All six values are captured once, even those without a goal; later frames blend from these,
    // not from the last written value.
    if (!it->started) {
      it->started = true;
      for (int i = 0; i < 6; ++i) it->from[i] = *prop(*obj, i);
    }
    // A hair of tolerance, so frames summed from 1000/60 end a 500 ms transition on
    // frame 30, not 31.
    double elapsed = nowMs - it->startMs + 1e-6;
    bool done = elapsed >= it->p.time;
    float k = done ? 1.0f : ease(it->p.easing, static_cast<float>(elapsed / it->p.time));
    for (int i = 0; i < 6; ++i) {
      if (const auto& g = goal(it->p, i)) {
        *prop(*obj, i) = done ? *g : it->from[i] + (*g - it->from[i]) * k;
      }
    }
    if (done) {
      // Take the handler out first: erasing destroys the entry, and the handler may change
      // tweens_.
      std::function<void()> fn = std::move(it->p.onComplete);
      tweens_.erase(it);
      if (fn) {
        fn();
        freeRemovedObjects();
      }
    }
  }
}

}  // namespace engine
