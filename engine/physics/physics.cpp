/*
 * Ties display objects to Box2D bodies and carries positions and contacts between them. Each
 * running step pushes objects moved by code into the world, advances it, writes the moving bodies
 * back, and only then calls collision listeners. Contacts are noted as packed handles during the
 * step and resolved at delivery, so a removed object is skipped rather than touched. The world
 * lists its bodies without owning them: each belongs to its display object, and whichever of world
 * and body goes first clears the other's pointer.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kUnits = PhysicsWorld::kUnitsPerMetre;

b2Vec2 toMetres(Point p) { return {p.x / kUnits, p.y / kUnits}; }
Point toUnits(b2Vec2 v) { return {v.x * kUnits, v.y * kUnits}; }
float toRadians(float deg) { return deg * kPi / 180.0f; }
float toDegrees(float rad) { return rad * 180.0f / kPi; }

// Twice the signed area; Box2D asserts on polygons with next to none.
float doubledArea(const std::vector<Point>& pts) {
  // The sign follows the winding, so callers take the absolute value: (0,0), (10,0), (10,10) gives
  // 100 for a triangle of area 50.
  float a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point& p = pts[i];
    const Point& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// From the anchor to the middle of the unscaled box: a width of 40 gives 20 for anchor 0 and 0 for
// anchor 0.5.
Point centreOffset(const DisplayObject& o) {
  return {(0.5f - o.anchorX) * o.width, (0.5f - o.anchorY) * o.height};
}

}  // namespace

BodyShape BodyShape::polygon(std::span<const Point> pts, float scale) {
  BodyShape s;
  s.type = Type::Polygon;
  for (Point p : pts) s.points.push_back({p.x * scale, p.y * scale});
  return s;
}

// Box2D 2.4 calls these inside Step, with the world locked: they only take notes.
class PhysicsWorld::Contacts : public b2ContactListener {
 public:
  // Holds a reference to the world's destroying_ flag, so detach() can silence the notes just by
  // setting it.
  explicit Contacts(const bool& suppress) : suppress_(suppress) {}
  struct Pending {
    CollisionEvent::Phase phase;
    uint64_t a, b;
  };
  void BeginContact(b2Contact* c) override { note(CollisionEvent::Phase::Began, c); }
  void EndContact(b2Contact* c) override { note(CollisionEvent::Phase::Ended, c); }
  std::vector<Pending> pending;
  std::vector<Pending> delivering;  // the last step's notes while they are heard

 private:
  void note(CollisionEvent::Phase phase, b2Contact* c) {
    // A body being destroyed ends its contacts; nobody hears of a body that is gone.
    if (suppress_) return;
    pending.push_back({phase, c->GetFixtureA()->GetBody()->GetUserData().pointer,
                       c->GetFixtureB()->GetBody()->GetUserData().pointer});
  }
  const bool& suppress_;
};

Body::Body(PhysicsWorld* world, Ref<DisplayObject> owner, BodyDef def, BodyShape shape)
    : world_(world), owner_(owner), def_(def), shape_(std::move(shape)) {}

Body::~Body() {
  if (world_) world_->detach(*this);
}

Point Body::linearVelocity() const { return b2_ ? toUnits(b2_->GetLinearVelocity()) : Point{}; }

void Body::setLinearVelocity(Point v) {
  if (!b2_) return;
  b2_->SetLinearVelocity(toMetres(v));
  if (v.x != 0 || v.y != 0) b2_->SetAwake(true);
}

void BodyDeleter::operator()(Body* b) const { delete b; }

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 9.8f))),
      contacts_(std::make_unique<Contacts>(destroying_)) {
  world_->SetContactListener(contacts_.get());
}

// contacts_ is declared after world_ and so destroyed before it; the listener is unhooked first so
// that the world never points at a dead one.
PhysicsWorld::~PhysicsWorld() {
  // Bodies belong to display objects that may outlive the world; cut them loose.
  world_->SetContactListener(nullptr);
  for (Body* b : bodies_) {
    b->world_ = nullptr;
    b->b2_ = nullptr;
  }
  bodies_.clear();
}

void PhysicsWorld::start() { state_ = State::Running; }
void PhysicsWorld::pause() { state_ = State::Paused; }
// Called from a collision listener, this does not cut short the batch being heard, because
// deliver() has already swapped it out of pending.
void PhysicsWorld::stop() {
  state_ = State::Stopped;
  contacts_->pending.clear();
}

void PhysicsWorld::setGravity(float gx, float gy) { world_->SetGravity({gx, gy}); }
Point PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

// The returned reference lasts only as long as obj keeps this body. For a removed object the body
// never enters the world, and its velocity reads as zero.
Body& PhysicsWorld::addBody(DisplayObject& obj, const BodyDef& def, const BodyShape& shape) {
  auto* raw = new Body(this, Ref<DisplayObject>(obj), def, shape);
  std::unique_ptr<Body, BodyDeleter> body(raw);
  attach(*raw);
  obj.setBody(std::move(body));
  return *raw;
}

void PhysicsWorld::attach(Body& b) {
  // A removed object keeps whatever it is given, but nothing of it enters the world.
  if (!b.owner_) return;
  DisplayObject& o = *b.owner_.get();
  b2BodyDef bd;
  switch (b.def_.type) {
    case BodyDef::Type::Static: bd.type = b2_staticBody; break;
    case BodyDef::Type::Dynamic: bd.type = b2_dynamicBody; break;
    case BodyDef::Type::Kinematic: bd.type = b2_kinematicBody; break;
  }
  bd.position = toMetres({o.x, o.y});
  bd.angle = toRadians(o.rotation);
  bd.bullet = b.def_.isBullet;
  bd.fixedRotation = b.def_.isFixedRotation;
  bd.userData.pointer = static_cast<uintptr_t>(o.handle().pack());
  b.b2_ = world_->CreateBody(&bd);
  // Recording the starting place keeps the first step from taking the new body for one that code
  // has moved.
  b.syncedX_ = o.x;
  b.syncedY_ = o.y;
  b.syncedRotation_ = o.rotation;
  bodies_.push_back(&b);

  b2FixtureDef fd;
  fd.density = b.def_.density;
  fd.friction = b.def_.friction;
  fd.restitution = b.def_.bounce;
  fd.isSensor = b.def_.isSensor;

  const Point c = centreOffset(o);
  b2PolygonShape poly;
  b2CircleShape circle;
  switch (b.shape_.type) {
    case BodyShape::Type::Box:
      if (o.width <= 0 || o.height <= 0) {
        logOnce("physics-empty-box:" + o.name, "physics: '" + o.name + "' has no size; its body has no shape");
        // The body is already in the world and in bodies_ here; without a fixture it can still
        // move, but it touches nothing and has no outline.
        return;
      }
      // SetAsBox takes half sizes: a width of 60 units becomes a half width of 1 metre.
      poly.SetAsBox(o.width / 2 / kUnits, o.height / 2 / kUnits, toMetres(c), 0.0f);
      fd.shape = &poly;
      break;
    case BodyShape::Type::Polygon: {
      const auto& pts = b.shape_.points;
      // These cases are turned away before Set(), which asserts on them. Either winding is
      // accepted, as Box2D builds the hull itself.
      if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices ||
          std::fabs(doubledArea(pts)) < 1e-3f) {
        logOnce("physics-bad-polygon:" + o.name,
                "physics: '" + o.name + "' has a degenerate polygon; its body has no shape");
        return;
      }
      // The points are about the picture's centre as drawn, so the anchor's offset to
      // that centre is scaled like the picture (a box instead covers its created size).
      const Point cs{c.x * o.xScale, c.y * o.yScale};
      b2Vec2 v[b2_maxPolygonVertices];
      for (size_t i = 0; i < pts.size(); ++i) v[i] = toMetres({pts[i].x + cs.x, pts[i].y + cs.y});
      poly.Set(v, static_cast<int32>(pts.size()));
      fd.shape = &poly;
      break;
    }
    case BodyShape::Type::Circle:
      circle.m_p = toMetres({c.x * o.xScale, c.y * o.yScale});
      circle.m_radius = std::max(b.shape_.radius, 0.01f) / kUnits;
      fd.shape = &circle;
      break;
  }
  // CreateFixture copies the shape, so the local poly and circle need not outlive this call.
  b.b2_->CreateFixture(&fd);
}

// Destroying a body makes Box2D end its contacts at once; destroying_ keeps those ends out of
// pending, so the partner gets no Ended event for them.
void PhysicsWorld::detach(Body& b) {
  if (b.b2_) {
    destroying_ = true;
    world_->DestroyBody(b.b2_);
    destroying_ = false;
    b.b2_ = nullptr;
  }
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  b.world_ = nullptr;
}

void PhysicsWorld::step() {
  if (state_ != State::Running) return;
  syncBodiesFromObjects();
  world_->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
  syncObjectsFromBodies();
  deliver();
}

void PhysicsWorld::syncBodiesFromObjects() {
  for (Body* b : bodies_) {
    DisplayObject* o = b->owner_.get();
    if (!o || !b->b2_) continue;
    // Exact comparison works because the synced values are copies of these same fields; any
    // difference means something other than the physics wrote them.
    if (o->x == b->syncedX_ && o->y == b->syncedY_ && o->rotation == b->syncedRotation_) continue;
    // This places the body directly and leaves its velocity as it was, so a moving body carries on
    // from the new place.
    b->b2_->SetTransform(toMetres({o->x, o->y}), toRadians(o->rotation));
    // A resting body sleeps, and a sleeping body's contacts are not updated.
    if (b->def_.type != BodyDef::Type::Static) b->b2_->SetAwake(true);
    b->syncedX_ = o->x;
    b->syncedY_ = o->y;
    b->syncedRotation_ = o->rotation;
  }
}

void PhysicsWorld::syncObjectsFromBodies() {
  for (Body* b : bodies_) {
    // Kinematic bodies are written back too, since their velocity moves them during the step.
    if (b->def_.type == BodyDef::Type::Static || !b->b2_) continue;
    DisplayObject* o = b->owner_.get();
    if (!o) continue;
    Point p = toUnits(b->b2_->GetPosition());
    o->x = p.x;
    o->y = p.y;
    // With fixed rotation the object keeps its own angle, untouched by the trip through radians.
    if (!b->def_.isFixedRotation) o->rotation = toDegrees(b->b2_->GetAngle());
    b->syncedX_ = o->x;
    b->syncedY_ = o->y;
    b->syncedRotation_ = o->rotation;
  }
}

void PhysicsWorld::deliver() {
  // Listeners may add or remove bodies; what the next step reports goes to the other
  // list. The two trade places and keep their room, so hearing contacts allocates nothing.
  auto& batch = contacts_->delivering;
  batch.clear();
  batch.swap(contacts_->pending);
  for (const auto& p : batch) {
    auto resolve = [](uint64_t packed) {
      return Ref<DisplayObject>(static_cast<DisplayObject*>(Registry::resolve(Handle::unpack(packed))));
    };
    Ref<DisplayObject> a = resolve(p.a), b = resolve(p.b);
    if (!a || !b) continue;
    if (a->hasCollisionListener()) a->dispatchCollision({p.phase, a, b});
    // Checked again after each listener, since either object may have been removed by the one just
    // called.
    if (!a || !b) continue;
    if (b->hasCollisionListener()) b->dispatchCollision({p.phase, b, a});
    if (!a || !b) continue;
    if (worldListener_) {
      // A copy is called so that a listener which replaces itself through setCollisionListener
      // does not destroy the function still running.
      WorldCollisionListener keep = worldListener_;
      keep({p.phase, a, b});
    }
  }
}

// The result is overwritten by the next call. Bodies without a shape add no loop, so loops cannot
// be matched to bodies by index.
const std::vector<std::vector<Point>>& PhysicsWorld::outlines() const {
  // Kept between calls so that drawing the outlines every frame reuses the same storage.
  auto& out = outlines_;
  size_t n = 0;
  auto nextLoop = [&]() -> std::vector<Point>& {
    if (n == out.size()) out.emplace_back();
    auto& loop = out[n++];
    loop.clear();
    return loop;
  };
  for (const Body* b : bodies_) {
    const DisplayObject* o = b->owner_.get();
    if (!o || !b->b2_) continue;
    Affine toContent = o->parent() ? o->parent()->contentTransform() : Affine{};
    const b2Transform& xf = b->b2_->GetTransform();
    // From the body's metres through its transform to the parent group's units, then through the
    // parent's transform to content coordinates.
    auto place = [&](b2Vec2 local) { return toContent.apply(toUnits(b2Mul(xf, local))); };
    for (const b2Fixture* f = b->b2_->GetFixtureList(); f; f = f->GetNext()) {
      if (f->GetType() == b2Shape::e_polygon) {
        auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
        auto& loop = nextLoop();
        for (int32 i = 0; i < s->m_count; ++i) loop.push_back(place(s->m_vertices[i]));
      } else if (f->GetType() == b2Shape::e_circle) {
        auto* s = static_cast<const b2CircleShape*>(f->GetShape());
        constexpr int kSegments = 24;
        auto& loop = nextLoop();
        for (int i = 0; i < kSegments; ++i) {
          float t = 2 * kPi * static_cast<float>(i) / kSegments;
          loop.push_back(place(s->m_p + s->m_radius * b2Vec2(std::cos(t), std::sin(t))));
        }
      }
    }
  }
  // Drops the loops left from a call that had more shapes, which would otherwise still be drawn.
  out.resize(n);
  return out;
}

}  // namespace engine
