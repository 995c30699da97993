/*
 * Rebuilds the hall from the game state and answers the hand on its furniture, most of it in small
 * steps that swap an inventory item for a new frame. Handlers change both the object and its
 * stored number, so createObjects can put the room back as it was left. The cupboard works in two
 * ways: stepping on its plate leads through onCollision to springTrap, which marks the hero, while
 * the hand fells it, gives it another body, drops a candle and takes the plate away.
 */
#include "house/hall.h"

#include "engine/app/app.h"
#include "engine/physics/physics.h"
#include "runtime/inventory.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using engine::Sequence;

constexpr DoorExit kExits[] = {
    {"DoorUp", "vanna"},
    {"DoorDown", "bedroom"},
    {"DoorLeft", "vanna"},
    {"DoorRight", "vanna"},
};

// Where things stand: design units from the screen centre, scale in units of SCALE.
struct Place {
  float x, y, scale;
};
constexpr Place kSunduk{-200, 120, 0.6f};
constexpr Place kKartina{-160, -260, 0.9f};
constexpr Place kTvset{160, -203, 0.6f};
constexpr Place kTvGlaz{kTvset.x, kTvset.y - 5, 0.55f};
constexpr Place kKreslo1{90, -50, 0.6f};
constexpr Place kKreslo2{260, -50, 0.6f};
constexpr Place kTrubiLeft{-360, -200, 0.6f};
constexpr Place kDivan{-360, -140, 0.6f};
constexpr Place kShkaf{200, 50, 0.8f};
constexpr Place kSvechka{kShkaf.x - 35, kShkaf.y + 192, 0.2f};
constexpr float kSvechkaRotation = 190;
// Puts the anchor near the top. The picture is 273 * 0.8, about 218 high, so some 33 of it lie
// above y 50 and 186 below, down to about 236. The plate, y 155 to 175, is therefore within the
// picture, and the candle at y 242 lies by its lower edge.
constexpr float kShkafAnchorY = 0.15f;
// The plate: 30 × 20, centred 115 below the cupboard's anchor.
constexpr WallRect kShafKnopka{"shafKnopka", kShkaf.x - 15, kShkaf.y + 115 - 10, 30, 20};

// Bodies in the pictures' own pixels about their centres.
constexpr Point kSundukBody[] = {{-45, 20}, {45, 20}, {45, 80}, {-45, 80}};
constexpr Point kTvsetShape[] = {{-60, 3}, {60, 3}, {60, 90}, {-60, 90}};
constexpr Point kKreslo1Shape[] = {{-63, -5}, {66, -5}, {66, 70}, {-63, 70}};
constexpr Point kKreslo2Shape[] = {{-63, -5}, {60, -5}, {60, 70}, {-63, 70}};
constexpr Point kDivanShape[] = {{-50, -135}, {50, -135}, {50, 140}, {-50, 140}};
// Standing, the cupboard blocks y -55 to 15 of its own pixels; felled, -22 to 105, so the fallen
// one takes up more floor below its point.
constexpr Point kShkafStanding[] = {{-55, -55}, {55, -55}, {55, 15}, {-55, 15}};
constexpr Point kShkafFelled[] = {{-55, -22}, {55, -22}, {55, 105}, {-55, 105}};

constexpr int kKartinaLastFrame = 6;
constexpr double kCandleAfterMs = 300;
constexpr double kTrapSoundAfterMs = 1;

RoomSetup hallSetup() {
  return {.scene = "hall", .background = "fonHall.png", .exits = kExits, .reach = 70};
}
}  // namespace

Hall::Hall() : RoomScene(hallSetup()) {
  sunduk_ = sheet("sunduk_strip3.png", 97, 161, 3, 291, 161);
  kreslo_ = sheet("kreslo_strip3.png", 146, 139, 3, 438, 139);
  kartina_ = sheet("hallKartina_strip7.png", 73, 78, 7, 511, 78);
  tvset_ = sheet("tvset_strip4.png", 124, 189, 4, 496, 189);
  tvGlaz_ = sheet("tvGlaz_strip14.png", 89, 57, 14, 89, 798);
  shkaf_ = sheet("hallShkaf_strip6.png", 158, 273, 6, 948, 273);
  sndOpenChest_ = loadSound("sndOpenChest.ogg");
  sndCutting_ = loadSound("sndCutting.ogg");
  sndSkafDown_ = loadSound("sndSkafDown.ogg");
}

