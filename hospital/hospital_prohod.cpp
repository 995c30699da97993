/*
 * Builds the corridor room and runs its two separate parts, a door puzzle and a trap.
 * createObjects rebuilds the room from values in the shared game state, and the hand handlers
 * write their changes back there. For the door, onHand leads to handFrame, which opens the tile
 * panel; each turn in touchElement is tested by tilesMatch, a match runs solvePanel, and only then
 * does handDoor open the door. For the trap, contact with an unseen strip reaches onCollision,
 * which starts pressKills and its delayed change to the game-over scene.
 */
#include "hospital/hospital_prohod.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "hospital/layouts.h"
#include "runtime/game_button.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

// The first name of each pair has to match a named rectangle in kHospitalProhodWalls.
constexpr DoorExit kExits[] = {
    {"DoorUp", "hospitalReanim"},
    {"DoorDown", "hospitalHall"},
};

// Unscaled offsets from the door's centre, so the door's scale has to be passed along with them to
// addPolygonBody.
constexpr Point kDoorBody[] = {{-70, 20}, {70, 20}, {70, 43}, {-70, 43}};

// The door's states: locked, unlocked, open.
constexpr int kDoorLocked = 1, kDoorUnlocked = 2, kDoorOpen = 3;
// The last frame of the four-frame curtain strip, where handCurtain stops.
constexpr int kCurtainOpen = 4;
constexpr int kFrameEmpty = 1, kFramePlaced = 2;

// The press lies across the corridor; its deadly strip is 310 × 80, its centre 30 below
// the press's, one end 80 past the press's centre so a lane stays free on the other side.
constexpr Point kPress{0, 5};
// With the press at x 0, the strip spans -80 to 230 or -230 to 80. The side walls' inner edges are
// at -236 and 236, so the free lane is 156 wide and the other side keeps a gap of only 6.
// Vertically the strip runs from -5 to 75.
constexpr float kStripW = 310, kStripH = 80, kStripBelow = 30, kStripOverlap = 80;

// The panel's tiles, from the panel's centre, each turned about (0.5, 0.55) of itself.
constexpr float kPanelW = 550, kPanelH = 404;
// Index i means the same tile here, in kTileFiles, in kTiles and in angleOf, so all four must be
// reordered together.
constexpr Point kTileAt[4] = {{-135, -80}, {135, -80}, {-135, 80}, {135, 80}};
constexpr const char* kTileFiles[4] = {"fireElement.png", "waterElement.png", "airElement.png",
                                       "groundElement.png"};
// Whole steps of 45 stay exact in a float, which lets tilesMatch compare angles for equality.
constexpr float kTurn = 45;

RoomSetup prohodSetup() {
  return {.scene = "hospitalProhod",
          .background = "fonHospitalProhod.png",
          .sheetWidth = 492,
          .sheetHeight = 662,
          .stepX = 98,
          .stepY = 132,
          .walls = kHospitalProhodWalls,
          .exits = kExits,
          .hero = HeroKind::Hospital,
          .start = Point{0, 0},
          .reach = 90};
}

// Gives a tile's goal angle in degrees. A turning tile stops only at steps of 45 and goes back to
// 0 at 360, so a goal of 360 or more could not be met.
int angleOf(const GameState& g, int tile) {
  switch (tile) {
    case 0: return g.FIRE_ELEMENT_FRAME;
    case 1: return g.WATER_ELEMENT_FRAME;
    case 2: return g.AIR_ELEMENT_FRAME;
    default: return g.GROUND_ELEMENT_FRAME;
  }
}
}  // namespace

HospitalProhod::HospitalProhod() : RoomScene(prohodSetup()) {
  door_ = sheet("doorKozel_strip6.png", 139, 113, 6, 834, 113);
  zanaves_ = sheet("zanavesFire_strip4.png", 141, 171, 4, 564, 171);
  frame_ = sheet("puzzleElement_strip2.png", 85, 64, 2, 170, 64);
  press_ = sheet("pressProhod_strip4.png", 492, 254, 4, 1968, 254);
  sndZanaves_ = loadSound("sndZanaves.ogg");
  sndGhostSuccess_ = loadSound("sndGhostSuccess.ogg");
  sndOpenPodval_ = loadSound("sndOpenPodval.ogg");
  sndVantuz_ = loadSound("sndVantuz.ogg");
  sndSkafDown_ = loadSound("sndSkafDown.ogg");
}

