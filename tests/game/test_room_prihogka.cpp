// The entrance hall played as a player would: walk to each object under the joystick,
// press the hand button with an item selected or not, drag the board's pupils with a
// finger, walk into the spikes, raise the grating and open the front door.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "game_harness.h"
#include "house/prihogka.h"
#include "room_stubs.h"
#include "runtime/hints.h"
#include "runtime/mathx.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// Circle offsets (design units) from which the hand reaches only the named object.
constexpr engine::Point kAtRack{-320, -115};
constexpr engine::Point kAtScanner{-150, -150};
constexpr engine::Point kAtControl{150, -150};
constexpr engine::Point kAtCupboard{280, -125};
constexpr engine::Point kAtDrawing{200, 175};
constexpr engine::Point kAtCoffin{-100, 95};
// On the floor in front of the spike row, short of touching it.
constexpr engine::Point kAtFrontDoor{0, -132};

class PrihogkaTest : public testing::RoomTest {
 protected:
  // "left": the hero came in from the bedroom, right of this room's left door.
  PrihogkaTest() : RoomTest({"prihogka", "left", testing::houseStubs()}) {}

  // The order matters: the tests take index 0 to 2 as the spikes from left to right, the same
  // order as PIKI1_FRAME to PIKI3_FRAME.
  std::vector<engine::Sprite*> spikes() {
    std::vector<engine::Sprite*> out;
    for (auto* o : game.h().findAll("piki")) out.push_back(dynamic_cast<engine::Sprite*>(o));
    return out;
  }
  // Null past the last pupil, so a caller can assert on it. The index isn't checked below zero.
  // The list is looked up on each call, so it stays right after reenter() has rebuilt the room.
  ShkafZrachok* pupil(int i) {
    auto all = game.h().findAll("shkafZrachok");
    return i < static_cast<int>(all.size()) ? dynamic_cast<ShkafZrachok*>(all[i]) : nullptr;
  }
  // The base name must be spelled out: this overload hides the inherited one that takes an item,
  // so a plain call with an argument wouldn't compile.
  void fillBar() { RoomTest::fillBar("icoGorshok"); }
  // A finger pressed on the pupil, slid by dx design units and lifted there.
  void drag(int i, float dx) {
    auto* p = pupil(i);
    ASSERT_TRUE(p);
    // Copied before the press because the pupil follows the finger. Reading p->x again for the
    // release would add the shift twice.
    const float x = p->x, y = p->y;
    auto& h = game.h();
    // A new touch id for each drag, so that no two gestures are taken for one finger.
    h.press(++touch_, x, y);
    h.move(touch_, x + dx * SCALE(), y);
    h.release(touch_, x + dx * SCALE(), y);
  }
  // Needs the cupboard still locked, with PRIHOGKASHKAF_FRAME at 1; in a later state the hand
  // doesn't open the board. On failure the ASSERT leaves only this helper, not the test.
  void openBoard() {
    walkTo(kAtCupboard);
    hand();
    ASSERT_TRUE(shown("shkafTablo"));
  }

  int64_t touch_ = 1000;
};

