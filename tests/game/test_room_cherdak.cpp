// The attic played as a player would: up the ladder, to the goat, the pentagram, the
// candles and the throne under the joystick, with items selected in the bar.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "game/play.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

// Circle offsets (design units) whose feet, 9 below the circle, stand on an object.
constexpr float kFeet = 9;
// A feet position, to be passed through feetOn; the ending test also measures from it, expecting
// the hero at y = 33 - 70 = -37.
constexpr Point kPenta{10, 33};
// Also feet positions. Index i belongs to candle i + 1, so kCandle[4] is the fifth, the one that
// has to be placed before it can burn.
constexpr Point kCandle[5] = {{75, -32}, {-42, -32}, {-80, 45}, {100, 45}, {8, 93}};
// This and kAtTron are circle positions that go to the walk as they are; sent through feetOn they
// would land 9 too high.
constexpr Point kAtKozel{0, 150};
constexpr Point kAtTron{10, -143};

// Up the ladder from the bedroom.
testing::RoomSpec cherdakRoom() { return {"cherdak", "lestnicavcherdak", testing::houseStubs()}; }

// The room builds its objects from the globals, so a test sets G() before enter(). Tests that run
// several cases use freshRoom instead, so that no case inherits the state of the one before.
class CherdakTest : public testing::RoomTest {
 protected:
  CherdakTest() : RoomTest(cherdakRoom()) {}

  // Turns a feet position into the circle's: kCandle[0] = {75, -32} walks the circle to {75, -41}.
  void feetOn(Point p) { walkTo({p.x, p.y - kFeet}); }
  // Selects the item in slot n and presses the hand.
  void handWith(int n) {
    // The selection has to come first, since the press uses whichever item is selected at that
    // moment.
    play::slot(game.h(), n);
    play::hand(game.h());
  }
  // Slots count from 1 here but from 0 in the arrays: give(7, ...) fills what G().inventoryICO[6]
  // holds.
  void give(int slot, const char* item) {
    ASSERT_TRUE(G().set("inventory" + std::to_string(slot) + "ICO", item));
  }
  // Brings the globals to the one state in which the throne does not kill: picture laid and five
  // candles lit, each shown by a 2. Call it before enter().
  void ritualDone() {
    GameState& g = G();
    g.GHOSTKARTINA_FRAME = 2;
    g.SVECHA1_FRAME = g.SVECHA2_FRAME = g.SVECHA3_FRAME = g.SVECHA4_FRAME = g.SVECHA5_FRAME = 2;
  }
};

TEST_F(CherdakTest, AFreshChapterBuildsEveryObjectInItsFirstState) {
  enter();
  auto hero = play::heroOffset();
  ASSERT_TRUE(hero);
  EXPECT_NEAR(hero->x, -180, 0.5f);
  EXPECT_NEAR(hero->y, -140, 0.5f);
  EXPECT_EQ(sprite("kozel")->frame(), 1);
  EXPECT_EQ(sprite("tron")->frame(), 1);
  EXPECT_EQ(sprite("ruslo")->frame(), 1);
  for (const char* c : {"svecha1", "svecha2", "svecha3", "svecha4"}) {
    EXPECT_EQ(sprite(c)->sequence(), "off") << c;
    EXPECT_TRUE(shown(c)) << c;
  }
  // The fifth candle is merely not shown, while the picture on the next line must not exist at
  // all.
  EXPECT_FALSE(shown("svecha5"));
  EXPECT_EQ(game.h().find("ghostKartina"), nullptr);
  EXPECT_FALSE(shown("btnNext"));
  EXPECT_FALSE(shown("scaryFaceKozel"));
  // The goat's face lies right above the room, beneath the mask and everything else.
  auto& view = game.app().scenes().currentScene()->view();
  ASSERT_GE(view.numChildren(), 2u);
  EXPECT_EQ(view.child(0), G().levelBox.get());
  EXPECT_EQ(view.child(1)->name, "scaryFaceKozel");
  EXPECT_EQ(view.child(2), G().MASK.get());
}

