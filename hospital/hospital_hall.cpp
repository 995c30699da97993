/*
 * Builds the hall from the frame numbers kept in GameState and answers the hand button on four of
 * its objects. onHand picks the handler by the object's name. A handler that moves its object on
 * changes the sprite for now and the GameState field for the next visit, when createObjects reads
 * it. The crusher turns icoBrain into icoFarsh, icoFarsh feeds the rat, and the rat's close-up
 * later shows the digits that createWindows prepared. icoHart makes the doctor leave the up door;
 * without it he kills the hero.
 */
#include "hospital/hospital_hall.h"

#include "engine/app/app.h"
#include "hospital/layouts.h"
#include "hospital/pieces.h"
#include "runtime/inventory.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {
    {"DoorUp", "hospitalProhod"},
    {"DoorDown", "hospitalPrihogka"},
    {"DoorLeft", "hospitalOperate"},
    {"DoorRight", "hospitalVanna"},
};

constexpr Point kSofaAt{240, -195};
constexpr Point kRatOnSofa{2, -2};
// Corners in the picture's own units, before scaling. addPolygonBody gets the scale separately,
// and it has to be the scale the picture is drawn at, or body and picture no longer match.
constexpr Point kSofaBody[] = {{-100, -10}, {100, -10}, {100, 45}, {-100, 45}};
constexpr Point kPotBody[] = {{-30, -2}, {30, -2}, {30, 45}, {-30, 45}};
constexpr Point kCrusherBody[] = {{-95, 10}, {55, 10}, {55, 75}, {-95, 75}};
// The doctor stands in the up door's gap: DoorUp's top-left corner + (26, 110).
constexpr Point kDocAt{-14, -210};
constexpr Point kDocBody[] = {{-50, 10}, {80, 10}, {80, 60}, {-50, 60}};

// The crusher's frames: 1 empty, 2 to 17 the crushing, 18 emptied.
constexpr int kCrushedFrame = 16;  // of "play"
constexpr double kCrushMs = 400;
constexpr double kDocGoesMs = 1500;
constexpr double kBladeAfterMs = 1, kDocKillsAfterMs = 400;

// The rat's close-up: the code's digits left to right over the rat.
constexpr Point kBigRatAt{-1, -4};
constexpr float kBigRatW = 550, kBigRatH = 282;
constexpr Point kRatDigits[3] = {{-75, 35}, {-15, 35}, {45, 35}};

RoomSetup hallSetup() {
  return {.scene = "hospitalHall",
          .background = "fonHospitalHall.png",
          .walls = kHospitalHallWalls,
          .exits = kExits,
          .hero = HeroKind::Hospital,
          .start = Point{0, 0},
          .reach = 90};
}
}  // namespace

HospitalHall::HospitalHall() : RoomScene(hallSetup()) {
  kartina_ = sheet("kartinaDayNight_strip2.png", 104, 65, 2, 208, 65);
  rat_ = sheet("divanRat_strip3.png", 56, 48, 3, 168, 48);
  // The numbers are frame width, frame height, frame count, sheet width and sheet height: 800 by
  // 890 holds 4 columns and 5 rows of 200 by 178, and 18 of those 20 cells are used.
  crusher_ = sheet("brainCrusher_strip18.png", 200, 178, 18, 800, 890);
  doctor_ = sheet("doctor_strip5.png", 178, 180, 5, 890, 180);
  ratNumbers_ = sheet("ratNumbers_strip10.png", 47, 54, 10, 470, 54);
  sndGhostSuccess_ = loadSound("sndGhostSuccess.ogg");
  sndMirror_ = loadSound("sndMirror.ogg");
  sndBlade_ = loadSound("sndBlade.ogg");
}

