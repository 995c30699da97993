// Touch a player can trust, played through the real game with two thumbs (and a mouse):
// the dialog's buttons wait for its spin, a window lets go of every hold and a finger
// only of its own, delayed steps let go only with their window, a thumb put down during
// a door steers, two thumbs turn two rings, a gift flies under an open window, the
// press's death opens no hint, the mouse ends with the window's focus, and a double tap
// does not reach through a change.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game_harness.h"
#include "house/garden.h"
#include "house/podval.h"
#include "room_stubs.h"
#include "house/bedroom.h"
#include "runtime/hints.h"
#include "runtime/inventory.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

// Fingers: the left thumb on the joystick, the right hand's fingers elsewhere.
constexpr int64_t kThumb = 1, kRight = 2, kOther = 3, kLate = 4;

Point base() { return G().ControlCircle->contentCentre(); }
Point at(engine::DisplayObject* o) { return o->contentCentre(); }

RoomScene& room(Game& game) { return *dynamic_cast<RoomScene*>(game.app().scenes().currentScene()); }

// Where a dialog button rests once the dialog has spun in.
Point restingPlace(Game& game, const char* button) {
  auto* menu = room(game).menuGroup();
  auto* b = game.h().find(button);
  return {menu->x + b->x, menu->y + b->y};
}

void holdJoystick(Game& game, float dx, float dy) {
  game.h().press(kThumb, base().x, base().y);
  if (dx != 0 || dy != 0) game.h().move(kThumb, base().x + dx, base().y + dy);
}

bool joystickHeldBy(int64_t gesture) {
  return G().CONTROL_CIRCLE_TOUCH_ID && *G().CONTROL_CIRCLE_TOUCH_ID == gesture;
}

// The hero stands still from here on: the knob on its centre, nobody holding it.
void expectStandingStill(Game& game) {
  const Point was = *play::circleOffset();
  game.h().step(30);
  EXPECT_NEAR(play::circleOffset()->x, was.x, 0.01);
  EXPECT_NEAR(play::circleOffset()->y, was.y, 0.01);
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
  EXPECT_EQ(G().HERO->sequence(), "stand");
}

void untilSettled(Game& game) {
  for (int i = 0; i < 600 && game.app().scenes().isChanging(); ++i) game.h().step(1);
}

// The logo installs the advertising listener; then the room.
void enterThroughTheLogo(Game& game, const std::string& scene) {
  G().LANGUAGE = "en";
  game.enter("logo");
  game.h().step(3);
  game.enter(scene);
}

// --- The dialog's buttons wait for its spin ---

TEST(DialogSpin, ATapOnNosPlaceNeverLandsOnTheSpinningYes) {
  for (int width : {960, 2340}) {
    for (const char* question : {"btnMenu", "btnPodskazka"}) {
      SCOPED_TRACE(::testing::Message() << width << " " << question);
      Game game(GameOptions{.windowWidth = width, .windowHeight = width == 960 ? 640 : 1080});
      testing::addHouseStubs(game.app().scenes());
      enterThroughTheLogo(game, "bedroom");  // the mirror is whole: the room has a hint
      auto& h = game.h();
      h.ads().loaded(engine::AdKind::RewardedVideo);
      h.step(2);
      const Point no = restingPlace(game, "btnNo");
      // A tap on No's place at every frame of the 300 ms spin, and one just after it.
      for (int frames = 0; frames <= 19; ++frames) {
        SCOPED_TRACE(frames);
        ASSERT_EQ(G().OKNO, 0);
        ASSERT_TRUE(play::button(h, question));
        ASSERT_EQ(G().OKNO, 1);
        const bool spinning = room(game).menuGroup()->xScale < 1;
        h.step(frames);
        const bool stillSpinning = room(game).menuGroup()->xScale < 1;
        h.tap(no.x, no.y);
        h.step(20);
        EXPECT_EQ(h.currentScene(), "bedroom");
        EXPECT_FALSE(h.ads().shown());
        EXPECT_EQ(G().OKNO, stillSpinning ? 1 : 0) << "a tap after the spin is No's";
        if (G().OKNO == 1) {
          ASSERT_TRUE(play::button(h, "btnNo"));
        }
        EXPECT_TRUE(spinning);
      }
    }
  }
}

