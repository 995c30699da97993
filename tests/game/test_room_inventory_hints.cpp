// The inventory bar and the hints, in the real game's bedroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/hint_table.h"
#include "runtime/hints.h"
#include "runtime/inventory.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using engine::Filter;
using testing::Game;
using testing::GameOptions;

// Fixture for the tests that need one bedroom visit: SetUp registers the stub scenes, enterWith
// fills the bar and opens the room, and slot() then reads the live bar. The order matters, because
// slot() and view() dereference objects that exist only once a room has been entered.
class BarTest : public ::testing::Test {
 protected:
  // Takes pairs of a slot number, counted from 1, and an icon name. The state is written under
  // names such as "inventory3ICO" before the room is entered, so the bar is built with the items
  // in place. It returns void because ASSERT_TRUE needs that.
  void enterWith(std::vector<std::pair<int, const char*>> items) {
    for (auto [n, item] : items) ASSERT_TRUE(G().set("inventory" + std::to_string(n) + "ICO", item));
    game.enter("bedroom");
  }
  // Slot numbers run from 1 to 7 as in the state's names, while the array starts at 0: slot(2) is
  // inventory[1].
  InventorySlot& slot(int n) { return *G().inventory[n - 1]; }
  // Gives the group that holds the level box, or the level box itself when it has no parent;
  // newObjectInventory is handed this group.
  engine::Group& view() { return G().levelBox->parent() ? *G().levelBox->parent() : *G().levelBox; }
  void SetUp() override { testing::addHouseStubs(game.app().scenes()); }
  Game game;
};

TEST_F(BarTest, APickUpFillsTheFirstGapAndFliesFromTheCentreToItsSlot) {
  enterWith({{1, "icoZont"}, {3, "icoSpichki"}});
  auto& h = game.h();
  // Drops whatever sounded on entering, so that the list checked below holds only the press's own
  // sound.
  h.audio().clearRecords();
  ASSERT_TRUE(play::hand(h));  // the bed gives the pot
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoGorshok 3 icoSpichki 4 - 5 - 6 - 7 -");
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndButton.ogg"});
  // This raw pointer serves the checks during the flight only. Once the item is used up the slot
  // lets go of the icon, so later checks ask slot(2).ico again.
  auto* ico = slot(2).ico.get();
  ASSERT_TRUE(ico);
  EXPECT_EQ(ico->name, "icoGorshok");
  EXPECT_EQ(static_cast<engine::Image*>(ico)->file(), "icoGorshok.png");
  EXPECT_EQ(slot(2).icoName, "icoGorshok");
  // It grows at the centre for 450 ms, then flies to the slot in 350 ms.
  EXPECT_NEAR(ico->x, 480, 0.01);
  EXPECT_NEAR(ico->y, 320, 0.01);
  // 440 ms is just short of the 450 ms of growth: the scale is almost at its peak of 0.9 and the
  // icon has not yet left the centre.
  h.advance(440);
  EXPECT_NEAR(ico->xScale, 0.9f, 0.03f);
  EXPECT_NEAR(ico->x, 480, 0.01);
  // Meanwhile the slot already holds it: it can be selected and used.
  ASSERT_TRUE(play::slot(h, 2));
  EXPECT_EQ(slot(2).press, 1);
  // Together with the 440 ms above this makes at least 840 ms, past the 450 + 350 = 800 ms of the
  // whole animation, so the icon must have landed, at half scale.
  h.advance(400);
  EXPECT_NEAR(ico->x, slot(2).x, 0.01);
  EXPECT_NEAR(ico->y, slot(2).y, 0.01);
  EXPECT_FLOAT_EQ(ico->xScale, 0.5f);
  // Slot 2 lies 140 left of the middle, at x = 340, and 50 above the bottom edge, at y = 590.
  EXPECT_NEAR(slot(2).x - 480, -140, 0.01);
  EXPECT_NEAR(slot(2).y, 640 - 50, 0.01);
  // Used up: a gap that the next pick-up fills again; nothing moves between slots.
  EXPECT_TRUE(testInventory("icoGorshok"));
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 - 3 icoSpichki 4 - 5 - 6 - 7 -");
  EXPECT_FALSE(slot(2).ico);
  // The brightness that marked the selection has to go with the item, or the empty slot would look
  // selected.
  EXPECT_EQ(slot(2).filter.type, Filter::Type::None);
  // Searching by name shows that the display object itself has left the scene, not merely the
  // slot's reference to it.
  EXPECT_EQ(h.findAll("icoGorshok").size(), 0u);
  ASSERT_TRUE(newObjectInventory("icoZub", view()));
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoZub 3 icoSpichki 4 - 5 - 6 - 7 -");
}