TEST_F(PrihogkaTest, AFreshChapterShowsEveryObjectInItsFirstState) {
  enter();
  EXPECT_EQ(G().sceneName, "prihogka");
  EXPECT_EQ(sprite("veshalka")->frame(), 1);
  auto* grating = sprite("reshetka");
  EXPECT_EQ(grating->sequence(), "play");
  EXPECT_EQ(grating->frame(), 1);
  // The grating already has its rising sequence loaded but is halted on the first frame, so frame
  // 1 alone wouldn't show that it's down and at rest.
  EXPECT_FALSE(grating->isPlaying());
  EXPECT_EQ(sprite("reshetkaControl")->sequence(), "pusto");
  EXPECT_EQ(sprite("handTest")->frame(), 1);
  auto row = spikes();
  ASSERT_EQ(row.size(), 3u);
  for (auto* s : row) {
    EXPECT_EQ(s->sequence(), "play");
    EXPECT_EQ(s->frame(), 1);
    EXPECT_TRUE(s->body());
  }
  EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 1);
  EXPECT_EQ(sprite("grob")->frame(), 1);
  auto* drawing = game.h().find("smallRisunok1");
  ASSERT_TRUE(drawing);
  EXPECT_FLOAT_EQ(drawing->rotation, 211);
  for (const char* hidden : {"bigSkull", "shkafTablo", "shkafZrachok", "risunok1", "btnCloseWindow"}) {
    EXPECT_FALSE(shown(hidden)) << hidden;
  }
  EXPECT_EQ(game.h().findAll("shkafZrachok").size(), 6u);

  std::set<std::string> sorted;
  // The table holds references that may have gone empty, so each is tested before its name is
  // read. The set also makes the order of the table irrelevant.
  for (auto& ref : G().sortTable) {
    if (auto* o = ref.get()) sorted.insert(o->name);
  }
  EXPECT_EQ(sorted, (std::set<std::string>{"grob", "HERO"}));

  // The front door: anchored on its left edge 96 below its top, its body over 80 × 120.
  auto* door = G().DoorUp.get();
  ASSERT_TRUE(door);
  EXPECT_EQ(door->name, "DoorUp");
  EXPECT_FALSE(door->isVisible);
  EXPECT_TRUE(door->body());
  const float s = SCALE();
  EXPECT_NEAR(door->x, M().WIDTH / 2 - 40 * s, 0.01);
  // The anchor lies 0.8 × 120 = 96 below the top edge. With y at -220 from the centre the door
  // runs from -316 down to -196, and from -40 to 40 across. That lower edge is where the walking
  // hero is stopped in a later test.
  EXPECT_NEAR(door->y, M().HEIGHT / 2 - 220 * s, 0.01);
  EXPECT_FLOAT_EQ(door->anchorX, 0);
  EXPECT_FLOAT_EQ(door->anchorY, 0.8f);
  EXPECT_FLOAT_EQ(door->width, 80 * s);
  EXPECT_FLOAT_EQ(door->height, 120 * s);

  // Drawing order: the skull above the room and beneath the mask; the board and its
  // pupils above the bar and beneath the joystick; the close-up beneath the close button.
  auto& v = game.app().scenes().currentScene()->view();
  auto at = [&](const engine::DisplayObject* o) { return v.indexOf(*o); };
  const int level = at(G().levelBox.get());
  // The skull and the mask are checked for exact places directly above the room, while the checks
  // further down mostly ask only for above or below, so other objects may be put in between there.
  EXPECT_EQ(at(game.h().find("bigSkull")), level + 1);
  EXPECT_EQ(at(G().MASK.get()), level + 2);
  EXPECT_EQ(game.h().find("bigSkull")->filter.type, engine::Filter::Type::Median);
  const int board = at(game.h().find("shkafTablo"));
  EXPECT_GT(board, at(G().inventory[6].get()));
  EXPECT_EQ(at(pupil(0)), board + 1);
  EXPECT_EQ(at(pupil(5)), board + 6);
  EXPECT_LT(at(pupil(5)), at(G().ControlCircle.get()));
  const int closeUp = at(game.h().find("risunok1"));
  EXPECT_GT(closeUp, at(G().btnRuka.get()));
  EXPECT_LT(closeUp, at(G().btnCloseWindow.get()));
}

TEST_F(PrihogkaTest, EachObjectIsBuiltFromItsState) {
  GameState& g = G();
  g.VESHALKA_FRAME = 2;
  g.RESHETKAKONTROL_FRAME = 2;
  g.RESHETKA_FRAME = 2;
  g.HANDTEST_FRAME = 2;
  g.PIKI1_FRAME = g.PIKI2_FRAME = g.PIKI3_FRAME = 2;
  g.PRIHOGKASHKAF_FRAME = 3;
  g.GROB_FRAME = 4;
  enter();
  EXPECT_EQ(sprite("veshalka")->frame(), 2);
  auto* control = sprite("reshetkaControl");
  EXPECT_EQ(control->sequence(), "play");
  EXPECT_EQ(control->sheetFrame(), 2);
  EXPECT_FALSE(control->isPlaying());
  // The saved state isn't the picture's frame: RESHETKA_FRAME 2 means raised, which is the fifth
  // and last frame of the sprite.
  EXPECT_EQ(sprite("reshetka")->frame(), 5);
  EXPECT_EQ(sprite("handTest")->frame(), 2);
  for (auto* s : spikes()) {
    EXPECT_EQ(s->sequence(), "lock");
    EXPECT_EQ(s->sheetFrame(), 3);
    // A locked spike has no body, and so nothing the hero could run into. This is what makes the
    // crossing harmless on later visits.
    EXPECT_FALSE(s->body());
  }
  EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 3);
  EXPECT_EQ(sprite("grob")->frame(), 4);
}

