/*
 * Runs an attic puzzle whose throne leads either to death or to the game's ghost ending.
 * createObjects restores the room from GameState, and onHand sends presses to handlers that update
 * both the sprites and that state. The goat trades two eyes for a key on its own; the laid picture
 * and five lit candles decide what throneTest does. The ending is a chain in which a timer or a
 * finished tween starts the next step, from ghostRelease through ghostAppears and girlAppears to
 * theEnd. Pieces needed later are held as references and tested before use, because the delayed
 * steps run long after the press.
 */
#include "house/cherdak.h"

#include <memory>

#include "engine/app/app.h"
#include "engine/device/device.h"
#include "house/attic_frame.h"
#include "runtime/inventory.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using engine::Sequence;

// Where things stand: design units from the screen centre, scale in units of SCALE.
struct Place {
  float x, y, scale;
};
constexpr Place kLuk{-250, -100, 0.75f};
constexpr Place kRuslo{10, -100, 0.55f};
constexpr Place kTron{10, -200, 0.52f};
// The shared centre for the candles, the laid picture, both ghost-ending figures and the camera's
// last position; moving it moves them together.
constexpr Place kPentagramma{10, 33, 0.9f};
constexpr Place kKozel{0, 200, 0.8f};
constexpr float kCandleScale = 0.5f;
constexpr float kGhostPictureScale = 0.5f;
constexpr float kRusloAlpha = 0.6f;

// The five candles about the pentagram's centre.
struct Candle {
  const char* name;
  float dx, dy;
};
// The order must match the states array in createObjects, which is paired with this table by
// index.
constexpr Candle kCandles[5] = {
    {"svecha1", 65, -65}, {"svecha2", -52, -65}, {"svecha3", -90, 12},
    {"svecha4", 90, 12},  {"svecha5", -2, 60},
};

// Bodies in the pictures' own pixels about their centres.
constexpr Point kLukBody[] = {{-50, -45}, {50, -45}, {50, 45}, {-50, 45}};
constexpr Point kTronBody[] = {{-45, 10}, {45, 10}, {40, 80}, {-40, 80}};
constexpr Point kKozelBody[] = {{-70, -3}, {70, -3}, {70, 65}, {-70, 65}};

// The goat's scare after the second eye.
constexpr double kScareAfterMs = 500;
constexpr double kScareGrowMs = 300;

// The throne, counted from the press.
constexpr double kSpikesAtMs = 800;
constexpr double kDeathAtMs = 1300;
// The death animation starts at 1300 and the test follows 1000 ms later, before a full 1500 ms
// pass could end.
constexpr double kTestAtMs = 2300;
constexpr int kTronSitting = 2;
constexpr int kTronSpikes = 3;

// The ghost-release ending.
constexpr double kGhostAfterMs = 1000;
constexpr double kGhostFadeInMs = 3000;
constexpr double kGirlMs = 5000;
constexpr double kCaptionMs = 3000;
constexpr float kFigureScale = 0.6f;
constexpr float kGhostShrunk = 0.4f;
constexpr float kFaint = 0.01f;
// Figures are anchored near their feet, so the ghost shrinks towards the spot it stands on, and
// the girl appears on that same spot.
constexpr float kFigureAnchorY = 0.9f;
constexpr float kExposure = 1.5f;
constexpr Point kTextTheEnd{-220, 190};
constexpr Point kBtnNext{220, 190};

// The channel running from the throne to the pentagram is never what the hand means.
constexpr std::string_view kHandSkips[] = {"ruslo"};

// No door exits are given: the way out is the lukCherdak case in onHand.
RoomSetup cherdakSetup() {
  return {.scene = "cherdak",
          .background = "fonCherdak.png",
          .sheetWidth = 800,
          .sheetHeight = 622,
          .stepX = 160,
          .stepY = 124,
          .walls = kAtticFrame,
          .reach = 130,
          .nearestOnly = true,
          .handSkips = kHandSkips};
}

// True when the picture is laid and the five candles are lit, 2 being the final state of each. The
// goat and its key play no part.
bool ritualComplete() {
  const GameState& g = G();
  return g.GHOSTKARTINA_FRAME == 2 && g.SVECHA1_FRAME == 2 && g.SVECHA2_FRAME == 2 &&
         g.SVECHA3_FRAME == 2 && g.SVECHA4_FRAME == 2 && g.SVECHA5_FRAME == 2;
}
}  // namespace

