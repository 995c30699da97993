#include "house/garden.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using engine::Sequence;

// The garden's own frame: a door gap in the top wall and nothing else.
constexpr WallRect kWalls[] = {
    {"",       -400, -217, 360, 40},
    {"DoorUp",  -40, -311,  80, 105},
    {"",         42, -217, 360, 40},
    {"",       -400,  306, 800, 40},
    {"",       -435, -311,  40, 622},
    {"",        395, -311,  40, 622},
};
constexpr DoorExit kExits[] = {{"DoorUp", "kitchen"}};

// The traps are centred on their points; the ground plan shows where they lie.
struct Trap {
  float x, y, width, height;
};
// The first trap covers x -345 to -75 and y -175 to 205. The two on the right both cover x 75 to
// 345, from y 95 to 205 and from -165 to -35. That leaves a free strip down the middle, x -75 to
// 75, and a way to the right between y -35 and 95.
constexpr Trap kTraps[] = {
    {-210,   15, 270, 380},
    { 210,  150, 270, 110},
    { 210, -100, 270, 130},
};

constexpr Point kZaborBody[] = {{-120, 15}, {120, 15}, {120, 40}, {-120, 40}};
constexpr Point kTreeBody[] = {{-40, 50}, {35, 50}, {35, 150}, {-40, 150}};
constexpr Point kPuzzleBody[] = {{-40, -60}, {40, -60}, {40, 110}, {-40, 110}};
constexpr Point kKotelBody[] = {{-40, -50}, {40, -50}, {40, 100}, {-40, 100}};

constexpr float kReach = 120;
constexpr float kRingScale = 0.6f;
constexpr float kShareInWindowY = 92;  // the share button, in the secret window
constexpr float kUprightWithin = 10;  // degrees either side of the drawn picture
constexpr double kRingsCloseMs = 800;

// PUZZLEGARDEN_FRAME
constexpr int kPuzzleEmpty = 1, kPuzzleRings = 2, kPuzzleSolved = 3, kPuzzleDone = 4;
// KOTEL_FRAME: lit at 2, one more per ingredient; the third one makes the potion.
constexpr int kKotelLit = 2, kKotelFull = 5, kKotelReady = 6;
// TREE_FRAME
constexpr int kTreeClosed = 1, kTreeOpen = 2, kTreeEmpty = 3;

constexpr const char* kIngredients[] = {"icoGorshokRed", "icoSkull", "icoZub"};

// A picture of the ring window that takes a touch only on its painted band, the
// annulus between two radii in the picture's own pixels, and not on the square
// corners around it: a finger on the outer ring's band turns the outer ring even
// where the inner ring's square lies over it.
class RingPicture : public engine::Image {
 public:
  RingPicture(std::string file, float w, float h, float inner, float outer)
      : Image(std::move(file), w, h), inner_(inner), outer_(outer) {}
  // Measured from the picture's centre, so turning a ring does not change its band. The point
  // (200, 200) is inside the inner ring's square but 283 from the centre, past its outer radius of
  // 224; that picture refuses it, and the outer ring's band, 218 to 325, can take it.
  bool hitTestLocal(Point p) const override {
    const float d = std::hypot(p.x, p.y);
    return d >= inner_ && d <= outer_;
  }

 private:
  float inner_, outer_;
};

// The three pictures and their bands, as the pictures are drawn.
struct RingSpec {
  const char* name;
  const char* file;
  float w, h, inner, outer;
};
// Neighbouring bands overlap by six pixels, 98 to 104 and 218 to 224. With one centre and one
// scale for all three pictures, no radius from the middle out to 325 is left dead.
constexpr RingSpec kDisc{"puzzleGarden1", "puzzleGarden1.png", 212, 212, 0, 104};
constexpr RingSpec kInnerRing{"puzzleGarden2", "puzzleGarden2.png", 451, 451, 98, 224};
constexpr RingSpec kOuterRing{"puzzleGarden3", "puzzleGarden3.png", 656, 653, 218, 325};

engine::BodyDef solid() {
  return {.type = engine::BodyDef::Type::Static, .friction = 0.1f, .bounce = 0.1f};
}

RoomSetup gardenSetup() {
  return {.scene = "garden",
          .background = "fonGarden.png",
          .sheetWidth = 800,
          .sheetHeight = 622,
          .stepX = 160,
          .stepY = 124,
          .walls = kWalls,
          .exits = kExits,
          .reach = kReach,
          .panelStroke = 4};
}
}  // namespace

