/*
 * Builds the basement from the frame numbers saved in the game state and runs its two puzzles, the
 * ghost and the five-tile box. The ghost is shared through G().ghost, and its sequence is its
 * state: "crazy" while idle, then "attack" or "success". Hands on the skeleton and the box first
 * pass through ghostGuards, so nothing is given while that handle is still set. Solving the tiles
 * leads through a short delay to boxOpens, which puts the close-up away and leaves the box ready
 * to be emptied.
 */
#include "house/podval.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "house/attic_frame.h"
#include "runtime/game_button.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using engine::Sequence;

// x and y are offsets from the screen centre in design units, turned into a position by centre();
// scale is multiplied by S() when the object is placed.
struct Place {
  float x, y, scale;
};
constexpr Place kLestnica{-200, -240, 0.73f};
constexpr Place kSkelet{240, -210, 0.9f};
constexpr Place kBox{-230, 200, 0.6f};
constexpr Place kGhost{300, -20, 0.6f};
constexpr float kWindowScale = 0.8f;
constexpr float kWindowW = 788, kWindowH = 500;
constexpr float kTileScale = 0.6f;

// The tiles in the box's close-up, from the screen centre.
constexpr Point kTileAt[5] = {{-180, 130}, {-80, 1}, {-1, 130}, {80, 1}, {180, 130}};
constexpr int kTileFrames = 5;

// The ghost's body: its lower part, so an idle ghost blocks the floor beneath it.
constexpr Point kGhostBody[] = {{-35, 30}, {35, 30}, {35, 90}, {-35, 90}};
constexpr float kGhostSpeed = 12;  // content units a frame, unscaled
constexpr double kBanishFadeMs = 1500;
constexpr float kBanishedAlpha = 0.1f;

constexpr double kBoxOpensMs = 800;

// No exits are listed here: the way out is the ladder, which is taken by hand in onHand.
RoomSetup podvalSetup() {
  return {.scene = "podval",
          .background = "fonPodval.png",
          .sheetWidth = 800,
          .sheetHeight = 622,
          .stepX = 160,
          .stepY = 124,
          .walls = kAtticFrame,
          .reach = 70};
}

// A start frame other than the goal, each of the four alike likely.
int startFrame(int goal) {
  // Shifting the draws from the goal upward leaves a gap at the goal itself. With goal 3, draws 1
  // and 2 stay as they are, while 3 and 4 become 4 and 5. So no tile starts solved.
  int f = RANDOM(4);
  return f >= goal ? f + 1 : f;
}
}  // namespace

Podval::Podval() : RoomScene(podvalSetup()) {
  skelet_ = sheet("skelet_strip2.png", 134, 102, 2, 268, 102);
  ghost_ = sheet("ghost_strip5.png", 186, 200, 5, 930, 200);
  kvadrat_ = sheet("kvadratPuzzlePodval_strip5.png", 111, 120, kTileFrames, 555, 120);
  box_ = sheet("puzzlePodvalSmall_strip3.png", 245, 113, 3, 735, 113);
  sndOpenSeif_ = loadSound("sndOpenSeif.ogg");
  sndGhostSuccess_ = loadSound("sndGhostSuccess.ogg");
}

void Podval::createObjects(engine::Group& level) {
  GameState& g = G();
  auto& ladder = level.add<engine::Image>("podvalLestnica.png", 94, 200);
  ladder.name = "podvalLestnica";
  Point p = centre(kLestnica.x, kLestnica.y);
  ladder.x = p.x;
  ladder.y = p.y;
  ladder.setScale(kLestnica.scale * S());

  addObject(level, "skelet", skelet_, kSkelet.x, kSkelet.y, kSkelet.scale, g.SKELET_FRAME);
  // Kept as a member because boxOpens runs from a timer and has no sprite passed to it.
  boxSprite_ = addObject(level, "puzzlePodvalSmall", box_, kBox.x, kBox.y, kBox.scale,
                         g.PUZZLEPODVAL_FRAME);
  // Once banish has set GHOST_FRAME to 2, later entries make no ghost, the handle stays empty and
  // ghostGuards lets every hand through.
  if (g.GHOST_FRAME == 1) g.ghost = newGhost(level);
}

