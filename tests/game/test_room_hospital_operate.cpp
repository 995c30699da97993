// The operating room played as a player would: the fridge's dials and the rat's code,
// the poison, the leech dissolved or killing, the heart, the clock hands and the door.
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
constexpr engine::Point kAtFridge{280, -130};
// From here the hand meets the table: it strikes or feeds the leech while that lies there and
// takes the heart afterwards.
constexpr engine::Point kAtTable{-10, 105};
constexpr engine::Point kAtHands{-380, 300};

class HospitalOperateTest : public testing::RoomTest {
 protected:
  HospitalOperateTest()
      : RoomTest({"hospitalOperate", "right", {"hospitalHall", "menu", "gameOver2"}, "menu"}) {}
  // An item goes into the first slot before the room is entered. This overload hides the base
  // class's enter, so the base call must be qualified or it would call itself.
  void enter(const char* item = nullptr) {
    if (item) G().inventoryICO[0] = item;
    RoomTest::enter();
  }
  void enterWithFullBar() {
    fillBar();
    enter();
  }
  // Call it before entering the room; the dials themselves start at 1 whatever the code is.
  void code(int a, int b, int c) {
    G().RATNUMBER1_FRAME = a;
    G().RATNUMBER2_FRAME = b;
    G().RATNUMBER3_FRAME = c;
  }
  // The position in this list is the dial's number: 0 goes with RATNUMBER1_FRAME, 1 with
  // RATNUMBER2_FRAME, 2 with RATNUMBER3_FRAME.
  std::vector<engine::Sprite*> dials() {
    std::vector<engine::Sprite*> out;
    for (auto* o : game.h().findAll("holodNumber")) out.push_back(dynamic_cast<engine::Sprite*>(o));
    return out;
  }
  // One tap moves a dial on by one frame, so three taps on a fresh dial leave it at 4.
  void turn(int dial, int times = 1) {
    for (int i = 0; i < times; ++i) {
      auto c = dials()[dial]->contentCentre();
      game.h().tap(c.x, c.y);
    }
  }
  // A failed ASSERT here returns from this helper only, and the calling test goes on.
  void openDials() {
    walkTo(kAtFridge);
    ASSERT_TRUE(play::hand(game.h()));
    ASSERT_TRUE(find("fonHolodHospital")->isVisible);
  }
};

TEST_F(HospitalOperateTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  // Set before entry, because the sign's rotation checked further down is taken from it.
  G().GROUND_ELEMENT_FRAME = 270;
  enter();
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 376, 0.01);
  EXPECT_NEAR(at->y, 30, 0.01);
  EXPECT_TRUE(G().DoorRight);
  EXPECT_FALSE(G().DoorUp || G().DoorDown || G().DoorLeft);
  EXPECT_EQ(sprite("holodHospital")->frame(), 1);
  EXPECT_EQ(sprite("operatStol")->frame(), 1);
  auto* leech = sprite("soska");
  ASSERT_TRUE(leech);
  EXPECT_EQ(leech->sequence(), "play");
  EXPECT_TRUE(leech->isPlaying());
  EXPECT_TRUE(find("icoStrelki"));
  EXPECT_EQ(find("znakElementsPuzzle")->rotation, 270);
  EXPECT_TRUE(find("zanavesEarth"));
  // The jump-scare waits hidden between the world and the darkness.
  auto* scare = find("bigSoska");
  ASSERT_TRUE(scare);
  EXPECT_FALSE(scare->isVisible);
  // Both checks compare neighbouring child indexes, so inserting another object between the world
  // box, the scare and the mask breaks them.
  auto& v = game.app().scenes().loaded("hospitalOperate")->view();
  EXPECT_EQ(v.indexOf(*scare), v.indexOf(*G().levelBox.get()) + 1);
  EXPECT_EQ(v.indexOf(*G().MASK.get()), v.indexOf(*scare) + 1);
  EXPECT_TRUE(showPodskazka(0));
}