Cherdak::Cherdak() : RoomScene(cherdakSetup()) {
  kozel_ = sheet("kozel_strip5.png", 148, 150, 5, 740, 150);
  // The sheet is a grid, not a strip: 388 / 194 gives 2 columns and 800 / 200 gives 4 rows, with 7
  // of the 8 cells used.
  tron_ = sheet("heroDeathTron_strip7.png", 194, 200, 7, 388, 800);
  ruslo_ = sheet("ruslo_strip9.png", 28, 194, 9, 252, 194);
  svecha_ = sheet("svecha_strip6.png", 34, 58, 6, 204, 58);
  ghost_ = sheet("ghost_strip5.png", 186, 200, 5, 930, 200);
  sndKozel_ = loadSound("sndKozel.ogg");
  sndTronDeath_ = loadSound("sndTronDeath.ogg");
  sndShowGhost_ = loadSound("sndShowGhost.ogg");
  sndGhostSuccess_ = loadSound("sndGhostSuccess.ogg");
  sndSpichka_ = loadSound("sndSpichka.ogg");
}

void Cherdak::createObjects(engine::Group& level) {
  GameState& g = G();
  const float s = S();
  // Sets position and live scale but not startScale, which the sprites below must set themselves
  // to the same product.
  auto place = [&](engine::DisplayObject& o, const Place& p) {
    Point c = centre(p.x, p.y);
    o.x = c.x;
    o.y = c.y;
    o.setScale(p.scale * s);
  };

  auto& luk = level.add<engine::Image>("lukCherdak.png", 133, 114);
  luk.name = "lukCherdak";
  place(luk, kLuk);
  addPolygonBody(luk, kLukBody, kLuk.scale * s);

  auto& ruslo = level.add<RoomSprite>(
      ruslo_, std::vector<Sequence>{{.name = "play", .start = 1, .count = 9, .timeMs = 1000, .loopCount = 1}});
  ruslo.name = "ruslo";
  place(ruslo, kRuslo);
  ruslo.startScale = kRuslo.scale * s;
  ruslo.alpha = kRusloAlpha;
  // Kept for ghostRelease, which plays the channel's animation; until then it rests.
  rusloSprite_ = ruslo;

  // Every entry finds the throne empty.
  auto& tron = level.add<RoomSprite>(
      tron_, std::vector<Sequence>{{.name = "play", .start = 1, .count = 7, .timeMs = 1500, .loopCount = 1}});
  tron.name = "tron";
  place(tron, kTron);
  tron.startScale = kTron.scale * s;
  addPolygonBody(tron, kTronBody, tron.startScale);
  tronSprite_ = tron;

  auto& penta = level.add<engine::Image>("pentagramma.png", 280, 200);
  penta.name = "pentagramma";
  place(penta, kPentagramma);
  pentagramma_ = penta;

  // These are copies for building only. Later changes go through the GameState references that
  // onHand passes to handCandle.
  const int states[5] = {g.SVECHA1_FRAME, g.SVECHA2_FRAME, g.SVECHA3_FRAME, g.SVECHA4_FRAME,
                         g.SVECHA5_FRAME};
  for (int i = 0; i < 5; ++i) {
    const Candle& c = kCandles[i];
    // The offsets are summed first because newCandle measures from the screen centre: svecha1
    // stands at 10 + 65 = 75, 33 - 65 = -32.
    addToSort(newCandle(level, c.name, kPentagramma.x + c.dx, kPentagramma.y + c.dy, states[i]));
  }

  // Restores a picture laid on an earlier visit; handPentagramma lays it during play.
  if (g.GHOSTKARTINA_FRAME == 2) layGhostPicture(level);

  auto& kozel = addObject(level, "kozel", kozel_, kKozel.x, kKozel.y, kKozel.scale, g.KOZEL_FRAME);
  addPolygonBody(kozel, kKozelBody, kozel.startScale);
  addToSort(kozel);

  // The goat's face: above the room, beneath the mask, the bar and every button.
  engine::Group& v = view();
  // Stops at the level's own index, so inserting at one more puts the face directly above the
  // room. This relies on the level being a direct child of the view.
  size_t at = 0;
  while (at < v.numChildren() && v.child(at) != &level) ++at;
  auto face = std::make_unique<engine::Image>("bigKozel.png", 599, 509);
  face->name = "scaryFaceKozel";
  Point c = centre();
  face->x = c.x;
  face->y = c.y;
  face->setScale(s);
  face->filter = {.type = engine::Filter::Type::Median};
  // Stays hidden until kozelScare shows it.
  face->isVisible = false;
  scaryFaceKozel_ = static_cast<engine::Image&>(v.insertAt(at + 1, std::move(face)));
}

