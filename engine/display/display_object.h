#pragma once
// The display tree. A Group owns its children; everything else points at a display
// object through Ref<T>. Coordinates are content units of the 960 × 640 design space,
// rotation is in degrees clockwise, colours are 0..1.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class Group;
class Body;
struct BodyDeleter {
  void operator()(Body* b) const;  // defined by the physics module
};
struct TouchEvent;
struct CollisionEvent;

enum class Kind { Group, Image, Sprite, Rect, RoundedRect, Circle, Text };

// A fill filter: how an image, sprite or shape's colours are changed when drawn.
struct Filter {
  enum class Type { None, Monotone, Brightness, Median, Exposure };
  Type type = Type::None;
  Color color{1, 1, 1, 1};  // Monotone: tints the luminance with this colour
  float intensity = 0;      // Brightness: added to every channel; Exposure: strength
};

// A listener returns true to consume the touch.
using TouchListener = std::function<bool(const TouchEvent&)>;
using CollisionListener = std::function<void(const CollisionEvent&)>;

class DisplayObject : public Object {
 public:
  ~DisplayObject() override;

  virtual Kind kind() const = 0;

  std::string name;
  float x = 0, y = 0;              // the anchor point, in the parent's coordinates
  float xScale = 1, yScale = 1;    // negative mirrors; zero is allowed
  float rotation = 0;              // degrees, clockwise, unbounded
  float alpha = 1;
  float anchorX = 0.5f, anchorY = 0.5f;  // 0..1 of the own box (groups ignore them)
  bool isVisible = true;
  // Own size before scaling; a scaled picture keeps its pixel size here.
  float width = 0, height = 0;
  Filter filter;

  void setScale(float s) { xScale = yScale = s; }
  void setPosition(float px, float py) { x = px; y = py; }

  Group* parent() const { return parent_; }
  // Own box in own coordinates: the anchor point is the origin.
  virtual Bounds localBounds() const;
  // Maps own coordinates (origin at the anchor point) to the parent's.
  Affine localTransform() const;
  // Maps own coordinates to content coordinates through every ancestor.
  Affine contentTransform() const;
  Point localToContent(Point local) const { return contentTransform().apply(local); }
  // The centre of the own box in content coordinates.
  Point contentCentre() const;
  // Axis-aligned bounds in content coordinates.
  Bounds contentBounds() const;
  // Whether a point given in own coordinates lies on the object (its box by default).
  virtual bool hitTestLocal(Point local) const;
  // Visible here and in every ancestor, and attached to a tree.
  bool visibleInTree() const;

  // Touch: one listener per object; called by the input router.
  void setTouchListener(TouchListener l) { touch_ = std::move(l); }
  void clearTouchListener() { touch_ = nullptr; }
  bool hasTouchListener() const { return static_cast<bool>(touch_); }
  bool dispatchTouch(const TouchEvent& e);

  // Collisions of this object's body, delivered after the physics step.
  void setCollisionListener(CollisionListener l) { collision_ = std::move(l); }
  void clearCollisionListener() { collision_ = nullptr; }
  bool hasCollisionListener() const { return static_cast<bool>(collision_); }
  void dispatchCollision(const CollisionEvent& e);

  // Physics body owned by this object (see engine/physics).
  Body* body() const { return body_.get(); }
  void setBody(std::unique_ptr<Body, BodyDeleter> b);
  void removeBody() { body_.reset(); }

  // Moves to the top of the parent's drawing order.
  void toFront();
  void toBack();
  // Detaches from the parent at once (no longer drawn, hit or reachable through a
  // Ref) and frees it at the end of the current dispatch.
  void removeSelf();

 protected:
  DisplayObject() = default;
  // Removal of this object and its subtree: Refs go empty, bodies leave the world.
  virtual void onRemoved();

 private:
  friend class Group;
  Group* parent_ = nullptr;
  TouchListener touch_;
  CollisionListener collision_;
  std::unique_ptr<Body, BodyDeleter> body_;
};

class Group : public DisplayObject {
 public:
  Group() = default;
  Kind kind() const override { return Kind::Group; }

  // Appends on top of the drawing order and returns the new child.
  template <class T, class... A>
  T& add(A&&... args) {
    return static_cast<T&>(insert(std::make_unique<T>(std::forward<A>(args)...)));
  }
  DisplayObject& insert(std::unique_ptr<DisplayObject> child);
  // Inserts at a 0-based index of the drawing order (clamped to the child count).
  DisplayObject& insertAt(size_t index, std::unique_ptr<DisplayObject> child);

  size_t numChildren() const { return children_.size(); }
  DisplayObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int indexOf(const DisplayObject& c) const;
  // First descendant with this name, depth first, or nullptr.
  DisplayObject* find(std::string_view name) const;

  void toFront(DisplayObject& c);
  void toBack(DisplayObject& c);
  // A group moves itself in its own parent too; keep those visible beside the above.
  using DisplayObject::toBack;
  using DisplayObject::toFront;
  // Takes a child out without removing it, to move it to another group.
  std::unique_ptr<DisplayObject> detach(DisplayObject& c);
  // Removes a child (see DisplayObject::removeSelf).
  void remove(DisplayObject& c);
  void removeAll();

  // Union of the children's bounds in this group's coordinates.
  Bounds localBounds() const override;
  // A group is hit only through its children.
  bool hitTestLocal(Point) const override { return false; }

 protected:
  void onRemoved() override;

 private:
  std::vector<std::unique_ptr<DisplayObject>> children_;
};

// Objects removed during a dispatch wait here until the dispatch ends; the app frees
// them after every input event, timer, listener call and frame phase.
void freeRemovedObjects();
size_t pendingRemovedObjects();

}  // namespace engine
