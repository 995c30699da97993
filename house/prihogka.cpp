/*
 * Builds the hallway from the frame numbers saved in the game state and turns the player's hand
 * and the hero's collisions into puzzle steps. A hand method reads the touched sprite's frame or
 * sequence as its state, moves it on and saves the step, so that createObjects can rebuild the
 * room at the next entry. The cupboard opens once all six pupils on its board rest where they
 * should. The way to the ending runs from the grating's control through the raised grating to the
 * front door. The spikes stay deadly until the scanner accepts the hand from the fridge.
 */
#include "house/prihogka.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using engine::Sequence;

// DoorUp is left out on purpose of the list: it is a wall here, handled in handFrontDoor and
// onCollision.
constexpr DoorExit kExits[] = {
    {"DoorDown", "kitchen"},
    {"DoorLeft", "bedroom"},
    {"DoorRight", "kitchen"},
};

// The four-door walls, with the front door in place of the upper door: it closes the
// doorway and is opened by hand, never walked through.
constexpr float kFrontDoorX = -40, kFrontDoorY = -220;
constexpr float kFrontDoorW = 80, kFrontDoorH = 120;
constexpr float kFrontDoorAnchorY = 0.8f;  // its reach is measured 96 below its top
// Each row is a name, the top-left corner and the size. DoorUp's top is -220 - 0.8 × 120 = -316,
// so the door spans -316 to -196. It fills x from -40 to 40 of the gap between the upper walls,
// which runs from -50 to 51.
constexpr WallRect kWalls[12] = {
    {"", -480, -320, 430, 128},
    {"DoorUp", kFrontDoorX, kFrontDoorY - kFrontDoorAnchorY * kFrontDoorH, kFrontDoorW,
     kFrontDoorH},
    {"", 51, -320, 430, 128},
    {"", -480, 264, 420, 100},
    {"DoorDown", -40, 310, 80, 40},
    {"", 51, 264, 420, 100},
    {"", -480, -320, 80, 300},
    {"DoorLeft", -480, -10, 20, 60},
    {"", -480, 60, 80, 300},
    {"", 400, -320, 80, 300},
    {"DoorRight", 460, -10, 20, 60},
    {"", 400, 60, 80, 300},
};

// Where things stand: design units from the screen centre, scale in units of SCALE.
struct Place {
  float x, y, scale;
};
constexpr Place kVeshalka{-320, -213, 0.6f};
constexpr Place kReshetka{0, -247, 0.8f};
constexpr Place kReshetkaControl{150, -247, 0.8f};
constexpr Place kHandTest{-150, -247, 0.8f};
constexpr Place kPiki[3] = {{-65, -175, 0.55f}, {0, -175, 0.55f}, {65, -175, 0.55f}};
constexpr Place kShkaf{280, -220, 0.8f};
// The same picture as the close-up drawing, shrunk to 0.08 so that it lies on the floor as a
// scrap.
constexpr Place kSmallRisunok{200, 180, 0.08f};
constexpr float kSmallRisunokRotation = 211;
constexpr Place kGrob{-100, 100, 0.6f};
constexpr float kCloseUpScale = 0.9f;
constexpr float kBoardW = 373, kBoardH = 496;
constexpr float kDrawingW = 417, kDrawingH = 300;

// Bodies in the pictures' own pixels about their centres.
constexpr Point kVeshalkaShape[] = {{-30, 30}, {30, 30}, {30, 80}, {-30, 80}};
constexpr Point kPikiShape[] = {{-35, -3}, {35, -3}, {35, 35}, {-35, 35}};
constexpr Point kShkafShape[] = {{-55, 3}, {55, 3}, {55, 70}, {-55, 70}};
constexpr Point kGrobShape[] = {{-100, 20}, {100, 20}, {100, 70}, {-100, 70}};

// The pupils' rows from the board's centre, top to bottom, and how far they slide.
constexpr float kPupilRows[6] = {-125, -69, -15, 42, 96, 152};
constexpr float kPupilTravel = 100;

// The last of the grating's five frames. createObjects shows it for a grating already raised, and
// handFrontDoor demands it before the door can be opened.
constexpr int kGratingUp = 5;
constexpr double kSkullAfterMs = 500;
constexpr double kSkullGrowsMs = 300;
constexpr double kSkullGoneAfterMs = 300;
constexpr double kSpikeSoundAfterMs = 1;
constexpr double kEndingAfterMs = 1;

RoomSetup prihogkaSetup() {
  return {.scene = "prihogka", .background = "fonPrihogka.png", .walls = kWalls,
          .exits = kExits, .reach = 70};
}
}  // namespace

