#include "engine/app/app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/ads/ads.h"
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

App* gApp = nullptr;

// Raw touch sources: the mouse is one, each SDL finger another.
constexpr uint64_t kMouseSource = 1ull << 63;
// Mixes both ids into one key, so equal finger numbers on different touch devices normally differ.
// Clearing the top bit keeps a finger from ever matching kMouseSource.
uint64_t fingerSource(int64_t touchId, int64_t fingerId) {
  return (static_cast<uint64_t>(touchId) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(fingerId)) &
         ~kMouseSource;
}

// Walks the tree depth first. Only groups are descended into, and every sprite gets the same frame
// time.
void advanceSprites(DisplayObject& o, double nowMs) {
  if (o.kind() == Kind::Sprite) {
    static_cast<Sprite&>(o).advance(nowMs);
  } else if (o.kind() == Kind::Group) {
    auto& g = static_cast<Group&>(o);
    for (size_t i = 0; i < g.numChildren(); ++i) advanceSprites(*g.child(i), nowMs);
  }
}

}  // namespace

// Dereferences without a check, so code that may run outside the app's lifetime must ask exists()
// first.
App& App::get() { return *gApp; }
bool App::exists() { return gApp != nullptr; }

App::App(AppConfig config, Options options, AppServices services)
    : config_(std::move(config)), options_(std::move(options)) {
  gApp = this;
  clock_ = services.clock ? std::move(services.clock) : std::make_unique<RealClock>();
  gameClock_ = std::make_unique<PausableClock>(*clock_);
  stage_ = std::make_unique<Group>();
  stage_->name = "stage";
  scenesLayer_ = &stage_->add<Group>();
  scenesLayer_->name = "scenes";
  overlay_ = &stage_->add<Group>();
  overlay_->name = "overlay";
  system_ = &stage_->add<Group>();
  system_->name = "system";

  assets_ = services.assets ? std::move(services.assets) : std::make_unique<Assets>(options_.assetsDir);
  text_ = services.text ? std::move(services.text) : std::make_unique<TextEngine>();
  setTextMeasurer(text_.get());
  renderer_ = services.renderer ? std::move(services.renderer) : makeNullRenderer();
  Point out = renderer_->outputSize();
  screen_ = ScreenMetrics::letterbox(config_.contentWidth, config_.contentHeight, out.x, out.y);
  audio_ = services.audio ? std::move(services.audio) : std::make_unique<RecordingAudio>(*clock_);
  device_ = services.device ? std::move(services.device)
                            : std::make_unique<RecordingDevice>(*clock_, options_.dataDir);
  ads_ = services.ads ? std::move(services.ads) : std::make_unique<ScriptedAds>(*clock_);

  input_ = std::make_unique<Input>(*stage_);
  // An unconsumed back key does what the system does: leave the game.
  input_->setUnconsumedBackHandler([this] { quit(); });
  timers_ = std::make_unique<Timers>(*gameClock_);
  tweens_ = std::make_unique<Tweens>(*gameClock_);
  physics_ = std::make_unique<PhysicsWorld>();
  scenes_ = std::make_unique<SceneManager>(
      *scenesLayer_, *gameClock_, input_.get(),
      [this] {
        ScreenMetrics m = metrics();
        return StageSize{m.contentWidth, m.contentHeight, m.realWidth, m.realHeight};
      },
      timers_.get(), tweens_.get());

  DeviceHooks hooks;
  hooks.encodeJpeg = [this](std::string& bytes) { return renderer_->encodeJpeg(90, bytes); };
  hooks.quit = [this] { quit(); };
  hooks.fps = [this] { return fps_; };
  hooks.textureMemoryBytes = [this] { return renderer_->textureMemoryBytes(); };
  device_->setHooks(std::move(hooks));
  fpsWindowStart_ = gameClock_->nowMs();
}

App::~App() {
  // Scenes first, while everything they may touch in destroy() still exists; then the
  // tree, whose bodies leave the world before it goes.
  scenes_.reset();
  // Frees what the scenes removed while timers, transitions and physics are still there.
  freeRemovedObjects();
  stage_->removeAll();
  freeRemovedObjects();
  stage_.reset();
  frameListeners_.clear();
  tweens_.reset();
  timers_.reset();
  input_.reset();
  physics_.reset();
  // The renderer goes before text_, which it draws with.
  renderer_.reset();
  ads_.reset();
  device_.reset();
  audio_.reset();
  // The measurer is a global pointer. It is cleared only if it is still ours, so one installed by
  // someone else survives.
  if (textMeasurer() == text_.get()) setTextMeasurer(nullptr);
  text_.reset();
  assets_.reset();
  if (gApp == this) gApp = nullptr;
}

