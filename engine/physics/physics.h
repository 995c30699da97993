#pragma once
// The physics world: Box2D at 30 content units per metre, one fixed step of 1/60 s per
// frame. Bodies belong to display objects and live in the coordinates of the object's
// parent group, so moving that group (a camera) moves no body.
//
// Frame phase: App::step calls PhysicsWorld::step() once per frame, after transitions.
// It first moves bodies whose objects were moved by code, steps, writes dynamic bodies
// back to their objects and then delivers the contacts of that step.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/display/display_object.h"
#include "engine/physics/body_outlines.h"
#include "engine/physics/collision.h"

class b2Body;
class b2World;

namespace engine {

class PhysicsWorld;

// Creation parameters, in the manner of Box2D's defaults: fill what differs.
struct BodyDef {
  enum class Type { Static, Dynamic, Kinematic };
  Type type = Type::Static;
  float density = 1.0f;  // kg per square metre
  float friction = 0.3f;
  float bounce = 0.2f;   // restitution
  bool isSensor = false;  // reports contacts, never blocks
  bool isBullet = false;  // continuous collision against static bodies
  bool isFixedRotation = false;
};

// The outline of a body, in content units of the object's own coordinates.
struct BodyShape {
  enum class Type { Box, Polygon, Circle };
  Type type = Type::Box;
  std::vector<Point> points;  // Polygon: convex, 3 to 8 points about the object's centre
  float radius = 0;           // Circle: centred on the object's centre, never scaled

  // The object's own rectangle (width × height about its anchor), at its created size:
  // the display scale does not change it.
  static BodyShape box() { return {}; }
  // Points in the object's own pixels about the centre of its box, each × scale.
  static BodyShape polygon(std::span<const Point> pts, float scale = 1.0f);
  static BodyShape circle(float r) { return {Type::Circle, {}, r}; }
};

// A body owned by its display object (DisplayObject::body()). It goes when the object
// is removed, when the object's body is replaced or removed, and it outlives the world
// harmlessly (it then simulates nothing).
class Body {
 public:
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  BodyDef::Type type() const { return def_.type; }
  bool isSensor() const { return def_.isSensor; }
  const BodyShape& shape() const { return shape_; }
  Ref<DisplayObject> owner() const { return owner_; }

  // Content units per second, in the parent group's axes.
  Point linearVelocity() const;
  void setLinearVelocity(Point v);

 private:
  friend class PhysicsWorld;
  Body(PhysicsWorld* world, Ref<DisplayObject> owner, BodyDef def, BodyShape shape);
  PhysicsWorld* world_;
  Ref<DisplayObject> owner_;
  BodyDef def_;
  BodyShape shape_;
  b2Body* b2_ = nullptr;
  // Where the object stood when body and object last agreed; a change means code moved it.
  float syncedX_ = 0, syncedY_ = 0, syncedRotation_ = 0;
};

using WorldCollisionListener = std::function<void(const CollisionEvent&)>;

class PhysicsWorld {
 public:
  static constexpr float kUnitsPerMetre = 30.0f;
  static constexpr float kStepSeconds = 1.0f / 60.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  enum class State { Stopped, Running, Paused };

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Running steps every frame; Paused and Stopped do not step and report nothing.
  // A room starts the world paused while it builds and runs it from its show.
  void start();
  void pause();
  void stop();
  State state() const { return state_; }
  bool isRunning() const { return state_ == State::Running; }

  // Metres per second squared (Box2D's units), y down. The default is (0, 9.8).
  void setGravity(float gx, float gy);
  Point gravity() const;

  // Gives obj a new body (replacing any it had) and returns it. Allowed at any time
  // outside the step, including while the world runs and inside collision listeners.
  Body& addBody(DisplayObject& obj, const BodyDef& def, const BodyShape& shape);

  // Called by App::step once per frame; does nothing unless Running.
  void step();

  // Every contact of every object is also reported here, after the objects' own
  // listeners; self and other are the two bodies' objects.
  void setCollisionListener(WorldCollisionListener l) { worldListener_ = std::move(l); }

  // Body outlines for the renderer's debug drawing: closed loops in content
  // coordinates (through the parents' transforms), one per body.
  void setDebugDraw(bool on) { debugDraw_ = on; }
  bool debugDraw() const { return debugDraw_; }
  const std::vector<std::vector<Point>>& outlines() const;
  // A layer placed in the display tree that shows the outlines where it lies; while it
  // exists the app lays the outlines out in it instead of drawing them over everything.
  void setOutlineLayer(BodyOutlines& layer) { outlineLayer_ = Ref<BodyOutlines>(layer); }
  BodyOutlines* outlineLayer() const { return outlineLayer_.get(); }

  size_t bodyCount() const { return bodies_.size(); }

 private:
  friend class Body;
  friend struct BodyDeleter;
  class Contacts;
  void attach(Body& b);
  void detach(Body& b);
  void syncBodiesFromObjects();
  void syncObjectsFromBodies();
  void deliver();

  State state_ = State::Stopped;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Contacts> contacts_;
  std::vector<Body*> bodies_;
  WorldCollisionListener worldListener_;
  bool debugDraw_ = false;
  Ref<BodyOutlines> outlineLayer_;
  mutable std::vector<std::vector<Point>> outlines_;  // reused by outlines()
  bool destroying_ = false;
};

}  // namespace engine
