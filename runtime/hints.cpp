#include "runtime/hints.h"

#include "engine/ads/ads.h"
#include "engine/app/app.h"
#include "engine/scene/scene.h"
#include "runtime/hint_table.h"
#include "runtime/joystick.h"
#include "runtime/room_scene.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
RoomScene* currentRoom() { return dynamic_cast<RoomScene*>(app().scenes().currentScene()); }

bool roomShown() { return currentRoom() && !app().scenes().isChanging(); }

// A kill set and waiting for its frame, a death's steps running (with the hero gone or
// still drawn, as under the press), or a hero taken out of play by a trap or the throne.
bool heroDying() {
  auto* hero = G().HERO.get();
  return !hero || !hero->isVisible || hero->killed() || hero->dying;
}

void pulse(GameButton& b) {
  auto& tw = app().tweens();
  engine::Ref<GameButton> ref(b);
  engine::Ref<engine::Object> owner(app().scenes().currentScene());
  const float s0 = b.startScale;
  tw.to(b, {.xScale = s0 - 0.3f, .yScale = s0 - 0.3f, .time = 800,
            .onComplete = [ref, s0, owner] {
              auto* btn = ref.get();
              if (!btn) return;
              btn->rotation = 0;
              app().tweens().to(*btn, {.xScale = s0 + 0.3f, .yScale = s0 + 0.3f, .rotation = 360,
                                       .time = 800,
                                       .onComplete = [ref, s0, owner] {
                                         auto* bb = ref.get();
                                         if (!bb) return;
                                         app().tweens().to(*bb, {.xScale = s0, .yScale = s0,
                                                                 .rotation = 0, .time = 800,
                                                                 .owner = owner});
                                       },
                                       .owner = owner});
            },
            .owner = owner});
}
}  // namespace

bool showPodskazka(int show) {
  GameState& g = G();
  auto hint = findHint(g, g.sceneName.value_or(""), static_cast<bool>(g.ghost));
  if (!hint) return false;
  // An advert's end opens a picture only in a room at rest, and never a second one.
  if (show == 1 && roomShown() && g.OKNO == 0 && !g.PODSKAZKA && !heroDying()) newPodskazka(*hint);
  return true;
}

void videoEnded() {
  if (currentRoom()) SbrosAktivButton();
  showPodskazka(1);
}

void newPodskazka(std::string_view name) {
  GameState& g = G();
  auto& pic = app().overlay().add<engine::Image>(std::string(name) + ".png", 417, 250);
  pic.name = "PODSKAZKA";
  pic.x = static_cast<float>(M().WIDTH / 2);
  pic.y = static_cast<float>(M().HEIGHT / 2);
  pic.setScale(0.9f * SCALE());
  g.PODSKAZKA = pic;
  if (auto* c = g.btnCloseWindow.get()) c->isVisible = true;
  g.OKNO = 1;
}

void hintButtonStep() {
  GameState& g = G();
  auto* b = g.btnPodskazka.get();
  if (!b) return;
  // A room on its way out has hidden its controls; the button must not come back for
  // the frame or two before the change begins.
  auto* room = currentRoom();
  if (room && (room->leaving() || room->controlsHidden())) return;
  if (app().ads().isLoaded(engine::AdKind::RewardedVideo)) {
    if (!b->isVisible && showPodskazka(0)) {
      pulse(*b);
      b->isVisible = true;
    }
  } else {
    b->isVisible = false;
  }
}

}  // namespace quov
