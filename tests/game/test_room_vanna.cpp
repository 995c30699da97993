// The bathroom played as a player would: walk to the toilet, the sink and the pool under
// the joystick, press the hand button with an item selected or not, walk into the
// bathtub, use the doors.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "runtime/mathx.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// Circle offsets (design units) from which the hand reaches only the named objects.
constexpr engine::Point kAtToilet{285, -130};
constexpr engine::Point kAtPool{200, -45};
// Lies between the two spots above on both axes (x 255 between 200 and 285, y -125 between -45 and
// -130), so a single press reaches both objects.
constexpr engine::Point kAtToiletAndPool{255, -125};
constexpr engine::Point kAtSink{-280, -125};

// Tests write the chapter's state into G() before enter(), because the room builds its objects
// from it. A later reenter() builds them again from whatever the visit left there, which shows
// what was saved and what was only kept by the room.
class VannaTest : public testing::RoomTest {
 protected:
  // "up": the hero came down from the bedroom and stands above the bathtub.
  VannaTest() : RoomTest({"vanna", "up", testing::houseStubs()}) {}
};

// No state is written before entering, so this pins the starting values: frame 1 for the toilet,
// the sink and the pool. The pool alone has no physics body, so the hero is not stopped by it.
TEST_F(VannaTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  auto* sink = sprite("rakovina");
  ASSERT_TRUE(sink);
  EXPECT_EQ(sink->sequence(), "stop");
  EXPECT_EQ(sink->sheetFrame(), 1);
  EXPECT_TRUE(sink->body());
  auto* toilet = sprite("unitaz");
  ASSERT_TRUE(toilet);
  EXPECT_EQ(toilet->frame(), 1);
  EXPECT_TRUE(toilet->body());
  auto* tub = sprite("vanna");
  ASSERT_TRUE(tub);
  EXPECT_EQ(tub->sequence(), "play");
  EXPECT_TRUE(tub->isPlaying());
  EXPECT_TRUE(tub->body());
  auto* pool = sprite("bloodPol");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->frame(), 1);
  EXPECT_FALSE(pool->body());
  EXPECT_FALSE(shown("bloodScreen"));
  EXPECT_FALSE(shown("scaryFaceHero"));
  EXPECT_FALSE(shown("btnCloseWindow"));
  EXPECT_EQ(G().sceneName, "vanna");

  std::set<std::string> sorted;
  for (auto& ref : G().sortTable) {
    if (auto* o = ref.get()) sorted.insert(o->name);
  }
  // The set of names drops empty references and repeats, so the size is checked as well: a stale
  // or doubled entry would pass here and fail there.
  EXPECT_EQ(sorted, (std::set<std::string>{"vanna", "HERO"}));
  EXPECT_EQ(G().sortTable.size(), 2u);

  // The screamers lie above the room and beneath the mask and everything after it.
  auto& v = game.app().scenes().currentScene()->view();
  // Consecutive indexes are asked for, not just the right order, so nothing else can slip in
  // between the level and the mask.
  const int level = v.indexOf(*G().levelBox.get());
  const int blood = v.indexOf(*game.h().find("bloodScreen"));
  const int face = v.indexOf(*game.h().find("scaryFaceHero"));
  const int mask = v.indexOf(*G().MASK.get());
  EXPECT_EQ(blood, level + 1);
  EXPECT_EQ(face, level + 2);
  EXPECT_EQ(mask, level + 3);
  EXPECT_EQ(game.h().find("bloodScreen")->filter.type, engine::Filter::Type::Median);
  EXPECT_FLOAT_EQ(game.h().find("scaryFaceHero")->xScale, SCALE());
}

// The callback sets the three values the room is then built from. The first case has the key
// showing, a bloody sink and a pool without its doll; the second has everything used up except the
// sink.
TEST_F(VannaTest, EachObjectIsBuiltFromItsState) {
  struct Case {
    int unitaz, rakovina, bloodPol;
    const char* sinkSequence;
    bool pool;
  };
  for (const Case& c : {Case{2, 4, 2, "blood", true}, Case{3, 1, 3, "stop", false}}) {
    SCOPED_TRACE(c.unitaz);
    auto fresh = testing::freshRoom(room, "up", [&](GameState&) {
      G().UNITAZ_FRAME = c.unitaz;
      G().RAKOVINA_FRAME = c.rakovina;
      G().BLOODPOL_FRAME = c.bloodPol;
    });
    Game& g = *fresh;
    auto* toilet = dynamic_cast<engine::Sprite*>(g.h().find("unitaz"));
    ASSERT_TRUE(toilet);
    EXPECT_EQ(toilet->frame(), c.unitaz);
    auto* sink = dynamic_cast<engine::Sprite*>(g.h().find("rakovina"));
    EXPECT_EQ(sink->sequence(), c.sinkSequence);
    auto* pool = dynamic_cast<engine::Sprite*>(g.h().find("bloodPol"));
    // At state 3 the pool is not built at all, rather than hidden, so its frame can be read only
    // in the first case.
    EXPECT_EQ(pool != nullptr, c.pool);
    if (pool) EXPECT_EQ(pool->frame(), c.bloodPol);
  }
}