TEST_F(PrihogkaTest, EachArrivalKeyPlacesTheHeroByItsDoor) {
  struct Case {
    const char* key;
    engine::Point at;
  };
  for (const Case& c : {Case{"left", {-380, 0}}, Case{"down", {0, 230}}, Case{"right", {380, 0}}}) {
    SCOPED_TRACE(c.key);
    // A new game for each key, so no position or state carries over from the case before.
    auto fresh = testing::freshRoom(room, c.key);
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.at.x, 0.01);
    EXPECT_NEAR(at->y, c.at.y, 0.01);
  }
}

TEST_F(PrihogkaTest, EachDoorLeadsOnWithItsSpawnKeyAndSlide) {
  // Each row gives the key he enters with, the way he walks, then the scene, spawn key and slide
  // to expect. The spawn key names the side he comes in by, opposite to the door he left through:
  // down here is up in the kitchen.
  const testing::DoorCase cases[] = {
      {"down", {{0, 330}}, "kitchen", "up", "slideUp"},
      {"left", {{-470, 20}}, "bedroom", "right", "slideRight"},
      {"right", {{470, 20}}, "kitchen", "left", "slideLeft"},
  };
  testing::expectDoors(room, cases);
}

// With the spikes locked the hero walks right up to the front door: it stays shut.
TEST_F(PrihogkaTest, WalkingIntoTheFrontDoorDoesNothing) {
  // Both the scanner and the spikes are set, as an accepted scan would leave them; with the spikes
  // armed he'd die before reaching the door.
  G().HANDTEST_FRAME = 2;
  G().PIKI1_FRAME = G().PIKI2_FRAME = G().PIKI3_FRAME = 2;
  enter();
  walkTo({0, -100});
  auto at = play::walk(game.h(), 0, -300, 120);
  ASSERT_TRUE(at);
  // The target at -300 lies behind the door, so he stops against its body. The door's lower edge
  // is at -196, and his circle comes to rest 15 short of it, at -181.
  EXPECT_NEAR(at->y, -196 + 15, 1.5f);
  game.h().advance(600);
  EXPECT_EQ(game.h().currentScene(), "prihogka");
  // The spawn key is still the one he came in with, so no change of scene was even begun.
  EXPECT_EQ(G().HEROspawnXY, "left");
  ASSERT_TRUE(G().HERO);
  EXPECT_EQ(G().HERO->KILL, 0);
}

TEST_F(PrihogkaTest, EachArmedSpikeKillsWithKindOne) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto fresh = testing::freshRoom(room, "left");
    Game& g = *fresh;
    auto& h = g.h();
    // Gives -65, 0 and 65, the middle of each spike in turn, so that he meets just one of them.
    const float x = -65.0f + 65.0f * i;
    play::walk(h, x, -100);
    h.audio().clearRecords();
    // Counted beforehand because vibrations, unlike the sounds, aren't cleared here; the death
    // must add exactly one.
    const size_t vibrations = h.device().vibrations().size();
    // Pushes upwards in short goes and stops as soon as he's dead; the 60 goes are only a limit,
    // and the ASSERT after the loop tells the two apart.
    for (int k = 0; k < 60 && G().HERO; ++k) play::joystick(h, 0, -70, 17);
    ASSERT_FALSE(G().HERO);
    EXPECT_TRUE(h.find("heroDeadBody"));
    EXPECT_EQ(h.device().vibrations().size(), vibrations + 1);
    h.step(3);
    std::vector<engine::Sprite*> row;
    for (auto* o : h.findAll("piki")) row.push_back(dynamic_cast<engine::Sprite*>(o));
    for (int j = 0; j < 3; ++j) EXPECT_EQ(row[j]->frame(), j == i ? 2 : 1) << j;
    // 1 + 1 + 1: the sprung spike shows frame 2 on screen, but its saved state stays armed, so the
    // death doesn't count as locking it.
    EXPECT_EQ(G().PIKI1_FRAME + G().PIKI2_FRAME + G().PIKI3_FRAME, 3);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndPiki.ogg"), 1);
    h.advance(2600);
    EXPECT_EQ(h.currentScene(), "gameOver");
  }
}

