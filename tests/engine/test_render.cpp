// Offscreen drawing: where pixels land under transforms, what is not drawn, alpha,
// the letterbox, the missing-file placeholder, sheet frames and screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "test_render_util.h"

namespace engine {
namespace {

using test::Frame;
using test::Rgba;

constexpr uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu;

enum class Expect { Red, Blue, Black };

bool looksLike(Rgba c, Expect e) {
  switch (e) {
    case Expect::Red: return c.r > 200 && c.g < 50 && c.b < 50;
    case Expect::Blue: return c.b > 200 && c.r < 50 && c.g < 50;
    case Expect::Black: return c.r < 20 && c.g < 20 && c.b < 20;
  }
  return false;
}

// Every case runs twice: drawn from the sources (the first frame, or caching off) and
// from the copies the software renderer keeps at drawn size once a frame repeats.
class RenderTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // A 100 × 50 picture: red left half, blue right half.
    test::writePng(dir.file("halves.png"), 100, 50, [](int x, int) { return x < 50 ? kRed : kBlue; });
    // Five bands of 100 px, each its own colour, for sheet frames.
    test::writePng(dir.file("bands.png"), 500, 100, [](int x, int) {
      static const uint32_t c[5] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffff00u, 0xff00ffffu};
      return c[x / 100];
    });
    renderer = makeOffscreenRenderer(960, 640, assets, text);
    ASSERT_NE(renderer, nullptr);
    renderer->setCaching(cached());
  }

  bool cached() const { return GetParam(); }
  Frame draw(const Group& root, const ScreenMetrics& m = test::plainMetrics()) {
    if (cached()) {
      test::drawOnce(*renderer, root, m);
      test::drawOnce(*renderer, root, m);
    }
    return test::drawOnce(*renderer, root, m);
  }

  test::ScratchDir dir{"render"};
  Assets assets{dir.str()};
  TextEngine text;
  std::unique_ptr<Renderer> renderer;
};

struct TransformCase {
  const char* what;
  float x, y, rotation, xScale, yScale, anchorX, anchorY;
  float groupX, groupY, groupScale, groupRotation;
  struct Sample {
    int x, y;
    Expect colour;
  } samples[4];
};

// Where the halves of the picture must land. Rotation is clockwise on screen.
const TransformCase kTransforms[] = {
    {"centred", 480, 320, 0, 1, 1, 0.5f, 0.5f, 0, 0, 1, 0,
     {{455, 320, Expect::Red}, {505, 320, Expect::Blue}, {540, 320, Expect::Black}, {480, 350, Expect::Black}}},
    {"mirrored", 480, 320, 0, -1, 1, 0.5f, 0.5f, 0, 0, 1, 0,
     {{455, 320, Expect::Blue}, {505, 320, Expect::Red}, {540, 320, Expect::Black}, {420, 320, Expect::Black}}},
    {"turned 90, doubled, top-left anchor", 300, 200, 90, 2, 2, 0, 0, 0, 0, 1, 0,
     {{250, 250, Expect::Red}, {250, 350, Expect::Blue}, {350, 250, Expect::Black}, {150, 250, Expect::Black}}},
    {"squashed upside down", 480, 320, 180, 1, 0.5f, 0.5f, 0.5f, 0, 0, 1, 0,
     {{455, 320, Expect::Blue}, {505, 320, Expect::Red}, {480, 335, Expect::Black}, {480, 305, Expect::Black}}},
    {"bottom-right anchor", 600, 400, 0, 1, 1, 1, 1, 0, 0, 1, 0,
     {{520, 380, Expect::Red}, {580, 380, Expect::Blue}, {610, 390, Expect::Black}, {580, 340, Expect::Black}}},
    {"ten times over the screen's edge", -100, 320, 0, 10, 10, 0, 0.5f, 0, 0, 1, 0,
     {{5, 320, Expect::Red}, {390, 320, Expect::Red}, {410, 320, Expect::Blue}, {890, 320, Expect::Blue}}},
    {"mirrored over the screen's edge", 860, 320, 0, -10, 10, 0, 0.5f, 0, 0, 1, 0,
     {{5, 320, Expect::Blue}, {330, 320, Expect::Blue}, {390, 320, Expect::Red}, {900, 320, Expect::Black}}},
    {"inside a moved, halved group", 200, 200, 0, 1, 1, 0.5f, 0.5f, 100, 100, 0.5f, 0,
     {{190, 200, Expect::Red}, {210, 200, Expect::Blue}, {230, 200, Expect::Black}, {200, 215, Expect::Black}}},
    {"inside a turned group", 100, 0, 0, 1, 1, 0.5f, 0.5f, 480, 320, 1, 90,
     {{480, 395, Expect::Red}, {480, 445, Expect::Blue}, {480, 480, Expect::Black}, {530, 420, Expect::Black}}},
};

