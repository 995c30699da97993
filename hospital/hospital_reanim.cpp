/*
 * Builds the hospital's last room and decides which of two endings the player gets. Using the wall
 * clock first fits its hands and then opens a panel, where touchClock passes button presses to
 * pressButton, which turns one hand and calls solveClock when both stand at their goals.
 * solveClock swaps the first table for the second, and that swap carries the room's state: onHand
 * picks the ending by the table used, and onCollision closes the door while the second table is
 * visible.
 */
#include "hospital/hospital_reanim.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "hospital/layouts.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {{"DoorDown", "hospitalProhod"}};

// These outlines are unscaled offsets from each picture's centre, and callers pass the picture's
// own scale with them. For both operating tables they cover only a band from 20 to 110 below the
// centre, not the whole picture.
constexpr Point kStolBody[] = {{-33, 20}, {23, 20}, {23, 110}, {-33, 110}};
// At 178 wide against 56, this outline blocks far more of the floor than the first table's, so the
// way round changes when the tables are swapped.
constexpr Point kStol2Body[] = {{-94, 20}, {84, 20}, {84, 110}, {-94, 110}};
constexpr Point kInstrBody[] = {{-55, -10}, {55, -10}, {55, 42}, {-55, 42}};
constexpr Point kDressBody[] = {{-35, -95}, {35, -95}, {35, 105}, {-35, 105}};

// The clock's frames: without hands, hands fitted, solved.
constexpr int kClockBare = 1, kClockFitted = 2, kClockSolved = 3;

// The hands turn about a point 22 above the face's centre; the button and the switch
// stand below it.
constexpr float kFaceW = 403, kFaceH = 500;
constexpr Point kPivot{0, -22};
// Measured from the pivot, not from the face's centre: the button's 220 is 198 below the centre,
// which with its size still fits within the face's half height of 250.
constexpr Point kButtonAt{120, 220}, kSwitchAt{-100, 220};

// The solved clock's flash: up to full white and back down.
constexpr double kFlashMs = 1200;
constexpr float kFlashFaint = 0.01f;
// The scream: the face shows after the tap, grows while the scream sounds, then the end.
constexpr double kScreamDelayMs = 500, kScreamGrowMs = 300;
// The first table is put out of the hand's reach here once the clock is solved.
constexpr Point kAwayPoint{2000, 2000};

RoomSetup reanimSetup() {
  return {.scene = "hospitalReanim",
          .background = "fonHospitalReanim.png",
          .sheetWidth = 777,
          .sheetHeight = 662,
          .stepX = 155,
          .stepY = 132,
          .walls = kHospitalReanimWalls,
          .exits = kExits,
          .hero = HeroKind::Hospital,
          .start = Point{0, 0},
          .reach = 120};
}

// Sets only the picture, its place and its scale. The caller adds a body and a sort entry where
// the table needs them.
engine::Image& addTable(engine::Group& level, const char* name, const char* file, float w, float h,
                        Point at, float scale) {
  auto& img = level.add<engine::Image>(file, w, h);
  img.name = name;
  img.x = at.x;
  img.y = at.y;
  img.setScale(scale);
  return img;
}

// The sequence has no timing because these pieces are not played; their frame is set by hand to
// show a state.
RoomSprite& addStill(engine::Group& v, std::shared_ptr<const engine::ImageSheet> sh, int frames) {
  return v.add<RoomSprite>(
      std::move(sh), std::vector<engine::Sequence>{{.name = "play", .start = 1, .count = frames}});
}
}  // namespace

HospitalReanim::HospitalReanim() : RoomScene(reanimSetup()) {
  clock_ = sheet("clockHospital_strip3.png", 97, 120, 3, 291, 120);
  button_ = sheet("clockButton_strip2.png", 67, 80, 2, 134, 80);
  switch_ = sheet("clockSwitch_strip2.png", 167, 80, 2, 334, 80);
  sndGirlScream_ = loadSound("sndGirlScream.ogg");
}