Prihogka::Prihogka() : RoomScene(prihogkaSetup()) {
  veshalka_ = sheet("veshalka_strip2.png", 66, 166, 2, 132, 166);
  shkaf_ = sheet("prihogkaShkaf_strip3.png", 170, 171, 3, 510, 171);
  handTest_ = sheet("handTest_strip3.png", 81, 74, 3, 243, 74);
  reshetkaControl_ = sheet("reshetkaControl_strip5.png", 69, 64, 5, 345, 64);
  reshetka_ = sheet("reshetka_strip5.png", 148, 159, 5, 740, 159);
  piki_ = sheet("piki_strip3.png", 118, 126, 3, 354, 126);
  grob_ = sheet("grob_strip4.png", 220, 140, 4, 880, 140);
  sndOpenShkaf_ = loadSound("sndOpenShkaf.ogg");
  sndReshetka_ = loadSound("sndReshetka.ogg");
  sndHandTest_ = loadSound("sndHandTest.ogg");
  sndMainDoorOpen_ = loadSound("sndMainDoorOpen.ogg");
  sndSkelet_ = loadSound("sndSkelet.ogg");
}

// The framework places a wall by its top-left corner; the front door stands on the
// point of its left edge that the hand measures to, and its body is remade to match.
void Prihogka::reanchorFrontDoor() {
  // The wall must already stand when this runs; with no DoorUp it does nothing.
  auto* door = G().DoorUp.get();
  if (!door) return;
  // The new anchor and the new y cancel out: the point at -220 less 96 puts the top back at -316.
  // The door looks unmoved, and only the point that positions are measured from has changed.
  door->anchorY = kFrontDoorAnchorY;
  door->y = centre(0, kFrontDoorY).y;
  door->removeBody();
  app().physics().addBody(*door,
                          {.type = engine::BodyDef::Type::Static, .friction = 0.1f, .bounce = 0.1f},
                          engine::BodyShape::box());
}

void Prihogka::createObjects(engine::Group& level) {
  GameState& g = G();
  reanchorFrontDoor();

  // The skull screamer: above the room, beneath the mask, the bar and every control.
  auto& skull = static_cast<engine::Image&>(view().insertAt(
      view().indexOf(level) + 1, std::make_unique<engine::Image>("bigSkull.png", 376, 500)));
  skull.name = "bigSkull";
  Point c = centre();
  skull.x = c.x;
  skull.y = c.y;
  skull.setScale(S());
  skull.filter = {.type = engine::Filter::Type::Median};
  // Stays hidden until openCoffin shows it for a moment.
  skull.isVisible = false;
  bigSkull_ = skull;

  auto& rack = addObject(level, "veshalka", veshalka_, kVeshalka.x, kVeshalka.y,
                         kVeshalka.scale, g.VESHALKA_FRAME);
  addPolygonBody(rack, kVeshalkaShape, rack.startScale);

  auto& grating = addSprite(level, "reshetka", reshetka_,
                            {{.name = "play", .start = 1, .count = 5, .timeMs = 1300, .loopCount = 1}},
                            kReshetka.x, kReshetka.y, kReshetka.scale);
  // RESHETKA_FRAME is a state and not a frame number: 2 means raised and is shown as frame 5,
  // while anything else shows frame 1.
  grating.setFrame(g.RESHETKA_FRAME == 2 ? kGratingUp : 1);
  grating_ = grating;

  auto& control = addSprite(level, "reshetkaControl", reshetkaControl_,
                            {{.name = "pusto", .start = 1, .count = 1},
                             {.name = "play", .start = 2, .count = 4, .timeMs = 400, .loopCount = 5}},
                            kReshetkaControl.x, kReshetkaControl.y, kReshetkaControl.scale);
  // State 1 is the control still without its handle. In any other state the sequence is chosen but
  // not started, so the control rests with the handle on.
  control.setSequence(g.RESHETKAKONTROL_FRAME == 1 ? "pusto" : "play");

  addObject(level, "handTest", handTest_, kHandTest.x, kHandTest.y, kHandTest.scale,
            g.HANDTEST_FRAME);

  // Gathers the three saved states so that one loop can build the spikes. Only state 1 makes a
  // live spike.
  const int spikeState[3] = {g.PIKI1_FRAME, g.PIKI2_FRAME, g.PIKI3_FRAME};
  for (int i = 0; i < 3; ++i) {
    auto& spike = addSprite(level, "piki", piki_,
                            {{.name = "play", .start = 1, .count = 2, .loopCount = 1},
                             {.name = "lock", .start = 3, .count = 1}},
                            kPiki[i].x, kPiki[i].y, kPiki[i].scale);
    if (spikeState[i] == 1) {
      spike.setSequence("play");
      addPolygonBody(spike, kPikiShape, spike.startScale);
    } else {
      // A locked spike gets no body, so the hero walks over it and onCollision hears nothing of
      // it. lockSpikes brings live spikes to the same condition.
      spike.setSequence("lock");
    }
    spikes_[i] = spike;
  }

  auto& cupboard = addObject(level, "prihogkaShkaf", shkaf_, kShkaf.x, kShkaf.y, kShkaf.scale,
                             g.PRIHOGKASHKAF_FRAME);
  addPolygonBody(cupboard, kShkafShape, cupboard.startScale);
  cupboard_ = cupboard;
  createBoard(view());

  auto& drawing = level.add<engine::Image>("risunok1.png", 417, 300);
  drawing.name = "smallRisunok1";
  Point d = centre(kSmallRisunok.x, kSmallRisunok.y);
  drawing.x = d.x;
  drawing.y = d.y;
  drawing.setScale(kSmallRisunok.scale * S());
  drawing.rotation = kSmallRisunokRotation;

  auto& coffin = addObject(level, "grob", grob_, kGrob.x, kGrob.y, kGrob.scale, g.GROB_FRAME);
  addPolygonBody(coffin, kGrobShape, coffin.startScale);
  addToSort(coffin);
}

