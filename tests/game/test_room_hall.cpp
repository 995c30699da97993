// The hall played as a player would: walk to each object under the joystick, press the
// hand button with an item selected or not, step on the cupboard's plate, use the doors.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/physics/collision.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "runtime/mathx.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// Circle offsets from which each object is in the hand's reach (and nothing else is).
constexpr engine::Point kAtChest{-200, 100};
constexpr engine::Point kAtArmchair{90, 15};
constexpr engine::Point kAtPicture{-160, -170};
constexpr engine::Point kAtTv{160, -125};
constexpr engine::Point kAtPipesPiece{-305, -170};
constexpr engine::Point kAtCupboardSide{140, 100};
// The felled cupboard leaves a narrow lane above the lower wall, where the candle lies.
constexpr float kCandleLaneY = 246.5f;
// Reach this point along the lane: drop to kCandleLaneY at x = 120 first, then go sideways to x =
// 165, as the candle tests do.
constexpr engine::Point kAtCandle{165, kCandleLaneY};

class HallTest : public testing::RoomTest {
 protected:
  HallTest() : RoomTest({"hall", "down", testing::houseStubs()}) {}

  // Up the middle of the room first, clear of every object, then on to the point.
  void walkFromDoorTo(engine::Point p) {
    walkTo({0, 200});
    if (p.y < 0) walkTo({0, -100});
    walkTo(p);
  }
};

