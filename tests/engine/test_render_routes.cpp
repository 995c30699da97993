// The software compositor's routes, seen in colour: each case draws through one route
// (the counters say which) and compares every pixel with what the picture holds, or
// with the same frame drawn from the sources (caching off), within a small budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/render/kept_copies.h"
#include "test_render_util.h"

namespace engine {
namespace {

using test::Frame;
using test::Rgba;

// A 64 × 48 picture no two pixels of which are alike and which reads differently
// mirrored or turned: red runs with x, green with y, blue is a constant.
uint32_t uniqueColour(int x, int y) { return 0xff000080u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8; }

Rgba colourOf(uint32_t argb) { return {int(argb >> 16 & 0xff), int(argb >> 8 & 0xff), int(argb & 0xff), 255}; }

int channelDistance(Rgba a, Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of got whose colour differs from want's by more than tolerance in a channel.
int differing(const Frame& got, const Frame& want, int tolerance) {
  int n = 0;
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x) n += channelDistance(got.at(x, y), want.at(x, y)) > tolerance;
  return n;
}

// A picture at its own size, kept at twice it, and scaled from its source.
struct ScaleCase {
  const char* what;
  float scale;
  bool caching;
  Route route;
};
const ScaleCase kEveryPictureRoute[] = {{"its own size", 1, true, Route::Plain},
                                        {"kept at twice its size", 2, true, Route::Kept},
                                        {"scaled from its source", 2, false, Route::Scaled}};

class RouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writePng(dir.file("unique.png"), 64, 48, uniqueColour);
    // Twenty frames of 25 × 31 px in a row, a smooth blend each, for tiles.
    test::writePng(dir.file("tiles.png"), 500, 31, [](int x, int y) {
      return 0xff000000u | uint32_t(x % 25 * 10) << 16 | uint32_t(y * 8) << 8 | uint32_t(x / 25 * 12);
    });
    renderer = makeOffscreenRenderer(960, 640, assets, text);
    reference = makeOffscreenRenderer(960, 640, refAssets, text);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(reference, nullptr);
    reference->setCaching(false);
  }

  // Draws root on as many frames, returning the last, and how often each route was
  // taken on it.
  Frame draw(const Group& root, int frames, RouteCounts* routes = nullptr) {
    Frame f;
    for (int i = 0; i < frames; ++i) {
      RouteCounts before = renderer->routeCounts();
      f = test::drawOnce(*renderer, root, test::plainMetrics());
      if (routes)
        for (size_t r = 0; r < before.size(); ++r) (*routes)[r] = renderer->routeCounts()[r] - before[r];
    }
    return f;
  }
  Frame drawReference(const Group& root) { return test::drawOnce(*reference, root, test::plainMetrics()); }

  static uint64_t taken(const RouteCounts& r, Route route) { return r[size_t(route)]; }

  test::ScratchDir dir{"routes"};
  Assets assets{dir.str()}, refAssets{dir.str()};
  TextEngine text;
  std::unique_ptr<Renderer> renderer, reference;
};