TEST_F(PrihogkaTest, ARefusedScanBuzzesAndTheSeveredHandLocksTheSpikesForGood) {
  G().inventoryICO[0] = "icoZont";
  G().inventoryICO[1] = "icoHolodilnikRuka";
  enter();
  walkTo(kAtScanner);
  auto* scanner = sprite("handTest");
  game.h().audio().clearRecords();
  hand();  // nothing selected
  EXPECT_EQ(scanner->frame(), 3);
  EXPECT_EQ(played("sndGudok.ogg"), 1);
  ASSERT_TRUE(play::slot(game.h(), 1));
  hand();  // the wrong item: refused again, and it stays selected
  EXPECT_EQ(scanner->frame(), 3);
  EXPECT_EQ(played("sndGudok.ogg"), 2);
  // The refusal is only a picture. The sprite shows frame 3 while the saved state stays 1, which
  // is why the next visit begins with frame 1 again.
  EXPECT_EQ(G().HANDTEST_FRAME, 1);
  EXPECT_EQ(play::inventoryText(), "1 icoZont* 2 icoHolodilnikRuka 3 - 4 - 5 - 6 - 7 -");

  // A refusal is forgotten on the next visit.
  reenter();
  EXPECT_EQ(sprite("handTest")->frame(), 1);
  walkTo(kAtScanner);
  ASSERT_TRUE(play::slot(game.h(), 2));
  game.h().audio().clearRecords();
  hand();
  // Looked up again because reenter() built the room's sprites anew and the earlier pointer
  // belongs to the room that was left.
  scanner = sprite("handTest");
  EXPECT_EQ(scanner->frame(), 2);
  EXPECT_EQ(G().HANDTEST_FRAME, 2);
  EXPECT_EQ(played("sndHandTest.ogg"), 1);
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 - 3 - 4 - 5 - 6 - 7 -");
  for (auto* s : spikes()) {
    EXPECT_EQ(s->sequence(), "lock");
    EXPECT_FALSE(s->body());
  }
  EXPECT_EQ(G().PIKI1_FRAME, 2);
  EXPECT_EQ(G().PIKI2_FRAME, 2);
  EXPECT_EQ(G().PIKI3_FRAME, 2);
  hand();  // accepted for good: nothing more
  // The records were cleared before the accepted scan, so this covers both presses: neither the
  // right hand nor a further touch buzzes.
  EXPECT_EQ(played("sndGudok.ogg"), 0);

  // Across the spikes' places unharmed, now and on a later visit.
  for (int visit = 0; visit < 2; ++visit) {
    // Three legs: up to the left spike, through its place to -176, then across all three places to
    // the right one. The second round repeats it after reenter(), when the spikes come from the
    // saved state.
    walkTo({-65, -100});
    walkTo({-65, -176});
    walkTo({65, -176});
    ASSERT_TRUE(G().HERO);
    EXPECT_EQ(G().HERO->KILL, 0);
    reenter();
  }
}

