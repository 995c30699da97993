// The kitchen played as a player would: walk to each object under the joystick, press
// the hand button with an item selected or not, run into the blade table's trap, leave
// by every door.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/physics/collision.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

// Circle offsets from which each object is in the hand's reach (and nothing else is).
constexpr Point kAtFridge{140, -140};
constexpr Point kAtMatches{-315, -90};
constexpr Point kAtCupboard{-214, -140};
constexpr Point kAtGrinder{-350, 115};
constexpr Point kAtPicture{280, -170};

std::vector<std::string> kitchenStubs() {
  std::vector<std::string> stubs = testing::houseStubs();
  stubs.push_back("garden");
  return stubs;
}
void addKitchenStubs(engine::SceneManager& scenes) { testing::addStubs(scenes, kitchenStubs()); }

class KitchenTest : public testing::RoomTest {
 protected:
  // Entered by the bedroom's left door unless told: the hero stands left of DoorRight.
  KitchenTest() : RoomTest({"kitchen", "right", kitchenStubs()}) {}

  // From the bedroom's door, round the stool and the blade table by their back.
  void walkFromRightTo(Point p) {
    walkTo({300, -100});
    if (p.x < 0) walkTo({-100, -100});
    walkTo(p);
  }
};

TEST_F(KitchenTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  for (const char* name : {"kartinaTrubi", "holodilnik", "kitchenShkaf", "stolMeat"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(sprite(name));
    EXPECT_EQ(sprite(name)->frame(), 1);
    EXPECT_FALSE(sprite(name)->isPlaying());
  }
  auto* table = sprite("kitchenStol");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->frame(), 1);
  EXPECT_FALSE(table->isPlaying());
  auto* trap = game.h().find("stolKnopka");
  ASSERT_TRUE(trap);
  // The trap is never drawn but has a body, so it can be run into without being seen.
  EXPECT_FALSE(trap->isVisible);
  EXPECT_TRUE(trap->body());
  EXPECT_TRUE(inRoom("spichki"));
  // Only the blade table, the stool, the grinder table and the hero are depth-sorted.
  std::multiset<std::string> sorted;
  // References in the table can be empty, hence the check. A multiset ignores the order of the
  // table but still notices an object entered twice.
  for (auto& ref : G().sortTable) {
    if (auto* o = ref.get()) sorted.insert(o->name);
  }
  // The empty string is the stool, which carries no name.
  EXPECT_EQ(sorted, (std::multiset<std::string>{"kitchenStol", "", "stolMeat", "HERO"}));
  // No close-up: the close button stays hidden.
  auto* close = game.h().find("btnCloseWindow");
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->visibleInTree());
}

TEST_F(KitchenTest, EachArrivalKeyPlacesTheHeroByItsDoor) {
  struct Case {
    const char* key;
    Point at;
  };
  for (const Case& c : {Case{"right", {380, 0}}, Case{"up", {0, -200}},
                        Case{"left", {-380, 0}}, Case{"down", {0, 230}}}) {
    SCOPED_TRACE(c.key);
    auto fresh = testing::freshRoom(room, c.key);
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.at.x, 0.01);
    EXPECT_NEAR(at->y, c.at.y, 0.01);
  }
}

TEST_F(KitchenTest, EachDoorLeadsOnWithItsSpawnKeyAndSlide) {
  const testing::DoorCase cases[] = {
      {"right", {{0, -150}, {0, -280}}, "prihogka", "down", "slideDown"},
      {"up", {{100, -100}, {100, 150}, {0, 200}, {0, 330}}, "garden", "up", "slideUp"},
      {"right",
       {{300, -100}, {-100, -100}, {-300, 20}, {-470, 20}},
       "prihogka",
       "right",
       "slideRight"},
      {"left", {{-300, -100}, {300, -100}, {300, 20}, {470, 20}}, "bedroom", "left", "slideLeft"},
  };
  testing::expectDoors(room, cases);
}