TEST_F(RouteTest, AnOpaquePictureUnderAHalfFadedGroupIsBlendedOnEveryRoute) {
  for (const ScaleCase& c : kEveryPictureRoute) {
    SCOPED_TRACE(c.what);
    renderer->setCaching(c.caching);
    Group root;
    auto& under = root.add<Rect>(960, 640);  // white, so a half blend reads as a mix
    under.setPosition(480, 320);
    auto& g = root.add<Group>();
    g.alpha = 0.5f;
    auto& img = g.add<Image>("unique.png", 64, 48);
    img.anchorX = img.anchorY = 0;
    img.setPosition(100, 100);
    img.setScale(c.scale);
    RouteCounts routes{};
    Frame f = draw(root, 3, &routes);
    EXPECT_EQ(taken(routes, c.route), 1u);
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        Rgba want = colourOf(uniqueColour(x, y));
        want = {(want.r + 255 + 1) / 2, (want.g + 255 + 1) / 2, (want.b + 255 + 1) / 2, 255};
        int sx = 100 + int(float(x) * c.scale + c.scale / 2), sy = 100 + int(float(y) * c.scale + c.scale / 2);
        wrong += channelDistance(f.at(sx, sy), want) > 3;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(RouteTest, APictureCutByTheScreensLeftOrTopEdgeShowsTheRightPart) {
  struct Case {
    const char* what;
    float x, y, scale;
    bool caching;
    Route route;
  } cases[] = {{"1:1 over the left edge", -20, 30, 1, true, Route::Plain},
               {"1:1 over the top edge", 40, -17, 1, true, Route::Plain},
               {"1:1 over both", -33, -9, 1, true, Route::Plain},
               {"kept, over the left edge", -41, 30, 3, true, Route::Kept},
               {"kept, over the top edge", 40, -50, 3, true, Route::Kept},
               {"from its source, over both", -41, -50, 3, false, Route::Scaled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->setCaching(c.caching);
    Group root;
    auto& img = root.add<Image>("unique.png", 64, 48);
    img.anchorX = img.anchorY = 0;
    img.setPosition(c.x, c.y);
    img.setScale(c.scale);
    RouteCounts routes{};
    Frame f = draw(root, 3, &routes);
    EXPECT_EQ(taken(routes, c.route), 1u);
    // Each screen pixel shows the picture's pixel under its centre.
    int wrong = 0, seen = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        float px = (float(x) + 0.5f - c.x) / c.scale, py = (float(y) + 0.5f - c.y) / c.scale;
        if (px < 0 || py < 0 || px >= 64 || py >= 48) continue;
        // Away from the pixel edges of the source, where bilinear sampling mixes.
        float fx = px - float(int(px)), fy = py - float(int(py));
        if (c.scale > 1 && (fx < 0.3f || fx > 0.7f || fy < 0.3f || fy > 0.7f)) continue;
        ++seen;
        wrong += channelDistance(f.at(x, y), colourOf(uniqueColour(int(px), int(py)))) > 3;
      }
    EXPECT_GT(seen, 200);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(RouteTest, ATextWhoseColourChangesAtOneSizeTakesEachColour) {
  setTextMeasurer(&text);
  Group root;
  auto& t = root.add<Text>("HHHH", Font{40, false}, 0.0f, Align::Left);
  t.setPosition(300, 300);
  // The last, half transparent, is blended at half its colour on black.
  const Color colours[] = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0.2f, 0.4f, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 0.5f}};
  for (size_t n = 0; n < std::size(colours); ++n) {
    const Color& c = colours[n];
    SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    t.color = c;
    // The first frame of a new colour is tinted afresh, the next ones (and a colour
    // shown before) come from its copy.
    bool before = std::find_if(colours, colours + n, [&](const Color& o) {
                    return o.r == c.r && o.g == c.g && o.b == c.b;
                  }) != colours + n;
    for (int frame = 0; frame < 3; ++frame) {
      RouteCounts routes{};
      Frame f = draw(root, 1, &routes);
      bool white = c.r == 1 && c.g == 1 && c.b == 1;
      if (!white) EXPECT_EQ(taken(routes, frame == 0 && !before ? Route::Tinted : Route::Kept), 1u) << "frame " << frame;
      // The glyphs' solid cores carry the colour itself; nothing else is lit.
      Rgba want{int(c.r * c.a * 255 + 0.5f), int(c.g * c.a * 255 + 0.5f), int(c.b * c.a * 255 + 0.5f), 255};
      int cores = 0, wrong = 0;
      for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
          Rgba p = f.at(x, y);
          if (p.r + p.g + p.b == 0) continue;
          if (channelDistance(p, want) <= 2) {
            ++cores;
            continue;
          }
          // An edge pixel: the colour times its coverage, never another hue.
          float k = float(std::max({p.r, p.g, p.b})) / float(std::max({want.r, want.g, want.b}));
          wrong += channelDistance(p, {int(want.r * k), int(want.g * k), int(want.b * k), 255}) > 6;
        }
      EXPECT_GT(cores, 100);
      EXPECT_EQ(wrong, 0);
    }
  }
  setTextMeasurer(nullptr);
}

// A screen built again brings new text objects with the same words: they are drawn
// from the rasters the last ones left, so its first frame lays nothing out again, and
// the renderer holds each text once. A text that differs in anything its layout
// depends on is laid out anew, and shows what it says.
TEST_F(RouteTest, ATextBuiltAgainWithTheSameWordsTakesTheRasterItLeftAndNoOtherDoes) {
  setTextMeasurer(&text);
  struct Again {
    const char* what;
    const char* words;
    Font font;
    float wrap;
    Align align;
    bool same;
  };
  const Again kAgain[] = {{"the same words", "Door ajar", {40, false}, 0, Align::Left, true},
                          {"other words", "Door ajaR", {40, false}, 0, Align::Left, false},
                          {"a larger size", "Door ajar", {44, false}, 0, Align::Left, false},
                          {"bold", "Door ajar", {40, true}, 0, Align::Left, false},
                          {"wrapped", "Door ajar", {40, false}, 120, Align::Left, false},
                          {"centred", "Door ajar", {40, false}, 0, Align::Center, false}};
  for (const Again& c : kAgain) {
    SCOPED_TRACE(c.what);
    renderer = makeOffscreenRenderer(960, 640, assets, text);
    size_t once = 0;
    {
      Group first;
      first.add<Text>("Door ajar", Font{40, false}, 0.0f, Align::Left).setPosition(200, 300);
      draw(first, 3);
      once = renderer->textureMemoryBytes();
      ASSERT_GT(once, 0u);
    }
    Group again;
    again.add<Text>(c.words, c.font, c.wrap, c.align).setPosition(200, 300);
    Frame got = draw(again, 1);
    EXPECT_EQ(differing(got, drawReference(again), 2), 0);
    if (c.same) EXPECT_EQ(renderer->textureMemoryBytes(), once);
    else EXPECT_GT(renderer->textureMemoryBytes(), once);
  }
  setTextMeasurer(nullptr);
}

// At scale 1, mirrored, a picture's pixels land on whole pixels: its kept copy and its
// source agree to the pixel, and both show the picture mirrored, also where the
// screen's left edge cuts it and where it stands on a fractional position.
TEST_F(RouteTest, AMirroredPictureAtTheLeftEdgeIsTheSameKeptAndFromItsSource) {
  for (float x : {50.0f, 30.0f, 20.4f, 10.7f, 1.3f}) {
    SCOPED_TRACE("right edge at " + std::to_string(x));
    Group root;
    auto& img = root.add<Image>("unique.png", 64, 48);
    img.anchorX = img.anchorY = 0;
    img.xScale = -1;  // mirrored about its left edge, so it extends left of x
    img.setPosition(x, 100);
    RouteCounts routes{};
    Frame kept = draw(root, 3, &routes);
    EXPECT_EQ(taken(routes, Route::Kept), 1u);
    Frame source = drawReference(root);
    EXPECT_EQ(differing(kept, source, 0), 0);
    int right = int(std::floor(x + 1.0f / 128));  // the picture's left column lands left of here
    int wrong = 0;
    for (int sx = 0; sx < right; ++sx)
      for (int y = 100; y < 148; ++y) wrong += channelDistance(kept.at(sx, y), colourOf(uniqueColour(right - 1 - sx, y - 100))) > 0;
    EXPECT_EQ(wrong, 0);
  }
}

// A room scrolling by fractional steps (tiles of fractional size at whole-unit steps)
// and one zooming: kept copies and their cuts, or pictures scaled afresh, against the
// same frames drawn from the sources.
TEST_F(RouteTest, ScrollingAndZoomingFramesMatchTheDirectRoute) {
  auto sheet = std::make_shared<ImageSheet>("tiles.png", 12.4f, 15.5f, 20, 248, 15.5f);
  Group root;
  auto& level = root.add<Group>();
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 28; ++col) {
      auto& s = level.add<Sprite>(sheet, std::vector<Sequence>{});
      s.setFrame(1 + (row * 7 + col) % 20);
      s.anchorX = s.anchorY = 0;
      s.setScale(3);  // 37.2 × 46.5 px, at steps of 36 × 45
      s.setPosition(12.0f * 3 * col, 15.0f * 3 * row);
    }
  auto& mask = root.add<Rect>(300, 200);
  mask.fill = Paint::gradient({0, 0, 0, 0.2f}, {0, 0, 0, 0.8f});
  mask.setPosition(480, 320);
  struct Move {
    const char* what;
    Route route;
  };
  for (Move m : {Move{"scrolling", Route::Kept}, Move{"zooming", Route::Scaled}}) {
    SCOPED_TRACE(m.what);
    size_t keptAfterWarmUp = 0;
    for (int i = 0; i < 24; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      if (m.route == Route::Kept) {
        level.setPosition(-3.37f * float(i), -2.21f * float(i));  // diagonally, a fraction a frame
      } else {
        level.setPosition(0, 0);
        level.setScale(1 - 0.02f * float(i));
      }
      RouteCounts routes{};
      Frame got = draw(root, 1, &routes);
      Frame want = drawReference(root);
      // Kept copies sample at their exact scale from the box's edge, the source at its
      // cut: a rounding step of the bilinear weights apart.
      EXPECT_LE(differing(got, want, 4), 0);
      if (i >= 3) EXPECT_GT(taken(routes, m.route), 200u);
      if (i == 3) keptAfterWarmUp = renderer->keptBytes();
      // Moving never makes new copies: each tile frame is kept once.
      if (i > 3 && m.route == Route::Kept) EXPECT_EQ(renderer->keptBytes(), keptAfterWarmUp);
    }
    renderer->setCaching(false);
    renderer->setCaching(true);
  }
}

