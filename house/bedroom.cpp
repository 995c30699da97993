/*
 * Builds the bedroom and runs its puzzles on top of RoomScene. The constructor loads sheets and
 * sounds, createObjects places the sprites on the frames kept in the game state, and createWindows
 * prepares the hidden close-ups. onHand picks a handler by the touched object's name; the sprite
 * handlers move a frame on and write it back to the state, so a rebuilt room shows the same
 * progress. The safe takes the longest path: handSafe opens the close-up, the dials check the code
 * after each turn, and openSafe changes both safe sprites after a delay.
 */
#include "house/bedroom.h"

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "runtime/game_button.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {
    {"DoorUp", "hall"},
    {"DoorDown", "vanna"},
    {"DoorLeft", "kitchen"},
    {"DoorRight", "prihogka"},
};

// The corners are in the unscaled picture's units about its centre; each outline is handed over
// with its sprite's startScale, so resizing a sprite needs no new numbers here.
constexpr Point kSafeBody[] = {{-130, -10}, {180, -10}, {180, 170}, {-130, 170}};
constexpr Point kHatchBody[] = {{-55, -50}, {50, -50}, {50, 50}, {-50, 50}};
constexpr Point kBedBody[] = {{-110, 15}, {110, 15}, {110, 90}, {-110, 90}};

// The five dials stand 30 apart from the close-up's centre; the digits start at 1.
constexpr float kDialX[5] = {-33, -3, 27, 57, 87};
constexpr float kDialY = 7;
constexpr int kDialFrames = 10;  // frame n shows the digit n, frame 10 shows 0
constexpr double kSafeOpensMs = 800;
// The safe's close-up frame and the big drawing.
constexpr float kSafeW = 423, kSafeH = 499;
constexpr float kDrawingW = 380, kDrawingH = 300, kDrawingScale = 0.9f;
}  // namespace

// Static, because the constructor needs the setup before any Bedroom exists, and BedroomOld alters
// a copy of it.
RoomSetup Bedroom::bedroomSetup() {
  return {.scene = "bedroom",
          .background = "fonBedroom.png",
          .exits = kExits,
          .start = Point{0, 50},
          .reach = 100,
          .soundButton = {30, 30},
          .musicButton = {90, 30},
          .respawnAfter = "gameOver"};
}

Bedroom::Bedroom() : Bedroom(bedroomSetup()) {}

Bedroom::Bedroom(RoomSetup setup) : RoomScene(std::move(setup)) {
  zerkalo_ = sheet("zerkalo_strip4.png", 94, 114, 4, 376, 114);
  // The arguments are frame width, frame height, frame count, then the whole sheet's size. Here
  // 846 × 998 is two frames by two, with three of the four cells used.
  seif_ = sheet("seif_strip3.png", kSafeW, kSafeH, 3, 846, 998);
  woodLestnica_ = sheet("woodLestnica_strip2.png", 130, 199, 2, 260, 199);
  luk_ = sheet("luk_strip3.png", 145, 113, 3, 435, 113);
  bed_ = sheet("bed_strip2.png", 270, 230, 2, 540, 230);
  dials_ = sheet("seifPalochka_strip10.png", 38, 78, kDialFrames, 380, 78);
  sndOpenPodval_ = loadSound("sndOpenPodval.ogg");
  sndMirror_ = loadSound("sndMirror.ogg");
  sndOpenSeif_ = loadSound("sndOpenSeif.ogg");
}

void Bedroom::createObjects(engine::Group& level) {
  GameState& g = G();
  addObject(level, "zerkalo", zerkalo_, 280, -250, 0.7f, g.ZERKALO_FRAME);
  auto& safe = addObject(level, "seif", seif_, -320, -200, 0.15f, g.SEIF_FRAME);
  addPolygonBody(safe, kSafeBody, safe.startScale);
  // Kept because openSafe changes this sprite later, from a timer, where no touched object is
  // passed in.
  safe_ = safe;

  auto& smoke = level.add<engine::Image>("risunokSmoke.png", 32, 60);
  Point p = centre(-310, -275);
  smoke.x = p.x;
  smoke.y = p.y;
  smoke.setScale(0.9f * S());
  smoke.alpha = 0.5f;
  smoke.rotation = 5;

  addObject(level, "woodLestnica", woodLestnica_, -130, -255, 0.7f, g.WOODLESTNICA_FRAME);
  auto& hatch = addObject(level, "luk", luk_, 270, 160, 0.7f, g.LUK_FRAME);
  addPolygonBody(hatch, kHatchBody, hatch.startScale);
  auto& bed = addObject(level, "bed", bed_, 0, 0, 0.45f, g.BED_FRAME);
  addPolygonBody(bed, kBedBody, bed.startScale);
  addToSort(bed);

  auto& drawing = level.add<engine::Image>("risunok2.png", 380, 300);
  drawing.name = "smallRisunok2";
  p = centre(-200, 180);
  drawing.x = p.x;
  drawing.y = p.y;
  drawing.setScale(0.08f * S());
  drawing.rotation = 166;
}

