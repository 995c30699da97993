// The hospital bathroom played as a player would: the bath unblocked with the plunger,
// the brain and the air element taken, the curtain drawn from its safe side, the corpse
// on the toilet that kills, the door back to the hall.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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

// Circle offsets from the room's centre; the hero's figure stands 35 above his circle.
constexpr engine::Point kAtBath{50, 235};            // the bath alone
constexpr engine::Point kRightOfCurtain{420, -170};  // the curtain alone
// Lies between the two spots around it and is in reach of both objects, so that one tap can be
// shown to act on the curtain and the corpse together.
constexpr engine::Point kBetween{310, -170};         // the curtain and the corpse
constexpr engine::Point kAtCorpse{220, -140};        // the corpse alone
constexpr engine::Point kAtPot{410, 200};            // the air element alone

class HospitalVannaTest : public testing::RoomTest {
 protected:
  HospitalVannaTest() : RoomTest({"hospitalVanna", "left", {"hospitalHall", "hospitalPrihogka"}}) {}
  // Out of the doorway into the open middle, then round the bath's right end.
  void walkFromDoorTo(engine::Point p) {
    walkTo({-300, 60});
    walkTo({0, 0});
    if (p.y > 100) walkTo({200, 0});
    if (p.x < 150 && p.y > 100) walkTo({200, p.y});
    walkTo(p);
  }
  // The air element lying in the room (its icon in the bar carries the same name).
  bool onPot() { return G().levelBox && G().levelBox->find("icoAirElement"); }
};

TEST_F(HospitalVannaTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, -376, 0.01);
  EXPECT_NEAR(at->y, 31, 0.01);
  EXPECT_TRUE(G().DoorLeft);
  EXPECT_FALSE(G().DoorUp);
  EXPECT_FALSE(G().DoorDown);
  EXPECT_FALSE(G().DoorRight);

  EXPECT_EQ(sprite("vannaDeath")->frame(), 1);
  EXPECT_EQ(sprite("zanavesWater")->frame(), 1);
  EXPECT_EQ(sprite("zerkalo")->frame(), 4);
  EXPECT_EQ(sprite("rakovina")->sequence(), "stop");
  auto* corpse = sprite("heroUnitazDead");
  EXPECT_EQ(corpse->sequence(), "parazit");
  EXPECT_TRUE(corpse->isPlaying());
  auto* sign = game.h().find("znakElementsPuzzle");
  ASSERT_TRUE(sign);
  // The stored value itself is the angle of the sign, so the sign and the saved state must agree.
  EXPECT_FLOAT_EQ(sign->rotation, static_cast<float>(G().WATER_ELEMENT_FRAME));
  EXPECT_TRUE(onPot());
  EXPECT_TRUE(game.h().find("timeVanna"));
  // The curtain is drawn over the sign.
  auto* level = G().levelBox.get();
  EXPECT_GT(level->indexOf(*game.h().find("zanavesWater")), level->indexOf(*sign));

  std::set<std::string> sorted;
  for (auto& ref : G().sortTable) {
    if (auto* o = ref.get()) sorted.insert(o->name);
  }
  EXPECT_EQ(sorted, (std::set<std::string>{"gorshokHospital", "icoAirElement", "vannaDeath",
                                           "HERO"}));
  // The set would hide a duplicate and the loop skips null references, so the size is checked on
  // its own.
  EXPECT_EQ(G().sortTable.size(), 4u);
  // No close-up here; the hint is offered while the bath is still blocked.
  EXPECT_FALSE(game.h().find("btnCloseWindow")->isVisible);
  EXPECT_TRUE(showPodskazka(0));
}

TEST_F(HospitalVannaTest, ThePlungerUnblocksTheBathTheSkullShowsThenTheBrainComesOut) {
  G().inventoryICO[0] = "icoVantuz";
  enter();
  auto& h = game.h();
  walkFromDoorTo(kAtBath);
  auto* bath = sprite("vannaDeath");

  // Held but not selected: nothing, silently, and the plunger stays.
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(bath->frame(), 1);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(G().inventoryICO[0], "icoVantuz");

  ASSERT_TRUE(play::slot(h, 1));
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(bath->frame(), 2);
  EXPECT_EQ(G().VANNADEATH_FRAME, 2);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndVantuz.ogg"});
  EXPECT_FALSE(showPodskazka(0));

  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(bath->frame(), 3);
  EXPECT_EQ(G().VANNADEATH_FRAME, 3);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndVannaSkull.ogg"});

  play::hand(h);
  // The brain lands in the first slot because using the plunger had emptied it.
  EXPECT_EQ(bath->frame(), 4);
  EXPECT_EQ(G().VANNADEATH_FRAME, 4);
  EXPECT_EQ(G().inventoryICO[0], "icoBrain");

  h.audio().clearRecords();
  play::hand(h);
  h.step(40);
  EXPECT_EQ(bath->frame(), 4);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(G().inventoryICO[1], std::nullopt);
}

