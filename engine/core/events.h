#pragma once
// Input and system events as the game sees them. Touch points are content units
// (negative at the letterbox edges).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent;

// What a widget may ask of the router that offers it a touch: to go on seeing the
// finger without holding its focus (a button that lets go of its pressed look when the
// finger slides off it).
class TouchRouter {
 public:
  // Sees every touch event after it was routed, whoever took it; dropped with owner.
  virtual void addTouchObserver(const DisplayObject& owner,
                                std::function<void(const TouchEvent&)> fn) = 0;

 protected:
  ~TouchRouter() = default;
};

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  int64_t id = 0;             // unique per gesture over the whole run
  float x = 0, y = 0;         // where the finger is now
  float xStart = 0, yStart = 0;  // where the gesture began
  Ref<DisplayObject> target;  // the object being offered the event (none for all-touch)
  double timeMs = 0;
  TouchRouter* router = nullptr;  // the router delivering it (none for one made by hand)
};

struct KeyEvent {
  enum class Phase { Down, Up };
  std::string keyName;  // "back" for Escape and the device's back key
  Phase phase = Phase::Down;
};

struct SystemEvent {
  enum class Type { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };
  Type type = Type::ApplicationStart;
};

}  // namespace engine