// --- Letting go lets go of every hold ---

struct Holds : ::testing::Test {
  void SetUp() override {
    testing::addHouseStubs(game.app().scenes());
    G().set("inventory1ICO", "icoZont");
    game.enter("bedroom");  // the hero wakes beside the bed: the hand reaches it
  }
  // A third finger opens the exit dialog and says No: the window opens and closes.
  void exitDialogComesAndGoes() {
    ASSERT_TRUE(play::button(game.h(), "btnMenu"));
    ASSERT_EQ(G().OKNO, 1);
    ASSERT_TRUE(play::button(game.h(), "btnNo"));
    ASSERT_EQ(G().OKNO, 0);
  }
  // A finger that begins on the floor and only slides on to the point before lifting.
  void slideOnto(Point p) {
    game.h().press(kLate, 480, 200);
    game.h().move(kLate, p.x, p.y);
    game.h().release(kLate, p.x, p.y);
  }
  Game game;
};

TEST_F(Holds, ASlotHeldWhileAWindowOpensNeverTakesTheJoysticksEnd) {
  auto& h = game.h();
  auto* slot = G().inventory[0].get();
  h.press(kRight, at(slot).x, at(slot).y);
  exitDialogComesAndGoes();
  EXPECT_FALSE(slot->isFocus);
  h.release(kRight, 480, 200);  // lifted off the slot
  // The thumb steers, then lifts over the slot.
  holdJoystick(game, 50, 0);
  ASSERT_TRUE(joystickHeldBy(h.app().input().lastTouchId()));
  h.move(kThumb, at(slot).x, at(slot).y);
  h.release(kThumb, at(slot).x, at(slot).y);
  EXPECT_EQ(slot->press, 0) << "the slot did not take the thumb's end";
  expectStandingStill(game);
}

TEST_F(Holds, TheHandsPressCancelledByAWindowNeverActsNorDoesASlideOntoIt) {
  auto& h = game.h();
  auto* ruka = G().btnRuka.get();
  h.press(kRight, at(ruka).x, at(ruka).y);
  ASSERT_FLOAT_EQ(ruka->alpha, 0.5f);
  exitDialogComesAndGoes();
  EXPECT_FALSE(ruka->isFocus);
  EXPECT_FLOAT_EQ(ruka->alpha, 1);
  h.release(kRight, at(ruka).x, at(ruka).y);
  EXPECT_EQ(G().BED_FRAME, 1) << "the cancelled press acted";
  slideOnto(at(ruka));
  EXPECT_EQ(G().BED_FRAME, 1) << "a finger that only slid on acted";
  ASSERT_TRUE(play::hand(h));
  EXPECT_EQ(G().BED_FRAME, 2) << "a press of its own still acts";
}

TEST_F(Holds, ARoomButtonHeldWhileAWindowOpensIsBackAtRestAndDead) {
  auto& h = game.h();
  auto* sound = dynamic_cast<GameButton*>(h.find("btnSound"));
  const int was = G().SOUND;
  h.press(kRight, at(sound).x, at(sound).y);
  ASSERT_FLOAT_EQ(sound->xScale, sound->startScale + 0.2f);
  exitDialogComesAndGoes();
  EXPECT_FLOAT_EQ(sound->xScale, sound->startScale);
  EXPECT_FLOAT_EQ(sound->yScale, sound->startScale);
  EXPECT_FALSE(sound->isFocus);
  h.release(kRight, at(sound).x, at(sound).y);
  slideOnto(at(sound));
  EXPECT_EQ(G().SOUND, was);
  EXPECT_FLOAT_EQ(sound->xScale, sound->startScale);
}

// --- The bedroom's safe ---

constexpr Point kAtSafe{-320, -140};
constexpr Point kAtDrawing{-200, 200};