void Bedroom::createWindows(engine::Group& v) {
  Point c = centre();
  addWindowPicture(v, "risunok2", "risunok2.png", kDrawingW, kDrawingH,
                   closeUpScale(kDrawingW, kDrawingH, kDrawingScale), bigDrawing_);

  // The close-up and its dials share one scale, so the dials stay on the safe's door.
  const CloseUp k = closeUpScale(kSafeW, kSafeH);
  auto& closeUp = v.add<RoomSprite>(
      seif_, std::vector<engine::Sequence>{{.name = "play", .start = 1, .count = 3}});
  closeUp.name = "bigSeif";
  closeUp.x = c.x;
  closeUp.y = c.y;
  closeUp.startScale = k.picture();
  closeUp.setScale(closeUp.startScale);
  // Starts from the saved frame, like the safe in the room; handSafe opens the close-up only while
  // both show frame 1.
  closeUp.setFrame(G().SEIF_FRAME);
  closeUp.isVisible = false;
  bigSeif_ = closeUp;
  addToCloseList(closeUp);

  for (int i = 0; i < 5; ++i) {
    const Point at = k.at(kDialX[i], kDialY);
    // The index binds dial i to kCode[i], so the dials must be made from left to right.
    addClosePiece<&Bedroom::touchSeifPalochka>(newSeifPalochka(v, at.x, at.y, k.scale),
                                               dialRefs_[i]);
  }
}

RoomSprite& Bedroom::newSeifPalochka(engine::Group& v, float x, float y, float scale) {
  auto& dial = v.add<RoomSprite>(
      dials_, std::vector<engine::Sequence>{{.name = "play", .start = 1, .count = kDialFrames}});
  dial.x = x;
  dial.y = y;
  dial.startScale = 0.9f * scale;
  dial.setScale(dial.startScale);
  dial.name = "seifPalochka";
  dial.isVisible = false;
  // Digit 1 is nowhere in the code, so all five dials need turning: 6, 4, 1, 7 and 6 steps for 7,
  // 5, 2, 8, 7.
  dial.setFrame(1);
  return dial;
}

bool Bedroom::codeIsIn() const {
  for (int i = 0; i < 5; ++i) {
    auto* d = dialRefs_[i].get();
    // A missing dial counts as a wrong digit. Frames are compared with digits directly, so a 0 in
    // the code would have to be written as 10.
    if (!d || d->frame() != kCode[i]) return false;
  }
  return true;
}

bool Bedroom::touchSeifPalochka(RoomSprite& dial, const engine::TouchEvent& e) {
  return pieceTouch(dial, dial.isFocus, e, [this, &dial] {
    // Once the code is in, the safe is opening: a dial neither clicks nor turns.
    if (codeIsIn()) return;
    playSound(rt().snd.sndButton);
    // Steps forward and wraps: 9 gives 10, and 10 % 10 + 1 gives 1.
    dial.setFrame(dial.frame() % kDialFrames + 1);
    if (codeIsIn()) openSafe();
  });
}