// state is 0 for missing, 1 for standing unlit and 2 for burning. The offsets count from the
// screen centre.
RoomSprite& Cherdak::newCandle(engine::Group& level, const char* name, float dx, float dy,
                               int state) {
  auto& c = level.add<RoomSprite>(
      svecha_, std::vector<Sequence>{{.name = "off", .start = 1, .count = 1},
                                     {.name = "play", .start = 2, .count = 5, .timeMs = 1000}});
  c.name = name;
  Point p = centre(dx, dy);
  c.x = p.x;
  c.y = p.y;
  c.startScale = kCandleScale * S();
  c.setScale(c.startScale);
  // 0 is the fifth candle still missing: it waits unseen at its place.
  if (state == 2) {
    c.setSequence("play");
    c.play();
  } else {
    c.setSequence("off");
    // A missing candle is still created, so the hand has an object to find when the player brings
    // the candle.
    c.isVisible = state != 0;
  }
  return c;
}

// Only makes the picture; the saved state is the caller's business, since one caller restores
// state 2 and the other is about to set it.
engine::Image& Cherdak::layGhostPicture(engine::Group& level) {
  auto& pic = level.add<engine::Image>("icoGhostKartina.png", 100, 100);
  pic.name = "ghostKartina";
  Point c = centre(kPentagramma.x, kPentagramma.y);
  pic.x = c.x;
  pic.y = c.y;
  pic.setScale(kGhostPictureScale * S());
  ghostKartina_ = pic;
  return pic;
}

void Cherdak::createDialogExtras(engine::Group& menuGroup) {
  // btnNext belongs with the controls, right after the hint button: beneath the dialog.
  engine::Group& v = view();
  // Finds the dialog group's index. Inserting there pushes the group up by one, which leaves the
  // button just beneath it.
  size_t at = 0;
  while (at < v.numChildren() && v.child(at) != &menuGroup) ++at;
  Point p = centre(kBtnNext.x, kBtnNext.y);
  auto btn = std::make_unique<GameButton>("btnPlay.png", 178, 178);
  btn->name = "btnNext";
  btn->x = p.x;
  btn->y = p.y;
  btn->startScale = 0.4f * S();
  btn->setScale(btn->startScale);
  btn->alpha = 0.5f;
  // Revealed by theEnd once the caption has faded in.
  btn->isVisible = false;
  auto& b = static_cast<GameButton&>(v.insertAt(at, std::move(btn)));
  btnNext_ = b;
  addExtraButton(b);
}

// --- The hand ---

void Cherdak::onHand(engine::DisplayObject& child) {
  // On the throne the hero is out of play.
  auto* hero = G().HERO.get();
  // handTron hides the hero, so from that press on no hand action gets through, and the puzzle
  // state cannot change before throneTest reads it.
  if (!hero || !hero->isVisible) return;
  GameState& g = G();
  const std::string& n = child.name;
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "kozel" && sprite) handKozel(*sprite);
  else if (n == "pentagramma") handPentagramma();
  else if (n == "svecha1" && sprite) handCandle(*sprite, g.SVECHA1_FRAME);
  else if (n == "svecha2" && sprite) handCandle(*sprite, g.SVECHA2_FRAME);
  else if (n == "svecha3" && sprite) handCandle(*sprite, g.SVECHA3_FRAME);
  else if (n == "svecha4" && sprite) handCandle(*sprite, g.SVECHA4_FRAME);
  else if (n == "svecha5" && sprite) handCandle(*sprite, g.SVECHA5_FRAME);
  else if (n == "lukCherdak") leaveRoom("bedroom", "lukvbedroom", engine::Effect::SlideUp);
  else if (n == "tron" && sprite) handTron(*sprite);
}

