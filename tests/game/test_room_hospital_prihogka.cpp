// The hospital's entry room played as a player would: the monster on the door, its ten
// teeth pulled in and out of order, the door opened for good and the way up to the hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/physics/physics.h"
#include "game_harness.h"
#include "hospital/hospital_prihogka.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// Circle offsets; the figure stands 35 above his circle. Under the door, the monster and
// the door are both in reach and nothing else is.
constexpr engine::Point kUnderDoor{0, -150};

class HospitalPrihogkaTest : public testing::RoomTest {
 protected:
  explicit HospitalPrihogkaTest(GameOptions o = {})
      : RoomTest({"hospitalPrihogka", "coordinates", {"hospitalHall", "menu"}, "menu"}, o) {}
  engine::Sprite* door() { return sprite("doorHospital"); }
  std::vector<Zub*> teeth() {
    std::vector<Zub*> out;
    for (auto* o : game.h().findAll("zub")) out.push_back(dynamic_cast<Zub*>(o));
    return out;
  }
  Zub* tooth(int number) {
    for (Zub* z : teeth()) {
      if (z && z->frame() == number) return z;
    }
    return nullptr;
  }
  void tapTooth(int number) {
    Zub* z = tooth(number);
    ASSERT_TRUE(z);
    auto c = z->contentCentre();
    game.h().tap(c.x, c.y);
  }
  // Taps the tooth and waits out its slide and fade.
  void pull(int number) {
    tapTooth(number);
    game.h().advance(1300 + 50);
  }
  bool windowOpen() {
    auto* m = find("fearMonster");
    return m && m->isVisible;
  }
  void openTeeth() {
    walkTo(kUnderDoor);
    ASSERT_TRUE(play::hand(game.h()));
    ASSERT_TRUE(windowOpen());
  }
};

TEST_F(HospitalPrihogkaTest, AFreshChapterShowsTheMonsterOnTheClosedDoor) {
  // Set before entering, because the sign on the wall takes its rotation from it.
  G().AIR_ELEMENT_FRAME = 135;
  enter();
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 0, 0.01);
  EXPECT_NEAR(at->y, 150, 0.01);
  EXPECT_TRUE(G().DoorUp);
  EXPECT_FALSE(G().DoorDown || G().DoorLeft || G().DoorRight);

  ASSERT_TRUE(door());
  EXPECT_EQ(door()->frame(), 1);
  // The body is what holds the hero back; opening the door removes it.
  EXPECT_TRUE(door()->body());
  auto* small = find("fearMonsterSmall");
  ASSERT_TRUE(small);
  EXPECT_TRUE(small->isVisible);
  EXPECT_EQ(small->alpha, 1.0f);
  EXPECT_EQ(find("znakElementsPuzzle")->rotation, 135);
  EXPECT_TRUE(find("zanavesAir")->isVisible);
  EXPECT_EQ(game.h().findAll("stulHospital").size(), 3u);
  EXPECT_EQ(game.h().findAll("stulHospital2").size(), 3u);
  EXPECT_TRUE(find("gorshokHospital"));

  // The ten teeth carry each number once, hidden until the close-up opens.
  std::vector<int> numbers;
  for (Zub* z : teeth()) {
    ASSERT_TRUE(z);
    EXPECT_FALSE(z->isVisible);
    numbers.push_back(z->frame());
  }
  std::sort(numbers.begin(), numbers.end());
  // Sorted first, as the order is random; the comparison then fails on a missing or a doubled
  // number alike.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(showPodskazka(0));
}

TEST_F(HospitalPrihogkaTest, EveryEntryDealsTheTeethAnew) {
  enter();
  auto order = [&] {
    std::vector<int> v;
    for (Zub* z : teeth()) v.push_back(z->frame());
    return v;
  };
  const auto first = order();
  game.enter("menu");
  enter();
  const auto second = order();
  game.enter("menu");
  enter();
  // Fails only if all three deals are the same. Ten teeth have 3,628,800 orders, so comparing just
  // two deals would, with an even shuffle, fail by chance once in that many runs; the third makes
  // this negligible.
  EXPECT_TRUE(first != second || second != order());
}

TEST_F(HospitalPrihogkaTest, TheHandOnTheMonsterOpensTheMouthAndNeverTheDoor) {
  enter();
  openTeeth();
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(find("rotFearMonster")->isVisible);
  EXPECT_TRUE(G().btnCloseWindow->isVisible);
  for (Zub* z : teeth()) EXPECT_TRUE(z->isVisible);
  // Door and monster are both in reach here, and the monster must take the hand for itself.
  EXPECT_EQ(door()->frame(), 1);
  EXPECT_FALSE(door()->isPlaying());
  EXPECT_EQ(G().FEARDOOR_FRAME, 1);
  // The lower row hangs mirrored, 150 below the upper one.
  for (Zub* z : teeth()) {
    EXPECT_EQ(z->yScale < 0, !z->up);
    // The place num sets the position, not the dealt number: num 1 sits at 380, num 3 at 480. The
    // view's own x is taken off first, so the check holds wherever the view is shifted.
    EXPECT_NEAR(z->x - game.app().scenes().loaded("hospitalPrihogka")->view().x,
                480 + 50.0f * z->num - 150, 0.01);
  }
}

