/*
 * Runs one frame of a room for two listeners, which differ in their Loop value. While OKNO is 0,
 * the joystick offset moves HeroCircle, the hero is placed on the circle, and the level shifts to
 * keep him at the screen's centre. A set KILL then replaces him with a death sprite, and timers
 * carry on to the game-over scene. In the house the ghost moves next, and its catch sets KILL for
 * a later frame. Depth order comes last, once everything has its place.
 */
#include "runtime/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "runtime/hints.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::DisplayObject;

enum class Loop { House, Hospital };

// --- Footsteps ---

void stepRoll() {
  // A roll above 39 matches no branch, so some footfalls stay silent.
  int randStep = RANDOM(43);
  const SoundBank& s = rt().snd;
  if (randStep <= 9) playSound(s.sndStep[0]);
  else if (randStep <= 19) playSound(s.sndStep[1]);
  else if (randStep <= 29) playSound(s.sndStep[2]);
  else if (randStep <= 39) playSound(s.sndStep[3]);
}

void footsteps(HeroSprite& hero, Loop loop) {
  GameState& g = G();
  if (g.SOUND != 1) return;
  int f = hero.frame();
  if (f != 6 && f != 12) {
    g.soundStep = 0;
    return;
  }
  // The hero's frame 6 or 12 can last several ticks. This latch lets one sound through per
  // footfall, and any other frame rearms it.
  if (g.soundStep != 0) return;
  g.soundStep = 1;
  if (loop == Loop::Hospital) {
    stepRoll();
    return;
  }
  // Counts footfalls between creaks: a draw of 12 plays a creak now, the next 12 footfalls bring
  // the counter to 0, and the one after creaks again. The garden and the podval redraw the counter
  // too, but play an ordinary step.
  if (g.HORROR_SOUND <= 0) {
    g.HORROR_SOUND = RANDOM(10, 30);
    const std::string_view scene = g.sceneName ? std::string_view(*g.sceneName) : std::string_view();
    if (scene != "garden" && scene != "podval") {
      playSound(rt().snd.sndCreaking[RANDOM(4) - 1]);
    } else {
      stepRoll();
    }
  } else {
    g.HORROR_SOUND -= 1;
    stepRoll();
  }
}

// --- Movement, placement, camera ---

void movement(HeroSprite& hero, engine::Circle& circle, double dt) {
  GameState& g = G();
  auto* base = g.ControlCircle.get();
  auto* knob = g.TouchCircle.get();
  if (!base || !knob) return;
  float ox = knob->x - base->x, oy = knob->y - base->y;
  float tx = circle.x + ox;
  // Beyond the speed on either axis, only the offset's direction counts: at speed 4 and dt 1, an
  // offset of (30, 40) has length 50 and moves the circle by (2.4, 3.2).
  if (std::fabs(ox) > hero.speed || std::fabs(oy) > hero.speed) {
    float len = std::hypot(ox, oy);
    float step = hero.speed * static_cast<float>(std::min(dt, kMaxHeroDelta));
    circle.x += ox / len * step;
    circle.y += oy / len * step;
    hero.xScale = circle.x < tx ? hero.startScale : -hero.startScale;
  } else {
    // A small offset is added whole, without the frame delta, so a knob resting on its base leaves
    // the hero still.
    circle.x += ox;
    circle.y += oy;
  }
}

// --- Deaths ---

struct DeathKind {
  const SheetWithSequences* sheet;
  bool stopsAudio;
  bool waits;  // the sprite rests on its first frame for 400 ms
};

void changeTo(const char* scene) { app().scenes().gotoScene(scene, engine::Effect::ZoomInOut, 1800); }

// The sprite joins the level and the sort table, so it is layered with the room's objects.
// Starting the animation is left to the caller.
engine::Sprite& deathSprite(const SheetWithSequences& set, const char* name, float x, float y,
                            float xs, float ys) {
  GameState& g = G();
  auto& s = g.levelBox->add<engine::Sprite>(set.sheet, set.sequences);
  s.x = x;
  s.y = y;
  s.xScale = xs;
  s.yScale = ys;
  s.setSequence("play");
  s.name = name;
  g.sortTable.push_back(s);
  return s;
}