// The frame is the state: 1 no eyes, 2 left eye, 3 right eye, 4 both, 5 key taken. One press sets
// one eye; with both in hand the right goes first, so the path is 1, 3, 4.
void Cherdak::handKozel(RoomSprite& kozel) {
  GameState& g = G();
  const int f = kozel.frame();
  int next = f;
  if (f == 1) {
    if (testInventory("icoRightGlaz")) next = 3;
    else if (testInventory("icoLeftGlaz")) next = 2;
  } else if (f == 2) {
    if (testInventory("icoRightGlaz")) next = 4;
  } else if (f == 3) {
    if (testInventory("icoLeftGlaz")) next = 4;
  } else if (f == 4) {
    if (newObjectInventory("icoBigKey", view())) next = 5;
  }
  // Covers a missing eye and a key the inventory did not accept. In the second case the frame
  // stays 4, and returning here keeps the scare from playing again.
  if (next == f) return;
  kozel.setFrame(next);
  g.KOZEL_FRAME = next;
  // Reached only on the step from 2 or 3 to 4, so the scare belongs to setting the second eye.
  if (next == 4) kozelScare();
}

void Cherdak::kozelScare() {
  after(kScareAfterMs, [this] {
    auto* face = scaryFaceKozel_.get();
    if (!face) return;
    const float s = S();
    // Growth starts from the plain scale and doubles it; the second timer hides the face after the
    // same 300 ms.
    face->setScale(s);
    face->isVisible = true;
    tween(*face, {.xScale = 2 * s, .yScale = 2 * s, .time = kScareGrowMs});
    playSound(sndKozel_);
    after(kScareGrowMs, [this] {
      if (auto* f = scaryFaceKozel_.get()) f->isVisible = false;
    });
  });
}

void Cherdak::handPentagramma() {
  GameState& g = G();
  // The state is tested first, so the inventory is not asked once the picture is laid.
  if (g.GHOSTKARTINA_FRAME != 1 || !testInventory("icoGhostKartina")) return;
  playSound(rt().snd.sndButton);
  if (auto* level = g.levelBox.get()) layGhostPicture(*level);
  // Set even if the level is gone; createObjects would then lay the picture at the next build.
  g.GHOSTKARTINA_FRAME = 2;
}

// state refers to the candle's own GameState field, so a change here is saved at once. A missing
// fifth candle takes two presses: one to stand it up, one to light it.
void Cherdak::handCandle(RoomSprite& candle, int& state) {
  if (!candle.isVisible) {
    // Only the fifth is ever missing; it takes the hall's candle and stands unlit.
    if (testInventory("icoSvechka")) {
      candle.isVisible = true;
      candle.setSequence("off");
      state = 1;
    }
    return;
  }
  // A burning candle is in "play" and returns before the matches are looked for.
  if (candle.sequence() != "off" || !testInventory("icoSpichki", false)) return;
  candle.setSequence("play");
  candle.play();
  playSound(sndSpichka_);
  state = 2;
}

// --- The throne ---

void Cherdak::handTron(RoomSprite& tron) {
  // Only the empty throne accepts a press. The sitting frame set below shuts out a second set of
  // timers.
  if (tron.frame() != 1) return;
  auto* hero = G().HERO.get();
  if (hero) hero->isVisible = false;
  tron.setFrame(kTronSitting);
  stopAllAudio();
  // The three timers start together at the press, so their delays are absolute: spikes at 800, the
  // death animation at 1300, the test at 2300. Changing one does not shift the others.
  after(kSpikesAtMs, [this] {
    playSound(rt().snd.sndPiki);
    if (auto* t = tronSprite_.get()) t->setFrame(kTronSpikes);
    app().device().vibrate();
  });
  after(kDeathAtMs, [this] {
    playSound(sndTronDeath_);
    app().device().vibrate();
    if (auto* t = tronSprite_.get()) t->play();
  });
  after(kTestAtMs, [this] { throneTest(); });
}

// Without the finished ritual the game is over; with it the same death opens the ending.
void Cherdak::throneTest() {
  if (!ritualComplete()) {
    app().scenes().gotoScene("gameOver", engine::Effect::ZoomInOut, 1800);
    return;
  }
  ghostRelease();
}

// --- The ghost-release ending ---

