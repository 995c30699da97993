// The corridor played as a player would: past the press by its free lane, the fire
// curtain drawn, the air element set into its frame, the four tiles turned to their
// signs' angles, the door opened and the way up taken.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// Circle offsets from the room's centre from which one object alone is in reach.
constexpr engine::Point kAtCurtain{-190, -185};
constexpr engine::Point kAtFrame{115, -185};
constexpr engine::Point kAtDoor{0, -185};

constexpr const char* kTiles[4] = {"fireElement", "waterElement", "airElement", "groundElement"};

// The sounds played, footsteps left out.
std::vector<std::string> effects(engine::testing::Harness& h) {
  std::vector<std::string> out;
  for (auto& f : testing::soundsPlayed(h)) {
    if (f.rfind("sndStep", 0) != 0) out.push_back(f);
  }
  return out;
}

// Walks up the column x from below the strip until the press comes down or the hero is
// past it; whether it came down.
bool walkUpUntilThePress(engine::testing::Harness& h, float x) {
  for (int i = 0; i < 100; ++i) {
    play::walk(h, x, -120, 1);
    auto* press = dynamic_cast<engine::Sprite*>(h.find("pressProhod"));
    if (press->frame() != 1 || press->isPlaying()) return true;
    if (play::circleOffset()->y < -110) return false;
  }
  return false;
}

class HospitalProhodTest : public testing::RoomTest {
 protected:
  HospitalProhodTest()
      : RoomTest({"hospitalProhod", "down", {"hospitalHall", "hospitalPrihogka"}}) {}
  void SetUp() override {
    RoomTest::SetUp();
    G().KARTINA_DAY_NIGHT_FRAME = 1;
  }
  engine::DisplayObject* obj(const char* name) { return find(name); }
  // From the lower door up the free lane, then to the point.
  void walkUpTo(engine::Point p) {
    const float lane = G().KARTINA_DAY_NIGHT_FRAME == 1 ? -160.f : 160.f;
    walkTo({lane, 200});
    walkTo({lane, -120});
    walkTo(p);
  }
  void turn(const char* tile, int times) {
    for (int i = 0; i < times; ++i) {
      auto c = obj(tile)->contentCentre();
      game.h().tap(c.x, c.y);
    }
  }
  std::vector<std::string> sounds() { return effects(game.h()); }
  bool panelShown() {
    if (!obj("puzzleElementFon")->isVisible) return false;
    for (const char* t : kTiles) {
      if (!obj(t)->isVisible) return false;
    }
    return obj("btnCloseWindow")->isVisible;
  }
  bool panelHidden() {
    if (obj("puzzleElementFon")->isVisible || obj("btnCloseWindow")->isVisible) return false;
    for (const char* t : kTiles) {
      if (obj(t)->isVisible) return false;
    }
    return true;
  }
  int angle(int i) {
    const GameState& g = G();
    const int a[4] = {g.FIRE_ELEMENT_FRAME, g.WATER_ELEMENT_FRAME, g.AIR_ELEMENT_FRAME,
                      g.GROUND_ELEMENT_FRAME};
    return a[i];
  }
};

TEST_F(HospitalProhodTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  auto* door = sprite("doorKozel");
  EXPECT_EQ(door->sequence(), "close");
  EXPECT_EQ(door->sheetFrame(), 1);
  EXPECT_TRUE(door->body());
  EXPECT_EQ(sprite("zanavesFire")->frame(), 1);
  EXPECT_EQ(sprite("puzzleElement")->frame(), 1);
  auto* press = sprite("pressProhod");
  EXPECT_EQ(press->frame(), 1);
  EXPECT_FALSE(press->isPlaying());
  EXPECT_FLOAT_EQ(obj("znakElementsPuzzle")->rotation, static_cast<float>(G().FIRE_ELEMENT_FRAME));
  auto* level = G().levelBox.get();
  EXPECT_GT(level->indexOf(*obj("zanavesFire")), level->indexOf(*obj("znakElementsPuzzle")));
  // The hero is the only depth-sorted object here.
  ASSERT_EQ(G().sortTable.size(), 1u);
  EXPECT_EQ(G().sortTable[0].get(), static_cast<engine::DisplayObject*>(G().HERO.get()));
  EXPECT_TRUE(panelHidden());
  EXPECT_FALSE(obj("bloodScreen")->isVisible);
  for (const char* t : kTiles) EXPECT_FLOAT_EQ(obj(t)->rotation, 0);
  // The hints: the frame first, then the curtains and the tiles, then none.
  EXPECT_TRUE(showPodskazka(0));
}