TEST_F(HospitalPrihogkaTest, AWrongToothSlidesFadesAndGrowsBack) {
  enter();
  openTeeth();
  // startY is the tooth's resting height, from which the slide and the return are measured.
  Zub* three = tooth(3);
  const float y0 = three->startY;
  game.h().audio().clearRecords();
  tapTooth(3);
  EXPECT_EQ(testing::countOf(sounds(), "sndZub.ogg"), 1);
  // While it moves no other tooth answers.
  tapTooth(1);
  EXPECT_EQ(testing::countOf(sounds(), "sndZub.ogg"), 1);
  game.h().advance(520);
  // Upper teeth slide down and lower ones up, towards each other, and have gone the full 50 by
  // now.
  EXPECT_NEAR(three->y, y0 + (three->up ? 50 : -50), 0.5);
  EXPECT_TRUE(tooth(1)->isVisible);
  // Now 1320 ms after the tap, just past the 1300 of the slide and fade.
  game.h().advance(800);
  // Out, then back from 100 beyond its gum, sliding home in 800 ms.
  EXPECT_TRUE(three->isVisible);
  EXPECT_EQ(three->alpha, 1.0f);
  // The return has run for about 20 of its 800 ms, which at an even pace is 2.5 of the 100; the
  // tolerance of 12 covers it.
  EXPECT_NEAR(three->y - y0, three->up ? -100 : 100, 12);
  // At 2140 ms the return, due to end at 2100, is over.
  game.h().advance(820);
  EXPECT_NEAR(three->y, y0, 0.01);
  // The count still waits for the first tooth.
  pull(1);
  // By the end of pull() a wrong tooth would be visible again, so being hidden means the tooth was
  // counted.
  EXPECT_FALSE(tooth(1)->isVisible);
  pull(2);
  EXPECT_FALSE(tooth(2)->isVisible);
}

TEST_F(HospitalPrihogkaTest, TheTenthToothSendsTheMonsterAwayAndTheDoorOpensForGood) {
  enter();
  openTeeth();
  // Nine right teeth are not enough: the mouth has to stay open until the tenth.
  for (int n = 1; n <= 9; ++n) pull(n);
  EXPECT_TRUE(windowOpen());
  game.h().audio().clearRecords();
  pull(10);
  EXPECT_FALSE(windowOpen());
  EXPECT_FALSE(find("rotFearMonster")->isVisible);
  EXPECT_FALSE(G().btnCloseWindow->isVisible);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_EQ(testing::countOf(sounds(), "sndGhostSuccess.ogg"), 1);
  // The hint stays until the door is open.
  EXPECT_TRUE(showPodskazka(0));

  // The monster fades for a second; the hand does nothing on it or the door meanwhile.
  auto* small = find("fearMonsterSmall");
  EXPECT_TRUE(small->isVisible);
  // The solution came at about 1300 ms and pull() ran to 1350, so the fade has only just begun.
  EXPECT_LT(small->alpha, 1.0f);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(door()->frame(), 1);
  game.h().advance(1000);
  EXPECT_FALSE(small->isVisible);

  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(G().FEARDOOR_FRAME, 2);
  EXPECT_TRUE(door()->isPlaying());
  // The body goes as soon as the swing starts, which is why the hero can walk through without
  // waiting for the last frame.
  EXPECT_FALSE(door()->body());
  EXPECT_EQ(testing::countOf(sounds(), "sndOpenPodval.ogg"), 1);
  EXPECT_FALSE(showPodskazka(0));
  // At once through the swinging door and up to the hall.
  play::walk(game.h(), 0, -290, 200);
  EXPECT_EQ(G().HEROspawnXY, "down");
  EXPECT_EQ(testing::effectInto(game.h(), "hospitalHall"), "slideDown");
  game.h().step(40);
  // The room may already be gone after the change of scene; then there is no door to ask and the
  // check passes.
  EXPECT_EQ(door() ? door()->frame() : 5, 5);
}