void tapSafeDial(Game& game, int i) {
  const Point p = at(game.h().findAll("seifPalochka").at(static_cast<size_t>(i)));
  game.h().tap(p.x, p.y);
}

// Opens the safe and turns its dials to the code; `lastTap` is the tap that completes it.
void dialTheSafe(Game& game, const std::function<void()>& lastTap) {
  testing::walkTo(game.h(), kAtSafe);
  ASSERT_TRUE(play::hand(game.h()));
  ASSERT_TRUE(game.h().find("bigSeif")->visibleInTree());
  for (int i = 0; i < 5; ++i) {
    for (int n = 1; n < Bedroom::kCode[i] - (i == 4); ++n) tapSafeDial(game, i);
  }
  lastTap();
  ASSERT_EQ(G().SEIF_FRAME, 1);
}

TEST_F(Holds, TheCloseButtonHeldAsTheSafeClosesItselfShowsAtRestInTheNextCloseUp) {
  auto& h = game.h();
  auto* close = dynamic_cast<GameButton*>(G().btnCloseWindow.get());
  dialTheSafe(game, [&] {
    h.press(kRight, at(close).x, at(close).y);
    tapSafeDial(game, 4);
  });
  h.advance(850);
  ASSERT_EQ(G().SEIF_FRAME, 2) << "the safe opened and its close-up closed itself";
  EXPECT_FALSE(close->isVisible);
  h.release(kRight, at(close).x, at(close).y);
  testing::walkTo(h, kAtDrawing);
  ASSERT_TRUE(play::hand(h));
  ASSERT_TRUE(close->visibleInTree());
  EXPECT_FLOAT_EQ(close->xScale, close->startScale);
  EXPECT_FLOAT_EQ(close->startScale, 0.3f * SCALE());
}

// --- A delayed step lets go only with its own window ---

struct Puzzle {
  const char* name;
  std::function<void(Game&)> enterAndSolve;  // ends with the solving step waiting
  std::function<bool()> solved;              // the step has run
};

void tapRing(Game& game, const char* ring, float radius) {
  auto* r = game.h().find(ring);
  r->rotation = 0;
  const Point c = at(r);
  game.h().tap(c.x, c.y - radius * SCALE());
}

const Puzzle kPuzzles[] = {
    {"bedroom safe",
     [](Game& game) {
       game.enter("bedroom");
       dialTheSafe(game, [&] { tapSafeDial(game, 4); });
     },
     [] { return G().SEIF_FRAME == 2; }},
    {"garden rings",
     [](Game& game) {
       G().PUZZLEGARDEN_FRAME = 2;
       G().HEROspawnXY = "up";
       game.enter("garden");
       testing::walkTo(game.h(), {0, 30});
       testing::walkTo(game.h(), {250, 30});
       ASSERT_TRUE(play::hand(game.h()));
       ASSERT_TRUE(game.h().find("puzzleGarden2")->visibleInTree());
       game.h().find("puzzleGarden3")->rotation = 0;
       tapRing(game, "puzzleGarden2", 100);
       ASSERT_EQ(G().PUZZLEGARDEN_FRAME, 3);
     },
     [] { return dynamic_cast<engine::Sprite*>(G().levelBox->find("puzzleGardenSmall"))->frame() == 3; }},
    {"basement box",
     [](Game& game) {
       G().GHOST_FRAME = 2;
       G().HEROspawnXY = "up";
       game.enter("podval");
       testing::walkTo(game.h(), {-230, 185});
       ASSERT_TRUE(play::hand(game.h()));
       auto tiles = game.h().findAll("kvadratPuzzle");
       ASSERT_EQ(tiles.size(), 5u);
       for (int i = 0; i < 5; ++i) {
         auto* t = dynamic_cast<engine::Sprite*>(tiles[i]);
         const int taps = (Podval::kGoal[i] - t->frame() + 5) % 5;
         for (int n = 0; n < taps; ++n) game.h().tap(at(t).x, at(t).y);
       }
       ASSERT_EQ(G().PUZZLEPODVAL_FRAME, 1);
     },
     [] { return G().PUZZLEPODVAL_FRAME == 2; }},
};