TEST_F(HospitalProhodTest, EachEntryPlacesTheHeroClearOfTheStrip) {
  struct Case {
    const char* key;
    engine::Point at;
    int picture;
  };
  for (const Case& c : {Case{"down", {-3.5f, 240}, 1}, Case{"down", {-3.5f, 240}, 2},
                        Case{"up", {0, -211}, 1}, Case{"up", {0, -211}, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.key << " " << c.picture);
    auto fresh = testing::freshRoom(room, c.key,
                                    [&](GameState&) { G().KARTINA_DAY_NIGHT_FRAME = c.picture; });
    Game& g = *fresh;
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.at.x, 0.01);
    EXPECT_NEAR(at->y, c.at.y, 0.01);
    g.h().advance(1000);
    EXPECT_EQ(g.h().currentScene(), "hospitalProhod");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(g.h().find("pressProhod"))->frame(), 1);
  }
}

// The day picture (1) leaves the left lane free, the night picture (2) the right one.
TEST_F(HospitalProhodTest, TheStripKillsOnTheDeadSideOnlyAndOnlyOnce) {
  struct Case {
    int picture;
    float x;  // the column the hero walks up
    bool dies;
  };
  const Case cases[] = {{1, -100, false}, {1, -90, true}, {1, 0, true},   {1, 200, true},
                        {2, 100, false},  {2, 90, true},  {2, -200, true}, {2, -160, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.picture << " at " << c.x);
    auto fresh = testing::freshRoom(room, "down",
                                    [&](GameState&) { G().KARTINA_DAY_NIGHT_FRAME = c.picture; });
    Game& g = *fresh;
    auto& h = g.h();
    play::walk(h, c.x, 200);
    h.audio().clearRecords();
    const size_t buzzes = h.device().vibrations().size();
    const bool came = walkUpUntilThePress(h, c.x);
    EXPECT_EQ(came, c.dies);
    auto* press = dynamic_cast<engine::Sprite*>(h.find("pressProhod"));
    if (!c.dies) {
      EXPECT_EQ(press->frame(), 1);
      EXPECT_TRUE(effects(h).empty());
      play::walk(h, c.x, -120);
      EXPECT_NEAR(play::circleOffset()->y, -120, 1.5f);
      continue;
    }
    EXPECT_TRUE(press->isPlaying());
    EXPECT_EQ(h.device().vibrations().size(), buzzes + 1);
    EXPECT_EQ(h.audio().records().front().kind, engine::AudioRecord::Kind::StopAll);
    EXPECT_EQ(effects(h), (std::vector<std::string>{"sndVantuz.ogg", "sndSkafDown.ogg"}));
    // The press covers the hero, who no longer takes part in the depth order.
    auto* level = G().levelBox.get();
    EXPECT_EQ(level->indexOf(*press), static_cast<int>(level->numChildren()) - 1);
    for (auto& ref : G().sortTable) EXPECT_NE(ref.get(), G().HERO.get());
    EXPECT_TRUE(G().HERO->isVisible);
    EXPECT_EQ(G().HERO->KILL, 0);
    EXPECT_EQ(h.currentScene(), "hospitalProhod");
    EXPECT_FALSE(h.app().scenes().isChanging());
    EXPECT_FALSE(h.find("bloodScreen")->isVisible);
  }
}

TEST_F(HospitalProhodTest, ThePressDeathEndsAtTheGameOverScreenHalfASecondLater) {
  G().KARTINA_DAY_NIGHT_FRAME = 2;
  enter();
  auto& h = game.h();
  walkTo({-160, 200});
  h.audio().clearRecords();
  ASSERT_TRUE(walkUpUntilThePress(h, -160));
  // The hero can still be steered; he leaves the strip and steps back on within the wait.
  play::walk(h, -160, 150, 8);
  play::walk(h, -160, 0, 8);
  EXPECT_EQ(testing::countOf(sounds(), "sndSkafDown.ogg"), 1);
  // Wait out the rest of the 500 ms from the contact.
  for (int i = 0; i < 40 && !obj("bloodScreen")->isVisible; ++i) h.step(1);
  EXPECT_TRUE(obj("bloodScreen")->isVisible);
  EXPECT_FALSE(G().HERO->isVisible);
  EXPECT_EQ(sprite("pressProhod")->sheetFrame(), 4);
  h.advance(2000);
  h.step(10);
  EXPECT_EQ(h.currentScene(), "gameOver2");
}

