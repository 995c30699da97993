/*
 * Checks the screen metrics worked out from a window's size and the short math helpers that the
 * game code uses. The metrics tests share one table of screens, compared first with written-out
 * numbers and then with a second way of building the same metrics. The random helpers draw from
 * one shared generator, so those tests seed it before they draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/mathx.h"
#include "runtime/metrics.h"

namespace quov {
namespace {

// Expected values are rounded to two decimals, SCALE to four, which sets the tolerances below. For
// 16:9 the width is 640 * 16 / 9 = 1137.78; the 177.78 beyond 960 is split in two, so LEFT is
// -88.89 and RIGHT 1048.89.
struct ScreenCase {
  const char* shape;
  double widthPx, heightPx;
  double LEFT, TOP, RIGHT, BOTTOM, realWIDTH, realHEIGHT, SCALE;
};

// Window sizes in pixels of three common phone shapes, each given at two resolutions:
// only the shape may matter.
const ScreenCase kScreens[] = {
    {"16:9", 1920, 1080, -88.89, 0, 1048.89, 640, 1137.78, 640, 1.1852},
    {"16:9", 1280, 720, -88.89, 0, 1048.89, 640, 1137.78, 640, 1.1852},
    {"4:3", 1024, 768, 0, -40, 960, 680, 960, 720, 1.125},
    {"4:3", 2048, 1536, 0, -40, 960, 680, 960, 720, 1.125},
    {"3:2", 960, 640, 0, 0, 960, 640, 960, 640, 1},
    {"3:2", 2400, 1600, 0, 0, 960, 640, 960, 640, 1},
};

TEST(MetricsTest, LetterboxOfThreeScreenShapes) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(int(c.widthPx)));
    const Metrics m = Metrics::fromWindow(c.widthPx, c.heightPx);
    EXPECT_NEAR(m.LEFT, c.LEFT, 0.005);
    EXPECT_NEAR(m.TOP, c.TOP, 0.005);
    EXPECT_EQ(m.WIDTH, 960);
    EXPECT_EQ(m.HEIGHT, 640);
    EXPECT_NEAR(m.RIGHT, c.RIGHT, 0.005);
    EXPECT_NEAR(m.BOTTOM, c.BOTTOM, 0.005);
    EXPECT_NEAR(m.realWIDTH, c.realWIDTH, 0.005);
    EXPECT_NEAR(m.realHEIGHT, c.realHEIGHT, 0.005);
    EXPECT_DOUBLE_EQ(m.ScaleX, m.realWIDTH / 960);
    EXPECT_DOUBLE_EQ(m.ScaleY, m.realHEIGHT / 640);
    EXPECT_NEAR(m.SCALE, c.SCALE, 0.00005);
    // -0 compares equal to 0, so the checks above cannot tell them apart; only the sign bit does.
    EXPECT_FALSE(std::signbit(m.LEFT) && m.LEFT == 0) << "LEFT is -0";
    EXPECT_FALSE(std::signbit(m.TOP) && m.TOP == 0) << "TOP is -0";
  }
}

TEST(MetricsTest, FromOriginMatchesTheLetterbox) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.shape);
    const Metrics byWindow = Metrics::fromWindow(c.widthPx, c.heightPx);
    const Metrics byOrigin = Metrics::fromOrigin(byWindow.LEFT, byWindow.TOP);
    EXPECT_DOUBLE_EQ(byOrigin.RIGHT, byWindow.RIGHT);
    EXPECT_DOUBLE_EQ(byOrigin.BOTTOM, byWindow.BOTTOM);
    EXPECT_DOUBLE_EQ(byOrigin.SCALE, byWindow.SCALE);
  }
}

TEST(MetricsTest, WindowWithoutAreaGivesTheDesignShape) {
  // A zero or negative side has no usable ratio, so the result must be the plain 960 by 640
  // layout.
  for (auto [w, h] : {std::pair{0.0, 0.0}, {1920.0, 0.0}, {0.0, 1080.0}, {-5.0, 100.0}}) {
    const Metrics m = Metrics::fromWindow(w, h);
    EXPECT_EQ(m.LEFT, 0);
    EXPECT_EQ(m.TOP, 0);
    EXPECT_EQ(m.SCALE, 1);
  }
}

TEST(MathShorthandTest, RandomStaysWithinBothEndsAndReachesThem) {
  randomGenerator().seed(7);
  std::set<int> seenN, seenAB;
  for (int i = 0; i < 2000; ++i) {
    const int n = RANDOM(4);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 4);
    seenN.insert(n);
    const int ab = RANDOM(-2, 3);
    ASSERT_GE(ab, -2);
    ASSERT_LE(ab, 3);
    seenAB.insert(ab);
  }
  EXPECT_EQ(seenN, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(seenAB.size(), 6u);
  // A range of one value leaves no choice, whatever the generator's state.
  EXPECT_EQ(RANDOM(1), 1);
  EXPECT_EQ(RANDOM(5, 5), 5);
}

TEST(MathShorthandTest, SeedingTheSharedGeneratorRepeatsTheDraws) {
  randomGenerator().seed(42);
  const int a = RANDOM(1000), b = RANDOM(10, 30);
  randomGenerator().seed(42);
  EXPECT_EQ(RANDOM(1000), a);
  EXPECT_EQ(RANDOM(10, 30), b);
}

TEST(MathShorthandTest, RoundGoesToNearestWithHalvesUp) {
  // Halves go towards plus infinity, so -2.5 gives -2, where std::round would give -3.
  const std::pair<double, double> cases[] = {
      {2.4, 2}, {2.5, 3}, {2.6, 3}, {-2.4, -2}, {-2.5, -2}, {-2.6, -3}, {0, 0}, {7, 7}};
  for (auto [in, out] : cases) EXPECT_EQ(ROUND(in), out) << in;
}

TEST(MathShorthandTest, UsualFunctions) {
  EXPECT_DOUBLE_EQ(SQRT(2.25), 1.5);
  EXPECT_DOUBLE_EQ(POW(2, 10), 1024);
  EXPECT_DOUBLE_EQ(ABS(-3.5), 3.5);
  EXPECT_EQ(ABS(-4), 4);
  EXPECT_EQ(MAX(3, 9), 9);
  EXPECT_EQ(MAX(-1.5, -2.5), -1.5);
  EXPECT_EQ(MAX(1, 7, 3), 7);
}

}  // namespace
}  // namespace quov
