/*
 * Keeps the display tree: transforms and bounds are worked out on demand from each object's own
 * values up through its parents, and a group holds its children in drawing order, the last on top.
 * Removal has two stages. The object leaves its parent and loses its body and listeners at once,
 * then waits in a list shared by all groups until freeRemovedObjects() runs, so a listener may
 * remove the very object it is called on.
 */
#include "engine/display/display_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
using Removed = std::vector<std::unique_ptr<DisplayObject>>;

// A list of removed objects with room, made up front, for what a frame usually removes
// (each with all it holds).
Removed removedList() {
  Removed v;
  v.reserve(256);
  return v;
}

Removed& graveyard() {
  static Removed g = removedList();
  return g;
}
}  // namespace

DisplayObject::~DisplayObject() = default;

// With both anchors at 0.5, a 100 by 60 object spans -50, -30 to 50, 30; with both at 0 it spans
// 0, 0 to 100, 60.
Bounds DisplayObject::localBounds() const {
  return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

Affine DisplayObject::localTransform() const { return Affine::trs(x, y, rotation, xScale, yScale); }

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // Goes from the nearest parent outwards; the order matters, since an outer rotation or scale
  // also acts on the offsets inside it.
  for (const Group* p = parent_; p; p = p->parent()) m = m.then(p->localTransform());
  return m;
}

Point DisplayObject::contentCentre() const {
  Bounds b = localBounds();
  return localToContent({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
}

Bounds DisplayObject::contentBounds() const { return boundsOf(contentTransform(), localBounds()); }

bool DisplayObject::hitTestLocal(Point p) const { return localBounds().contains(p); }

bool DisplayObject::visibleInTree() const {
  if (!alive()) return false;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->isVisible) return false;
  }
  return true;
}

bool DisplayObject::dispatchTouch(const TouchEvent& e) {
  if (!touch_) return false;
  // The listener may replace itself or remove its object; keep it alive for the call.
  TouchListener keep = touch_;
  return keep(e);
}

void DisplayObject::dispatchCollision(const CollisionEvent& e) {
  if (!collision_) return;
  // Copied as in dispatchTouch(): the handler may clear or replace collision_ while it runs.
  CollisionListener keep = collision_;
  keep(e);
}

void DisplayObject::setBody(std::unique_ptr<Body, BodyDeleter> b) { body_ = std::move(b); }

void DisplayObject::toFront() {
  if (parent_) parent_->toFront(*this);
}
void DisplayObject::toBack() {
  if (parent_) parent_->toBack(*this);
}

void DisplayObject::removeSelf() {
  if (parent_) {
    parent_->remove(*this);
  } else {
    onRemoved();
  }
}

// Body and listeners go now rather than in the destructor, which for a group's child runs only
// when the removed objects are freed.
void DisplayObject::onRemoved() {
  invalidate();
  body_.reset();
  touch_ = nullptr;
  collision_ = nullptr;
}

DisplayObject& Group::insert(std::unique_ptr<DisplayObject> child) {
  return insertAt(children_.size(), std::move(child));
}

DisplayObject& Group::insertAt(size_t index, std::unique_ptr<DisplayObject> child) {
  if (child->parent_) child = child->parent_->detach(*child);
  child->parent_ = this;
  // Taken before the move empties child; it stays valid because the vector holds pointers, not the
  // objects.
  DisplayObject& ref = *child;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  return ref;
}

int Group::indexOf(const DisplayObject& c) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &c) return static_cast<int>(i);
  }
  return -1;
}

// Looks at all direct children before entering a subgroup, so a direct child wins over a deeper
// match in an earlier sibling.
DisplayObject* Group::find(std::string_view n) const {
  for (const auto& c : children_) {
    if (c->name == n) return c.get();
  }
  for (const auto& c : children_) {
    if (c->kind() == Kind::Group) {
      if (DisplayObject* hit = static_cast<Group&>(*c).find(n)) return hit;
    }
  }
  return nullptr;
}

void Group::toFront(DisplayObject& c) {
  int i = indexOf(c);
  if (i < 0 || i == static_cast<int>(children_.size()) - 1) return;
  // Moved out first, because erasing the slot while it still owned the object would destroy it.
  auto owned = std::move(children_[static_cast<size_t>(i)]);
  children_.erase(children_.begin() + i);
  children_.push_back(std::move(owned));
}

void Group::toBack(DisplayObject& c) {
  int i = indexOf(c);
  // Covers both an object that is not a child here (-1) and one already at the bottom (0).
  if (i <= 0) return;
  auto owned = std::move(children_[static_cast<size_t>(i)]);
  children_.erase(children_.begin() + i);
  children_.insert(children_.begin(), std::move(owned));
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject& c) {
  int i = indexOf(c);
  if (i < 0) return nullptr;
  auto owned = std::move(children_[static_cast<size_t>(i)]);
  children_.erase(children_.begin() + i);
  owned->parent_ = nullptr;
  return owned;
}

void Group::remove(DisplayObject& c) {
  auto owned = detach(c);
  if (!owned) return;
  owned->onRemoved();
  graveyard().push_back(std::move(owned));
}

void Group::removeAll() {
  while (!children_.empty()) remove(*children_.back());
}

// Starts from an inverted box so that the first child sets all four limits; children spanning
// -50..50 and 30..130 give -50..130. Hidden children count too.
Bounds Group::localBounds() const {
  Bounds out{1e30f, 1e30f, -1e30f, -1e30f};
  bool any = false;
  for (const auto& c : children_) {
    Bounds b = boundsOf(c->localTransform(), c->localBounds());
    out.xMin = std::min(out.xMin, b.xMin);
    out.yMin = std::min(out.yMin, b.yMin);
    out.xMax = std::max(out.xMax, b.xMax);
    out.yMax = std::max(out.yMax, b.yMax);
    any = true;
  }
  return any ? out : Bounds{0, 0, 0, 0};
}

void Group::onRemoved() {
  // The children stay in children_, so the subtree is freed together with this group.
  for (auto& c : children_) c->onRemoved();
  DisplayObject::onRemoved();
}

void freeRemovedObjects() {
  // Destructors may remove more objects (a listener's captured state); loop until dry.
  // The two lists trade places and keep their room, so removing and freeing objects in
  // play allocates nothing for the lists themselves.
  static Removed batch = removedList();
  static bool freeing = false;
  if (freeing) return;  // asked from a destructor: the loop below frees what it removed
  freeing = true;
  while (!graveyard().empty()) {
    // After the swap, whatever a destructor removes lands in the other list, not in the one being
    // cleared, and the next pass takes it.
    batch.swap(graveyard());
    batch.clear();
  }
  freeing = false;
}

size_t pendingRemovedObjects() { return graveyard().size(); }

}  // namespace engine
