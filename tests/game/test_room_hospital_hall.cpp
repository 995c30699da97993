// The hospital's hall played as a player would: the plunger, the brain crusher, the rat
// fed and its digits, the doctor given the heart or killing, the day/night picture and
// the four doors.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/physics.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;

// Circle offsets from which each object alone is in the hand's reach.
constexpr engine::Point kAtVantuz{-330, -175};
constexpr engine::Point kAtCrusher{-220, 160};
constexpr engine::Point kAtRat{242, -140};
constexpr engine::Point kAtDoc{-14, -130};

// The room's progress lives in G(), and the scene reads it while it is built. Tests therefore set
// the state first, then enter or reenter, and look at the sprites afterwards.
class HospitalHallTest : public testing::RoomTest {
 protected:
  // The stub scenes stand for the rooms behind the four doors, the menu, and the game-over screen
  // that follows the doctor's attack.
  HospitalHallTest()
      : RoomTest({"hospitalHall",
                  "coordinates",
                  {"hospitalPrihogka", "hospitalOperate", "hospitalVanna", "hospitalProhod", "menu",
                   "gameOver2"},
                  "menu"}) {}
  // The bar is rebuilt from the item names at each entry, so items go in before it.
  void enterWith(const char* item, const char* key = "coordinates") {
    // Index 0 here is the slot that play::slot(h, 1) selects, as slots are counted from 1 there.
    G().inventoryICO[0] = item;
    enter(key);
  }
  void enterWithFullBar() {
    fillBar();
    enter();
  }
};

// The picture's state is preset to 1 but 2 is expected, because entering the hall already turns it
// over once.
TEST_F(HospitalHallTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  G().KARTINA_DAY_NIGHT_FRAME = 1;
  enter();
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 0, 0.01);
  EXPECT_NEAR(at->y, 0, 0.01);
  EXPECT_TRUE(G().DoorUp && G().DoorDown && G().DoorLeft && G().DoorRight);
  EXPECT_EQ(sprite("kartinaDayNight")->frame(), 2);
  EXPECT_EQ(sprite("divanRat")->frame(), 1);
  EXPECT_TRUE(find("vantuz"));
  EXPECT_TRUE(find("radiator"));
  EXPECT_TRUE(find("divanHospital"));
  EXPECT_TRUE(find("gorshokHospital"));
  EXPECT_EQ(sprite("brainCrusher")->sequence(), "stop");
  ASSERT_TRUE(sprite("doc"));
  EXPECT_EQ(sprite("doc")->frame(), 1);
  // The doctor's body is what bars the upper door, so having the sprite alone would not be enough.
  EXPECT_TRUE(sprite("doc")->body());
  EXPECT_FALSE(find("bigRat")->isVisible);
  EXPECT_TRUE(showPodskazka(0));
}

TEST_F(HospitalHallTest, ThePictureTurnsOverAtEveryVisit) {
  G().KARTINA_DAY_NIGHT_FRAME = 1;
  for (int expected : {2, 1, 2}) {
    reenter();
    EXPECT_EQ(G().KARTINA_DAY_NIGHT_FRAME, expected);
    EXPECT_EQ(sprite("kartinaDayNight")->frame(), expected);
  }
}

// The side doors sit 20 content units off their scaled place, whatever the scale.
TEST(HospitalHallLayout, TheSideDoorsTopEdgeKeepsItsUnscaledTwenty) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(w);
    Game game({.windowWidth = w, .windowHeight = h});
    testing::addStubs(game.app().scenes(), {"menu"});
    game.enter("hospitalHall");
    const float s = SCALE();
    const float top = static_cast<float>(M().HEIGHT / 2) + 20 - 30 * s;
    for (auto* d : {G().DoorLeft.get(), G().DoorRight.get()}) {
      ASSERT_TRUE(d);
      // At a scale of 1.25, for example, the door is 75 high and its top lies 37.5 above its
      // middle, while the 20 stays 20.
      EXPECT_NEAR(d->y, top, 0.01);
      EXPECT_NEAR(d->height, 60 * s, 0.01);
    }
  }
}