GhostSprite& Podval::newGhost(engine::Group& level) {
  auto& ghost = level.add<GhostSprite>(
      ghost_, std::vector<Sequence>{{.name = "crazy", .start = 1, .count = 3},
                                    {.name = "attack", .start = 4, .count = 1},
                                    {.name = "success", .start = 5, .count = 1}});
  ghost.name = "ghost";
  Point p = centre(kGhost.x, kGhost.y);
  ghost.x = p.x;
  ghost.y = p.y;
  ghost.startScale = kGhost.scale * S();
  ghost.setScale(ghost.startScale);
  ghost.speed = kGhostSpeed;
  ghost.prishel = 0;
  ghost.setSequence("crazy");
  addPolygonBody(ghost, kGhostBody, ghost.startScale);
  addToSort(ghost);
  return ghost;
}

void Podval::createWindows(engine::Group& v) {
  const CloseUp k = closeUpScale(kWindowW, kWindowH, kWindowScale);
  addWindowPicture(v, "", "puzzlePodval.png", kWindowW, kWindowH, k, puzzlePodval_);
  // The tiles' start frames are drawn anew at every entry; only the box keeps its state.
  for (int i = 0; i < 5; ++i) {
    Point at = k.at(kTileAt[i].x, kTileAt[i].y);
    addClosePiece<&Podval::touchKvadratPuzzle>(
        newKvadratPuzzle(v, {at.x, at.y, startFrame(kGoal[i])}, k.scale), tiles_[i]);
  }
}

RoomSprite& Podval::newKvadratPuzzle(engine::Group& v, const TileSpec& place, float scale) {
  auto& tile = v.add<RoomSprite>(
      kvadrat_, std::vector<Sequence>{{.name = "play", .start = 1, .count = kTileFrames}});
  tile.name = "kvadratPuzzle";
  tile.x = place.x;
  tile.y = place.y;
  tile.startScale = kTileScale * scale;
  tile.setScale(tile.startScale);
  tile.setFrame(place.frame);
  // Tiles start hidden; handBox gives them to openWindow together with the puzzle picture.
  tile.isVisible = false;
  return tile;
}

// --- The idle ghost ---

void Podval::onShow() {
  if (G().ghost) jitterTimer_ = after(RANDOM(100), [this] { jitter(); });
}

// One twitch of the idle ghost, which then books the next. It ends by itself: once the ghost is
// gone or has left "crazy", no new timer is set.
void Podval::jitter() {
  jitterTimer_ = 0;
  auto* ghost = G().ghost.get();
  if (!ghost || ghost->sequence() != "crazy") return;
  ghost->setFrame(RANDOM(3));
  // The size is worked out from startScale and not from the current scale, so the twitches don't
  // add up: a draw of 7 gives startScale + 0.07 however often it comes.
  ghost->setScale(ghost->startScale + static_cast<float>(RANDOM(10)) / 100);
  jitterTimer_ = after(RANDOM(100), [this] { jitter(); });
}

// The pending twitch calls back into this room, so it is cancelled on leaving. The shared handle
// is emptied too, so that outside the basement G().ghost names no ghost.
void Podval::onHide() {
  if (jitterTimer_ != 0) app().timers().cancel(jitterTimer_);
  jitterTimer_ = 0;
  G().ghost.reset();
}

// --- The hand ---

void Podval::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  if (n == "podvalLestnica") {
    // The hero reaches the bedroom facing as he did when he came down.
    leaveRoom("bedroom", "podvalLestnica", engine::Effect::SlideDown, true);
  } else if (n == "ghost") {
    if (auto* ghost = dynamic_cast<GhostSprite*>(&child)) handGhost(*ghost);
  } else if (auto* sprite = dynamic_cast<RoomSprite*>(&child)) {
    if (n == "skelet") handSkelet(*sprite);
    else if (n == "puzzlePodvalSmall") handBox(*sprite);
  }
}

// An attacking or fading ghost ignores the hand, so the doll is asked for only while the ghost is
// idle.
void Podval::handGhost(GhostSprite& ghost) {
  if (ghost.sequence() != "crazy") return;
  if (testInventory("icoDollClear")) banish(ghost);
  else attack(ghost);
}

