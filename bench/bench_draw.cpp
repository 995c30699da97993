// The cost of drawing a busy room's frame at 960 × 640 offscreen, read against
// full-screen texture copies timed beside it (bench/floors.h): the counters say how
// many plain and blended copies the frame is worth. Pictures are generated into a
// scratch folder, so no asset files are needed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"
#include "floors.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kW = 960, kH = 640;

void writePng(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = colour(x, y);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// The scratch folder with a background sheet, the darkness mask and a hero-like sheet.
struct Pictures {
  std::filesystem::path dir;
  Pictures() {
    dir = std::filesystem::temp_directory_path() / ("quov_bench_draw_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // 5 × 5 frames of 192.4 × 128.4, a fifth of the sheet each, like the rooms'.
    writePng((dir / "background.png").string(), 962, 642, [](int x, int y) {
      return 0xff000000u | uint32_t((x * 255 / 962) << 16) | uint32_t((y * 255 / 642) << 8) | 0x40u;
    });
    // Black with a soft transparent hole in the middle.
    writePng((dir / "mask.png").string(), 990, 990, [](int x, int y) {
      float d = std::hypot(x - 495.0f, y - 495.0f) / 495.0f;
      int a = static_cast<int>(std::clamp((d - 0.15f) * 2.5f, 0.0f, 1.0f) * 255);
      return uint32_t(a) << 24;
    });
    // 4 × 3 frames of 128 × 128.
    writePng((dir / "hero.png").string(), 512, 384, [](int x, int y) {
      bool body = std::hypot(x % 128 - 64.0f, y % 128 - 64.0f) < 50;
      return body ? 0xffc08040u : 0u;
    });
  }
  ~Pictures() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Pictures& pictures() {
  static Pictures p;
  return p;
}

ScreenMetrics metrics() {
  ScreenMetrics m;
  m.contentWidth = m.realWidth = kW;
  m.contentHeight = m.realHeight = kH;
  return m;
}

enum Part { kTiles = 1, kSprites = 2, kMask = 4, kButtons = 8, kAll = 15 };

void buildRoom(Group& root, int parts) {
  auto& level = root.add<Group>();
  auto bg = std::make_shared<ImageSheet>("background.png", 192.4f, 128.4f, 25, 962, 642);
  for (int i = 0; i < 25 && (parts & kTiles); ++i) {
    auto& tile = level.add<Sprite>(bg, std::vector<Sequence>{});
    tile.setFrame(i + 1);
    tile.anchorX = tile.anchorY = 0;
    tile.setPosition(192.0f * (i % 5), 128.0f * (i / 5));
  }
  auto hero = std::make_shared<ImageSheet>("hero.png", 128, 128, 12, 512, 384);
  for (int i = 0; i < 20 && (parts & kSprites); ++i) {
    auto& s = level.add<Sprite>(hero, std::vector<Sequence>{});
    s.setFrame(1 + i % 12);
    s.setPosition(60.0f + 45 * i, 200.0f + 20 * (i % 7));
    s.setScale(0.6f + 0.02f * i);
    if (i % 4 == 0) s.xScale = -s.xScale;
    if (i % 10 == 3) s.rotation = 25;  // a turning object or two, like the rings
  }
  if (parts & kMask) {
    auto& mask = root.add<Image>("mask.png", 990, 990);
    mask.setPosition(kW / 2.0f, kH / 2.0f);
    mask.setScale(2.1f);
  }
  for (int i = 0; i < 12 && (parts & kButtons); ++i) {
    auto& b = root.add<Group>();
    b.setPosition(100.0f + 150 * (i % 6), 420.0f + 90 * (i / 6));
    auto& shape = b.add<RoundedRect>(130, 60, 12);
    shape.fill = Paint::gradient({0.34f, 0.12f, 0.12f, 1}, {0.1f, 0.1f, 0.1f, 1});
    shape.strokeColor = {0, 0, 0, 1};
    shape.strokeWidth = 4;
    auto& label = b.add<Text>(i % 2 ? "Yes" : "Выйти", Font{22, i % 2 == 1});
    label.color = {0.9f, 0.9f, 0.9f, 1};
  }
}

bench::Floors& floors() {
  static bench::Floors f;
  return f;
}

void BM_DrawRoomFrame(benchmark::State& state) {
  Assets assets(pictures().dir.string());
  TextEngine text;
  setTextMeasurer(&text);
  auto renderer = makeOffscreenRenderer(kW, kH, assets, text);
  Group root;
  buildRoom(root, int(state.range(0)));
  ScreenMetrics m = metrics();
  // The first frame loads and uploads every picture; a room's steady state does not.
  renderer->beginFrame(m);
  renderer->drawTree(root);
  renderer->endFrame();
  double plain0 = floors().plainMs(), blended0 = floors().blendedMs();
  auto t0 = Clock::now();
  long long n = 0;
  for (auto _ : state) {
    renderer->beginFrame(m);
    renderer->drawTree(root);
    renderer->endFrame();
    ++n;
  }
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / double(std::max(1LL, n));
  double plain = (plain0 + floors().plainMs()) / 2, blended = (blended0 + floors().blendedMs()) / 2;
  state.counters["plain_copies"] = ms / plain;
  state.counters["blended_copies"] = ms / blended;
  bench::record("synthetic room, parts " + std::to_string(state.range(0)), ms, plain, blended);
  state.counters["frame_share"] = ms / (1000.0 / 60);  // of the 16.7 ms frame
  state.counters["texture_MB"] = double(renderer->textureMemoryBytes()) / (1 << 20);
  setTextMeasurer(nullptr);
}
// The whole frame, then each part alone to see where the time goes.
BENCHMARK(BM_DrawRoomFrame)->Unit(benchmark::kMillisecond)->Arg(kAll)->Arg(kTiles)->Arg(kSprites)->Arg(kMask)->Arg(kButtons);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::printTable("Synthetic frames against full-screen copies timed beside them");
  return 0;
}