TEST_F(HallTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  auto* tv = sprite("tvset");
  ASSERT_TRUE(tv);
  EXPECT_EQ(tv->sequence(), "off");
  // sheetFrame() counts within the whole image strip while frame() counts within the running
  // sequence, so this pins the picture actually shown.
  EXPECT_EQ(tv->sheetFrame(), 1);
  EXPECT_FALSE(shown("tvGlaz"));
  auto* shkaf = sprite("hallShkaf");
  ASSERT_TRUE(shkaf);
  EXPECT_EQ(shkaf->sequence(), "play");
  EXPECT_EQ(shkaf->sheetFrame(), 1);
  EXPECT_FALSE(shkaf->isPlaying());
  EXPECT_FLOAT_EQ(shkaf->anchorY, 0.15f);
  auto* plate = game.h().find("shafKnopka");
  ASSERT_TRUE(plate);
  // The plate is unseen but still has a physics body, which is what lets the hero's circle set it
  // off.
  EXPECT_FALSE(plate->isVisible);
  EXPECT_TRUE(plate->body());
  EXPECT_FALSE(game.h().find("svechka"));
  EXPECT_EQ(sprite("hallKartina")->sequence(), "play");
  EXPECT_EQ(sprite("hallKartina")->frame(), 1);
  EXPECT_TRUE(inRoom("icoKartinaTrubiLeft"));
  EXPECT_EQ(sprite("sunduk")->frame(), 1);
  EXPECT_EQ(sprite("kreslo1")->frame(), 1);
  // The sorted objects and the hero; the picture, television and pipes piece lie beneath.
  std::set<std::string> sorted;
  for (auto& ref : G().sortTable) {
    // Entries are references that can be empty, and the set swallows duplicates. The size check
    // further down is what catches a dead or repeated entry.
    if (auto* o = ref.get()) sorted.insert(o->name);
  }
  EXPECT_EQ(sorted, (std::set<std::string>{"sunduk", "kreslo1", "kreslo2", "divan", "hallShkaf",
                                           "HERO"}));
  EXPECT_EQ(G().sortTable.size(), 6u);
  // The hall has no close-up: the close button stays hidden and the hand opens nothing.
  EXPECT_FALSE(shown("btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(HallTest, EachArrivalKeyPlacesTheHeroByItsDoor) {
  struct Case {
    const char* key;
    engine::Point at;
  };
  for (const Case& c : {Case{"down", {0, 230}}, Case{"up", {0, -200}}, Case{"right", {380, 0}},
                        Case{"left", {-380, 0}}}) {
    SCOPED_TRACE(c.key);
    auto fresh = testing::freshRoom(room, c.key);
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.at.x, 0.01);
    EXPECT_NEAR(at->y, c.at.y, 0.01);
  }
}

TEST_F(HallTest, EachDoorLeadsOnWithItsSpawnKeyAndSlide) {
  const testing::DoorCase cases[] = {
      {"down", {{0, 200}, {0, -280}}, "vanna", "down", "slideDown"},
      {"up", {{0, 330}}, "bedroom", "up", "slideUp"},
      {"right", {{-470, 20}}, "vanna", "right", "slideRight"},
      {"left", {{470, 20}}, "vanna", "left", "slideLeft"},
  };
  testing::expectDoors(room, cases);
}

// The chest and the armchair: an item opens each, the next press gives what is inside.
TEST_F(HallTest, ChestAndArmchairTakeTheirItemThenGiveTheirOwn) {
  struct Case {
    const char* object;
    engine::Point at;
    const char* needs;
    const char* gives;
    const char* sound;
    int GameState::*frame;
  };
  const Case cases[] = {
      {"sunduk", kAtChest, "icoKeySunduk", "icoRuchkaHolodilnika", "sndOpenChest.ogg",
       &GameState::SUNDUK_FRAME},
      {"kreslo1", kAtArmchair, "icoOskolokZerkala", "icoPodvalKey", "sndCutting.ogg",
       &GameState::KRESLO_FRAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    auto fresh = testing::freshRoom(room, "down", [&](GameState&) {
      G().inventoryICO[0] = "icoZont";
      G().inventoryICO[1] = c.needs;
    });
    Game& g = *fresh;
    auto& h = g.h();
    auto* obj = dynamic_cast<engine::Sprite*>(h.find(c.object));
    ASSERT_TRUE(obj);
    auto at = play::walk(h, 0, 200);
    at = play::walk(h, c.at.x, c.at.y);
    ASSERT_TRUE(at);
    ASSERT_NEAR(at->x, c.at.x, 1.5f);
    ASSERT_NEAR(at->y, c.at.y, 1.5f);

    // Held but not selected, then the wrong item selected: nothing, silently.
    h.audio().clearRecords();
    play::hand(h);
    ASSERT_TRUE(play::slot(h, 1));
    play::hand(h);
    EXPECT_EQ(G().*c.frame, 1);
    EXPECT_EQ(obj->frame(), 1);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), c.sound), 0);
    EXPECT_EQ(play::inventoryText(),
              std::string("1 icoZont* 2 ") + c.needs + " 3 - 4 - 5 - 6 - 7 -");

    ASSERT_TRUE(play::slot(h, 2));
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(G().*c.frame, 2);
    EXPECT_EQ(obj->frame(), 2);
    EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{c.sound});
    EXPECT_EQ(play::inventoryText(), "1 icoZont 2 - 3 - 4 - 5 - 6 - 7 -");

    // With a full bar the bar flashes and the object keeps what it holds.
    auto saved = G().inventoryICO;
    for (auto& ico : G().inventoryICO) ico = "icoZont";
    g.enter("emptyRoom");
    G().HEROspawnXY = "down";
    g.enter("hall");
    obj = dynamic_cast<engine::Sprite*>(h.find(c.object));
    EXPECT_EQ(obj->frame(), 2);
    play::walk(h, 0, 200);
    play::walk(h, c.at.x, c.at.y);
    play::hand(h);
    EXPECT_EQ(G().*c.frame, 2);
    EXPECT_EQ(obj->frame(), 2);

    // A free slot: the same press works.
    G().inventoryICO = saved;
    g.enter("emptyRoom");
    G().HEROspawnXY = "down";
    g.enter("hall");
    obj = dynamic_cast<engine::Sprite*>(h.find(c.object));
    play::walk(h, 0, 200);
    play::walk(h, c.at.x, c.at.y);
    play::hand(h);
    EXPECT_EQ(G().*c.frame, 3);
    EXPECT_EQ(obj->frame(), 3);
    EXPECT_EQ(G().inventoryICO[1], c.gives);
    play::hand(h);  // nothing more inside
    EXPECT_EQ(G().*c.frame, 3);
    EXPECT_EQ(play::inventoryText(),
              std::string("1 icoZont 2 ") + c.gives + " 3 - 4 - 5 - 6 - 7 -");
  }
}