TEST_F(VannaTest, EachArrivalKeyPlacesTheHeroByItsDoor) {
  struct Case {
    const char* key;
    engine::Point at;
  };
  for (const Case& c : {Case{"up", {0, -200}}, Case{"down", {0, 230}}, Case{"left", {-380, 0}},
                        Case{"right", {380, 0}}}) {
    SCOPED_TRACE(c.key);
    // Kept in a variable for the whole loop body: heroOffset() reads the game that is running now.
    auto fresh = testing::freshRoom(room, c.key);
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.at.x, 0.01);
    EXPECT_NEAR(at->y, c.at.y, 0.01);
  }
}

TEST_F(VannaTest, EachDoorLeadsOnWithItsSpawnKeyAndSlide) {
  // Each row gives the door, the point to push towards, the scene behind it, the spawn key and the
  // slide. The key names the opposite side, so leaving by "down" brings the hero into the hall at
  // its "up" door.
  const testing::DoorCase cases[] = {
      {"up", {{0, -280}}, "bedroom", "down", "slideDown"},
      {"down", {{0, 330}}, "hall", "up", "slideUp"},
      {"left", {{-470, 20}}, "hall", "right", "slideRight"},
      {"right", {{470, 20}}, "hall", "left", "slideLeft"},
  };
  testing::expectDoors(room, cases);
}

TEST_F(VannaTest, TheSixthFlushShowsTheKeyAndTheNextPressGivesIt) {
  enter();
  walkTo(kAtToilet);
  auto* toilet = sprite("unitaz");
  game.h().audio().clearRecords();
  // Five flushes change neither the picture nor the saved state; the count so far is visible only
  // through the sixth press.
  hand(5);
  EXPECT_EQ(toilet->frame(), 1);
  EXPECT_EQ(G().UNITAZ_FRAME, 1);
  hand();
  EXPECT_EQ(toilet->frame(), 2);
  EXPECT_EQ(G().UNITAZ_FRAME, 2);
  // 5 + 1: the press that reveals the key still flushes, while the one that hands it over is
  // silent.
  EXPECT_EQ(played("sndUnitaz.ogg"), 6);
  EXPECT_FALSE(G().inventoryICO[0]);

  game.h().audio().clearRecords();
  hand();
  EXPECT_EQ(toilet->frame(), 3);
  EXPECT_EQ(G().UNITAZ_FRAME, 3);
  EXPECT_EQ(G().inventoryICO[0], "icoKeySunduk");
  EXPECT_EQ(played("sndUnitaz.ogg"), 0);
  // State 3 is final. Were the key given again, the second slot would no longer read "-".
  hand(3);  // nothing more
  EXPECT_EQ(play::inventoryText(), "1 icoKeySunduk 2 - 3 - 4 - 5 - 6 - 7 -");
  reenter();
  EXPECT_EQ(sprite("unitaz")->frame(), 3);
}

// The running count belongs to the room and starts again at zero on each entry; only the revealed
// key is stored in G().
TEST_F(VannaTest, TheFlushesCountOnlyWithinOneVisit) {
  enter();
  walkTo(kAtToilet);
  hand(5);
  reenter();
  walkTo(kAtToilet);
  hand();
  EXPECT_EQ(sprite("unitaz")->frame(), 1);
  EXPECT_EQ(G().UNITAZ_FRAME, 1);
  // Counting from the return, this makes 1 + 4 = 5 flushes, still one short, although ten have
  // been made over both visits.
  hand(4);
  EXPECT_EQ(G().UNITAZ_FRAME, 1);
  hand();
  EXPECT_EQ(G().UNITAZ_FRAME, 2);
}