TEST_F(CherdakTest, LaterVisitsBuildFromTheGlobals) {
  GameState& g = G();
  // A 5 is the goat that has already given its key, the last state it reaches.
  g.KOZEL_FRAME = 5;
  g.GHOSTKARTINA_FRAME = 2;
  // For a candle 2 means burning. The fifth has one more state than the others: 0 not placed, 1
  // standing unlit, 2 burning.
  g.SVECHA2_FRAME = 2;
  g.SVECHA5_FRAME = 1;
  enter();
  EXPECT_EQ(sprite("kozel")->frame(), 5);
  EXPECT_TRUE(shown("ghostKartina"));
  EXPECT_EQ(sprite("svecha2")->sequence(), "play");
  EXPECT_TRUE(sprite("svecha2")->isPlaying());
  EXPECT_EQ(sprite("svecha1")->sequence(), "off");
  EXPECT_TRUE(shown("svecha5"));
  EXPECT_EQ(sprite("svecha5")->sequence(), "off");
  game.h().advance(1000);
  EXPECT_FALSE(shown("scaryFaceKozel"));
}

TEST_F(CherdakTest, APressRightAfterArrivingTakesTheHatchBackToTheBedroom) {
  enter();
  // No walk is needed: the arrival point {-180, -140} is already within reach of the hatch.
  play::hand(game.h());
  // The key is written on the press, before the scene changes, because the next room places the
  // hero by it.
  EXPECT_EQ(G().HEROspawnXY, "lukvbedroom");
  EXPECT_FALSE(shown("btnRuka"));
  EXPECT_EQ(testing::effectInto(game.h(), "bedroom"), "slideUp");
  game.h().step(40);
  EXPECT_EQ(game.h().currentScene(), "bedroom");
  // The bedroom puts him by its ladder, beneath the attic.
  auto hero = play::heroOffset();
  ASSERT_TRUE(hero);
  EXPECT_NEAR(hero->x, -130, 0.5f);
  EXPECT_NEAR(hero->y, -180, 0.5f);
}

