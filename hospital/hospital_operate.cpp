/*
 * Runs the operating room, where one puzzle feeds the next. Turning the dials to the rat's three
 * frame numbers opens the fridge, the fridge gives icoPoison, the poison dissolves the leech, and
 * the table then gives icoHart. Touching the table without the poison starts the leech's attack,
 * which ends in a kill. createObjects and createWindows fill the Refs that the handlers use later.
 * Progress is kept in GameState fields, which decide what is placed and at which frame when the
 * room is built.
 */
#include "hospital/hospital_operate.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "hospital/layouts.h"
#include "hospital/pieces.h"
#include "runtime/game_button.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {{"DoorRight", "hospitalHall"}};

// In the picture's own units. The picture is 172 by 161, so it reaches about 86 and 80 from its
// middle; the body covers only the left half of its lower part.
constexpr Point kFridgeBody[] = {{-80, 20}, {1, 20}, {1, 78}, {-80, 78}};
constexpr Point kTableAt{-10, 50};
constexpr Point kTableBody[] = {{-95, -10}, {95, -10}, {95, 55}, {-95, 55}};
constexpr Point kLeechOnTable{-9, 15};  // where its bottom edge's middle rests
// Shared by fridge, table and leech. addObject is given it plain, while placeSprite is given it
// times S().
constexpr float kObjectScale = 0.61f;

constexpr double kLeechDissolvesMs = 1000;
constexpr double kLeechJumpsMs = 500, kScareGrowsMs = 300, kScareShowsMs = 300;

// The fridge's lock: three dials on the panel, read left to right against the rat's
// digits. Frame 1 is no digit, so the lock never opens on sight.
constexpr Point kPanelAt{-1, -22};
constexpr float kPanelW = 421, kPanelH = 466;
constexpr float kDialX[HospitalOperate::kDials] = {-90, 0, 90};
constexpr float kDialY = 25;
constexpr int kDialFrames = 10;

// The steps are a fifth of the sheet's sides, rounded down: 952 / 5 gives 190 and 662 / 5 gives
// 132.
RoomSetup operateSetup() {
  return {.scene = "hospitalOperate",
          .background = "fonHospitalOperate.png",
          .sheetWidth = 952,
          .sheetHeight = 662,
          .stepX = 190,
          .stepY = 132,
          .walls = kHospitalOperateWalls,
          .exits = kExits,
          .hero = HeroKind::Hospital,
          .start = Point{0, 0},
          .reach = 120};
}

// Erases the entries of sortTable that refer to this very object, compared by address; nothing
// happens if there are none. Call it before removeSelf, while the object is still there to compare
// with.
void dropFromSort(const engine::DisplayObject& obj) {
  auto& t = G().sortTable;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const auto& r) { return r.get() == &obj; }), t.end());
}
}  // namespace

HospitalOperate::HospitalOperate() : RoomScene(operateSetup()) {
  holod_ = sheet("holodHospital_strip3.png", 172, 161, 3, 516, 161);
  stol_ = sheet("operatStol_strip2.png", 200, 142, 2, 400, 142);
  soska_ = sheet("soska_strip6.png", 100, 100, 6, 600, 100);
  dials_ = sheet("holodNumber_strip10.png", 90, 97, kDialFrames, 900, 97);
  sndKislota_ = loadSound("sndKislota.ogg");
  sndHolodilnik_ = loadSound("sndHolodilnik.ogg");
}

