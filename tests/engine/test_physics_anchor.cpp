// A polygon body of a scaled picture with a moved anchor lies about the picture's
// centre as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/image.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

TEST(PhysicsAnchor, PolygonOfAScaledPictureFollowsItsDrawnCentre) {
  struct Case {
    float scale, anchorY;
  };
  for (Case c : {Case{1, 0.5f}, Case{0.5f, 0.15f}, Case{2, 0.15f}}) {
    SCOPED_TRACE(c.scale);
    PhysicsWorld world;
    Group root;
    auto& pic = root.add<Image>("cupboard.png", 100, 200);
    pic.x = 300;
    pic.y = 300;
    pic.anchorY = c.anchorY;
    pic.setScale(c.scale);
    const Point square[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    world.addBody(pic, {}, BodyShape::polygon(square, c.scale));
    auto loops = world.outlines();
    ASSERT_EQ(loops.size(), 1u);
    float yMin = 1e9f, yMax = -1e9f;
    for (Point p : loops[0]) {
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
    const Point drawn = pic.contentCentre();
    EXPECT_NEAR((yMin + yMax) / 2, drawn.y, 0.01f);
    EXPECT_NEAR(yMax - yMin, 20 * c.scale, 0.01f);
  }
}

}  // namespace
}  // namespace engine
