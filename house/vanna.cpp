/*
 * Builds the room from frame numbers kept in GameState and writes them back as the hero uses
 * things, so a rebuilt room looks as it was left. onHand picks a handler by the sprite's name; the
 * handler reads the sprite's frame or sequence as its state, asks the inventory, then moves on
 * both the picture and the saved number. The bathtub takes another path: onCollision starts a
 * chain of timed steps that ends by setting the hero's KILL.
 */
#include "house/vanna.h"

#include "engine/app/app.h"
#include "runtime/inventory.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using engine::Sequence;

constexpr DoorExit kExits[] = {
    {"DoorUp", "bedroom"},
    {"DoorDown", "hall"},
    {"DoorLeft", "hall"},
    {"DoorRight", "hall"},
};

// Where things stand: design units from the screen centre, scale in units of SCALE.
struct Place {
  float x, y, scale;
};
constexpr Place kRakovina{-280, -220, 0.8f};
constexpr Place kUnitaz{280, -220, 0.6f};
constexpr Place kVanna{0, 100, 0.8f};
constexpr Place kBloodPol{230, -100, 0.65f};

// Bodies in the pictures' own pixels about their centres. The pool has none: the hero
// wades through it.
constexpr Point kRakovinaBody[] = {{-25, 5}, {25, 5}, {25, 50}, {-25, 50}};
constexpr Point kUnitazBody[] = {{-25, 5}, {25, 5}, {25, 65}, {-25, 65}};
// With y growing downward, the outline is a strip from 10 to 50 below the picture's centre: 130 by
// 40 pixels, or 104 by 32 design units at the tub's scale of 0.8.
constexpr Point kVannaBody[] = {{-65, 10}, {65, 10}, {65, 50}, {-65, 50}};

constexpr double kWashMs = 800;        // the water runs this long, then the doll is looked for
constexpr double kFaceAfterMs = 500;   // blood screen, then the face
constexpr double kKillAfterMs = 300;   // the face, then the death

RoomSetup vannaSetup() {
  return {.scene = "vanna", .background = "fonVanna.png", .exits = kExits, .reach = 70};
}
}  // namespace

Vanna::Vanna() : RoomScene(vannaSetup()) {
  // Frame size, frame count, sheet size: 3 frames of 72 side by side make 216, while the tub's 7
  // frames of 121 are stacked to a height of 847.
  unitaz_ = sheet("unitaz_strip3.png", 72, 141, 3, 216, 141);
  vanna_ = sheet("vanna_strip7.png", 150, 121, 7, 150, 847);
  rakovina_ = sheet("rakovina_strip4.png", 71, 103, 4, 284, 103);
  bloodPol_ = sheet("bloodPol_strip2.png", 121, 71, 2, 242, 71);
  sndUnitaz_ = loadSound("sndUnitaz.ogg");
  sndWater_ = loadSound("sndWater.ogg");
  sndDoll_ = loadSound("sndDoll.ogg");
  sndBubble_ = loadSound("sndBubble.ogg");
}

// A screamer lies above the room and beneath the mask, the bar and the controls.
engine::Image& Vanna::addScreamer(size_t at, std::string objName, std::string file, float w,
                                  float h) {
  auto& img = static_cast<engine::Image&>(
      view().insertAt(at, std::make_unique<engine::Image>(std::move(file), w, h)));
  img.name = std::move(objName);
  Point c = centre();
  img.x = c.x;
  img.y = c.y;
  img.setScale(S());
  img.filter = {.type = engine::Filter::Type::Median};
  img.isVisible = false;
  return img;
}