void HospitalHall::createObjects(engine::Group& level) {
  GameState& g = G();
  // The picture turns over at every visit; the corridor reads the side it showed last.
  g.KARTINA_DAY_NIGHT_FRAME = g.KARTINA_DAY_NIGHT_FRAME == 1 ? 2 : 1;
  addObject(level, "kartinaDayNight", kartina_, 240, -280, 0.8f, g.KARTINA_DAY_NIGHT_FRAME);

  auto& sofa = placePicture(level, "divanHospital", "divanHospital.png", 204, 127,
                          centre(kSofaAt.x, kSofaAt.y), 0.75f * S());
  addPolygonBody(sofa, kSofaBody, 0.75f * S());
  addObject(level, "divanRat", rat_, kSofaAt.x + kRatOnSofa.x, kSofaAt.y + kRatOnSofa.y, 1,
            g.DIVANRAT_FRAME);

  // The field becomes 2 once the plunger is taken. It is placed before the radiator, which stands
  // at almost the same spot and so covers part of it.
  if (g.VANTUZ_FRAME == 1) {
    placePicture(level, "vantuz", "icoVantuz.png", 100, 100, centre(-330, -222), 0.4f * S());
  }
  placePicture(level, "radiator", "radiator.png", 76, 68, centre(-330, -210), 0.7f * S());
  auto& pot = placePicture(level, "gorshokHospital", "gorshokHospital.png", 69, 115,
                         centre(-220, -210), 0.7f * S());
  addPolygonBody(pot, kPotBody, 0.7f * S());
  addToSort(pot);

  auto& crusher = placeSprite(level, "brainCrusher", crusher_,
                            {{.name = "stop", .start = 1, .count = 1},
                             {.name = "play", .start = 2, .count = 16, .timeMs = kCrushMs, .loopCount = 1},
                             {.name = "clear", .start = 18, .count = 1}},
                            centre(-220, 180), 0.42f * S());
  // Takes up where handBrainCrusher left off: 2 is loaded but not running, 3 is crushed with the
  // result waiting, 4 is emptied. Frame 16 of "play" is frame 17 of the sheet, because the
  // sequence starts at 2.
  switch (g.BRAINCRUSHER_FRAME) {
    case 2: crusher.setSequence("play"); break;
    case 3:
      crusher.setSequence("play");
      crusher.setFrame(kCrushedFrame);
      break;
    case 4: crusher.setSequence("clear"); break;
    default: crusher.setSequence("stop"); break;
  }
  addPolygonBody(crusher, kCrusherBody, crusher.startScale);
  addToSort(crusher);

  // The doctor's body closes the up door's gap while he stands; he comes after the
  // hero in the description, which changes nothing for an object that is not sorted.
  if (g.DOC_FRAME == 1) {
    auto& doc = placeSprite(level, "doc", doctor_,
                          {{.name = "play", .start = 1, .count = 5, .timeMs = 500, .loopCount = 1}},
                          centre(kDocAt.x, kDocAt.y), 0.95f * S());
    addPolygonBody(doc, kDocBody, doc.startScale);
  }
}

void HospitalHall::createWindows(engine::Group& v) {
  GameState& g = G();
  const CloseUp k = closeUpScale(kBigRatW, kBigRatH, 1, kBigRatAt);
  Point at = k.at(kBigRatAt.x, kBigRatAt.y);
  auto& big = placePicture(v, "bigRat", "rat.png", kBigRatW, kBigRatH, at, k.picture());
  big.isVisible = false;
  bigRat_ = big;
  addToCloseList(big);
  // These fields hold frame numbers of the digit strip, not digit values. The operating room
  // compares its dials with the same three fields.
  const int digits[3] = {g.RATNUMBER1_FRAME, g.RATNUMBER2_FRAME, g.RATNUMBER3_FRAME};
  for (int i = 0; i < 3; ++i) {
    // Digit offsets are relative to the rat's picture: the first lands at -1 - 75 = -76 and -4 +
    // 35 = 31 before the close-up's scaling.
    auto& d = placeSprite(v, "ratNumber" + std::to_string(i + 1), ratNumbers_,
                          {{.name = "play", .start = 1, .count = 10}},
                          k.at(kBigRatAt.x + kRatDigits[i].x, kBigRatAt.y + kRatDigits[i].y),
                          k.scale);
    d.setFrame(digits[i]);
    d.isVisible = false;
    ratNumber_[i] = d;
    addToCloseList(d);
  }
}

// The cast gives null for an object that is not a RoomSprite, so the handlers that take a sprite
// are called only after that test.
void HospitalHall::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "vantuz") handVantuz(child);
  else if (n == "brainCrusher" && sprite) handBrainCrusher(*sprite);
  else if (n == "divanRat" && sprite) handRat(*sprite);
  else if (n == "doc" && sprite) handDoc(*sprite);
}

