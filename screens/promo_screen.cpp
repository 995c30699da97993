/*
 * Runs five promotion screens with one class, each described by a row of a constant table.
 * makePromoScene() gives the factory for a row; create() lays out the text and two buttons from
 * it, show() attaches the touches, and touch() either opens the row's link or leaves for the menu.
 * A screen limited to Russian speakers hands over to the menu already in the Will phase of its
 * showing.
 */
#include "screens/promo_screen.h"

#include "engine/app/app.h"
#include "engine/device/device.h"
#include "engine/display/text.h"
#include "runtime/config.h"
#include "runtime/game_button.h"
#include "runtime/runtime.h"
#include "screens/screen_texts.h"

namespace quov {
namespace {

// Takes a code only to fit the function pointer in PromoSpec; the Russian text comes back even
// when create() asks for "en".
std::string_view info1Text(std::string_view) { return texts::kInfo1Ru; }
std::string_view info2Text(std::string_view c) { return isRussianSpeaking(c) ? texts::kInfo2Ru : texts::kInfo2En; }
std::string_view info3Text(std::string_view c) { return isRussianSpeaking(c) ? texts::kInfo3Ru : texts::kInfo3En; }
std::string_view info4Text(std::string_view c) { return isRussianSpeaking(c) ? texts::kInfo4Ru : texts::kInfo4En; }
std::string_view info5Text(std::string_view c) { return pick(texts::kInfo5, c); }

using namespace config;
// Row order is the numbering: promoSpec(1) reads row 0 and promoSpec(5) row 4, so a new row
// belongs at the end. The rows hold functions and not texts, which leaves the choice of language
// to the moment the screen is created. Each screen keeps a reference to its row, so the table must
// outlive them.
const PromoSpec kSpecs[] = {
    {"info1", "btnGroup", "btnGroup.png",      178, 177, 0.9f,  LINK_GROUP, info1Text, true},
    {"info2", "btnGame",  "icoDownload.png",   512, 512, 0.45f, LINK_INFO2, info2Text, false},
    {"info3", "btnGame",  "icoZomb.png",       512, 512, 0.45f, LINK_INFO3, info3Text, false},
    {"info4", "btnGame",  "iconGift.png",      512, 512, 0.45f, LINK_INFO4, info4Text, false},
    {"info5", "btnGame",  "icoRabbitHead.png", 369, 303, 0.8f,  LINK_INFO5, info5Text, false},
};

// Codes are compared whole and in lower case: "uk" matches, "ru-RU" does not.
constexpr std::string_view kRussianSpeaking[] = {"ru", "uk", "be", "ro", "ky", "kk", "uz"};

}  // namespace

bool isRussianSpeaking(std::string_view code) {
  for (auto c : kRussianSpeaking) {
    if (c == code) return true;
  }
  return false;
}

// There is no range check; n must be from 1 to 5.
const PromoSpec& promoSpec(int n) { return kSpecs[n - 1]; }

// The number is captured by value, so the factory can be kept and run after this call has
// returned.
engine::SceneFactory makePromoScene(int n) {
  return [n] { return std::make_unique<PromoScreen>(promoSpec(n)); };
}

// Laid out in design units at scale 1 from the screen's edges, like the menu: the text
// from the top, the link button standing on the bottom edge, the close button in the
// top right corner. The text gives way to the button: a text too long for the room
// above it is set smaller.
constexpr float kTextTop = 25, kTextWidth = 720, kTextSize = 25;
constexpr float kLinkMargin = 20;  // below the link button
constexpr float kTextGap = 15;     // between the text and the link button

void PromoScreen::create(engine::Group& view) {
  addBackground(view, {0.14f, 0.12f, 0.16f, 1}, {0.02f, 0.02f, 0.03f, 1}, false);
  const Metrics& m = M();
  const float cx = static_cast<float>(m.WIDTH / 2);
  const float top = static_cast<float>(m.TOP), bottom = static_cast<float>(m.BOTTOM);

  // Made in English first, so a code outside the twelve still reads.
  auto& text = view.add<engine::Text>(std::string(spec_.text("en")), engine::Font{kTextSize, true},
                                      kTextWidth, engine::Align::Center);
  text.setText(std::string(spec_.text(G().LANGUAGE)));
  text.name = "txtPromo";
  // With the anchor at the top edge, text.y is where the text begins, which the height given to
  // fitText relies on.
  text.anchorY = 0;
  text.setPosition(cx, top + kTextTop);

  auto& close = view.add<GameButton>("btnNo.png", 178, 177);
  close.name = "btnClose";
  close.alpha = 0.5f;
  close.startScale = 0.5f;
  close.setScale(close.startScale);
  close.setPosition(static_cast<float>(m.RIGHT) - 60, top + 60);
  close_ = engine::Ref<GameButton>(close);

  auto& link = view.add<GameButton>(std::string(spec_.picture), spec_.width, spec_.height);
  link.name = std::string(spec_.button);
  link.startScale = spec_.scale;
  link.setScale(link.startScale);
  // Half the height as drawn. For info5 it is 303 * 0.8 / 2 = 121.2, so the button's centre is at
  // bottom - 141.2 and its upper edge at bottom - 262.4.
  const float linkHalf = spec_.height * spec_.scale / 2;
  link.setPosition(cx, bottom - kLinkMargin - linkHalf);
  link_ = engine::Ref<GameButton>(link);

  // Must come after both items are placed, since it uses their positions. For info5 the text may
  // be as high as the screen less 302.4: on a screen 1000 high, 697.6.
  fitText(text, kTextWidth, link.y - linkHalf - kTextGap - text.y);
}

void PromoScreen::show(engine::Phase phase) {
  if (phase == engine::Phase::Will) {
    // leaveOnce() stands last because it uses up the one scene change. Asked earlier, it would
    // leave a Russian-speaking player with a close button that does nothing.
    if (spec_.russianOnly && !isRussianSpeaking(G().LANGUAGE) && leaveOnce()) handOverTo("menu");
    return;
  }
  removePreviousScene();
  for (const auto& r : {close_, link_}) {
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

void PromoScreen::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  for (const auto& r : {close_, link_}) {
    if (GameButton* b = r.get()) b->clearTouchListener();
  }
  stopListeningForKeys();
}

// The closure keeps the flag and not the button. The link may be opened repeatedly, as it leaves
// the scene where it is; closing works once.
bool PromoScreen::touch(GameButton& b, const engine::TouchEvent& e) {
  const bool isClose = b.name == "btnClose";
  return gameButtonTouch(b, e, {.onRelease = [this, isClose] {
                                  if (!isClose) {
                                    app().device().openLink(std::string(spec_.link));
                                  } else if (leaveOnce()) {
                                    handOverTo("menu");
                                  }
                                },
                                .growth = 0.2f});
}

}  // namespace quov