// Taking the key needs a free slot. Without one the press leaves state 2 as it is and does not
// fall back to flushing, so the key can be fetched later.
TEST_F(VannaTest, WithAFullBarTheKeyKeepsShowingAcrossVisits) {
  G().UNITAZ_FRAME = 2;
  fillBar();
  enter();
  walkTo(kAtToilet);
  game.h().audio().clearRecords();
  hand();
  EXPECT_EQ(sprite("unitaz")->frame(), 2);
  EXPECT_EQ(G().UNITAZ_FRAME, 2);
  EXPECT_EQ(played("sndUnitaz.ogg"), 0);
  // Index 6 is the seventh and last slot. It is the only free one, so the key has to land there.
  G().inventoryICO[6].reset();
  reenter();
  walkTo(kAtToilet);
  hand();
  EXPECT_EQ(G().UNITAZ_FRAME, 3);
  EXPECT_EQ(G().inventoryICO[6], "icoKeySunduk");
}

TEST_F(VannaTest, ThePoolGivesTheDollThenFillsThePotAndIsGoneForGood) {
  // The pot takes the first slot, so the doll goes to the next free one, index 1.
  G().inventoryICO[0] = "icoGorshok";
  enter();
  walkTo(kAtPool);
  auto* pool = sprite("bloodPol");
  game.h().audio().clearRecords();
  hand();
  EXPECT_EQ(pool->frame(), 2);
  EXPECT_EQ(G().BLOODPOL_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[1], "icoDollBlood");
  EXPECT_EQ(played("sndDoll.ogg"), 1);

  // The pot held but not selected, then the doll selected: nothing.
  hand();
  // slot() counts from 1 while inventoryICO counts from 0, so this selects the doll at index 1.
  // The asterisk in the inventory text marks the selected item.
  ASSERT_TRUE(play::slot(game.h(), 2));
  hand();
  EXPECT_EQ(G().BLOODPOL_FRAME, 2);
  EXPECT_TRUE(sprite("bloodPol"));
  EXPECT_EQ(play::inventoryText(), "1 icoGorshok 2 icoDollBlood* 3 - 4 - 5 - 6 - 7 -");

  ASSERT_TRUE(play::slot(game.h(), 1));
  hand();
  EXPECT_EQ(G().BLOODPOL_FRAME, 3);
  EXPECT_FALSE(sprite("bloodPol"));
  // The filled pot takes the place of the empty one in the same slot, and the selection is
  // cleared: no asterisk is left.
  EXPECT_EQ(play::inventoryText(), "1 icoGorshokRed 2 icoDollBlood 3 - 4 - 5 - 6 - 7 -");
  hand();  // nothing left to press
  reenter();
  EXPECT_FALSE(sprite("bloodPol"));
}

// The doll must not be lost when there is no room for it: picture, state and sound all stay as
// they were, so the pool can be tried again.
TEST_F(VannaTest, WithAFullBarThePoolKeepsItsDoll) {
  fillBar();
  enter();
  walkTo(kAtPool);
  game.h().audio().clearRecords();
  hand();
  EXPECT_EQ(sprite("bloodPol")->frame(), 1);
  EXPECT_EQ(G().BLOODPOL_FRAME, 1);
  EXPECT_EQ(played("sndDoll.ogg"), 0);
}

// A full bar cannot stop the pot: its own slot is freed first.
TEST_F(VannaTest, ThePotFillsEvenWithAFullBar) {
  G().BLOODPOL_FRAME = 2;
  fillBar();
  // Written after fillBar(), so that the pot replaces one of the filler items and the bar stays
  // full. Index 3 is the slot selected below as 4.
  G().inventoryICO[3] = "icoGorshok";
  enter();
  walkTo(kAtPool);
  ASSERT_TRUE(play::slot(game.h(), 4));
  hand();
  EXPECT_EQ(G().BLOODPOL_FRAME, 3);
  EXPECT_EQ(G().inventoryICO[3], "icoGorshokRed");
}

TEST_F(VannaTest, OnePressBetweenToiletAndPoolActsOnBoth) {
  enter();
  walkTo(kAtToiletAndPool);
  game.h().audio().clearRecords();
  hand();
  EXPECT_EQ(G().inventoryICO[0], "icoDollBlood");
  EXPECT_EQ(G().BLOODPOL_FRAME, 2);
  EXPECT_EQ(played("sndUnitaz.ogg"), 1);
  // One flush was counted by the shared press, so five more make six and reveal the key. The pool
  // does nothing further, as no pot is selected.
  hand(5);
  EXPECT_EQ(G().UNITAZ_FRAME, 2);
}