void Bedroom::openSafe() {
  playSound(sndOpenSeif_);
  // The player may close the window during the delay, so the references are looked up when the
  // timer fires.
  after(kSafeOpensMs, [this] {
    GameState& g = G();
    if (auto* s = safe_.get()) s->setFrame(2);
    auto* closeUp = bigSeif_.get();
    // Only close the close-up if it is still the window that is open.
    const bool ours = closeUp && closeUp->isVisible;
    // Visibility had to be read before this block hides the close-up, or the window would never
    // count as still open.
    if (closeUp) {
      closeUp->setFrame(2);
      closeUp->isVisible = false;
    }
    // Saved even if the player has closed the close-up, so a solved code is not lost.
    g.SEIF_FRAME = 2;
    for (auto& d : dialRefs_) {
      if (auto* dd = d.get()) dd->isVisible = false;
    }
    // The joystick is let go with the close-up only: a player who closed it already and
    // walks on keeps walking.
    if (ours) {
      if (auto* c = g.btnCloseWindow.get()) c->isVisible = false;
      // handSafe refuses touches while OKNO is not 0, so the piece inside could not be taken
      // without this reset.
      g.OKNO = 0;
      SbrosAktivButton();
    }
  });
}

void Bedroom::onHand(engine::DisplayObject& child) {
  // The drawing is a plain Image, so this cast gives null for it and its branch tests the name
  // alone.
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "zerkalo" && sprite) handMirror(*sprite);
  else if (n == "bed" && sprite) handBed(*sprite);
  else if (n == "woodLestnica" && sprite) handLadder(*sprite);
  else if (n == "luk" && sprite) handHatch(*sprite);
  else if (n == "seif" && sprite) handSafe(*sprite);
  else if (n == "smallRisunok2") handDrawing();
}

void Bedroom::handMirror(RoomSprite& mirror) {
  GameState& g = G();
  int f = mirror.frame();
  if (f == 3) {
    // The frame moves on only if the item was taken in; otherwise the mirror stays at 3 and the
    // next touch tries again. Two touches lead here, 1 to 2 to 3, and frame 4 ignores touches.
    if (newObjectInventory("icoOskolokZerkala", view())) {
      mirror.setFrame(4);
      g.ZERKALO_FRAME = 4;
      playSound(sndMirror_);
    }
  } else if (f == 1 || f == 2) {
    mirror.setFrame(f + 1);
    g.ZERKALO_FRAME = f + 1;
    playSound(sndMirror_);
  }
}

void Bedroom::handBed(RoomSprite& bed) {
  // The frame is tested first, so a bed already at frame 2 never hands out a second pot.
  if (bed.frame() == 1 && newObjectInventory("icoGorshok", view())) {
    bed.setFrame(2);
    G().BED_FRAME = 2;
  }
}

// Takes two touches: the first needs icoZont and moves the ladder to frame 2, the second leaves
// for the attic.
void Bedroom::handLadder(RoomSprite& ladder) {
  if (ladder.frame() == 1) {
    if (testInventory("icoZont")) {
      ladder.setFrame(2);
      playSound(rt().snd.sndButton);
    }
  } else if (ladder.frame() == 2) {
    leaveRoom("cherdak", "lestnicavcherdak", engine::Effect::SlideDown);
  }
  G().WOODLESTNICA_FRAME = ladder.frame();
}

// Each touch does one step, chosen by the frame read on entry: 1 to 2 with the key, 2 to 3 to
// open, and at 3 the hero goes down.
void Bedroom::handHatch(RoomSprite& hatch) {
  int f = hatch.frame();
  if (f == 1) {
    if (testInventory("icoPodvalKey")) hatch.setFrame(2);
    playSound(rt().snd.sndButton);
  } else if (f == 2) {
    hatch.setFrame(3);
    playSound(sndOpenPodval_);
  } else if (f == 3) {
    leaveRoom("podval", "up", engine::Effect::SlideUp);
  }
  G().LUK_FRAME = hatch.frame();
}

void Bedroom::handSafe(RoomSprite& safe) {
  GameState& g = G();
  if (g.OKNO != 0) return;
  auto* closeUp = bigSeif_.get();
  if (safe.frame() == 1) {
    if (closeUp && !closeUp->isVisible && closeUp->frame() == 1) {
      std::vector<engine::DisplayObject*> parts{closeUp};
      for (auto& d : dialRefs_) parts.push_back(d.get());
      openWindow(parts);
    }
  } else if (safe.frame() == 2) {
    // Frame 3 marks the safe as emptied and matches neither branch, so the piece is given once.
    if (newObjectInventory("icoKrugPuzzle", view())) {
      if (closeUp) closeUp->setFrame(3);
      safe.setFrame(3);
      g.SEIF_FRAME = 3;
    }
  }
}

void Bedroom::handDrawing() {
  openWindow({bigDrawing_.get()});
}

}  // namespace quov
