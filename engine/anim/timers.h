#pragma once
// Delayed and repeating calls on the frame clock. A timer may name an owner (a scene
// or a display object); it is dropped, without a call, once its owner is removed.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Clock;

using TimerId = uint64_t;  // 0 is never a timer

class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(clock) {}

  // Calls fn once, delayMs after now (ms on the app clock). Fires in the frame's timer
  // phase, never inside the handler that started it, however short the delay.
  TimerId after(double delayMs, std::function<void()> fn, Ref<Object> owner = {});
  // Calls fn every periodMs, `iterations` times (0: until cancelled).
  TimerId every(double periodMs, std::function<void()> fn, int iterations = 0,
                Ref<Object> owner = {});

  // False when the timer had already fired for good or was cancelled.
  bool cancel(TimerId id);
  void cancelOwner(const Object& owner);
  void cancelAll();
  bool pending(TimerId id) const { return timers_.count(id) != 0; }
  size_t count() const { return timers_.size(); }

  // The frame's timer phase: every timer due by nowMs fires once, in due order (ties
  // in the order they were started). A repeating timer that fell behind fires once
  // and keeps its period from this frame on; it never fires twice in one frame.
  void update(double nowMs);

 private:
  struct Timer {
    double due;
    double period;
    int remaining;  // calls left; 0 for a timer that repeats until cancelled
    bool hasOwner;
    Ref<Object> owner;
    std::function<void()> fn;
  };
  TimerId add(double delayMs, std::function<void()> fn, int iterations, Ref<Object> owner);

  using TimerMap = std::map<TimerId, Timer>;
  // Takes the timer out of the map, keeping its node for the next timer started.
  void retire(TimerMap::iterator it);

  const Clock& clock_;
  TimerMap timers_;  // ids grow, so map order is start order
  // Nodes of fired and cancelled timers: a room that restarts a short timer over and
  // over (the ghost's jitter) allocates nothing once a few are kept.
  std::vector<TimerMap::node_type> spare_;
  std::vector<std::pair<double, TimerId>> due_;  // scratch of update(), kept for its capacity
  TimerId next_ = 1;
};

}  // namespace engine