TEST(DelayedStep, LetsGoOfTheJoystickOnlyWithItsOwnWindow) {
  for (const Puzzle& p : kPuzzles) {
    SCOPED_TRACE(p.name);
    Game game;
    testing::addHouseStubs(game.app().scenes());
    p.enterAndSolve(game);
    if (::testing::Test::HasFatalFailure()) return;
    auto& h = game.h();
    // Closed at once; the thumb holds the joystick while the step is still waiting.
    ASSERT_TRUE(play::button(h, "btnCloseWindow"));
    ASSERT_EQ(G().OKNO, 0);
    holdJoystick(game, 0, 0);
    const int64_t thumb = h.app().input().lastTouchId();
    ASSERT_TRUE(joystickHeldBy(thumb));
    h.advance(900);
    ASSERT_TRUE(p.solved());
    EXPECT_TRUE(joystickHeldBy(thumb)) << "the step stopped a hero whose thumb is down";
    EXPECT_EQ(G().HERO->sequence(), "play");
    h.release(kThumb, base().x, base().y);
    EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
  }
}

// --- A door, a thumb on the hand and a thumb put down during the slide ---

// The bedroom with the hero below its upper door, the thumb steering him up into it.
void intoTheUpperDoor(Game& game) {
  testing::addHouseStubs(game.app().scenes());
  G().HEROspawnXY = "up";
  game.enter("bedroom");
  holdJoystick(game, 0, -50);
}

bool untilChanging(Game& game) {
  for (int i = 0; i < 300 && !game.app().scenes().isChanging(); ++i) game.h().step(1);
  return game.app().scenes().isChanging();
}

TEST(AcrossADoor, TheHandsThumbLiftingInTheNextRoomLeavesTheSteeringThumbSteering) {
  Game game;
  auto& h = game.h();
  intoTheUpperDoor(game);
  const int64_t thumb = h.app().input().lastTouchId();
  const Point hand = at(G().btnRuka.get());
  h.press(kRight, hand.x, hand.y);
  ASSERT_TRUE(untilChanging(game));
  untilSettled(game);
  ASSERT_EQ(h.currentScene(), "hall");
  h.move(kThumb, base().x, base().y - 60);  // past the dead zone: he walks again
  ASSERT_TRUE(joystickHeldBy(thumb));
  h.release(kRight, at(G().btnRuka.get()).x, at(G().btnRuka.get()).y);
  EXPECT_TRUE(joystickHeldBy(thumb)) << "the other thumb's end stopped the hero";
  const float y0 = G().HeroCircle->y;
  h.step(20);
  EXPECT_LT(G().HeroCircle->y, y0 - 20);
  EXPECT_EQ(G().HERO->sequence(), "play");
}

TEST(AcrossADoor, AThumbPutBackOnTheBaseDuringTheSlideSteersInTheNextRoom) {
  Game game;
  auto& h = game.h();
  intoTheUpperDoor(game);
  const Point b = base();  // where the joystick stands on the screen, in every room
  ASSERT_TRUE(untilChanging(game));
  h.release(kThumb, b.x, b.y - 50);
  h.step(5);
  ASSERT_TRUE(game.app().scenes().isChanging());
  h.press(kThumb, b.x, b.y);  // down again, in the middle of the slide
  const int64_t thumb = h.app().input().lastTouchId();
  EXPECT_FALSE(joystickHeldBy(thumb)) << "no scene takes a touch during the change";
  untilSettled(game);
  ASSERT_EQ(h.currentScene(), "hall");
  h.step(1);
  EXPECT_TRUE(joystickHeldBy(thumb));
  const float y0 = G().HeroCircle->y;
  h.move(kThumb, base().x, base().y - 60);
  h.step(20);
  EXPECT_LT(G().HeroCircle->y, y0 - 20);
  h.release(kThumb, base().x, base().y - 60);
  expectStandingStill(game);
}

