#pragma once
// Scenes and the changes between them. A scene module is registered by name with a
// factory; constructing the scene is the module's load, removing it discards it, so
// the next entry builds it anew.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/core/object.h"
#include "engine/display/display_object.h"

namespace engine {

class Clock;
class Input;

enum class Phase { Will, Did };

enum class Effect { None, Fade, CrossFade, SlideLeft, SlideRight, SlideUp, SlideDown, ZoomInOut };
// "slideLeft", "zoomInOut", ...; false for a name that is none of them.
bool effectFromName(std::string_view name, Effect& out);

class Scene : public Object {
 public:
  ~Scene() override;

  // The scene's own name; may differ from the module it was registered under.
  std::string name;

  // The scene's view: owned by the scene, placed in the stage's scene layer, removed
  // with everything in it when the scene is removed.
  Group& view() const { return *view_; }
  const std::string& moduleName() const { return module_; }

  // Builds the display objects, once per load (before the first show, or at preload).
  virtual void create(Group& view) {}
  // Will: the change is starting (the view is about to come in). Did: it has ended.
  virtual void show(Phase phase) {}
  // Will: a change away has been asked for (touches no longer reach the view).
  // Did: the change has ended and the view is hidden.
  virtual void hide(Phase phase) {}
  // The scene is being removed; its view still exists.
  virtual void destroy() {}

  // Timers and transitions on the app's frame clock that belong to this scene: they
  // die with it (never acting on a removed scene), and cancelOwned() stops them all,
  // as a hide does. They run on the timers and transitions of the manager that loaded
  // the scene; one loaded by a manager that has none starts nothing (logged).
  TimerId after(double delayMs, std::function<void()> fn);
  TweenId transition(DisplayObject& target, TweenParams params);
  void cancelOwned();

 private:
  friend class SceneManager;
  void discard() { invalidate(); }
  std::string module_;
  Ref<Group> view_;
  bool created_ = false;
  Timers* timers_ = nullptr;
  Tweens* tweens_ = nullptr;
};

// What the effects need of the screen: slides move a view by the whole screen, zooms
// turn about the content's centre.
struct StageSize {
  float contentWidth = 960, contentHeight = 640;
  float realWidth = 960, realHeight = 640;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

template <class T>
SceneFactory makeScene() {
  return [] { return std::make_unique<T>(); };
}

class SceneManager {
 public:
  static constexpr double kDefaultDurationMs = 500;

  // Views go into layer; input (if any) is told to mute a scene being left and to drop
  // touches during an effect. screen tells the effects the screen's size. timers and
  // tweens (if any) run what the loaded scenes start with after() and transition().
  SceneManager(Group& layer, const Clock& clock, Input* input,
               std::function<StageSize()> screen = {}, Timers* timers = nullptr,
               Tweens* tweens = nullptr);
  ~SceneManager();

  void add(std::string moduleName, SceneFactory factory);
  bool registered(std::string_view moduleName) const;
  std::vector<std::string> registeredNames() const;

  // Changes to the module's scene: old hide(will), new load and create if not loaded,
  // new show(will), the effect, old hide(did), new show(did). A change asked for while
  // another runs is made after it; one to an unregistered module is logged, not made.
  // With no effect (or no duration) the whole change runs inside this call.
  void gotoScene(const std::string& moduleName, Effect effect = Effect::None,
                 double durationMs = kDefaultDurationMs);
  // Loads and creates the scene (hidden) unless it is loaded already.
  void preload(const std::string& moduleName);
  // Calls destroy, removes the view and discards the module.
  void removeScene(const std::string& moduleName);

  // Module names ("" until there is one).
  const std::string& current() const { return current_; }
  const std::string& previous() const { return previous_; }
  Scene* currentScene() const;
  Scene* loaded(std::string_view moduleName) const;
  bool isChanging() const { return changing_; }

  // The frame's scene phase: advances the running effect and, at its end, finishes the
  // change and starts the next queued one. Also frees scenes removed earlier.
  void update(double nowMs);

 private:
  struct Request {
    std::string module;
    Effect effect;
    double durationMs;
  };
  void start(const Request& r);
  void applyEffect(float t);
  void finish();
  Scene* load(const std::string& moduleName);

  Group& layer_;
  const Clock& clock_;
  Input* input_;
  std::function<StageSize()> screen_;
  Timers* timers_;
  Tweens* tweens_;
  std::map<std::string, SceneFactory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> scenes_;
  std::vector<std::unique_ptr<Scene>> removed_;  // freed in update(), never mid-call
  std::deque<Request> queue_;                    // drained when a change finishes
  std::string current_, previous_;
  bool changing_ = false;
  // The running change.
  Ref<Scene> from_, to_;
  Effect effect_ = Effect::None;
  double startMs_ = 0, durationMs_ = 0;
};

}  // namespace engine
