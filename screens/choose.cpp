/*
 * Lays out framed buttons and turns a release on one of the first two into a new run of a chapter.
 * create builds the frames and keeps references to them in frames_; show gives them touch
 * listeners once the screen is up, and hide takes these off as the screen starts to leave. A
 * release passes through touch to startChapter, which ends the audio and resets the game variables
 * before it hands over to the story scene.
 */
#include "screens/choose.h"

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/display/text.h"
#include "runtime/game_button.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"
#include "screens/screen_texts.h"

namespace quov {
namespace {

// At half scale a 470 frame is 235 wide, so a step of 280 leaves 45 between neighbours, before
// SCALE() is applied.
constexpr float kFrameScale = 0.5f;
constexpr float kFrameStep = 280;

}  // namespace

Choose::Choose() {
  name = "choose";
  seedRandomFromClock();
}

void Choose::create(engine::Group& view) {
  addBackground(view, {0.12f, 0.1f, 0.14f, 1}, {0.01f, 0.01f, 0.02f, 1}, true);
  const Metrics& m = M();
  const float s = SCALE();
  const std::string& code = G().LANGUAGE;
  struct Part {
    const char* name;
    std::string_view english;
    const Texts& texts;
  };
  const Part parts[3] = {{"btnPart1", "Part 1", texts::kPart1},
                         {"btnPart2", "Part 2", texts::kPart2},
                         {"btnPart3", texts::kPart3English, texts::kPart3}};
  for (int i = 0; i < 3; ++i) {
    auto& f = view.add<GameButton>("ramkaKvadrat.png", 470, 470);
    f.name = parts[i].name;
    f.startScale = kFrameScale * s;
    f.setScale(f.startScale);
    // i - 1 runs through -1, 0 and 1: the middle frame sits at the centre and, with s = 2, the
    // outer ones 560 to either side.
    f.setPosition(static_cast<float>(m.WIDTH / 2) + (i - 1) * kFrameStep * s,
                  static_cast<float>(m.HEIGHT / 2));
    frames_.emplace_back(f);

    auto& label = view.add<engine::Text>(std::string(parts[i].english), engine::Font{40 * s, true},
                                         470 * kFrameScale * s, engine::Align::Center);
    label.setText(std::string(pick(parts[i].texts, code)));
    label.name = "txtPlay";
    label.setPosition(f.x, f.y);
  }
}

void Choose::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  // A window flag left over from a chapter (an exit dialog open as an ending began)
  // must not leave the chooser deaf for good.
  G().OKNO = 0;
  removePreviousScene();
  for (const auto& r : frames_) {
    if (GameButton* b = r.get()) {
      engine::Ref<GameButton> ref = r;
      b->setTouchListener([this, ref](const engine::TouchEvent& e) {
        GameButton* btn = ref.get();
        return btn ? touch(*btn, e) : true;
      });
    }
  }
  listenForBackKey();
}

void Choose::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  for (const auto& r : frames_) {
    if (GameButton* b = r.get()) b->clearTouchListener();
  }
  stopListeningForKeys();
}

bool Choose::touch(GameButton& b, const engine::TouchEvent& e) {
  if (G().OKNO != 0) return true;
  // The callback holds its own copy of the name. "btnPart3" matches neither test, so releasing
  // that frame does nothing.
  const std::string n = b.name;
  return gameButtonTouch(b, e, {.onRelease = [this, n] {
                                  if (n == "btnPart1") startChapter("intro");
                                  if (n == "btnPart2") startChapter("intro2");
                                },
                                .growth = 0.1f});
}

void Choose::startChapter(std::string_view story) {
  if (!leaveOnce()) return;
  stopAllAudio();
  if (rt().backgroundMusic) app().audio().disposeMusic();
  rt().backgroundMusic = false;
  // The reset has to come before the hand-over, so that the story starts from new variables.
  createVariables(G(), randomGenerator());
  handOverTo(story);
}

}  // namespace quov
