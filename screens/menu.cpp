/*
 * Builds the main menu and turns a release on one of its buttons into an action. create() lays out
 * the pictures and labels and collects every button in buttons_; show() gives each collected
 * button a touch listener, and hide() removes them. A release goes through gameButtonTouch to
 * act(), which chooses by the button's name. Actions that change the scene pass through
 * leaveOnce() and the transit scene, while links and toggles leave the menu in place and can be
 * repeated.
 */
#include "screens/menu.h"

#include <memory>

#include "engine/ads/ads.h"
#include "engine/app/app.h"
#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "runtime/config.h"
#include "runtime/game_button.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"
#include "screens/screen_texts.h"

namespace quov {
namespace {

// The flag of each language, in the order of kLanguages.
constexpr Texts kFlagPictures = {
    "flagEnglish.png", "flagRussian.png", "flagGerman.png",  "flagSpanish.png",
    "flagFrench.png",  "flagHindi.png",   "flagJapan.png",   "flagKorean.png",
    "flagItalian.png", "flagPortugal.png", "flagChina.png",  "flagTailand.png",
};

// The menu is laid out in design units at scale 1, not times SCALE: the items stand at
// offsets from the screen centre (frame buttons, hero, title) or from an edge, so a
// screen of another shape only widens the gaps between the centre and the corners and
// nothing comes to overlap. Sizes times SCALE would outgrow the spare height of a wide
// screen or the spare width of a tall one.
constexpr float kFrameX = 150, kFrameScale = 0.75f;
// The frame picture's own size; at kFrameScale it covers 353.25 by 100.5 units.
constexpr float kFrameW = 471, kFrameH = 134;
// create() adds 30 to each, so the frames stand at -80, 30 and 140 from the centre. The step of
// 110 leaves 9.5 units between frames 100.5 high; a larger kFrameScale soon makes them touch.
constexpr float kFrameY[3] = {-110, 0, 110};
// A label stays within the frame's dark inner panel.
constexpr float kLabelWidth = 0.78f * kFrameW * kFrameScale, kLabelHeight = 0.6f * kFrameH * kFrameScale;
// The promotion text starts at left + 125 and so ends by left + 525. The group caption's column,
// 230 wide, starts at right - 355, so the two stay apart while the screen is at least 880 units
// wide.
constexpr float kPromoWidth = 400, kPromoHeight = 40;
constexpr float kMenuGrowth = 0.1f;

// The static local builds the sheet on the first call and hands out the same one afterwards: two
// frames of 200 by 106 side by side in a picture 400 wide.
std::shared_ptr<const engine::ImageSheet> vstupaiSheet() {
  static auto sheet = std::make_shared<const engine::ImageSheet>("vstupai_strip2.png", 200, 106, 2, 400, 106);
  return sheet;
}

// The resting scale is stored in startScale as well as applied, so the two agree. The name
// matters: act() chooses by it. The caller must also put the button in buttons_, or show() gives
// it no listener.
GameButton& addButton(engine::Group& view, const char* name, const std::string& picture, float w,
                      float h, float scale, float x, float y) {
  auto& b = view.add<GameButton>(picture, w, h);
  b.name = name;
  b.startScale = scale;
  b.setScale(b.startScale);
  b.setPosition(x, y);
  return b;
}

// The text is created in English and then replaced by the translation, so the fit is measured on
// the words that will be seen. A size of 34 is only the starting point; fitText may lower it.
engine::Text& addLabel(engine::Group& view, const char* name, std::string_view english,
                       std::string_view text, float size, float x, float y) {
  auto& t = view.add<engine::Text>(std::string(english), engine::Font{size, true});
  t.setText(std::string(text));
  fitText(t, kLabelWidth, kLabelHeight);
  t.name = name;
  t.setPosition(x, y);
  return t;
}

}  // namespace

// Seeding here comes before the caption draw in create(), and the call for the sheet builds it
// before the view needs it.
Menu::Menu() {
  name = "menu";
  seedRandomFromClock();
  vstupaiSheet();
}

void Menu::create(engine::Group& view) {
  addBackground(view, {0.12f, 0.1f, 0.14f, 1}, {0.01f, 0.01f, 0.02f, 1}, true);
  const Metrics& m = M();
  const float cx = static_cast<float>(m.WIDTH / 2), cy = static_cast<float>(m.HEIGHT / 2);
  const float left = static_cast<float>(m.LEFT), top = static_cast<float>(m.TOP);
  const float right = static_cast<float>(m.RIGHT), bottom = static_cast<float>(m.BOTTOM);
  const std::string code = G().LANGUAGE;

  const auto& sleep = rt().sheets.heroSleepSet;
  // Without a loaded sheet the menu simply has no hero; the other items do not depend on it.
  if (sleep.sheet) {
    auto& hero = view.add<engine::Sprite>(sleep.sheet, sleep.sequences);
    hero.name = "heroSleeping";
    hero.setSequence("play");
    hero.setScale(1.25f);
    hero.setPosition(cx - 270, cy + 20);
  }

  auto& credit = view.add<engine::Text>(std::string(texts::kMenuCredit), engine::Font{13, false});
  credit.name = "txtCredit";
  credit.color = {0.65f, 0.62f, 0.6f, 1};
  credit.setPosition(cx, bottom - 14);

  auto& title = view.add<engine::Image>("tittle.png", 419, 131);
  title.name = "tittle";
  title.setPosition(cx, top + 80);

  struct Frame {
    const char* button;
    const char* label;
    const Texts& texts;
  };
  // The button names must equal those tested in act(); a name changed only here leaves a button
  // that animates but does nothing.
  const Frame frames[3] = {{"btnPlay", "txtBtnPlay", texts::kMenuPlay},
                           {"btnMoreGames", "txtBtnMoreGames", texts::kMenuMoreGames},
                           {"btnProhogdenie", "txtBtnProhogdenie", texts::kMenuWalkthrough}};
  for (int i = 0; i < 3; ++i) {
    const float x = cx + kFrameX, y = cy + kFrameY[i] + 30;
    buttons_.emplace_back(addButton(view, frames[i].button, "ramka.png", kFrameW, kFrameH, kFrameScale, x, y));
    addLabel(view, frames[i].label, frames[i].texts[0], pick(frames[i].texts, code), 34, x, y);
  }

  auto& sound = addButton(view, "btnSound", "btnSound.png", 178, 178, 0.45f, left + 55, top + 50);
  // Dimming shows the stored setting at the moment the menu is built; later changes go through the
  // toggles in act().
  sound.alpha = G().SOUND == 0 ? 0.4f : 1;
  buttons_.emplace_back(sound);
  auto& music = addButton(view, "btnMusic", "btnMusic.png", 178, 178, 0.45f, left + 140, top + 50);
  music.alpha = G().MUSIC == 0 ? 0.4f : 1;
  buttons_.emplace_back(music);
  // A code outside the language list has no flag to choose, so no language button is made.
  if (isLanguage(code)) {
    buttons_.emplace_back(addButton(view, "btnLanguage", std::string(pick(kFlagPictures, code)), 200,
                                    125, 0.5f, right - 70, top + 50));
  }

  if (code == "ru") {
    const float gx = right - 65, gy = bottom - 95;
    buttons_.emplace_back(addButton(view, "btnGroup", "btnGroup.png", 178, 178, 0.55f, gx, gy));
    auto& caption = view.add<engine::Text>(std::string(texts::kGroupCaptions[0]),
                                           engine::Font{18, true}, 230, engine::Align::Right);
    // A draw of 1 or 2 replaces the caption; any other result leaves the first one standing.
    const int draw = RANDOM(3);
    if (draw == 1) caption.setText(std::string(texts::kGroupCaptions[1]));
    if (draw == 2) caption.setText(std::string(texts::kGroupCaptions[2]));
    caption.name = "TextGroup";
    // Anchored by its right edge, the caption grows to the left, away from the button. That edge
    // is 60 from the button's centre and the button's half width is about 49, which leaves some 11
    // units between them.
    caption.anchorX = 1;
    caption.setPosition(gx - 60, gy);
    auto& badge = view.add<engine::Sprite>(
        vstupaiSheet(), std::vector<engine::Sequence>{{.name = "play", .start = 1, .count = 2, .timeMs = 500}});
    badge.name = "vstupai";
    badge.setScale(0.55f);
    badge.setPosition(gx - 10, gy - 85);
    badge.play();
  }

  const float kx = left + 65, ky = bottom - 95;
  buttons_.emplace_back(addButton(view, "icoKrossGame", "icoDownload.png", 178, 178, 0.55f, kx, ky));
  auto& promo = view.add<engine::Text>(std::string(pick(texts::kMenuPromo, code)),
                                       engine::Font{18, true}, 0, engine::Align::Left);
  promo.name = "txtKrossGame";
  promo.anchorX = 0;
  promo.setPosition(kx + 60, ky);
  // Short of the group caption's column on the right.
  fitText(promo, kPromoWidth, kPromoHeight);
}

// Work waits for the Did phase, when the menu has appeared. The previous scene can then be removed
// and the buttons can begin to answer.
void Menu::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  app().ads().hide(engine::AdKind::Banner);
  removePreviousScene();
  if (G().MUSIC == 1) startMusic();
  for (const auto& r : buttons_) {
    if (GameButton* b = r.get()) {
      // The closures hold a checked reference, not the raw pointer, and test it on each touch and
      // again at the release. A button that has gone in the meantime is skipped and the touch
      // still counts as handled.
      engine::Ref<GameButton> ref = r;
      b->setTouchListener([this, ref](const engine::TouchEvent& e) {
        GameButton* btn = ref.get();
        if (!btn) return true;
        return gameButtonTouch(*btn, e, {.onRelease = [this, ref] {
                                           if (GameButton* x = ref.get()) act(*x);
                                         },
                                         .growth = kMenuGrowth});
      });
    }
  }
  listenForBackKey();
}