TEST_F(HallTest, TheTelevisionTogglesAndKeepsItsStateAcrossVisitsUntilAGameOver) {
  enter();
  auto& h = game.h();
  walkFromDoorTo(kAtTv);
  h.audio().clearRecords();
  play::hand(h);
  auto* tv = sprite("tvset");
  auto* eye = sprite("tvGlaz");
  // The values run against intuition: 0 means on and 1 means off.
  EXPECT_EQ(G().TVSET_FRAME, 0);
  EXPECT_EQ(tv->sequence(), "play");
  EXPECT_TRUE(tv->isPlaying());
  EXPECT_TRUE(shown("tvGlaz"));
  EXPECT_TRUE(eye->isPlaying());
  EXPECT_EQ(eye->frame(), 1);
  h.advance(500);
  // Accepts sheet frames 2 to 4 because the animation loops through them; frame 1 is the picture
  // of the set switched off.
  EXPECT_GE(tv->sheetFrame(), 2);
  EXPECT_LE(tv->sheetFrame(), 4);
  EXPECT_GT(eye->frame(), 1);
  play::hand(h);
  EXPECT_EQ(G().TVSET_FRAME, 1);
  EXPECT_EQ(tv->sequence(), "off");
  EXPECT_EQ(tv->sheetFrame(), 1);
  EXPECT_FALSE(shown("tvGlaz"));
  EXPECT_FALSE(eye->isPlaying());
  EXPECT_EQ(testing::countOf(sounds(), "sndButton.ogg"), 2);

  // On, out and back in: still on, the eye watching.
  play::hand(h);
  game.enter("emptyRoom");
  enter();
  EXPECT_EQ(sprite("tvset")->sequence(), "play");
  EXPECT_TRUE(sprite("tvset")->isPlaying());
  EXPECT_TRUE(shown("tvGlaz"));
  EXPECT_TRUE(sprite("tvGlaz")->isPlaying());

  // A restart of the chapter puts it off again.
  createVariables(G(), randomGenerator());
  game.enter("emptyRoom");
  enter();
  EXPECT_EQ(sprite("tvset")->sequence(), "off");
  EXPECT_FALSE(shown("tvGlaz"));
}

TEST_F(HallTest, ThePicturePlaysOnceThenGivesTheGhostPicture) {
  enter();
  auto& h = game.h();
  walkFromDoorTo(kAtPicture);
  h.audio().clearRecords();
  play::hand(h);
  auto* pic = sprite("hallKartina");
  // The state moves to 2 at the press, not when the animation ends.
  EXPECT_EQ(G().HALLKARTINA_FRAME, 2);
  EXPECT_TRUE(pic->isPlaying());
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndHorror.ogg"});
  // While it plays a press does nothing.
  h.advance(150);
  // Guards the premise of the next press: had the animation already ended, that press would take
  // the picture instead of being ignored.
  ASSERT_TRUE(pic->isPlaying());
  play::hand(h);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(pic->sequence(), "play");
  EXPECT_EQ(testing::countOf(sounds(), "sndHorror.ogg"), 1);
  // 150 + 400 = 550 ms after the press the animation has run out and holds its last frame.
  h.advance(400);
  EXPECT_FALSE(pic->isPlaying());
  EXPECT_EQ(pic->frame(), 6);

  // Back later before taking it: resting on frame 6.
  game.enter("emptyRoom");
  enter();
  pic = sprite("hallKartina");
  EXPECT_EQ(pic->sequence(), "play");
  EXPECT_EQ(pic->frame(), 6);
  EXPECT_FALSE(pic->isPlaying());
  walkFromDoorTo(kAtPicture);
  play::hand(h);
  EXPECT_EQ(G().HALLKARTINA_FRAME, 3);
  EXPECT_EQ(pic->sequence(), "vzyali");
  EXPECT_EQ(pic->sheetFrame(), 7);
  EXPECT_EQ(G().inventoryICO[0], "icoGhostKartina");
  // Pressing at the emptied frame must not hand out a second copy.
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoGhostKartina 2 - 3 - 4 - 5 - 6 - 7 -");
  game.enter("emptyRoom");
  enter();
  EXPECT_EQ(sprite("hallKartina")->sequence(), "vzyali");
}

TEST_F(HallTest, ThePictureOnFrameSixWaitsForAFreeSlot) {
  // Starts from the state after the animation, so the picture rests on frame 6 at once and the
  // first press tries to take it.
  G().HALLKARTINA_FRAME = 2;
  fillBar();
  enter();
  walkFromDoorTo(kAtPicture);
  play::hand(game.h());
  EXPECT_EQ(G().HALLKARTINA_FRAME, 2);
  EXPECT_EQ(sprite("hallKartina")->frame(), 6);
}

