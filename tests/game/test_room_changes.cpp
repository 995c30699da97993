// Where a finger, a window and a scene change meet, played through the real game with
// two thumbs: the back key during every kind of change, the joystick letting go when a
// window opens or closes, the hint picture belonging to its room, a thumb held from the
// room on the game-over screen and across a door.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "game/play.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;

// Steps until a scene change runs; false when none begins within maxFrames.
bool untilChanging(Game& game, int maxFrames = 300) {
  for (int i = 0; i < maxFrames; ++i) {
    if (game.app().scenes().isChanging()) return true;
    game.h().step(1);
  }
  return game.app().scenes().isChanging();
}

void untilSettled(Game& game, int maxFrames = 600) {
  for (int i = 0; i < maxFrames && game.app().scenes().isChanging(); ++i) game.h().step(1);
}

// The logo installs the advertising listener that opens hint pictures; then the room.
void enterThroughTheLogo(Game& game, const std::string& room) {
  G().LANGUAGE = "en";
  game.enter("logo");
  game.h().step(3);
  game.enter(room);
}

Point base() { return G().ControlCircle->contentCentre(); }

Point knobOffset() {
  return {G().TouchCircle->x - G().ControlCircle->x, G().TouchCircle->y - G().ControlCircle->y};
}

// The left thumb: put on the joystick's base and pushed (dx, dy) content units from
// its centre, held until the test lifts it.
constexpr int64_t kThumb = 1;
void holdJoystick(Game& game, float dx, float dy) {
  const Point b = base();
  game.h().press(kThumb, b.x, b.y);
  game.h().move(kThumb, b.x + dx, b.y + dy);
}

// The bedroom with the hero below its upper door, the thumb steering him up into it.
void intoTheUpperDoor(Game& game) {
  G().HEROspawnXY = "up";
  game.enter("bedroom");
  holdJoystick(game, 0, -50);
}

struct Change {
  const char* name;
  std::function<void(Game&)> start;
  const char* into;
};