// The sink looks at the selection when the water stops, not when the hand is pressed. The doll may
// therefore be selected while the water is already running.
TEST_F(VannaTest, TheSinkWashesTheDollSelectedWhenTheWaterStops) {
  G().inventoryICO[0] = "icoDollBlood";
  // A second item that must come through the wash unchanged.
  G().inventoryICO[1] = "icoZont";
  enter();
  walkTo(kAtSink);
  auto* sink = sprite("rakovina");
  game.h().audio().clearRecords();
  hand();  // the doll is not selected yet
  EXPECT_EQ(sink->sequence(), "play");
  EXPECT_TRUE(sink->isPlaying());
  EXPECT_EQ(played("sndWater.ogg"), 1);
  game.h().advance(300);
  hand();  // while the water runs: nothing
  EXPECT_EQ(played("sndWater.ogg"), 1);
  ASSERT_TRUE(play::slot(game.h(), 1));
  // With the 300 before, at least 700 ms have passed and the water still runs; the next 120 ms
  // take it past its end.
  game.h().advance(400);
  EXPECT_EQ(sink->sequence(), "play");
  game.h().advance(120);
  EXPECT_EQ(sink->sequence(), "blood");
  EXPECT_EQ(sink->sheetFrame(), 4);
  EXPECT_EQ(G().RAKOVINA_FRAME, 4);
  EXPECT_EQ(play::inventoryText(), "1 icoDollClear 2 icoZont 3 - 4 - 5 - 6 - 7 -");

  // Bloody for the rest of the chapter: no more water.
  hand();
  EXPECT_EQ(played("sndWater.ogg"), 1);
  EXPECT_EQ(sink->sequence(), "blood");
  reenter();
  EXPECT_EQ(sprite("rakovina")->sequence(), "blood");
}

// The reverse of the test above: the doll is selected at the press but not at the end, so neither
// the sink nor the doll changes.
TEST_F(VannaTest, TheDollDeselectedBeforeTheWaterStopsStaysBloody) {
  G().inventoryICO[0] = "icoDollBlood";
  enter();
  walkTo(kAtSink);
  ASSERT_TRUE(play::slot(game.h(), 1));
  hand();
  ASSERT_TRUE(play::slot(game.h(), 1));  // deselected
  game.h().advance(850);
  auto* sink = sprite("rakovina");
  EXPECT_EQ(sink->sequence(), "stop");
  EXPECT_FALSE(sink->isPlaying());
  EXPECT_EQ(G().RAKOVINA_FRAME, 1);
  EXPECT_EQ(G().inventoryICO[0], "icoDollBlood");
  // Dry again: the next press runs the water once more.
  game.h().audio().clearRecords();
  hand();
  EXPECT_EQ(played("sndWater.ogg"), 1);
}

TEST_F(VannaTest, LeftWhileTheWaterRunsTheWashEndsWithTheRoom) {
  G().inventoryICO[0] = "icoDollBlood";
  enter();
  walkTo(kAtSink);
  ASSERT_TRUE(play::slot(game.h(), 1));
  hand();
  game.enter("emptyRoom");
  // Longer than the water runs. G() outlives the room, so a wash finishing after the room was left
  // would show in the two values below.
  game.h().advance(900);
  EXPECT_EQ(G().RAKOVINA_FRAME, 1);
  EXPECT_EQ(G().inventoryICO[0], "icoDollBlood");
}