void HospitalOperate::createObjects(engine::Group& level) {
  GameState& g = G();
  // The jump-scare lies over the world and under the darkness and the controls.
  Point c = centre();
  auto scare = std::make_unique<engine::Image>("bigSoska.png", 412, 509);
  scare->name = "bigSoska";
  scare->x = c.x;
  scare->y = c.y;
  scare->setScale(S());
  scare->filter.type = engine::Filter::Type::Median;
  scare->isVisible = false;
  // The slot just over the level: with the level at index 2 the scare goes in at 3, and what was
  // at 3 moves up by one.
  const int above = view().indexOf(level) + 1;
  bigSoska_ = static_cast<engine::Image&>(view().insertAt(static_cast<size_t>(above), std::move(scare)));

  // Here 0 means the hands still lie on the floor and 1 that they are taken, while for SOSKA_FRAME
  // below 1 means present.
  if (g.STRELKI_FRAME == 0) {
    auto& hands = placePicture(level, "icoStrelki", "icoStrelki.png", 100, 100, centre(-380, 280), 0.3f * S());
    hands.filter.type = engine::Filter::Type::Median;
  }

  auto& fridge = addObject(level, "holodHospital", holod_, 280, -200, kObjectScale, g.HOLODHOSPITAL_FRAME);
  addPolygonBody(fridge, kFridgeBody, fridge.startScale);
  addToSort(fridge);
  fridge_ = fridge;

  auto& table = addObject(level, "operatStol", stol_, kTableAt.x, kTableAt.y, kObjectScale, g.OPERATESTOL_FRAME);
  addPolygonBody(table, kTableBody, table.startScale);
  addToSort(table);

  if (g.SOSKA_FRAME == 1) {
    auto& leech = placeSprite(level, "soska", soska_,
                            {{.name = "play", .start = 1, .count = 5, .timeMs = 500, .loopCount = 0},
                             {.name = "kislota", .start = 6, .count = 1}},
                            centre(kTableAt.x + kLeechOnTable.x, kTableAt.y + kLeechOnTable.y),
                            kObjectScale * S());
    // Anchored at the bottom edge, so the leech stands on the point (-10 - 9, 50 + 15) = (-19, 65)
    // from the centre.
    leech.anchorY = 1;
    leech.play();
    addToSort(leech);
    leech_ = leech;
  }

  auto& sign = placePicture(level, "znakElementsPuzzle", "znakElementsPuzzle.png", 83, 83,
                          centre(-380, -270), 0.48f * S());
  // Despite its name the field is used as the sign's rotation, not as a frame.
  sign.rotation = static_cast<float>(g.GROUND_ELEMENT_FRAME);
  placePicture(level, "zanavesEarth", "zanavesEarth.png", 113, 62, centre(-380, -308), 0.81f * S());
}

void HospitalOperate::createWindows(engine::Group& v) {
  const CloseUp k = closeUpScale(kPanelW, kPanelH, 1, kPanelAt);
  auto& panel = placePicture(v, "fonHolodHospital", "fonHolodHospital.png", kPanelW, kPanelH,
                             k.at(kPanelAt.x, kPanelAt.y), k.picture());
  panel.isVisible = false;
  panel_ = panel;
  addToCloseList(panel);
  // The dials stand at x -91, -1 and 89 and at y 3 before the close-up's scaling. Left to right is
  // also their order in dialRefs_, which codeIsIn relies on.
  for (int i = 0; i < kDials; ++i) {
    auto& dial = placeSprite(v, "holodNumber", dials_,
                             {{.name = "play", .start = 1, .count = kDialFrames}},
                             k.at(kPanelAt.x + kDialX[i], kPanelAt.y + kDialY), 0.75f * k.scale);
    dial.isVisible = false;
    addClosePiece<&HospitalOperate::touchHolodNumber>(dial, dialRefs_[i]);
  }
}

// Compares frame with frame: fields 4, 2, 9 need the dials at frames 4, 2, 9 from left to right. A
// dial that no longer exists counts as wrong.
bool HospitalOperate::codeIsIn() const {
  const GameState& g = G();
  const int code[kDials] = {g.RATNUMBER1_FRAME, g.RATNUMBER2_FRAME, g.RATNUMBER3_FRAME};
  for (int i = 0; i < kDials; ++i) {
    auto* d = dialRefs_[i].get();
    if (!d || d->frame() != code[i]) return false;
  }
  return true;
}

// The dial holds its finger wherever it goes and turns when it is lifted.
bool HospitalOperate::touchHolodNumber(RoomSprite& dial, const engine::TouchEvent& e) {
  return pieceTouch(dial, dial.isFocus, e, [this, &dial] {
    // Dials turn one way only: 3 becomes 4, and 10 % 10 + 1 wraps back to 1. Going from 4 to 3
    // therefore takes nine touches. The code is tested after the turn, so the last correct touch
    // opens the fridge by itself.
    dial.setFrame(dial.frame() % kDialFrames + 1);
    playSound(rt().snd.sndButton);
    if (codeIsIn()) openFridge();
  });
}