Garden::Garden() : RoomScene(gardenSetup()) {
  // The last two numbers are the size of the whole sheet, which need not be full: 868 by 500 holds
  // eight cells of 217 by 250, and seven are used.
  tree_ = sheet("tree_strip7.png", 217, 250, 7, 868, 500);
  puzzle_ = sheet("puzzleGardenSmall_strip4.png", 76, 100, 4, 304, 100);
  kotel_ = sheet("kotel_strip10.png", 135, 150, 10, 405, 600);
  sndVsplesk_ = loadSound("sndVsplesk.ogg");
  sndTree_ = loadSound("sndTree.ogg");
  sndTreeEat_ = loadSound("sndTreeEat.ogg");
  sndBrosok_ = loadSound("sndBrosok.ogg");
  sndFire_ = loadSound("sndFire.ogg");
  sndOpenSeif_ = loadSound("sndOpenSeif.ogg");
}

// atan2 counts from the right and, with y growing downwards, runs clockwise; the added 90 moves
// zero to straight up. A point equally far up and left gives -135, then -45, and the negative
// branch makes that 315.
float Garden::angleBetween(float x1, float y1, float x2, float y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180.0 / std::numbers::pi + 90.0;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  // A hair left of straight up can round to a whole turn in float.
  const float f = static_cast<float>(a);
  return f >= 360.0f ? f - 360.0f : f;
}

// Dragging adds to the rotation without limit, so it can pass a whole turn or fall below zero. 725
// comes down to 5 and -5 becomes 355, both upright; exactly 10 or 350 is not.
bool Garden::upright(float rotation) {
  double r = std::fmod(static_cast<double>(rotation), 360.0);
  if (r < 0) r += 360.0;
  return r < kUprightWithin || r > 360 - kUprightWithin;
}

// --- Building the room ---

void Garden::createObjects(engine::Group& level) {
  GameState& g = G();
  const float s = S();
  auto picture = [&](const char* file, float w, float h, float dx, float dy) -> engine::Image& {
    auto& img = level.add<engine::Image>(file, w, h);
    Point p = centre(dx, dy);
    img.x = p.x;
    img.y = p.y;
    return img;
  };

  auto& shema = picture("shema.png", 139, 110, -200, -235);
  shema.setScale(s);
  shema.alpha = 0.5f;

  createTraps(level);

  auto& bush = picture("bush.png", 95, 100, 220, -100);
  bush.name = "bush";
  bush.xScale = -0.9f * s;
  bush.yScale = 1.08f * s;
  auto& bush2 = picture("bush.png", 95, 100, -180, -80);
  bush2.name = "bush2";
  bush2.setScale(0.6f * s);

  auto& zabor = picture("zabor.png", 250, 100, 130, 50);
  zabor.name = "zabor";
  zabor.setScale(0.6f * s);
  addPolygonBody(zabor, kZaborBody, zabor.xScale);
  addToSort(zabor);

  // Behind the tree until the tree throws it out.
  auto& axe = level.add<Topor>();
  axe.name = "TOPOR";
  Point ap = centre(-300, 230);
  axe.x = ap.x;
  axe.y = ap.y;
  axe.setScale(0.6f * s);
  topor_ = axe;

  auto& tree = addSprite(level, "tree", tree_,
                           {{.name = "close", .start = 1, .count = 1},
                            {.name = "play", .start = 2, .count = 5, .timeMs = 500, .loopCount = 1},
                            {.name = "clear", .start = 7, .count = 1},
                            {.name = "eat", .frames = {1, 2, 3, 3, 2, 1}, .timeMs = 600, .loopCount = 4}},
                           -290, 160, 1);
  if (g.TREE_FRAME == kTreeOpen) {
    // Play covers sheet frames 2 to 6, so its fifth frame is the one handTree's animation ends on.
    // It is shown at once, without opening the tree again.
    tree.setSequence("play");
    tree.setFrame(5);  // the opened tree, with the coffin sign
  } else {
    tree.setSequence(g.TREE_FRAME == kTreeClosed ? "close" : "clear");
  }
  addPolygonBody(tree, kTreeBody, tree.startScale);
  addToSort(tree);

  auto& puzzle = addObject(level, "puzzleGardenSmall", puzzle_, 320, 10, 0.6f, g.PUZZLEGARDEN_FRAME);
  addPolygonBody(puzzle, kPuzzleBody, puzzle.startScale);
  addToSort(puzzle);
  smallPuzzle_ = puzzle;

  // Made here, among the objects, so the close-up lies beneath the joystick and the
  // hand button.
  createRingWindow(view());

  auto& kotel = addSprite(level, "kotel", kotel_,
                            {{.name = "nofire", .start = 1, .count = 1},
                             {.name = "fire", .start = 2, .count = 8, .timeMs = 500},
                             {.name = "success", .start = 10, .count = 1}},
                            320, 250, 0.5f);
  // 2, 3 and 4 all show the same fire and differ only in how many ingredients are in. handKotel
  // later goes by the sequence chosen here, not by the number, to decide what a press does.
  if (g.KOTEL_FRAME <= 1) {
    kotel.setSequence("nofire");
  } else if (g.KOTEL_FRAME < kKotelFull) {
    kotel.setSequence("fire");
    kotel.play();
  } else {
    kotel.setSequence("success");
  }
  addPolygonBody(kotel, kKotelBody, kotel.startScale);
  addToSort(kotel);
}