TEST_F(BarTest, AFullBarFlashesRedFor200MsAndTheBedKeepsItsPot) {
  enterWith({{1, "icoZont"}, {2, "icoSpichki"}, {3, "icoZub"}, {4, "icoSkull"},
             {5, "icoBigKey"}, {6, "icoSvechka"}, {7, "icoWaterKey"}});
  auto& h = game.h();
  // One slot is selected beforehand to see what the flash does to a filter that is already in use.
  ASSERT_TRUE(play::slot(h, 4));
  EXPECT_EQ(slot(4).filter.type, Filter::Type::Brightness);
  EXPECT_FLOAT_EQ(slot(4).filter.intensity, 0.3f);
  h.audio().clearRecords();
  ASSERT_TRUE(play::hand(h));
  // The global and the sprite must both stay at 1, the state that still holds the pot. If either
  // moved on without the item being stored, the room and its saved state would disagree.
  EXPECT_EQ(G().BED_FRAME, 1);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(h.find("bed"))->frame(), 1);
  EXPECT_TRUE(testing::soundsPlayed(h).empty());
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(slot(n).filter.type, Filter::Type::Monotone) << n;
    EXPECT_FLOAT_EQ(slot(n).filter.color.r, 1) << n;
  }
  // The two samples lie on either side of the 200 ms: still red at 150, clear at 150 + 70 = 220.
  h.advance(150);
  EXPECT_EQ(slot(1).filter.type, Filter::Type::Monotone);
  h.advance(70);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(slot(n).filter.type, Filter::Type::None) << n;
  // The selection survives the flash but no longer shows; a tap deselects it.
  EXPECT_EQ(slot(4).press, 1);
  ASSERT_TRUE(play::slot(h, 4));
  EXPECT_EQ(slot(4).press, 0);
  // With a slot freed the same press gives the pot.
  ASSERT_TRUE(play::slot(h, 6));
  ASSERT_TRUE(testInventory("icoSvechka"));
  play::hand(h);
  EXPECT_EQ(G().BED_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[5], "icoGorshok");
}

// Builds a new Game for each row instead of using the fixture, because the object's state must be
// set before the bedroom is entered.
TEST(FullBar, EveryGiftOfTheBedroomWaitsForAFreeSlot) {
  struct Case {
    const char* object;
    // An offset that may be negative, handed to play::walk; it is not a screen position.
    engine::Point circle;  // where the hero stands to reach it
    const char* global;
    int frame;             // the state that gives the item
    const char* item;
    int given;             // the state once it is taken
  };
  const Case cases[] = {
      {"bed", {0, 85}, "BED_FRAME", 1, "icoGorshok", 2},
      {"zerkalo", {280, -125}, "ZERKALO_FRAME", 3, "icoOskolokZerkala", 4},
      {"seif", {-320, -140}, "SEIF_FRAME", 2, "icoKrugPuzzle", 3},
  };
  const char* items[] = {"icoZont", "icoSpichki", "icoZub", "icoSkull", "icoBigKey",
                         "icoSvechka", "icoWaterKey"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Game game;
    testing::addHouseStubs(game.app().scenes());
    for (int n = 0; n < 7; ++n) G().set("inventory" + std::to_string(n + 1) + "ICO", items[n]);
    // Starts the object directly in its giving state, so the puzzle before it need not be played.
    G().set(c.global, std::to_string(c.frame));
    game.enter("bedroom");
    auto& h = game.h();
    play::walk(h, c.circle.x, c.circle.y);
    auto* obj = dynamic_cast<engine::Sprite*>(h.find(c.object));
    // Two refusals in a row show that the first one left the object ready to give. The 250 ms wait
    // outlasts the 200 ms flash, so the second press starts from a bar at rest.
    for (int attempt = 0; attempt < 2; ++attempt) {
      play::hand(h);
      EXPECT_EQ(obj->frame(), c.frame);
      EXPECT_EQ(toText(*G().get(c.global)), std::to_string(c.frame));
      EXPECT_EQ(G().OKNO, 0);  // the open safe shows no close-up
      h.advance(250);
    }
    // Slot 3 holds items[2], "icoZub". Once it is used up, slot 3 is the only gap, so the gift
    // must appear at inventoryICO[2].
    ASSERT_TRUE(play::slot(h, 3));
    ASSERT_TRUE(testInventory("icoZub"));
    play::hand(h);
    EXPECT_EQ(obj->frame(), c.given);
    EXPECT_EQ(toText(*G().get(c.global)), std::to_string(c.given));
    EXPECT_EQ(G().inventoryICO[2], c.item);
  }
}