// Closes the close-up from code, so it has to undo everything the window set up: the panel, the
// dials, the close button and OKNO. With OKNO left non-zero, handlers that test it would act as if
// a window were still open.
void HospitalOperate::openFridge() {
  GameState& g = G();
  if (auto* p = panel_.get()) p->isVisible = false;
  for (auto& d : dialRefs_) {
    if (auto* dd = d.get()) dd->isVisible = false;
  }
  if (auto* c = g.btnCloseWindow.get()) c->isVisible = false;
  if (auto* f = fridge_.get()) f->setFrame(2);
  g.HOLODHOSPITAL_FRAME = 2;
  g.OKNO = 0;
  SbrosAktivButton();
  playSound(sndHolodilnik_);
}

void HospitalOperate::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "holodHospital" && sprite) handFridge(*sprite);
  else if (n == "icoStrelki") handStrelki(child);
  else if (n == "operatStol" && sprite) handTable(*sprite);
}

// Frame 1 is locked and opens the dials, 2 is open with the poison inside, 3 is empty and ignores
// the hand. The dials are not turned back here, so they stand as they were left while the room
// exists.
void HospitalOperate::handFridge(RoomSprite& fridge) {
  GameState& g = G();
  if (fridge.frame() == 1) {
    if (g.OKNO != 0) return;
    openWindow({panel_.get(), dialRefs_[0].get(), dialRefs_[1].get(), dialRefs_[2].get()});
  } else if (fridge.frame() == 2) {
    // Frame and field move on only if the inventory takes the poison; otherwise it stays for
    // another try.
    if (newObjectInventory("icoPoison", view())) {
      fridge.setFrame(3);
      g.HOLODHOSPITAL_FRAME = 3;
    }
  }
}

void HospitalOperate::handStrelki(engine::DisplayObject& hands) {
  if (!newObjectInventory("icoStrelki", view())) return;
  hands.removeSelf();
  G().STRELKI_FRAME = 1;
}

void HospitalOperate::handTable(RoomSprite& table) {
  GameState& g = G();
  auto* hero = g.HERO.get();
  // Frame 2 is a table without its heart. A hero already being killed can neither take the heart
  // nor start another attack.
  if (table.frame() != 1 || !hero || hero->KILL != 0) return;
  auto* leech = leech_.get();
  // No leech means it was dissolved, now or on an earlier visit, and the heart is free.
  if (!leech) {
    if (newObjectInventory("icoHart", view())) {
      table.setFrame(2);
      g.OPERATESTOL_FRAME = 2;
    }
    return;
  }
  // While the leech dissolves its Ref is still live but its sequence is "kislota", so the heart
  // has to wait until the fade has ended.
  if (leech->sequence() != "play" || leechAttacking_) return;
  if (testInventory("icoPoison")) {
    dissolveLeech(*leech);
  } else {
    leechAttacks();
  }
}

void HospitalOperate::dissolveLeech(RoomSprite& leech) {
  leech.setSequence("kislota");
  // Saved before the fade, so a room rebuilt during it has no leech.
  G().SOSKA_FRAME = 2;
  playSound(sndKislota_);
  engine::Ref<RoomSprite> ref(leech);
  tween(leech, {.alpha = 0.02f, .time = kLeechDissolvesMs, .onComplete = [ref] {
                  if (auto* l = ref.get()) {
                    dropFromSort(*l);
                    l->removeSelf();
                  }
                }});
}

// One attack: one jump-scare and one kill, however often the table is tapped meanwhile.
void HospitalOperate::leechAttacks() {
  leechAttacking_ = true;
  // From the press: at 500 ms the scare appears and the kill is set, and at 800 ms the scare is
  // hidden. It doubles in size during those last 300 ms.
  after(kLeechJumpsMs, [this] {
    if (auto* scare = bigSoska_.get()) {
      scare->isVisible = true;
      scare->setScale(S());
      tween(*scare, {.xScale = 2 * S(), .yScale = 2 * S(), .time = kScareGrowsMs});
    }
    if (auto* hero = G().HERO.get()) hero->KILL = 3;
    // SOSKA_FRAME stays 1, so the leech is back on the table when the room is next built.
    if (auto* l = leech_.get()) {
      dropFromSort(*l);
      l->removeSelf();
    }
    after(kScareShowsMs, [this] {
      if (auto* scare = bigSoska_.get()) scare->isVisible = false;
    });
  });
}

}  // namespace quov
