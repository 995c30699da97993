#include "runtime/joystick.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::TouchPhase;

// The knob follows the finger but stops at the rim. With a base 100 wide and a finger at offset
// (60, 80), d is 100, r is cut to 50 and the knob lands at (30, 40).
void placeKnob(float px, float py) {
  GameState& g = G();
  auto* base = g.ControlCircle.get();
  auto* knob = g.TouchCircle.get();
  if (!base || !knob) return;
  float dx = px - base->x, dy = py - base->y;
  float d = std::hypot(dx, dy);
  // At the exact centre the division below would be 0 / 0 and put the knob at NaN.
  if (d == 0) {
    knob->x = base->x;
    knob->y = base->y;
    return;
  }
  float r = std::min(d, base->width / 2);
  knob->x = base->x + dx / d * r;
  knob->y = base->y + dy / d * r;
}

void startWalk() {
  if (auto* hero = G().HERO.get()) {
    hero->setSequence("play");
    hero->play();
  }
}

void release() {
  GameState& g = G();
  if (auto* hero = g.HERO.get()) {
    hero->setSequence("stand");
    hero->pause();
  }
  if (auto* base = g.ControlCircle.get()) {
    if (auto* knob = g.TouchCircle.get()) {
      knob->x = base->x;
      knob->y = base->y;
    }
  }
  // Cleared even when the hero or the controls are gone, so no stale id keeps the stick held.
  g.CONTROL_CIRCLE_TOUCH_ID.reset();
}

// The knob's offset exceeds the hero's speed on either axis: the frame loop walks him
// at his speed rather than nudging him by the offset.
bool beyondDeadZone(const HeroSprite& hero) {
  auto* base = G().ControlCircle.get();
  auto* knob = G().TouchCircle.get();
  return base && knob &&
         (std::fabs(knob->x - base->x) > hero.speed || std::fabs(knob->y - base->y) > hero.speed);
}

bool holds(const engine::TouchEvent& e) {
  return G().CONTROL_CIRCLE_TOUCH_ID && *G().CONTROL_CIRCLE_TOUCH_ID == e.id;
}

void restoreHand() {
  if (auto* ruka = G().btnRuka.get()) {
    if (ruka->alpha != 1) ruka->alpha = 1;
  }
}

// Every button, slot and piece left pressed goes back to rest: a window that opened or
// closed under a finger leaves nothing armed for a later release.
void letGoOfHolds(engine::DisplayObject& o) {
  if (auto* h = dynamic_cast<Holdable*>(&o); h && h->isFocus) {
    h->isFocus = false;
    if (auto* b = dynamic_cast<GameButton*>(&o)) b->setScale(b->startScale);
  }
  if (o.kind() != engine::Kind::Group) return;
  auto& g = static_cast<engine::Group&>(o);
  for (size_t i = 0; i < g.numChildren(); ++i) letGoOfHolds(*g.child(i));
}
}  // namespace

bool touchControl(const engine::TouchEvent& e) {
  GameState& g = G();
  // With a window open the touch is consumed unread, so the hero doesn't set off behind it.
  if (g.OKNO != 0) return true;
  switch (e.phase) {
    case TouchPhase::Began: {
      auto* target = e.target.get();
      if (target && target->name == "ControlCircle") {
        g.CONTROL_CIRCLE_TOUCH_ID = e.id;
        startWalk();
      }
      break;
    }
    case TouchPhase::Moved:
      if (holds(e)) {
        placeKnob(e.x, e.y);
        // A finger held through a door finds the new room's hero standing: once it
        // pushes the knob past the dead zone he walks, and steps, again.
        auto* hero = g.HERO.get();
        if (hero && !hero->isPlaying() && beyondDeadZone(*hero)) startWalk();
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (holds(e)) release();
      break;
  }
  return true;
}

bool touchALL(const engine::TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began: break;
    case TouchPhase::Moved:
      if (holds(e)) {
        auto* hero = G().HERO.get();
        if (hero && !hero->isPlaying()) startWalk();
        placeKnob(e.x, e.y);
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (holds(e)) release();
      // Done for any lifted finger, not just the one on the joystick.
      restoreHand();
      app().input().clearFocus(e.id);
      break;
  }
  return true;
}

void SbrosAktivButton() {
  if (G().CONTROL_CIRCLE_TOUCH_ID) release();
  restoreHand();
  letGoOfHolds(app().scenesLayer());
  app().input().clearAllFocus();
}

void releaseFinger(const engine::TouchEvent& e) {
  if (holds(e)) release();
  // The hand stays dimmed while another finger still presses it.
  auto* ruka = G().btnRuka.get();
  if (!ruka || !ruka->isFocus) restoreHand();
  app().input().clearFocus(e.id);
}

}  // namespace quov
