#pragma once
// Touches, keys and system events. The platform (or the harness) queues raw events at
// any time; they are delivered in the frame's first phase, in the order they came.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/display/display_object.h"
#include "engine/core/events.h"
#include "engine/core/spare_vectors.h"

namespace engine {

class DisplayObject;
class Group;

using InputListenerId = uint64_t;
using KeyListener = std::function<bool(const KeyEvent&)>;  // true consumes the key
using SystemListener = std::function<void(const SystemEvent&)>;

class Input : public TouchRouter {
 public:
  explicit Input(Group& stage) : stage_(stage) {
    // Room for a touch routed from inside a listener, and for the listeners of a room.
    spareIds_.reserve(2, 16);
    spareHits_.reserve(2, 16);
    spareObservers_.reserve(2, 4);
  }

  // Raw touches in content units. `source` names a finger (or the mouse) for the
  // length of one gesture; the game never sees it, only a fresh id per gesture.
  void queueTouch(TouchPhase phase, uint64_t source, float x, float y);
  void queueKey(KeyEvent e);
  void queueSystem(SystemEvent e);
  bool hasQueued() const { return !queue_.empty(); }

  // The frame's input phase: every queued event in order, removed objects freed after
  // each. A key named "back" that nobody consumes calls the unconsumed-back handler.
  void deliver(double nowMs);

  // Off: while one touch is live every other finger is ignored for its whole gesture.
  void setMultitouch(bool on) { multitouch_ = on; }
  bool multitouch() const { return multitouch_; }
  // The fingers down now keep no other finger out from here on (they began on a scene
  // that is gone); they are still delivered until they lift.
  void excuseLiveGestures();

  // The rest of gesture `id` goes to obj first, wherever the finger goes.
  void setFocus(DisplayObject& obj, int64_t id);
  void clearFocus(int64_t id);
  void clearAllFocus() { focus_.clear(); }
  DisplayObject* focus(int64_t id) const;

  // Listeners on every touch that no object consumed, in the order added.
  InputListenerId addTouchListener(TouchListener fn);
  void removeTouchListener(InputListenerId id);
  // Sees every touch event after it was routed, whoever took it; dropped with owner.
  // For widgets that must notice a finger leaving them without capturing it.
  void addTouchObserver(const DisplayObject& owner,
                        std::function<void(const TouchEvent&)> fn) override;

  InputListenerId addKeyListener(KeyListener fn);
  void removeKeyListener(InputListenerId id);
  InputListenerId addSystemListener(SystemListener fn);
  void removeSystemListener(InputListenerId id);
  // How many listeners of each kind are attached (a scene that leaves must leave none).
  size_t touchListenerCount() const { return touchListeners_.size(); }
  size_t keyListenerCount() const { return keyListeners_.size(); }
  size_t systemListenerCount() const { return systemListeners_.size(); }
  void setUnconsumedBackHandler(std::function<void()> fn) { onBack_ = std::move(fn); }

  // While blocked (a scene change's effect), touches reach no object and no listener;
  // ids are still given and gestures still end, so nothing is left half-held. A finger
  // put down while blocked and still down when the block ends begins then, where it is
  // (in the next frame's input phase, after the new scene's show), as a new touch would.
  void setTouchesBlocked(bool blocked) { blocked_ = blocked; }
  bool touchesBlocked() const { return blocked_; }
  // A scene change starts now. When it follows the release of a tap closely (the same
  // frame, or the next by a short timer), that tap made it, and a press that begins
  // within kTapGuardMs and kTapGuardDistance of the release is not taken by the next
  // scene: the second tap of a double tap does not reach through the change. A tap is
  // a touch held no longer than kTapMs that never strays kTapGuardDistance from where
  // it began (a walk with the joystick is none).
  static constexpr double kReleaseToChangeMs = 100;
  static constexpr double kTapMs = 500;
  static constexpr double kTapGuardMs = 300;
  static constexpr float kTapGuardDistance = 40;
  void sceneChangeStarted(double nowMs);
  // Objects inside a muted group take no touch, focused or not (a scene being left).
  void muteSubtree(const Group& g);
  void unmuteSubtree(const Group& g);

  // Objects with a touch listener under a content point, topmost first: the order in
  // which an unfocused touch is offered to them.
  std::vector<Ref<DisplayObject>> hitTest(float x, float y) const;
  int64_t lastTouchId() const { return nextId_ - 1; }

 private:
  struct Raw {
    enum class Kind { Touch, Key, System } kind;
    TouchPhase phase;
    uint64_t source;
    float x, y;
    KeyEvent key;
    SystemEvent system;
  };
  struct Gesture {
    int64_t id;
    float xStart, yStart;
    float x, y;      // where the finger is now
    double beganMs;
    bool delivered;  // false for a finger ignored while multitouch is off
    bool excludes;   // while live, keeps a new finger out when multitouch is off
    bool strayed = false;       // went farther than kTapGuardDistance from where it began
    bool pendingBegin = false;  // put down while touches were blocked; begins later
  };
  struct Release {
    double ms = 0;
    float x = 0, y = 0;
    bool valid = false;
  };
  template <class F>
  struct Listener {
    InputListenerId id;
    F fn;
  };

  void deliverTouch(const Raw& r, double nowMs);
  void beginPending(double nowMs);
  bool excludedByOthers(uint64_t source) const;
  bool guardedByChange(float x, float y, double nowMs) const;
  bool routeTouch(TouchEvent& e);
  bool muted(const DisplayObject& o) const;
  bool offer(DisplayObject& o, TouchEvent& e);
  template <class F>
  static void idsOf(const std::vector<Listener<F>>& v, std::vector<InputListenerId>& out);
  void hitTestInto(float x, float y, std::vector<Ref<DisplayObject>>& out) const;

  Group& stage_;
  std::vector<Raw> queue_;  // drained by deliver(), at the start of each frame
  std::vector<Raw> batch_;  // what deliver() is working through (kept for its capacity)
  std::map<uint64_t, Gesture> gestures_;  // live gestures by source
  std::map<int64_t, Ref<DisplayObject>> focus_;
  std::vector<Listener<TouchListener>> touchListeners_;
  std::vector<Listener<KeyListener>> keyListeners_;
  std::vector<Listener<SystemListener>> systemListeners_;
  std::vector<std::pair<Ref<DisplayObject>, std::function<void(const TouchEvent&)>>> observers_;
  std::vector<Ref<Group>> muted_;
  // What one delivery works through (the listeners' ids, the objects under a touch, the
  // observers), lent per call so that a steady frame allocates nothing.
  SpareVectors<InputListenerId> spareIds_;
  SpareVectors<Ref<DisplayObject>> spareHits_;
  SpareVectors<std::pair<Ref<DisplayObject>, std::function<void(const TouchEvent&)>>> spareObservers_;
  std::function<void()> onBack_;
  int64_t nextId_ = 1;
  InputListenerId nextListener_ = 1;
  bool multitouch_ = false;
  bool blocked_ = false;
  bool pendingBegins_ = false;  // some gesture waits to begin until touches unblock
  Release lastRelease_;         // the last routed end of a touch
  Release changeGuard_;         // the release that made the last scene change
};

}  // namespace engine
