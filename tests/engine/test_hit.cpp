// Transforms and hit tests through the display tree.
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

// Checks where touches land once positions, scales, rotations, anchors and visibility combine
// through nested groups. Each table row builds a small tree under a fresh stage and returns one
// object; the test gives that object a listener and asks `Input::hitTest` whether it is among the
// hits at one point. Later tests look at the order of several hits, and at the forward transform
// from local to content coordinates. Angles are in degrees, with y growing downwards.
struct HitCase {
  const char* what;
  // Builds the tree under the stage and returns the object with a listener.
  std::function<DisplayObject&(Group& stage)> build;
  Point point;
  bool hit;
};

// The default anchor is the centre, so (x, y) is the middle of the box: 100 × 50 at (200, 100)
// covers 150 to 250 across and 75 to 125 down.
Rect& rectAt(Group& g, float w, float h, float x, float y) {
  auto& r = g.add<Rect>(w, h);
  r.setPosition(x, y);
  return r;
}

// Points lie close to an edge where they can, so a small error in the transform flips the result:
// with the right edge at 250, one row probes 249.5 and another 250.5.
const HitCase kCases[] = {
    {"centre of a plain rect", [](Group& s) -> DisplayObject& { return rectAt(s, 100, 50, 200, 100); },
     {200, 100}, true},
    {"just inside its right edge", [](Group& s) -> DisplayObject& { return rectAt(s, 100, 50, 200, 100); },
     {249.5f, 124}, true},
    {"just outside its right edge", [](Group& s) -> DisplayObject& { return rectAt(s, 100, 50, 200, 100); },
     {250.5f, 100}, false},
    {"child of a moved, doubled group",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       g.setPosition(100, 100);
       g.setScale(2);
       return rectAt(g, 10, 10, 10, 0);  // covers 110..130 in content
     },
     {129, 109}, true},
    {"beyond the doubled child",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       g.setPosition(100, 100);
       g.setScale(2);
       return rectAt(g, 10, 10, 10, 0);
     },
     {131, 100}, false},
    {"three levels deep",
     [](Group& s) -> DisplayObject& {
       // The offsets add up across the levels to (150, 150), so the box spans 140 to 160 both ways
       // and the point sits one unit inside a corner.
       auto& a = s.add<Group>();
       a.setPosition(100, 0);
       auto& b = a.add<Group>();
       b.setPosition(0, 100);
       auto& c = b.add<Group>();
       c.setPosition(50, 50);
       return rectAt(c, 20, 20, 0, 0);  // centred on (150, 150)
     },
     {159, 141}, true},
    {"rotated a quarter turn: now tall",
     [](Group& s) -> DisplayObject& {
       // Turned, the box covers 290 to 310 across and 250 to 350 down. The point (305, 345) lies
       // outside the unturned box, so a hit proves that the rotation was applied.
       auto& r = rectAt(s, 100, 20, 300, 300);
       r.rotation = 90;
       return r;
     },
     {305, 345}, true},
    {"rotated a quarter turn: no longer wide",
     [](Group& s) -> DisplayObject& {
       // The same box probed with the coordinates swapped: (345, 305) would hit if the rotation
       // were ignored.
       auto& r = rectAt(s, 100, 20, 300, 300);
       r.rotation = 90;
       return r;
     },
     {345, 305}, false},
    {"inside a turned group (clockwise: +x goes down)",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       g.setPosition(400, 400);
       g.rotation = 90;
       return rectAt(g, 10, 10, 100, 0);  // lands at (400, 500)
     },
     {400, 500}, true},
    {"top-left anchor covers right and down",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 50, 50, 10, 10);
       r.anchorX = r.anchorY = 0;
       return r;
     },
     {55, 55}, true},
    {"top-left anchor: nothing up-left of the point",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 50, 50, 10, 10);
       r.anchorX = r.anchorY = 0;
       return r;
     },
     {5, 5}, false},
    {"anchor (0, 0.8): 80 percent above the point",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 100, 100, 0, 100);
       r.anchorX = 0;
       // The anchor is a fraction of the height measured from the top: 80 of the 100 units lie
       // above y = 100 and 20 below, so the box runs from 20 to 120.
       r.anchorY = 0.8f;
       return r;
     },
     {50, 25}, true},
    {"anchor (0, 0.8): only 20 below it",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 100, 100, 0, 100);
       r.anchorX = 0;
       r.anchorY = 0.8f;
       return r;
     },
     {50, 125}, false},
    {"mirrored with a top-left anchor extends to the left",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 50, 50, 100, 100);
       r.anchorX = r.anchorY = 0;
       // The local range 0 to 50 is flipped about the anchor point, so the box covers x from 50 to
       // 100 instead of 100 to 150.
       r.xScale = -1;
       return r;
     },
     {75, 125}, true},
    {"mirrored: no longer to the right",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 50, 50, 100, 100);
       r.anchorX = r.anchorY = 0;
       r.xScale = -1;
       return r;
     },
     {125, 125}, false},
    {"slightly negative scale still hits its small box",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 100, 100, 100, 100);
       // The box shrinks to 5 units and is mirrored both ways, covering 97.5 to 102.5; the sign
       // must not turn it into an empty range.
       r.setScale(-0.05f);
       return r;
     },
     {101, 101}, true},
    {"zero scale never hits",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 100, 100, 100, 100);
       // A zero scale has no inverse, so a content point cannot be mapped back to local
       // coordinates. The point is the exact centre, where a box of no size would be likeliest to
       // answer.
       r.setScale(0);
       return r;
     },
     {100, 100}, false},
    {"zero yScale alone never hits",
     [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 100, 100, 100, 100);
       r.yScale = 0;
       return r;
     },
     {100, 100}, false},
    {"a zero-scaled group hides its children from touches",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       g.setPosition(100, 100);
       g.setScale(0);
       return rectAt(g, 100, 100, 0, 0);
     },
     {100, 100}, false},
    {"hidden object", [](Group& s) -> DisplayObject& {
       auto& r = rectAt(s, 100, 100, 100, 100);
       r.isVisible = false;
       return r;
     },
     {100, 100}, false},
    {"object in a hidden group",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       g.isVisible = false;
       return rectAt(g, 100, 100, 100, 100);
     },
     {100, 100}, false},
    {"circle: inside its box but outside the disc",
     [](Group& s) -> DisplayObject& {
       auto& c = s.add<Circle>(50.0f);
       // The point is 40 off both ways, about 56.6 from the centre and beyond the radius of 50;
       // the next row's 30 off both ways is about 42.4.
       c.setPosition(100, 100);
       return c;
     },
     {140, 140}, false},
    {"circle: inside the disc",
     [](Group& s) -> DisplayObject& {
       auto& c = s.add<Circle>(50.0f);
       c.setPosition(100, 100);
       return c;
     },
     {130, 130}, true},
    {"a group with a listener is hit through its children",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       g.setPosition(200, 200);
       // The child has no listener of its own, yet its box is what makes the group count as hit.
       rectAt(g, 40, 40, 0, 0);
       return g;
     },
     {210, 190}, true},
    {"a group with a listener is not hit between its children",
     [](Group& s) -> DisplayObject& {
       auto& g = s.add<Group>();
       // The children end at x = 5 and start again at x = 95, so the point is inside the group's
       // overall bounds but on neither child.
       rectAt(g, 10, 10, 0, 0);
       rectAt(g, 10, 10, 100, 0);
       return g;
     },
     {50, 0}, false},
    {"texts take no touches",
     [](Group& s) -> DisplayObject& {
       auto& t = s.add<Text>("Hello", Font{20, false});
       t.setPosition(100, 100);
       return t;
     },
     {100, 100}, false},
};

