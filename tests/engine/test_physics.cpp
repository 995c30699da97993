// The physics world seen from display objects: walls stop the circle at their face,
// contacts arrive once per phase after the step, and bodies follow their objects in
// and out of the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/physics/body_outlines.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr float kRadius = 15;
// Moved by code into a wall every frame, the circle sinks in until the solver's push
// out matches the move: within a unit at a hero's pace, never through.
constexpr float kPushTolerance = 1;
constexpr BodyDef kWall{.type = BodyDef::Type::Static, .friction = 0.1f, .bounce = 0.1f};
constexpr BodyDef kHero{.type = BodyDef::Type::Dynamic, .density = 0.1f, .friction = 0.1f,
                        .bounce = 0.1f, .isBullet = true};

struct Contact {
  CollisionEvent::Phase phase;
  std::string self, other;
};

// A room in miniature: a level group offset like a camera, a world with no gravity.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level = &root.add<Group>();
    level->x = -120;  // the camera: bodies must not care
    level->y = 40;
    world.setGravity(0, 0);
    world.start();
  }
  void TearDown() override {
    root.removeAll();
    freeRemovedObjects();
  }

  // A top-left anchored wall, as rooms place them.
  Rect& wall(const char* name, float x, float y, float w, float h) {
    auto& r = level->add<Rect>(w, h);
    r.name = name;
    r.anchorX = r.anchorY = 0;
    r.setPosition(x, y);
    world.addBody(r, kWall, BodyShape::box());
    return r;
  }
  Circle& hero(float x, float y) {
    auto& c = level->add<Circle>(kRadius);
    c.name = "HeroCircle";
    c.setPosition(x, y);
    world.addBody(c, kHero, BodyShape::circle(kRadius));
    c.setCollisionListener([this](const CollisionEvent& e) {
      contacts.push_back({e.phase, e.self->name, e.other->name});
    });
    return c;
  }
  void steps(int n, float dx = 0, DisplayObject* driven = nullptr) {
    for (int i = 0; i < n; ++i) {
      if (driven) driven->x += dx;  // moved by code every frame, as the hero is
      world.step();
    }
  }
  int count(CollisionEvent::Phase phase, const std::string& other) const {
    return static_cast<int>(std::count_if(contacts.begin(), contacts.end(), [&](const Contact& c) {
      return c.phase == phase && c.other == other;
    }));
  }

  Group root;
  Group* level = nullptr;
  PhysicsWorld world;
  std::vector<Contact> contacts;
};

using Phase = CollisionEvent::Phase;

TEST_F(PhysicsTest, CircleDrivenIntoWallStopsAtItsFace) {
  // Face at x = 300: the circle's centre must rest at 285, whichever way it is driven.
  struct Case {
    const char* how;
    bool byVelocity;
    float tolerance;  // moved by code, the solver pushes it out a little each step
  };
  // A bouncing body driven by velocity leaves and re-touches the face each frame, so it
  // is counted only for where it rests.
  for (const Case& c : {Case{"velocity", true, 0.6f}, Case{"position", false, kPushTolerance}}) {
    SCOPED_TRACE(c.how);
    contacts.clear();
    wall("wall", 300, 0, 100, 400);
    Circle& h = hero(200, 200);
    float maxX = 0;
    for (int i = 0; i < 120; ++i) {
      if (c.byVelocity) {
        h.body()->setLinearVelocity({300, 0});
      } else {
        h.x += 3;
      }
      world.step();
      maxX = std::max(maxX, h.x);
    }
    EXPECT_NEAR(h.x, 300 - kRadius, c.tolerance);
    EXPECT_LE(maxX, 300 - kRadius + c.tolerance);
    EXPECT_NEAR(h.y, 200, 0.5f);
    if (!c.byVelocity) EXPECT_EQ(count(Phase::Began, "wall"), 1);
    level->removeAll();
    freeRemovedObjects();
  }
}