void Vanna::createObjects(engine::Group& level) {
  GameState& g = G();
  auto& sink = addSprite(level, "rakovina", rakovina_,
                         {{.name = "play", .start = 2, .count = 2, .timeMs = 500, .loopCount = 4},
                          {.name = "stop", .start = 1, .count = 1},
                          {.name = "blood", .start = 4, .count = 1}},
                         kRakovina.x, kRakovina.y, kRakovina.scale);
  // A saved 4 means the doll has been washed here; it brings back "blood", which handSink ignores,
  // so the sink stays out of use.
  sink.setSequence(g.RAKOVINA_FRAME == 4 ? "blood" : "stop");
  addPolygonBody(sink, kRakovinaBody, sink.startScale);

  auto& toilet = addObject(level, "unitaz", unitaz_, kUnitaz.x, kUnitaz.y, kUnitaz.scale,
                           g.UNITAZ_FRAME);
  addPolygonBody(toilet, kUnitazBody, toilet.startScale);
  // Presses short of the goal are lost when the room is rebuilt, but frame 2, once reached, is
  // kept in UNITAZ_FRAME.
  kolPress_ = 0;

  auto& tub = addSprite(level, "vanna", vanna_,
                        {{.name = "play", .start = 2, .count = 6, .timeMs = 800, .loopCount = 0,
                          .bounce = true},
                         {.name = "stop", .start = 1, .count = 1}},
                        kVanna.x, kVanna.y, kVanna.scale);
  tub.setSequence("play");
  tub.play();
  addPolygonBody(tub, kVannaBody, tub.startScale);
  addToSort(tub);
  bathtub_ = tub;

  // The strip has two pictures, so a saved 3 is no frame: it means the pot has been filled and the
  // pool is left out.
  if (g.BLOODPOL_FRAME < 3) {
    addObject(level, "bloodPol", bloodPol_, kBloodPol.x, kBloodPol.y, kBloodPol.scale,
              g.BLOODPOL_FRAME);
  }

  const int afterLevel = view().indexOf(level) + 1;
  bloodScreen_ = addScreamer(afterLevel, "bloodScreen", "bloodScreen.png", 960, 640);
  scaryFace_ = addScreamer(afterLevel + 1, "scaryFaceHero", "scaryFaceHero.png", 442, 600);
}

void Vanna::onHand(engine::DisplayObject& child) {
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (!sprite) return;
  const std::string& n = child.name;
  if (n == "unitaz") handToilet(*sprite);
  else if (n == "rakovina") handSink(*sprite);
  else if (n == "bloodPol") handPool(*sprite);
}

// Frame 1 counts presses, frame 2 shows the key, frame 3 is empty. The sixth press shows the key
// and a later one takes it; if newObjectInventory returns false, frame 2 stays and the key can be
// tried again.
void Vanna::handToilet(RoomSprite& toilet) {
  GameState& g = G();
  if (toilet.frame() == 1) {
    if (++kolPress_ >= kFlushesForKey) {
      toilet.setFrame(2);
      g.UNITAZ_FRAME = 2;
    }
    playSound(sndUnitaz_);
  } else if (toilet.frame() == 2 && newObjectInventory("icoKeySunduk", view())) {
    toilet.setFrame(3);
    g.UNITAZ_FRAME = 3;
  }
}

// The doll is looked for when the water stops, not when the tap is turned.
void Vanna::handSink(RoomSprite& sink) {
  // A press while the water runs would start a second timer and a second check for the doll.
  if (sink.sequence() != "stop") return;
  sink.setSequence("play");
  sink.play();
  playSound(sndWater_);
  engine::Ref<RoomSprite> ref(sink);
  after(kWashMs, [this, ref] {
    auto* s = ref.get();
    if (!s) return;
    s->setSequence("stop");
    if (testInventory("icoDollBlood")) {
      newObjectInventory("icoDollClear", view());
      s->setSequence("blood");
      G().RAKOVINA_FRAME = 4;
    }
  });
}

// Two visits of the hand empty the pool: the doll takes it from frame 1 to 2, the pot from 2 to
// the saved 3. If the doll is not added, frame 1 stays and nothing is saved.
void Vanna::handPool(RoomSprite& pool) {
  GameState& g = G();
  if (pool.frame() == 1) {
    if (!newObjectInventory("icoDollBlood", view())) return;
    playSound(sndDoll_);
    pool.setFrame(2);
    g.BLOODPOL_FRAME = 2;
  } else if (pool.frame() == 2 && testInventory("icoGorshok")) {
    newObjectInventory("icoGorshokRed", view());
    g.BLOODPOL_FRAME = 3;
    pool.removeSelf();
  }
}

bool Vanna::onCollision(const engine::CollisionEvent& e) {
  auto* other = e.other.get();
  if (!other || other->name != "vanna") return false;
  // Later phases of the same contact are still answered with true, but they must not start the
  // chain again.
  if (e.phase == engine::CollisionEvent::Phase::Began) springBathtub();
  return true;
}

// Once touched the death follows whatever the hero does; only leaving the room (whose
// hide ends these steps) spares him.
void Vanna::springBathtub() {
  if (auto* tub = bathtub_.get()) tub->setSequence("stop");
  if (auto* blood = bloodScreen_.get()) blood->isVisible = true;
  playSound(sndBubble_);
  after(kFaceAfterMs, [this] {
    if (auto* face = scaryFace_.get()) face->isVisible = true;
    playSound(rt().snd.sndDeathCry);
    // Nested so that its 300 ms count from the face: the death falls 500 + 300 = 800 ms after the
    // touch.
    after(kKillAfterMs, [this] {
      if (auto* face = scaryFace_.get()) face->isVisible = false;
      if (auto* hero = G().HERO.get()) hero->KILL = 1;
    });
  });
}

}  // namespace quov
