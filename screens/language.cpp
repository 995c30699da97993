/*
 * Draws a grid of flags from a table and makes the tapped one the game's language. create turns
 * each row of kFlags into a button paired with its code in flags_; show and hide attach and remove
 * the listeners. A release reaches choose, which sets the language before the consent screen is
 * requested, since that screen picks its texts from it.
 */
#include "screens/language.h"

#include "engine/app/app.h"
#include "runtime/game_button.h"
#include "runtime/runtime.h"

namespace quov {
namespace {

// dx and dy are distances from the screen's centre to the flag's position, before SCALE() is
// applied.
struct FlagSpot {
  std::string_view code, picture, button;
  float dx, dy;
};

// Top row: Thai, Spanish, German, French, Portuguese, Korean; bottom row: Italian,
// Chinese, English, Russian, Hindi, Japanese.
constexpr FlagSpot kFlags[] = {
    {"ta", "flagTailand.png",  "btnTailand",  -300, -120},
    {"sp", "flagSpanish.png",  "btnSpanish",  -180, -120},
    {"ge", "flagGerman.png",   "btnGerman",    -60, -120},
    {"fr", "flagFrench.png",   "btnFrench",    +60, -120},
    {"po", "flagPortugal.png", "btnPortugal", +180, -120},
    {"ko", "flagKorean.png",   "btnKorean",   +300, -120},
    {"it", "flagItalian.png",  "btnItalian",  -300, +120},
    {"ch", "flagChina.png",    "btnChina",    -180, +120},
    {"en", "flagEnglish.png",  "btnEnglish",   -60, +120},
    {"ru", "flagRussian.png",  "btnRussian",   +60, +120},
    {"hi", "flagHindi.png",    "btnHindi",    +180, +120},
    {"ja", "flagJapan.png",    "btnJapan",    +300, +120},
};
constexpr float kFlagW = 250, kFlagH = 167;
// A flag is drawn 100 wide and about 67 high, so columns 120 apart leave a gap of 20.
constexpr float kFlagScale = 0.4f;

}  // namespace

void Language::create(engine::Group& view) {
  addBackground(view, {0.16f, 0.15f, 0.18f, 1}, {0.02f, 0.02f, 0.03f, 1}, false);
  const Metrics& m = M();
  const float s = SCALE();
  for (const FlagSpot& f : kFlags) {
    auto& b = view.add<GameButton>(std::string(f.picture), kFlagW, kFlagH);
    b.name = std::string(f.button);
    b.startScale = kFlagScale * s;
    b.setScale(b.startScale);
    b.x = static_cast<float>(m.WIDTH / 2) + f.dx * s;
    b.y = static_cast<float>(m.HEIGHT / 2) + f.dy * s;
    // The code can be kept as a view because it points at a string literal in kFlags, which lasts
    // for the whole run.
    flags_.push_back({engine::Ref<GameButton>(b), f.code});
  }
}

void Language::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  for (const Flag& f : flags_) {
    GameButton* b = f.button.get();
    if (!b) continue;
    // The code is captured by value, so the listener does not depend on the element of flags_ it
    // came from.
    std::string_view code = f.code;
    engine::Ref<GameButton> ref = f.button;
    b->setTouchListener([this, ref, code](const engine::TouchEvent& e) {
      GameButton* btn = ref.get();
      if (!btn) return true;
      return gameButtonTouch(*btn, e, {.onRelease = [this, code] { choose(code); }, .growth = 0.2f});
    });
  }
  listenForBackKey();
}

void Language::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  for (const Flag& f : flags_) {
    if (GameButton* b = f.button.get()) b->clearTouchListener();
  }
  stopListeningForKeys();
}

void Language::choose(std::string_view code) {
  if (!leaveOnce()) return;
  // The result is not needed here: even when the row cannot be written, G() already holds the new
  // language and the next screen uses it.
  rt().store->writeLanguage(G(), code);
  app().scenes().gotoScene("gdpr");
}

}  // namespace quov