TEST_F(HospitalHallTest, ThePlungerIsTakenOnceAndStaysWhenTheBarIsFull) {
  enterWithFullBar();
  walkTo({-200, -100});
  walkTo(kAtVantuz);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_TRUE(find("vantuz"));
  // State 1 means the plunger is still in the hall and 2 that it was taken. A refused pick-up must
  // not advance it, or the plunger would be lost at the next entry.
  EXPECT_EQ(G().VANTUZ_FRAME, 1);

  for (auto& ico : G().inventoryICO) ico.reset();
  // Emptying the names does not change the bar already on screen. The room is built again so that
  // both agree.
  reenter();
  walkTo({-200, -100});
  walkTo(kAtVantuz);
  ASSERT_TRUE(play::hand(game.h()));
  // The removal shows after one more frame, so the lookup must not come straight after the hand.
  game.h().step(1);
  EXPECT_FALSE(find("vantuz"));
  EXPECT_EQ(G().VANTUZ_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[0], "icoVantuz");
  // A new visit builds the room from the saved state, which shows that the plunger is gone for
  // good.
  reenter();
  EXPECT_FALSE(find("vantuz"));
}

// Walks BRAINCRUSHER_FRAME through its four values: 1 empty, 2 brain inside, 3 started, 4 mince
// taken. Each step takes one press of the hand, and only the first needs a selected item.
TEST_F(HospitalHallTest, TheCrusherTakesOnlyTheSelectedBrainAndCrushesIt) {
  enterWith("icoBrain");
  walkTo(kAtCrusher);
  auto* crusher = sprite("brainCrusher");
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(crusher->sequence(), "stop");
  EXPECT_EQ(G().BRAINCRUSHER_FRAME, 1);
  EXPECT_EQ(G().inventoryICO[0], "icoBrain");
  game.h().audio().clearRecords();
  ASSERT_TRUE(play::slot(game.h(), 1));
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(crusher->sequence(), "play");
  EXPECT_EQ(crusher->frame(), 1);
  EXPECT_FALSE(crusher->isPlaying());
  EXPECT_EQ(G().BRAINCRUSHER_FRAME, 2);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_GE(testing::countOf(sounds(), "sndButton.ogg"), 1);

  ASSERT_TRUE(play::hand(game.h()));
  // The state moves to 3 when the run starts, not when it ends, so leaving the room halfway loses
  // nothing.
  EXPECT_EQ(G().BRAINCRUSHER_FRAME, 3);
  game.h().advance(150);
  // While it runs the hand does nothing.
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_FALSE(G().inventoryICO[0]);
  // In all 450 ms since the start, after which the animation rests on its last frame, 16.
  game.h().advance(300);
  EXPECT_EQ(crusher->frame(), 16);
  EXPECT_FALSE(crusher->isPlaying());

  game.h().audio().clearRecords();
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(crusher->sequence(), "clear");
  EXPECT_EQ(G().BRAINCRUSHER_FRAME, 4);
  EXPECT_EQ(G().inventoryICO[0], "icoFarsh");
  EXPECT_EQ(testing::countOf(sounds(), "sndMirror.ogg"), 1);
  // In the final state the hand has nothing left to take, so the sound count stays at one.
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(testing::countOf(sounds(), "sndMirror.ogg"), 1);
}

TEST_F(HospitalHallTest, WithAFullBarTheMinceWaitsInTheCrusher) {
  G().BRAINCRUSHER_FRAME = 3;
  enterWithFullBar();
  walkTo(kAtCrusher);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(sprite("brainCrusher")->frame(), 16);
  // The state stays at 3, so the mince can still be taken once a slot is free.
  EXPECT_EQ(G().BRAINCRUSHER_FRAME, 3);
}

TEST_F(HospitalHallTest, ACrusherLeftMidRunIsCrushedAtTheNextVisit) {
  struct Case {
    int state;
    const char* sequence;
    int frame;
  };
  // State 3 is rebuilt on the last frame at once, without playing the run again, while state 2
  // waits on the first frame of the same sequence.
  for (Case c : {Case{1, "stop", 1}, Case{2, "play", 1}, Case{3, "play", 16}, Case{4, "clear", 1}}) {
    SCOPED_TRACE(c.state);
    G().BRAINCRUSHER_FRAME = c.state;
    reenter();
    EXPECT_EQ(sprite("brainCrusher")->sequence(), c.sequence);
    EXPECT_EQ(sprite("brainCrusher")->frame(), c.frame);
  }
}