TEST_F(HallTest, ThePipesPieceUnderTheSofaIsTakenOnceAndWaitsForAFreeSlot) {
  fillBar();
  enter();
  walkFromDoorTo(kAtPipesPiece);
  play::hand(game.h());
  EXPECT_TRUE(inRoom("icoKartinaTrubiLeft"));
  EXPECT_EQ(G().LEFTKARTINATRUBI_FRAME, 1);
  // Index 3 becomes the only free slot, so the piece must turn up exactly there.
  G().inventoryICO[3].reset();
  game.enter("emptyRoom");
  enter();
  walkFromDoorTo(kAtPipesPiece);
  play::hand(game.h());
  EXPECT_FALSE(inRoom("icoKartinaTrubiLeft"));
  EXPECT_EQ(G().LEFTKARTINATRUBI_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[3], "icoKartinaTrubiLeft");
  game.enter("emptyRoom");
  enter();
  EXPECT_FALSE(inRoom("icoKartinaTrubiLeft"));
}

TEST_F(HallTest, ThePlateKillsWithTheCupboardsFallWhileItStands) {
  enter();
  auto& h = game.h();
  walkTo({0, 200});
  // Stays low along y = 200 to get beneath the plate without touching it; up is negative y, so the
  // joystick then pushes him into it.
  walkTo({200, 200});
  ASSERT_TRUE(G().HERO);
  h.audio().clearRecords();
  const size_t vibrations = h.device().vibrations().size();
  // Up into the plate, a step at a time, until the death step has run.
  for (int i = 0; i < 60 && G().HERO; ++i) play::joystick(h, 0, -70, 17);
  ASSERT_FALSE(G().HERO);
  auto* body = sprite("heroDeadBody");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->sheet().file(), "heroDead_strip12.png");
  EXPECT_EQ(h.device().vibrations().size(), vibrations + 1);
  auto* shkaf = sprite("hallShkaf");
  EXPECT_EQ(shkaf->sequence(), "play");
  EXPECT_TRUE(shkaf->isPlaying());
  h.advance(440);
  EXPECT_EQ(shkaf->frame(), 3);
  // The deadly fall plays "play", not "down", and leaves the stored state at 1, so the cupboard
  // does not count as felled.
  EXPECT_EQ(G().HALLSHKAF_FRAME, 1);
  EXPECT_EQ(testing::countOf(sounds(), "sndDeathCry.ogg"), 1);
  // The game-over screen follows, 500 ms after the death.
  EXPECT_FALSE(game.app().scenes().isChanging());
  // 440 ms after the death nothing has changed yet; 440 + 100 = 540 ms is past the 500 ms mark.
  h.advance(100);
  EXPECT_TRUE(game.app().scenes().isChanging());
  h.advance(2000);
  EXPECT_EQ(h.currentScene(), "gameOver");
}

