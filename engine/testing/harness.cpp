/*
 * Assembles an App from test services and lets test code drive it. The constructor builds the
 * services in dependency order, hands them to the App, then runs the boot function and opens an
 * optional first scene. After that step() advances time: it sets the manual clock and runs one app
 * frame, and the input helpers queue their events before calling it. Lookups and descriptions walk
 * the live stage tree, hidden objects included.
 */
#include "engine/testing/harness.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/ads/ads.h"
#include "engine/app/platform.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"
#include "engine/scene/scene.h"

namespace engine::testing {
namespace {

std::string makeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quovand-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so tmpl ends up as the real path. An
  // empty result makes the constructor leave ownsDataDir_ false, and the destructor then deletes
  // nothing.
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Group: return "group";
    case Kind::Image: return "image";
    case Kind::Sprite: return "sprite";
    case Kind::Rect: return "rect";
    case Kind::RoundedRect: return "roundedRect";
    case Kind::Circle: return "circle";
    case Kind::Text: return "text";
  }
  return "?";
}

std::string number(float v) {
  std::ostringstream s;
  s.precision(6);
  s << (v == 0 ? 0.0f : v);  // never "-0"
  return s.str();
}

// A parent's line comes before its children, which are indented two spaces more. x and y are the
// object's own, not summed with those of its parents.
void describe(const DisplayObject& o, int depth, std::ostringstream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << (o.name.empty() ? "-" : o.name) << ' '
      << kindName(o.kind()) << " (" << number(o.x) << ", " << number(o.y) << ") "
      << (o.isVisible ? "visible" : "hidden");
  if (o.kind() == Kind::Sprite) {
    const auto& s = static_cast<const Sprite&>(o);
    out << " sequence=" << s.sequence() << " frame=" << s.frame() << (s.isPlaying() ? " playing" : "");
  } else if (o.kind() == Kind::Text) {
    out << " \"" << static_cast<const Text&>(o).text() << '"';
  }
  out << '\n';
  if (o.kind() == Kind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (size_t i = 0; i < g.numChildren(); ++i) describe(*g.child(i), depth + 1, out);
  }
}

// The search goes on inside a group whose own name matched, so nested objects of the same name are
// all collected, outer ones first.
void collectNamed(const DisplayObject& o, std::string_view name, std::vector<DisplayObject*>& out) {
  if (o.name == name) out.push_back(const_cast<DisplayObject*>(&o));
  if (o.kind() == Kind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (size_t i = 0; i < g.numChildren(); ++i) collectNamed(*g.child(i), name, out);
  }
}

}  // namespace

