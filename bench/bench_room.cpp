// The rooms' and screens' costs: one frame of every room (logic alone and with
// offscreen drawing) and every front-end screen drawn, each read against full-screen
// copies timed beside it in the same run (bench/floors.h), with the heap allocations a
// steady frame makes; building the four-door room with its pictures cached and not.
// A table of the ratios closes the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "runtime/mathx.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"
#include "floors.h"

// Every heap allocation of the process, SDL's included, goes through malloc; counted
// only while a steady frame is timed.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
void countOne() {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace
extern "C" {
void* malloc(size_t n) {
  countOne();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  countOne();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  countOne();
  return __libc_realloc(p, n);
}
}

namespace {
constexpr double kFrameMs = 1000.0 / 60;

engine::testing::HarnessOptions options(bool draw) {
  engine::testing::HarnessOptions o;
  o.boot = [](engine::App& app) {
    quov::randomGenerator().seed(1);
    quov::registerScenes(app.scenes());
    app.scenes().add("emptyStage", engine::makeScene<engine::Scene>());
    quov::boot(app);
  };
  o.options.assetsDir = QUOV_BENCH_ASSETS;
  o.draw = draw;
  return o;
}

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
void BM_BedroomFrameDrawn(benchmark::State& state) { frame(state, true); }

bench::Floors& floors() {
  static bench::Floors f;
  return f;
}

// Times body() once per iteration between two measurements of the floors, and reports
// the frame as plain and blended copies, with the allocations per frame.
template <class Body>
void timeAgainstFloors(benchmark::State& state, const std::string& name, Body body) {
  double plain0 = floors().plainMs(), blended0 = floors().blendedMs();
  gAllocations = 0;
  gCounting = true;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  gCounting = false;
  double plain = (plain0 + floors().plainMs()) / 2, blended = (blended0 + floors().blendedMs()) / 2;
  double n = double(std::max<int64_t>(1, state.iterations()));
  ms /= n;
  state.counters["plain_copies"] = ms / plain;
  state.counters["blended_copies"] = ms / blended;
  state.counters["allocs_per_frame"] = double(gAllocations.load()) / n;
  state.counters["share_of_frame"] = ms / kFrameMs;
  bench::record(name, ms, plain, blended);
}

// Any room's frame with the joystick held on its centre: the walk plays and every step
// of the loop runs, but the hero stays, so no door takes him elsewhere meanwhile.
void roomFrame(benchmark::State& state, const std::string& room, const std::string& key, bool draw,
               bool facingLeft = false) {
  engine::testing::Harness h(options(draw));
  quov::G().HEROspawnXY = key;
  h.app().scenes().gotoScene(room);
  h.step(2);
  if (auto* base = quov::G().ControlCircle.get()) {
    engine::Point c = base->contentCentre();
    h.app().input().queueTouch(engine::TouchPhase::Began, 1ull << 55, c.x, c.y);
    h.step(1);
  }
  if (auto* hero = quov::G().HERO.get()) hero->xScale = (facingLeft ? -1.0f : 1.0f) * std::fabs(hero->xScale);
  // Half a second: what stands still is kept at its drawn size, and the walk has gone
  // through its frames once.
  h.step(30);
  if (!draw) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) h.step(1);
    reportShare(state, t0, "share_of_frame");
  } else {
    timeAgainstFloors(state, room + (facingLeft ? " (hero left)" : ""), [&] { h.step(1); });
  }
  if (h.currentScene() != room) state.SkipWithError("the room was left during the run");
}

// A front-end screen as it stands after entering it, drawn again and again; drawing
// only, so a screen that hands over on a timer is still the one measured.
void screenFrame(benchmark::State& state, const std::string& screen) {
  engine::testing::Harness h(options(true));
  h.app().scenes().gotoScene(screen);
  h.step(3);
  engine::App& app = h.app();
  auto draw = [&] {
    app.renderer().beginFrame(app.metrics());
    app.renderer().drawTree(app.stage());
    app.renderer().endFrame();
  };
  draw();
  draw();
  timeAgainstFloors(state, "screen " + screen, draw);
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
BENCHMARK(BM_BedroomFrameDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BedroomBuildCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BedroomBuildUncached)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
  for (const quov::RoomEntry& e : quov::everyRoom()) {
    std::string r = e.room, k = e.key;
    benchmark::RegisterBenchmark(("BM_RoomFrameLogic/" + r).c_str(),
                                 [r, k](benchmark::State& s) { roomFrame(s, r, k, false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_RoomFrameDrawn/" + r).c_str(),
                                 [r, k](benchmark::State& s) { roomFrame(s, r, k, true); })
        ->Unit(benchmark::kMicrosecond);
  }
  // The hero's mirror image costs what his picture costs.
  benchmark::RegisterBenchmark("BM_RoomFrameDrawn/bedroom (hero left)", [](benchmark::State& s) {
    roomFrame(s, "bedroom", "coordinates", true, true);
  })->Unit(benchmark::kMicrosecond);
  for (const char* screen : quov::everyScreen()) {
    std::string n = screen;
    benchmark::RegisterBenchmark(("BM_ScreenDrawn/" + n).c_str(),
                                 [n](benchmark::State& s) { screenFrame(s, n); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::printTable(
      "Drawn frames against full-screen copies timed beside them "
      "(targets: a room at most 25 plain copies, a screen at most 10)");
  return 0;
}