TEST_F(HospitalVannaTest, AFullBarLeavesTheBrainInTheBathAndTheElementOnThePot) {
  // State 3 is the one in which the next tap gives the brain, so this test needs no plunger.
  G().VANNADEATH_FRAME = 3;
  fillBar();
  enter();
  auto& h = game.h();
  walkFromDoorTo(kAtBath);
  play::hand(h);
  h.step(5);
  EXPECT_EQ(sprite("vannaDeath")->frame(), 3);
  EXPECT_EQ(G().VANNADEATH_FRAME, 3);

  walkTo({200, 235});
  walkTo(kAtPot);
  play::hand(h);
  h.step(5);
  EXPECT_TRUE(onPot());
  EXPECT_EQ(G().ICOAIRELEMENT_FRAME, 1);

  // A slot freed, the same taps give both.
  G().inventoryICO[6].reset();
  // Indexes 6 and 5 are the last two slots. The array is changed directly, and the room is then
  // left and entered again so that it starts from the new state.
  G().inventoryICO[5].reset();
  G().HEROspawnXY = "left";
  game.enter("hospitalHall");
  game.enter("hospitalVanna");
  walkFromDoorTo(kAtPot);
  play::hand(h);
  h.step(60);
  EXPECT_FALSE(onPot());
  EXPECT_EQ(G().ICOAIRELEMENT_FRAME, 2);
  // A pick-up takes the first gap. The element is taken first and gets index 5, which leaves index
  // 6 for the brain.
  EXPECT_EQ(G().inventoryICO[5], "icoAirElement");
  // The element must leave the sort table as well as the room.
  for (auto& ref : G().sortTable) {
    if (auto* o = ref.get()) EXPECT_NE(o->name, "icoAirElement");
  }
  walkTo({200, 0});
  walkTo({200, 235});
  walkTo(kAtBath);
  play::hand(h);
  EXPECT_EQ(G().VANNADEATH_FRAME, 4);
  EXPECT_EQ(G().inventoryICO[6], "icoBrain");
}

