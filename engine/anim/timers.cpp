#include "engine/anim/timers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {

TimerId Timers::after(double delayMs, std::function<void()> fn, Ref<Object> owner) {
  return add(delayMs, std::move(fn), 1, owner);
}

TimerId Timers::every(double periodMs, std::function<void()> fn, int iterations,
                      Ref<Object> owner) {
  return add(periodMs, std::move(fn), std::max(0, iterations), owner);
}

TimerId Timers::add(double delayMs, std::function<void()> fn, int iterations,
                    Ref<Object> owner) {
  TimerId id = next_++;
  delayMs = std::max(0.0, delayMs);
  Timer t{clock_.nowMs() + delayMs, delayMs, iterations, owner.handle().slot != 0, owner,
          std::move(fn)};
  if (spare_.empty()) {
    timers_.emplace(id, std::move(t));
  } else {
    TimerMap::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = id;
    node.mapped() = std::move(t);
    timers_.insert(timers_.end(), std::move(node));  // the newest id goes last
  }
  return id;
}

void Timers::retire(TimerMap::iterator it) {
  constexpr size_t kSpareNodes = 32;
  TimerMap::node_type node = timers_.extract(it);
  if (spare_.size() >= kSpareNodes) return;  // the node is freed here
  node.mapped().fn = nullptr;  // let go of what the handler captured
  node.mapped().owner = {};
  spare_.push_back(std::move(node));
}

bool Timers::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  retire(it);
  return true;
}

void Timers::cancelOwner(const Object& owner) {
  std::erase_if(timers_, [&](const auto& kv) { return kv.second.owner.is(&owner); });
}

void Timers::cancelAll() { timers_.clear(); }

void Timers::update(double nowMs) {
  // Only timers that exist now take part: one started by a handler below waits for
  // the next frame even when its delay is zero.
  std::vector<std::pair<double, TimerId>>& due = due_;
  due.clear();
  for (auto& [id, t] : timers_) {
    // The tolerance keeps a 500 ms timer on frame 30 when frame times carry rounding.
    if (t.due <= nowMs + 1e-6) due.emplace_back(t.due, id);
  }
  // By time, then by id, which is start order.
  std::sort(due.begin(), due.end());

  for (const auto& entry : due) {
    auto it = timers_.find(entry.second);
    if (it == timers_.end()) continue;  // cancelled by an earlier handler this frame
    Timer& t = it->second;
    if (t.hasOwner && !t.owner) {
      retire(it);
      continue;
    }
    std::function<void()> fn;
    if (t.remaining == 1) {
      fn = std::move(t.fn);
      retire(it);
    } else {
      if (t.remaining > 1) --t.remaining;
      t.due = nowMs + t.period;
      fn = t.fn;  // a copy: the handler may cancel its own timer
    }
    fn();
    freeRemovedObjects();
  }
}

}  // namespace engine
