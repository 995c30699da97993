// The start-up: the settings store, the sound bank, the shared state, the hero's sheets
// and the first scene, until its first frame is drawn offscreen (headless, at most
// 30 ms).
#include <benchmark/benchmark.h>

#include "engine/testing/harness.h"
#include "game_options.h"

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::testing::Harness h(bench::gameOptions());
    h.step(1);
    benchmark::DoNotOptimize(h.currentScene());
  }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