TEST_F(HospitalVannaTest, TheCurtainDrawsBackInThreeStepsFromItsSafeSide) {
  enter();
  auto& h = game.h();
  walkFromDoorTo(kRightOfCurtain);
  auto* curtain = sprite("zanavesWater");
  // The frame starts at 1, so three taps give 2, 3 and 4, and the saved state follows each one.
  // The fourth tap below changes nothing and stays silent.
  for (int f = 2; f <= 4; ++f) {
    SCOPED_TRACE(f);
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(curtain->frame(), f);
    EXPECT_EQ(G().ZANAVESWATER_FRAME, f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sndZanaves.ogg"});
  }
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(curtain->frame(), 4);
  EXPECT_TRUE(sounds().empty());
  // Nothing here answered but the curtain: the corpse still stirs.
  h.advance(1000);
  EXPECT_EQ(sprite("heroUnitazDead")->sequence(), "parazit");
  EXPECT_EQ(h.currentScene(), "hospitalVanna");
  EXPECT_TRUE(G().HERO->isVisible);
}

TEST_F(HospitalVannaTest, TheCorpseKillsAndLeadsStraightToTheGameOverScreen) {
  G().SOUND = 1;
  enter();
  auto& h = game.h();
  walkFromDoorTo(kAtCorpse);
  h.audio().clearRecords();
  // Counted before the tap, so that only the buzz of this death is measured.
  const size_t buzzes = h.device().vibrations().size();
  play::hand(h);
  auto* corpse = sprite("heroUnitazDead");
  EXPECT_EQ(corpse->sequence(), "play");
  EXPECT_TRUE(corpse->isPlaying());
  ASSERT_TRUE(G().HERO);
  EXPECT_FALSE(G().HERO->isVisible);
  // This death hides the hero without raising KILL.
  EXPECT_EQ(G().HERO->KILL, 0);
  EXPECT_EQ(h.device().vibrations().size(), buzzes + 1);
  const auto& rec = h.audio().records();
  ASSERT_GE(rec.size(), 2u);
  // The stop has to come before the cry, or it would cut the cry off with the other sounds.
  EXPECT_EQ(rec[0].kind, engine::AudioRecord::Kind::StopAll);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndDeathCry.ogg"});

  // A second tap finds the corpse lunging already: nothing more.
  play::hand(h);
  EXPECT_EQ(testing::countOf(sounds(), "sndDeathCry.ogg"), 1);
  // The room is still there after 400 ms with no change begun. The move to gameOver2 comes only in
  // the further 150 ms and the frames after it.
  h.advance(400);
  EXPECT_EQ(h.currentScene(), "hospitalVanna");
  EXPECT_FALSE(h.app().scenes().isChanging());
  // The hidden hero stays where he fell whatever the joystick says.
  auto before = play::heroOffset();
  play::joystick(h, 60, 0, 50);
  EXPECT_NEAR(play::heroOffset()->x, before->x, 0.01);
  h.advance(150);
  h.step(140);
  EXPECT_EQ(h.currentScene(), "gameOver2");
}

TEST_F(HospitalVannaTest, OneTapBetweenCorpseAndCurtainKillsAndMovesTheCurtain) {
  enter();
  auto& h = game.h();
  walkFromDoorTo(kBetween);
  h.audio().clearRecords();
  play::hand(h);
  // Both objects answer the same tap, and the order of the sounds shows that the corpse is handled
  // before the curtain.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sndDeathCry.ogg", "sndZanaves.ogg"}));
  EXPECT_EQ(sprite("zanavesWater")->frame(), 2);
  EXPECT_EQ(sprite("heroUnitazDead")->sequence(), "play");
  h.advance(520);
  h.step(140);
  EXPECT_EQ(h.currentScene(), "gameOver2");
}

TEST_F(HospitalVannaTest, LeavingForTheMenuWithinTheDeathsWaitNeverReachesTheGameOver) {
  enter();
  auto& h = game.h();
  walkFromDoorTo(kAtCorpse);
  play::hand(h);
  ASSERT_TRUE(play::button(h, "btnMenu"));
  h.step(2);
  ASSERT_TRUE(play::button(h, "btnYes"));
  // The death takes about half a second to leave the room, so after 2500 ms a timer that had
  // survived the scene would have shown itself.
  h.advance(2500);
  h.step(10);
  EXPECT_EQ(h.currentScene(), "menu");
}

TEST_F(HospitalVannaTest, TheDoorLeadsBackToTheHallAndTheRoomKeepsItsState) {
  G().inventoryICO[0] = "icoVantuz";
  enter();
  auto& h = game.h();
  // The curtain, the element and the bath are each changed once, so that the return to the room
  // can check all three.
  walkFromDoorTo(kRightOfCurtain);
  play::hand(h);
  walkTo({0, 0});
  walkTo(kAtPot);
  play::hand(h);
  h.step(60);
  walkTo({200, 0});
  walkTo({200, 235});
  walkTo(kAtBath);
  ASSERT_TRUE(play::slot(h, 1));
  play::hand(h);
  ASSERT_EQ(G().VANNADEATH_FRAME, 2);

  walkTo({200, 235});
  walkTo({0, 0});
  walkTo({-300, 60});
  play::walk(h, -480, 60, 400);
  // The key names the side on which the hero appears in the next room: leaving by the left door,
  // he enters the hall on its right.
  EXPECT_EQ(G().HEROspawnXY, "right");
  EXPECT_EQ(testing::effectInto(h, "hospitalHall"), "slideRight");
  h.advance(600);
  EXPECT_EQ(h.currentScene(), "hospitalHall");

  G().HEROspawnXY = "left";
  game.enter("hospitalVanna");
  EXPECT_EQ(sprite("vannaDeath")->frame(), 2);
  EXPECT_EQ(sprite("zanavesWater")->frame(), 2);
  EXPECT_FALSE(onPot());
  // The corpse was not touched in this visit, so it is back in its idle sequence.
  EXPECT_EQ(sprite("heroUnitazDead")->sequence(), "parazit");
}

TEST_F(HospitalVannaTest, Screenshot) {
  auto fresh = testing::freshRoom(room, "coordinates", {}, GameOptions{.draw = true});
  Game& shot = *fresh;
  shot.h().step(5);
  testing::expectScreenshot(shot.h(), "hospitalVanna.png");
}

}  // namespace
}  // namespace quov