void Hall::createObjects(engine::Group& level) {
  GameState& g = G();
  auto& chest = addObject(level, "sunduk", sunduk_, kSunduk.x, kSunduk.y, kSunduk.scale,
                          g.SUNDUK_FRAME);
  // The outline is in picture pixels and needs the sprite's scale to fit it: the chest's 90 pixels
  // become 54 design units at 0.6.
  addPolygonBody(chest, kSundukBody, chest.startScale);
  addToSort(chest);

  auto& picture = addSprite(level, "hallKartina", kartina_,
                            {{.name = "play", .start = 1, .count = 6, .timeMs = 400, .loopCount = 1},
                             {.name = "vzyali", .start = 7, .count = 1}},
                            kKartina.x, kKartina.y, kKartina.scale);
  // 2 means the animation has been played, so the picture comes back on its last frame, the one
  // handPicture gives the item from. Any value other than 2 and 3 starts it from the first frame.
  if (g.HALLKARTINA_FRAME == 3) {
    picture.setSequence("vzyali");
  } else {
    picture.setSequence("play");
    picture.setFrame(g.HALLKARTINA_FRAME == 2 ? kKartinaLastFrame : 1);
  }

  auto& tv = addSprite(level, "tvset", tvset_,
                       {{.name = "play", .start = 2, .count = 3, .timeMs = 300, .loopCount = 0},
                        {.name = "off", .start = 1, .count = 1}},
                       kTvset.x, kTvset.y, kTvset.scale);
  addPolygonBody(tv, kTvsetShape, tv.startScale);
  auto& eye = addSprite(level, "tvGlaz", tvGlaz_,
                        {{.name = "play", .start = 1, .count = 14, .timeMs = 5000, .loopCount = 0}},
                        kTvGlaz.x, kTvGlaz.y, kTvGlaz.scale);
  eye.setSequence("play");
  tvEye_ = eye;
  if (g.TVSET_FRAME == 1) {
    tv.setSequence("off");
    eye.isVisible = false;
  } else {
    tv.setSequence("play");
    tv.play();
    eye.play();
  }

  auto& armchair = addObject(level, "kreslo1", kreslo_, kKreslo1.x, kKreslo1.y, kKreslo1.scale,
                             g.KRESLO_FRAME);
  addPolygonBody(armchair, kKreslo1Shape, armchair.startScale);
  addToSort(armchair);
  auto& second = addPicture(level, "kreslo2", "kreslo2.png", 134, 130, kKreslo2.x, kKreslo2.y,
                            kKreslo2.scale);
  addPolygonBody(second, kKreslo2Shape, kKreslo2.scale * S());
  addToSort(second);

  if (g.LEFTKARTINATRUBI_FRAME == 1) {
    addPicture(level, "icoKartinaTrubiLeft", "icoKartinaTrubiLeft.png", 68, 81, kTrubiLeft.x,
               kTrubiLeft.y, kTrubiLeft.scale);
  }
  auto& sofa = addPicture(level, "divan", "divan.png", 131, 311, kDivan.x, kDivan.y, kDivan.scale);
  addPolygonBody(sofa, kDivanShape, kDivan.scale * S());
  addToSort(sofa);

  createCupboard(level);
  // Comes after createCupboard so that the candle is drawn over the cupboard. layCandle looks for
  // the group in G().levelBox, which must be set by now or nothing is laid.
  if (g.HALLSVECHKA_FRAME == 2) layCandle();
}

void Hall::createCupboard(engine::Group& level) {
  GameState& g = G();
  // Any other number means no cupboard, and with it no plate to step on.
  if (g.HALLSHKAF_FRAME != 1 && g.HALLSHKAF_FRAME != 2) return;
  auto& shkaf = addSprite(level, "hallShkaf", shkaf_,
                          {{.name = "play", .start = 1, .count = 3, .timeMs = 300, .loopCount = 1},
                           {.name = "down", .start = 4, .count = 3, .timeMs = 300, .loopCount = 1}},
                          kShkaf.x, kShkaf.y, kShkaf.scale);
  shkaf.anchorY = kShkafAnchorY;
  addToSort(shkaf);
  cupboard_ = shkaf;
  if (g.HALLSHKAF_FRAME == 1) {
    shkaf.setSequence("play");
    addPolygonBody(shkaf, kShkafStanding, shkaf.startScale);
    cupboardPhysic_ = 1;
    plate_ = addWallRect(level, kShafKnopka);
  } else {
    // Down covers sheet frames 4 to 6, so its third frame shows the cupboard already on the floor,
    // without the fall. No plate is laid in this state.
    shkaf.setSequence("down");
    shkaf.setFrame(3);
    addPolygonBody(shkaf, kShkafFelled, shkaf.startScale);
    cupboardPhysic_ = 2;
  }
}

// The level is fetched anew because handCupboard calls this from a timer. If it is gone by then
// nothing is laid, but the timer still stores 2, and createObjects lays the candle at the next
// build.
void Hall::layCandle() {
  auto* level = G().levelBox.get();
  if (!level) return;
  auto& candle = addPicture(*level, "svechka", "icoSvechka.png", 100, 100, kSvechka.x,
                            kSvechka.y, kSvechka.scale);
  candle.rotation = kSvechkaRotation;
}