// The rectangles are not drawn and only carry static bodies. onCollision knows them by the name
// lovushka alone, so the two places must agree.
void Garden::createTraps(engine::Group& level) {
  for (const Trap& t : kTraps) {
    auto& r = level.add<engine::Rect>(t.width * S(), t.height * S());
    r.name = "lovushka";
    r.fill = engine::Paint::none();
    r.isVisible = false;
    Point p = centre(t.x, t.y);
    r.x = p.x;
    r.y = p.y;
    app().physics().addBody(r, solid(), engine::BodyShape::box());
  }
}

void Garden::createRingWindow(engine::Group& v) {
  Point c = centre();
  // The outer ring is the window's extent.
  const CloseUp k = closeUpScale(kOuterRing.w, kOuterRing.h, kRingScale);
  auto ring = [&](const RingSpec& r) -> engine::Image& {
    auto& img = v.add<RingPicture>(r.file, r.w, r.h, r.inner, r.outer);
    img.name = r.name;
    img.x = c.x;
    img.y = c.y;
    img.setScale(k.picture());
    img.isVisible = false;
    return img;
  };
  auto& disc = ring(kDisc);
  puzzleGarden1_ = disc;
  addToCloseList(disc);
  // The outer ring's angle is drawn first, then the inner one's.
  auto& outer = addClosePiece<&Garden::touchPuzzleGarden>(ring(kOuterRing), puzzleGarden3_);
  outer.rotation = static_cast<float>(RANDOM(360));
  auto& inner = addClosePiece<&Garden::touchPuzzleGarden>(ring(kInnerRing), puzzleGarden2_);
  inner.rotation = static_cast<float>(RANDOM(360));
}

void Garden::createDialogExtras(engine::Group& menu) {
  // Inside the window, under the axe and above the panel's lower edge (125), so that
  // on a wide screen it keeps off the bar below the window.
  auto& b = addButton(menu, "btnShare", "btnShare.png", 0, kShareInWindowY * S(), 0.3f);
  b.isVisible = false;
  btnShare_ = b;
  addExtraButton(b);
}

// --- Hand actions ---

void Garden::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "puzzleGardenSmall" && sprite) handPuzzle(*sprite);
  else if (n == "kotel" && sprite) handKotel(*sprite);
  else if (n == "tree" && sprite) handTree(*sprite);
  else if (auto* axe = dynamic_cast<Topor*>(&child); n == "TOPOR" && axe) handTopor(*axe);
}

// Goes by the frame the small picture shows, which solveRings changes only when the rings close.
// If the inventory refuses to take or give an item, neither the picture nor the state moves, and
// the player can press again later.
void Garden::handPuzzle(RoomSprite& puzzle) {
  GameState& g = G();
  switch (puzzle.frame()) {
    case kPuzzleEmpty:
      if (testInventory("icoKrugPuzzle")) {
        puzzle.setFrame(kPuzzleRings);
        g.PUZZLEGARDEN_FRAME = kPuzzleRings;
        playSound(rt().snd.sndButton);
      }
      break;
    case kPuzzleRings: openRings(); break;
    case kPuzzleSolved:
      if (newObjectInventory("icoZub", view())) {
        puzzle.setFrame(kPuzzleDone);
        g.PUZZLEGARDEN_FRAME = kPuzzleDone;
      }
      break;
    case kPuzzleDone:
      // createRingWindow gives the rings random angles at each build, so a puzzle finished earlier
      // has to be straightened before it is shown.
      for (auto* r : {puzzleGarden2_.get(), puzzleGarden3_.get()}) {
        if (r) r->rotation = 0;
      }
      openRings();
      break;
  }
}

void Garden::openRings() {
  openWindow({puzzleGarden1_.get(), puzzleGarden2_.get(), puzzleGarden3_.get()});
}

bool Garden::bothUpright() const {
  auto* inner = puzzleGarden2_.get();
  auto* outer = puzzleGarden3_.get();
  return inner && outer && upright(inner->rotation) && upright(outer->rotation);
}

