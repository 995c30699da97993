// A window's frame against the headless frame of the same stage: the game steps as in
// play (standing, then walking diagonally under a held joystick), and each stepped
// stage is drawn once by a window renderer and once by an offscreen one of the same
// size, timed one beside the other. A row's ratio is the median of the frames' window
// over headless ratios (wall time; and this process's processor time, since a present
// waits on the display server's copy); it also says which path the window took (the software
// compositor or the GPU's geometry). Needs a display (X, or Xvfb under xvfb-run):
// without DISPLAY every row is skipped.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/register_scenes.h"
#include "game_options.h"
#include "runtime/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::testing::Harness;
constexpr uint64_t kKnobSource = 1ull << 55;

double median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

engine::Point knobCentre() {
  return quov::G().ControlCircle ? quov::G().ControlCircle->contentCentre() : engine::Point{};
}

// This thread's processor time in ms: a window's present waits on the display server,
// which copies the frame in its own process.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Timed {
  double ms, cpuMs, endMs;  // endMs: endFrame alone (a window's present)
};

Timed timeFrame(engine::Renderer& r, engine::App& app) {
  double c0 = threadCpuMs();
  auto t0 = Clock::now();
  r.beginFrame(app.metrics());
  r.drawTree(app.stage());
  auto t1 = Clock::now();
  r.endFrame();
  auto t2 = Clock::now();
  return {std::chrono::duration<double, std::milli>(t2 - t0).count(), threadCpuMs() - c0,
          std::chrono::duration<double, std::milli>(t2 - t1).count()};
}

void windowRow(benchmark::State& state, const std::string& room, bool walk, int w, int h) {
  for (auto _ : state) {
    if (!std::getenv("DISPLAY")) {
      state.SkipWithError("no DISPLAY: run under xvfb-run");
      return;
    }
    Harness hs(bench::gameOptions(w, h));
    engine::App& app = hs.app();
    for (const quov::RoomEntry& e : quov::everyRoom())
      if (e.room == room) quov::G().HEROspawnXY = e.key;
    app.scenes().gotoScene(room);
    hs.step(32);
    engine::WindowSpec size;
    size.width = w;
    size.height = h;
    auto window = engine::makeWindowRenderer(size, app.assets(), app.text());
    auto headless = engine::makeOffscreenRenderer(w, h, app.assets(), app.text());
    if (!window || !headless) {
      state.SkipWithError("no window");
      return;
    }
    if (walk) {
      engine::Point c = knobCentre();
      app.input().queueTouch(engine::TouchPhase::Began, kKnobSource, c.x, c.y);
      hs.step(1);
      app.input().queueTouch(engine::TouchPhase::Moved, kKnobSource, c.x + 50, c.y + 50);
    }
    std::vector<double> ratios, cpuRatios, winMs, headMs, presentMs;
    const int kFrames = 300, kWarm = 20;
    for (int i = 0; i < kFrames; ++i) {
      if (walk && i % 60 == 30) {
        engine::Point c = knobCentre();
        float s = (i / 60) % 2 ? 1.0f : -1.0f;
        app.input().queueTouch(engine::TouchPhase::Moved, kKnobSource, c.x + 50 * s, c.y + 50 * s);
      }
      hs.step(1);
      SDL_PumpEvents();
      Timed hm = timeFrame(*headless, app);
      Timed wm = timeFrame(*window, app);
      if (i < kWarm) continue;
      headMs.push_back(hm.ms);
      winMs.push_back(wm.ms);
      presentMs.push_back(wm.endMs);
      ratios.push_back(wm.ms / hm.ms);
      if (hm.cpuMs > 0) cpuRatios.push_back(wm.cpuMs / hm.cpuMs);
    }
    engine::RouteCounts routes = window->routeCounts();
    bool software = routes[size_t(engine::Route::Geometry)] == 0;
    double ratio = median(ratios);
    state.SetIterationTime(median(winMs) / 1000);
    state.counters["window_over_headless"] = ratio;
    state.counters["window_ms"] = median(winMs);
    state.counters["headless_ms"] = median(headMs);
    state.counters["window_cpu_over_headless"] = median(cpuRatios);
    state.counters["present_ms"] = median(presentMs);
    state.counters["software"] = software;
    std::printf("%-26s window %5.2f ms (present %4.2f)  headless %5.2f ms  ratio %4.2f (target 1.5)  CPU %4.2f  %s\n",
                (room + (walk ? " walking" : " standing") + " " + std::to_string(w) + "x" + std::to_string(h)).c_str(),
                median(winMs), median(presentMs), median(headMs), ratio, median(cpuRatios),
                software ? "software compositor" : "GPU geometry");
  }
}

}  // namespace

int main(int argc, char** argv) {
  struct Row {
    const char* room;
    bool walk;
    int w, h;
  };
  static const Row kRows[] = {{"bedroom", false, 960, 640}, {"bedroom", true, 960, 640},
                              {"kitchen", true, 960, 640},  {"bedroom", false, 1280, 720},
                              {"bedroom", true, 1280, 720}};
  for (const Row& r : kRows) {
    std::string name = std::string("BM_Window/") + r.room + (r.walk ? "/walking/" : "/standing/") +
                       std::to_string(r.w) + "x" + std::to_string(r.h);
    benchmark::RegisterBenchmark(name.c_str(), [&r](benchmark::State& s) { windowRow(s, r.room, r.walk, r.w, r.h); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
