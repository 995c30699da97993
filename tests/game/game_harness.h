#pragma once
// The real game, headless, for the game's tests: booted by the start-up with every
// scene registered, on the test clock, with the baked pictures and sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "runtime/mathx.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"

namespace quov::testing {

#ifdef QUOV_TEST_ASSETS
// The folder beside the baked assets where tests leave screenshots for a person to
// look at; made when first asked for.
inline std::filesystem::path artefactDir() {
  auto dir = std::filesystem::path(QUOV_TEST_ASSETS).parent_path() / "artefacts";
  std::filesystem::create_directories(dir);
  return dir;
}
// Leaves the harness's last frame there as `name` and checks that a picture was written.
inline void expectScreenshot(engine::testing::Harness& h, const char* name) {
  SCOPED_TRACE(name);
  auto file = artefactDir() / name;
  ASSERT_TRUE(h.screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}
#endif

struct GameOptions {
  bool draw = false;          // true: offscreen pixels (screenshots), slower
  int windowWidth = 960, windowHeight = 640;
  std::string dataDir;        // empty: a fresh temporary folder
  unsigned seed = 1;
};

// The screen's shape, "1440x640": how test names and messages tell games apart.
inline std::string shapeName(const GameOptions& o) {
  return std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight);
}
inline void PrintTo(const GameOptions& o, std::ostream* os) { *os << shapeName(o); }

// Scenes that tests add to the game's own (a bare room to walk in).
inline std::vector<std::pair<std::string, engine::SceneFactory>>& extraScenes() {
  static std::vector<std::pair<std::string, engine::SceneFactory>> s;
  return s;
}

// Whether a registered scene is one that a test added.
inline bool isTestScene(const std::string& name) {
  for (auto& [n, f] : extraScenes()) {
    if (n == name) return true;
  }
  return false;
}

inline engine::testing::HarnessOptions harnessOptions(const GameOptions& g) {
  engine::testing::HarnessOptions o;
  o.boot = [seed = g.seed](engine::App& app) {
    randomGenerator().seed(seed);
    registerScenes(app.scenes());
    for (auto& [name, factory] : extraScenes()) app.scenes().add(name, factory);
    boot(app);
  };
  o.options.assetsDir = QUOV_TEST_ASSETS;
  o.options.windowWidth = g.windowWidth;
  o.options.windowHeight = g.windowHeight;
  o.options.dataDir = g.dataDir;
  o.draw = g.draw;
  return o;
}

// A booted game; enter(scene) changes to a scene with no effect and lets its show run.
class Game {
 public:
  explicit Game(GameOptions g = {}) : h_(harnessOptions(g)) { h_.step(1); }
  engine::testing::Harness& h() { return h_; }
  engine::App& app() { return h_.app(); }
  void enter(const std::string& scene) {
    h_.app().scenes().gotoScene(scene);
    h_.step(2);
  }

 private:
  engine::testing::Harness h_;
};

}  // namespace quov::testing