TEST_F(PhysicsTest, ContactBeganOnceAndEndedWhenItLeaves) {
  wall("DoorRight", 300, 0, 20, 400);
  Circle& h = hero(250, 200);
  std::vector<Contact> seenByWorld;
  world.setCollisionListener([&](const CollisionEvent& e) {
    seenByWorld.push_back({e.phase, e.self->name, e.other->name});
  });

  steps(60, 4, &h);  // pressed against the door for a second
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].phase, Phase::Began);
  EXPECT_EQ(contacts[0].self, "HeroCircle");
  EXPECT_EQ(contacts[0].other, "DoorRight");
  ASSERT_EQ(seenByWorld.size(), 1u);

  steps(30, -4, &h);
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[1].phase, Phase::Ended);
  EXPECT_EQ(contacts[1].other, "DoorRight");
  EXPECT_EQ(seenByWorld.size(), 2u);
}

TEST_F(PhysicsTest, SensorReportsAndDoesNotBlock) {
  auto& strip = level->add<Rect>(40, 400);
  strip.name = "deadly";
  strip.anchorX = strip.anchorY = 0;
  strip.setPosition(300, 0);
  world.addBody(strip, {.type = BodyDef::Type::Static, .isSensor = true}, BodyShape::box());
  Circle& h = hero(200, 200);
  steps(60, 4, &h);
  EXPECT_GT(h.x, 340 + kRadius);
  EXPECT_EQ(count(Phase::Began, "deadly"), 1);
  EXPECT_EQ(count(Phase::Ended, "deadly"), 1);
}

TEST_F(PhysicsTest, MovingAnObjectByCodeMovesItsBody) {
  Circle& h = hero(100, 200);
  Rect& w = wall("table", 1000, 0, 50, 400);

  // The dynamic body must not drag its object back to where it was.
  h.setPosition(500, 210);
  world.step();
  EXPECT_NEAR(h.x, 500, 0.01f);
  EXPECT_NEAR(h.y, 210, 0.01f);

  // A static body moved with its object blocks at the new place.
  w.setPosition(600, 0);
  steps(60, 5, &h);
  EXPECT_NEAR(h.x, 600 - kRadius, kPushTolerance);
  EXPECT_EQ(count(Phase::Began, "table"), 1);

  // Far away (off the map, unscaled), it stops nothing.
  w.setPosition(2000, 2000);
  steps(30, 5, &h);
  EXPECT_GT(h.x, 700);
}

TEST_F(PhysicsTest, RemovedBodyLeavesTheWorldWithoutAWord) {
  // The object removed with its body (a plate), or only its body (a locked spike).
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "removeSelf" : "removeBody");
    contacts.clear();
    Rect& w = wall("plate", 300, 0, 20, 400);
    Circle& h = hero(200, 200);
    steps(40, 5, &h);
    ASSERT_EQ(count(Phase::Began, "plate"), 1);
    ASSERT_EQ(world.bodyCount(), 2u);

    if (wholeObject) {
      w.removeSelf();
    } else {
      w.removeBody();
    }
    EXPECT_EQ(world.bodyCount(), 1u);
    freeRemovedObjects();
    contacts.clear();
    steps(40, 5, &h);
    EXPECT_TRUE(contacts.empty());  // not even an ended for the plate
    EXPECT_GT(h.x, 320 + kRadius);
    level->removeAll();
    freeRemovedObjects();
  }
}

TEST_F(PhysicsTest, ListenerRemovingObjectsMidDeliverySkipsTheirEvents) {
  // Two doors touched in the same step; the first contact removes both doors, so the
  // second contact of that step must not be delivered with a dangling object.
  wall("DoorA", 215, 0, 20, 190);
  wall("DoorB", 215, 210, 20, 190);
  auto& h = level->add<Circle>(kRadius);
  h.name = "HeroCircle";
  h.setPosition(205, 200);  // overlapping both doors' corners
  world.addBody(h, kHero, BodyShape::circle(kRadius));
  int delivered = 0;
  h.setCollisionListener([&](const CollisionEvent& e) {
    ++delivered;
    if (auto* a = level->find("DoorA")) a->removeSelf();
    if (auto* b = level->find("DoorB")) b->removeSelf();
  });
  world.step();
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(world.bodyCount(), 1u);
  freeRemovedObjects();
  world.step();
  EXPECT_EQ(delivered, 1);
}