TEST_F(HospitalPrihogkaTest, ClosingTheMouthHalfwayStartsTheCountAgain) {
  enter();
  openTeeth();
  // Kept to show that reopening does not deal again.
  std::vector<int> before;
  for (Zub* z : teeth()) before.push_back(z->frame());
  for (int n = 1; n <= 4; ++n) pull(n);
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(G().OKNO, 0);
  for (Zub* z : teeth()) EXPECT_FALSE(z->isVisible);

  ASSERT_TRUE(play::hand(game.h()));
  ASSERT_TRUE(windowOpen());
  std::vector<int> after;
  for (Zub* z : teeth()) {
    after.push_back(z->frame());
    EXPECT_TRUE(z->isVisible);
    EXPECT_EQ(z->alpha, 1.0f);
    // Compared exactly: reopening puts the teeth straight home, with no slide still running.
    EXPECT_EQ(z->y, z->startY);
  }
  // Closing resets the count and brings the teeth back but leaves their places alone; new places
  // come with a new entry.
  EXPECT_EQ(before, after);
  // Tooth 5 is now out of turn: it grows back.
  pull(5);
  // With the 1350 ms of pull() this makes 2200, past the 2100 a wrong tooth needs to get home. Had
  // the count stayed at four, tooth 5 would have been right and stayed out.
  game.h().advance(850);
  EXPECT_TRUE(tooth(5)->isVisible);
  pull(1);
  EXPECT_FALSE(tooth(1)->isVisible);
}

TEST_F(HospitalPrihogkaTest, TheRightToothStillCountsWhenTheMouthIsShutDuringItsPull) {
  enter();
  openTeeth();
  for (int n = 1; n <= 9; ++n) pull(n);
  tapTooth(10);
  // Two frames into the slide, so the mouth is shut long before the tenth tooth is counted.
  game.h().step(2);
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  game.h().advance(1400);
  // Solved all the same; the window flag stays as the close left it.
  EXPECT_EQ(G().OKNO, 0);
  // The pull ran on behind the closed window and started the monster's fade, which the next second
  // completes.
  EXPECT_LT(find("fearMonsterSmall")->alpha, 1.0f);
  game.h().advance(1000);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(G().FEARDOOR_FRAME, 2);
}

TEST_F(HospitalPrihogkaTest, TheClosedDoorHoldsTheHeroInTheGap) {
  enter();
  auto at = play::walk(game.h(), 0, -300);
  ASSERT_TRUE(at);
  // The walk aims at -300 but ends near -161, held by the door's body.
  EXPECT_NEAR(at->y, -176.1f + 15, 1.0f);
  EXPECT_EQ(game.h().currentScene(), "hospitalPrihogka");
  // Going through the door would have set this key to "down".
  EXPECT_NE(G().HEROspawnXY, "down");
}

TEST_F(HospitalPrihogkaTest, BackFromTheHallTheDoorStandsOpenAndTheMonsterIsGone) {
  G().FEARDOOR_FRAME = 2;
  enter("up");
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 0, 0.01);
  // The figure is at -191, so his circle is at -156, close enough to the door for the hand below
  // to be a real try.
  EXPECT_NEAR(at->y, -191, 0.01);
  EXPECT_EQ(door()->frame(), 5);
  EXPECT_FALSE(door()->body());
  EXPECT_FALSE(find("fearMonsterSmall")->isVisible);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(showPodskazka(0));
}

TEST_F(HospitalPrihogkaTest, OnlyTheGameOverScreenStartsTheMusicAgain) {
  struct Case {
    const char* from;
    bool music;
  };
  for (Case c : {Case{"gameOver2", true}, Case{"menu", false}}) {
    SCOPED_TRACE(c.from);
    Game g;
    testing::addStubs(g.app().scenes(), {"menu", "hospitalHall"});
    // Set for both cases, so that only the way into the room differs.
    G().MUSIC = 1;
    g.enter(c.from);
    // Cleared after the first scene is up, so music started by that scene is not counted.
    g.h().audio().clearRecords();
    // Made a std::string because comparing two const char* would compare addresses. The game-over
    // screen is left by a tap, as a player would leave it, and that tap must lead back to this
    // room.
    if (std::string(c.from) == "gameOver2") {
      g.h().step(60);
      g.h().tap(480, 320);
      g.h().advance(1200);
    } else {
      g.enter("hospitalPrihogka");
    }
    ASSERT_EQ(g.h().currentScene(), "hospitalPrihogka");
    bool started = false;
    for (const auto& r : g.h().audio().records()) started |= r.kind == engine::AudioRecord::Kind::Music;
    EXPECT_EQ(started, c.music);
  }
}

TEST_F(HospitalPrihogkaTest, Screenshot) {
  Game g({.draw = true});
  G().HEROspawnXY = "coordinates";
  g.enter("hospitalPrihogka");
  g.h().step(2);
  auto dir = testing::artefactDir();
  EXPECT_TRUE(g.h().screenshot((dir / "hospitalPrihogka.png").string()));
  // And the close-up.
  play::walk(g.h(), kUnderDoor.x, kUnderDoor.y);
  play::hand(g.h());
  g.h().step(1);
  EXPECT_TRUE(g.h().screenshot((dir / "hospitalPrihogka_teeth.png").string()));
}

}  // namespace
}  // namespace quov