void HospitalProhod::createObjects(engine::Group& level) {
  GameState& g = G();
  const float s = S();

  auto& door = level.add<RoomSprite>(
      door_, std::vector<engine::Sequence>{
                 {.name = "close", .start = 1, .count = 2},
                 {.name = "play", .start = 2, .count = 5, .timeMs = 400, .loopCount = 1}});
  door.name = "doorKozel";
  Point p = centre(1, -242);
  door.x = p.x;
  door.y = p.y;
  door.startScale = 0.86f * s;
  door.setScale(door.startScale);
  // Frame numbers count within the chosen sequence: "play" starts at sheet frame 2, so its frame 5
  // is the sheet's sixth and last. An open door gets no body and leaves the way free; in "close",
  // frames 1 and 2 equal the locked and unlocked states.
  if (g.DOORKOZEL_FRAME >= kDoorOpen) {
    door.setSequence("play");
    door.setFrame(5);
  } else {
    door.setSequence("close");
    door.setFrame(g.DOORKOZEL_FRAME);
    addPolygonBody(door, kDoorBody, door.startScale);
  }
  doorRef_ = door;

  auto& sign = level.add<engine::Image>("znakElementsPuzzle.png", 83, 83);
  sign.name = "znakElementsPuzzle";
  p = centre(-185, -285);
  sign.x = p.x;
  sign.y = p.y;
  sign.setScale(0.48f * s);
  // The sign is turned to the fire tile's goal angle, so it shows the player one of the four
  // answers. The curtain is added after it, at nearly the same place, and therefore covers it.
  sign.rotation = static_cast<float>(g.FIRE_ELEMENT_FRAME);

  addObject(level, "zanavesFire", zanaves_, -190, -261, 0.82f, g.ZANAVESFIRE_FRAME);
  addObject(level, "puzzleElement", frame_, 115, -275, 0.65f, g.PUZZLEELEMENT_FRAME);

  auto& press = level.add<RoomSprite>(
      press_, std::vector<engine::Sequence>{
                  {.name = "play", .start = 1, .count = 4, .timeMs = 300, .loopCount = 1}});
  press.name = "pressProhod";
  p = centre(kPress.x, kPress.y);
  press.x = p.x;
  press.y = p.y;
  press.startScale = s;
  press.setScale(s);
  press.setFrame(1);
  pressRef_ = press;

  // The day picture in the hall frees the left lane; the night picture the right one.
  const float stripLeft = g.KARTINA_DAY_NIGHT_FRAME == 1 ? kPress.x - kStripOverlap
                                                         : kPress.x + kStripOverlap - kStripW;
  auto& strip = level.add<engine::Rect>(kStripW * s, kStripH * s);
  strip.name = "rectDeadPress";
  strip.fill = engine::Paint::none();
  // The strip is there only for its contacts; as a sensor it reports the hero without blocking
  // him.
  strip.isVisible = false;
  // With the anchor in the corner, x and y below are the strip's top-left, hence the half height
  // taken off.
  strip.anchorX = 0;
  strip.anchorY = 0;
  p = centre(stripLeft, kPress.y + kStripBelow - kStripH / 2);
  strip.x = p.x;
  strip.y = p.y;
  app().physics().addBody(strip,
                          {.type = engine::BodyDef::Type::Static, .friction = 0.1f,
                           .bounce = 0.1f, .isSensor = true},
                          engine::BodyShape::box());
}

void HospitalProhod::createWindows(engine::Group& v) {
  const float s = S();
  const Point c = centre();

  // The blood covers the world, the mask and the bar but not the controls.
  auto* controls = G().ControlCircle.get();
  // An index of -1 means there are no controls to stay under; the picture is then simply added on
  // top, and the negative value is not cast to size_t.
  const int below = controls ? v.indexOf(*controls) : -1;
  auto pic = std::make_unique<engine::Image>("bloodScreen.png", 960, 640);
  auto& blood = static_cast<engine::Image&>(
      below >= 0 ? v.insertAt(static_cast<size_t>(below), std::move(pic)) : v.insert(std::move(pic)));
  blood.name = "bloodScreen";
  blood.x = c.x;
  blood.y = c.y;
  blood.setScale(s);
  blood.filter.type = engine::Filter::Type::Median;
  blood.isVisible = false;
  blood_ = blood;

  const CloseUp k = closeUpScale(kPanelW, kPanelH);
  addWindowPicture(v, "puzzleElementFon", "puzzleElementFon.png", kPanelW, kPanelH, k, panel_);

  for (int i = 0; i < 4; ++i) {
    auto& tile = v.add<engine::Image>(kTileFiles[i], 120, 134);
    tile.name = kTiles[i];
    tile.anchorX = 0.5f;
    tile.anchorY = 0.55f;
    // The same close-up places and scales both panel and tiles, so the tiles keep their places on
    // the panel at any scale.
    const Point at = k.at(kTileAt[i].x, kTileAt[i].y);
    tile.x = at.x;
    tile.y = at.y;
    tile.setScale(0.8f * k.scale);
    tile.isVisible = false;
    addClosePiece<&HospitalProhod::touchElement>(tile, tiles_[i]);
  }
}

void HospitalProhod::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (!sprite) return;
  if (n == "zanavesFire") handCurtain(*sprite);
  else if (n == "puzzleElement") handFrame(*sprite);
  else if (n == "doorKozel") handDoor(*sprite);
}