TEST(CherdakGoat, TakesEitherEyeFirstThenScaresAndGivesTheBigKey) {
  struct Case {
    const char* first;
    int afterFirst;
    const char* second;
  };
  // The goat's frame records which eye it has: 1 has none, 2 the left, 3 the right. Both orders
  // meet at 4, and giving the key makes it 5.
  const Case cases[] = {{"icoRightGlaz", 3, "icoLeftGlaz"}, {"icoLeftGlaz", 2, "icoRightGlaz"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // The eyes go into the bar before the room is entered. The game belongs to fresh, so g and h
    // are good for this pass of the loop only.
    auto fresh = testing::freshRoom(cherdakRoom(), "lestnicavcherdak", [&](GameState&) {
      ASSERT_TRUE(G().set("inventory1ICO", c.first));
      ASSERT_TRUE(G().set("inventory2ICO", c.second));
    });
    Game& g = *fresh;
    auto& h = g.h();
    auto at = play::walk(h, kAtKozel.x, kAtKozel.y);
    ASSERT_TRUE(at);
    auto* kozel = dynamic_cast<engine::Sprite*>(h.find("kozel"));
    // Nothing selected: nothing happens.
    play::hand(h);
    EXPECT_EQ(kozel->frame(), 1);
    play::slot(h, 1);
    play::hand(h);
    EXPECT_EQ(kozel->frame(), c.afterFirst);
    EXPECT_EQ(G().KOZEL_FRAME, c.afterFirst);
    // The text lists all seven slots, with a dash for an empty one and a star after a selected
    // item. The used eye has left slot 1 and nothing is selected now.
    EXPECT_EQ(play::inventoryText(), std::string("1 - 2 ") + c.second + " 3 - 4 - 5 - 6 - 7 -");
    h.audio().clearRecords();
    play::slot(h, 2);
    play::hand(h);
    EXPECT_EQ(kozel->frame(), 4);
    EXPECT_EQ(G().KOZEL_FRAME, 4);
    auto* face = h.find("scaryFaceKozel");
    // Counted from the return of the press, the face is still hidden at 430 ms, shown at 530 and
    // hidden again by 850.
    h.advance(430);
    EXPECT_FALSE(face->isVisible);
    h.advance(100);
    EXPECT_TRUE(face->isVisible);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndKozel.ogg"), 1);
    h.advance(320);
    EXPECT_FALSE(face->isVisible);
    // The key, once.
    play::hand(h);
    EXPECT_EQ(kozel->frame(), 5);
    EXPECT_EQ(G().KOZEL_FRAME, 5);
    // The first eye emptied slot 1, so the key lands there.
    EXPECT_EQ(G().inventoryICO[0], "icoBigKey");
    play::hand(h);
    EXPECT_EQ(play::inventoryText(), "1 icoBigKey 2 - 3 - 4 - 5 - 6 - 7 -");
  }
}

TEST_F(CherdakTest, OnlyTheSelectedEyeGoesIn) {
  give(1, "icoLeftGlaz");
  give(2, "icoRightGlaz");
  enter();
  walkTo(kAtKozel);
  handWith(1);
  EXPECT_EQ(G().KOZEL_FRAME, 2);
  EXPECT_EQ(play::inventoryText(), "1 - 2 icoRightGlaz 3 - 4 - 5 - 6 - 7 -");
  // The left eye again: the goat on 2 wants only the right one.
  give(1, "icoLeftGlaz");
}

TEST_F(CherdakTest, WithAFullBarTheGoatKeepsItsKey) {
  // All seven slots are taken, and frame 4 is set directly, which puts the goat one press away
  // from giving its key.
  for (int i = 1; i <= 7; ++i) give(i, "icoZub");
  G().KOZEL_FRAME = 4;
  enter();
  walkTo(kAtKozel);
  play::hand(game.h());
  // Sprite and global both have to stay on 4: a goat on 5 gives nothing, so moving on here would
  // lose the key for good.
  EXPECT_EQ(sprite("kozel")->frame(), 4);
  EXPECT_EQ(G().KOZEL_FRAME, 4);
  // A slot freed later, the key comes.
  G().inventoryICO[6].reset();
  // A slot keeps its icon and icon name apart from inventoryICO, so all three are cleared.
  // removeSelf runs while the pointer still leads to the icon.
  if (auto* ico = G().inventory[6]->ico.get()) ico->removeSelf();
  G().inventory[6]->ico.reset();
  G().inventory[6]->icoName.reset();
  play::hand(game.h());
  EXPECT_EQ(G().KOZEL_FRAME, 5);
  EXPECT_EQ(G().inventoryICO[6], "icoBigKey");
}

TEST_F(CherdakTest, TheGhostPictureLiesOnThePentagramOnceAndThenWinsTheTie) {
  give(1, "icoGhostKartina");
  give(2, "icoGhostKartina");
  enter();
  feetOn(kPenta);
  game.h().audio().clearRecords();
  handWith(1);
  EXPECT_EQ(G().GHOSTKARTINA_FRAME, 2);
  ASSERT_TRUE(shown("ghostKartina"));
  auto* pic = game.h().find("ghostKartina");
  auto* penta = game.h().find("pentagramma");
  EXPECT_EQ(pic->x, penta->x);
  EXPECT_EQ(pic->y, penta->y);
  // The records were cleared before the slot was selected, so this one sound is all that selecting
  // and placing together may play.
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndButton.ogg"});
  // The picture's spot is the nearest now: a second picture stays in the bar.
  handWith(2);
  // The star shows that the refused picture also stays selected.
  EXPECT_EQ(play::inventoryText(), "1 - 2 icoGhostKartina* 3 - 4 - 5 - 6 - 7 -");
}

TEST_F(CherdakTest, TheMatchesLightEveryCandleInTurnAndStaySelected) {
  give(1, "icoSpichki");
  give(2, "icoSvechka");
  enter();
  // Selected once for all four candles: lighting one neither uses up the matches nor drops the
  // selection.
  play::slot(game.h(), 1);
  // Globals, names and the first four entries of kCandle run in parallel, so the same index must
  // mean the same candle in each.
  int* globals[4] = {&G().SVECHA1_FRAME, &G().SVECHA2_FRAME, &G().SVECHA3_FRAME,
                     &G().SVECHA4_FRAME};
  const char* names[4] = {"svecha1", "svecha2", "svecha3", "svecha4"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    feetOn(kCandle[i]);
    game.h().audio().clearRecords();
    play::hand(game.h());
    EXPECT_EQ(*globals[i], 2);
    EXPECT_EQ(sprite(names[i])->sequence(), "play");
    EXPECT_TRUE(sprite(names[i])->isPlaying());
    EXPECT_EQ(sounds(), std::vector<std::string>{"sndSpichka.ogg"});
    // A lit candle does nothing more.
    game.h().audio().clearRecords();
    play::hand(game.h());
    EXPECT_TRUE(sounds().empty());
  }
  EXPECT_EQ(play::inventoryText(), "1 icoSpichki* 2 icoSvechka 3 - 4 - 5 - 6 - 7 -");

  // The fifth ignores the matches until it stands there; placing it does not light it.
  feetOn(kCandle[4]);
  // The matches are still selected here, so the press fails for want of a candle and not for want
  // of an item.
  play::hand(game.h());
  EXPECT_EQ(G().SVECHA5_FRAME, 0);
  EXPECT_FALSE(shown("svecha5"));
  handWith(2);
  EXPECT_EQ(G().SVECHA5_FRAME, 1);
  EXPECT_TRUE(shown("svecha5"));
  EXPECT_EQ(sprite("svecha5")->sequence(), "off");
  // Placing the candle leaves nothing selected, which is why the matches are picked again before
  // the next press.
  EXPECT_EQ(play::inventoryText(), "1 icoSpichki 2 - 3 - 4 - 5 - 6 - 7 -");
  handWith(1);
  EXPECT_EQ(G().SVECHA5_FRAME, 2);
  EXPECT_EQ(sprite("svecha5")->sequence(), "play");
}

TEST_F(CherdakTest, AWallsCornerNearestInReachTakesThePressEvenWithTheHatchInReach) {
  enter();
  // Feet 82 from the top wall's corner, 127 from the hatch.
  walkTo({-370, -150});
  play::hand(game.h());
  game.h().step(5);
  EXPECT_EQ(game.h().currentScene(), "cherdak");
  // Checked as well as the scene's name, because the old scene remains the current one while a
  // change is under way.
  EXPECT_FALSE(game.app().scenes().isChanging());
}

TEST(CherdakThrone, KillsWithoutTheRitual) {
  struct Case {
    const char* what;
    int picture, fifth;
  };
  // Each case lacks exactly one part of the ritual. In the second the fifth candle stands but is
  // unlit, 1 instead of 2.
  const Case cases[] = {{"five candles, no picture", 1, 2}, {"the picture, four candles", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = testing::freshRoom(cherdakRoom(), "lestnicavcherdak", [&](GameState& s) {
      s.GHOSTKARTINA_FRAME = c.picture;
      s.SVECHA1_FRAME = s.SVECHA2_FRAME = s.SVECHA3_FRAME = s.SVECHA4_FRAME = 2;
      s.SVECHA5_FRAME = c.fifth;
    });
    Game& g = *fresh;
    auto& h = g.h();
    play::walk(h, kAtTron.x, kAtTron.y);
    h.audio().clearRecords();
    play::hand(h);
    // The release ran one frame before hand() returned.
    const double pressed = g.app().nowMs() - 1000.0 / 60;
    // Advances to a time measured from the release, whatever has run since: straight after the
    // press, until(760) would advance about 743 ms. The joystick and the second press below use up
    // time too, so fixed steps would drift. Targets must rise.
    auto until = [&](double ms) { h.advance(pressed + ms - g.app().nowMs()); };
    auto* tron = dynamic_cast<engine::Sprite*>(h.find("tron"));
    EXPECT_EQ(tron->frame(), 2);
    EXPECT_FALSE(G().HERO->isVisible);
    ASSERT_FALSE(h.audio().records().empty());
    // The stop has to be the first record, or it would cut off the throne's own sounds.
    EXPECT_EQ(h.audio().records().front().kind, engine::AudioRecord::Kind::StopAll);
    // Out of play: the joystick does not move him, a second press does nothing.
    auto before = play::circleOffset();
    play::joystick(h, 60, 0, 100);
    EXPECT_NEAR(play::circleOffset()->x, before->x, 0.01f);
    play::hand(h);
    // The checks come in pairs around a step: frame 2 at 760 ms and 3 at 840, no scene change at
    // 2260 and one running at 2340.
    until(760);
    EXPECT_EQ(tron->frame(), 2);
    until(840);
    EXPECT_EQ(tron->frame(), 3);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndPiki.ogg"), 1);
    EXPECT_EQ(h.device().vibrations().size(), 1u);
    until(1340);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndTronDeath.ogg"), 1);
    EXPECT_EQ(h.device().vibrations().size(), 2u);
    EXPECT_TRUE(tron->isPlaying());
    until(2260);
    EXPECT_EQ(tron->frame(), 7);
    EXPECT_FALSE(g.app().scenes().isChanging());
    until(2340);
    EXPECT_TRUE(g.app().scenes().isChanging());
    h.advance(2000);
    EXPECT_EQ(h.currentScene(), "gameOver");
    EXPECT_EQ(G().KOZEL_FRAME, 1);
  }
}

TEST_F(CherdakTest, TheRitualCompleteTheThroneReleasesTheGhostAndTheButtonLeadsToTheMenu) {
  ritualDone();
  enter();
  auto& h = game.h();
  walkTo(kAtTron);
  h.audio().clearRecords();
  play::hand(h);
  // The advances from here to the button add up to about 14.4 s: 2300, two frames, 1000, 3050,
  // 5000 and 3000 ms.
  h.advance(2300);
  EXPECT_TRUE(sprite("ruslo")->isPlaying());
  for (const char* n : {"btnRuka", "btnSound", "btnMusic", "btnMenu", "btnPodskazka"}) {
    EXPECT_FALSE(shown(n)) << n;
  }
  EXPECT_FALSE(G().ControlCircle->isVisible);
  EXPECT_FALSE(G().inventory[0]->isVisible);
  h.step(2);
  // The camera keeps the hidden hero 70 above the pentagram.
  auto hero = play::heroOffset();
  ASSERT_TRUE(hero);
  EXPECT_NEAR(hero->x, kPenta.x, 0.5f);
  EXPECT_NEAR(hero->y, kPenta.y - 70, 0.5f);
  EXPECT_EQ(game.h().find("ghostFigura"), nullptr);

  h.advance(1000);
  // This pointer is used to the end of the scene, which works because the ghost is finally hidden
  // and not removed.
  auto* ghost = sprite("ghostFigura");
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(shown("ghostKartina"));
  EXPECT_EQ(h.find("pentagramma")->filter.type, engine::Filter::Type::Exposure);
  EXPECT_EQ(ghost->sequence(), "crazy");
  EXPECT_TRUE(ghost->isPlaying());
  // Nearly transparent still: the ghost has only begun to fade in.
  EXPECT_LT(ghost->alpha, 0.1f);
  EXPECT_EQ(testing::countOf(sounds(), "sndShowGhost.ogg"), 1);

  h.advance(3050);
  EXPECT_EQ(testing::countOf(sounds(), "sndGhostSuccess.ogg"), 1);
  EXPECT_FALSE(ghost->isPlaying());
  EXPECT_EQ(ghost->frame(), 1);
  ASSERT_NE(h.find("girlFigura"), nullptr);

  h.advance(5000);
  EXPECT_FALSE(ghost->isVisible);
  EXPECT_NEAR(h.find("girlFigura")->alpha, 1, 0.01f);
  ASSERT_NE(h.find("textTheEnd"), nullptr);
  EXPECT_FALSE(shown("btnNext"));

  h.advance(3000);
  ASSERT_TRUE(shown("btnNext"));
  EXPECT_NEAR(h.find("btnNext")->alpha, 0.5f, 0.01f);
  // The ending does not leave by itself; it waits in the attic until the button is pressed.
  EXPECT_EQ(h.currentScene(), "cherdak");
  ASSERT_TRUE(play::button(h, "btnNext"));
  h.step(60);
  EXPECT_EQ(h.currentScene(), "menu");
  // The ending stores nothing.
  EXPECT_EQ(G().GHOSTKARTINA_FRAME, 2);
}

TEST_F(CherdakTest, LeavingByTheMenuWhileTheThroneRunsEndsItThere) {
  ritualDone();
  enter();
  auto& h = game.h();
  walkTo(kAtTron);
  play::hand(h);
  // One second in, the menu button can still be pressed; by 2300 ms the ending has hidden it.
  h.advance(1000);
  ASSERT_TRUE(play::button(h, "btnMenu"));
  ASSERT_TRUE(play::button(h, "btnYes"));
  h.step(60);
  EXPECT_EQ(h.currentScene(), "menu");
  // Longer than the whole ending of about 14.4 s, so a step that outlived the room would have
  // shown itself by now.
  h.advance(16000);
  EXPECT_EQ(h.currentScene(), "menu");
  EXPECT_FALSE(game.app().scenes().loaded("gameOver"));
}

TEST(CherdakScreenshot, TheRoomHalfwayThroughTheRitual) {
  Game g(GameOptions{.draw = true});
  testing::addHouseStubs(g.app().scenes());
  // The picture lies, candles 1 and 3 burn, 2 and 4 are out and the fifth stands unlit, so one
  // image covers each state a candle can be shown in.
  G().GHOSTKARTINA_FRAME = 2;
  G().SVECHA1_FRAME = G().SVECHA3_FRAME = 2;
  G().SVECHA5_FRAME = 1;
  G().HEROspawnXY = "lestnicavcherdak";
  g.enter("cherdak");
  play::walk(g.h(), 0, 0);
  // A fixed number of frames, so that the burning candles are at the same point of their animation
  // on each run.
  g.h().step(30);
  testing::expectScreenshot(g.h(), "cherdak.png");
}

}  // namespace
}  // namespace quov
