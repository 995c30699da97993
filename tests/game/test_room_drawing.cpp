// The software frame of every room and screen: the copies the renderer keeps at drawn
// size look like drawing from the sources, and background tiles meet without a seam at
// the scales of common screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/render/renderer.h"
#include "game_harness.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {

struct Pixels {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

// The stage as it stands, drawn again without running a frame of the game.
Pixels drawStage(engine::App& app) {
  auto& r = app.renderer();
  r.beginFrame(app.metrics());
  r.drawTree(app.stage());
  r.endFrame();
  Pixels p;
  EXPECT_TRUE(r.readPixels(p.rgba, p.w, p.h));
  return p;
}

// The same stage with the kept copies and drawn from the sources. A copy samples its
// picture's exact rectangle where SDL's scaled copy starts at a whole source pixel, and
// a shape's edge is the true curve rather than chords, so edges may move by a fraction
// of a pixel, but no more.
void expectTheSameLook(engine::App& app, const std::string& what, bool copiesExpected) {
  SCOPED_TRACE(what);
  auto& r = app.renderer();
  r.setCaching(true);
  drawStage(app);
  drawStage(app);
  Pixels cached = drawStage(app);
  size_t withCopies = r.textureMemoryBytes();
  r.setCaching(false);
  Pixels plain = drawStage(app);
  if (copiesExpected) EXPECT_LT(r.textureMemoryBytes(), withCopies) << "nothing was drawn from a kept copy";
  r.setCaching(true);
  ASSERT_EQ(cached.w, plain.w);
  ASSERT_EQ(cached.h, plain.h);
  double sum = 0;
  int far = 0;
  for (int y = 0; y < plain.h; ++y)
    for (int x = 0; x < plain.w; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) {
        int e = std::abs(int(cached.at(x, y)[c]) - int(plain.at(x, y)[c]));
        sum += e;
        d = std::max(d, e);
      }
      if (d > 48) ++far;
    }
  double mean = sum / (3.0 * plain.w * plain.h);
  EXPECT_LT(mean, 1.5);
  EXPECT_LT(far, plain.w * plain.h / 200);  // under half a percent of the pixels
}

TEST(RoomDrawing, EveryRoomAndScreenLooksTheSameFromKeptCopies) {
  testing::Game game({.draw = true});
  for (const RoomEntry& room : everyRoom()) {
    G().HEROspawnXY = room.key;
    game.enter(room.room);
    expectTheSameLook(game.app(), room.room, true);
  }
  for (const char* screen : everyScreen()) {
    game.enter(screen);
    // The endings zoom their picture in over four seconds; the copies are for what
    // stands still, so they are compared once it does.
    if (std::string_view(screen).rfind("end", 0) == 0) game.h().advance(4100);
    // Some screens are a picture at its own size, which needs no copy.
    expectTheSameLook(game.app(), screen, false);
  }
}

// Hides everything but the objects named `keep` while alive.
class OnlyNamed {
 public:
  OnlyNamed(engine::DisplayObject& o, std::string keep) : keep_(std::move(keep)) { hide(o); }
  ~OnlyNamed() {
    for (auto& ref : hidden_)
      if (auto* o = ref.get()) o->isVisible = true;
  }

 private:
  void hide(engine::DisplayObject& o) {
    if (o.kind() == engine::Kind::Group) {
      auto& g = static_cast<engine::Group&>(o);
      for (size_t i = 0; i < g.numChildren(); ++i) hide(*g.child(i));
    } else if (o.name != keep_ && o.isVisible) {
      o.isVisible = false;
      hidden_.emplace_back(o);
    }
  }
  std::string keep_;
  std::vector<engine::Ref<engine::DisplayObject>> hidden_;
};

TEST(RoomDrawing, BackgroundTilesMeetWithoutASeamAtFractionalScales) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1280, 720}, {1024, 768}, {1366, 768}, {1440, 900}, {1600, 900}, {2048, 1536}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    testing::Game game({.draw = true, .windowWidth = size.w, .windowHeight = size.h});
    // Every room at two of the six sizes, each size with a third of the rooms.
    const size_t k = size_t(&size - sizes);
    for (size_t i = 0; i < everyRoom().size(); ++i) {
      if (i % 3 != k % 3) continue;
      const RoomEntry& room = everyRoom()[i];
      SCOPED_TRACE(room.room);
      G().HEROspawnXY = room.key;
      game.enter(room.room);
      engine::App& app = game.app();
      // The floor: where the tiles lie on the screen, a few pixels in from its edges.
      engine::ScreenMetrics fit = app.metrics().fitTo(float(size.w), float(size.h));
      engine::Bounds floor{1e9f, 1e9f, -1e9f, -1e9f};
      std::vector<engine::DisplayObject*> tiles = game.h().findAll("kusok");
      ASSERT_EQ(tiles.size(), 25u);
      for (engine::DisplayObject* t : tiles) {
        engine::Bounds b = t->contentBounds();
        engine::Point lo = fit.contentToWindow({b.xMin, b.yMin}), hi = fit.contentToWindow({b.xMax, b.yMax});
        floor = {std::min(floor.xMin, lo.x), std::min(floor.yMin, lo.y), std::max(floor.xMax, hi.x),
                 std::max(floor.yMax, hi.y)};
      }
      int x0 = std::max(0, int(floor.xMin) + 3), x1 = std::min(size.w, int(floor.xMax) - 3);
      int y0 = std::max(0, int(floor.yMin) + 3), y1 = std::min(size.h, int(floor.yMax) - 3);
      ASSERT_LT(x0, x1);
      ASSERT_LT(y0, y1);
      OnlyNamed only(app.stage(), "kusok");
      drawStage(app);
      drawStage(app);
      Pixels f = drawStage(app);
      auto black = [&](int x, int y) {
        const uint8_t* p = f.at(x, y);
        return p[0] < 4 && p[1] < 4 && p[2] < 4;
      };
      for (int y = y0; y < y1; ++y) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += black(x, y);
        ASSERT_LT(n, x1 - x0) << "a black row at y = " << y;
      }
      for (int x = x0; x < x1; ++x) {
        int n = 0;
        for (int y = y0; y < y1; ++y) n += black(x, y);
        ASSERT_LT(n, y1 - y0) << "a black column at x = " << x;
      }
    }
  }
}

