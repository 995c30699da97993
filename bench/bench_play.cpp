// The frames a player gets, drawn offscreen as the headless game draws them: every room
// standing, walking diagonally and along the floor's width under a held joystick, at
// 960 × 640, 1280 × 720 and 1920 × 1080; a door slide each way through the bedroom's
// real doors; a death's zoom; each ending played through its zoom; each screen's first
// frame and its steady frame.
//
// Frames are timed in batches, and each batch is followed by a batch of plain
// full-screen copies of the same size (bench/floors.h): a batch's ratio is its mean
// frame over that copy, and a row's ratio is the median of its batches' ratios, so a
// slow phase of the machine lifts a frame and its floor together. Each row also gives
// its first frame and its worst frame in copies, the bytes of kept pictures after its
// last frame and at their peak, and the heap allocations per frame after the first.
// A table with the targets closes the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "floors.h"
#include "game_options.h"
#include "game/play.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"

namespace {

using engine::Point;
using engine::TouchPhase;
using engine::testing::Harness;
using Clock = std::chrono::steady_clock;

constexpr int kFloorCopies = 20;  // per floor batch
constexpr uint64_t kKnobSource = 1ull << 55;

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{960, 640}, {1280, 720}, {1920, 1080}};

std::string sizeName(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

bench::Floors& floorsFor(Size s) {
  static std::map<std::pair<int, int>, std::unique_ptr<bench::Floors>> floors;
  auto& f = floors[{s.w, s.h}];
  if (!f) f = std::make_unique<bench::Floors>(s.w, s.h);
  return *f;
}

// What the kept pictures hold, in bytes. The renderer reports its textures as one
// figure today; the kept copies are most of it in play.
size_t keptBytes(engine::App& app) { return app.renderer().textureMemoryBytes(); }

double median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One line of the closing table.
struct Line {
  std::string name;
  double ratio = NAN, first = NAN, worst = NAN;  // in plain copies
  double frameMs = NAN, plainMs = NAN;
  double keptMB = NAN, peakMB = NAN;
  double allocs = NAN;  // per frame after the first
  double cold = NAN;    // a screen's very first entry, in copies
  double target = NAN;  // the most copies the row's frames may cost
  double firstTarget = NAN;
  double worstTarget = NAN;  // a slide: every one of its frames
  bool allocFree = false;  // walking, slides and zooms allocate nothing after their first frame
  std::string note;
};

std::vector<Line>& table() {
  static std::vector<Line> t;
  return t;
}

// The frames of one row, batch by batch.
class Meter {
 public:
  Meter(engine::App& app, Size size) : app_(app), floors_(floorsFor(size)) {}

  enum class Kind { Skip, First, Steady };
  // Runs one frame and times it; kindAfter() then says what it was. A first frame
  // (entering a scene, a slide's or a zoom's start) is read on its own and left out
  // of its batch and of the allocations; a skipped one (walking up to a door) only
  // counts toward the kept pictures' peak.
  template <class F, class K>
  void frameIf(F&& run, K&& kindAfter) {
    long long a0 = bench::allocationsSoFar();
    auto t0 = Clock::now();
    run();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    long long a = bench::allocationsSoFar() - a0;
    size_t kept = keptBytes(app_);
    peak_ = std::max(peak_, kept);
    last_ = kept;
    Kind k = kindAfter();
    if (k == Kind::Skip) return;
    timedMs_ += ms;
    if (k == Kind::First) {
      firstMs_.push_back(ms);
      return;
    }
    batch_.push_back(ms);
    allocs_ += a;
    ++steadyFrames_;
  }
  template <class F>
  void frame(F&& run, bool first = false) {
    frameIf(run, [first] { return first ? Kind::First : Kind::Steady; });
  }
  size_t framesInBatch() const { return batch_.size() + firstMs_.size(); }
  // Closes the batch: its floor is timed now, beside it.
  void endBatch() {
    double floor = floors_.plainBatchMs(kFloorCopies);
    floorMs_.push_back(floor);
    for (double f : firstMs_) firstRatios_.push_back(f / floor);
    firstMs_.clear();
    if (!batch_.empty()) {
      double sum = 0;
      for (double ms : batch_) {
        sum += ms;
        worst_ = std::max(worst_, ms / floor);
      }
      double mean = sum / static_cast<double>(batch_.size());
      ratios_.push_back(mean / floor);
      means_.push_back(mean);
    }
    batch_.clear();
  }

  // The row's figures, into the benchmark's counters and the closing table.
  void report(benchmark::State& state, Line line) {
    if (!batch_.empty() || !firstMs_.empty()) endBatch();
    line.ratio = median(ratios_);
    line.first = median(firstRatios_);
    line.worst = ratios_.empty() ? NAN : worst_;
    line.frameMs = median(means_);
    line.plainMs = median(floorMs_);
    line.keptMB = static_cast<double>(last_) / (1 << 20);
    line.peakMB = static_cast<double>(peak_) / (1 << 20);
    line.allocs = steadyFrames_ ? static_cast<double>(allocs_) / static_cast<double>(steadyFrames_) : NAN;
    state.SetIterationTime(timedMs_ / 1000);
    if (!std::isnan(line.ratio)) state.counters["plain_copies"] = line.ratio;
    if (!std::isnan(line.first)) state.counters["first_copies"] = line.first;
    if (!std::isnan(line.worst)) state.counters["worst_copies"] = line.worst;
    state.counters["kept_MB"] = line.keptMB;
    state.counters["kept_peak_MB"] = line.peakMB;
    if (!std::isnan(line.allocs)) state.counters["allocs_per_frame"] = line.allocs;
    state.SetLabel(line.name);
    for (Line& l : table())
      if (l.name == line.name) {
        l = line;
        return;
      }
    table().push_back(line);
  }

 private:
  engine::App& app_;
  bench::Floors& floors_;
  std::vector<double> batch_, firstMs_;
  std::vector<double> ratios_, firstRatios_, means_, floorMs_;
  double worst_ = 0, timedMs_ = 0;
  long long allocs_ = 0, steadyFrames_ = 0;
  size_t peak_ = 0, last_ = 0;
};

engine::testing::HarnessOptions options(Size size) { return bench::gameOptions(size.w, size.h); }

// A finger on the joystick, held as a player holds it.
class Knob {
 public:
  explicit Knob(Harness& h) : h_(h) {}
  ~Knob() { lift(); }
  // Puts the finger down on the base (one frame), unless it is down already.
  void press() {
    if (down_ || !quov::G().ControlCircle) return;
    centre_ = quov::G().ControlCircle->contentCentre();
    h_.app().input().queueTouch(TouchPhase::Began, kKnobSource, centre_.x, centre_.y);
    down_ = true;
    h_.step(1);
  }
  // Moves it to (dx, dy) design units from the base's centre; the next frame reads it.
  void hold(float dx, float dy) {
    const float s = quov::SCALE();
    h_.app().input().queueTouch(TouchPhase::Moved, kKnobSource, centre_.x + dx * s, centre_.y + dy * s);
  }
  void lift() {
    if (!down_) return;
    h_.app().input().queueTouch(TouchPhase::Ended, kKnobSource, centre_.x, centre_.y);
    down_ = false;
  }

 private:
  Harness& h_;
  Point centre_{};
  bool down_ = false;
};

std::unique_ptr<Harness> enterRoom(Size size, const std::string& room, const std::string& key) {
  auto h = std::make_unique<Harness>(options(size));
  quov::G().HEROspawnXY = key;
  h->app().scenes().gotoScene(room);
  h->step(2);
  // Half a second: what stands still is kept at its drawn size.
  h->step(30);
  return h;
}

// A room's own check: it is still the room drawn, the hero alive in it.
std::string roomLeft(Harness& h, const std::string& room) {
  if (h.currentScene() != room) return "left for " + h.currentScene();
  if (!quov::G().HERO) return "the hero died";
  return {};
}

enum class Walk { Standing, Diagonal, AlongX };

const char* walkName(Walk w) {
  switch (w) {
    case Walk::Standing: return "standing";
    case Walk::Diagonal: return "walking diagonally";
    case Walk::AlongX: return "walking along x";
  }
  return "?";
}

// Standing: no finger on the screen. Walking: the knob held at full reach toward the
// room's middle, then back, batch by batch, so the hero goes to and fro from the door
// he came in by and never reaches another.
void roomRow(benchmark::State& state, const std::string& room, const std::string& key, Walk walk, Size size) {
  for (auto _ : state) {
    auto h = enterRoom(size, room, key);
    Meter meter(h->app(), size);
    const std::string drawn = h->currentScene();
    Knob knob(*h);
    Point dir{0, 0};
    if (walk != Walk::Standing) {
      knob.press();
      Point at = quov::play::heroOffset().value_or(Point{0, 0});
      dir.x = at.x > 1 ? -1.0f : 1.0f;
      dir.y = walk == Walk::AlongX ? 0.0f : (at.y > 1 ? -1.0f : 1.0f);
      float len = std::hypot(dir.x, dir.y);
      dir = {dir.x / len * 70, dir.y / len * 70};
    }
    const int batches = walk == Walk::Standing ? 5 : 6;
    for (int b = 0; b < batches; ++b) {
      if (walk != Walk::Standing) {
        float sign = b % 2 ? -1.0f : 1.0f;
        knob.hold(dir.x * sign, dir.y * sign);
      }
      for (int i = 0; i < 10; ++i) meter.frame([&] { h->step(1); }, walk != Walk::Standing && b == 0 && i == 0);
      meter.endBatch();
    }
    knob.lift();
    Line line;
    line.name = drawn + " " + walkName(walk) + (size.w == 960 ? "" : " @" + sizeName(size));
    line.target = walk == Walk::Standing ? 6 : 10;
    line.allocFree = walk != Walk::Standing;
    line.note = roomLeft(*h, room);
    meter.report(state, line);
    if (!line.note.empty()) state.SkipWithError(line.note.c_str());
  }
}

// Walks the hero through the offsets in turn (untimed), then holds the knob toward the
// door and times every frame of the slide that follows, from the frame that starts
// the change (the next room built: the slide's first frame) to the frame that ends it.
// Each batch is one slide, from a fresh entry into the bedroom.
struct Slide {
  const char* name;
  std::vector<Point> path;  // circle offsets from the room's middle
  Point door;               // beyond the door
  const char* to;
};

void slideRow(benchmark::State& state, const Slide& slide) {
  const Size size{960, 640};
  for (auto _ : state) {
    auto h = std::make_unique<Harness>(options(size));
    Meter meter(h->app(), size);
    std::string note;
    for (int b = 0; b < 4 && note.empty(); ++b) {
      quov::G().HEROspawnXY = "coordinates";
      h->app().scenes().gotoScene("bedroom");
      h->step(2);
      for (Point p : slide.path) quov::play::walk(*h, p.x, p.y);
      Knob knob(*h);
      knob.press();
      bool started = false, ended = false;
      for (int i = 0; i < 400 && !ended; ++i) {
        if (!started) {
          Point at = quov::play::circleOffset().value_or(slide.door);
          Point d{slide.door.x - at.x, slide.door.y - at.y};
          float len = std::max(1.0f, std::hypot(d.x, d.y));
          knob.hold(d.x / len * 70, d.y / len * 70);
        }
        meter.frameIf([&] { h->step(1); }, [&] {
          bool changing = h->app().scenes().isChanging();
          if (!started) {
            started = changing;
            return changing ? Meter::Kind::First : Meter::Kind::Skip;
          }
          ended = !changing;
          return Meter::Kind::Steady;
        });
      }
      knob.lift();
      h->step(1);
      if (!started) note = "no slide began";
      else if (h->currentScene() != slide.to) note = "the slide led to " + h->currentScene();
      meter.endBatch();
    }
    Line line;
    line.name = slide.name;
    line.target = 12;
    line.firstTarget = 12;
    line.worstTarget = 12;
    line.allocFree = true;
    line.note = note;
    meter.report(state, line);
    if (!note.empty()) state.SkipWithError(note.c_str());
  }
}

// Times a scene change frame by frame once it has begun, in batches of `perBatch`
// frames; its first frame (the next scene built) on its own.
template <class Start>
std::string changeFrames(Harness& h, Meter& meter, int perBatch, Start start) {
  start();
  bool started = false, ended = false;
  for (int i = 0; i < 600 && !ended; ++i) {
    meter.frameIf([&] { h.step(1); }, [&] {
      bool changing = h.app().scenes().isChanging();
      if (!started) {
        started = changing;
        return changing ? Meter::Kind::First : Meter::Kind::Skip;
      }
      ended = !changing;
      return Meter::Kind::Steady;
    });
    if (started && static_cast<int>(meter.framesInBatch()) >= perBatch) meter.endBatch();
  }
  return started ? std::string() : "no change began";
}

// The hero killed where he stands in the bedroom: half a second, then the zoom to the
// game-over screen.
void deathRow(benchmark::State& state) {
  const Size size{960, 640};
  for (auto _ : state) {
    auto h = enterRoom(size, "bedroom", "coordinates");
    Meter meter(h->app(), size);
    std::string note = changeFrames(*h, meter, 18, [] {
      if (auto* hero = quov::G().HERO.get()) hero->KILL = 1;
    });
    Line line;
    line.name = "bedroom death zoom to " + h->currentScene();
    line.target = 15;
    line.allocFree = true;
    line.note = note;
    meter.report(state, line);
    if (!note.empty()) state.SkipWithError(note.c_str());
  }
}

// An ending entered from the room that leads to it, played through its whole zoom.
void endingRow(benchmark::State& state, const std::string& ending) {
  const Size size{960, 640};
  for (auto _ : state) {
    auto h = enterRoom(size, "bedroom", "coordinates");
    Meter meter(h->app(), size);
    h->app().scenes().gotoScene(ending);
    meter.frame([&] { h->step(1); }, true);
    const std::string drawn = h->currentScene();
    // 4 s of zoom and a little more, batch by batch.
    for (int b = 0; b < 10; ++b) {
      for (int i = 0; i < 25; ++i) meter.frame([&] { h->step(1); });
      meter.endBatch();
    }
    Line line;
    line.name = drawn + " zoom";
    line.target = 12;
    line.allocFree = true;
    if (h->currentScene() != ending) line.note = "left for " + h->currentScene();
    meter.report(state, line);
    if (!line.note.empty()) state.SkipWithError(line.note.c_str());
  }
}

// The scene a frame showed: the screen asked for, also while it hands over (the
// logo's first frame already fades to info5), else whatever replaced it.
std::string drawnScene(Harness& h, const std::string& screen) {
  if (h.currentScene() == screen) return screen;
  if (h.app().scenes().isChanging() && h.previousScene() == screen) {
    return screen + " (handing over to " + h.currentScene() + ")";
  }
  return h.currentScene();
}

// A screen's first frame, entering it again from an empty stage (its pictures read
// before), and its steady frame once everything on it has come to rest (an ending's
// zoom takes 4 s). A screen that hands over by itself (the logo, the loading screen)
// is drawn again and again as it stands when entered, without stepping, so that the
// row still draws the screen it names.
void screenRows(benchmark::State& state, const std::string& screen, bool first) {
  const Size size{960, 640};
  constexpr int kSettle = 260, kSteady = 50;
  for (auto _ : state) {
    auto h = std::make_unique<Harness>(options(size));
    // The Russian group sees info1; everyone else goes straight on to the menu. The
    // loading screen leads into a room.
    if (screen == "info1") quov::G().LANGUAGE = "ru";
    if (screen == "loading") quov::G().ROOM_LOAD = "bedroom";
    engine::App& app = h->app();
    auto enter = [&](int frames) {
      app.scenes().gotoScene("emptyStage");
      h->step(1);
      app.scenes().removeScene(screen);
      app.scenes().gotoScene(screen);
      if (frames) h->step(frames);
    };
    Meter meter(app, size);
    std::string drawn;
    bool stays = true;
    double cold = NAN;
    if (first) {
      // The very first entry of a fresh game: pictures read from their files, texts
      // laid out for the first time. Then it stays a while, as a player sees it before
      // coming back: the row's entries are those of a screen seen before.
      app.scenes().gotoScene("emptyStage");
      h->step(1);
      auto t0 = Clock::now();
      app.scenes().gotoScene(screen);
      h->step(1);
      double coldMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      cold = coldMs / floorsFor(size).plainBatchMs(kFloorCopies);
      h->step(80);
      for (int b = 0; b < 5; ++b) {
        app.scenes().gotoScene("emptyStage");
        h->step(1);
        app.scenes().removeScene(screen);
        meter.frame([&] {
          app.scenes().gotoScene(screen);
          h->step(1);
        }, true);
        drawn = drawnScene(*h, screen);
        meter.endBatch();
      }
    } else {
      enter(kSettle + kSteady + 10);
      stays = h->currentScene() == screen;
      enter(stays ? kSettle : 0);
      drawn = drawnScene(*h, screen);
      auto draw = [&] {
        if (stays) {
          h->step(1);
        } else {
          app.renderer().beginFrame(app.metrics());
          app.renderer().drawTree(app.stage());
          app.renderer().endFrame();
        }
      };
      draw();
      for (int b = 0; b < 5; ++b) {
        for (int i = 0; i < kSteady / 5; ++i) meter.frame(draw);
        meter.endBatch();
      }
      if (h->currentScene() != screen) drawn += " then " + h->currentScene();
    }
    Line line;
    line.name = "screen " + drawn + (first ? " first frame" : stays ? " steady" : " steady (drawn, not stepped)");
    if (first) {
      line.firstTarget = 10;
      line.cold = cold;
      state.counters["cold_first_copies"] = cold;
    } else {
      line.target = 5;
    }
    if (drawn.rfind(screen, 0) != 0) line.note = "drew " + drawn + ", not " + screen;
    meter.report(state, line);
    if (!line.note.empty()) state.SkipWithError(line.note.c_str());
  }
}

bool over(double v, double target) { return !std::isnan(v) && !std::isnan(target) && v > target; }

void printTable() {
  if (table().empty()) return;
  std::printf(
      "\nFrames of play against plain full-screen copies of the same size, timed beside each batch\n"
      "(copies: median of the batches; first and worst: single frames; cold: a screen's first\n"
      "entry in a fresh game, its first: entered again after a while; kept MB: the renderer's\n"
      "textures after the row and at its peak; allocs: per frame after the first)\n");
  std::printf("%-56s %7s %6s %7s %7s %7s %8s %8s %8s %8s %9s  %s\n", "frame", "copies", "target", "first",
              "cold", "worst", "ms", "plain ms", "kept MB", "peak MB", "allocs/f", "over");
  auto num = [](double v, const char* fmt) {
    char b[32];
    if (std::isnan(v)) return std::string("-");
    std::snprintf(b, sizeof b, fmt, v);
    return std::string(b);
  };
  for (const Line& l : table()) {
    std::string flags;
    if (over(l.ratio, l.target)) flags += " copies";
    if (over(l.first, l.firstTarget)) flags += " first";
    if (over(l.worst, l.worstTarget)) flags += " worst";
    if (over(l.peakMB, 64)) flags += " kept";
    if (l.allocFree && l.allocs > 0) flags += " allocs";
    if (!l.note.empty()) flags += " (" + l.note + ")";
    double target = std::isnan(l.target) ? l.firstTarget : l.target;
    std::printf("%-56s %7s %6s %7s %7s %7s %8s %8s %8s %8s %9s %s\n", l.name.c_str(), num(l.ratio, "%.1f").c_str(),
                num(target, "%.0f").c_str(), num(l.first, "%.1f").c_str(), num(l.cold, "%.1f").c_str(),
                num(l.worst, "%.1f").c_str(),
                num(l.frameMs, "%.2f").c_str(), num(l.plainMs, "%.3f").c_str(), num(l.keptMB, "%.1f").c_str(),
                num(l.peakMB, "%.1f").c_str(), num(l.allocs, "%.2f").c_str(), flags.c_str());
  }
}

template <class F>
void add(const std::string& name, F fn) {
  benchmark::RegisterBenchmark(name.c_str(), fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  for (Size size : kSizes) {
    for (const quov::RoomEntry& e : quov::everyRoom()) {
      std::string r = e.room, k = e.key;
      for (Walk w : {Walk::Standing, Walk::Diagonal, Walk::AlongX}) {
        std::string name = "BM_Room/" + sizeName(size) + "/" + r + "/" + walkName(w);
        add(name, [=](benchmark::State& s) { roomRow(s, r, k, w, size); });
      }
    }
  }
  // Up through the door at the top to the hall; left through the door at the side to
  // the kitchen: the ways the chapter's first room is left.
  static const Slide kSlides[] = {
      {"bedroom to hall slide (vertical)", {{150, 60}, {150, -150}, {0, -150}}, {0, -280}, "hall"},
      {"bedroom to kitchen slide (horizontal)", {{150, 60}, {150, -150}, {0, -150}, {-200, -100}, {-200, 0}},
       {-470, 20}, "kitchen"},
  };
  for (const Slide& sl : kSlides) add(std::string("BM_Slide/") + sl.to, [&sl](benchmark::State& s) { slideRow(s, sl); });
  add("BM_DeathZoom/bedroom", deathRow);
  for (const char* ending : {"end", "endPart2", "end2Part2"}) {
    std::string n = ending;
    add("BM_EndingZoom/" + n, [n](benchmark::State& s) { endingRow(s, n); });
  }
  for (const char* screen : quov::everyScreen()) {
    std::string n = screen;
    add("BM_ScreenFirst/" + n, [n](benchmark::State& s) { screenRows(s, n, true); });
    add("BM_ScreenSteady/" + n, [n](benchmark::State& s) { screenRows(s, n, false); });
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable();
  return 0;
}