// Each hand action moves the curtain on by one frame, so from frame 1 it takes three. The frame is
// saved each time and a rebuilt room shows the curtain as it was left.
void HospitalProhod::handCurtain(RoomSprite& curtain) {
  if (curtain.frame() >= kCurtainOpen) return;
  curtain.setFrame(curtain.frame() + 1);
  G().ZANAVESFIRE_FRAME = curtain.frame();
  playSound(sndZanaves_);
}

// Filling the frame and opening the panel take two separate hand actions. Once the door is no
// longer locked the panel does not open again.
void HospitalProhod::handFrame(RoomSprite& frame) {
  GameState& g = G();
  if (frame.frame() == kFrameEmpty) {
    if (testInventory("icoAirElement")) {
      frame.setFrame(kFramePlaced);
      g.PUZZLEELEMENT_FRAME = kFramePlaced;
      playSound(rt().snd.sndButton);
    }
  } else if (g.DOORKOZEL_FRAME == kDoorLocked) {
    openWindow({panel_.get(), tiles_[0].get(), tiles_[1].get(), tiles_[2].get(), tiles_[3].get()});
  }
}

void HospitalProhod::handDoor(RoomSprite& door) {
  GameState& g = G();
  if (g.DOORKOZEL_FRAME != kDoorUnlocked) return;
  door.setSequence("play");
  door.play();
  // The body goes at once, while the 400 ms animation is still running.
  door.removeBody();
  g.DOORKOZEL_FRAME = kDoorOpen;
  playSound(sndOpenPodval_);
}

bool HospitalProhod::touchElement(engine::Image& tile, const engine::TouchEvent& e) {
  // A name that is not in kTiles gives index 4, which is turned away before it can index
  // tileFocus_.
  const int i = static_cast<int>(std::find(std::begin(kTiles), std::end(kTiles), tile.name) -
                                 std::begin(kTiles));
  if (i >= 4) return true;
  return pieceTouch(tile, tileFocus_[i], e, [this, &tile] {
    tile.rotation += kTurn;
    // For example, 315 + 45 gives 360, which becomes 0 and so can match a goal of 0.
    if (tile.rotation >= 360) tile.rotation = 0;
    playSound(rt().snd.sndButton);
    if (tilesMatch()) solvePanel();
  });
}

// A tile that is gone counts as a mismatch, so the panel cannot be solved without all four.
bool HospitalProhod::tilesMatch() const {
  const GameState& g = G();
  for (int i = 0; i < 4; ++i) {
    auto* t = tiles_[i].get();
    if (!t || static_cast<int>(t->rotation) != angleOf(g, i)) return false;
  }
  return true;
}

void HospitalProhod::solvePanel() {
  GameState& g = G();
  if (auto* p = panel_.get()) p->isVisible = false;
  for (auto& t : tiles_) {
    if (auto* tt = t.get()) tt->isVisible = false;
  }
  if (auto* c = g.btnCloseWindow.get()) c->isVisible = false;
  // Only the picture changes here. The door keeps its body until handDoor opens it.
  if (auto* d = doorRef_.get()) {
    d->setSequence("close");
    d->setFrame(2);
  }
  g.OKNO = 0;
  SbrosAktivButton();
  g.DOORKOZEL_FRAME = kDoorUnlocked;
  playSound(sndGhostSuccess_);
}

// Contact with the strip returns true even when the press is already down; other contacts return
// false. Testing isPlaying as well as the frame matters because the animation itself begins on
// frame 1, where a second contact could start the death again.
bool HospitalProhod::onCollision(const engine::CollisionEvent& e) {
  if (e.phase != engine::CollisionEvent::Phase::Began) return false;
  auto* other = e.other.get();
  if (!other || other->name != "rectDeadPress") return false;
  auto* press = pressRef_.get();
  // Once the press has come down it stays down for the rest of this visit.
  if (press && press->frame() == 1 && !press->isPlaying()) pressKills(*press);
  return true;
}

void HospitalProhod::pressKills(RoomSprite& press) {
  GameState& g = G();
  press.play();
  // From here he is dying, though still drawn until the press is down: no hint opens.
  if (auto* hero = g.HERO.get()) hero->dying = true;
  // The hero leaves the sort list before the press is raised, so sorting by that list no longer
  // places him over it.
  std::erase_if(g.sortTable, [&](const engine::Ref<engine::DisplayObject>& r) {
    return r.get() == static_cast<engine::DisplayObject*>(g.HERO.get());
  });
  press.toFront();
  // This has to come before the two sounds below, or it would silence them too.
  stopAllAudio();
  playSound(sndVantuz_);
  playSound(sndSkafDown_);
  app().device().vibrate();
  // The press needs 300 ms to fall, so it is down before this runs. The hero and the blood are
  // looked up again here because either may be gone by then.
  after(kDeathMs, [this] {
    if (auto* hero = G().HERO.get()) hero->isVisible = false;
    if (auto* b = blood_.get()) b->isVisible = true;
    app().scenes().gotoScene("gameOver2", engine::Effect::ZoomInOut, 1800);
  });
}

}  // namespace quov