TEST_F(KitchenTest, TheFridgeTakesTheHandleOpensAndGivesTheOnlyHand) {
  // The bar is indexed from 0 but play::slot counts from 1, so the handle in inventoryICO[1] is
  // picked with slot 2 further down.
  G().inventoryICO[0] = "icoZont";
  G().inventoryICO[1] = "icoRuchkaHolodilnika";
  enter();
  auto& h = game.h();
  walkFromRightTo(kAtFridge);
  auto* fridge = sprite("holodilnik");
  // Held but not selected, then the wrong item: nothing, silently.
  h.audio().clearRecords();
  // The first press has nothing selected, the second has slot 1, the wrong item. Both must leave
  // the sprite and the saved frame at 1.
  play::hand(h);
  ASSERT_TRUE(play::slot(h, 1));
  play::hand(h);
  EXPECT_EQ(fridge->frame(), 1);
  EXPECT_EQ(G().HOLODILNIK_FRAME, 1);
  EXPECT_TRUE(sounds().empty());
  // The handle fits with a click and is used up.
  ASSERT_TRUE(play::slot(h, 2));
  play::hand(h);
  EXPECT_EQ(fridge->frame(), 2);
  EXPECT_EQ(G().HOLODILNIK_FRAME, 2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndButton.ogg"});
  // A selected slot would show a star after its item. None here means that the selection went
  // together with the handle.
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 - 3 - 4 - 5 - 6 - 7 -");
  // It opens on the hand.
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(fridge->frame(), 3);
  EXPECT_EQ(G().HOLODILNIK_FRAME, 3);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndHolodilnik.ogg"});

  // With a full bar the hand stays inside.
  auto saved = G().inventoryICO;
  // The bar was copied into saved just before, because this overwrites icoZont as well.
  fillBar();
  reenter();
  walkFromRightTo(kAtFridge);
  play::hand(h);
  // Looked up anew, because fridge still points to the sprite of the first visit.
  EXPECT_EQ(sprite("holodilnik")->frame(), 3);
  EXPECT_EQ(G().HOLODILNIK_FRAME, 3);

  G().inventoryICO = saved;
  reenter();
  walkFromRightTo(kAtFridge);
  play::hand(h);
  EXPECT_EQ(sprite("holodilnik")->frame(), 4);
  EXPECT_EQ(G().HOLODILNIK_FRAME, 4);
  // Two presses more than needed: the frame must stay at 4 and the bar must hold a single
  // icoHolodilnikRuka.
  play::hand(h);
  play::hand(h);
  EXPECT_EQ(sprite("holodilnik")->frame(), 4);
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoHolodilnikRuka 3 - 4 - 5 - 6 - 7 -");
}

TEST_F(KitchenTest, TheMatchesLeaveTheSinkIntoTheBarOnce) {
  fillBar();
  enter();
  walkFromRightTo(kAtMatches);
  play::hand(game.h());
  EXPECT_TRUE(inRoom("spichki"));
  EXPECT_EQ(G().SPICHKI_FRAME, 1);
  // Frees the last slot only, so index 6 is the one place the matches can go.
  G().inventoryICO[6].reset();
  reenter();
  walkFromRightTo(kAtMatches);
  play::hand(game.h());
  EXPECT_FALSE(inRoom("spichki"));
  EXPECT_EQ(G().SPICHKI_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[6], "icoSpichki");
  // The third visit shows that SPICHKI_FRAME at 2 keeps the matches from being placed again,
  // beyond their removal from the room just left.
  reenter();
  EXPECT_FALSE(inRoom("spichki"));
}

TEST_F(KitchenTest, TheCupboardOpensThenGivesTheWaterKeyWhichFreesTheGrinderHandle) {
  enter();
  auto& h = game.h();
  walkFromRightTo(kAtCupboard);
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(sprite("kitchenShkaf")->frame(), 2);
  EXPECT_EQ(G().KITCHENSHKAF_FRAME, 2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndKitchenShkaf.ogg"});
  // The first press only opened the door, from 1 to 2. This one hands over the key, from 2 to 3,
  // and the third must add nothing.
  play::hand(h);
  EXPECT_EQ(sprite("kitchenShkaf")->frame(), 3);
  EXPECT_EQ(G().KITCHENSHKAF_FRAME, 3);
  EXPECT_EQ(G().inventoryICO[0], "icoWaterKey");
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoWaterKey 2 - 3 - 4 - 5 - 6 - 7 -");

  // The grinder: nothing without the key selected; with it, even on a full bar, the
  // handle comes off.
  walkTo({-250, -100});
  walkTo({-250, 115});
  walkTo(kAtGrinder);
  // The key is in the bar but not selected, which must not be enough.
  play::hand(h);
  EXPECT_EQ(G().STOLMEAT_FRAME, 1);
  // Starts at 1 to keep the key in slot 0. With the other slots taken, the handle can only go
  // where the key was.
  for (size_t i = 1; i < G().inventoryICO.size(); ++i) G().inventoryICO[i] = "icoZont";
  reenter("left");  // by the entrance hall's right door, beside the grinder
  walkTo({-250, 115});
  walkTo(kAtGrinder);
  ASSERT_TRUE(play::slot(h, 1));
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(sprite("stolMeat")->frame(), 2);
  EXPECT_EQ(G().STOLMEAT_FRAME, 2);
  // Counts one sound by name, so others played by the same press do not matter. The records are
  // not cleared before the next press, so the count staying at 1 shows that press to be silent.
  EXPECT_EQ(testing::countOf(sounds(), "sndOtkrutil.ogg"), 1);
  EXPECT_EQ(G().inventoryICO[0], "icoMyasorubkaRuchka");
  play::hand(h);
  EXPECT_EQ(G().STOLMEAT_FRAME, 2);
  EXPECT_EQ(testing::countOf(sounds(), "sndOtkrutil.ogg"), 1);
}

TEST_F(KitchenTest, ThePipesPictureTakesBothPiecesInEitherOrder) {
  struct Case {
    const char* first;
    int between;
    const char* second;
    int firstSounds;  // the empty frame sounds once; the right piece once more
  };
  const Case cases[] = {{"icoKartinaTrubiLeft", 2, "icoKartinaTrubiRight", 1},
                        {"icoKartinaTrubiRight", 3, "icoKartinaTrubiLeft", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    auto fresh = testing::freshRoom(room, "right", [&](GameState&) {
      G().inventoryICO[0] = c.first;
      G().inventoryICO[1] = c.second;
    });
    Game& g = *fresh;
    auto& h = g.h();
    play::walk(h, kAtPicture.x, kAtPicture.y);
    auto* pic = dynamic_cast<engine::Sprite*>(h.find("kartinaTrubi"));
    ASSERT_TRUE(pic);
    // Pressed without a piece selected: it sounds and stays empty.
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(pic->frame(), 1);
    EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndKartinaTrubi.ogg"});
    // The second piece first does nothing at 1 when it is not the one selected.
    ASSERT_TRUE(play::slot(h, 1));
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(pic->frame(), c.between);
    EXPECT_EQ(G().KARTINATRUBI_FRAME, c.between);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndKartinaTrubi.ogg"), c.firstSounds);
    // Once a piece is in, a press without the other is silent.
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(pic->frame(), c.between);
    EXPECT_TRUE(testing::soundsPlayed(h).empty());
    ASSERT_TRUE(play::slot(h, 2));
    play::hand(h);
    EXPECT_EQ(pic->frame(), 4);
    EXPECT_EQ(G().KARTINATRUBI_FRAME, 4);
    EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndKartinaTrubi.ogg"});
    EXPECT_EQ(play::inventoryText(), "1 - 2 - 3 - 4 - 5 - 6 - 7 -");
    // Complete, it is silent.
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_TRUE(testing::soundsPlayed(h).empty());
  }
}

TEST_F(KitchenTest, FromTheGardenStraightUpIntoTheBladeTable) {
  enter("down");
  auto& h = game.h();
  h.audio().clearRecords();
  // Counted beforehand, so the check below asks for exactly one more vibration, whatever came
  // earlier.
  const size_t vibrations = h.device().vibrations().size();
  // Pushes straight up from the bottom door until the hero is gone. The limit of 120 pushes ends
  // the loop if the trap fails, and the assertion after it reports that.
  for (int i = 0; i < 120 && G().HERO; ++i) play::joystick(h, 0, -70, 17);
  ASSERT_FALSE(G().HERO);
  auto* body = sprite("heroDeadBody");
  ASSERT_TRUE(body);
  // The sheet's file tells this death from others that also leave a heroDeadBody.
  EXPECT_EQ(body->sheet().file(), "heroDeadRazrez_strip12.png");
  EXPECT_EQ(h.device().vibrations().size(), vibrations + 1);
  auto* table = sprite("kitchenStol");
  EXPECT_TRUE(table->isPlaying());
  // By now the blade has run to its last frame, but the room change has not begun. It begins
  // within the next 100, so both sides of the delay are checked.
  h.advance(450);
  EXPECT_FALSE(table->isPlaying());
  EXPECT_EQ(table->frame(), 6);
  EXPECT_EQ(testing::countOf(sounds(), "sndDeathCry.ogg"), 1);
  EXPECT_FALSE(game.app().scenes().isChanging());
  h.advance(100);
  EXPECT_TRUE(game.app().scenes().isChanging());
  h.advance(2000);
  EXPECT_EQ(h.currentScene(), "gameOver");
}

TEST_F(KitchenTest, AlongTheTablesFrontOnlyFarEnoughBelowTheTrapIsSafe) {
  struct Case {
    float y;  // the circle's offset below the table's centre
    bool dies;
  };
  for (const Case& c : {Case{90, false}, Case{78, true}}) {
    SCOPED_TRACE(c.y);
    auto fresh = testing::freshRoom(room, "left");
    Game& g = *fresh;
    play::walk(g.h(), -150, 200);
    play::walk(g.h(), -150, c.y);
    play::walk(g.h(), 150, c.y, 300);
    g.h().step(3);
    EXPECT_EQ(!G().HERO, c.dies);
    EXPECT_EQ(g.h().find("heroDeadBody") != nullptr, c.dies);
    if (!c.dies) EXPECT_NEAR(play::circleOffset()->x, 150, 1.5f);
  }
}

TEST_F(KitchenTest, TheTrapWithoutAHeroOnlySoundsAndAnotherVisitArmsItAgain) {
  enter("down");
  auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
  ASSERT_TRUE(room);
  auto* trap = game.h().find("stolKnopka");
  ASSERT_TRUE(trap);
  // With no hero left to walk into the trap, the collision event is made by hand below and given
  // straight to the room.
  G().HERO.reset();
  game.h().audio().clearRecords();
  room->heroCollision({.phase = engine::CollisionEvent::Phase::Began,
                       .self = G().HeroCircle,
                       .other = engine::Ref<engine::DisplayObject>(trap)});
  EXPECT_TRUE(sounds().empty());  // the blade sounds from its 1 ms step
  game.h().step(2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndBlade.ogg"});
  game.h().advance(500);
  // The blade still runs to its last frame; only the death and the change to the game over scene
  // are left out.
  EXPECT_EQ(sprite("kitchenStol")->frame(), 6);
  EXPECT_EQ(game.h().currentScene(), "kitchen");
  EXPECT_FALSE(game.app().scenes().isChanging());
  reenter("down");
  // The sprung blade is not remembered between visits, unlike the frames of the fridge or the
  // cupboard.
  EXPECT_EQ(sprite("kitchenStol")->frame(), 1);
  EXPECT_FALSE(sprite("kitchenStol")->isPlaying());
  for (int i = 0; i < 120 && G().HERO; ++i) play::joystick(game.h(), 0, -70, 17);
  EXPECT_FALSE(G().HERO);
}

TEST_F(KitchenTest, LeftAndEnteredAgainEveryObjectIsAsItWasLeft) {
  // The frames are set before the room is entered, as a chapter under way would hold them, and the
  // sprites must take them over when the room is built.
  G().HOLODILNIK_FRAME = 3;
  G().KITCHENSHKAF_FRAME = 2;
  G().STOLMEAT_FRAME = 2;
  G().KARTINATRUBI_FRAME = 3;
  G().SPICHKI_FRAME = 2;
  enter();
  EXPECT_EQ(sprite("holodilnik")->frame(), 3);
  EXPECT_EQ(sprite("kitchenShkaf")->frame(), 2);
  EXPECT_EQ(sprite("stolMeat")->frame(), 2);
  EXPECT_EQ(sprite("kartinaTrubi")->frame(), 3);
  EXPECT_FALSE(inRoom("spichki"));
}

TEST_F(KitchenTest, HideLogsEachOfItsPhases) {
  std::vector<std::string> lines;
  // The sink keeps a reference to the local lines, so it has to be taken off again before the test
  // ends. Matching at position 0 keeps only lines that begin with HIDE.
  engine::setLogSink([&](std::string_view l) {
    if (l.rfind("HIDE", 0) == 0) lines.emplace_back(l);
  });
  enter();
  game.enter("emptyRoom");
  engine::setLogSink(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"HIDE will", "HIDE did"}));
}

TEST_F(KitchenTest, HintsFollowThePictureThenTheFridgeThenTheGrinder) {
  struct Case {
    int picture, fridge, grinder;
    const char* hint;  // "" when none applies
  };
  const Case cases[] = {{3, 1, 1, "hintKartinaTrubi.png"},
                        {4, 1, 1, "hintHolodilnik.png"},
                        {4, 2, 1, "hintMyasorubka.png"},
                        {4, 4, 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    auto fresh = testing::freshRoom(room, "right", [&](GameState&) {
      G().KARTINATRUBI_FRAME = c.picture;
      G().HOLODILNIK_FRAME = c.fridge;
      G().STOLMEAT_FRAME = c.grinder;
    });
    Game& g = *fresh;
    // With no close-up of its own, the close button only ever closes the hint.
    quov::testing::expectHintPicture(g, c.hint, true);
  }
}

TEST(KitchenPicture, ScreenshotReadsAsTheKitchen) {
  Game game(GameOptions{.draw = true});
  addKitchenStubs(game.app().scenes());
  G().HEROspawnXY = "right";
  game.enter("kitchen");
  play::walk(game.h(), 150, -100);
  game.h().step(1);
  testing::expectScreenshot(game.h(), "kitchen.png");
}

}  // namespace
}  // namespace quov