TEST_F(PrihogkaTest, TheControlTakesTheHandleThenRaisesTheGratingOnce) {
  G().inventoryICO[0] = "icoMyasorubkaRuchka";
  enter();
  walkTo(kAtControl);
  auto* control = sprite("reshetkaControl");
  auto* grating = sprite("reshetka");
  game.h().audio().clearRecords();
  hand();  // the handle held but not selected: nothing, silently
  EXPECT_EQ(control->sequence(), "pusto");
  EXPECT_TRUE(testing::soundsPlayed(game.h()).empty());

  ASSERT_TRUE(play::slot(game.h(), 1));
  hand();
  EXPECT_EQ(control->sequence(), "play");
  EXPECT_EQ(control->sheetFrame(), 2);
  EXPECT_FALSE(control->isPlaying());
  EXPECT_EQ(G().RESHETKAKONTROL_FRAME, 2);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(played("sndButton.ogg"), 1);
  // The first press only fits the handle. The grating stays down and its state stays 1 until the
  // hand is used again.
  EXPECT_EQ(grating->frame(), 1);
  EXPECT_EQ(G().RESHETKA_FRAME, 1);

  hand();
  EXPECT_TRUE(control->isPlaying());
  EXPECT_TRUE(grating->isPlaying());
  // Stored as the rise begins, not when it ends. A hero who leaves halfway therefore finds the
  // grating fully up when he returns.
  EXPECT_EQ(G().RESHETKA_FRAME, 2);
  EXPECT_EQ(played("sndReshetka.ogg"), 1);
  hand();  // while it rises (still on its first frame): nothing
  // Two waits of 700 ms make 1400, just past the 1300 ms rise. The presses before, between and
  // after them must not start it again, so the sound is counted once throughout.
  game.h().advance(700);
  hand();
  EXPECT_EQ(played("sndReshetka.ogg"), 1);
  game.h().advance(700);
  EXPECT_FALSE(grating->isPlaying());
  EXPECT_EQ(grating->frame(), 5);
  hand();
  EXPECT_EQ(played("sndReshetka.ogg"), 1);
  // The handle turns five passes of 400 ms, then rests on its last frame.
  game.h().advance(700);
  // With this third wait 2100 ms have passed, just over the 5 × 400 = 2000 ms the handle turns.
  EXPECT_FALSE(control->isPlaying());
  EXPECT_EQ(control->sheetFrame(), 5);
}

TEST_F(PrihogkaTest, LeftWhileItRisesTheGratingIsUpOnReturn) {
  G().RESHETKAKONTROL_FRAME = 2;
  enter();
  walkTo(kAtControl);
  hand();
  ASSERT_TRUE(sprite("reshetka")->isPlaying());
  // Leaves and comes back in the middle of the rise. The rebuilt grating stands on its last frame
  // and doesn't play the rest of the movement.
  reenter();
  EXPECT_EQ(sprite("reshetka")->frame(), 5);
  EXPECT_FALSE(sprite("reshetka")->isPlaying());
}

TEST_F(PrihogkaTest, TheFrontDoorOpensWithTheBigKeyOnlyOnceTheGratingIsUp) {
  G().inventoryICO[0] = "icoBigKey";
  G().RESHETKAKONTROL_FRAME = 2;
  enter();
  auto& h = game.h();
  // The grating down: the key stays selected.
  walkTo(kAtFrontDoor);
  ASSERT_TRUE(play::slot(h, 1));
  hand();
  EXPECT_EQ(play::inventoryText(), "1 icoBigKey* 2 - 3 - 4 - 5 - 6 - 7 -");

  // Round the spike row's ends, clear of them.
  walkTo({100, -100});
  walkTo(kAtControl);
  hand();
  walkTo({100, -100});
  walkTo(kAtFrontDoor);  // within the rise of 1300 ms
  auto* grating = sprite("reshetka");
  // Guards the timing: if the walk took longer than the rise, the next press would test a raised
  // grating and not a moving one.
  ASSERT_TRUE(grating->isPlaying());
  h.audio().clearRecords();
  hand();
  // RESHETKA_FRAME is already 2 while the grating moves, so the door can't go by that alone: the
  // key must stay until the movement is over.
  EXPECT_EQ(play::inventoryText(), "1 icoBigKey* 2 - 3 - 4 - 5 - 6 - 7 -");
  EXPECT_EQ(played("sndMainDoorOpen.ogg"), 0);
  h.advance(1400);
  ASSERT_EQ(grating->frame(), 5);

  // From the floor in front of the armed spikes, one press ends the chapter.
  ASSERT_EQ(spikes()[1]->sequence(), "play");
  hand();
  EXPECT_EQ(played("sndMainDoorOpen.ogg"), 1);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(G().HEROspawnXY, "left");
  EXPECT_TRUE(G().btnRuka->isVisible);
  h.step(2);
  EXPECT_TRUE(game.app().scenes().isChanging());
  h.advance(1200);
  EXPECT_EQ(h.currentScene(), "end");
  EXPECT_EQ(G().RESHETKA_FRAME, 2);
  for (const auto& r : h.audio().records()) {
    // The sounds were cleared before the door was tried, so no press since then, nor the change to
    // the last scene, may have cut all sound off.
    EXPECT_NE(r.kind, engine::AudioRecord::Kind::StopAll);
  }
}