TEST(BackKeyDuringAChange, IsConsumedAndTheChangeRunsOnToItsScene) {
  const Change changes[] = {
      {"door slide", intoTheUpperDoor, "hall"},
      {"death zoom",
       [](Game& game) {
         game.enter("bedroom");
         G().HERO->KILL = 1;
       },
       "gameOver"},
      {"restart zoom",
       [](Game& game) {
         game.enter("gameOver");
         game.h().tap(480, 320);
       },
       "bedroom"},
      {"story fade",
       [](Game& game) {
         game.enter("intro");
         game.h().tap(480, 320);
       },
       "loading"},
      {"transit fade",
       [](Game& game) {
         G().ROOM_LOAD = "bedroom";
         game.enter("loading");
       },
       "bedroom"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Game game;
    G().LANGUAGE = "en";
    c.start(game);
    ASSERT_TRUE(untilChanging(game));
    ASSERT_EQ(game.app().scenes().current(), c.into);
    game.h().step(3);
    game.h().key("back");
    EXPECT_TRUE(game.app().scenes().isChanging()) << "pressed in the middle of the change";
    untilSettled(game);
    EXPECT_FALSE(game.app().quitting());
    EXPECT_EQ(game.app().scenes().current(), c.into);
  }
}

// --- Windows let go of the joystick ---

struct TwoThumbs : ::testing::Test {
  void SetUp() override {
    enterThroughTheLogo(game, "bedroom");  // the mirror is whole: the room has a hint
  }
  // The hero must stand still from here on, the knob on its centre.
  void expectStandingStill() {
    const Point at = *play::circleOffset();
    game.h().step(30);
    EXPECT_NEAR(play::circleOffset()->x, at.x, 0.01);
    EXPECT_NEAR(play::circleOffset()->y, at.y, 0.01);
    EXPECT_NEAR(knobOffset().x, 0, 0.01);
    EXPECT_NEAR(knobOffset().y, 0, 0.01);
    EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
    EXPECT_EQ(G().HERO->sequence(), "stand");
  }
  // Lifted back over the base, where the joystick takes no touch while a window is open.
  void liftOverTheBase() {
    const Point b = base();
    game.h().move(kThumb, b.x + 5, b.y);
    game.h().release(kThumb, b.x + 5, b.y);
  }
  Game game;
};

TEST_F(TwoThumbs, TheExitDialogsNoLeavesTheHeroStanding) {
  auto& h = game.h();
  holdJoystick(game, 60, 0);
  ASSERT_TRUE(play::button(h, "btnMenu"));
  ASSERT_EQ(G().OKNO, 1);
  liftOverTheBase();
  ASSERT_TRUE(play::button(h, "btnNo"));
  EXPECT_EQ(G().OKNO, 0);
  expectStandingStill();
}

TEST_F(TwoThumbs, TheHintsYesThroughTheVideoAndThePictureLeavesTheHeroStanding) {
  auto& h = game.h();
  h.ads().loaded(engine::AdKind::RewardedVideo);
  h.step(2);
  ASSERT_TRUE(G().btnPodskazka->isVisible);
  holdJoystick(game, 60, 0);
  ASSERT_TRUE(play::button(h, "btnPodskazka"));
  ASSERT_EQ(G().OKNO_TYPE, "podskazka");
  liftOverTheBase();
  ASSERT_TRUE(play::button(h, "btnYes"));
  ASSERT_TRUE(h.ads().shown()) << "the video plays over the room";
  EXPECT_EQ(G().OKNO, 0);
  expectStandingStill();
  ASSERT_TRUE(h.ads().end());
  h.step(2);
  ASSERT_TRUE(G().PODSKAZKA);
  expectStandingStill();
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
  expectStandingStill();
}

TEST_F(TwoThumbs, OpeningACloseUpLetsGoOfTheSteeringThumb) {
  auto& h = game.h();
  ASSERT_TRUE(play::walk(h, -200, 200));  // beside the drawing on the wall
  holdJoystick(game, 20, 0);
  ASSERT_TRUE(play::hand(h));
  ASSERT_TRUE(h.find("risunok2")->visibleInTree()) << "the drawing's close-up";
  ASSERT_EQ(G().OKNO, 1);
  // Let go at once: the walk stops and the knob is back while the close-up is shown.
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
  EXPECT_NEAR(knobOffset().x, 0, 0.01);
  EXPECT_EQ(G().HERO->sequence(), "stand");
  liftOverTheBase();
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  expectStandingStill();
}

// --- Hint pictures belong to their room ---

TEST(HintPicture, GoesWithItsRoomAndWithCreateVariables) {
  Game game;
  game.enter("bedroom");
  ASSERT_TRUE(showPodskazka(1));
  ASSERT_TRUE(game.h().find("PODSKAZKA"));
  game.app().scenes().gotoScene("hall", engine::Effect::SlideDown);
  EXPECT_FALSE(game.h().find("PODSKAZKA")) << "not drawn over the change";
  EXPECT_FALSE(G().PODSKAZKA);
  untilSettled(game);
  EXPECT_FALSE(game.h().find("PODSKAZKA"));

  ASSERT_TRUE(showPodskazka(1));  // the hall's own
  ASSERT_TRUE(game.h().find("PODSKAZKA"));
  createVariables(G(), randomGenerator());
  game.h().step(1);
  EXPECT_FALSE(game.h().find("PODSKAZKA")) << "taken off the screen, not only forgotten";
}

TEST(HintPicture, AVideoEndingWhileTheHeroDiesOpensNone) {
  // The kill is set as the video ends, or its steps already run with the hero gone.
  for (bool deathRan : {false, true}) {
    SCOPED_TRACE(deathRan ? "death's steps under way" : "kill waiting for its frame");
    Game game;
    enterThroughTheLogo(game, "bedroom");
    auto& h = game.h();
    h.ads().loaded(engine::AdKind::RewardedVideo);
    h.step(2);
    ASSERT_TRUE(play::button(h, "btnPodskazka"));
    ASSERT_TRUE(play::button(h, "btnYes"));
    ASSERT_TRUE(h.ads().shown());
    G().HERO->KILL = 1;
    if (deathRan) h.step(1);
    ASSERT_EQ(G().HERO.get() == nullptr, deathRan);
    h.ads().end();
    h.step(2);
    EXPECT_FALSE(G().PODSKAZKA);
    EXPECT_EQ(G().OKNO, 0);
    ASSERT_TRUE(untilChanging(game));
    untilSettled(game);
    ASSERT_EQ(h.currentScene(), "gameOver");
    h.tap(480, 320);
    untilSettled(game);
    ASSERT_EQ(h.currentScene(), "bedroom");
    EXPECT_FALSE(h.find("PODSKAZKA"));
    EXPECT_EQ(G().OKNO, 0);
  }
}

// --- A thumb held from the room ---

TEST(HeldThumb, DoesNotKeepTheGameOverScreenFromTheOtherHandsTap) {
  Game game;
  game.enter("bedroom");
  auto& h = game.h();
  holdJoystick(game, 30, 0);
  G().HERO->KILL = 1;
  ASSERT_TRUE(untilChanging(game));
  untilSettled(game);
  ASSERT_EQ(h.currentScene(), "gameOver");
  h.tap(300, 200);
  EXPECT_TRUE(game.app().scenes().isChanging());
  untilSettled(game);
  EXPECT_EQ(h.currentScene(), "bedroom");
  h.release(kThumb, base().x, base().y);
}

TEST(HeldThumb, WalksAgainAfterADoorOncePastTheDeadZone) {
  Game game;
  auto& h = game.h();
  intoTheUpperDoor(game);
  ASSERT_TRUE(untilChanging(game));
  untilSettled(game);
  ASSERT_EQ(h.currentScene(), "hall");
  auto* hero = G().HERO.get();
  ASSERT_TRUE(hero);
  ASSERT_TRUE(G().CONTROL_CIRCLE_TOUCH_ID) << "the thumb still holds the joystick";
  EXPECT_FALSE(hero->isPlaying()) << "the new hero arrives standing";

  h.audio().clearRecords();
  const float y0 = G().HeroCircle->y;
  const Point b = base();
  h.move(kThumb, b.x, b.y - 55);
  EXPECT_EQ(hero->sequence(), "play");
  EXPECT_TRUE(hero->isPlaying());
  h.step(60);
  EXPECT_LT(G().HeroCircle->y, y0 - 20);
  int steps = 0;
  for (const auto& s : testing::soundsPlayed(h)) {
    steps += s.rfind("sndStep", 0) == 0 || s.rfind("sndCreaking", 0) == 0;
  }
  EXPECT_GE(steps, 2);
  h.release(kThumb, b.x, b.y - 55);
  EXPECT_EQ(hero->sequence(), "stand");
}

}  // namespace
}  // namespace quov
