#include "house/bedroom_old.h"

#include "engine/app/app.h"
#include "runtime/hints.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
// The hint button's one pulse when the room is built with a hint for its state.
constexpr double kPulseStepMs = 800;
constexpr float kPulse = 0.2f;  // added to the scale as it stands, not times SCALE
constexpr float kDimmed = 0.4f;

RoomSetup oldSetup() {
  RoomSetup s = Bedroom::bedroomSetup();
  s.ownHintButton = true;
  return s;
}
}  // namespace

BedroomOld::BedroomOld() : Bedroom(oldSetup()) {}

void BedroomOld::createDialogExtras(engine::Group&) {
  // The controls are all made by now, this room's hint button among them.
  GameButton* b = hintButton();
  if (!b) return;
  if (!showPodskazka(0)) {
    b->alpha = kDimmed;
    return;
  }
  // The steps read the button's rest scale again: with two captures, a step is small
  // enough to start in play without allocating.
  const float rest = b->startScale;
  engine::Ref<GameButton> ref(*b);
  tween(*b, {.xScale = rest - kPulse, .yScale = rest - kPulse, .time = kPulseStepMs,
             .onComplete = [this, ref] {
               auto* bb = ref.get();
               if (!bb) return;
               const float r = bb->startScale;
               tween(*bb, {.xScale = r + kPulse, .yScale = r + kPulse, .rotation = 360,
                           .time = kPulseStepMs, .onComplete = [this, ref] {
                             if (auto* b3 = ref.get()) {
                               tween(*b3, {.xScale = b3->startScale, .yScale = b3->startScale, .rotation = 0,
                                           .time = kPulseStepMs});
                             }
                           }});
             }});
}

void BedroomOld::onShow() {
  // After the game-over screen the framework starts the music, as in the bedroom.
  if (app().scenes().previous() == "intro" && G().MUSIC == 1) startMusic();
}

std::string BedroomOld::dialogQuestion(std::string_view type) const {
  const bool ru = G().LANGUAGE == "ru";
  if (type == "exit") return ru ? "Выйти в меню?" : "Exit to menu?";
  return ru ? "Посмотреть видео за подсказку для этой комнаты?"
            : "Watch video for a hint for this room?";
}

}  // namespace quov