TEST_F(PhysicsTest, PausedAndStoppedWorldsNeitherStepNorReport) {
  world.pause();
  wall("wall", 200, 0, 100, 400);
  Circle& h = hero(210, 200);  // built overlapping, as a room builds while paused
  h.body()->setLinearVelocity({100, 0});
  steps(10);
  EXPECT_TRUE(contacts.empty());
  EXPECT_EQ(h.x, 210);

  world.start();
  world.step();
  EXPECT_EQ(count(Phase::Began, "wall"), 1);

  world.stop();
  const float x = h.x;
  steps(10);
  EXPECT_EQ(h.x, x);
  EXPECT_EQ(contacts.size(), 1u);
}

TEST_F(PhysicsTest, ReplacingABodyWhileRunning) {
  auto& cupboard = level->add<Rect>(100, 100);
  cupboard.name = "cupboard";
  cupboard.setPosition(400, 200);
  const Point standing[] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
  world.addBody(cupboard, kWall, BodyShape::polygon(standing));
  Circle& h = hero(200, 200);
  steps(60, 5, &h);
  EXPECT_NEAR(h.x, 350 - kRadius, kPushTolerance);

  // Felled: a polygon lying further right, given × 0.5 about the centre.
  const Point felled[] = {{100, -100}, {200, -100}, {200, 100}, {100, 100}};
  world.addBody(cupboard, kWall, BodyShape::polygon(felled, 0.5f));
  EXPECT_EQ(world.bodyCount(), 2u);
  steps(60, 5, &h);
  EXPECT_NEAR(h.x, 450 - kRadius, kPushTolerance);
}