// Up into the bathtub from the bedroom's door, or down into it from the hall's.
TEST_F(VannaTest, TheBathtubKillsAfterTheBloodAndTheFace) {
  struct Case {
    const char* key;
    float dy;  // the knob's push
  };
  // Y grows downwards: from the upper door the hero is pushed down by +70, from the lower one up
  // by -70, so the tub is touched from both sides.
  for (const Case& c : {Case{"up", 70}, Case{"down", -70}}) {
    SCOPED_TRACE(c.key);
    auto fresh = testing::freshRoom(room, c.key);
    Game& g = *fresh;
    auto& h = g.h();
    auto* blood = h.find("bloodScreen");
    auto* face = h.find("scaryFaceHero");
    auto* tub = dynamic_cast<engine::Sprite*>(h.find("vanna"));
    h.audio().clearRecords();
    // Short pushes keep the moment of contact close to the moment it is noticed; the limit of 200
    // ends the loop if the tub is never reached.
    for (int i = 0; i < 200 && !blood->isVisible; ++i) play::joystick(h, 0, c.dy, 17);
    ASSERT_TRUE(blood->isVisible);
    // Taken when the blood is first seen, so slightly after the real contact. The times below are
    // counted from here.
    const double touched = h.now();
    EXPECT_EQ(tub->sequence(), "stop");
    EXPECT_FALSE(tub->isPlaying());
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndBubble.ogg"), 1);
    EXPECT_FALSE(face->isVisible);
    // The window flag stays 0, so the room still takes input and the hero can walk off in the next
    // step.
    EXPECT_EQ(G().OKNO, 0);

    // Walking away changes nothing.
    play::walk(h, 60, c.dy > 0 ? -100 : 230, 25);
    EXPECT_FALSE(face->isVisible);
    while (h.now() - touched < 510) h.step(1);
    EXPECT_TRUE(face->isVisible);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndDeathCry.ogg"), 1);
    ASSERT_TRUE(G().HERO);
    EXPECT_EQ(G().HERO->KILL, 0);
    // The touch is seen a frame or two after it happened.
    while (h.now() - touched < 760) h.step(1);
    ASSERT_TRUE(G().HERO);
    // He is still alive 760 ms after the touch was seen, and must be dead by about 800: the death
    // has its own delay after the face.
    EXPECT_EQ(G().HERO->KILL, 0);
    while (h.now() - touched < 800 && G().HERO && G().HERO->KILL == 0) h.step(1);
    h.step(2);
    // Contact sets the sequence off once; the bubbling is not played again before he dies.
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndBubble.ogg"), 1);
    EXPECT_FALSE(face->isVisible);
    EXPECT_TRUE(blood->isVisible);
    EXPECT_FALSE(G().HERO);  // the death step has taken him
    EXPECT_TRUE(h.find("heroDeadBody"));
    h.advance(2600);
    EXPECT_EQ(h.currentScene(), "gameOver");
  }
}

// Both the face and the death are delayed, and leaving must cancel both. The 1500 ms waited is
// well past the 800 by which he would have died.
TEST_F(VannaTest, LeftBeforeTheFaceTheBathtubKillsNobody) {
  enter();
  auto& h = game.h();
  auto* blood = h.find("bloodScreen");
  for (int i = 0; i < 200 && !blood->isVisible; ++i) play::joystick(h, 0, 70, 17);
  ASSERT_TRUE(blood->isVisible);
  h.audio().clearRecords();
  game.enter("emptyRoom");
  h.advance(1500);
  EXPECT_EQ(h.currentScene(), "emptyRoom");
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndDeathCry.ogg"), 0);
  // The audio records were cleared but the vibrations were not, so this also shows that the touch
  // itself does not vibrate.
  EXPECT_EQ(h.device().vibrations().size(), 0u);
}

TEST_F(VannaTest, TheHintFollowsTheToiletTheSinkThenThePool) {
  struct Case {
    int unitaz, rakovina, bloodPol;
    const char* hint;  // "" when none applies
  };
  // Each row finishes the object hinted at in the row before, which gives the order of the hints.
  // In the last row the toilet is at 2, its key showing but not taken, and even so no hint is
  // offered.
  const Case cases[] = {{1, 1, 1, "hintUnitaz.png"},
                        {3, 1, 2, "hintRakovina.png"},
                        {3, 4, 2, "hintVannaBlood.png"},
                        {2, 4, 3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    auto fresh = testing::freshRoom(room, "up", [&](GameState&) {
      G().UNITAZ_FRAME = c.unitaz;
      G().RAKOVINA_FRAME = c.rakovina;
      G().BLOODPOL_FRAME = c.bloodPol;
    });
    Game& g = *fresh;
    quov::testing::expectHintPicture(g, c.hint, false);
  }
}

TEST(VannaPicture, ScreenshotReadsAsTheBathroom) {
  // This game is made with drawing on and without the fixture, so the stubs and the spawn key are
  // set by hand, both before the room is entered.
  Game game(GameOptions{.draw = true});
  testing::addHouseStubs(game.app().scenes());
  G().HEROspawnXY = "up";
  game.enter("vanna");
  play::walk(game.h(), 120, -60);
  game.h().step(1);
  testing::expectScreenshot(game.h(), "vanna.png");
}

}  // namespace
}  // namespace quov