void Cherdak::ghostRelease() {
  GameState& g = G();
  const float s = S();
  // The channel plays once in 1000 ms, the same wait as before ghostAppears, so the flow is timed
  // to end as the ghost arrives.
  if (auto* r = rusloSprite_.get()) r->play();
  // The camera follows the hidden hero, who is placed just above the pentagram.
  if (auto* circle = g.HeroCircle.get()) {
    Point c = centre(kPentagramma.x, kPentagramma.y);
    circle->x = c.x;
    // 35 design units above the pentagram's centre, at 33 - 35 = -2.
    circle->y = c.y - 35 * s;
  }
  hideControls();
  // Slots and icons may both be empty, so each is tested before the icon is hidden.
  for (auto& slot : g.inventory) {
    if (auto* sl = slot.get()) {
      if (auto* ico = sl->ico.get()) ico->isVisible = false;
    }
  }
  // From here the ending takes 1000 + 3000 + 5000 + 3000 = 12000 ms until btnNext appears.
  after(kGhostAfterMs, [this] { ghostAppears(); });
}

RoomSprite& Cherdak::newGhostFigure(engine::Group& level) {
  auto& ghost = level.add<RoomSprite>(
      ghost_, std::vector<Sequence>{{.name = "crazy", .start = 1, .count = 3, .timeMs = 1000},
                                    {.name = "attack", .start = 4, .count = 1},
                                    {.name = "success", .start = 5, .count = 1}});
  ghost.name = "ghostFigura";
  Point c = centre(kPentagramma.x, kPentagramma.y);
  ghost.x = c.x;
  ghost.y = c.y;
  ghost.anchorY = kFigureAnchorY;
  ghost.startScale = kFigureScale * S();
  ghost.setScale(ghost.startScale);
  ghost.alpha = kFaint;
  return ghost;
}

void Cherdak::ghostAppears() {
  auto* level = G().levelBox.get();
  // Without a level there is nowhere to put the ghost, and the chain stops here.
  if (!level) return;
  if (auto* pic = ghostKartina_.get()) pic->isVisible = false;
  if (auto* p = pentagramma_.get()) p->filter = {.type = engine::Filter::Type::Exposure, .intensity = kExposure};
  playSound(sndShowGhost_);
  auto& ghost = newGhostFigure(*level);
  ghost.setSequence("crazy");
  ghost.play();
  ghostFigura_ = ghost;
  // The fade's completion starts girlAppears, so changing kGhostFadeInMs moves the later steps
  // with it.
  tween(ghost, {.alpha = 1, .time = kGhostFadeInMs, .onComplete = [this] { girlAppears(); }});
}

void Cherdak::girlAppears() {
  auto* ghost = ghostFigura_.get();
  auto* level = G().levelBox.get();
  if (!ghost || !level) return;
  const float s = S();
  playSound(sndGhostSuccess_);
  ghost->setFrame(1);
  auto& girl = level->add<engine::Image>("girl.png", 58, 170);
  girl.name = "girlFigura";
  girl.x = ghost->x;
  girl.y = ghost->y;
  girl.anchorY = kFigureAnchorY;
  girl.setScale(kFigureScale * s);
  girl.alpha = kFaint;
  girlFigura_ = girl;
  // Ghost and girl cross-fade over the same 5000 ms. Only the ghost's tween has a completion, so
  // theEnd runs once.
  tween(*ghost, {.xScale = kGhostShrunk * s, .yScale = kGhostShrunk * s, .alpha = kFaint,
                 .time = kGirlMs, .onComplete = [this] { theEnd(); }});
  tween(girl, {.alpha = 1, .time = kGirlMs});
}

void Cherdak::theEnd() {
  if (auto* ghost = ghostFigura_.get()) ghost->isVisible = false;
  // Goes into the view rather than the level, and on top of what is already there.
  auto& text = view().add<engine::Image>("textTheEnd.png", 350, 105);
  text.name = "textTheEnd";
  Point p = centre(kTextTheEnd.x, kTextTheEnd.y);
  text.x = p.x;
  text.y = p.y;
  text.setScale(kFigureScale * S());
  text.alpha = kFaint;
  textTheEnd_ = text;
  // The button waits for the caption to finish, so the player cannot leave the ending through it
  // earlier.
  tween(text, {.alpha = 1, .time = kCaptionMs, .onComplete = [this] {
                 if (auto* b = btnNext_.get()) b->isVisible = true;
               }});
}

void Cherdak::onButton(GameButton& button) {
  // toMenu_ lets the first press through and drops repeats, so one scene change is scheduled.
  if (button.name != "btnNext" || toMenu_) return;
  toMenu_ = true;
  stopAllAudio();
  // The 1 ms delay moves the scene change out of the button's own handler.
  after(1, [] { app().scenes().gotoScene("menu"); });
}

}  // namespace quov