TEST(HitTest, TableOfShapesAndTransforms) {
  for (const HitCase& c : kCases) {
    Group stage;
    DisplayObject& target = c.build(stage);
    // Set after the tree is built, so the returned object is the only one with a listener.
    target.setTouchListener([](const TouchEvent&) { return true; });
    Input input(stage);
    auto hits = input.hitTest(c.point.x, c.point.y);
    bool found = std::any_of(hits.begin(), hits.end(), [&](const auto& r) { return r.is(&target); });
    EXPECT_EQ(found, c.hit) << c.what << " at (" << c.point.x << ", " << c.point.y << ")";
    freeRemovedObjects();
  }
}

TEST(HitTest, OrderIsTopmostFirstAndSkipsObjectsWithoutListeners) {
  Group stage;
  Input input(stage);
  auto& lower = rectAt(stage, 72.5f, 50, 100, 100);  // slots 72.5 wide at a step of 70
  auto& mask = rectAt(stage, 960, 640, 480, 320);   // no listener: lets touches through
  auto& upper = rectAt(stage, 72.5f, 50, 170, 100);
  (void)mask;
  for (Rect* r : {&lower, &upper}) r->setTouchListener([](const TouchEvent&) { return true; });

  // `lower` reaches to 136.25 and `upper` starts at 133.75, so x = 135 is the middle of the strip
  // they share.
  auto hits = input.hitTest(135, 100);  // the 2.5-unit overlap
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[0].is(&upper));
  EXPECT_TRUE(hits[1].is(&lower));

  // The same `Input` is asked again: the order follows the tree as it stands at the call, so
  // moving `upper` to the back reverses the hits.
  upper.toBack();
  hits = input.hitTest(135, 100);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[0].is(&lower));
}

TEST(Transform, LocalToContentThroughTurnedAndScaledGroups) {
  Group stage;
  auto& menu = stage.add<Group>();
  menu.setPosition(480, 320);
  menu.rotation = 90;
  menu.setScale(2);
  auto& btn = rectAt(menu, 20, 10, 50, 0);
  Point c = btn.contentCentre();
  EXPECT_NEAR(c.x, 480, 1e-3);
  EXPECT_NEAR(c.y, 420, 1e-3);  // 50 right × 2, turned a quarter clockwise: down

  // Half the width, 10 units, now lies between the anchor and the centre; doubled and turned, that
  // moves the centre down by 20, from 420 to 440.
  btn.anchorX = 0;  // the box now starts at the anchor point
  c = btn.contentCentre();
  EXPECT_NEAR(c.x, 480, 1e-3);
  EXPECT_NEAR(c.y, 440, 1e-3);

  // The 20 × 10 box becomes 40 × 20 when doubled and stands upright after the quarter turn: 20
  // wide around x = 480 and 40 tall from the anchor point at y = 420.
  Bounds b = btn.contentBounds();
  EXPECT_NEAR(b.xMin, 470, 1e-3);
  EXPECT_NEAR(b.xMax, 490, 1e-3);
  EXPECT_NEAR(b.yMin, 420, 1e-3);
  EXPECT_NEAR(b.yMax, 460, 1e-3);
}

}  // namespace