TEST_F(HospitalProhodTest, LeavingForTheMenuWithinThePressWaitNeverReachesTheGameOver) {
  enter();
  auto& h = game.h();
  walkTo({0, 200});
  ASSERT_TRUE(walkUpUntilThePress(h, 0));
  ASSERT_TRUE(play::button(h, "btnMenu"));
  h.step(2);
  ASSERT_TRUE(play::button(h, "btnYes"));
  h.advance(2500);
  h.step(10);
  EXPECT_EQ(h.currentScene(), "menu");
}

TEST_F(HospitalProhodTest, TheCurtainOpensInThreeSteps) {
  enter();
  auto& h = game.h();
  walkUpTo(kAtCurtain);
  auto* curtain = sprite("zanavesFire");
  for (int f = 2; f <= 4; ++f) {
    SCOPED_TRACE(f);
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(curtain->frame(), f);
    EXPECT_EQ(G().ZANAVESFIRE_FRAME, f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sndZanaves.ogg"});
  }
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(curtain->frame(), 4);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(HospitalProhodTest, TheAirElementGoesInThenThePanelOpensAndItsTilesTurn) {
  G().inventoryICO[0] = "icoZont";
  G().inventoryICO[1] = "icoAirElement";
  enter();
  auto& h = game.h();
  walkUpTo(kAtFrame);
  auto* frame = sprite("puzzleElement");

  // Held but not selected, then the wrong item selected: nothing.
  play::hand(h);
  ASSERT_TRUE(play::slot(h, 1));
  play::hand(h);
  EXPECT_EQ(frame->frame(), 1);
  EXPECT_EQ(G().inventoryICO[1], "icoAirElement");
  EXPECT_EQ(G().inventoryICO[0], "icoZont");

  ASSERT_TRUE(play::slot(h, 2));
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(frame->frame(), 2);
  EXPECT_EQ(G().PUZZLEELEMENT_FRAME, 2);
  EXPECT_FALSE(G().inventoryICO[1]);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndButton.ogg"});
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);

  play::hand(h);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(G().OKNO, 1);
  // The joystick is dead while the panel is open.
  auto before = play::circleOffset();
  play::joystick(h, 60, 0, 300);
  EXPECT_NEAR(play::circleOffset()->x, before->x, 0.01);

  // A tile turns 45 a release, with a click, and comes round to 0 after eight.
  const int other = angle(0) == 45 ? 1 : 0;  // a tile that one turn leaves unmatched
  h.audio().clearRecords();
  turn(kTiles[other], 1);
  EXPECT_FLOAT_EQ(obj(kTiles[other])->rotation, 45);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndButton.ogg"});
  turn(kTiles[other], 7);
  EXPECT_FLOAT_EQ(obj(kTiles[other])->rotation, 0);
  // A press slid off and released elsewhere still turns it; a release without a press
  // does not.
  auto c = obj(kTiles[other])->contentCentre();
  h.press(41, c.x, c.y);
  h.move(41, c.x + 300, c.y + 200);
  h.release(41, c.x + 300, c.y + 200);
  EXPECT_FLOAT_EQ(obj(kTiles[other])->rotation, 45);
  turn(kTiles[other], 7);

  // Closed and opened again in the same visit, the tiles stay where they were.
  turn(kTiles[0], 1);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);
  play::hand(h);
  EXPECT_TRUE(panelShown());
  EXPECT_FLOAT_EQ(obj(kTiles[0])->rotation, 45);
  turn(kTiles[0], 7);

  // Three tiles right and one wrong keep the panel open.
  for (int i = 0; i < 3; ++i) turn(kTiles[i], angle(i) / 45);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(G().DOORKOZEL_FRAME, 1);

  h.audio().clearRecords();
  turn(kTiles[3], angle(3) / 45);
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_EQ(G().DOORKOZEL_FRAME, 2);
  EXPECT_EQ(sprite("doorKozel")->sequence(), "close");
  EXPECT_EQ(sprite("doorKozel")->frame(), 2);
  std::vector<std::string> clicks(angle(3) / 45, "sndButton.ogg");
  clicks.push_back("sndGhostSuccess.ogg");
  EXPECT_EQ(sounds(), clicks);
  EXPECT_FALSE(showPodskazka(0));

  // The frame no longer opens the panel.
  play::hand(h);
  EXPECT_TRUE(panelHidden());
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(HospitalProhodTest, TheDoorStaysShutUntilThePanelThenOpensByHandAndLeadsUp) {
  enter();
  auto& h = game.h();
  walkUpTo(kAtDoor);
  // Locked: the hand does nothing and the door's body holds the hero back.
  play::hand(h);
  EXPECT_EQ(G().DOORKOZEL_FRAME, 1);
  auto stopped = play::walk(h, 0, -300, 200);
  EXPECT_GT(stopped->y, -195);
  EXPECT_EQ(h.currentScene(), "hospitalProhod");
  EXPECT_FALSE(h.app().scenes().isChanging());

  // Unlocked by the panel (as it leaves it), then opened by hand.
  G().DOORKOZEL_FRAME = 2;
  G().HEROspawnXY = "down";
  game.enter("hospitalHall");
  game.enter("hospitalProhod");
  EXPECT_EQ(sprite("doorKozel")->frame(), 2);
  EXPECT_TRUE(sprite("doorKozel")->body());
  walkUpTo(kAtDoor);
  h.audio().clearRecords();
  play::hand(h);
  auto* door = sprite("doorKozel");
  EXPECT_EQ(door->sequence(), "play");
  EXPECT_TRUE(door->isPlaying());
  EXPECT_FALSE(door->body());
  EXPECT_EQ(G().DOORKOZEL_FRAME, 3);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndOpenPodval.ogg"});
  h.advance(500);
  EXPECT_EQ(door->sheetFrame(), 6);
  EXPECT_FALSE(door->isPlaying());
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_TRUE(sounds().empty());

  play::walk(h, 0, -320, 200);
  EXPECT_EQ(G().HEROspawnXY, "down");
  EXPECT_EQ(testing::effectInto(h, "hospitalReanim"), "slideDown");
  h.advance(600);
  EXPECT_EQ(h.currentScene(), "hospitalReanim");
}

TEST_F(HospitalProhodTest, AnOpenDoorStaysOpenAndTheTilesStartAgainAtEachEntry) {
  G().DOORKOZEL_FRAME = 3;
  G().PUZZLEELEMENT_FRAME = 2;
  G().ZANAVESFIRE_FRAME = 4;
  enter("up");
  auto* door = sprite("doorKozel");
  EXPECT_EQ(door->sequence(), "play");
  EXPECT_EQ(door->frame(), 5);
  EXPECT_EQ(door->sheetFrame(), 6);
  EXPECT_FALSE(door->body());
  EXPECT_EQ(sprite("zanavesFire")->frame(), 4);
  EXPECT_EQ(sprite("puzzleElement")->frame(), 2);
  for (const char* t : kTiles) EXPECT_FLOAT_EQ(obj(t)->rotation, 0);
}

TEST_F(HospitalProhodTest, ThePanelsTilesAreBackAtZeroAfterLeavingAndComingBack) {
  G().PUZZLEELEMENT_FRAME = 2;
  enter();
  auto& h = game.h();
  walkUpTo(kAtFrame);
  play::hand(h);
  ASSERT_TRUE(panelShown());
  turn(kTiles[2], 3);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  walkTo({-160, -120});
  walkTo({-160, 200});
  walkTo({0, 250});
  play::walk(h, 0, 360, 200);
  EXPECT_EQ(G().HEROspawnXY, "up");
  EXPECT_EQ(testing::effectInto(h, "hospitalHall"), "slideUp");
  h.advance(600);
  EXPECT_EQ(h.currentScene(), "hospitalHall");
  G().HEROspawnXY = "down";
  game.enter("hospitalProhod");
  EXPECT_FLOAT_EQ(obj(kTiles[2])->rotation, 0);
  EXPECT_EQ(sprite("puzzleElement")->frame(), 2);
}

TEST_F(HospitalProhodTest, Screenshot) {
  auto fresh = testing::freshRoom(room, "down", {}, GameOptions{.draw = true});
  Game& shot = *fresh;
  shot.h().step(5);
  auto dir = testing::artefactDir();
  ASSERT_TRUE(shot.h().screenshot((dir / "hospitalProhod.png").string()));
  // The element panel, open.
  G().PUZZLEELEMENT_FRAME = 2;
  G().HEROspawnXY = "coordinates";
  shot.enter("hospitalHall");
  shot.enter("hospitalProhod");
  for (auto* o : {shot.h().find("puzzleElementFon"), shot.h().find("fireElement"),
                  shot.h().find("waterElement"), shot.h().find("airElement"),
                  shot.h().find("groundElement")}) {
    o->isVisible = true;
  }
  shot.h().find("waterElement")->rotation = 90;
  shot.h().step(2);
  ASSERT_TRUE(shot.h().screenshot((dir / "hospitalProhod_panel.png").string()));
}

}  // namespace
}  // namespace quov
