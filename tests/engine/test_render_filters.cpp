// The fill filters on raw pixels: what each does to a colour, and the 3 × 3 median.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/filters.h"

namespace engine {
namespace {

// Runs the fill filters on small pixel buffers and on single colours, with no renderer involved,
// and compares the results with values worked out by hand. Pixels are packed as 0xAARRGGBB, and
// applyFilter changes them in place, given width, height and a pitch counted in pixels.
// filterColor applies the same rules to one float colour, and filterKey turns a filter into a
// string that tells it from others.
uint32_t argb(int a, int r, int g, int b) { return uint32_t(a) << 24 | r << 16 | g << 8 | b; }

// Amounts are fractions of 255, rounded: 0.3 is 76.5, so 51 becomes 128 and 240 stops at 255. Full
// green's luminance is 0.587 × 255 ≈ 150. Alpha passes through unchanged.
TEST(Filters, PointwiseFiltersOnOnePixel) {
  struct Case {
    const char* what;
    Filter filter;
    uint32_t in, out;
  } cases[] = {
      {"brightness adds to each channel", {Filter::Type::Brightness, {}, 0.3f},
       argb(200, 51, 51, 240), argb(200, 128, 128, 255)},
      {"negative brightness darkens", {Filter::Type::Brightness, {}, -0.2f},
       argb(255, 51, 255, 0), argb(255, 0, 204, 0)},
      {"monotone red keeps luminance in red", {Filter::Type::Monotone, {1, 0, 0, 1}, 0},
       argb(255, 0, 255, 0), argb(255, 150, 0, 0)},
      {"monotone white is grey", {Filter::Type::Monotone, {1, 1, 1, 1}, 0},
       argb(128, 255, 0, 0), argb(128, 76, 76, 76)},
      {"exposure doubles per stop", {Filter::Type::Exposure, {}, 1},
       argb(255, 50, 100, 200), argb(255, 100, 200, 255)},
      {"none leaves it", {}, argb(10, 1, 2, 3), argb(10, 1, 2, 3)},
  };
  for (const Case& c : cases) {
    uint32_t px = c.in;
    applyFilter(&px, 1, 1, 1, c.filter);
    EXPECT_EQ(px, c.out) << c.what << std::hex << " got " << px;
  }
}

TEST(Filters, ShapeColoursFollowThePictureRulesAndMedianKeepsThem) {
  Color c{0.2f, 0.4f, 0.6f, 0.5f};
  Color b = filterColor(c, {Filter::Type::Brightness, {}, 0.3f});
  EXPECT_NEAR(b.r, 0.5f, 1e-5);
  EXPECT_NEAR(b.b, 0.9f, 1e-5);
  EXPECT_FLOAT_EQ(b.a, 0.5f);
  Color m = filterColor(c, {Filter::Type::Median, {}, 0});
  EXPECT_FLOAT_EQ(m.r, c.r);
  EXPECT_FLOAT_EQ(m.g, c.g);
}

TEST(Filters, MedianRemovesSpecklesAndKeepsEdges) {
  // 6 × 5: left half black, right half white, with one white speck on the black and
  // one transparent hole on the white; the pitch is wider than the row.
  const int w = 6, h = 5, pitch = 8;
  std::vector<uint32_t> px(pitch * h, 0xdeadbeef);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * pitch + x] = x < 3 ? argb(255, 0, 0, 0) : argb(255, 255, 255, 255);
  // Eight of the speck's nine neighbourhood pixels are black, so it vanishes. Beside it at x = 2
  // the count is still five black to four white, so the edge does not move. The hole shows that
  // alpha is filtered too.
  px[2 * pitch + 1] = argb(255, 255, 255, 255);
  px[2 * pitch + 4] = argb(0, 255, 255, 255);
  applyFilter(px.data(), w, h, pitch, {Filter::Type::Median, {}, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(px[y * pitch + x], x < 3 ? argb(255, 0, 0, 0) : argb(255, 255, 255, 255)) << x << "," << y;
  EXPECT_EQ(px[7], 0xdeadbeefu);  // padding untouched
}

TEST(Filters, KeysTellFiltersApart) {
  EXPECT_EQ(filterKey({}), "");
  EXPECT_NE(filterKey({Filter::Type::Brightness, {}, 0.3f}), filterKey({Filter::Type::Brightness, {}, 0.4f}));
  EXPECT_NE(filterKey({Filter::Type::Monotone, {1, 0, 0, 1}, 0}), filterKey({Filter::Type::Monotone, {0, 1, 0, 1}, 0}));
  EXPECT_NE(filterKey({Filter::Type::Exposure, {}, 1.5f}), filterKey({Filter::Type::Brightness, {}, 1.5f}));
  // A median uses neither colour nor amount, so differing leftovers there must not yield a second
  // key.
  EXPECT_EQ(filterKey({Filter::Type::Median, {1, 0, 0, 1}, 3}), filterKey({Filter::Type::Median, {}, 0}));
}

}  // namespace
}  // namespace engine
