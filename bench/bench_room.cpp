// The rooms' logic: one frame of every room with nothing drawn, as a share of the 60 Hz
// frame; building the first room with its pictures cached and not. The drawn frames of
// play are bench_play's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"
#include "game_options.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60;

engine::testing::HarnessOptions options(bool draw) { return bench::gameOptions(960, 640, draw); }

// Wall time per iteration as a share of one 60 Hz frame.
void reportShare(benchmark::State& state, std::chrono::steady_clock::time_point t0, const char* name) {
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (state.iterations() > 0) state.counters[name] = ms / static_cast<double>(state.iterations()) / kFrameMs;
}

// The hero walking in circles under a held joystick: every step of the loop runs.
void holdJoystick(engine::testing::Harness& h) {
  auto* base = quov::G().ControlCircle.get();
  engine::Point c = base->contentCentre();
  h.app().input().queueTouch(engine::TouchPhase::Began, 1ull << 55, c.x, c.y);
  h.step(1);
  h.app().input().queueTouch(engine::TouchPhase::Moved, 1ull << 55, c.x + 40, c.y + 10);
  h.step(1);
}

void frame(benchmark::State& state, bool draw) {
  engine::testing::Harness h(options(draw));
  h.app().scenes().gotoScene("bedroom");
  h.step(2);
  holdJoystick(h);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) h.step(1);
  reportShare(state, t0, "share_of_frame");
}

void BM_BedroomFrameLogic(benchmark::State& state) { frame(state, false); }

// Any room's frame with the joystick held on its centre: the walk plays and every step
// of the loop runs, but the hero stays, so no door takes him elsewhere meanwhile.
void roomFrame(benchmark::State& state, const std::string& room, const std::string& key) {
  engine::testing::Harness h(options(false));
  quov::G().HEROspawnXY = key;
  h.app().scenes().gotoScene(room);
  h.step(2);
  if (auto* base = quov::G().ControlCircle.get()) {
    engine::Point c = base->contentCentre();
    h.app().input().queueTouch(engine::TouchPhase::Began, 1ull << 55, c.x, c.y);
    h.step(1);
  }
  // Half a second: what stands still is kept at its drawn size, and the walk has gone
  // through its frames once.
  h.step(30);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) h.step(1);
  reportShare(state, t0, "share_of_frame");
  if (h.currentScene() != room) state.SkipWithError("the room was left during the run");
}

// Share of a 60 Hz frame per iteration, from the library's own (pausable) timing.
benchmark::Counter frameShare() {
  return benchmark::Counter(kFrameMs / 1000.0,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Entering the room and drawing its first frame. Cached: its pictures were loaded by
// an earlier entry; uncached: a fresh game that has loaded none of them.
void build(benchmark::State& state, bool cached) {
  std::unique_ptr<engine::testing::Harness> h;
  auto fresh = [&] {
    h.reset();
    h = std::make_unique<engine::testing::Harness>(options(true));
    h->step(1);
  };
  fresh();
  h->app().scenes().gotoScene("bedroom");
  h->step(2);
  for (auto _ : state) {
    state.PauseTiming();
    if (cached) {
      h->app().scenes().gotoScene("emptyStage");
      h->step(1);
      h->app().scenes().removeScene("bedroom");
    } else {
      fresh();
    }
    state.ResumeTiming();
    h->app().scenes().gotoScene("bedroom");
    h->step(1);
  }
  state.counters["frames"] = frameShare();
}

void BM_BedroomBuildCached(benchmark::State& state) { build(state, true); }
void BM_BedroomBuildUncached(benchmark::State& state) { build(state, false); }

}  // namespace

BENCHMARK(BM_BedroomFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BedroomBuildCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BedroomBuildUncached)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
  for (const quov::RoomEntry& e : quov::everyRoom()) {
    std::string r = e.room, k = e.key;
    benchmark::RegisterBenchmark(("BM_RoomFrameLogic/" + r).c_str(),
                                 [r, k](benchmark::State& s) { roomFrame(s, r, k); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
