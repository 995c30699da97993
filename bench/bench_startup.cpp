// The start-up: the settings store, the sound bank, the shared state, the hero's sheets
// and the first scene, until its first frame is drawn.
#include <benchmark/benchmark.h>

#include "engine/app/app.h"
#include "engine/testing/harness.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::testing::HarnessOptions o;
    o.boot = [](engine::App& app) {
      quov::registerScenes(app.scenes());
      quov::boot(app);
    };
    o.options.assetsDir = QUOV_BENCH_ASSETS;
    engine::testing::Harness h(o);
    h.step(1);
    benchmark::DoNotOptimize(h.currentScene());
  }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