// The board lies above the inventory bar and beneath the joystick and the hand button.
// The board, its pupils and their slide share the board's close-up scale.
void Prihogka::createBoard(engine::Group& v) {
  const CloseUp k = closeUpScale(kBoardW, kBoardH, kCloseUpScale);
  addWindowPicture(v, "shkafTablo", "shkafTablo.png", kBoardW, kBoardH, k, board_);
  for (int i = 0; i < 6; ++i) {
    // All pupils start in the board's middle column; only their rows differ.
    const Point at = k.at(0, kPupilRows[i]);
    addClosePiece<&Prihogka::touchShkafZrachok>(newShkafZrachok(v, at.x, at.y, k.scale),
                                                pupils_[i]);
  }
}

ShkafZrachok& Prihogka::newShkafZrachok(engine::Group& v, float x, float y, float scale) {
  auto& pupil = v.add<ShkafZrachok>();
  pupil.name = "shkafZrachok";
  pupil.x = x;
  pupil.y = y;
  pupil.xStart = x;
  // The travel is scaled like the board, so the pupil's stops stay at the same places on the
  // picture. At a close-up scale of 0.5 they lie 50 to either side of the start.
  pupil.xLeft = x - kPupilTravel * scale;
  pupil.xRight = x + kPupilTravel * scale;
  pupil.startScale = kCloseUpScale * scale;
  pupil.setScale(pupil.startScale);
  pupil.isVisible = false;
  return pupil;
}

void Prihogka::createWindows(engine::Group& v) {
  addWindowPicture(v, "risunok1", "risunok1.png", kDrawingW, kDrawingH,
                   closeUpScale(kDrawingW, kDrawingH, kCloseUpScale), bigDrawing_);
}

// Compares the resting places recorded in mesto, not the positions on screen, so a pupil still
// being dragged counts as where it last came to rest. A missing pupil leaves the board unsolved.
bool Prihogka::boardSolved() const {
  for (size_t i = 0; i < pupils_.size(); ++i) {
    auto* p = pupils_[i].get();
    if (!p || p->mesto != kPupilsGoal[i]) return false;
  }
  return true;
}

