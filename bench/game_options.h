#pragma once
// The real game for the benchmarks: booted by its start-up with every scene registered
// and an empty stage to step away to, the baked pictures and sounds, the same dice
// every run, drawn offscreen at the size asked (or not drawn at all).
#include "engine/app/app.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "runtime/mathx.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"

namespace bench {

inline engine::testing::HarnessOptions gameOptions(int width = 960, int height = 640, bool draw = true) {
  engine::testing::HarnessOptions o;
  o.boot = [](engine::App& app) {
    quov::randomGenerator().seed(1);
    quov::registerScenes(app.scenes());
    app.scenes().add("emptyStage", engine::makeScene<engine::Scene>());
    quov::boot(app);
  };
  o.options.assetsDir = QUOV_BENCH_ASSETS;
  o.options.windowWidth = width;
  o.options.windowHeight = height;
  o.draw = draw;
  return o;
}

}  // namespace bench