void Hall::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "sunduk" && sprite) handChest(*sprite);
  else if (n == "kreslo1" && sprite) handArmchair(*sprite);
  else if (n == "hallShkaf" && sprite) handCupboard(*sprite);
  else if (n == "svechka") handCandle(child);
  else if (n == "tvset" && sprite) handTelevision(*sprite);
  else if (n == "hallKartina" && sprite) handPicture(*sprite);
  else if (n == "icoKartinaTrubiLeft") handPipesPiece(child);
}

// Opening and taking are separate presses. If the inventory refuses the item the frame stays at 2
// and it waits in the chest; at 3 a press does nothing.
void Hall::handChest(RoomSprite& chest) {
  if (chest.frame() == 1) {
    if (!testInventory("icoKeySunduk")) return;
    chest.setFrame(2);
    G().SUNDUK_FRAME = 2;
    playSound(sndOpenChest_);
  } else if (chest.frame() == 2 && newObjectInventory("icoRuchkaHolodilnika", view())) {
    chest.setFrame(3);
    G().SUNDUK_FRAME = 3;
  }
}

void Hall::handArmchair(RoomSprite& armchair) {
  if (armchair.frame() == 1) {
    if (!testInventory("icoOskolokZerkala")) return;
    armchair.setFrame(2);
    G().KRESLO_FRAME = 2;
    playSound(sndCutting_);
  } else if (armchair.frame() == 2 && newObjectInventory("icoPodvalKey", view())) {
    armchair.setFrame(3);
    G().KRESLO_FRAME = 3;
  }
}

// Felled by hand the cupboard lies safe for the rest of the chapter: the plate goes.
void Hall::handCupboard(RoomSprite& cupboard) {
  // Nothing switches a felled cupboard back to play, so a second press cannot drop another candle.
  if (cupboard.sequence() != "play") return;
  cupboard.setSequence("down");
  cupboard.play();
  playSound(sndSkafDown_);
  G().HALLSHKAF_FRAME = 2;
  after(kCandleAfterMs, [this] {
    layCandle();
    G().HALLSVECHKA_FRAME = 2;
  });
  if (cupboardPhysic_ == 1) {
    addPolygonBody(cupboard, kShkafFelled, cupboard.startScale);
    cupboardPhysic_ = 2;
  }
  // onCollision finds the trap by the plate's name, so removing the plate is enough to keep
  // springTrap from running.
  if (auto* plate = plate_.get()) plate->removeSelf();
  plate_.reset();
}

void Hall::handCandle(engine::DisplayObject& candle) {
  // The candle leaves the floor only after the inventory has accepted it; removing it first would
  // lose it on a refusal.
  if (!newObjectInventory("icoSvechka", view())) return;
  candle.removeSelf();
  G().HALLSVECHKA_FRAME = 3;
}

void Hall::handTelevision(RoomSprite& tv) {
  auto* eye = tvEye_.get();
  if (tv.sequence() == "play") {
    tv.setSequence("off");
    G().TVSET_FRAME = 1;
    if (eye) {
      eye->isVisible = false;
      eye->pause();
    }
  } else {
    tv.setSequence("play");
    tv.play();
    if (eye) {
      eye->isVisible = true;
      eye->setSequence("play");
      eye->play();
    }
    G().TVSET_FRAME = 0;
  }
  playSound(rt().snd.sndButton);
}

void Hall::handPicture(RoomSprite& picture) {
  // Presses are ignored while the animation runs; it plays once and rests on frame 6. The 2 is
  // stored at its start, so a player who leaves midway finds the finished picture.
  if (picture.sequence() != "play" || picture.isPlaying()) return;
  if (picture.frame() == 1) {
    picture.play();
    G().HALLKARTINA_FRAME = 2;
    playSound(rt().snd.sndHorror);
  } else if (picture.frame() == kKartinaLastFrame &&
             newObjectInventory("icoGhostKartina", view())) {
    picture.setSequence("vzyali");
    G().HALLKARTINA_FRAME = 3;
  }
}

void Hall::handPipesPiece(engine::DisplayObject& piece) {
  if (!newObjectInventory("icoKartinaTrubiLeft", view())) return;
  piece.removeSelf();
  G().LEFTKARTINATRUBI_FRAME = 2;
}

bool Hall::onCollision(const engine::CollisionEvent& e) {
  auto* other = e.other.get();
  if (!other || other->name != "shafKnopka") return false;
  if (e.phase == engine::CollisionEvent::Phase::Began) springTrap();
  return true;
}

void Hall::springTrap() {
  if (auto* shkaf = cupboard_.get()) {
    // Only a cupboard at rest on its first frame starts to move, so another contact does not
    // restart it. HALLSHKAF_FRAME stays 1, and the next build stands the cupboard up again with
    // its plate.
    if (shkaf->sequence() == "play" && shkaf->frame() == 1 && !shkaf->isPlaying()) shkaf->play();
  }
  if (auto* hero = G().HERO.get()) hero->KILL = 1;
  after(kTrapSoundAfterMs, [] { playSound(rt().snd.sndPiki); });
}

}  // namespace quov