TEST_P(RenderTest, PicturePixelsFollowTheFullTransform) {
  for (const TransformCase& c : kTransforms) {
    SCOPED_TRACE(c.what);
    Group root;
    auto& g = root.add<Group>();
    g.setPosition(c.groupX, c.groupY);
    g.setScale(c.groupScale);
    g.rotation = c.groupRotation;
    auto& img = g.add<Image>("halves.png", 100, 50);
    img.setPosition(c.x, c.y);
    img.rotation = c.rotation;
    img.xScale = c.xScale;
    img.yScale = c.yScale;
    img.anchorX = c.anchorX;
    img.anchorY = c.anchorY;
    Frame f = draw(root);
    for (const auto& s : c.samples) {
      Rgba p = f.at(s.x, s.y);
      EXPECT_TRUE(looksLike(p, s.colour))
          << "at " << s.x << "," << s.y << " got " << p.r << " " << p.g << " " << p.b;
    }
  }
}

TEST_P(RenderTest, HiddenZeroScaledAndTransparentObjectsDrawNothing) {
  Group root;
  auto& hidden = root.add<Rect>(100, 100);
  hidden.setPosition(100, 100);
  hidden.isVisible = false;
  auto& hiddenGroup = root.add<Group>();
  hiddenGroup.isVisible = false;
  hiddenGroup.add<Rect>(100, 100).setPosition(300, 100);
  auto& flat = root.add<Rect>(100, 100);
  flat.setPosition(500, 100);
  flat.xScale = 0;
  auto& clear = root.add<Image>("halves.png", 100, 50);
  clear.setPosition(700, 100);
  clear.alpha = 0;
  auto& shown = root.add<Rect>(100, 100);
  shown.setPosition(100, 400);
  Frame f = draw(root);
  for (int x : {100, 300, 500, 700}) EXPECT_TRUE(looksLike(f.at(x, 100), Expect::Black)) << x;
  EXPECT_EQ(f.at(100, 400).r, 255);  // the control: a visible white rectangle
  EXPECT_EQ(hiddenGroup.numChildren(), 1u);
}

TEST_P(RenderTest, AlphaMultipliesDownTheTree) {
  struct Case {
    float groupAlpha, alpha;
    int expected;
  } cases[] = {{1, 1, 255}, {1, 0.5f, 128}, {0.5f, 0.5f, 64}, {0.5f, 1, 128}};
  for (const Case& c : cases) {
    Group root;
    auto& g = root.add<Group>();
    g.alpha = c.groupAlpha;
    auto& r = g.add<Rect>(200, 200);
    r.setPosition(480, 320);
    r.alpha = c.alpha;
    Frame f = draw(root);
    EXPECT_NEAR(f.at(480, 320).r, c.expected, 3) << c.groupAlpha << " x " << c.alpha;
  }
}

TEST_P(RenderTest, LetterboxBarsAreBlackAndTheScreenOutsideTheContentIsDrawn) {
  // 16:9 output of a 3:2 design: content 960 × 640 at scale 0.5625, bars of 50 px.
  auto wide = makeOffscreenRenderer(640, 360, assets, text);
  ScreenMetrics m;
  m.realHeight = 640;
  m.realWidth = 640 / 0.5625f;
  m.originX = -(m.realWidth - 960) / 2;
  Group root;
  root.add<Rect>(960, 640).setPosition(480, 320);  // the content area, white
  auto& outside = root.add<Rect>(20, 20);           // left of the content, still on screen
  outside.setPosition(-50, 320);
  outside.fill = Paint::solid({1, 0, 0, 1});
  wide->setCaching(cached());
  Frame f;
  for (int i = 0; i < (cached() ? 3 : 1); ++i) f = test::drawOnce(*wide, root, m);
  ASSERT_EQ(f.w, 640);
  ASSERT_EQ(f.h, 360);
  for (int y : {0, 180, 359}) {
    EXPECT_TRUE(looksLike(f.at(5, y), Expect::Black));
    EXPECT_TRUE(looksLike(f.at(634, y), Expect::Black));
    EXPECT_TRUE(looksLike(f.at(45, y), Expect::Black));
    EXPECT_EQ(f.at(56, y).g, 255);   // first columns of the content
    EXPECT_EQ(f.at(583, y).g, 255);  // last columns
  }
  // Content x = -50 lands at (−50 + 88.9) × 0.5625 ≈ 21.9 px.
  EXPECT_TRUE(looksLike(f.at(22, 180), Expect::Red));
}

