// The window renderer on SDL's dummy video driver: it draws into a texture that
// outlives the present, so the last frame can still be saved afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/display/shapes.h"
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
  ASSERT_TRUE(r->savePng(dir.file("window.png")));
  SDL_Surface* s = IMG_Load(dir.file("window.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 320);
  SDL_FreeSurface(s);
  r.reset();
}

}  // namespace
}  // namespace engine