void heroDeath(HeroSprite& hero, Loop loop) {
  GameState& g = G();
  auto& a = app();
  const HeroSheets& sh = rt().sheets;
  const int kind = hero.KILL;
  const bool house = loop == Loop::House;
  // Any KILL other than 1 or 2 takes the last row; the tentacles below need exactly 3.
  DeathKind k;
  if (kind == 1) k = {&sh.heroDeadSet, true, false};
  else if (kind == 2) k = house ? DeathKind{&sh.heroDeadRazrezSet, true, false} : DeathKind{&sh.heroRazrez2Set, false, false};
  else k = house ? DeathKind{&sh.heroDownSet, true, true} : DeathKind{&sh.heroSoskaSet, true, true};

  // Must precede the cry, which would otherwise be cut off too.
  if (k.stopsAudio) stopAllAudio();
  playSound(rt().snd.sndDeathCry);
  // The body copies the hero's place and signed scale, so it is made before he is removed and
  // keeps facing his way.
  auto& body = deathSprite(*k.sheet, "heroDeadBody", hero.x, hero.y, hero.xScale, hero.yScale);
  if (!k.waits) body.play();
  std::erase_if(g.sortTable, [&](const engine::Ref<DisplayObject>& r) { return r.is(&hero); });
  engine::Ref<engine::Sprite> tentacles;
  if (house && kind == 3) {
    const float s = SCALE();
    auto& t = deathSprite(sh.shupalciSet, "shupalci", hero.x, hero.y + 10 * s, 0.6f * s, 0.6f * s);
    t.setSequence("up");
    t.play();
    tentacles = t;
  }
  a.device().vibrate();
  hero.removeSelf();
  // With HERO empty, later frames skip the hero's block, so a death runs once.
  g.HERO.reset();

  // The death's steps belong to the room: leaving it by the menu ends them.
  engine::Ref<engine::Object> owner(a.scenes().currentScene());
  const char* over = house ? "gameOver" : "gameOver2";
  auto& timers = a.timers();
  if (!k.waits) {
    timers.after(500, [over] { changeTo(over); }, owner);
    return;
  }
  engine::Ref<engine::Sprite> bodyRef(body);
  const double wait = house ? 3000 : 2000;
  // The wait for the scene change starts only after these 400 ms: 3400 ms in all in the house,
  // 2400 ms elsewhere. The sprites are held by Ref and checked, since they may be gone by then.
  timers.after(400, [=, &timers] {
    timers.after(wait, [over] { changeTo(over); }, owner);
    if (auto* t = tentacles.get()) {
      t->setSequence("play");
      t->play();
    }
    if (auto* b = bodyRef.get()) b->play();
  }, owner);
}

// --- The ghost ---

void ghostChase(GhostSprite& ghost, HeroSprite& hero) {
  float dx = hero.x - ghost.x, dy = hero.y - ghost.y;
  if (std::fabs(dx) > ghost.speed || std::fabs(dy) > ghost.speed) {
    float len = std::hypot(dx, dy);
    // The ghost's step is a fixed distance per frame, not scaled by the frame delta as the hero's
    // is.
    ghost.x += dx / len * ghost.speed;
    ghost.y += dy / len * ghost.speed;
    ghost.xScale = ghost.x < hero.x ? ghost.startScale : -ghost.startScale;
    return;
  }
  ghost.x = hero.x;
  ghost.y = hero.y;
  // The ghost stays on the hero in later frames; prishel keeps the scare from being scheduled
  // again.
  if (ghost.prishel != 0) return;
  ghost.prishel = 1;
  auto& a = app();
  engine::Ref<engine::Object> owner(a.scenes().currentScene());
  a.timers().after(500, [owner] {
    auto& ap = app();
    const float s = SCALE();
    auto& face = ap.overlay().add<engine::Image>("bigGhost.png", 305, 500);
    face.name = "scaryFaceGhost";
    face.x = static_cast<float>(M().WIDTH / 2);
    face.y = static_cast<float>(M().HEIGHT / 2);
    face.setScale(s);
    ap.tweens().to(face, {.xScale = 2 * s, .yScale = 2 * s, .time = 300, .owner = owner});
    playSound(rt().snd.sndGhostScream);
    engine::Ref<engine::Image> faceRef(face);
    ap.timers().after(300, [faceRef] {
      if (auto* f = faceRef.get()) f->removeSelf();
      // The kill falls 800 ms after the catch. HERO is looked up afresh because he may have died
      // another way meanwhile.
      if (auto* h = G().HERO.get()) h->KILL = 1;
    }, owner);
  }, owner);
}