TEST_F(BarTest, SelectionRules) {
  enterWith({{1, "icoZont"}, {2, "icoSpichki"}, {4, "icoZub"}});
  auto& h = game.h();
  // Writes the selection as seven digits with slot 1 first: "0100000" means that slot 2 alone is
  // selected.
  auto pressed = [&] {
    std::string s;
    for (int n = 1; n <= 7; ++n) s += slot(n).press ? '1' : '0';
    return s;
  };
  struct Step {
    int tap;
    const char* after;
  };
  // The rows build on one another and must keep their order: the second tap on slot 2 deselects
  // only because the row before selected it.
  const Step steps[] = {
      {3, "0000000"},  // an empty slot changes nothing
      {1, "1000000"},
      {3, "1000000"},  // ... not even the selection elsewhere
      {2, "0100000"},  // another item moves the selection
      {2, "0000000"},  // the selected one deselects
      {4, "0001000"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    ASSERT_TRUE(play::slot(h, s.tap));
    EXPECT_EQ(pressed(), s.after);
    // Outside a flash the filter mirrors press exactly, so a slot is bright if and only if it is
    // selected.
    for (int n = 1; n <= 7; ++n) {
      EXPECT_EQ(slot(n).filter.type, slot(n).press ? Filter::Type::Brightness : Filter::Type::None);
    }
  }
  // Not selected: false, nothing changes; absent: false.
  EXPECT_FALSE(testInventory("icoZont"));
  EXPECT_FALSE(testInventory("icoGorshok"));
  // The asterisk marks the selected item, here slot 4 from the last step. icoZont is therefore
  // present but not selected, and icoGorshok is absent: the two ways to be refused.
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoSpichki 3 - 4 icoZub* 5 - 6 - 7 -");
  // The matches serve again and again: without deletion they stay, selected.
  ASSERT_TRUE(play::slot(h, 2));
  // Passing false keeps the item and its selection, which is why the same call succeeds twice;
  // left out, the argument means deletion, as in the last call of this test.
  EXPECT_TRUE(testInventory("icoSpichki", false));
  EXPECT_TRUE(testInventory("icoSpichki", false));
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoSpichki* 3 - 4 icoZub 5 - 6 - 7 -");
  EXPECT_EQ(slot(2).filter.type, Filter::Type::Brightness);
  EXPECT_TRUE(slot(2).ico);
  // Used with deletion the item goes.
  EXPECT_TRUE(testInventory("icoSpichki"));
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 - 3 - 4 icoZub 5 - 6 - 7 -");
}

// The slot where the touch begins decides, not the one where it ends.
TEST_F(BarTest, ATouchThatOnlyEndsOnASlotSelectsNothingAndWindowsDoNotStopTheBar) {
  enterWith({{1, "icoZont"}});
  auto& h = game.h();
  auto c = slot(1).contentCentre();
  h.press(3, 480, 300);
  h.move(3, c.x, c.y);
  h.release(3, c.x, c.y);
  EXPECT_EQ(slot(1).press, 0);
  // A finger that begins on a slot and wanders off still selects on release.
  h.press(4, c.x, c.y);
  h.move(4, c.x + 200, c.y - 300);
  h.release(4, c.x + 200, c.y - 300);
  EXPECT_EQ(slot(1).press, 1);
  ASSERT_TRUE(play::button(h, "btnMenu"));
  ASSERT_EQ(G().OKNO, 1);
  // A tap toggles, so the selection made above dropping back to 0 proves that the tap reached the
  // bar while the window was open.
  ASSERT_TRUE(play::slot(h, 1));
  EXPECT_EQ(slot(1).press, 0);
}

TEST_F(BarTest, AnotherRoomShowsTheSameItemsInTheSameSlotsNoneSelected) {
  enterWith({{2, "icoZont"}, {5, "icoZub"}});
  // Selected before leaving, so that the missing asterisk after the return shows the selection was
  // dropped while the items kept their places.
  ASSERT_TRUE(play::slot(game.h(), 2));
  G().HEROspawnXY = "coordinates";
  game.enter("emptyRoom");
  game.enter("bedroom");
  EXPECT_EQ(play::inventoryText(), "1 - 2 icoZont 3 - 4 - 5 icoZub 6 - 7 -");
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(static_cast<bool>(slot(n).ico), n == 2 || n == 5);
  EXPECT_EQ(slot(2).ico->name, "icoZont");
}

// --- Hints ---

TEST(HintTable, BedroomRowsInOrder) {
  struct Case {
    int zerkalo, luk, seif, lestnica;
    const char* hint;  // "" for none
  };
  // The first unfinished object in the order mirror, hatch, safe, ladder decides. For {4, 3, 1, 2}
  // the mirror is done at 4 and the hatch is past 1, but the safe is still at 1, so the answer is
  // hintSeif whatever the ladder says. The mirror counts as unfinished up to 3.
  const Case cases[] = {
      {1, 1, 1, 1, "hintZerkalo"}, {3, 3, 3, 2, "hintZerkalo"}, {4, 1, 1, 1, "hintLuk"},
      {4, 1, 3, 2, "hintLuk"},     {4, 2, 1, 1, "hintSeif"},    {4, 3, 1, 2, "hintSeif"},
      {4, 2, 2, 1, "hintZont"},    {4, 3, 3, 1, "hintZont"},    {4, 2, 2, 2, ""},
      {4, 3, 3, 2, ""},
  };
  Game game;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zerkalo << c.luk << c.seif << c.lestnica);
    G().ZERKALO_FRAME = c.zerkalo;
    G().LUK_FRAME = c.luk;
    G().SEIF_FRAME = c.seif;
    G().WOODLESTNICA_FRAME = c.lestnica;
    auto hint = findHint(G(), "bedroom", false);
    // findHint returns an empty optional when no row applies; value_or turns that into the "" used
    // in the table.
    EXPECT_EQ(hint.value_or(""), c.hint);
  }
}