TEST_P(RenderTest, MissingPictureIsAPlaceholderOfTheAskedSizeLoggedOnce) {
  // A picture that declares more pixels than the game can use is drawn the same way.
  // Each is logged once per process, so each run names its own files.
  const std::string prefix = cached() ? "cached_" : "";
  test::writePngDeclaring(dir.file(prefix + "too_large.png"), 60000, 60000);
  for (const std::string& file : {prefix + "no_such_picture.png", prefix + "too_large.png"}) {
    SCOPED_TRACE(file);
    test::LogCapture logs;
    Group root;
    auto& img = root.add<Image>(file, 200, 100);
    img.setPosition(480, 320);
    draw(root);
    Frame f = draw(root);
    EXPECT_EQ(logs.count(file), 1);
    // Inside: magenta or black cells, and some of each.
    int magenta = 0, other = 0;
    for (int y = 280; y < 360; y += 4)
      for (int x = 390; x < 570; x += 4) {
        Rgba p = f.at(x, y);
        if (p.r > 200 && p.b > 200 && p.g < 50) ++magenta;
        else if (!looksLike(p, Expect::Black)) ++other;
      }
    EXPECT_GT(magenta, 100);
    EXPECT_EQ(other, 0);
    // The frame marks the asked extent; just outside it nothing is drawn.
    Rgba edge = f.at(381, 320);
    EXPECT_TRUE(edge.r > 200 && edge.g > 200 && edge.b < 50) << edge.r << " " << edge.g << " " << edge.b;
    EXPECT_TRUE(looksLike(f.at(377, 320), Expect::Black));
    EXPECT_TRUE(looksLike(f.at(480, 267), Expect::Black));
  }
}

TEST_P(RenderTest, FractionalSheetFrameSamplesItsExactRectangle) {
  // The file is 500 px wide; the sheet is declared at half that, in fifths of 49.6.
  auto sheet = std::make_shared<ImageSheet>("bands.png", 49.6f, 50, 5, 248, 50);
  const Rgba expected[5] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                            {255, 255, 0, 255}, {0, 255, 255, 255}};
  for (int n = 1; n <= 5; ++n) {
    Group root;
    auto& s = root.add<Sprite>(sheet, std::vector<Sequence>{});
    s.setFrame(n);
    s.setPosition(480, 320);
    s.setScale(4);  // 198.4 × 200 px
    Frame f = draw(root);
    for (int x : {384, 480, 576}) {
      Rgba p = f.at(x, 320);
      EXPECT_NEAR(p.r, expected[n - 1].r, 8) << "frame " << n << " x " << x;
      EXPECT_NEAR(p.g, expected[n - 1].g, 8) << "frame " << n << " x " << x;
      EXPECT_NEAR(p.b, expected[n - 1].b, 8) << "frame " << n << " x " << x;
    }
  }
}

TEST_P(RenderTest, TilesAtWholeUnitStepsOverlapWithoutASeam) {
  auto sheet = std::make_shared<ImageSheet>("bands.png", 49.6f, 50, 5, 248, 50);
  Group root;
  for (int i = 0; i < 5; ++i) {
    auto& s = root.add<Sprite>(sheet, std::vector<Sequence>{});
    s.setFrame(i + 1);
    s.anchorX = s.anchorY = 0;
    s.setPosition(100 + 49.0f * i, 100);
  }
  Frame f = draw(root);
  for (int x = 100; x < 100 + 49 * 4 + 49; ++x)
    EXPECT_FALSE(looksLike(f.at(x, 125), Expect::Black)) << "seam at " << x;
}

