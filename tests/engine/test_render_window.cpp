// The window renderer on SDL's dummy video driver, which has no GPU: the software
// compositor draws into the window's own surface, which keeps the last frame after
// the present, so it can still be saved afterwards; a window resized to another shape
// keeps its picture and its touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/device/device.h"
#include "engine/display/shapes.h"
#include "engine/input/input.h"
#include "test_render_util.h"

namespace engine {
namespace {

TEST(WindowRenderer, DrawsPresentsAndKeepsTheLastFrame) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "dummy", 0);
  test::ScratchDir dir("window");
  Assets assets(dir.str());
  TextEngine text;
  WindowSpec desc;
  desc.width = 320;
  desc.height = 240;
  auto r = makeWindowRenderer(desc, assets, text);
  if (!r) GTEST_SKIP() << "no video driver here";
  ASSERT_NE(r->window(), nullptr);
  EXPECT_NE(r->windowId(), 0u);
  EXPECT_STREQ(SDL_GetWindowTitle(r->window()), "Quovand");
  EXPECT_TRUE(SDL_GetWindowFlags(r->window()) & SDL_WINDOW_RESIZABLE);
  Point out = r->outputSize();
  ASSERT_EQ(out.x, 320);
  ASSERT_EQ(out.y, 240);

  // 4:3 output of the 3:2 content: bars above and below, the content between.
  ScreenMetrics m;
  m.realWidth = 960;
  m.realHeight = 720;
  m.originY = -40;
  Group root;
  auto& rect = root.add<Rect>(960, 640);
  rect.setPosition(480, 320);
  rect.fill = Paint::solid({0, 1, 0, 1});
  test::Frame f = test::drawOnce(*r, root, m);
  ASSERT_EQ(f.w, 320);
  ASSERT_EQ(f.h, 240);
  EXPECT_EQ(f.at(160, 5).g, 0);     // the top bar
  EXPECT_EQ(f.at(160, 120).g, 255);
  EXPECT_EQ(f.at(160, 234).g, 0);   // the bottom bar
  // Drawn by the compositor, not by SDL's geometry.
  EXPECT_EQ(r->routeCounts()[size_t(Route::Fill)], 1u);
  EXPECT_EQ(r->routeCounts()[size_t(Route::Geometry)], 0u);
  ASSERT_TRUE(r->savePng(dir.file("window.png")));
  SDL_Surface* s = IMG_Load(dir.file("window.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 320);
  SDL_FreeSurface(s);
  r.reset();
}

TEST(WindowRenderer, AResizedWindowLetterboxesTheStartUpScreenAndMapsTouchesTheSameWay) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "dummy", 0);
  test::ScratchDir dir("resize");
  AppServices services;
  services.assets = std::make_unique<Assets>(dir.str());
  services.text = std::make_unique<TextEngine>();
  services.clock = std::make_unique<ManualClock>();
  services.renderer = makeWindowRenderer(WindowSpec{}, *services.assets, *services.text);
  if (!services.renderer) GTEST_SKIP() << "no video driver here";
  SDL_Window* window = services.renderer->window();
  Options options;
  options.dataDir = dir.str();
  App app(AppConfig{}, options, std::move(services));

  // Red over the whole screen and far beyond it (a room is larger than the screen),
  // and a round green button near the screen's bottom-right corner.
  auto& screen = app.stage().add<Rect>(3000, 3000);
  screen.setPosition(480, 320);
  screen.fill = Paint::solid({1, 0, 0, 1});
  auto& button = app.stage().add<Circle>(40);
  button.setPosition(800, 500);
  button.fill = Paint::solid({0, 1, 0, 1});
  int pressed = 0;
  button.setTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) ++pressed;
    return true;
  });

  struct Case {
    const char* what;
    int w, h;
  };
  for (Case c : {Case{"wider", 1280, 720}, Case{"squarer", 1024, 768}, Case{"taller", 600, 900}}) {
    SCOPED_TRACE(c.what);
    SDL_SetWindowSize(window, c.w, c.h);
    app.step();
    test::Frame f;
    ASSERT_TRUE(app.renderer().readPixels(f.rgba, f.w, f.h));
    ASSERT_EQ(f.w, c.w);
    ASSERT_EQ(f.h, c.h);
    // The 960 × 640 screen scaled evenly and centred, black bars on the spare sides:
    // nothing drawn beyond the screen shows in them.
    float s = std::min(c.w / 960.0f, c.h / 640.0f);
    int barX = int(std::lround((c.w - 960 * s) / 2)), barY = int(std::lround((c.h - 640 * s) / 2));
    auto red = [&](int x, int y) { return f.at(x, y).r > 200 && f.at(x, y).g < 50; };
    auto black = [&](int x, int y) { return f.at(x, y).r < 20 && f.at(x, y).g < 20; };
    EXPECT_TRUE(red(barX + 2, barY + 2));
    EXPECT_TRUE(red(c.w - barX - 3, c.h - barY - 3));
    if (barX > 0) {
      EXPECT_TRUE(black(barX - 2, c.h / 2));
      EXPECT_TRUE(black(c.w - barX + 1, c.h / 2));
    }
    if (barY > 0) {
      EXPECT_TRUE(black(c.w / 2, barY - 2));
      EXPECT_TRUE(black(c.w / 2, c.h - barY + 1));
    }
    // The button is as wide as it is tall, where the scale puts it.
    int x0 = c.w, x1 = -1, y0 = c.h, y1 = -1;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        if (f.at(x, y).g > 200 && f.at(x, y).r < 50) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, x0);
    EXPECT_NEAR(x1 - x0, y1 - y0, 1);
    EXPECT_NEAR(x1 - x0 + 1, 80 * s, 2);
    EXPECT_NEAR((x0 + x1) / 2.0, barX + 800 * s, 2);
    EXPECT_NEAR((y0 + y1) / 2.0, barY + 500 * s, 2);

    // A click at the drawn centre reaches the button; one in the bar beside it does not.
    auto click = [&](int x, int y) {
      for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        app.handleSdlEvent(e);
      }
      app.step();
    };
    int before = pressed;
    click((x0 + x1) / 2, (y0 + y1) / 2);
    EXPECT_EQ(pressed, before + 1);
    if (barX > 2) {
      click(c.w - barX / 2, (y0 + y1) / 2);
      EXPECT_EQ(pressed, before + 1);
    }
  }
}

}  // namespace
}  // namespace engine