bool Podval::ghostGuards() {
  auto* ghost = G().ghost.get();
  if (!ghost) return false;
  // An idle ghost is provoked, but the answer is true in any state. During the banishing fade the
  // skeleton and the box therefore still refuse, until the fade's end empties the handle.
  if (ghost->sequence() == "crazy") attack(*ghost);
  return true;
}

void Podval::handSkelet(RoomSprite& skelet) {
  if (ghostGuards()) return;
  // The frame is tested first, so the skull is offered only while it is there. The frame and the
  // saved state change only if the inventory took it; otherwise the skull stays for another try.
  if (skelet.frame() == 1 && newObjectInventory("icoSkull", view())) {
    skelet.setFrame(2);
    G().SKELET_FRAME = 2;
  }
}

void Podval::handBox(RoomSprite& box) {
  if (ghostGuards()) return;
  GameState& g = G();
  // Frame 1 is the locked box, 2 the open one with the eye inside, 3 the empty one. The close-up
  // belongs to frame 1 and opens only when no other window holds OKNO.
  if (box.frame() == 1) {
    if (g.OKNO != 0) return;
    std::vector<engine::DisplayObject*> parts{puzzlePodval_.get()};
    for (auto& t : tiles_) parts.push_back(t.get());
    openWindow(parts);
  } else if (box.frame() == 2 && newObjectInventory("icoRightGlaz", view())) {
    box.setFrame(3);
    g.PUZZLEPODVAL_FRAME = 3;
  }
}

void Podval::attack(GhostSprite& ghost) {
  playSound(rt().snd.sndHorror);
  ghost.removeBody();
  // From here the house frame loop chases it onto the hero.
  ghost.setSequence("attack");
}

void Podval::banish(GhostSprite& ghost) {
  ghost.removeBody();
  ghost.setSequence("success");
  playSound(sndGhostSuccess_);
  // The fade outlasts this call by 1500 ms, so its end holds a Ref, which it can test for null,
  // and not the reference passed in.
  engine::Ref<GhostSprite> ref(ghost);
  tween(ghost, {.alpha = kBanishedAlpha, .time = kBanishFadeMs, .onComplete = [ref] {
                  GameState& g = G();
                  if (auto* gh = ref.get()) {
                    // The ghost's entry leaves the draw-order table before the ghost itself is
                    // removed, while the pointer it is matched by is still good.
                    std::erase_if(g.sortTable, [&](const auto& r) { return r.is(gh); });
                    gh->removeSelf();
                  }
                  g.ghost.reset();
                  g.GHOST_FRAME = 2;
                }});
}

// --- The tiles ---

bool Podval::tilesSolved() const {
  // A tile that no longer exists counts as unsolved.
  for (int i = 0; i < 5; ++i) {
    auto* t = tiles_[i].get();
    if (!t || t->frame() != kGoal[i]) return false;
  }
  return true;
}

bool Podval::touchKvadratPuzzle(RoomSprite& tile, const engine::TouchEvent& e) {
  return pieceTouch(tile, tile.isFocus, e, [this, &tile] {
    // The window stays up for 800 ms after the last right tile. Without this test a tap in that
    // time could turn a tile away from its goal, or solve the puzzle again and book a second
    // opening.
    if (tilesSolved()) return;
    playSound(rt().snd.sndButton);
    // Steps through frames 1 to 5 and round again: 4 gives 5, and 5 gives 5 % 5 + 1 = 1.
    tile.setFrame(tile.frame() % kTileFrames + 1);
    if (tilesSolved()) {
      playSound(sndOpenSeif_);
      after(kBoxOpensMs, [this] { boxOpens(); });
    }
  });
}

void Podval::boxOpens() {
  GameState& g = G();
  if (auto* b = boxSprite_.get()) b->setFrame(2);
  g.PUZZLEPODVAL_FRAME = 2;
  auto* pic = puzzlePodval_.get();
  // Only our own window is closed, and OKNO and the joystick let go only if it is still
  // the open one.
  const bool ours = pic && pic->isVisible;
  // The picture's visibility had to be read before this line, since afterwards it would always
  // look closed.
  if (pic) pic->isVisible = false;
  for (auto& t : tiles_) {
    if (auto* tt = t.get()) tt->isVisible = false;
  }
  if (ours) {
    if (auto* c = g.btnCloseWindow.get()) c->isVisible = false;
    g.OKNO = 0;
    SbrosAktivButton();
  }
}

}  // namespace quov