TEST_P(RenderTest, ShapesFillTheirOutlineWithGradientAndStroke) {
  Group root;
  auto& panel = root.add<RoundedRect>(200, 100, 30);
  panel.setPosition(200, 200);
  panel.fill = Paint::gradient({1, 0, 0, 1}, {0, 0, 1, 1});
  auto& disc = root.add<Circle>(50);
  disc.setPosition(500, 200);
  disc.fill = Paint::solid({0, 1, 0, 1});
  auto& framed = root.add<Rect>(100, 100);
  framed.setPosition(750, 200);
  framed.fill = Paint::none();
  framed.strokeWidth = 10;
  framed.strokeColor = {1, 1, 0, 1};
  Frame f = draw(root);
  // Rounded corners are cut, the middle is filled, the gradient runs top to bottom.
  EXPECT_TRUE(looksLike(f.at(102, 152), Expect::Black));
  EXPECT_TRUE(looksLike(f.at(200, 152), Expect::Red));
  EXPECT_TRUE(looksLike(f.at(200, 248), Expect::Blue));
  Rgba mid = f.at(200, 200);
  EXPECT_NEAR(mid.r, 128, 10);
  EXPECT_NEAR(mid.b, 128, 10);
  // The circle is round, not its box.
  EXPECT_TRUE(looksLike(f.at(455, 155), Expect::Black));
  EXPECT_EQ(f.at(500, 200).g, 255);
  EXPECT_EQ(f.at(500, 152).g, 255);
  // A 10-unit stroke straddles the edge; the inside stays empty.
  for (int x : {697, 702}) EXPECT_EQ(f.at(x, 200).r, 255) << x;
  EXPECT_TRUE(looksLike(f.at(690, 200), Expect::Black));
  EXPECT_TRUE(looksLike(f.at(750, 200), Expect::Black));
}

TEST_P(RenderTest, FiltersChangePicturesAndGradientRectangles) {
  Group root;
  auto& plain = root.add<Image>("halves.png", 100, 50);
  plain.setPosition(200, 100);
  auto& bright = root.add<Image>("halves.png", 100, 50);
  bright.setPosition(400, 100);
  bright.filter = {Filter::Type::Brightness, {}, 0.3f};
  auto& mono = root.add<Image>("halves.png", 100, 50);
  mono.setPosition(600, 100);
  mono.filter = {Filter::Type::Monotone, {0, 1, 0, 1}, 0};
  auto& rect = root.add<Rect>(100, 100);
  rect.setPosition(200, 400);
  rect.fill = Paint::gradient({0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1});
  rect.filter = {Filter::Type::Brightness, {}, 0.3f};
  auto& smooth = root.add<Rect>(100, 100);
  smooth.setPosition(400, 400);
  smooth.fill = Paint::gradient({1, 0, 0, 1}, {0, 0, 1, 1});
  smooth.filter = {Filter::Type::Median, {}, 0};
  Frame f = draw(root);
  Rgba p = f.at(175, 100), b = f.at(375, 100), m = f.at(575, 100), mb = f.at(625, 100);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(b.g, 77, 2);   // 0 + 0.3
  EXPECT_EQ(b.r, 255);       // clamped
  EXPECT_NEAR(m.g, 76, 3);   // red's luminance 0.299 tinted green
  EXPECT_EQ(m.r, 0);
  EXPECT_NEAR(mb.g, 29, 3);  // blue's luminance 0.114
  EXPECT_NEAR(f.at(200, 400).r, 128, 2);
  // A median leaves a smooth gradient as it is.
  EXPECT_GT(f.at(400, 355).r, 220);
  EXPECT_GT(f.at(400, 445).b, 220);
}

TEST_P(RenderTest, TexturesAreCountedCachedAndReleasedWhenUnused) {
  EXPECT_EQ(renderer->textureMemoryBytes(), 0u);
  // The software compositor keeps each picture once, premultiplied.
  const size_t picture = 100u * 50 * 4;
  renderer->setCaching(false);
  Group root;
  root.add<Image>("halves.png", 100, 50).setPosition(100, 100);
  root.add<Image>("halves.png", 300, 150).setPosition(400, 300);  // same file, other size
  test::drawOnce(*renderer, root, test::plainMetrics());
  EXPECT_EQ(renderer->textureMemoryBytes(), picture);
  root.child(1)->filter = {Filter::Type::Median, {}, 0};
  test::drawOnce(*renderer, root, test::plainMetrics());
  test::drawOnce(*renderer, root, test::plainMetrics());
  EXPECT_EQ(renderer->textureMemoryBytes(), 2 * picture);  // the median is its own texture
  renderer->releaseUnused();
  EXPECT_EQ(renderer->textureMemoryBytes(), 2 * picture);  // still in use

  // A size drawn on two frames running gets its own copy, which goes with the rest.
  renderer->setCaching(true);
  test::drawOnce(*renderer, root, test::plainMetrics());
  test::drawOnce(*renderer, root, test::plainMetrics());
  EXPECT_EQ(renderer->textureMemoryBytes(), 2 * picture + 300u * 150 * 4);
  Group empty;
  for (int i = 0; i < 700; ++i) test::drawOnce(*renderer, empty, test::plainMetrics());
  renderer->releaseUnused();
  EXPECT_EQ(renderer->textureMemoryBytes(), 0u);
}