// DIVANRAT_FRAME goes from 1 to 2 on feeding and to 3 on the next bump. The sprite takes up 3 only
// when the room is rebuilt, and the digits can be seen from then on.
TEST_F(HospitalHallTest, TheFedRatShowsItsDigitsOnlyFromTheNextVisit) {
  G().RATNUMBER1_FRAME = 4;
  G().RATNUMBER2_FRAME = 10;
  G().RATNUMBER3_FRAME = 4;
  G().BRAINCRUSHER_FRAME = 4;
  enterWith("icoFarsh");
  walkTo({150, -100});
  walkTo(kAtRat);
  ASSERT_TRUE(play::hand(game.h()));
  // Carrying the mince is not enough: until its slot is selected the rat stays unfed.
  EXPECT_EQ(G().DIVANRAT_FRAME, 1);
  ASSERT_TRUE(play::slot(game.h(), 1));
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(sprite("divanRat")->frame(), 2);
  EXPECT_EQ(G().DIVANRAT_FRAME, 2);
  // A bump into anything moves the state on; the sprite and the hand wait for a rebuild.
  walkTo({150, -100});
  walkTo({380, -100});
  play::walk(game.h(), 420, -100, 60);
  EXPECT_EQ(G().DIVANRAT_FRAME, 3);
  walkTo(kAtRat);
  // The saved state is already 3 while the sprite still shows 2, and the hand follows the sprite's
  // side of this.
  EXPECT_EQ(sprite("divanRat")->frame(), 2);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_FALSE(find("bigRat")->isVisible);
  EXPECT_EQ(G().OKNO, 0);

  reenter();
  EXPECT_EQ(sprite("divanRat")->frame(), 3);
  walkTo({150, -100});
  walkTo(kAtRat);
  // Two rounds, to show that closing the window leaves it ready to be opened again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(play::hand(game.h()));
    EXPECT_EQ(G().OKNO, 1);
    EXPECT_TRUE(find("bigRat")->isVisible);
    const int digits[3] = {4, 10, 4};
    for (int i = 0; i < 3; ++i) {
      auto* d = dynamic_cast<engine::Sprite*>(game.h().find("ratNumber" + std::to_string(i + 1)));
      ASSERT_TRUE(d);
      EXPECT_TRUE(d->isVisible);
      // Each digit sprite shows the frame stored in its own RATNUMBER variable, here 4, 10 and 4.
      EXPECT_EQ(d->frame(), digits[i]);
    }
    ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_FALSE(find("bigRat")->isVisible);
    EXPECT_FALSE(find("ratNumber2")->isVisible);
  }
}

// Crusher and rat are preset as finished, so the doctor is the last thing with a hint to offer.
// That is why the hint check turns false once he has the heart.
TEST_F(HospitalHallTest, TheHeartSendsTheDoctorAwayAndOpensTheWayUp) {
  G().BRAINCRUSHER_FRAME = 4;
  G().DIVANRAT_FRAME = 3;
  enterWith("icoHart");
  EXPECT_TRUE(showPodskazka(0));  // the doctor's
  walkTo(kAtDoc);
  game.h().audio().clearRecords();
  ASSERT_TRUE(play::slot(game.h(), 1));
  ASSERT_TRUE(play::hand(game.h()));
  // The state changes at once, before the fade, so leaving during the fade still counts as
  // success.
  EXPECT_EQ(G().DOC_FRAME, 2);
  EXPECT_EQ(testing::countOf(sounds(), "sndGhostSuccess.ogg"), 1);
  EXPECT_FALSE(showPodskazka(0));
  // Until the fade ends his body still bars the door.
  auto at = play::walk(game.h(), -14, -260, 60);
  EXPECT_GT(at->y, -140);
  ASSERT_TRUE(play::hand(game.h()));
  // Using the hand on the fading doctor must not start his attack.
  EXPECT_EQ(G().HERO->KILL, 0);
  game.h().advance(1500);
  EXPECT_FALSE(find("doc"));
  play::walk(game.h(), 0, -260, 200);
  // The key names the side of the next room where the hero appears: leaving at the top brings him
  // in at the bottom.
  EXPECT_EQ(G().HEROspawnXY, "down");
  EXPECT_EQ(testing::effectInto(game.h(), "hospitalProhod"), "slideDown");
}

TEST_F(HospitalHallTest, AGoneDoctorIsNotBuiltAgain) {
  G().DOC_FRAME = 2;
  enter();
  EXPECT_FALSE(find("doc"));
  play::walk(game.h(), 0, -260, 200);
  EXPECT_EQ(G().HEROspawnXY, "down");
}