Harness::Harness(HarnessOptions o) {
  Options options = o.options;
  options.headless = true;
  if (options.assetsDir.empty()) options.assetsDir = defaultAssetsDir();
  if (options.dataDir.empty()) {
    options.dataDir = makeTempDir();
    ownsDataDir_ = !options.dataDir.empty();
  }
  dataDir_ = options.dataDir;

  AppServices s;
  auto clock = std::make_unique<ManualClock>();
  // Taken before the move below gives the clock away; the object stays where it is on the heap, so
  // step() can keep setting it.
  clock_ = clock.get();
  s.clock = std::move(clock);
  s.assets = std::make_unique<Assets>(options.assetsDir);
  s.text = std::make_unique<TextEngine>();
  // Assets and text must be built before this line, and the clock before the fakes below, since
  // they are passed on by dereferencing.
  s.renderer = o.draw ? makeOffscreenRenderer(options.windowWidth, options.windowHeight, *s.assets, *s.text)
                      : makeNullRenderer({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
  if (!s.renderer) s.renderer = makeNullRenderer();
  s.audio = std::make_unique<RecordingAudio>(*clock_);
  s.device = std::make_unique<RecordingDevice>(*clock_, options.dataDir);
  s.ads = std::make_unique<ScriptedAds>(*clock_);
  app_ = std::make_unique<App>(AppConfig{}, options, std::move(s));
  // The fake draws the same overlay as the desktop stand-in, so screenshots show it.
  ScreenMetrics m = app_->metrics();
  ads().setLayer(app_->systemLayer(), m.originX, m.originY, m.realWidth, m.realHeight);
  if (o.boot) o.boot(*app_);
  // A scene opened by boot wins over the option. With the default effect the change is complete
  // when gotoScene() returns, so the scene is shown before the first step().
  if (!options.scene.empty() && app_->scenes().current().empty() &&
      app_->scenes().registered(options.scene)) {
    app_->scenes().gotoScene(options.scene);
  }
  freeRemovedObjects();
}

Harness::~Harness() {
  // The app goes first, so that nothing in it still uses the folder when it is deleted. The
  // error_code form keeps a failed delete from throwing out of the destructor.
  app_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

double Harness::now() const { return clock_->nowMs(); }

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Times from the frame count, not summed, so 30 frames are exactly 500 ms.
    ++frame_;
    clock_->set(static_cast<double>(frame_) * kFrameMs);
    app_->step();
  }
}

// Runs whole frames: from 0, advance(100) takes 6 and advance(10) takes one, ending near 16.67.
// The small tolerance stops a rounding error from adding a frame; zero or less runs none.
void Harness::advance(double ms) {
  const double target = now() + ms;
  while (now() < target - 1e-6) step(1);
}

void Harness::tap(float x, float y) {
  // A fresh source for each tap keeps it apart from a finger still held through press().
  uint64_t source = nextTapSource_++;
  app_->input().queueTouch(TouchPhase::Began, source, x, y);
  step(1);
  app_->input().queueTouch(TouchPhase::Ended, source, x, y);
  step(1);
}

void Harness::press(int64_t id, float x, float y) {
  app_->input().queueTouch(TouchPhase::Began, static_cast<uint64_t>(id), x, y);
  step(1);
}
void Harness::move(int64_t id, float x, float y) {
  app_->input().queueTouch(TouchPhase::Moved, static_cast<uint64_t>(id), x, y);
  step(1);
}
void Harness::release(int64_t id, float x, float y) {
  app_->input().queueTouch(TouchPhase::Ended, static_cast<uint64_t>(id), x, y);
  step(1);
}
void Harness::cancel(int64_t id, float x, float y) {
  app_->input().queueTouch(TouchPhase::Cancelled, static_cast<uint64_t>(id), x, y);
  step(1);
}

// Down and Up arrive in the same frame, unlike a tap, which spends a frame on each.
void Harness::key(const std::string& name) {
  app_->input().queueKey({name, KeyEvent::Phase::Down});
  app_->input().queueKey({name, KeyEvent::Phase::Up});
  step(1);
}

DisplayObject* Harness::find(std::string_view name) const {
  std::vector<DisplayObject*> all = findAll(name);
  return all.empty() ? nullptr : all.front();
}

std::vector<DisplayObject*> Harness::findAll(std::string_view name) const {
  std::vector<DisplayObject*> out;
  collectNamed(app_->stage(), name, out);
  return out;
}

const std::string& Harness::currentScene() const { return app_->scenes().current(); }
const std::string& Harness::previousScene() const { return app_->scenes().previous(); }

bool Harness::screenshot(const std::string& path) { return app_->renderer().savePng(path); }

std::string Harness::describeObjects() const {
  std::ostringstream out;
  describe(app_->stage(), 0, out);
  return out.str();
}

// These casts are unchecked and rely on the constructor installing exactly these classes; change a
// service there and its accessor must change too.
RecordingAudio& Harness::audio() { return static_cast<RecordingAudio&>(app_->audio()); }
RecordingDevice& Harness::device() { return static_cast<RecordingDevice&>(app_->device()); }
ScriptedAds& Harness::ads() { return static_cast<ScriptedAds&>(app_->ads()); }

}  // namespace engine::testing