// --- Depth order ---

void depthSort() {
  auto& table = G().sortTable;
  // Empty refs go first, because the key dereferences each one.
  std::erase_if(table, [](const engine::Ref<DisplayObject>& r) { return !r; });
  auto key = [](const engine::Ref<DisplayObject>& r) {
    const DisplayObject& o = *r.get();
    // The key is the object's lower edge: y 100, height 80 and scale 0.5 give 120. The absolute
    // value is needed because facing left makes xScale negative.
    return o.y + o.height / 2 * std::fabs(o.xScale);
  };
  // An insertion sort: stable, so equal keys never swap between frames, and it
  // allocates nothing for the handful of objects a room sorts every frame.
  for (size_t i = 1; i < table.size(); ++i) {
    for (size_t j = i; j > 0 && key(table[j]) < key(table[j - 1]); --j) std::swap(table[j], table[j - 1]);
  }
  // Raised in ascending order, the object with the lowest edge on screen ends up in front.
  for (auto& r : table) r->toFront();
}

void debugLine() {
  auto* t = G().TextDebug.get();
  // Hidden, it is not laid out: its figures change whenever a picture is kept or let go.
  if (!t || !t->isVisible) return;
  auto& a = app();
  size_t effects = 0;
  if (auto* e = G().EffectsGroup.get()) effects = e->numChildren();
  char buf[128];
  std::snprintf(buf, sizeof buf, "FPS %.0f  tex %.1f MB  fx %zu", a.fps(),
                static_cast<double>(a.renderer().textureMemoryBytes()) / (1024.0 * 1024.0), effects);
  // The line rarely changes; only a new one is laid out again.
  if (t->text() != buf) t->setText(buf);
}

void frame(Loop loop) {
  GameState& g = G();
  const double dt = getDeltaTime(g, app().nowMs());
  if (g.OKNO == 0) {
    hintButtonStep();
    if (auto* hero = g.HERO.get()) {
      if (hero->isVisible) footsteps(*hero, loop);
      auto* circle = g.HeroCircle.get();
      // A hidden hero (on the throne, after some traps) is out of play.
      if (circle && hero->isVisible) movement(*hero, *circle, dt);
      if (circle) {
        hero->x = circle->x;
        hero->y = circle->y - 35 * SCALE();
      }
      hero->rotation = 0;
      if (auto* level = g.levelBox.get()) {
        // With a width of 800 and the hero at x 150, the level goes to 250, which puts him at 400.
        level->x = static_cast<float>(M().WIDTH / 2) - hero->x;
        level->y = static_cast<float>(M().HEIGHT / 2) - hero->y;
      }
      if (hero->killed()) heroDeath(*hero, loop);
    }
    if (loop == Loop::House) {
      auto* ghost = g.ghost.get();
      // Read again, since heroDeath may just have emptied it.
      auto* hero = g.HERO.get();
      if (ghost && hero && ghost->sequence() == "attack") ghostChase(*ghost, *hero);
    }
    depthSort();
  }
  debugLine();
}
}  // namespace

void GameEnterFrame() { frame(Loop::House); }
void GameEnterFrame2() { frame(Loop::Hospital); }

}  // namespace quov