TEST_F(PrihogkaTest, TheCoatRackGivesTheUmbrellaWhenASlotIsFree) {
  fillBar();
  enter();
  walkTo(kAtRack);
  hand();
  EXPECT_EQ(sprite("veshalka")->frame(), 1);
  EXPECT_EQ(G().VESHALKA_FRAME, 1);
  // Frees the third slot only. The umbrella must then land at index 2, the one free place.
  G().inventoryICO[2].reset();
  reenter();
  walkTo(kAtRack);
  hand();
  EXPECT_EQ(sprite("veshalka")->frame(), 2);
  EXPECT_EQ(G().VESHALKA_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[2], "icoZont");
  hand();
  EXPECT_EQ(G().inventoryICO[2], "icoZont");
}

TEST_F(PrihogkaTest, TheDrawingOpensAsACloseUpAndTheCloseButtonShutsIt) {
  enter();
  walkTo(kAtDrawing);
  game.h().audio().clearRecords();
  hand();
  EXPECT_TRUE(shown("risunok1"));
  EXPECT_TRUE(shown("btnCloseWindow"));
  // OKNO is 1 while a window is open and must return to 0 on closing, or the room would go on
  // behaving as if the window were there.
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(testing::soundsPlayed(game.h()).empty());
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  EXPECT_FALSE(shown("risunok1"));
  EXPECT_FALSE(shown("btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(PrihogkaTest, APupilSnapsToTheNearestOfItsThreePlaces) {
  struct Case {
    float dx;
    float snappedAt;
    const char* mesto;
  };
  // The snap turns at half the way to a stop, which lies 100 from the centre: 50 still falls back
  // to the centre and 51 goes on to the side. The moves of 300 check that the pupil is held at its
  // stops.
  const Case cases[] = {{-49, 0, "center"}, {-50, 0, "center"}, {-51, -100, "left"},
                        {49, 0, "center"},  {50, 0, "center"},  {51, 100, "right"},
                        {-300, -100, "left"}, {300, 100, "right"}};
  enter();
  openBoard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    auto* p = pupil(2);
    // Back to the centre first.
    drag(2, (p->xStart - p->x) / SCALE());
    ASSERT_EQ(p->mesto, "center");
    auto& h = game.h();
    h.audio().clearRecords();
    const float x = p->x, y = p->y;
    // Done in separate steps instead of through drag(), so that the pupil's place can be checked
    // while the finger is still down, before the snap.
    h.press(++touch_, x, y);
    h.move(touch_, x + c.dx * SCALE(), y);
    // Never beyond its stops, and its row never changes.
    EXPECT_GE(p->x, p->xLeft);
    EXPECT_LE(p->x, p->xRight);
    EXPECT_FLOAT_EQ(p->y, y);
    h.release(touch_, x + c.dx * SCALE(), y);
    EXPECT_NEAR(p->x, p->xStart + c.snappedAt * SCALE(), 0.01);
    EXPECT_EQ(p->mesto, c.mesto);
    EXPECT_EQ(played("sndButton.ogg"), 1);
  }
}

TEST_F(PrihogkaTest, TheBoardOpensTheCupboardOnTheReleaseThatCompletesThePattern) {
  enter();
  openBoard();
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(shown("btnCloseWindow"));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(pupil(i)->visibleInTree());
  const float goal[6] = {100, -100, -100, 100, 100, -100};
  // All but the last pupil. The pattern isn't complete yet, so the cupboard must still be locked
  // and the board still open.
  for (int i = 0; i < 5; ++i) drag(i, goal[i]);
  EXPECT_EQ(G().PRIHOGKASHKAF_FRAME, 1);
  EXPECT_TRUE(shown("shkafTablo"));
  game.h().audio().clearRecords();
  drag(5, goal[5]);
  EXPECT_EQ(played("sndOpenShkaf.ogg"), 1);
  EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 2);
  EXPECT_EQ(G().PRIHOGKASHKAF_FRAME, 2);
  EXPECT_FALSE(shown("shkafTablo"));
  EXPECT_FALSE(shown("shkafZrachok"));
  EXPECT_FALSE(shown("btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);

  // The next press takes the pipes piece; the board never opens again.
  hand();
  EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 3);
  EXPECT_EQ(G().PRIHOGKASHKAF_FRAME, 3);
  EXPECT_EQ(G().inventoryICO[0], "icoKartinaTrubiRight");
  // With the piece taken the state is 3, and a further press neither opens the board nor counts as
  // a window.
  hand();
  EXPECT_FALSE(shown("shkafTablo"));
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(PrihogkaTest, WithAFullBarTheOpenCupboardKeepsThePiece) {
  G().PRIHOGKASHKAF_FRAME = 2;
  fillBar();
  enter();
  walkTo(kAtCupboard);
  hand();
  EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 2);
  EXPECT_EQ(G().PRIHOGKASHKAF_FRAME, 2);
  EXPECT_FALSE(shown("shkafTablo"));
}

TEST_F(PrihogkaTest, PupilsKeepTheirPlacesWhileTheRoomLivesAndStartCentredOnEachVisit) {
  enter();
  openBoard();
  // Two pupils are moved to opposite sides, so a mix-up between them or a reset to the centre
  // would both be noticed when the board is opened again.
  drag(0, 100);
  drag(1, -100);
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  EXPECT_FALSE(shown("shkafTablo"));
  EXPECT_EQ(G().OKNO, 0);
  hand();
  ASSERT_TRUE(shown("shkafTablo"));
  EXPECT_EQ(pupil(0)->mesto, "right");
  EXPECT_NEAR(pupil(0)->x, pupil(0)->xRight, 0.01);
  EXPECT_EQ(pupil(1)->mesto, "left");
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  reenter();
  // pupil() looks the objects up afresh, so these are the ones of the new visit, built centred:
  // their places aren't part of the saved state.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pupil(i)->mesto, "center");
    EXPECT_NEAR(pupil(i)->x, pupil(i)->xStart, 0.01);
  }
}