TEST(HintTable, ThirtyFourRowsForThirteenScenesAndNoneElsewhere) {
  // Several rows share a scene, and the set counts each scene name once.
  std::set<std::string_view> scenes;
  for (const HintRow& r : hintTable()) scenes.insert(r.scene);
  EXPECT_EQ(hintTable().size(), 34u);
  EXPECT_EQ(scenes.size(), 13u);
  Game game;
  for (const char* s : {"hospitalReanim", "prisonHall", "prisonTalk", "", "menu"}) {
    EXPECT_FALSE(findHint(G(), s, true)) << s;
  }
  EXPECT_EQ(findHint(G(), "cherdak", false).value_or(""), "hintKozel");
  G().KOZEL_FRAME = 4;
  G().GHOSTKARTINA_FRAME = 2;
  EXPECT_EQ(findHint(G(), "cherdak", false).value_or(""), "hintPentaTron");
  EXPECT_EQ(findHint(G(), "podval", true).value_or(""), "hintGhost");
  G().PUZZLEPODVAL_FRAME = 2;
  EXPECT_FALSE(findHint(G(), "podval", false));
  G().BLOODPOL_FRAME = 3;
  G().UNITAZ_FRAME = 2;
  G().RAKOVINA_FRAME = 4;
  EXPECT_FALSE(findHint(G(), "vanna", false));
  // Only this value steps back, from 3 to 2, and the hint returns: the blood row hangs on
  // BLOODPOL_FRAME while the other two objects stay finished.
  G().BLOODPOL_FRAME = 2;
  EXPECT_EQ(findHint(G(), "vanna", false).value_or(""), "hintVannaBlood");
}

// Fixture for the whole way from advert to picture. The logo scene must come first, since ready()
// has to find the game's listener in place; only then does the bedroom open.
class HintRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::addHouseStubs(game.app().scenes());
    // The logo screen starts the service with the game's listener.
    game.enter("logo");
    game.h().ads().ready();
    game.h().step(1);
    game.enter("bedroom");
    ASSERT_EQ(game.h().currentScene(), "bedroom");
  }
  engine::testing::Harness& h() { return game.h(); }
  // Counts the pictures in the scene by name, so one left behind would be noticed even after
  // G().PODSKAZKA was cleared.
  size_t pictures() { return h().findAll("PODSKAZKA").size(); }
  Game game;
};

