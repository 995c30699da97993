// Every scene of the game finds every picture and sound it asks for, and every hint
// picture the hint table can name is baked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game_harness.h"
#include "runtime/hint_table.h"
#include "tools/assetgen/manifest.h"

namespace quov {
namespace {

TEST(GameAssets, EnteringEverySceneRequestsNoMissingFile) {
  std::vector<std::string> missing;
  engine::setLogSink([&](std::string_view line) {
    if (line.find("missing file") != std::string_view::npos ||
        line.find("cannot load sound") != std::string_view::npos ||
        line.find("cannot open music") != std::string_view::npos)
      missing.emplace_back(line);
  });
  testing::Game game({.draw = true});
  auto names = game.app().scenes().registeredNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    if (testing::isTestScene(name)) continue;
    SCOPED_TRACE(name);
    game.enter(name);
    game.h().step(3);  // drawn, so every picture it shows is loaded
  }
  engine::setLogSink(nullptr);
  for (const auto& m : missing) ADD_FAILURE() << m;
}

TEST(GameAssets, EveryHintPictureIsInTheManifest) {
  auto manifest = assetgen::loadManifest(QUOV_TEST_MANIFEST);
  ASSERT_TRUE(manifest);
  for (const HintRow& row : hintTable()) {
    std::string file = std::string(row.hint) + ".png";
    const assetgen::Asset* a = manifest->find(file);
    ASSERT_NE(a, nullptr) << file;
    EXPECT_EQ(a->width, 417) << file;
    EXPECT_EQ(a->height, 250) << file;
  }
}

}  // namespace
}  // namespace quov