// A finger that began elsewhere drags a pupil it slides onto but never snaps it.
TEST_F(PrihogkaTest, AFingerSlidingOntoAPupilDragsItUnsnapped) {
  enter();
  openBoard();
  auto* p = pupil(3);
  const float x = p->x, y = p->y, s = SCALE();
  auto& h = game.h();
  h.audio().clearRecords();
  // Begins 150 to the left, off the pupil, so the press isn't the pupil's own; only the moves that
  // follow reach it.
  h.press(++touch_, x - 150 * s, y);
  h.move(touch_, x - 10 * s, y);
  EXPECT_NEAR(p->x, x - 10 * s, 0.01);
  // Goes on in steps of 25, so that the finger is still over the pupil at each move and keeps
  // pulling it along.
  h.move(touch_, x - 35 * s, y);
  h.move(touch_, x - 60 * s, y);
  EXPECT_NEAR(p->x, x - 60 * s, 0.01);
  h.release(touch_, x - 60 * s, y);
  EXPECT_NEAR(p->x, x - 60 * s, 0.01);
  // At -60 it's past the turning point of 50, so a snap would have taken it to the left stop. It
  // stays put and its recorded place is still the centre.
  EXPECT_EQ(p->mesto, "center");
  EXPECT_EQ(played("sndButton.ogg"), 0);
  // A touch that begins on it snaps it.
  drag(3, 0);
  // A press and release without any shift is enough: from -60 the nearest place is the left stop
  // at -100.
  EXPECT_NEAR(p->x, p->xLeft, 0.01);
  EXPECT_EQ(p->mesto, "left");
}

