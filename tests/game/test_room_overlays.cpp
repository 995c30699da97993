// What the harness's pictures show over a room: an advert's overlay and the bodies'
// outlines.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads/ads.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game_harness.h"

namespace quov {
namespace {

struct Frame {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  uint8_t at(int x, int y, int c) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + c]; }
};

Frame grab(engine::App& app) {
  Frame f;
  EXPECT_TRUE(app.renderer().readPixels(f.rgba, f.w, f.h));
  return f;
}

TEST(Overlays, TheAdvertAndTheBodyOutlinesShowOverTheRoom) {
  testing::Game game({.draw = true});
  game.enter("bedroom");
  auto& app = game.app();
  game.h().step(1);
  Frame plain = grab(app);

  app.physics().setDebugDraw(true);
  auto& ads = game.h().ads();
  ads.loaded(engine::AdKind::RewardedVideo);
  ads.show(engine::AdKind::RewardedVideo);
  game.h().step(2);
  const auto dir = std::filesystem::path(QUOV_TEST_ASSETS).parent_path() / "test-artifacts";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(game.h().screenshot((dir / "bedroom-advert-outlines.png").string()));
  Frame both = grab(app);
  ASSERT_EQ(both.w, plain.w);

  // The overlay covers the room: most pixels change.
  size_t changed = 0;
  for (size_t i = 0; i < both.rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(both.rgba[i + c] - plain.rgba[i + c]);
    if (d > 24) ++changed;
  }
  EXPECT_GT(changed, both.rgba.size() / 4 / 2);
  // The left wall's outline runs down x = 80 (its inner face) in a strong red.
  int red = 0;
  for (int y = 200; y < 300; ++y) {
    for (int x = 76; x <= 84; ++x) {
      if (both.at(x, y, 0) > 200 && both.at(x, y, 1) < 100) {
        ++red;
        break;
      }
    }
  }
  EXPECT_GT(red, 50);
}

}  // namespace
}  // namespace quov