// Runs once with an empty bar and once with the heart carried but not selected. Both must end the
// same way.
TEST_F(HospitalHallTest, WithoutTheHeartSelectedTheDoctorKillsOnce) {
  for (bool inBar : {false, true}) {
    SCOPED_TRACE(inBar);
    auto fresh = testing::freshRoom(room, "coordinates", [&](GameState&) {
      if (inBar) G().inventoryICO[0] = "icoHart";
    });
    Game& g = *fresh;
    auto& h = g.h();
    // Music is started so that the StopAll checked below has something to silence.
    startMusic();
    auto at = play::walk(h, kAtDoc.x, kAtDoc.y);
    ASSERT_TRUE(at);
    h.audio().clearRecords();
    ASSERT_TRUE(play::hand(h));
    ASSERT_TRUE(play::hand(h));  // a double tap: one attack
    auto* doc = dynamic_cast<engine::Sprite*>(h.find("doc"));
    EXPECT_TRUE(doc->isPlaying());
    auto recs = h.audio().records();
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs[0].kind, engine::AudioRecord::Kind::StopAll);
    // The blade is heard within 20 ms although KILL is still 0, so the sound comes before the
    // death. The later count shows that the second tap added no other.
    h.advance(20);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndBlade.ogg"), 1);
    EXPECT_EQ(G().HERO->KILL, 0);
    h.advance(400);
    // Kind 2, then the hospital's game-over screen.
    EXPECT_FALSE(G().HERO);
    auto* body = dynamic_cast<engine::Sprite*>(h.find("heroDeadBody"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sheet().file(), "heroRazrez2_strip12.png");
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndBlade.ogg"), 1);
    // Dying leaves the doctor in state 1, so he is there again at the next attempt.
    EXPECT_EQ(G().DOC_FRAME, 1);
    h.advance(600 + 1800);
    EXPECT_EQ(h.currentScene(), "gameOver2");
  }
}

// The upper door is not in this list because the doctor bars it in a fresh room. The tests that
// send him away cover it.
TEST_F(HospitalHallTest, EachDoorLeadsToItsRoomWithItsKey) {
  // Each path: a point before the door, then one beyond it.
  const testing::DoorCase cases[] = {
      {"coordinates", {{0, 200}, {0, 340}}, "hospitalPrihogka", "up", "slideUp"},
      {"coordinates", {{-300, 20}, {-480, 20}}, "hospitalOperate", "right", "slideRight"},
      {"coordinates", {{300, 20}, {480, 20}}, "hospitalVanna", "left", "slideLeft"},
  };
  testing::expectDoors(room, cases, 200);
}

TEST_F(HospitalHallTest, EachWayInPlacesTheHeroByItsDoor) {
  struct Case {
    const char* key;
    float x, y;
  };
  // Beside the doors as the hero constructor places him, at SCALE 1; the way down from
  // the corridor is open only once the doctor has gone.
  G().DOC_FRAME = 2;
  for (Case c : {Case{"down", 0, 230}, Case{"up", 0, -200}, Case{"left", -380, 0}, Case{"right", 380, 0}}) {
    SCOPED_TRACE(c.key);
    reenter(c.key);
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.x, 0.01);
    EXPECT_NEAR(at->y, c.y, 0.01);
  }
}

TEST_F(HospitalHallTest, Screenshot) {
  // A separate game with drawing switched on, since a picture of the screen is wanted here.
  Game g({.draw = true});
  G().HEROspawnXY = "coordinates";
  g.enter("hospitalHall");
  g.h().step(2);
  auto dir = testing::artefactDir();
  EXPECT_TRUE(g.h().screenshot((dir / "hospitalHall.png").string()));
  G().DIVANRAT_FRAME = 3;
  // Passing through the menu forces the hall to be built again, which the rat needs in order to
  // show state 3.
  g.enter("menu");
  g.enter("hospitalHall");
  play::walk(g.h(), 150, -100);
  play::walk(g.h(), kAtRat.x, kAtRat.y);
  play::hand(g.h());
  g.h().step(1);
  EXPECT_TRUE(g.h().screenshot((dir / "hospitalHall_rat.png").string()));
}

}  // namespace
}  // namespace quov