bool Garden::touchPuzzleGarden(engine::Image& ring, const engine::TouchEvent& e) {
  GameState& g = G();
  if (g.PUZZLEGARDEN_FRAME == kPuzzleDone) return true;
  auto& input = app().input();
  const Point c = centre();
  const bool held = input.focus(e.id) == &ring;
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(ring, e.id);
      lastAngle[e.id] = angleBetween(c.x, c.y, e.x, e.y);
      break;
    case engine::TouchPhase::Moved:
      if (held && g.PUZZLEGARDEN_FRAME == kPuzzleRings) {
        const float a = angleBetween(c.x, c.y, e.x, e.y);
        float& last = lastAngle[e.id];
        ring.rotation += a - last;
        last = a;
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      lastAngle.erase(e.id);
      if (!held) {
        releaseFinger(e);
        break;
      }
      if (g.PUZZLEGARDEN_FRAME == kPuzzleRings && bothUpright()) solveRings();
      input.clearFocus(e.id);
      break;
  }
  return true;
}

void Garden::solveRings() {
  playSound(sndOpenSeif_);
  for (auto* r : {puzzleGarden2_.get(), puzzleGarden3_.get()}) {
    if (r) r->rotation = 0;
  }
  G().PUZZLEGARDEN_FRAME = kPuzzleSolved;
  after(kRingsCloseMs, [this] {
    GameState& g = G();
    if (auto* p = smallPuzzle_.get()) p->setFrame(kPuzzleSolved);
    auto* disc = puzzleGarden1_.get();
    // Only close the rings if they are still the window that is open.
    const bool ours = disc && disc->isVisible;
    for (auto* r : {disc, puzzleGarden2_.get(), puzzleGarden3_.get()}) {
      if (r) r->isVisible = false;
    }
    // The joystick is let go with the rings only, not under a player walking on.
    if (ours) {
      if (auto* close = g.btnCloseWindow.get()) close->isVisible = false;
      g.OKNO = 0;
      SbrosAktivButton();
    }
  });
}

void Garden::handKotel(RoomSprite& kotel) {
  GameState& g = G();
  const std::string& seq = kotel.sequence();
  if (seq == "nofire") {
    if (testInventory("icoSpichki", false)) {
      kotel.setSequence("fire");
      kotel.play();
      g.KOTEL_FRAME = kKotelLit;
      playSound(sndFire_);
    }
  } else if (seq == "fire") {
    // One press puts in at most one ingredient, the first in the list that testInventory accepts,
    // so the player may bring them in any order. From 2 the number goes to 3, 4 and 5, and 5 is at
    // once replaced by 6 together with the finished picture.
    for (const char* item : kIngredients) {
      if (!testInventory(item)) continue;
      // The blood goes in, the pot comes back into the slot just freed.
      if (std::string_view(item) == "icoGorshokRed") newObjectInventory("icoGorshok", view());
      g.KOTEL_FRAME += 1;
      playSound(sndVsplesk_);
      if (g.KOTEL_FRAME >= kKotelFull) {
        g.KOTEL_FRAME = kKotelReady;
        kotel.setSequence("success");
      }
      break;
    }
  } else if (seq == "success") {
    if (testInventory("icoGorshok")) {
      newObjectInventory("icoGorshokGreen", view());
      playSound(rt().snd.sndButton);
    }
  }
}

// TREE_FRAME changes as soon as the opening starts, and nothing here waits for the animation to
// end. Eating stores no new number, so the next build shows the tree merely empty.
void Garden::handTree(RoomSprite& tree) {
  GameState& g = G();
  if (g.TREE_FRAME == kTreeClosed) {
    if (testInventory("icoGorshokGreen")) {
      tree.setSequence("play");
      tree.play();
      playSound(sndTree_);
      g.TREE_FRAME = kTreeOpen;
    }
  } else if (g.TREE_FRAME == kTreeOpen) {
    if (newObjectInventory("icoZnakGrob", view())) {
      tree.setSequence("clear");
      g.TREE_FRAME = kTreeEmpty;
    }
  } else if (g.TREE_FRAME == kTreeEmpty) {
    if (testInventory("icoHolodilnikRuka")) {
      tree.setSequence("eat");
      tree.play();
      playSound(sndTreeEat_);
      throwAxe();
    }
  }
}

// --- Traps ---

bool Garden::onCollision(const engine::CollisionEvent& e) {
  auto* other = e.other.get();
  if (!other || other->name != "lovushka") return false;
  // The trap only marks the hero through KILL. The end of a contact also counts as handled but
  // marks nothing.
  if (e.phase == engine::CollisionEvent::Phase::Began) {
    if (auto* hero = G().HERO.get()) hero->KILL = 3;
  }
  return true;
}

void Garden::onButton(GameButton& button) {
  if (button.name == "btnShare") share();
}

}  // namespace quov
