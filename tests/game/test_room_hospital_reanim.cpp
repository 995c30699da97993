// The reanimation room played as a player would: the clock hands fitted, the clock panel
// turned to its goal, the two tables and their endings, the door that stops leading out.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/image.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// Circle offsets from the room's centre.
constexpr engine::Point kAtClock{200, -185};  // the wall clock alone
constexpr engine::Point kAtTables{20, 100};   // both tables, nothing else

// Drops any sound whose name begins with "sndStep": rfind with position 0 matches a prefix only.
// Walking can therefore happen between a clearRecords() and a check without upsetting the exact
// lists compared below; "sndButton.ogg" stays in.
std::vector<std::string> effects(engine::testing::Harness& h) {
  std::vector<std::string> out;
  for (auto& f : testing::soundsPlayed(h)) {
    if (f.rfind("sndStep", 0) != 0) out.push_back(f);
  }
  return out;
}

// Fixture that starts the room from the "down" side. Its helpers look pieces up by name through
// find() and use the result unchecked, so a renamed piece stops the run instead of failing one
// expectation.
class HospitalReanimTest : public testing::RoomTest {
 protected:
  HospitalReanimTest()
      : RoomTest({"hospitalReanim", "down", {"hospitalHall", "hospitalPrihogka"}}) {}
  engine::DisplayObject* obj(const char* name) { return find(name); }
  // Two legs: from the spawn near (-5, 230) off to the right, then up to the clock. Offsets grow
  // downwards, so the clock's -185 lies in the upper half.
  void walkToClock() {
    walkTo({150, 150});
    walkTo(kAtClock);
  }
  // Presses a panel piece and holds it; release() lets go where it was pressed.
  void pressPiece(const char* name, int64_t id = 51) {
    auto c = obj(name)->contentCentre();
    game.h().press(id, c.x, c.y);
  }
  // The id names the touch, so it must be the one given to pressPiece(); tests that use 60 or 61
  // keep those touches apart from the default 51.
  void releasePiece(const char* name, int64_t id = 51) {
    auto c = obj(name)->contentCentre();
    game.h().release(id, c.x, c.y);
  }
  void click(const char* name) {
    pressPiece(name);
    releasePiece(name);
  }
  float hour() { return obj("strelkaHour")->rotation; }
  float minutes() { return obj("strelkaMinutes")->rotation; }
  // Not the opposite of panelHidden(): this needs all six pieces visible and that needs all six
  // hidden, so a half-open panel fails both.
  bool panelShown() {
    for (const char* n : {"bigClockHospital", "strelkaHour", "strelkaMinutes", "clockButton",
                          "clockSwitch", "btnCloseWindow"}) {
      if (!obj(n)->isVisible) return false;
    }
    return true;
  }
  bool panelHidden() {
    for (const char* n : {"bigClockHospital", "strelkaHour", "strelkaMinutes", "clockButton",
                          "clockSwitch", "btnCloseWindow"}) {
      if (obj(n)->isVisible) return false;
    }
    return true;
  }
  // With the hands fitted: into the room, to the clock, the panel open.
  void openPanel() {
    // Has to be set before enter(), which builds the room from it. At frame 1 the hand would first
    // want icoStrelki, and the single tap below would not open the panel.
    G().CLOCKHOSPITAL_FRAME = 2;
    enter();
    walkToClock();
    play::hand(game.h());
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    ASSERT_TRUE(panelShown());
  }
  // Five presses on the minute hand and nine on the hour hand, interleaved; the last
  // press is left held.
  void turnToGoal() {
    // Expects a newly opened panel with the minute hand selected. Each press adds 30 degrees:
    // minutes go 30 + 4 * 30 = 150, the hour hand goes 330 + 9 * 30 = 600, which wraps to 240, and
    // the held press brings minutes to the goal of 180. The caller must release that press.
    for (int i = 0; i < 4; ++i) click("clockButton");
    click("clockSwitch");
    for (int i = 0; i < 9; ++i) click("clockButton");
    click("clockSwitch");
    pressPiece("clockButton");
  }
};