// A picture that keeps changing its drawn size by small steps (an idle jitter) is not
// kept at each size; frame after frame it lands on the pixels its source puts it on,
// mirrored, cut by the screen's edge and faded as the source draws it.
TEST_P(RenderTest, AJitteringPictureIsDrawnWhereItsSourcePutsIt) {
  Assets refAssets{dir.str()};
  std::unique_ptr<Renderer> reference = makeOffscreenRenderer(960, 640, refAssets, text);
  ASSERT_NE(reference, nullptr);
  reference->setCaching(false);
  struct Case {
    const char* what;
    float x, y, sign, alpha;
  };
  const Case cases[] = {
      {"plain", 480, 320, 1, 1},
      {"mirrored and faded", 300, 200, -1, 0.5f},
      {"over the screen's left edge", 20, 320, 1, 1},
  };
  const float scales[] = {1.0f, 1.13f, 1.07f, 1.2f, 1.03f, 1.17f, 1.1f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Group root;
    auto& img = root.add<Image>("halves.png", 100, 50);
    img.setPosition(c.x, c.y);
    img.alpha = c.alpha;
    for (int i = 0; i < 21; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      // Each size held for a few frames, as a jitter on a timer does.
      float s = scales[(i / 3) % 7];
      img.xScale = c.sign * s;
      img.yScale = s;
      Frame got = test::drawOnce(*renderer, root, test::plainMetrics());
      Frame want = test::drawOnce(*reference, root, test::plainMetrics());
      int far = 0;
      for (int y = 0; y < want.h; ++y)
        for (int x = 0; x < want.w; ++x) {
          Rgba a = got.at(x, y), b = want.at(x, y);
          // Lit in one and dark in the other: the picture is not where it belongs.
          if ((a.r + a.g + a.b > 60) != (b.r + b.g + b.b > 60)) ++far;
        }
      ASSERT_EQ(far, 0);
    }
  }
}

TEST_P(RenderTest, ScreenshotsHaveTheOutputSize) {
  auto small = makeOffscreenRenderer(480, 320, assets, text);
  Group root;
  root.add<Rect>(960, 640).setPosition(480, 320);
  ScreenMetrics m = test::plainMetrics();
  test::drawOnce(*small, root, m);
  ASSERT_TRUE(small->savePng(dir.file("shot.png")));
  std::string jpeg;
  ASSERT_TRUE(small->encodeJpeg(80, jpeg));
  std::ofstream(dir.file("shot.jpg"), std::ios::binary) << jpeg;
  for (const char* name : {"shot.png", "shot.jpg"}) {
    SDL_Surface* s = IMG_Load(dir.file(name).c_str());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, 480) << name;
    EXPECT_EQ(s->h, 320) << name;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_GT(static_cast<uint32_t*>(c->pixels)[160 * (c->pitch / 4) + 240] & 0xff, 240u) << name;
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(small->outputSize().x, 480);
}

TEST_P(RenderTest, PhysicsOutlinesAreDrawnInContentCoordinatesOverTheTree) {
  auto half = makeOffscreenRenderer(480, 320, assets, text);
  Group root;
  half->beginFrame(test::plainMetrics());
  half->drawTree(root);
  half->drawOutlines({{{100, 100}, {300, 100}, {300, 200}, {100, 200}}}, {1, 0, 0, 1});
  half->endFrame();
  Frame f;
  ASSERT_TRUE(half->readPixels(f.rgba, f.w, f.h));
  EXPECT_TRUE(looksLike(f.at(100, 50), Expect::Red));   // top edge, at half scale
  EXPECT_TRUE(looksLike(f.at(50, 75), Expect::Red));    // the closing edge
  EXPECT_TRUE(looksLike(f.at(100, 75), Expect::Black)); // inside stays empty
}

INSTANTIATE_TEST_SUITE_P(Sources, RenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Cached" : "FromSource"; });

TEST(NullRenderer, DrawsNothingAndRefusesScreenshots) {
  test::LogCapture logs;
  auto r = makeNullRenderer();
  Group root;
  root.add<Image>("whatever.png", 10, 10);
  r->beginFrame(test::plainMetrics());
  r->drawTree(root);
  r->endFrame();
  EXPECT_FALSE(r->savePng("/tmp/never_written.png"));
  EXPECT_EQ(logs.count("screenshot"), 1);
  EXPECT_EQ(r->textureMemoryBytes(), 0u);
  EXPECT_EQ(r->window(), nullptr);
}

}  // namespace
}  // namespace engine