// Lets a pupil slide along its row and, on release, snaps it to the nearest of three stops. The
// stop is recorded in mesto, which is what boardSolved reads.
bool Prihogka::touchShkafZrachok(ShkafZrachok& pupil, const engine::TouchEvent& e) {
  auto& input = app().input();
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(pupil, e.id);
      pupil.isFocus = true;
      break;
    // Only x follows the finger, held between the two end stops; mesto keeps its old value until
    // the release.
    case engine::TouchPhase::Moved:
      // A finger that slid on from elsewhere drags the pupil too.
      pupil.x = std::clamp(e.x, pupil.xLeft, pupil.xRight);
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
      // A finger that did not start on this pupil settles nothing when it lifts: there is no snap,
      // mesto is unchanged and the board is not tested.
      if (!pupil.isFocus) {
        releaseFinger(e);
        break;
      }
      // All three distances from where it was let go; a tie keeps the centre.
      const float x = pupil.x;
      const float toLeft = std::abs(x - pupil.xLeft);
      const float toStart = std::abs(x - pupil.xStart);
      const float toRight = std::abs(x - pupil.xRight);
      // With stops at 100, 200 and 300, a pupil let go at 140 is 40 from the left and 60 from the
      // centre, so it goes left. At 150 both distances are 50 and it goes to the centre.
      if (toLeft < toStart) {
        pupil.x = pupil.xLeft;
        pupil.mesto = "left";
      } else {
        pupil.x = pupil.xStart;
        pupil.mesto = "center";
      }
      // This cannot undo a choice of left: the end stops lie on opposite sides of the centre, so a
      // pupil nearer to the left stop than to the centre is never nearer to the right one.
      if (toRight < toStart) {
        pupil.x = pupil.xRight;
        pupil.mesto = "right";
      }
      playSound(rt().snd.sndButton);
      // Tested only after mesto has its new value, so the move that completes the pattern opens
      // the cupboard at once.
      if (boardSolved()) openCupboard();
      // The focus is released even when the board has just been hidden; otherwise the finger would
      // stay bound to an invisible pupil.
      input.clearFocus(e.id);
      pupil.isFocus = false;
      break;
    }
  }
  return true;
}

// Opens the cupboard and takes down the whole board window itself, with no press of the close
// button.
void Prihogka::openCupboard() {
  GameState& g = G();
  playSound(sndOpenShkaf_);
  if (auto* c = cupboard_.get()) c->setFrame(2);
  g.PRIHOGKASHKAF_FRAME = 2;
  if (auto* b = board_.get()) b->isVisible = false;
  for (auto& ref : pupils_) {
    if (auto* p = ref.get()) p->isVisible = false;
  }
  if (auto* close = g.btnCloseWindow.get()) close->isVisible = false;
  // handCupboard turns away while OKNO is not zero, so without this the piece inside the open
  // cupboard could not be taken.
  g.OKNO = 0;
  SbrosAktivButton();
}

void Prihogka::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  // The front door and the drawing are matched by name first because they need no RoomSprite; the
  // drawing is a plain Image, for which the cast above gives null.
  if (n == "DoorUp") handFrontDoor();
  else if (n == "smallRisunok1") handDrawing();
  else if (!sprite) return;
  else if (n == "veshalka") handCoatRack(*sprite);
  else if (n == "reshetkaControl") handGratingControl(*sprite);
  else if (n == "handTest") handScanner(*sprite);
  else if (n == "prihogkaShkaf") handCupboard(*sprite);
  else if (n == "grob") handCoffin(*sprite);
}

void Prihogka::handCoatRack(RoomSprite& rack) {
  // The rack changes only if the inventory accepted the item, so a refused one is still there at
  // the next press.
  if (rack.frame() == 1 && newObjectInventory("icoZont", view())) {
    rack.setFrame(2);
    G().VESHALKA_FRAME = 2;
  }
}

// Works in two presses: the first fits the handle and returns, and a later one raises the grating.
// The fitted handle is saved, so the step between them survives leaving the room.
void Prihogka::handGratingControl(RoomSprite& control) {
  if (control.sequence() == "pusto") {
    if (!testInventory("icoMyasorubkaRuchka")) return;
    playSound(rt().snd.sndButton);
    control.setSequence("play");
    G().RESHETKAKONTROL_FRAME = 2;
    return;
  }
  auto* grating = grating_.get();
  // Down and at rest: a grating on its way up shows frame 1 for its first moments too.
  if (grating && grating->frame() == 1 && !grating->isPlaying()) raiseGrating(control);
}

// Starts the control and the grating together. The raised state is saved at once, before the
// animation ends, so a player who leaves midway finds the grating fully up on returning.
void Prihogka::raiseGrating(RoomSprite& control) {
  control.setSequence("play");
  control.play();
  if (auto* grating = grating_.get()) {
    grating->setSequence("play");
    grating->play();
  }
  G().RESHETKA_FRAME = 2;
  playSound(sndReshetka_);
}

// Frame 2 is final: the hand has been accepted. Frame 3 shows a refusal, which is not saved and
// does not stop another try.
void Prihogka::handScanner(RoomSprite& scanner) {
  if (scanner.frame() == 2) return;
  if (testInventory("icoHolodilnikRuka")) {
    scanner.setFrame(2);
    G().HANDTEST_FRAME = 2;
    lockSpikes();
    playSound(sndHandTest_);
  } else {
    scanner.setFrame(3);
    playSound(rt().snd.sndGudok);
  }
}