void Menu::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  for (const auto& r : buttons_) {
    if (GameButton* b = r.get()) b->clearTouchListener();
  }
  stopListeningForKeys();
}

// Only play and language change the scene, so only they ask leaveOnce(). The toggles receive the
// button itself.
void Menu::act(GameButton& b) {
  auto& device = app().device();
  const std::string& n = b.name;
  if (n == "btnPlay") {
    if (leaveOnce()) handOverTo("choose");
  } else if (n == "btnLanguage") {
    // Asked before the audio stops, so a second tap has no effect at all. The music returns when a
    // menu is next shown with MUSIC at 1.
    if (!leaveOnce()) return;
    stopAllAudio();
    handOverTo("language");
  } else if (n == "btnMoreGames") {
    device.openLink(std::string(config::LINK_DEVELOPER));
  } else if (n == "btnProhogdenie") {
    device.openLink(std::string(config::LINK_WALKTHROUGH));
  } else if (n == "icoKrossGame") {
    device.openLink(std::string(config::LINK_INFO2));
  } else if (n == "btnGroup") {
    device.openLink(std::string(config::LINK_GROUP));
  } else if (n == "btnSound") {
    toggleSound(b);
  } else if (n == "btnMusic") {
    toggleMusic(b);
  }
}

}  // namespace quov