TEST_F(HallTest, TheTrapSetsNoKillWithoutAHero) {
  enter();
  auto* plate = game.h().find("shafKnopka");
  ASSERT_TRUE(plate);
  auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
  ASSERT_TRUE(room);
  G().HERO.reset();
  game.h().audio().clearRecords();
  // The contact is handed straight to the room, since without a hero nobody can walk onto the
  // plate. Its sound still plays, but no death or scene change may follow.
  room->heroCollision({.phase = engine::CollisionEvent::Phase::Began,
                       .self = G().HeroCircle,
                       .other = engine::Ref<engine::DisplayObject>(plate)});
  game.h().step(2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndPiki.ogg"});
  EXPECT_EQ(game.h().currentScene(), "hall");
  EXPECT_FALSE(game.app().scenes().isChanging());
}

TEST_F(HallTest, FelledByHandTheCupboardLeavesACandleAndThePlateIsGone) {
  enter();
  auto& h = game.h();
  walkTo({0, 200});
  walkTo(kAtCupboardSide);
  h.audio().clearRecords();
  play::hand(h);
  auto* shkaf = sprite("hallShkaf");
  EXPECT_EQ(shkaf->sequence(), "down");
  EXPECT_TRUE(shkaf->isPlaying());
  EXPECT_EQ(G().HALLSHKAF_FRAME, 2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndSkafDown.ogg"});
  // The plate goes at the press itself, not when the fall ends, so it cannot kill while the
  // cupboard is coming down.
  EXPECT_FALSE(h.find("shafKnopka"));
  // A second press while it falls and after does nothing more.
  play::hand(h);
  EXPECT_EQ(testing::countOf(sounds(), "sndSkafDown.ogg"), 1);

  // The candle is there 300 ms after the fall.
  EXPECT_FALSE(h.find("svechka"));
  h.advance(200);
  EXPECT_FALSE(h.find("svechka"));
  EXPECT_EQ(G().HALLSVECHKA_FRAME, 1);
  // The checks bracket the 300 ms: no candle at 200, one at 200 + 150 = 350. The stored candle
  // state turns to 2 only when it appears.
  h.advance(150);
  auto* candle = h.find("svechka");
  ASSERT_TRUE(candle);
  EXPECT_EQ(candle->parent(), G().levelBox.get());
  EXPECT_FLOAT_EQ(candle->rotation, 190);
  EXPECT_EQ(G().HALLSVECHKA_FRAME, 2);
  EXPECT_EQ(shkaf->sheetFrame(), 6);
  EXPECT_FALSE(shkaf->isPlaying());

  // Where the plate was is now under the felled cupboard: walking at it is safe.
  walkTo({120, kCandleLaneY});
  walkTo({200, kCandleLaneY});
  play::walk(h, 200, 165, 120);
  h.step(5);
  ASSERT_TRUE(G().HERO);
  EXPECT_EQ(G().HERO->KILL, 0);
  // The walk aimed at y = 165, but the felled cupboard's body holds him below y = 200.
  EXPECT_GT(play::circleOffset()->y, 200);

  // Back later: felled on sheet frame 6, the candle still lying; then it is taken.
  game.enter("emptyRoom");
  enter();
  shkaf = sprite("hallShkaf");
  EXPECT_EQ(shkaf->sequence(), "down");
  EXPECT_EQ(shkaf->sheetFrame(), 6);
  EXPECT_FALSE(h.find("shafKnopka"));
  ASSERT_TRUE(h.find("svechka"));
  walkTo({120, 200});
  walkTo({120, kCandleLaneY});
  walkTo(kAtCandle);
  play::hand(h);
  // Searching the whole tree is enough here, because the bar's icon has a different name,
  // "icoSvechka".
  EXPECT_FALSE(h.find("svechka"));
  EXPECT_EQ(G().HALLSVECHKA_FRAME, 3);
  EXPECT_EQ(G().inventoryICO[0], "icoSvechka");
  game.enter("emptyRoom");
  enter();
  EXPECT_FALSE(h.find("svechka"));
}

TEST_F(HallTest, TheCandleWaitsForAFreeSlot) {
  // Both values are needed to start after the fall: 2 for the cupboard is felled, 2 for the candle
  // is lying in the room.
  G().HALLSHKAF_FRAME = 2;
  G().HALLSVECHKA_FRAME = 2;
  fillBar();
  enter();
  walkTo({120, 200});
  walkTo({120, kCandleLaneY});
  walkTo(kAtCandle);
  play::hand(game.h());
  EXPECT_TRUE(game.h().find("svechka"));
  EXPECT_EQ(G().HALLSVECHKA_FRAME, 2);
}

TEST_F(HallTest, LeftWithinTheFallTheCandleStepEndsWithTheRoom) {
  enter();
  walkTo({0, 200});
  walkTo(kAtCupboardSide);
  play::hand(game.h());
  game.enter("emptyRoom");
  // Runs past the 300 ms at which the candle would have appeared. The state staying at 1 shows
  // that the pending step was dropped with the room.
  game.h().advance(400);
  EXPECT_EQ(G().HALLSVECHKA_FRAME, 1);
}

TEST_F(HallTest, TheArmchairsHintComesFirst) {
  struct Case {
    int kreslo, sunduk, shkaf;
    const char* hint;  // "" when none applies
  };
  const Case cases[] = {{1, 3, 2, "hintKreslo.png"},
                        {3, 1, 1, "hintSunduk.png"},
                        {3, 3, 1, "hintHallShkaf.png"},
                        {2, 2, 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    auto fresh = testing::freshRoom(room, "down", [&](GameState&) {
      G().KRESLO_FRAME = c.kreslo;
      G().SUNDUK_FRAME = c.sunduk;
      G().HALLSHKAF_FRAME = c.shkaf;
    });
    Game& g = *fresh;
    // With no close-up of its own, the close button only ever closes the hint.
    quov::testing::expectHintPicture(g, c.hint, true);
  }
}

TEST(HallPicture, ScreenshotReadsAsTheHall) {
  Game game(GameOptions{.draw = true});
  testing::addHouseStubs(game.app().scenes());
  G().TVSET_FRAME = 0;
  G().HEROspawnXY = "down";
  game.enter("hall");
  play::walk(game.h(), 0, 200);
  play::walk(game.h(), 0, 20);
  game.h().step(1);
  testing::expectScreenshot(game.h(), "hall.png");
}

}  // namespace
}  // namespace quov