TEST_F(HintRoad, ButtonAppearsWithOnePulseWhileAVideoIsReady) {
  auto* b = G().btnPodskazka.get();
  // The service is ready but no video is loaded yet, and that alone must not show the button.
  h().step(2);
  EXPECT_FALSE(b->isVisible);
  h().ads().loaded(engine::AdKind::RewardedVideo);
  h().step(1);
  ASSERT_TRUE(b->isVisible);
  // The pulse is measured against the button's own resting scale, not against 1.
  const float s0 = b->startScale;
  // The samples follow three legs of about 800 ms. At 790 the scale is 0.3 below rest; at 1190,
  // halfway up, it passes rest with the button turned by about 180 degrees; at 1600 it is 0.3
  // above; by 2410 it is back at rest with the rotation at 0 again.
  h().advance(790);
  EXPECT_NEAR(b->xScale, s0 - 0.3f, 0.02f);
  h().advance(400);
  EXPECT_NEAR(b->xScale, s0, 0.03f);
  EXPECT_NEAR(b->rotation, 180, 15);
  h().advance(410);
  EXPECT_NEAR(b->xScale, s0 + 0.3f, 0.02f);
  h().advance(810);
  EXPECT_FLOAT_EQ(b->xScale, s0);
  EXPECT_FLOAT_EQ(b->rotation, 0);
  // Visible, it does not pulse again.
  h().advance(500);
  EXPECT_FLOAT_EQ(b->xScale, s0);
  // Once the video is gone the button goes in the next frame.
  h().ads().show(engine::AdKind::RewardedVideo);
  h().step(1);
  EXPECT_FALSE(b->isVisible);
}

TEST_F(HintRoad, TheVideosEndOpensThePictureForTheRoomAsItStandsThen) {
  h().ads().loaded(engine::AdKind::RewardedVideo);
  h().step(1);
  ASSERT_TRUE(play::button(h(), "btnPodskazka"));
  ASSERT_TRUE(play::button(h(), "btnYes"));
  ASSERT_EQ(h().ads().shown(), engine::AdKind::RewardedVideo);
  // The mirror's shard was taken meanwhile (so the hint moves on to the hatch).
  G().ZERKALO_FRAME = 4;
  ASSERT_TRUE(h().ads().end());
  h().step(1);
  ASSERT_EQ(pictures(), 1u);
  auto* pic = G().PODSKAZKA.get();
  ASSERT_TRUE(pic);
  // The hint is chosen when the video ends, not when the button is pressed: with the mirror at 4
  // and the hatch still at 1 the table gives hintLuk, where the untouched room would have given
  // hintZerkalo.
  EXPECT_EQ(pic->file(), "hintLuk.png");
  EXPECT_NEAR(pic->x, 480, 0.01);
  EXPECT_NEAR(pic->y, 320, 0.01);
  EXPECT_FLOAT_EQ(pic->xScale, 0.9f);
  // The picture counts as an open window and shares the close button with the close-ups.
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(G().btnCloseWindow->isVisible);
  // A second end (another advert) opens no second picture.
  h().ads().loaded(engine::AdKind::Interstitial);
  h().ads().show(engine::AdKind::Interstitial);
  h().ads().end();
  h().step(1);
  EXPECT_EQ(pictures(), 1u);
  // The close button takes the picture away.
  ASSERT_TRUE(play::button(h(), "btnCloseWindow"));
  // Closing has to remove the object from the scene, clear the global reference and reset OKNO; a
  // window still marked open would block the next hint.
  EXPECT_EQ(pictures(), 0u);
  EXPECT_FALSE(G().PODSKAZKA);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(G().btnCloseWindow->isVisible);
}

TEST_F(HintRoad, NoPictureWithAWindowOpenOrOutsideARoom) {
  h().ads().loaded(engine::AdKind::Interstitial);
  // A close-up is open.
  play::walk(h(), -200, 200);
  play::hand(h());
  ASSERT_EQ(G().OKNO, 1);
  h().ads().show(engine::AdKind::Interstitial);
  h().ads().end();
  h().step(1);
  EXPECT_EQ(pictures(), 0u);
  // Closes the close-up first, so that in the menu an open close-up cannot be what prevents the
  // picture.
  ASSERT_TRUE(play::button(h(), "btnCloseWindow"));
  // In the menu (any end of playback still counts, but there is no room).
  ASSERT_TRUE(play::button(h(), "btnMenu"));
  ASSERT_TRUE(play::button(h(), "btnYes"));
  h().step(3);
  ASSERT_EQ(h().currentScene(), "menu");
  h().ads().loaded(engine::AdKind::Interstitial);
  h().ads().show(engine::AdKind::Interstitial);
  h().ads().end();
  h().step(1);
  EXPECT_EQ(pictures(), 0u);
  EXPECT_FALSE(G().PODSKAZKA);
}

TEST_F(HintRoad, TheReadyServiceIsAskedForAnInterstitialAndABanner) {
  const auto& calls = h().ads().calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "load interstitial"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "load banner"), calls.end());
  // Readiness alone must not request a rewarded video; finding the end of the list means that no
  // such call was recorded.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "load rewardedVideo"), calls.end());
}

}  // namespace
}  // namespace quov