void HospitalReanim::createObjects(engine::Group& level) {
  GameState& g = G();
  const float s = S();

  // The flash lies beneath the world until the solve brings it to the front.
  auto rect = std::make_unique<engine::Rect>(static_cast<float>(M().realWIDTH) * s,
                                             static_cast<float>(M().realHEIGHT) * s);
  auto& flash = static_cast<engine::Rect&>(view().insertAt(0, std::move(rect)));
  const Point c = centre();
  flash.x = c.x;
  flash.y = c.y;
  flash.fill = engine::Paint::solid({1, 1, 1, 1});
  flash.isVisible = false;
  flash_ = flash;

  auto& clock = addObject(level, "clockHospital", clock_, 200, -280, 0.35f, g.CLOCKHOSPITAL_FRAME);
  clockRef_ = clock;

  auto& stol = addTable(level, "reanimStol", "reanimStol.png", 84, 259, centre(20, -20), 0.9f * s);
  addPolygonBody(stol, kStolBody, 0.9f * s);
  addToSort(stol);
  stol_ = stol;

  auto& stol2 = addTable(level, "reanimStol2", "reanimStolPereliv.png", 205, 259, centre(30, -20),
                         0.9f * s);
  // Until the clock is solved this table has neither a body nor a sort entry, so it is no unseen
  // obstacle. Its visibility also serves as the sign that the clock is solved.
  stol2.isVisible = false;
  stol2_ = stol2;

  auto& instr = addTable(level, "reanimInstrTable", "reanimInstrTable.png", 127, 112,
                         centre(-100, -210), 0.75f * s);
  addPolygonBody(instr, kInstrBody, 0.75f * s);

  auto& dress = addTable(level, "reanimDressTable", "reanimDressTable.png", 83, 238,
                         centre(356, -10), 0.75f * s);
  addPolygonBody(dress, kDressBody, 0.75f * s);
  addToSort(dress);

  // Built among the room's objects, after the inventory bar and before the controls:
  // the clock panel and the scream face lie under the joystick and the hand button.
  createScreenPieces(view());
}

// Pieces start hidden, and joining the close list is left to the caller, since the scream face
// must not belong to the clock window.
engine::Image& HospitalReanim::addScreenPicture(engine::Group& v, const char* name,
                                                const char* file, float w, float h, Point at,
                                                float scale) {
  auto& img = v.add<engine::Image>(file, w, h);
  img.name = name;
  img.x = at.x;
  img.y = at.y;
  img.setScale(scale);
  img.filter.type = engine::Filter::Type::Median;
  img.isVisible = false;
  return img;
}