TEST_F(HospitalOperateTest, TheDialsTurnRoundAndKeepTheirFramesWhileTheRoomLives) {
  // With 5, 5, 5 the turns below can't open the fridge: the first dial passes 5 while the others
  // stand at 1, and the second stops at 4.
  code(5, 5, 5);
  enter();
  openDials();
  EXPECT_EQ(G().OKNO, 1);
  for (auto* d : dials()) {
    EXPECT_TRUE(d->isVisible);
    EXPECT_EQ(d->frame(), 1);
  }
  game.h().audio().clearRecords();
  // A dial has ten positions, so ten turns run from 1 through 10 and back to 1, with one click
  // each.
  turn(0, 10);
  EXPECT_EQ(dials()[0]->frame(), 1);
  EXPECT_EQ(testing::countOf(sounds(), "sndButton.ogg"), 10);
  turn(1, 3);
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(find("fonHolodHospital")->isVisible);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(dials()[1]->frame(), 4);
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  // Only the dials start over; the code stays in the game state.
  reenter();
  for (auto* d : dials()) EXPECT_EQ(d->frame(), 1);
}

TEST_F(HospitalOperateTest, TheFridgeOpensOnTheTurnThatCompletesTheCode) {
  struct Case {
    int a, b, c;
    std::vector<int> order;  // the dial turned last comes last
  };
  // Each dial comes last in one case. The third case ends on a dial that needs a single tap, from
  // 1 to 2.
  const Case cases[] = {{3, 7, 10, {0, 1, 2}}, {4, 4, 4, {2, 0, 1}}, {2, 9, 2, {1, 2, 0}}};
  for (const Case& k : cases) {
    // The sum is only a label: 3, 7, 10 gives 300 + 70 + 10 = 380.
    SCOPED_TRACE(k.a * 100 + k.b * 10 + k.c);
    // Each case gets its own game, since a fridge opened by the case before would fail the shut
    // check below.
    auto fresh = testing::freshRoom(room, "right", [&](GameState&) {
      G().RATNUMBER1_FRAME = k.a;
      G().RATNUMBER2_FRAME = k.b;
      G().RATNUMBER3_FRAME = k.c;
    });
    Game& g = *fresh;
    play::walk(g.h(), kAtFridge.x, kAtFridge.y);
    ASSERT_TRUE(play::hand(g.h()));
    const int want[3] = {k.a, k.b, k.c};
    auto dial = [&](int i) { return dynamic_cast<engine::Sprite*>(g.h().findAll("holodNumber")[i]); };
    for (size_t n = 0; n < k.order.size(); ++n) {
      const int i = k.order[n];
      // Counting starts at 1 because the dial already shows 1: a 7 takes six taps.
      for (int t = 1; t < want[i]; ++t) {
        // Checked before every tap, so a fridge that opened early, on a partly matched code, would
        // fail here.
        ASSERT_EQ(G().HOLODHOSPITAL_FRAME, 1);
        auto c = dial(i)->contentCentre();
        g.h().tap(c.x, c.y);
      }
    }
    EXPECT_EQ(G().HOLODHOSPITAL_FRAME, 2);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(g.h().find("holodHospital"))->frame(), 2);
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_FALSE(g.h().find("fonHolodHospital")->isVisible);
    EXPECT_FALSE(G().btnCloseWindow->isVisible);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(g.h()), "sndHolodilnik.ogg"), 1);
    // The open fridge gives the poison, then stands empty.
    ASSERT_TRUE(play::hand(g.h()));
    EXPECT_EQ(G().HOLODHOSPITAL_FRAME, 3);
    EXPECT_EQ(G().inventoryICO[0], "icoPoison");
    ASSERT_TRUE(play::hand(g.h()));
    EXPECT_FALSE(G().inventoryICO[1]);
  }
}

TEST_F(HospitalOperateTest, AFullBarLeavesThePoisonTheHeartAndTheHandsWhereTheyLie) {
  G().HOLODHOSPITAL_FRAME = 2;
  // The leech is already gone, so only the full bar can keep the heart on the table.
  G().SOSKA_FRAME = 2;
  enterWithFullBar();
  walkTo(kAtFridge);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(G().HOLODHOSPITAL_FRAME, 2);
  walkTo(kAtTable);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(G().OPERATESTOL_FRAME, 1);
  walkTo({-380, 200});
  walkTo(kAtHands);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_TRUE(inRoom("icoStrelki"));
  EXPECT_EQ(G().STRELKI_FRAME, 0);
}