// The exit dialog's rounded panel alone, its stroke made white against the black
// screen. Its straight edges run in line across both halves, whether it is drawn from
// triangles (while it spins in and the first frame it stands) or from its kept copy;
// the kept copy, what stays on the screen, mirrors exactly about the panel's true
// centre lines.
TEST(RoomDrawing, ExitPanelHalvesMeetOnItsCentreLinesAtEveryScale) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{960, 640},  {1024, 768}, {1280, 720},  {1366, 768},
                        {1440, 900}, {1600, 900}, {2048, 1536}, {2340, 1080}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    testing::Game game({.draw = true, .windowWidth = size.w, .windowHeight = size.h});
    G().HEROspawnXY = "coordinates";
    game.enter("hall");
    ASSERT_TRUE(play::button(game.h(), "btnMenu"));
    game.h().advance(500);  // the dialog has spun in and stands
    auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
    ASSERT_TRUE(room && room->menuPanel() && room->menuPanel()->isVisible);
    engine::RoundedRect& panel = *room->menuPanel();
    panel.name = "exitPanel";
    panel.strokeColor = {1, 1, 1, 1};
    engine::App& app = game.app();
    OnlyNamed only(app.stage(), panel.name);
    engine::ScreenMetrics fit = app.metrics().fitTo(float(size.w), float(size.h));
    engine::Bounds b = panel.contentBounds();
    engine::Point lo = fit.contentToWindow({b.xMin, b.yMin}), hi = fit.contentToWindow({b.xMax, b.yMax});
    const float midX = (lo.x + hi.x) / 2, midY = (lo.y + hi.y) / 2;
    // Well clear of the rounded corners.
    const int marginX = int((hi.x - lo.x) / 5), marginY = int((hi.y - lo.y) / 5);
    for (bool caching : {false, true}) {
      SCOPED_TRACE(caching ? "kept copy" : "triangles");
      app.renderer().setCaching(caching);
      drawStage(app);
      drawStage(app);
      Pixels f = drawStage(app);
      // 0 outside, 1 stroke, 2 fill.
      auto part = [&](int x, int y) {
        const uint8_t* p = f.at(x, y);
        if (p[0] < 8 && p[1] < 8 && p[2] < 8) return 0;
        return p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 2;
      };
      // Where the parts change along one line: outer edge, fill, fill's end, outer end.
      auto edges = [&](int n, auto at) {
        std::vector<int> e;
        for (int i = 1; i < n; ++i)
          if (at(i) != at(i - 1)) e.push_back(i);
        return e;
      };
      const int cx = int(midX), cy = int(midY);
      const auto column = [&](int x) { return edges(f.h, [&](int y) { return part(x, y); }); };
      const auto line = [&](int y) { return edges(f.w, [&](int x) { return part(x, y); }); };
      const std::vector<int> top = column(cx), left = line(cy);
      ASSERT_EQ(top.size(), 4u) << "outside, stroke, fill, stroke, outside down the middle";
      ASSERT_EQ(left.size(), 4u);
      for (int x = int(lo.x) + marginX; x < int(hi.x) - marginX; ++x) ASSERT_EQ(column(x), top) << "x = " << x;
      for (int y = int(lo.y) + marginY; y < int(hi.y) - marginY; ++y) ASSERT_EQ(line(y), left) << "y = " << y;
      if (!caching) continue;
      EXPECT_NEAR((left[0] + left[3]) / 2.0, midX, 0.5);
      EXPECT_NEAR((top[0] + top[3]) / 2.0, midY, 0.5);
      const int x0 = left[0], x1 = left[3] - 1, y0 = top[0], y1 = top[3] - 1;
      int wrong = 0;
      for (int y = y0; y <= y1 && wrong < 5; ++y)
        for (int x = x0; x <= x1 && wrong < 5; ++x) {
          int p = part(x, y);
          if (p != part(x0 + x1 - x, y) || p != part(x, y0 + y1 - y)) {
            ADD_FAILURE() << "the panel is not mirrored at (" << x << ", " << y << ")";
            ++wrong;
          }
        }
    }
  }
}

}  // namespace
}  // namespace quov