TEST_F(PrihogkaTest, TheCoffinTakesItsSignOpensWithTheSkullAndGivesTheLeftEye) {
  G().inventoryICO[0] = "icoZnakGrob";
  enter();
  walkTo(kAtCoffin);
  auto* coffin = sprite("grob");
  auto* skull = game.h().find("bigSkull");
  auto& h = game.h();
  h.audio().clearRecords();
  hand();  // the sign not selected: nothing, silently
  EXPECT_EQ(coffin->frame(), 1);
  EXPECT_TRUE(testing::soundsPlayed(h).empty());
  ASSERT_TRUE(play::slot(h, 1));
  hand();
  EXPECT_EQ(coffin->frame(), 2);
  EXPECT_EQ(G().GROB_FRAME, 2);
  EXPECT_EQ(played("sndButton.ogg"), 1);
  EXPECT_FALSE(G().inventoryICO[0]);

  h.audio().clearRecords();
  hand();
  // The later checks measure from this moment. Each wait runs up to a time just before or just
  // after an event, so the skull is pinned to appear between 480 and 520 ms and to go between 780
  // and 820 ms.
  const double opened = h.now();
  EXPECT_EQ(coffin->frame(), 3);
  EXPECT_EQ(G().GROB_FRAME, 3);
  EXPECT_EQ(played("sndOpenShkaf.ogg"), 1);
  EXPECT_EQ(G().OKNO, 0);
  while (h.now() - opened < 480) h.step(1);
  EXPECT_FALSE(skull->isVisible);
  while (h.now() - opened < 520) h.step(1);
  EXPECT_TRUE(skull->isVisible);
  EXPECT_EQ(played("sndSkelet.ogg"), 1);
  EXPECT_GT(skull->xScale, SCALE());
  while (h.now() - opened < 780) h.step(1);
  EXPECT_TRUE(skull->isVisible);
  // It grows from SCALE() to about twice that during its 300 ms. The tolerance allows for the last
  // bit of growth still to come at this point.
  EXPECT_NEAR(skull->xScale, 2 * SCALE(), 0.15 * SCALE());
  while (h.now() - opened < 820) h.step(1);
  EXPECT_FALSE(skull->isVisible);

  hand();
  EXPECT_EQ(coffin->frame(), 4);
  EXPECT_EQ(G().GROB_FRAME, 4);
  EXPECT_EQ(G().inventoryICO[0], "icoLeftGlaz");
  // The coffin is empty at state 4, so another press must not give a second eye.
  hand();
  EXPECT_EQ(play::inventoryText(), "1 icoLeftGlaz 2 - 3 - 4 - 5 - 6 - 7 -");
}

TEST_F(PrihogkaTest, WithAFullBarTheOpenCoffinKeepsTheEye) {
  G().GROB_FRAME = 3;
  fillBar();
  enter();
  walkTo(kAtCoffin);
  hand();
  EXPECT_EQ(sprite("grob")->frame(), 3);
  EXPECT_EQ(G().GROB_FRAME, 3);
}

TEST_F(PrihogkaTest, LeftBeforeTheSkullShowsTheScreamerEndsWithTheRoom) {
  G().GROB_FRAME = 2;
  enter();
  walkTo(kAtCoffin);
  hand();
  game.h().audio().clearRecords();
  // Leaves right after the coffin is opened, before the 500 ms until the skull are up. The wait
  // that follows would bring its sound if the room's pending work outlived it.
  game.enter("emptyRoom");
  game.h().advance(1000);
  EXPECT_EQ(played("sndSkelet.ogg"), 0);
}

TEST_F(PrihogkaTest, TheCupboardsHintComesFirst) {
  struct Case {
    int shkaf, handTest, control, grob;
    const char* hint;  // "" when none applies
  };
  // Each row settles what the row above hinted at, so the next hint comes up: cupboard, scanner,
  // control, coffin. The second row has the scanner and the control both waiting, and the scanner
  // wins. In the last row nothing is left to hint at.
  const Case cases[] = {{1, 1, 1, 1, "hintPrihogkaShkaf.png"},
                        {2, 1, 1, 1, "hintHandTest.png"},
                        {3, 2, 1, 1, "hintReshetkaControl.png"},
                        {3, 2, 2, 1, "hintGrob.png"},
                        {2, 2, 2, 3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    auto fresh = testing::freshRoom(room, "left", [&](GameState&) {
      G().PRIHOGKASHKAF_FRAME = c.shkaf;
      G().HANDTEST_FRAME = c.handTest;
      G().RESHETKAKONTROL_FRAME = c.control;
      G().GROB_FRAME = c.grob;
    });
    Game& g = *fresh;
    quov::testing::expectHintPicture(g, c.hint, false);
  }
}

TEST(PrihogkaPicture, ScreenshotReadsAsTheEntranceHall) {
  Game game(GameOptions{.draw = true});
  // The neighbouring scenes and the spawn key have to be in place before enter(), which places the
  // hero by that key.
  testing::addHouseStubs(game.app().scenes());
  G().HEROspawnXY = "left";
  game.enter("prihogka");
  play::walk(game.h(), -150, -60);
  game.h().step(1);
  testing::expectScreenshot(game.h(), "prihogka.png");
}

}  // namespace
}  // namespace quov