TEST_F(HospitalOperateTest, TheHandsAreTakenFromTheFloorOnce) {
  enter();
  walkTo({-380, 200});
  walkTo(kAtHands);
  ASSERT_TRUE(play::hand(game.h()));
  game.h().step(1);
  EXPECT_FALSE(inRoom("icoStrelki"));
  EXPECT_EQ(G().STRELKI_FRAME, 1);
  EXPECT_EQ(G().inventoryICO[0], "icoStrelki");
  // STRELKI_FRAME outlives the room, which is why the second entry doesn't lay the hands out
  // again.
  reenter();
  EXPECT_FALSE(inRoom("icoStrelki"));
}

TEST_F(HospitalOperateTest, ThePoisonDissolvesTheLeechAndTheHeartCanBeTaken) {
  G().HOLODHOSPITAL_FRAME = 3;
  enter("icoPoison");
  EXPECT_TRUE(showPodskazka(0));  // the leech's
  walkTo(kAtTable);
  // Slots count from 1 and inventoryICO from 0, so slot 1 selects the item in inventoryICO[0].
  ASSERT_TRUE(play::slot(game.h(), 1));
  game.h().audio().clearRecords();
  ASSERT_TRUE(play::hand(game.h()));
  auto* leech = sprite("soska");
  ASSERT_TRUE(leech);
  EXPECT_EQ(leech->sequence(), "kislota");
  // The state changes at the touch, not at the end of the fade. Leaving midway depends on this
  // order.
  EXPECT_EQ(G().SOSKA_FRAME, 2);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(testing::countOf(sounds(), "sndKislota.ogg"), 1);
  EXPECT_FALSE(showPodskazka(0));
  // During the fade the table does nothing.
  game.h().advance(500);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(G().HERO->KILL, 0);
  // Together with the 500 above this makes 1050 ms, by which time the fade is over and the leech
  // removed.
  game.h().advance(550);
  EXPECT_FALSE(find("soska"));
  // The removed leech must also leave the depth-sorting table; an entry left behind would read as
  // null here.
  for (auto& r : G().sortTable) EXPECT_TRUE(r.get());
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(G().OPERATESTOL_FRAME, 2);
  EXPECT_EQ(sprite("operatStol")->frame(), 2);
  EXPECT_EQ(G().inventoryICO[0], "icoHart");
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_FALSE(G().inventoryICO[1]);
}

TEST_F(HospitalOperateTest, LeavingWhileTheLeechDissolvesLeavesNoLeech) {
  G().HOLODHOSPITAL_FRAME = 3;
  enter("icoPoison");
  walkTo(kAtTable);
  ASSERT_TRUE(play::slot(game.h(), 1));
  ASSERT_TRUE(play::hand(game.h()));
  // The room is left in mid-fade, before the leech object has been removed.
  reenter();
  EXPECT_FALSE(find("soska"));
  walkTo(kAtTable);
  ASSERT_TRUE(play::hand(game.h()));
  EXPECT_EQ(G().OPERATESTOL_FRAME, 2);
}

