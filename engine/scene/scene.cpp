/*
 * Runs scene changes as a small state machine over views kept in one layer. A request goes through
 * gotoScene to start, which notifies the old scene, loads the new one and poses both views; update
 * then moves them by elapsed time until finish settles them and takes up the next queued request.
 * A change without an effect goes from start to finish in one call. Both ends of a change are held
 * as Refs, because scene callbacks may remove scenes while it runs.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Back to the origin, full size, unrotated and opaque. isVisible is left alone, so callers that
// show or hide a view set it themselves.
void resetView(Group& v) {
  v.x = v.y = 0;
  v.xScale = v.yScale = 1;
  v.rotation = 0;
  v.alpha = 1;
}

// Scales a view by s about the point (cx, cy) of its parent.
void zoomView(Group& v, float s, float cx, float cy) {
  // The shift keeps the chosen point still: with cx = 480 and s = 0.5, x becomes 240, and the
  // point at 480 lands on 240 + 480 * 0.5 = 480 again.
  v.xScale = v.yScale = s;
  v.x = cx * (1 - s);
  v.y = cy * (1 - s);
}

constexpr struct {
  const char* name;
  Effect effect;
} kEffectNames[] = {
    {"none", Effect::None},           {"fade", Effect::Fade},
    {"crossFade", Effect::CrossFade}, {"slideLeft", Effect::SlideLeft},
    {"slideRight", Effect::SlideRight}, {"slideUp", Effect::SlideUp},
    {"slideDown", Effect::SlideDown}, {"zoomInOut", Effect::ZoomInOut},
};

}  // namespace

// The match is exact and case-sensitive. On a miss out keeps its value, so a caller can preset a
// default.
bool effectFromName(std::string_view name, Effect& out) {
  for (const auto& e : kEffectNames) {
    if (name == e.name) {
      out = e.effect;
      return true;
    }
  }
  return false;
}

Scene::~Scene() = default;

// timers_ is set by load once the factory has returned, so a call from a scene's constructor gets
// 0; create is the earliest place to start one.
TimerId Scene::after(double delayMs, std::function<void()> fn) {
  if (!timers_) {
    log("scene \"" + name + "\" has no timers to start one on");
    return 0;
  }
  return timers_->after(delayMs, std::move(fn), Ref<Object>(this));
}

TweenId Scene::transition(DisplayObject& target, TweenParams params) {
  if (!tweens_) {
    log("scene \"" + name + "\" has no transitions to start one on");
    return 0;
  }
  // Overwrites any owner the caller put in params, so that cancelOwned finds this transition.
  params.owner = Ref<Object>(this);
  return tweens_->to(target, std::move(params));
}

void Scene::cancelOwned() {
  if (timers_) timers_->cancelOwner(*this);
  if (tweens_) tweens_->cancelOwner(*this);
}

SceneManager::SceneManager(Group& layer, const Clock& clock, Input* input,
                           std::function<StageSize()> screen, Timers* timers, Tweens* tweens)
    : layer_(layer),
      clock_(clock),
      input_(input),
      screen_(std::move(screen)),
      timers_(timers),
      tweens_(tweens) {}

SceneManager::~SceneManager() {
  for (auto& [name, s] : scenes_) {
    // destroy runs while the view still exists, and discard empties the Refs to the scene before
    // scenes_.clear() frees it.
    s->destroy();
    if (Group* v = s->view_.get()) v->removeSelf();
    s->discard();
  }
  scenes_.clear();
  freeRemovedObjects();
}

void SceneManager::add(std::string moduleName, SceneFactory factory) {
  // Registering a name again replaces its factory, but a scene already loaded from the old one
  // stays until it is removed.
  factories_[std::move(moduleName)] = std::move(factory);
}

bool SceneManager::registered(std::string_view moduleName) const {
  return factories_.find(moduleName) != factories_.end();
}

std::vector<std::string> SceneManager::registeredNames() const {
  std::vector<std::string> out;
  for (const auto& kv : factories_) out.push_back(kv.first);
  return out;
}

Scene* SceneManager::loaded(std::string_view moduleName) const {
  auto it = scenes_.find(moduleName);
  return it == scenes_.end() ? nullptr : it->second.get();
}

// Null before the first change, and also once the current scene has been removed, since current_
// keeps its name.
Scene* SceneManager::currentScene() const { return loaded(current_); }

void SceneManager::gotoScene(const std::string& moduleName, Effect effect, double durationMs) {
  if (!registered(moduleName)) {
    log("gotoScene: no scene is registered as \"" + moduleName + "\"");
    return;
  }
  if (changing_) {
    // Reached when a scene's own hide, create or show asks for a change: that request waits
    // instead of re-entering start.
    queue_.push_back({moduleName, effect, durationMs});
    return;
  }
  start({moduleName, effect, durationMs});
}

Scene* SceneManager::load(const std::string& moduleName) {
  if (Scene* s = loaded(moduleName)) return s;
  auto f = factories_.find(moduleName);
  if (f == factories_.end()) return nullptr;
  std::unique_ptr<Scene> made = f->second();
  if (!made) {
    log("scene \"" + moduleName + "\" failed to load");
    return nullptr;
  }
  Scene* s = made.get();
  s->module_ = moduleName;
  s->timers_ = timers_;
  s->tweens_ = tweens_;
  if (s->name.empty()) s->name = moduleName;
  Group& view = layer_.add<Group>();
  view.name = "view:" + moduleName;
  // Hidden until start shows it, so a preloaded scene draws nothing.
  view.isVisible = false;
  s->view_ = Ref<Group>(view);
  // Stored before create runs, so loaded() already finds the scene from inside its own create.
  scenes_[moduleName] = std::move(made);
  s->created_ = true;
  s->create(view);
  freeRemovedObjects();
  return s;
}

void SceneManager::preload(const std::string& moduleName) {
  if (!registered(moduleName)) {
    log("preload: no scene is registered as \"" + moduleName + "\"");
    return;
  }
  load(moduleName);
}

void SceneManager::removeScene(const std::string& moduleName) {
  auto it = scenes_.find(moduleName);
  if (it == scenes_.end()) return;
  // Taken out of the map before destroy, so a nested removeScene of the same name returns early
  // and loaded() no longer finds it.
  std::unique_ptr<Scene> s = std::move(it->second);
  scenes_.erase(it);
  s->destroy();
  if (Group* v = s->view_.get()) v->removeSelf();
  // The scene's own code may still be on the stack (it asked for the change that
  // removes it), so it is freed in the next scene phase, after every Ref to it is
  // already empty.
  s->discard();
  removed_.push_back(std::move(s));
}

void SceneManager::start(const Request& r) {
  // The name alone is not enough: a current scene that was removed keeps its name in current_, and
  // going to it again must load it anew.
  if (r.module == current_ && currentScene()) {
    log("gotoScene: \"" + r.module + "\" is already shown");
    return;
  }
  changing_ = true;
  if (input_) input_->sceneChangeStarted(clock_.nowMs());
  Scene* old = currentScene();
  from_ = Ref<Scene>(old);
  if (old) {
    if (input_) input_->muteSubtree(old->view());
    old->hide(Phase::Will);
    freeRemovedObjects();
  }
  Scene* next = load(r.module);
  if (!next) {
    // The old scene has heard it is leaving; it stays shown, deaf until the next change.
    changing_ = false;
    return;
  }
  previous_ = current_;
  current_ = r.module;
  to_ = Ref<Scene>(next);
  // A duration of zero or less turns the effect off, which also keeps update from dividing by it.
  effect_ = r.durationMs > 0 ? r.effect : Effect::None;
  durationMs_ = r.durationMs;
  startMs_ = clock_.nowMs();

  Group& view = next->view();
  layer_.toFront(view);
  resetView(view);
  view.isVisible = true;
  if (effect_ != Effect::None) {
    if (input_) input_->setTouchesBlocked(true);
    // Puts both views in their starting pose before show(Will), so the new view is not left at its
    // resting place until the next update.
    applyEffect(0);
  }
  next->show(Phase::Will);
  freeRemovedObjects();
  if (effect_ == Effect::None) finish();
}

void SceneManager::applyEffect(float t) {
  // Without a screen callback the default StageSize stands in.
  StageSize screen = screen_ ? screen_() : StageSize{};
  Group* oldView = nullptr;
  if (Scene* o = from_.get()) oldView = o->view_.get();
  Group* newView = nullptr;
  if (Scene* n = to_.get()) newView = n->view_.get();
  const float cx = screen.contentWidth / 2, cy = screen.contentHeight / 2;
  const float w = screen.realWidth, h = screen.realHeight;
  // Fade and ZoomInOut work in halves. At t = 0.25 the old view is at 0.5 and the new at 0; at t =
  // 0.75 the old is at 0 and the new at 0.5.
  const bool firstHalf = t < 0.5f;

  if (oldView) resetView(*oldView);
  if (newView) resetView(*newView);
  switch (effect_) {
    case Effect::None:
      break;
    case Effect::Fade:  // through black: the old goes out, then the new comes in
      if (oldView) oldView->alpha = firstHalf ? 1 - 2 * t : 0;
      if (newView) newView->alpha = firstHalf ? 0 : 2 * t - 1;
      break;
    case Effect::CrossFade:
      if (oldView) oldView->alpha = 1 - t;
      if (newView) newView->alpha = t;
      break;
    case Effect::SlideLeft:  // the new scene comes in from the right
      // The views stay exactly one screen width apart: with w = 960 and t = 0.25 the old is at
      // -240 and the new at 720.
      if (oldView) oldView->x = -w * t;
      if (newView) newView->x = w * (1 - t);
      break;
    case Effect::SlideRight:
      if (oldView) oldView->x = w * t;
      if (newView) newView->x = -w * (1 - t);
      break;
    case Effect::SlideUp:  // from the bottom
      if (oldView) oldView->y = -h * t;
      if (newView) newView->y = h * (1 - t);
      break;
    case Effect::SlideDown:  // from the top
      if (oldView) oldView->y = h * t;
      if (newView) newView->y = -h * (1 - t);
      break;
    case Effect::ZoomInOut:
      if (oldView) zoomView(*oldView, firstHalf ? 1 - 2 * t : 0, cx, cy);
      if (newView) zoomView(*newView, firstHalf ? 0 : 2 * t - 1, cx, cy);
      break;
  }
}

void SceneManager::finish() {
  Scene* old = from_.get();
  Scene* next = to_.get();
  if (next) {
    if (Group* v = next->view_.get()) {
      resetView(*v);
      v->isVisible = true;
    }
  }
  if (old) {
    if (Group* v = old->view_.get()) {
      resetView(*v);
      v->isVisible = false;
    }
  }
  if (input_) {
    input_->setTouchesBlocked(false);
    // A finger held from the scene left still reaches the new one, but it does not
    // keep the new scene's first touch out.
    input_->excuseLiveGestures();
  }
  if (old) {
    old->hide(Phase::Did);
    freeRemovedObjects();
  }
  // The old scene may have been removed by its own hide.
  if (Scene* o = from_.get()) {
    if (Group* v = o->view_.get()) {
      if (input_) input_->unmuteSubtree(*v);
    }
  }
  if (Scene* n = to_.get()) {
    n->show(Phase::Did);
    freeRemovedObjects();
  }
  from_.reset();
  to_.reset();
  // Cleared only after both Did callbacks, so a change they ask for is queued and picked up just
  // below.
  changing_ = false;
  if (!queue_.empty()) {
    // Copied because pop_front destroys the element. One request is taken here; the finish of that
    // change takes the next.
    Request r = queue_.front();
    queue_.pop_front();
    start(r);
  }
}

void SceneManager::update(double nowMs) {
  removed_.clear();
  freeRemovedObjects();
  // An effectless change finishes inside start, so there is nothing to advance, and durationMs_ is
  // above zero past this point.
  if (!changing_ || effect_ == Effect::None) return;
  // A hair of tolerance: frame times summed from 1000/60 land a rounding error short
  // of a whole duration, which must not cost a frame.
  double t = (nowMs - startMs_ + 1e-6) / durationMs_;
  if (t >= 1) {
    finish();
  } else {
    // A time earlier than the start holds the effect at its first pose.
    applyEffect(static_cast<float>(std::max(0.0, t)));
  }
}

}  // namespace engine
