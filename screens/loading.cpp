/*
 * Waits 100 ms, then preloads the room named in ROOM_LOAD and fades to it; hide cancels a wait
 * still pending.
 */
#include "screens/loading.h"

#include "engine/app/app.h"
#include "runtime/runtime.h"

namespace quov {

void Loading::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  auto& a = app();
  timer_ = a.timers().after(100, [] {
    auto& scenes = app().scenes();
    // Read when the timer fires, so a change made during the wait still counts.
    const std::string target = G().ROOM_LOAD.value_or("");
    scenes.preload(target);
    scenes.gotoScene(target, engine::Effect::Fade);
  }, engine::Ref<engine::Object>(*this));
  removePreviousScene();
  listenForBackKey();
}

void Loading::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  if (timer_) app().timers().cancel(timer_);
  timer_ = 0;
  stopListeningForKeys();
}

}  // namespace quov