void HospitalReanim::createScreenPieces(engine::Group& v) {
  // The hands, the button and the switch lie within the face, so the face is the
  // window's extent.
  const CloseUp k = closeUpScale(kFaceW, kFaceH);
  const float s = k.scale;
  const Point c = centre();
  const Point pivot = k.at(kPivot.x, kPivot.y);

  // Pieces are added from back to front: the face first, then the hands over it, then the button
  // and the switch.
  auto& face = addScreenPicture(v, "bigClockHospital", "bigClockHospital.png", kFaceW, kFaceH, c, s);
  face_ = face;
  auto& hour = addScreenPicture(v, "strelkaHour", "strelkaHour.png", 173, 31, pivot, 0.7f * s);
  // Anchored at its left end and placed on the pivot, the hand turns about that end, and rotation
  // 0 points right. With 270 straight up, the goal of 240 puts the hour hand at 11, and 180 puts
  // the minute hand at 9.
  hour.anchorX = 0;
  hour.anchorY = 0.5f;
  hour.rotation = kHourStart;
  hour_ = hour;
  auto& minutes =
      addScreenPicture(v, "strelkaMinutes", "strelkaMinutes.png", 193, 34, pivot, 0.78f * s);
  minutes.anchorX = 0;
  minutes.anchorY = 0.5f;
  minutes.rotation = kMinuteStart;
  minutes_ = minutes;

  auto& button = addStill(v, button_, 2);
  button.name = "clockButton";
  button.x = pivot.x + kButtonAt.x * s;
  button.y = pivot.y + kButtonAt.y * s;
  button.startScale = 0.9f * s;
  button.setScale(button.startScale);
  button.setFrame(1);
  button.isVisible = false;

  auto& sw = addStill(v, switch_, 2);
  sw.name = "clockSwitch";
  sw.x = pivot.x + kSwitchAt.x * s;
  sw.y = pivot.y + kSwitchAt.y * s;
  sw.startScale = 0.8f * s;
  sw.setScale(sw.startScale);
  // Frame 1 makes the button turn the minute hand, frame 2 the hour hand; pressButton reads the
  // choice from this frame.
  sw.setFrame(1);
  sw.isVisible = false;

  // The casts give the list one common element type. The button and the switch are registered by
  // addClosePiece below, together with their touch handler.
  for (engine::DisplayObject* o :
       {static_cast<engine::DisplayObject*>(&face), static_cast<engine::DisplayObject*>(&hour),
        static_cast<engine::DisplayObject*>(&minutes)}) {
    addToCloseList(*o);
  }
  addClosePiece<&HospitalReanim::touchClock>(button, buttonRef_);
  addClosePiece<&HospitalReanim::touchClock>(sw, switchRef_);

  // Added last so that it covers the other pieces, and scaled to the screen rather than to the
  // clock's close-up.
  auto& scream = addScreenPicture(v, "scaryFaceGirl", "scaryFaceGirl.png", 598, 585, c, S());
  scream_ = scream;
}

void HospitalReanim::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  if (n == "clockHospital") {
    if (auto* clock = dynamic_cast<RoomSprite*>(&child)) handClock(*clock);
  } else if (n == "reanimStol") {
    screamEnding();
  } else if (n == "reanimStol2" && child.isVisible) {
    // The scene change runs from a timer, not from within this hand action.
    after(1, [] { app().scenes().gotoScene("end2Part2", engine::Effect::Fade); });
  }
}

// The first action fits the hands if the inventory test passes and a second opens the panel. A
// solved clock matches neither branch and does nothing.
void HospitalReanim::handClock(RoomSprite& clock) {
  GameState& g = G();
  if (clock.frame() == kClockBare) {
    if (testInventory("icoStrelki")) {
      clock.setFrame(kClockFitted);
      g.CLOCKHOSPITAL_FRAME = kClockFitted;
      playSound(rt().snd.sndButton);
    }
  } else if (clock.frame() == kClockFitted) {
    openWindow({face_.get(), hour_.get(), minutes_.get(), buttonRef_.get(), switchRef_.get()});
  }
}

void HospitalReanim::screamEnding() {
  // The face appears only after 500 ms, so without this flag another hand action in that time
  // would start a second scream and a second scene change.
  if (screaming_) return;
  screaming_ = true;
  after(kScreamDelayMs, [this] {
    if (auto* face = scream_.get()) {
      face->setScale(S());
      face->isVisible = true;
      // The growth and the timer below share one length, so the face reaches double size as the
      // ending begins, about 800 ms after the hand action.
      tween(*face, {.xScale = 2 * S(), .yScale = 2 * S(), .time = kScreamGrowMs});
    }
    playSound(sndGirlScream_);
    after(kScreamGrowMs, [this] {
      after(1, [] { app().scenes().gotoScene("endPart2", engine::Effect::Fade); });
    });
  });
}

