/*
 * Shows one picture chosen from kSpecs and animates it to the centre at normal scale.
 * makeEndingScene binds a table row to a factory; create places the picture enlarged and starts
 * the zoom, and show makes it tappable. The audio is released in hide, so this happens however the
 * screen is left, not just after a tap.
 */
#include "screens/ending.h"

#include <memory>

#include "engine/anim/tweens.h"
#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "runtime/runtime.h"

namespace quov {
namespace {

constexpr double kZoomMs = 4000;

// The order matters: makeEndingScene(n) takes row n - 1, so 2 gives "endPart2".
const EndingSpec kSpecs[] = {
    {"end", "theEnd.jpg", true},
    {"endPart2", "theEndPart2.jpg", false},
    {"end2Part2", "theEnd2Part2.jpg", false},
};

}  // namespace

engine::SceneFactory makeEndingScene(int n) {
  return [n] { return std::make_unique<Ending>(kSpecs[n - 1]); };
}

// spec_ refers to desc without copying it, so the row must outlive the screen; the static kSpecs
// does.
Ending::Ending(const EndingSpec& desc) : spec_(desc) {
  name = std::string(desc.scene);
  seedRandomFromClock();
}

void Ending::create(engine::Group& view) {
  const Metrics& m = M();
  const float s = SCALE();
  const float cx = static_cast<float>(m.WIDTH / 2), cy = static_cast<float>(m.HEIGHT / 2);
  auto& pic = view.add<engine::Image>(std::string(spec_.picture), 960, 640);
  pic.name = "theEnd";
  // With s = 1 the picture starts at 2.1 times its size and shrinks to 1.
  pic.setScale(s + 1.1f);
  if (spec_.drifts) {
    pic.setPosition(cx + 320 * s, cy + 150);
  } else {
    pic.setPosition(cx * s, cy * s);
  }
  picture_ = engine::Ref<engine::Image>(pic);
  // The room that leads here has already hidden (and cancelled its transitions) when
  // this runs, so the zoom keeps its whole 4000 ms.
  app().tweens().to(pic, {.x = cx, .y = cy, .xScale = s, .yScale = s, .time = kZoomMs,
                          .owner = engine::Ref<engine::Object>(*this)});
}

void Ending::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  removePreviousScene();
  if (auto* pic = picture_.get()) {
    engine::Ref<engine::Image> ref = picture_;
    pic->setTouchListener([this, ref](const engine::TouchEvent& e) {
      engine::Image* target = ref.get();
      return target ? tapTouch(*target, e, [this] {
        if (leaveOnce()) app().scenes().gotoScene("menu", engine::Effect::Fade);
      })
                    : true;
    });
  }
  listenForBackKey();
}

void Ending::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  stopAllAudio();
  // The music is disposed of only while the flag says it is in use; clearing the flag afterwards
  // keeps a later screen from disposing of it again.
  if (rt().backgroundMusic) app().audio().disposeMusic();
  rt().backgroundMusic = false;
  if (auto* pic = picture_.get()) pic->clearTouchListener();
  stopListeningForKeys();
}

}  // namespace quov
