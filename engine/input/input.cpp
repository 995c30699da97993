/*
 * Queues raw touch, key and system events and hands them out in order when deliver() is called.
 * Each finger becomes a gesture with its own id, and whether it is delivered depends on the
 * multitouch setting, the other live gestures and a short guard after a scene change. A touch goes
 * to its focused object or else to the objects under it from the top, then to the global
 * listeners, until one consumes it. Handlers are copied before the call and removed objects are
 * freed after each event, so handlers may change the tree and the lists.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display_object.h"

namespace engine {
namespace {

// Post-order walk, topmost first: an object's own candidates come before those of
// what lies beneath it, and a group with a listener comes right after its children,
// since it is hit only through them. Returns whether anything in the subtree is hit.
bool collect(const DisplayObject& o, const Affine& parentToContent, Point p,
             const std::vector<Ref<Group>>& muted, std::vector<Ref<DisplayObject>>& out) {
  if (!o.isVisible) return false;
  Affine m = o.localTransform().then(parentToContent);
  bool hit = false;
  if (o.kind() == Kind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (const auto& mg : muted) {
      // Reports no hit, so a parent with a listener is not hit through a muted group either.
      if (mg.is(&g)) return false;
    }
    // Runs backwards because the last child is on top. It does not stop at a hit: objects beneath
    // are still needed if the top one declines the touch.
    for (size_t i = g.numChildren(); i-- > 0;) {
      if (collect(*g.child(i), m, p, muted, out)) hit = true;
    }
  } else {
    Affine inv;
    // A zero scale anywhere above makes the transform singular: nothing is hit.
    if (m.invert(inv)) hit = o.hitTestLocal(inv.apply(p));
  }
  // An object without a listener is no candidate itself but still counts as hit, which lets a
  // touch on it reach a group above that has one.
  if (hit && o.hasTouchListener()) out.emplace_back(&o);
  return hit;
}

}  // namespace

void Input::queueTouch(TouchPhase phase, uint64_t source, float x, float y) {
  queue_.push_back({Raw::Kind::Touch, phase, source, x, y, {}, {}});
}
void Input::queueKey(KeyEvent e) { queue_.push_back({Raw::Kind::Key, {}, 0, 0, 0, std::move(e), {}}); }
void Input::queueSystem(SystemEvent e) { queue_.push_back({Raw::Kind::System, {}, 0, 0, 0, {}, e}); }

void Input::deliver(double nowMs) {
  // Held-back begins go out ahead of the queue, so a move or end waiting there comes after its own
  // begin.
  if (pendingBegins_ && !blocked_) beginPending(nowMs);
  // Events queued by handlers below wait for the next frame.
  if (queue_.empty()) return;
  // batch_ was cleared by the last call, so the swap leaves queue_ empty to take new events while
  // the loop reads the old ones.
  batch_.swap(queue_);
  for (const Raw& r : batch_) {
    switch (r.kind) {
      case Raw::Kind::Touch:
        deliverTouch(r, nowMs);
        break;
      case Raw::Kind::Key: {
        bool consumed = false;
        // Walks a list of ids because a handler may change the listener vector and invalidate
        // iterators. Each id is looked up again: a listener removed meanwhile is skipped, and one
        // added meanwhile waits for the next event.
        auto ids = spareIds_.lend();
        idsOf(keyListeners_, *ids);
        for (InputListenerId id : *ids) {
          auto it = std::find_if(keyListeners_.begin(), keyListeners_.end(),
                                 [&](const auto& l) { return l.id == id; });
          if (it == keyListeners_.end()) continue;
          KeyListener fn = it->fn;
          if (fn(r.key)) {
            consumed = true;
            break;
          }
        }
        if (!consumed && r.key.keyName == "back" && r.key.phase == KeyEvent::Phase::Down && onBack_) {
          onBack_();
        }
        break;
      }
      case Raw::Kind::System: {
        auto ids = spareIds_.lend();
        idsOf(systemListeners_, *ids);
        for (InputListenerId id : *ids) {
          auto it = std::find_if(systemListeners_.begin(), systemListeners_.end(),
                                 [&](const auto& l) { return l.id == id; });
          if (it == systemListeners_.end()) continue;
          SystemListener fn = it->fn;
          fn(r.system);
        }
        break;
      }
    }
    freeRemovedObjects();
  }
  batch_.clear();
}

// Skips the finger's own entry, and gestures that were refused or excused do not count.
bool Input::excludedByOthers(uint64_t source) const {
  return std::any_of(gestures_.begin(), gestures_.end(),
                     [&](const auto& kv) { return kv.first != source && kv.second.excludes; });
}

bool Input::guardedByChange(float x, float y, double nowMs) const {
  if (!changeGuard_.valid || nowMs - changeGuard_.ms > kTapGuardMs) return false;
  return std::hypot(x - changeGuard_.x, y - changeGuard_.y) <= kTapGuardDistance;
}

// A change with no recent tap leaves the guard as it was. The copied time is that of the release,
// so the guard period counts from the finger's lift, not from the change.
void Input::sceneChangeStarted(double nowMs) {
  if (lastRelease_.valid && nowMs - lastRelease_.ms <= kReleaseToChangeMs) changeGuard_ = lastRelease_;
}

// Delivery is decided again because other fingers may have lifted during the block. Without
// multitouch, if A and then B land while blocked, B is refused because of A; if A lifts before the
// block ends, B is delivered here.
void Input::beginPending(double nowMs) {
  pendingBegins_ = false;
  for (auto& [source, g] : gestures_) {
    if (!g.pendingBegin) continue;
    g.pendingBegin = false;
    g.delivered = multitouch_ || !excludedByOthers(source);
    g.excludes = g.delivered;
    if (!g.delivered) continue;
    TouchEvent e{TouchPhase::Began, g.id, g.x, g.y, g.xStart, g.yStart, {}, nowMs};
    routeTouch(e);
    freeRemovedObjects();
  }
}

void Input::deliverTouch(const Raw& r, double nowMs) {
  if (r.phase == TouchPhase::Began) {
    if (gestures_.count(r.source)) {
      // The platform lost this finger's end; close the old gesture before a new one.
      Raw end = r;
      // The cancel takes the path below that erases the old entry, so this recursion goes one
      // level deep.
      end.phase = TouchPhase::Cancelled;
      deliverTouch(end, nowMs);
    }
    Gesture fresh{nextId_++, r.x, r.y, r.x, r.y, nowMs, false, false};
    // A guarded gesture is still recorded, but as undelivered, so its later moves and end are
    // found and dropped.
    if (!guardedByChange(r.x, r.y, nowMs)) {
      fresh.delivered = multitouch_ || !excludedByOthers(r.source);
      fresh.excludes = fresh.delivered;
      fresh.pendingBegin = blocked_;
      pendingBegins_ = pendingBegins_ || blocked_;
    }
    gestures_[r.source] = fresh;
  }
  auto g = gestures_.find(r.source);
  if (g == gestures_.end()) return;  // moves and ends of a gesture we never saw begin
  // Updated for undelivered gestures too, so a begin sent late by beginPending() carries the
  // finger's latest place.
  g->second.x = r.x;
  g->second.y = r.y;
  // Stays set once the finger has strayed, so coming back to the start does not make the gesture a
  // tap again.
  if (std::hypot(r.x - g->second.xStart, r.y - g->second.yStart) > kTapGuardDistance) g->second.strayed = true;
  // A copy, because the entry is erased before routing when the gesture ends.
  Gesture gesture = g->second;
  const bool ends = r.phase == TouchPhase::Ended || r.phase == TouchPhase::Cancelled;
  if (ends) gestures_.erase(g);
  if (!gesture.delivered) return;
  // A gesture still waiting to begin has nothing to move or end yet.
  if (gesture.pendingBegin && !blocked_) return;

  TouchEvent e{r.phase, gesture.id, r.x, r.y, gesture.xStart, gesture.yStart, {}, nowMs, this};
  if (!blocked_) {
    routeTouch(e);
    if (ends && !gesture.strayed && nowMs - gesture.beganMs <= kTapMs) lastRelease_ = {nowMs, r.x, r.y, true};
  }
  // Dropped only after routing, so the focused object still gets the final event.
  if (ends) focus_.erase(gesture.id);

  std::erase_if(observers_, [](const auto& o) { return !o.first; });
  // A copy: an observer may add another, which hears the next event.
  auto observers = spareObservers_.lend();
  observers->assign(observers_.begin(), observers_.end());
  for (auto& [owner, fn] : *observers) {
    // Checked again, since an earlier observer in this loop may have removed the owner.
    if (owner) fn(e);
  }
}

// Tests the state at the moment of the call: earlier listeners may have changed it, and a focused
// object was not hit tested. After a consumed touch, target stays set for the observers;
// PushButton compares it with itself to see whether the finger has left.
bool Input::offer(DisplayObject& o, TouchEvent& e) {
  if (!o.visibleInTree() || muted(o) || !o.hasTouchListener()) return false;
  e.target = Ref<DisplayObject>(o);
  return o.dispatchTouch(e);
}

bool Input::routeTouch(TouchEvent& e) {
  auto f = focus_.find(e.id);
  // An empty Ref means the focused object was removed; the touch is then hit tested as if it had
  // no focus.
  if (f != focus_.end() && !f->second) {
    focus_.erase(f);
    f = focus_.end();
  }
  if (f != focus_.end()) {
    Ref<DisplayObject> target = f->second;
    // While focus holds, no other object is asked, even if this one declines; the touch then goes
    // to the global listeners.
    if (offer(*target, e)) return true;
  } else {
    auto hits = spareHits_.lend();
    hitTestInto(e.x, e.y, *hits);
    for (const Ref<DisplayObject>& c : *hits) {
      // An earlier listener may have removed or hidden the ones below it.
      if (DisplayObject* o = c.get()) {
        if (offer(*o, e)) return true;
      }
    }
  }
  e.target = {};
  auto ids = spareIds_.lend();
  idsOf(touchListeners_, *ids);
  for (InputListenerId id : *ids) {
    auto it = std::find_if(touchListeners_.begin(), touchListeners_.end(),
                           [&](const auto& l) { return l.id == id; });
    if (it == touchListeners_.end()) continue;
    TouchListener fn = it->fn;
    if (fn(e)) return true;
  }
  return false;
}

std::vector<Ref<DisplayObject>> Input::hitTest(float x, float y) const {
  std::vector<Ref<DisplayObject>> out;
  hitTestInto(x, y, out);
  return out;
}

void Input::hitTestInto(float x, float y, std::vector<Ref<DisplayObject>>& out) const {
  Affine above;
  // collect() adds transforms only from the stage downwards, so those of any groups above it are
  // composed here.
  for (const Group* p = stage_.parent(); p; p = p->parent()) above = above.then(p->localTransform());
  collect(stage_, above, {x, y}, muted_, out);
}

bool Input::muted(const DisplayObject& o) const {
  for (const DisplayObject* p = &o; p; p = p->parent()) {
    for (const auto& g : muted_) {
      if (g.is(p)) return true;
    }
  }
  return false;
}

// Fingers already down no longer keep new ones out, but their own events are still delivered.
void Input::excuseLiveGestures() {
  for (auto& [source, g] : gestures_) g.excludes = false;
}

void Input::setFocus(DisplayObject& obj, int64_t id) { focus_[id] = Ref<DisplayObject>(obj); }
void Input::clearFocus(int64_t id) { focus_.erase(id); }
DisplayObject* Input::focus(int64_t id) const {
  auto it = focus_.find(id);
  return it == focus_.end() ? nullptr : it->second.get();
}

template <class F>
void Input::idsOf(const std::vector<Listener<F>>& v, std::vector<InputListenerId>& out) {
  out.clear();
  for (const auto& l : v) out.push_back(l.id);
}

// Touch, key and system listeners draw ids from one counter, so an id is not shared between the
// lists.
InputListenerId Input::addTouchListener(TouchListener fn) {
  touchListeners_.push_back({nextListener_, std::move(fn)});
  return nextListener_++;
}
void Input::removeTouchListener(InputListenerId id) {
  std::erase_if(touchListeners_, [&](const auto& l) { return l.id == id; });
}
void Input::addTouchObserver(const DisplayObject& owner, std::function<void(const TouchEvent&)> fn) {
  observers_.emplace_back(Ref<DisplayObject>(owner), std::move(fn));
}
InputListenerId Input::addKeyListener(KeyListener fn) {
  keyListeners_.push_back({nextListener_, std::move(fn)});
  return nextListener_++;
}
void Input::removeKeyListener(InputListenerId id) {
  std::erase_if(keyListeners_, [&](const auto& l) { return l.id == id; });
}
InputListenerId Input::addSystemListener(SystemListener fn) {
  systemListeners_.push_back({nextListener_, std::move(fn)});
  return nextListener_++;
}
void Input::removeSystemListener(InputListenerId id) {
  std::erase_if(systemListeners_, [&](const auto& l) { return l.id == id; });
}

void Input::muteSubtree(const Group& g) {
  // Nothing is recorded when g or an ancestor is already muted, so g then follows that ancestor's
  // mute.
  if (!muted(g)) muted_.emplace_back(&g);
}
void Input::unmuteSubtree(const Group& g) {
  // Also sweeps out entries whose group has been removed.
  std::erase_if(muted_, [&](const Ref<Group>& m) { return m.is(&g) || !m; });
}

}  // namespace engine