// Serves both pieces. They act as soon as the finger goes down, so sliding off or lifting does not
// undo a step or a switch.
bool HospitalReanim::touchClock(RoomSprite& piece, const engine::TouchEvent& e) {
  auto& input = app().input();
  const bool isButton = piece.name == "clockButton";
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(piece, e.id);
      piece.isFocus = true;
      playSound(rt().snd.sndButton);
      if (isButton) {
        piece.setFrame(1);
        pressButton();
      } else {
        piece.setFrame(piece.frame() == 1 ? 2 : 1);
      }
      break;
    case engine::TouchPhase::Moved: {
      const Point at = piece.contentCentre();
      // A finger farther from the centre than half the piece's width lets go of it. The later lift
      // then finds no focus and takes the releaseFinger branch.
      if (piece.isFocus && std::hypot(e.x - at.x, e.y - at.y) > piece.width / 2) {
        input.clearFocus(e.id);
        piece.isFocus = false;
        if (isButton) piece.setFrame(2);
      }
      break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (piece.isFocus) {
        if (isButton) piece.setFrame(2);
        SbrosAktivButton();
        input.clearFocus(e.id);
        piece.isFocus = false;
      } else {
        releaseFinger(e);
      }
      break;
  }
  return true;
}

void HospitalReanim::pressButton() {
  auto* sw = switchRef_.get();
  // Without a switch the minute hand is the one that turns.
  auto* hand = (sw && sw->frame() == 2) ? hour_.get() : minutes_.get();
  if (!hand) return;
  hand->rotation += kHandStep;
  // 330 + 30 gives 360, which becomes 0. From its start at 330 the hour hand needs nine presses to
  // reach 240, and the minute hand needs five from 30 to 180.
  if (hand->rotation >= 360) hand->rotation = 0;
  auto* hour = hour_.get();
  auto* minutes = minutes_.get();
  // Multiples of 30 are exact in a float, so plain equality works. The test follows each step, so
  // the hands can be set in either order and the last right press solves the clock.
  if (hour && minutes && minutes->rotation == kMinuteGoal && hour->rotation == kHourGoal) {
    solveClock();
  }
}

void HospitalReanim::solveClock() {
  GameState& g = G();
  if (auto* close = g.btnCloseWindow.get()) close->isVisible = false;
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(face_.get()),
                                   static_cast<engine::DisplayObject*>(hour_.get()),
                                   static_cast<engine::DisplayObject*>(minutes_.get()),
                                   static_cast<engine::DisplayObject*>(buttonRef_.get()),
                                   static_cast<engine::DisplayObject*>(switchRef_.get())}) {
    if (o) o->isVisible = false;
  }
  g.OKNO = 0;

  // The table is moved as well as hidden because onHand does not check its visibility: within
  // reach, it could still start the scream ending.
  if (auto* stol = stol_.get()) {
    stol->isVisible = false;
    stol->x = kAwayPoint.x;
    stol->y = kAwayPoint.y;
  }
  if (auto* stol2 = stol2_.get()) {
    stol2->isVisible = true;
    // The body and the sort entry come only now, when the table can be seen.
    addPolygonBody(*stol2, kStol2Body, 0.9f * S());
    addToSort(*stol2);
  }
  if (auto* flash = flash_.get()) {
    flash->alpha = kFlashFaint;
    flash->isVisible = true;
    flash->toFront();
    // The callbacks hold this reference instead of the raw pointer, so they do nothing if the
    // flash is gone when a tween ends. Rise and fall take 1200 ms each, after which the flash is
    // hidden.
    engine::Ref<engine::Rect> ref(flash);
    tween(*flash, {.alpha = 1, .time = kFlashMs, .onComplete = [this, ref] {
                     if (auto* f = ref.get()) {
                       tween(*f, {.alpha = kFlashFaint, .time = kFlashMs, .onComplete = [ref] {
                                    if (auto* ff = ref.get()) ff->isVisible = false;
                                  }});
                     }
                   }});
  }
  // The sprite and the saved state change together; the sprite's new frame is what stops handClock
  // from opening the panel again.
  if (auto* clock = clockRef_.get()) clock->setFrame(kClockSolved);
  g.CLOCKHOSPITAL_FRAME = kClockSolved;
}

bool HospitalReanim::onCollision(const engine::CollisionEvent& e) {
  // Once the second table stands here the only door no longer leads out.
  auto* other = e.other.get();
  // True is returned only for the door while the second table is visible; every other contact
  // gives false.
  auto* stol2 = stol2_.get();
  return other && other->name == "DoorDown" && stol2 && stol2->isVisible;
}

}  // namespace quov