ScreenMetrics App::windowMetrics() {
  // Mouse and finger positions come in window units, which differ from the drawable's
  // pixels on a high-density screen; the fit is the renderer's, in those units.
  if (SDL_Window* w = renderer_->window()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    return screen_.fitTo(static_cast<float>(ww), static_cast<float>(wh));
  }
  // Without a window there are no separate window units, so the output size serves for both.
  Point out = renderer_->outputSize();
  return screen_.fitTo(out.x, out.y);
}

ListenerId App::addFrameListener(std::function<void()> fn) {
  std::shared_ptr<std::function<void()>> holder;
  if (spareFrameFns_.empty()) {
    holder = std::make_shared<std::function<void()>>(std::move(fn));
  } else {
    holder = std::move(spareFrameFns_.back());
    spareFrameFns_.pop_back();
    *holder = std::move(fn);
  }
  frameListeners_.push_back({nextListener_, std::move(holder)});
  return nextListener_++;
}

void App::removeFrameListener(ListenerId id) {
  auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                         [&](const FrameListener& l) { return l.id == id; });
  if (it == frameListeners_.end()) return;
  // Kept for the next listener (a room leaves and the next one comes), unless the frame
  // is calling it right now.
  if (it->fn.use_count() == 1) {
    *it->fn = nullptr;
    spareFrameFns_.push_back(std::move(it->fn));
  }
  frameListeners_.erase(it);
}

void App::openFirstScene(const std::string& name) {
  // A --scene that names no scene opens nothing: the run ends there, saying why.
  if (!options_.scene.empty() && !scenes_->registered(options_.scene)) return;
  scenes_->gotoScene(options_.scene.empty() ? name : options_.scene);
}

void App::setSuspended(bool suspended) {
  suspended_ = suspended;
  if (suspended) {
    gameClock_->pause();
    audio_->pause();
  } else {
    gameClock_->resume();
    audio_->resume();
  }
}

void App::step() {
  if (suspendWanted_ != suspended_) setSuspended(suspendWanted_);
  const double now = gameClock_->nowMs();
  if (suspended_) {
    // The scenes hear the suspend (or whatever else came meanwhile); nothing moves.
    input_->deliver(now);
    freeRemovedObjects();
    return;
  }
  if (lastFrameMs_ >= 0) frameDelta_ = now - lastFrameMs_;
  lastFrameMs_ = now;

  input_->deliver(now);
  // Alert, share and advert callbacks arrive like input, on this thread. Those services
  // keep the device's time (they were made with its clock), not the game's.
  const double deviceNow = clock_->nowMs();
  device_->update(deviceNow);
  freeRemovedObjects();
  ads_->update(deviceNow);
  freeRemovedObjects();
  timers_->update(now);
  tweens_->update(now);
  physics_->step();
  freeRemovedObjects();
  advanceSprites(*stage_, now);

  // Listeners added by a listener start next frame; removed ones stop at once.
  // The id list is a member so that a steady frame allocates nothing.
  std::vector<ListenerId>& ids = frameIds_;
  ids.clear();
  for (const auto& l : frameListeners_) ids.push_back(l.id);
  for (ListenerId id : ids) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [&](const FrameListener& l) { return l.id == id; });
    if (it == frameListeners_.end()) continue;
    std::shared_ptr<std::function<void()>> fn = it->fn;
    (*fn)();
    freeRemovedObjects();
  }

  scenes_->update(now);

  renderer_->beginFrame(metrics());
  // The outlines go into the layer a screen placed for them, or else over everything.
  BodyOutlines* outlineLayer = physics_->debugDraw() ? physics_->outlineLayer() : nullptr;
  if (outlineLayer) {
    const Point out = renderer_->outputSize();
    outlineLayer->update(physics_->outlines(), screen_.contentToOutput(out.x, out.y));
  }
  renderer_->drawTree(*stage_);
  if (physics_->debugDraw() && !outlineLayer) {
    renderer_->drawOutlines(physics_->outlines(), kOutlineColor);
  }
  renderer_->endFrame();

  ++frames_;
  ++fpsWindowFrames_;
  if (now - fpsWindowStart_ >= 1000) {
    fps_ = static_cast<float>(fpsWindowFrames_ * 1000.0 / (now - fpsWindowStart_));
    fpsWindowStart_ = now;
    fpsWindowFrames_ = 0;
  }
}