TEST_F(HospitalOperateTest, WithoutThePoisonSelectedTheLeechKillsOnce) {
  // The last flag has the poison selected after the first touch, when the leech's attack is
  // already under way.
  struct Case {
    const char* name;
    bool inBar;
    bool selectDuringWait;
  };
  for (Case c : {Case{"empty bar", false, false}, Case{"poison unselected", true, false},
                 Case{"poison selected too late", true, true}}) {
    SCOPED_TRACE(c.name);
    auto fresh = testing::freshRoom(room, "right", [&](GameState&) {
      if (c.inBar) G().inventoryICO[0] = "icoPoison";
      G().HOLODHOSPITAL_FRAME = 3;
    });
    Game& g = *fresh;
    auto& h = g.h();
    play::walk(h, kAtTable.x, kAtTable.y);
    ASSERT_TRUE(play::hand(h));
    // Later waits are measured from this moment, because the taps in between may use up game time.
    // If they took 80 ms, the first wait would be 370 ms and still end at 450.
    const double t0 = h.now();
    ASSERT_TRUE(play::hand(h));  // a double tap
    if (c.selectDuringWait) {
      ASSERT_TRUE(play::slot(h, 1));
      ASSERT_TRUE(play::hand(h));
      EXPECT_EQ(G().SOSKA_FRAME, 1);
    }
    // The two checks bracket the strike: nothing has happened at 450 ms, and the body lies there
    // at 520.
    h.advance(t0 + 450 - h.now());
    EXPECT_FALSE(h.find("bigSoska")->isVisible);
    EXPECT_EQ(G().HERO->KILL, 0);
    h.advance(t0 + 520 - h.now());
    // The jump-scare grows over the screen while the leech goes and the hero dies.
    auto* scare = h.find("bigSoska");
    // Either outcome passes, as the hero may already be gone by this moment.
    EXPECT_TRUE(scare->isVisible || !G().HERO);
    EXPECT_FALSE(h.find("soska"));
    for (auto& r : G().sortTable) EXPECT_TRUE(r.get());
    auto* body = dynamic_cast<engine::Sprite*>(h.find("heroDeadBody"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sheet().file(), "heroSoska_strip12.png");
    // Two or three touches were made, yet they must leave a single body.
    EXPECT_EQ(h.findAll("heroDeadBody").size(), 1u);
    h.advance(400);
    // This is the last use of the scare pointer; the wait below changes the scene, so don't read
    // it after that.
    EXPECT_FALSE(scare->isVisible);
    h.advance(2400 + 1800);
    EXPECT_EQ(h.currentScene(), "gameOver2");
  }
}

TEST_F(HospitalOperateTest, TheDoorLeadsBackToTheHall) {
  enter();
  walkTo({300, 50});
  play::walk(game.h(), 480, 50, 200);
  // He leaves by the right door and so appears at the hall's left side.
  EXPECT_EQ(G().HEROspawnXY, "left");
  EXPECT_EQ(testing::effectInto(game.h(), "hospitalHall"), "slideLeft");
}

// A plain TEST, since the window size has to be given when the game is constructed.
TEST(HospitalOperateLayout, TheDoorsTopEdgeKeepsItsUnscaledFifty) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{1280, 720}}) {
    SCOPED_TRACE(w);
    Game game({.windowWidth = w, .windowHeight = h});
    testing::addStubs(game.app().scenes(), {"menu"});
    game.enter("hospitalOperate");
    auto* d = G().DoorRight.get();
    ASSERT_TRUE(d);
    // The 50 is added as it stands and only the 30 is scaled. At a scale of 1.5 the offset is 50 -
    // 45 = 5, where scaling both would give 30. At a scale of 1 the two agree, so one window size
    // might not show the difference.
    EXPECT_NEAR(d->y, static_cast<float>(M().HEIGHT / 2) + 50 - 30 * SCALE(), 0.01);
    EXPECT_NEAR(d->x, static_cast<float>(M().WIDTH / 2) + 456 * SCALE(), 0.01);
  }
}

TEST_F(HospitalOperateTest, Screenshot) {
  // A second game with drawing switched on is used for the pictures, not the fixture's own.
  Game g({.draw = true});
  G().HEROspawnXY = "coordinates";
  g.enter("hospitalOperate");
  g.h().step(2);
  auto dir = testing::artefactDir();
  EXPECT_TRUE(g.h().screenshot((dir / "hospitalOperate.png").string()));
  play::walk(g.h(), kAtFridge.x, kAtFridge.y);
  // The result isn't asserted, so a fridge that failed to open would show only in the saved
  // picture.
  play::hand(g.h());
  g.h().step(1);
  EXPECT_TRUE(g.h().screenshot((dir / "hospitalOperate_fridge.png").string()));
}

}  // namespace
}  // namespace quov