TEST_F(PhysicsTest, OutlinesAreInContentCoordinates) {
  // The level sits at (-120, 40) and is scaled, as the camera may; bodies ignore the
  // display scale of their own object but the outlines follow the parents.
  level->setScale(2);
  struct Case {
    const char* what;
    float anchorX, anchorY, xScale;
    bool polygon;
    Bounds expected;  // content bounds of the outline
  };
  const Case cases[] = {
      {"top-left box, scaled object", 0, 0, 3, false, {-120 + 20, 40 + 40, -120 + 220, 40 + 140}},
      {"centred box", 0.5f, 0.5f, 1, false, {-120 - 80, 40 - 10, -120 + 120, 40 + 90}},
      {"polygon about the centre, anchor moved", 0.5f, 0.15f, 1, true,
       {-120, 40 + 2 * (20 + 0.35f * 50 - 10), -80, 40 + 2 * (20 + 0.35f * 50 + 10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& r = level->add<Rect>(100, 50);
    r.anchorX = c.anchorX;
    r.anchorY = c.anchorY;
    r.xScale = c.xScale;
    r.setPosition(10, 20);
    const Point quad[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    world.addBody(r, kWall, c.polygon ? BodyShape::polygon(quad, 1) : BodyShape::box());
    auto loops = world.outlines();
    ASSERT_EQ(loops.size(), 1u);
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Point p : loops[0]) {
      b.xMin = std::min(b.xMin, p.x);
      b.yMin = std::min(b.yMin, p.y);
      b.xMax = std::max(b.xMax, p.x);
      b.yMax = std::max(b.yMax, p.y);
    }
    EXPECT_NEAR(b.xMin, c.expected.xMin, 0.05f);
    EXPECT_NEAR(b.yMin, c.expected.yMin, 0.05f);
    EXPECT_NEAR(b.xMax, c.expected.xMax, 0.05f);
    EXPECT_NEAR(b.yMax, c.expected.yMax, 0.05f);
    level->removeAll();
    freeRemovedObjects();
  }
}

TEST_F(PhysicsTest, BodiesOutliveTheWorldHarmlessly) {
  auto w = std::make_unique<PhysicsWorld>();
  auto& c = level->add<Circle>(kRadius);
  w->addBody(c, kHero, BodyShape::circle(kRadius));
  w.reset();  // the app's world goes before its stage
  ASSERT_NE(c.body(), nullptr);
  c.body()->setLinearVelocity({1, 1});
  c.removeSelf();  // must not touch the dead world
  freeRemovedObjects();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

size_t shownIn(const DisplayObject* pool) {
  const auto& g = *static_cast<const Group*>(pool);
  size_t n = 0;
  for (size_t i = 0; i < g.numChildren(); ++i) n += g.child(i)->isVisible;
  return n;
}

// The outlines' layer maps content coordinates into its own (its parent here moved
// and scaled): a box's edges lie flat or upright on whole pixels without a turn (so
// that every way of filling them shows the same pixels), a slanted edge turns,
// a round body is one ring; a quieter frame hides what it no longer needs and makes
// nothing new.
TEST(BodyOutlinesLayer, LaysEdgesAndRingsInItsOwnCoordinatesAndReusesThem) {
  Group root;
  auto& holder = root.add<Group>();
  holder.setPosition(100, 50);
  holder.setScale(2);
  auto& layer = holder.add<BodyOutlines>(kOutlineColor, 1.5f);
  const std::vector<Point> box = {{120, 70}, {220, 70}, {220, 110}, {120, 110}};
  const std::vector<Point> wedge = {{100, 50}, {140, 50}, {100, 90}};
  std::vector<Point> round;
  for (int i = 0; i < 24; ++i) {
    const float t = 2 * 3.14159265f * static_cast<float>(i) / 24;
    round.push_back({300 + 40 * std::cos(t), 250 + 40 * std::sin(t)});
  }
  layer.update({box, wedge, round});
  const auto& edges = *static_cast<const Group*>(layer.child(0));
  const auto& rings = *static_cast<const Group*>(layer.child(1));
  ASSERT_EQ(shownIn(&edges), 7u);
  ASSERT_EQ(shownIn(&rings), 1u);
  struct Edge {
    size_t at;
    float x, y, w, h, rotation;
  };
  const Edge expected[] = {
      // The box's top, flat, and its right side, upright, each from its corner and on
      // whole pixels (here content units, twice this group's): 3 wide, starting at
      // the pixel nearest to half a width before the line.
      {0, 10, 9.5f, 50, 1.5f, 0},
      {1, 59.5f, 10, 1.5f, 20, 0},
      {5, 20, 0, 20 * std::sqrt(2.0f), 1.5f, 135},  // the wedge's slant, turned
  };
  for (const Edge& e : expected) {
    SCOPED_TRACE(e.at);
    const DisplayObject& r = *edges.child(e.at);
    EXPECT_NEAR(r.x, e.x, 0.01f);
    EXPECT_NEAR(r.y, e.y, 0.01f);
    EXPECT_NEAR(r.width, e.w, 0.01f);
    EXPECT_NEAR(r.height, e.h, 0.01f);
    EXPECT_NEAR(r.rotation, e.rotation, 0.01f);
  }
  const auto& ring = *static_cast<const Circle*>(rings.child(0));
  EXPECT_NEAR(ring.x, 100, 0.01f);
  EXPECT_NEAR(ring.y, 100, 0.01f);
  EXPECT_NEAR(ring.radius, 20, 0.05f);
  EXPECT_EQ(ring.fill.type, Paint::Type::None);
  EXPECT_FLOAT_EQ(ring.strokeWidth, 1.5f);

  layer.update({box});
  EXPECT_EQ(edges.numChildren(), 7u);
  EXPECT_EQ(shownIn(&edges), 4u);
  EXPECT_EQ(shownIn(&rings), 0u);
}

}  // namespace
}  // namespace engine