void App::pollEvents() {
  // A run that never started SDL's event system has nothing to poll.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleSdlEvent(e);
}

void App::handleSdlEvent(const SDL_Event& e) {
  auto queueSystem = [this](SystemEvent::Type t) {
    bool suspend = t == SystemEvent::Type::ApplicationSuspend;
    if (suspend == suspendWanted_) return;
    suspendWanted_ = suspend;
    input_->queueSystem({t});
  };
  // A window taking the focus (Alt+Tab, one popping up) takes the mouse's release with
  // it: the mouse's touch ends where it last was, so nothing stays held.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) endMouseTouch(mouseAt_);

  switch (e.type) {
    case SDL_QUIT:
      quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Touch screens also send mouse events; their fingers arrive on their own.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
      if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
      Point px = e.type == SDL_MOUSEMOTION
                     ? Point{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}
                     : Point{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      Point c = windowMetrics().windowToContent(px);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        mouseAt_ = c;
        input_->queueTouch(TouchPhase::Began, kMouseSource, c.x, c.y);
      } else if (!mouseDown_) {
        break;  // hovering is no touch
      } else if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) {
        mouseAt_ = c;
        input_->queueTouch(TouchPhase::Moved, kMouseSource, c.x, c.y);
      } else {
        // A release, or a motion with the button already up: it came up where the game
        // did not hear it, and the touch ends here.
        endMouseTouch(c);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger positions are fractions of the whole window, bars included.
      ScreenMetrics m = windowMetrics();
      Point windowSize{2 * m.offsetX + m.realWidth * m.scale, 2 * m.offsetY + m.realHeight * m.scale};
      Point c = m.windowToContent({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
      TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      input_->queueTouch(phase, fingerSource(e.tfinger.touchId, e.tfinger.fingerId), c.x, c.y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      SDL_Keycode k = e.key.keysym.sym;
      std::string name;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        name = "back";
      } else {
        name = SDL_GetKeyName(k);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
      }
      if (name.empty()) break;
      input_->queueKey({name, e.type == SDL_KEYDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up});
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      queueSystem(SystemEvent::Type::ApplicationSuspend);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      queueSystem(SystemEvent::Type::ApplicationResume);
      break;
    case SDL_WINDOWEVENT:
      // A window brought back from the task bar may come back maximised.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          queueSystem(SystemEvent::Type::ApplicationSuspend);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          queueSystem(SystemEvent::Type::ApplicationResume);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void App::endMouseTouch(Point at) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  input_->queueTouch(TouchPhase::Ended, kMouseSource, at.x, at.y);
}

void App::waitWhileSuspended() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, 250)) handleSdlEvent(e);
}

int App::run() {
  const double period = 1000.0 / std::max(1, config_.fps);
  auto* manual = dynamic_cast<ManualClock*>(clock_.get());
  double base = clock_->nowMs();
  long long k = 0;
  const long long last = options_.frames;  // -1: until quit
  while (!quitting_ && (last < 0 || frames_ < last)) {
    pollEvents();
    if (quitting_) break;
    if (suspended_ && suspendWanted_) {
      // Nothing to draw and no time passing: sleep until the window comes back.
      waitWhileSuspended();
      base = clock_->nowMs();
      k = 0;
      continue;
    }
    step();
    if (suspended_) continue;  // that step only told the scenes
    if (last >= 0 && frames_ >= last) break;  // no wait after the last frame
    ++k;
    if (manual) {
      manual->set(base + static_cast<double>(k) * period);
      continue;
    }
    double deadline = base + static_cast<double>(k) * period;
    double now = clock_->nowMs();
    if (deadline > now) {
      SDL_Delay(static_cast<Uint32>(deadline - now));
    } else if (now - deadline > 4 * period) {
      // After a long hitch, start counting again rather than sprint to catch up.
      base = now;
      k = 0;
    }
  }
  if (!options_.screenshot.empty() && !renderer_->savePng(options_.screenshot)) return 1;
  return 0;
}

}  // namespace engine