TEST_F(HospitalReanimTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, -5, 0.01);
  EXPECT_NEAR(at->y, 230, 0.01);
  EXPECT_FALSE(G().DoorUp);
  EXPECT_TRUE(G().DoorDown);

  EXPECT_EQ(sprite("clockHospital")->frame(), 1);
  EXPECT_TRUE(obj("reanimStol")->isVisible);
  EXPECT_TRUE(obj("reanimStol")->body());
  EXPECT_FALSE(obj("reanimStol2")->isVisible);
  EXPECT_FALSE(obj("reanimStol2")->body());
  EXPECT_TRUE(obj("reanimInstrTable")->body());
  EXPECT_TRUE(obj("reanimDressTable")->body());
  std::vector<std::string> sorted;
  // The entries are references that may have gone empty, hence the null check. Names are sorted
  // because only membership matters here, while a duplicate entry would still show up in the
  // vector.
  for (auto& ref : G().sortTable) {
    if (auto* o = ref.get()) sorted.push_back(o->name);
  }
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"HERO", "reanimDressTable", "reanimStol"}));

  EXPECT_TRUE(panelHidden());
  EXPECT_FALSE(obj("scaryFaceGirl")->isVisible);
  EXPECT_FLOAT_EQ(hour(), 330);
  EXPECT_FLOAT_EQ(minutes(), 30);
  EXPECT_EQ(sprite("clockButton")->frame(), 1);
  EXPECT_EQ(sprite("clockSwitch")->frame(), 1);
  // The flash waits hidden beneath the world.
  auto& view = game.app().scenes().loaded("hospitalReanim")->view();
  auto* flash = view.child(0);
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->kind(), engine::Kind::Rect);
  EXPECT_FALSE(flash->isVisible);
  EXPECT_EQ(view.indexOf(*G().levelBox.get()), 1);
  EXPECT_FALSE(showPodskazka(0));
}

TEST_F(HospitalReanimTest, ThePanelAndTheScreamFaceLieAboveTheBarAndBeneathTheControls) {
  enter();
  auto& view = game.app().scenes().loaded("hospitalReanim")->view();
  // A missing piece yields -1, which can't be greater than the index of MASK, so the first
  // comparison below fails instead of crashing.
  auto at = [&](const char* n) {
    auto* o = obj(n);
    return o ? view.indexOf(*o) : -1;
  };
  for (const char* piece : {"bigClockHospital", "strelkaHour", "strelkaMinutes", "clockButton",
                            "clockSwitch", "scaryFaceGirl"}) {
    SCOPED_TRACE(piece);
    EXPECT_LT(view.indexOf(*G().MASK.get()), at(piece));
    EXPECT_LT(at("inventory7"), at(piece));
    EXPECT_LT(at(piece), at("ControlCircle"));
    EXPECT_LT(at(piece), at("btnRuka"));
    EXPECT_LT(at(piece), at("btnCloseWindow"));
  }
}

TEST_F(HospitalReanimTest, TheHandsFitThenTheNextTapOpensThePanel) {
  // The wrong item goes in first on purpose. The array counts from 0 and play::slot() from 1, so
  // icoStrelki at index 1 is slot 2.
  G().inventoryICO[0] = "icoZont";
  G().inventoryICO[1] = "icoStrelki";
  enter();
  auto& h = game.h();
  walkToClock();
  auto* clock = sprite("clockHospital");

  // Two refusals are covered by the checks that follow: a tap with nothing selected, then one with
  // icoZont selected. Neither may change the clock or use up icoStrelki.
  play::hand(h);
  ASSERT_TRUE(play::slot(h, 1));
  play::hand(h);
  EXPECT_EQ(clock->frame(), 1);
  EXPECT_EQ(G().inventoryICO[1], "icoStrelki");
  EXPECT_TRUE(panelHidden());

  ASSERT_TRUE(play::slot(h, 2));
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(clock->frame(), 2);
  EXPECT_EQ(G().CLOCKHOSPITAL_FRAME, 2);
  EXPECT_FALSE(G().inventoryICO[1]);
  EXPECT_EQ(effects(h), std::vector<std::string>{"sndButton.ogg"});
  // Fitting the hands uses up the tap; the panel needs another one.
  EXPECT_TRUE(panelHidden());

  play::hand(h);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(G().OKNO, 1);
  // While it is open the joystick and the hand do nothing.
  auto before = play::circleOffset();
  play::joystick(h, 0, 60, 300);
  EXPECT_NEAR(play::circleOffset()->y, before->y, 0.01);
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_TRUE(effects(h).empty());
}

