#pragma once
// The application: configuration, services, the stage and the frame loop. One App
// runs at a time and is reachable through App::get(); scenes use it for everything
// the platform provides.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/screen_metrics.h"
#include "engine/display/display_object.h"

union SDL_Event;

namespace engine {

class SceneManager;
class Timers;
class Tweens;
class Input;
class PhysicsWorld;
class Audio;
class Device;
class AdService;
class Assets;
class Renderer;
class TextEngine;

struct AppConfig {
  std::string name = "Quovand";
  std::string version = "1.29";
  float contentWidth = 960;   // landscape design space
  float contentHeight = 640;
  int fps = 60;
};

// What the command line asked for.
struct Options {
  bool headless = false;       // no window; offscreen software drawing
  int frames = -1;             // stop after N frames (-1: run until quit)
  std::string screenshot;      // PNG of the last drawn frame
  int windowWidth = 960, windowHeight = 640;
  bool fullscreen = false;
  std::string assetsDir;       // default: "assets" next to the executable
  std::string dataDir;         // default: the user's data folder for the game
  std::string scene;           // open this scene after start-up instead of the first
  std::string script;          // run a harness script (with --headless)
};

// Parses argv; on an unknown option or a bad value returns nothing and sets error to
// a one-line message (the caller exits with status 2).
std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error);

using ListenerId = uint64_t;

// Services are created by whoever builds the app (the real platform, or the harness
// with its fakes) and handed over in AppServices.
struct AppServices {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Assets> assets;   // made from Options::assetsDir when absent
  std::unique_ptr<TextEngine> text; // made when absent (the renderer draws with it)
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Device> device;
  std::unique_ptr<AdService> ads;
};

class App {
 public:
  App(AppConfig config, Options options, AppServices services);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The running app. Valid between construction and destruction.
  static App& get();
  static bool exists();

  const AppConfig& config() const { return config_; }
  const Options& options() const { return options_; }
  // The game's screen in content units, fixed at start-up by the first window size:
  // the layout is made for it once, and a later resize letterboxes that same screen
  // into the new window (ScreenMetrics::fitTo) instead of changing it.
  ScreenMetrics metrics() const { return screen_; }

  // The game's time: it stands still while the app is suspended, so timers,
  // transitions, sprites and the scene effect go on where they were.
  Clock& clock() { return *gameClock_; }
  double nowMs() const { return gameClock_->nowMs(); }
  Random& random() { return random_; }

  // The stage: scene views live in scenesLayer(); overlay() is drawn above every scene
  // (hint pictures, close-ups); systemLayer() above that (advert overlays).
  Group& stage() { return *stage_; }
  Group& scenesLayer() { return *scenesLayer_; }
  Group& overlay() { return *overlay_; }
  Group& systemLayer() { return *system_; }

  SceneManager& scenes() { return *scenes_; }
  Timers& timers() { return *timers_; }
  Tweens& tweens() { return *tweens_; }
  Input& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  Audio& audio() { return *audio_; }
  Device& device() { return *device_; }
  AdService& ads() { return *ads_; }
  Assets& assets() { return *assets_; }
  Renderer& renderer() { return *renderer_; }
  TextEngine& text() { return *text_; }

  // Per-frame listeners run after physics and sprites, in the order added.
  ListenerId addFrameListener(std::function<void()> fn);
  void removeFrameListener(ListenerId id);
  size_t frameListenerCount() const { return frameListeners_.size(); }

  // One frame in the fixed order: input, timers, transitions, physics and its
  // collision events, sprites, frame listeners, the scene effect, drawing.
  void step();
  // Milliseconds between the start of the last frame and the one before it.
  double frameDeltaMs() const { return frameDelta_; }
  // The start-up's last step: opens the scene named by --scene if there is one, else
  // `name`, with no effect. A --scene of no registered scene opens nothing (runMain
  // then ends the run with status 2).
  void openFirstScene(const std::string& name);
  // Frames at 60 per second until quit() or the --frames count.
  int run();
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  long long frameCount() const { return frames_; }
  // Measured frames per second over the last second (the debug line).
  float fps() const { return fps_; }

  // Turns one SDL event into queued input: the mouse is one touch, fingers are many,
  // Escape and AC Back are the "back" key, minimising or hiding the window suspends
  // and restoring or showing it resumes. run() feeds it.
  void handleSdlEvent(const SDL_Event& e);
  // Suspended (the window minimised or hidden, the app sent to the background): a
  // step delivers the queued events, so scenes hear the suspend, and does nothing
  // else; no frame is drawn, the game's clock stands still and sound is paused. The
  // change takes effect at the start of the next step.
  bool suspended() const { return suspended_; }

 private:
  AppConfig config_;
  Options options_;
  ScreenMetrics screen_;
  std::unique_ptr<Clock> clock_;  // the device's time: the loop's pace
  std::unique_ptr<PausableClock> gameClock_;
  Random random_;
  std::unique_ptr<Group> stage_;
  Group* scenesLayer_ = nullptr;
  Group* overlay_ = nullptr;
  Group* system_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<AdService> ads_;
  struct FrameListener {
    ListenerId id;
    // Shared, so the frame holds it through the call (a listener may remove itself)
    // without copying its captures.
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<FrameListener> frameListeners_;
  std::vector<std::shared_ptr<std::function<void()>>> spareFrameFns_;  // emptied holders, reused
  std::vector<ListenerId> frameIds_;
  ListenerId nextListener_ = 1;
  void pollEvents();
  ScreenMetrics windowMetrics();
  // Ends the mouse's touch at `at` if one is held.
  void endMouseTouch(Point at);
  void setSuspended(bool suspended);
  void waitWhileSuspended();
  bool mouseDown_ = false;
  Point mouseAt_;  // where the held mouse touch last was, in content units
  bool suspendWanted_ = false;  // what the window's events last asked for
  bool suspended_ = false;      // what the frame loop does
  double lastFrameMs_ = -1;
  double frameDelta_ = 1000.0 / 60;
  bool quitting_ = false;
  long long frames_ = 0;
  float fps_ = 60;
  double fpsWindowStart_ = 0;
  int fpsWindowFrames_ = 0;
};

}  // namespace engine
