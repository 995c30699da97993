// The garden's secret: the tree eats the severed hand and throws out an axe; the axe
// opens a window that saves a picture of the screen and shares it.
#include <cstdio>
#include <ctime>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "house/garden.h"
#include "runtime/config.h"
#include "runtime/languages.h"
#include "runtime/runtime.h"

namespace quov {
namespace {

constexpr Texts kSecretText = {
    "You found a secret",
    "Вы нашли секрет",
    "Du hast ein Geheimnis gefunden",
    "Encontraste un secreto",
    "Tu as trouvé un secret",
    "आपको एक रहस्य मिल गया",
    "秘密を見つけた",
    "당신은 비밀을 찾았습니다",
    "Hai trovato un segreto",
    "Você encontrou um segredo",
    "你发现一个秘密",
    "คุณพบความลับ",
};

constexpr const char* kShareService = "share";
constexpr const char* kShareMessage = "Secret of Quovand)";

// The throw: a pause while the tree eats, then three legs, each one landing where the
// next starts.
constexpr double kEatPauseMs = 2000;
constexpr double kLegMs = 350;
struct Leg {
  float x, y, rotation;
};
constexpr Leg kLegs[] = {
    {-200,  70, 180},
    { -50, 100, 360},
    {  30, 250, 500},
};

constexpr float kAxeInWindowY = 30;
constexpr float kAxeInWindowScale = 0.8f;

}  // namespace

std::string Garden::screenshotName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char digits[32];
  std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", &local);
  return std::string("ss_") + digits + ".jpg";
}

std::string Garden::shareLine(const engine::ShareEvent& e) {
  return "name(" + e.name + ") type(" + e.type + ") action(" + e.action + ") limitReached(" +
         (e.limitReached ? "true" : "false") + ")";
}

void Garden::throwAxe() {
  auto* axe = topor_.get();
  if (!axe) return;
  tween(*axe, {.time = kEatPauseMs, .onComplete = [this] {
                 playSound(sndBrosok_);
                 axeLeg(0);
               }});
}

// Flies one leg of kLegs, then the next; the axe is ready once the last has landed.
void Garden::axeLeg(size_t i) {
  auto* axe = topor_.get();
  if (!axe) return;
  if (i >= std::size(kLegs)) {
    axe->ready = 1;
    return;
  }
  const engine::Point p = centre(kLegs[i].x, kLegs[i].y);
  tween(*axe, {.x = p.x,
               .y = p.y,
               .rotation = kLegs[i].rotation,
               .time = kLegMs,
               .onComplete = [this, i] { axeLeg(i + 1); }});
}

void Garden::handTopor(Topor& axe) {
  GameState& g = G();
  if (axe.ready != 1) return;
  auto* menu = menuGroup();
  auto* level = g.levelBox.get();
  if (!menu || !level || axe.parent() != level) return;
  auto* text = menuText();
  if (text) text->setText(std::string(pick(kSecretText, g.LANGUAGE)));
  auto* panel = menuPanel();
  auto* share = btnShare_.get();
  openWindow({text, panel, share});
  // Into the window, keeping the rotation it landed with.
  menu->insert(level->detach(axe));
  axe.x = 0;
  axe.y = kAxeInWindowY * S();
  axe.setScale(kAxeInWindowScale * S());
  // The close button hides the window's pieces only from now on: closing the rings
  // earlier left the axe lying in the garden.
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(text),
                                   static_cast<engine::DisplayObject*>(panel),
                                   static_cast<engine::DisplayObject*>(share),
                                   static_cast<engine::DisplayObject*>(&axe)}) {
    if (o) addToCloseList(*o);
  }
}

void Garden::share() {
  auto* button = btnShare_.get();
  if (!button) return;
  button->isVisible = false;
  // The picture is the last drawn frame, so it is taken once a frame without the
  // button has been drawn.
  after(1, [this] {
    auto& device = app().device();
    const std::string file = screenshotName(std::time(nullptr));
    // No share without its picture (a full disk): the device has logged why.
    const bool saved = device.saveScreenshot(file);
    if (saved && device.canShowShare(kShareService)) {
      device.showShare({.service = kShareService,
                        .message = kShareMessage,
                        .imagePath = device.dataDir() + "/" + file,
                        .url = std::string(config::LINK_STORE)},
                       [](const engine::ShareEvent& e) { engine::log(shareLine(e)); });
    } else if (saved) {
      const std::string service = kShareService;
      device.showAlert("Cannot send " + service + " message.",
                       "Please setup your " + service +
                           " account or check your network connection ",
                       {"OK"}, nullptr);
    }
    // Back only into the window: a close released beside the share took it away.
    if (secretWindowOpen()) {
      if (auto* b = btnShare_.get()) b->isVisible = true;
    }
  });
}

bool Garden::secretWindowOpen() const {
  // The axe lies in the window from its opening and is hidden with it for the visit.
  auto* axe = topor_.get();
  return axe && axe->isVisible && axe->parent() == menuGroup();
}

}  // namespace quov