TEST_F(HospitalReanimTest, TheButtonTurnsTheSelectedHandOnThePressAndTheSwitchChoosesIt) {
  openPanel();
  auto& h = game.h();
  auto* button = sprite("clockButton");
  auto* sw = sprite("clockSwitch");

  h.audio().clearRecords();
  pressPiece("clockButton");
  EXPECT_FLOAT_EQ(minutes(), 60);
  EXPECT_FLOAT_EQ(hour(), 330);
  EXPECT_EQ(button->frame(), 1);
  EXPECT_EQ(effects(h), std::vector<std::string>{"sndButton.ogg"});
  // Neither piece grows when pressed.
  EXPECT_FLOAT_EQ(button->xScale, 0.9f * SCALE());
  releasePiece("clockButton");
  // Frame 2 stays after the release until the next press puts frame 1 back, so a button that has
  // been used once rests in a different look from a fresh one.
  EXPECT_EQ(button->frame(), 2);
  EXPECT_FLOAT_EQ(minutes(), 60);

  // The switch changes hands on the press, before the finger is lifted.
  pressPiece("clockSwitch");
  EXPECT_EQ(sw->frame(), 2);
  releasePiece("clockSwitch");
  EXPECT_EQ(sw->frame(), 2);
  click("clockButton");
  EXPECT_FLOAT_EQ(hour(), 0);  // 330 goes on to 0, never 360
  EXPECT_FLOAT_EQ(minutes(), 60);
  click("clockSwitch");
  EXPECT_EQ(sw->frame(), 1);

  // Sliding off the button drops it: it shows its other look and the release does
  // nothing more.
  pressPiece("clockButton", 60);
  EXPECT_FLOAT_EQ(minutes(), 90);
  auto c = button->contentCentre();
  // 34 and 33 lie on either side of the limit: the first drops the press, the second keeps it.
  h.move(60, c.x + 34, c.y);
  EXPECT_EQ(button->frame(), 2);
  h.release(60, c.x + 34, c.y);
  EXPECT_FLOAT_EQ(minutes(), 90);
  // Within half its unscaled width the press holds.
  pressPiece("clockButton", 61);
  h.move(61, c.x + 33, c.y);
  EXPECT_EQ(button->frame(), 1);
  h.release(61, c.x + 33, c.y);
  EXPECT_EQ(button->frame(), 2);

  // Closing and opening again in the same visit keeps the hands.
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);
  play::hand(h);
  EXPECT_TRUE(panelShown());
  // Three presses since the panel opened: 30 + 3 * 30 = 120. The press that slid off counts too,
  // because the turn happens on the press and is not taken back.
  EXPECT_FLOAT_EQ(minutes(), 120);
  EXPECT_FLOAT_EQ(hour(), 0);
}