// --- Two thumbs on the garden's two rings ---

TEST(TwoThumbsOnTheRings, TurnEachRingByItsOwnSweep) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  G().PUZZLEGARDEN_FRAME = 2;
  G().HEROspawnXY = "up";
  game.enter("garden");
  auto& h = game.h();
  testing::walkTo(h, {0, 30});
  testing::walkTo(h, {250, 30});
  ASSERT_TRUE(play::hand(h));
  auto* inner = h.find("puzzleGarden2");
  auto* outer = h.find("puzzleGarden3");
  ASSERT_TRUE(inner->visibleInTree());
  inner->rotation = 0;
  outer->rotation = 100;
  const Point c = at(inner);
  // Degrees clockwise from straight up, on each ring's band.
  auto on = [&](float radius, float deg) {
    const float r = deg * static_cast<float>(M_PI) / 180;
    return Point{c.x + radius * SCALE() * std::sin(r), c.y - radius * SCALE() * std::cos(r)};
  };
  float a = 0, b = 180;
  h.press(kRight, on(100, a).x, on(100, a).y);
  h.press(kOther, on(185, b).x, on(185, b).y);
  for (int i = 0; i < 8; ++i) {
    a += 5;
    h.move(kRight, on(100, a).x, on(100, a).y);
    b -= 5;
    h.move(kOther, on(185, b).x, on(185, b).y);
  }
  EXPECT_NEAR(inner->rotation, 40, 0.01);
  EXPECT_NEAR(outer->rotation, 60, 0.01);
  h.release(kRight, on(100, a).x, on(100, a).y);
  h.release(kOther, on(185, b).x, on(185, b).y);
  // One finger alone afterwards turns as before.
  h.press(kLate, on(185, 200).x, on(185, 200).y);
  h.move(kLate, on(185, 230).x, on(185, 230).y);
  h.release(kLate, on(185, 230).x, on(185, 230).y);
  EXPECT_NEAR(outer->rotation, 90, 0.01);
  EXPECT_NEAR(inner->rotation, 40, 0.01);
}

// --- A gift from a delayed step goes under the open dialog ---

TEST(WindowAbove, TheSinksDollFliesUnderTheExitDialog) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  G().inventoryICO[0] = "icoDollBlood";
  G().HEROspawnXY = "up";
  game.enter("vanna");
  auto& h = game.h();
  testing::walkTo(h, {-280, -125});
  ASSERT_TRUE(play::slot(h, 1));
  ASSERT_TRUE(play::hand(h));  // the water runs for 800 ms
  ASSERT_TRUE(play::button(h, "btnMenu"));
  ASSERT_EQ(G().OKNO, 1);
  h.advance(900);
  ASSERT_EQ(G().inventoryICO[0], "icoDollClear");
  engine::Group& v = static_cast<engine::Scene&>(room(game)).view();
  auto* icon = h.find("icoDollClear");
  ASSERT_TRUE(icon);
  EXPECT_LT(v.indexOf(*icon), v.indexOf(*room(game).menuGroup())) << "drawn over the dialog";
  EXPECT_LT(v.indexOf(*icon), v.indexOf(*G().btnRuka)) << "and over the controls";
  EXPECT_GT(v.indexOf(*icon), v.indexOf(*G().inventory[6])) << "but above the bar";
  // With no window open a gift goes on top, as ever.
  ASSERT_TRUE(play::button(h, "btnNo"));
  G().inventoryICO[0].reset();
  ASSERT_TRUE(newObjectInventory("icoZont", v));
  EXPECT_EQ(v.indexOf(*h.find("icoZont")), static_cast<int>(v.numChildren()) - 1);
}

// --- The press's death opens no hint ---