void Prihogka::lockSpikes() {
  GameState& g = G();
  for (auto& ref : spikes_) {
    if (auto* spike = ref.get()) {
      spike->setSequence("lock");
      // Without its body a spike can no longer be walked into; the sequence alone would leave
      // collisions coming in.
      spike->removeBody();
    }
  }
  // Any state other than 1 makes createObjects build the spikes locked, so they stay harmless at
  // later entries.
  g.PIKI1_FRAME = g.PIKI2_FRAME = g.PIKI3_FRAME = 2;
}

// Frame 1 is shut and opens the board, 2 is open with the picture piece inside, 3 is empty.
// Nothing happens while a window is open.
void Prihogka::handCupboard(RoomSprite& cupboard) {
  GameState& g = G();
  if (g.OKNO != 0) return;
  if (cupboard.frame() == 1) {
    auto* board = board_.get();
    if (!board || board->isVisible) return;
    std::vector<engine::DisplayObject*> parts{board};
    for (auto& ref : pupils_) parts.push_back(ref.get());
    openWindow(parts);
  } else if (cupboard.frame() == 2 && newObjectInventory("icoKartinaTrubiRight", view())) {
    cupboard.setFrame(3);
    g.PRIHOGKASHKAF_FRAME = 3;
  }
}

// The chapter's end: the music and the door's sound run on into the ending.
void Prihogka::handFrontDoor() {
  auto* grating = grating_.get();
  // The grating must be fully up and at rest, since its last frame can show while it is still
  // playing. This comes before the key is asked for, so a barred door never tries the key.
  if (!grating || grating->frame() != kGratingUp || grating->isPlaying()) return;
  if (!testInventory("icoBigKey")) return;
  playSound(sndMainDoorOpen_);
  after(kEndingAfterMs, [] { app().scenes().gotoScene("end", engine::Effect::Fade); });
}

void Prihogka::handDrawing() { openWindow({bigDrawing_.get()}); }

// Each press moves the coffin one step at most: 1 wants the sign, 2 has the sign and opens, 3 lies
// open with the eye, 4 is empty and does nothing more.
void Prihogka::handCoffin(RoomSprite& coffin) {
  GameState& g = G();
  switch (coffin.frame()) {
    case 1:
      if (!testInventory("icoZnakGrob")) return;
      coffin.setFrame(2);
      g.GROB_FRAME = 2;
      playSound(rt().snd.sndButton);
      break;
    case 2: openCoffin(coffin); break;
    case 3:
      if (newObjectInventory("icoLeftGlaz", view())) {
        coffin.setFrame(4);
        g.GROB_FRAME = 4;
      }
      break;
    default: break;
  }
}

// The open state is saved before the scare begins, so leaving during it loses no progress. The
// skull appears 500 ms after the press, doubles in size over 300 ms and is hidden by a second
// timer 300 ms after it appeared, about 800 ms in all.
void Prihogka::openCoffin(RoomSprite& coffin) {
  coffin.setFrame(3);
  G().GROB_FRAME = 3;
  playSound(sndOpenShkaf_);
  after(kSkullAfterMs, [this] {
    // The skull is fetched anew through its Ref in each callback, since time has passed and it may
    // be gone.
    if (auto* skull = bigSkull_.get()) {
      skull->isVisible = true;
      skull->setScale(S());
      tween(*skull, {.xScale = 2 * S(), .yScale = 2 * S(), .time = kSkullGrowsMs});
    }
    playSound(sndSkelet_);
    after(kSkullGoneAfterMs, [this] {
      if (auto* skull = bigSkull_.get()) skull->isVisible = false;
    });
  });
}

bool Prihogka::onCollision(const engine::CollisionEvent& e) {
  auto* other = e.other.get();
  if (!other) return false;
  // The front door is opened by hand; walking into it does nothing.
  if (other->name == "DoorUp") return true;
  // The three spikes share one name, so the object in the event tells which one was stepped on.
  if (other->name != "piki") return false;
  // Only the start of the contact springs the spike; the end of it is taken as handled but does
  // nothing.
  if (e.phase == engine::CollisionEvent::Phase::Began) {
    if (auto* spike = dynamic_cast<RoomSprite*>(other)) springSpike(*spike);
  }
  return true;
}

// Acts only on a live spike and with a hero present. Setting KILL on the hero marks the death; the
// blade in the kitchen uses 2 where the spikes use 1.
void Prihogka::springSpike(RoomSprite& spike) {
  auto* hero = G().HERO.get();
  if (spike.sequence() != "play" || !hero) return;
  spike.play();
  hero->KILL = 1;
  after(kSpikeSoundAfterMs, [] { playSound(rt().snd.sndPiki); });
}

}  // namespace quov