// A darkness mask (near-black, its alpha all that matters) darkens what lies under it
// by its alpha on every route, and the frame stays opaque.
TEST_F(RouteTest, AShadowDarkensWhatIsUnderItAndTheFrameStaysOpaque) {
  // Alpha falls from 255 on the left to 0 on the right.
  test::writePng(dir.file("shadow.png"), 64, 8, [](int x, int) { return uint32_t(255 - x * 4) << 24 | 0x030303u; });
  for (const ScaleCase& c : kEveryPictureRoute) {
    SCOPED_TRACE(c.what);
    renderer->setCaching(c.caching);
    Group root;
    auto& under = root.add<Rect>(960, 640);
    under.setPosition(480, 320);
    under.fill = Paint::solid({0.8f, 0.6f, 1, 1});
    auto& img = root.add<Image>("shadow.png", 64, 8);
    img.anchorX = img.anchorY = 0;
    img.setPosition(10, 10);
    img.setScale(c.scale);
    RouteCounts routes{};
    Frame f = draw(root, 3, &routes);
    EXPECT_EQ(taken(routes, c.route), 1u);
    int wrong = 0;
    for (int x = 0; x < 64; ++x) {
      Rgba p = f.at(10 + int(float(x) * c.scale + c.scale / 2), 12);
      float keep = 1 - float(255 - x * 4) / 255;
      Rgba want{int(204 * keep + 0.5f), int(153 * keep + 0.5f), int(255 * keep + 0.5f), 255};
      wrong += channelDistance(p, want) > 4 || p.a != 255;
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Kept copies stay within their budget however many large pictures come and go; the
// least recently drawn go first; a copy too large for one frame to make is drawn from
// its source until it is whole.
TEST_F(RouteTest, KeptCopiesStayWithinTheirBudget) {
  test::writePng(dir.file("big.png"), 200, 200, [](int x, int y) { return 0xff000000u | uint32_t(x) << 16 | uint32_t(y); });
  const size_t budget = size_t(64) << 20;
  Group root;
  auto& img = root.add<Image>("big.png", 200, 200);
  img.setPosition(480, 320);
  for (int i = 0; i < 20; ++i) {
    // Copies of 2.2 MB to 16 MB (82 MB together), each scale held for three frames.
    img.setScale(3.7f + 0.7f * float(i % 10));
    for (int k = 0; k < 3; ++k) {
      RouteCounts routes{};
      draw(root, 1, &routes);
      EXPECT_EQ(taken(routes, Route::Kept) + taken(routes, Route::Scaled), 1u);
      ASSERT_LE(renderer->keptBytes(), budget);
    }
  }
  EXPECT_LE(renderer->keptPeakBytes(), budget);
  EXPECT_GT(renderer->keptPeakBytes(), budget / 2);
  EXPECT_LE(renderer->textureMemoryBytes(), budget + 200u * 200 * 4 + 960u * 640 * 4);
}

// A dropped copy's pixels go to the next copy of their size, cleared, and every copy's
// rows are whole words of its own; shadows' copies are a byte a pixel.
TEST(KeptCopyPixels, ADroppedCopysPixelsComeBackClearedForTheNextOfTheirSize) {
  KeptCopies kept;
  kept.beginFrame(1);
  CacheKey a(KeyKind::Picture), b(KeyKind::Shape), s(KeyKind::Turned);
  a.add(1);
  b.add(2);
  s.add(3);
  KeptCopy* c = kept.make(a, 100, 50, PIXMAN_a8r8g8b8);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(pixman_image_get_stride(c->image), 400);
  auto* pixels = pixman_image_get_data(c->image);
  std::fill(pixels, pixels + 100 * 50, 0xffffffffu);
  EXPECT_EQ(kept.bytes(), 100u * 50 * 4);
  kept.drop(a);
  EXPECT_EQ(kept.bytes(), 0u);
  KeptCopy* again = kept.make(b, 100, 50, PIXMAN_a8r8g8b8);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pixman_image_get_data(again->image), pixels);
  EXPECT_TRUE(std::all_of(pixels, pixels + 100 * 50, [](uint32_t p) { return p == 0; }));
  KeptCopy* shadow = kept.make(s, 37, 10, PIXMAN_a8);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(pixman_image_get_stride(shadow->image), 40);
  EXPECT_EQ(kept.bytes(), 100u * 50 * 4 + 40 * 10);
  EXPECT_EQ(kept.find(a), nullptr);
  EXPECT_NE(kept.find(b), nullptr);
  kept.clear();
  EXPECT_EQ(kept.bytes(), 0u);
  EXPECT_EQ(kept.make(a, 0, 10, PIXMAN_a8r8g8b8), nullptr);
}

}  // namespace
}  // namespace engine