TEST(PressDeath, AVideoEndingInThePressWaitOpensNoHint) {
  Game game;
  testing::addStubs(game.app().scenes(), {"hospitalHall", "hospitalPrihogka", "gameOver2"});
  G().KARTINA_DAY_NIGHT_FRAME = 1;
  G().HEROspawnXY = "down";
  enterThroughTheLogo(game, "hospitalProhod");
  auto& h = game.h();
  ASSERT_TRUE(showPodskazka(0)) << "the corridor has a hint";
  testing::walkTo(h, {0, 200});
  auto* press = dynamic_cast<engine::Sprite*>(h.find("pressProhod"));
  for (int i = 0; i < 100 && press->frame() == 1 && !press->isPlaying(); ++i) play::walk(h, 0, -120, 1);
  ASSERT_TRUE(press->isPlaying()) << "the press came down";
  ASSERT_TRUE(G().HERO && G().HERO->isVisible);
  videoEnded();
  h.step(2);
  EXPECT_FALSE(G().PODSKAZKA);
  EXPECT_EQ(G().OKNO, 0);
  h.advance(600);
  EXPECT_FALSE(G().PODSKAZKA);
}

// --- The desktop mouse ---

SDL_Event mouseEvent(Uint32 type, Point p, bool held) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
  }
  return e;
}

TEST(DesktopMouse, HoldingTheJoystickEndsWhenTheWindowLosesFocusOrTheButtonIsUp) {
  for (bool focusLost : {true, false}) {
    SCOPED_TRACE(focusLost ? "another window took the focus" : "the release was never heard");
    Game game;  // 960 × 640: window pixels are content units
    testing::addHouseStubs(game.app().scenes());
    game.enter("bedroom");
    auto& h = game.h();
    auto& app = game.app();
    const Point b = base();
    app.handleSdlEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, b, true));
    app.handleSdlEvent(mouseEvent(SDL_MOUSEMOTION, {b.x + 60, b.y}, true));
    h.step(2);
    ASSERT_TRUE(G().CONTROL_CIRCLE_TOUCH_ID);
    if (focusLost) {
      SDL_Event w{};
      w.type = SDL_WINDOWEVENT;
      w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      app.handleSdlEvent(w);
    }
    // The mouse moves on, over the game, with no button down: it steers nothing.
    app.handleSdlEvent(mouseEvent(SDL_MOUSEMOTION, {b.x + 20, b.y - 60}, false));
    h.step(1);
    EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
    app.handleSdlEvent(mouseEvent(SDL_MOUSEMOTION, {b.x + 60, b.y - 60}, false));
    expectStandingStill(game);
    EXPECT_NEAR(G().TouchCircle->x, G().ControlCircle->x, 0.01);
    // The next click is a touch as ever.
    app.handleSdlEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, b, true));
    h.step(1);
    EXPECT_TRUE(G().CONTROL_CIRCLE_TOUCH_ID);
  }
}

// --- A double tap on the exit dialog's Yes ---

TEST(DoubleTap, TheSecondTapOnYesDoesNotPressTheMenusButtonUnderIt) {
  for (double gapMs : {80.0, 150.0, 250.0}) {
    SCOPED_TRACE(gapMs);
    Game game;
    testing::addStubs(game.app().scenes(), {"hall", "gameOver"});
    G().LANGUAGE = "en";
    game.enter("bedroom");
    auto& h = game.h();
    ASSERT_TRUE(play::button(h, "btnMenu"));
    h.step(20);  // the dialog has spun in
    const Point yes = restingPlace(game, "btnYes");
    h.tap(yes.x, yes.y);
    h.advance(gapMs - engine::testing::Harness::kFrameMs);
    h.tap(yes.x, yes.y);
    h.step(5);
    ASSERT_EQ(h.currentScene(), "menu");
    ASSERT_FALSE(h.app().input().hitTest(yes.x, yes.y).empty()) << "a menu button lies there";
    EXPECT_TRUE(h.device().links().empty()) << "the second tap reached the menu";
    // Later, a tap of its own there acts.
    h.advance(400);
    h.tap(yes.x, yes.y);
    h.step(2);
    EXPECT_EQ(h.device().links().size(), 1u);
  }
}

}  // namespace
}  // namespace quov