TEST_F(HospitalReanimTest, TheGoalSolvesTheClockAtThePressThatCompletesIt) {
  openPanel();
  auto& h = game.h();
  // Spelled out instead of calling turnToGoal() so the state one press short can be checked: the
  // hour hand is already at 240, but minutes at 150 keep the panel open.
  for (int i = 0; i < 4; ++i) click("clockButton");
  click("clockSwitch");
  for (int i = 0; i < 9; ++i) click("clockButton");
  click("clockSwitch");
  EXPECT_FLOAT_EQ(minutes(), 150);
  EXPECT_FLOAT_EQ(hour(), 240);
  ASSERT_TRUE(panelShown());
  h.audio().clearRecords();
  pressPiece("clockButton");

  EXPECT_FLOAT_EQ(minutes(), 180);
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_EQ(sprite("clockHospital")->frame(), 3);
  EXPECT_EQ(G().CLOCKHOSPITAL_FRAME, 3);
  EXPECT_EQ(effects(h), std::vector<std::string>{"sndButton.ogg"});
  auto* stol = obj("reanimStol");
  EXPECT_FALSE(stol->isVisible);
  // The first table is moved far outside the room as well as hidden, and the second takes over its
  // part: visible, with a body and listed in sortTable, none of which held in a fresh chapter.
  EXPECT_FLOAT_EQ(stol->x, 2000);
  EXPECT_FLOAT_EQ(stol->y, 2000);
  auto* stol2 = obj("reanimStol2");
  EXPECT_TRUE(stol2->isVisible);
  EXPECT_TRUE(stol2->body());
  bool sorted = false;
  for (auto& ref : G().sortTable) sorted |= ref.get() == stol2;
  EXPECT_TRUE(sorted);

  auto& view = game.app().scenes().loaded("hospitalReanim")->view();
  // The flash began as child 0, under the world; solving brings it to the end of the child list,
  // over everything. It then fades in over about 1200 ms and is hidden again after as long once
  // more.
  auto* flash = view.child(view.numChildren() - 1);
  ASSERT_EQ(flash->kind(), engine::Kind::Rect);
  EXPECT_TRUE(flash->isVisible);
  EXPECT_NEAR(flash->alpha, 0.01f, 0.001f);
  releasePiece("clockButton");
  h.advance(1200);
  h.step(1);
  EXPECT_NEAR(flash->alpha, 1, 0.03f);
  h.advance(1200);
  h.step(2);
  EXPECT_FALSE(flash->isVisible);
  // The clock is solved for good: the hand does nothing with it.
  play::hand(h);
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(HospitalReanimTest, TheDoorLeadsBackDownUntilTheClockIsSolved) {
  enter();
  auto& h = game.h();
  play::walk(h, -5, 380, 200);
  // Leaving downwards sets the spawn side for the next room, so the value is "up".
  EXPECT_EQ(G().HEROspawnXY, "up");
  EXPECT_EQ(testing::effectInto(h, "hospitalProhod"), "slideUp");
  h.advance(600);
  EXPECT_EQ(h.currentScene(), "hospitalProhod");

  // The first game has already left the room, so the solved case gets its own. pressPiece() and
  // click() act on the fixture's game, hence the local lambdas below.
  Game solved;
  testing::addStubs(solved.app().scenes(), {"hospitalHall", "hospitalPrihogka"});
  game.h().step(1);
  G().CLOCKHOSPITAL_FRAME = 2;
  G().HEROspawnXY = "down";
  solved.enter("hospitalReanim");
  auto& s = solved.h();
  auto walk = [&](engine::Point p) { play::walk(s, p.x, p.y); };
  walk({150, 150});
  walk(kAtClock);
  play::hand(s);
  auto press = [&](const char* n) {
    auto c = s.find(n)->contentCentre();
    s.tap(c.x, c.y);
  };
  // Here the minute hand is finished first (30 + 5 * 30 = 180) and the ninth hour press completes
  // the goal, so the order of the hands doesn't matter.
  for (int i = 0; i < 5; ++i) press("clockButton");
  press("clockSwitch");
  for (int i = 0; i < 9; ++i) press("clockButton");
  ASSERT_EQ(G().CLOCKHOSPITAL_FRAME, 3);
  walk({150, 150});
  walk({-5, 250});
  play::walk(s, -5, 380, 200);
  // Longer than the 600 that was enough for the scene change above. HEROspawnXY still being "down"
  // shows the door never fired.
  s.advance(1000);
  EXPECT_EQ(s.currentScene(), "hospitalReanim");
  EXPECT_FALSE(s.app().scenes().isChanging());
  EXPECT_EQ(G().HEROspawnXY, "down");
}

TEST_F(HospitalReanimTest, TheFirstTableScreamsThenEndsAtTheFirstEnding) {
  enter();
  auto& h = game.h();
  walkTo(kAtTables);
  h.audio().clearRecords();
  play::hand(h);
  h.advance(480);
  auto* face = obj("scaryFaceGirl");
  EXPECT_FALSE(face->isVisible);
  // A second tap while it runs starts nothing more.
  play::hand(h);
  // The face appears only 40 after the second tap, so the wait still runs from the first tap and
  // was not restarted.
  h.advance(40);
  EXPECT_TRUE(face->isVisible);
  EXPECT_EQ(effects(h), std::vector<std::string>{"sndGirlScream.ogg"});
  h.advance(300);
  h.step(1);
  EXPECT_NEAR(face->xScale, 2 * SCALE(), 0.01f);
  // Steps until the ending arrives, with a cap of 60, so the exact frame of the change is not
  // fixed by the test.
  for (int i = 0; i < 60 && h.currentScene() != "endPart2"; ++i) h.step(1);
  EXPECT_EQ(h.currentScene(), "endPart2");
  EXPECT_EQ(testing::countOf(effects(h), "sndGirlScream.ogg"), 1);
}

TEST_F(HospitalReanimTest, LeavingForTheMenuWithinTheScreamNeverReachesTheEnding) {
  enter();
  auto& h = game.h();
  walkTo(kAtTables);
  play::hand(h);
  ASSERT_TRUE(play::button(h, "btnMenu"));
  h.step(2);
  ASSERT_TRUE(play::button(h, "btnYes"));
  // The long wait gives anything still pending from the scream time to fire before the scene is
  // checked.
  h.advance(2500);
  h.step(10);
  EXPECT_EQ(h.currentScene(), "menu");
}

TEST_F(HospitalReanimTest, AfterTheSolveTheTransfusionTableLeadsToTheSecondEnding) {
  openPanel();
  auto& h = game.h();
  turnToGoal();
  releasePiece("clockButton");
  ASSERT_EQ(G().CLOCKHOSPITAL_FRAME, 3);
  // Lets both 1200 halves of the flash finish before the hero walks on.
  h.advance(2500);
  walkTo({150, 150});
  walkTo(kAtTables);
  h.audio().clearRecords();
  play::hand(h);
  h.step(2);
  // Two steps may catch the change under way or already done, so either is accepted. Unlike the
  // first table there is no scream to wait for, and the silence is checked at the end.
  EXPECT_TRUE(h.app().scenes().isChanging() || h.currentScene() == "end2Part2");
  for (int i = 0; i < 60 && h.currentScene() != "end2Part2"; ++i) h.step(1);
  EXPECT_EQ(h.currentScene(), "end2Part2");
  EXPECT_TRUE(effects(h).empty());
}

TEST_F(HospitalReanimTest, Screenshot) {
  // A separate game is made because this one needs drawing switched on.
  auto fresh = testing::freshRoom(room, "coordinates", {}, GameOptions{.draw = true});
  Game& shot = *fresh;
  shot.h().step(5);
  auto dir = testing::artefactDir();
  ASSERT_TRUE(shot.h().screenshot((dir / "hospitalReanim.png").string()));
  for (const char* n : {"bigClockHospital", "strelkaHour", "strelkaMinutes", "clockButton",
                        "clockSwitch"}) {
    // The pieces are shown directly, without fitting the hands or tapping the clock, so the
    // picture has the hands at their starting angles.
    shot.h().find(n)->isVisible = true;
  }
  shot.h().step(2);
  ASSERT_TRUE(shot.h().screenshot((dir / "hospitalReanim_clock.png").string()));
}

}  // namespace
}  // namespace quov