void HospitalHall::handVantuz(engine::DisplayObject& plunger) {
  // When the inventory does not take the plunger, both picture and field stay as they are and the
  // hand can try again.
  if (!newObjectInventory("icoVantuz", view())) return;
  plunger.removeSelf();
  G().VANTUZ_FRAME = 2;
}

// Takes three presses: the first loads the brain and selects "play" without starting it, the
// second runs the crushing, the third collects icoFarsh. Presses during the run are ignored. The
// field is 2, 3 and 4 after the respective steps.
void HospitalHall::handBrainCrusher(RoomSprite& crusher) {
  GameState& g = G();
  if (crusher.isPlaying()) return;
  if (crusher.sequence() == "stop") {
    if (testInventory("icoBrain")) {
      crusher.setSequence("play");
      g.BRAINCRUSHER_FRAME = 2;
      playSound(rt().snd.sndButton);
    }
  } else if (crusher.sequence() == "play" && crusher.frame() == 1) {
    crusher.play();
    // Saved when the run starts, so a hall rebuilt within its 400 ms already shows the crushed
    // frame.
    g.BRAINCRUSHER_FRAME = 3;
  } else if (crusher.sequence() == "play" && crusher.frame() == kCrushedFrame) {
    if (newObjectInventory("icoFarsh", view())) {
      crusher.setSequence("clear");
      g.BRAINCRUSHER_FRAME = 4;
      playSound(sndMirror_);
    }
  }
}

// Feeding shows frame 2 and sets the field to 2. onCollision then raises the field to 3, but the
// sprite keeps frame 2, so the close-up with the digits can open only after the hall has been
// built again with frame 3.
void HospitalHall::handRat(RoomSprite& rat) {
  GameState& g = G();
  if (rat.frame() == 1) {
    if (testInventory("icoFarsh")) {
      rat.setFrame(2);
      g.DIVANRAT_FRAME = 2;
      playSound(rt().snd.sndButton);
    }
  } else if (rat.frame() == 3 && g.OKNO == 0) {
    openWindow({bigRat_.get(), ratNumber_[0].get(), ratNumber_[1].get(), ratNumber_[2].get()});
  }
}

void HospitalHall::handDoc(RoomSprite& doc) {
  GameState& g = G();
  if (docAttacking_ || doc.isPlaying() || doc.frame() != 1) return;
  if (testInventory("icoHart")) {
    playSound(sndGhostSuccess_);
    // Set before the fade begins: a press during the 1500 ms then fails the DOC_FRAME test below
    // and cannot start an attack.
    g.DOC_FRAME = 2;
    // The tween ends long after this call, so it holds a Ref and checks it instead of keeping the
    // reference.
    engine::Ref<RoomSprite> ref(doc);
    tween(doc, {.alpha = 0.1f, .time = kDocGoesMs, .onComplete = [ref] {
                  if (auto* d = ref.get()) {
                    // The body goes only now, so the doctor blocks the up door until he has faded.
                    d->removeBody();
                    d->removeSelf();
                  }
                }});
  } else if (g.DOC_FRAME == 1) {
    docAttacks(doc);
  }
}

// docAttacking_ is not cleared again in this class, so one attack is all a built hall sees. The
// kill comes 400 ms after the press, and the hero is looked up at that moment because he may be
// gone by then.
void HospitalHall::docAttacks(RoomSprite& doc) {
  docAttacking_ = true;
  doc.play();
  stopAllAudio();
  // Started by a timer so that it comes after stopAllAudio and is not silenced by it.
  after(kBladeAfterMs, [this] { playSound(sndBlade_); });
  after(kDocKillsAfterMs, [] {
    if (auto* hero = G().HERO.get()) hero->KILL = 2;
  });
}

// Any bump of the hero after the rat is fed moves its state on; its sprite changes only
// when the hall is built again.
bool HospitalHall::onCollision(const engine::CollisionEvent& e) {
  if (e.phase == engine::CollisionEvent::Phase::Began && G().DIVANRAT_FRAME == 2) {
    G().DIVANRAT_FRAME = 3;
  }
  return false;
}

}  // namespace quov
