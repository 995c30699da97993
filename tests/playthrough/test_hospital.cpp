// The hospital chapter played through the real game, headless, as a player would: from
// the chooser's frame into the entry room, through the six rooms with only the joystick,
// the hand button, the inventory slots and fingers on the close-ups, to both endings.
// What the player needs to know (the teeth's order, the rat's digits, the four signs) is
// read off the pictures the rooms put on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "game/play.h"
#include "runtime/room_scene.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;

// What the screens told the player, noted down as he goes.
struct Notes {
  int air = 0, water = 0, earth = 0, fire = 0;  // the four signs' turns, degrees
  int digits[3] = {0, 0, 0};                    // the rat's code, left to right
  int picture = 0;                              // the hall's day/night picture, last seen
};

// The small clock under the bath shows the wall clock's goal: the hour hand towards 11,
// the minute hand towards 9 (a hand at 0 points right, at 270 straight up).
constexpr float kHourTowards11 = 240, kMinuteTowards9 = 180;

// The side doors of the hall and the operating room's door stand a fixed number of
// content units off their scaled place, and the hero comes in beside them.
constexpr float kHallSideDoor = 20, kOperateDoor = 50;

class HospitalPlaythrough : public ::testing::TestWithParam<testing::GameOptions> {
 protected:
  engine::testing::Harness& h() { return game.h(); }
  std::string scene() { return game.app().scenes().current(); }
  engine::DisplayObject* find(const char* name) { return h().find(name); }
  engine::Sprite* sprite(const char* name) { return dynamic_cast<engine::Sprite*>(find(name)); }
  int frameOf(const char* name) {
    auto* s = sprite(name);
    return s ? s->frame() : -1;
  }
  // An object lying in the room (an item's icon in the bar has the same name).
  engine::DisplayObject* inRoom(const char* name) {
    auto* level = G().levelBox.get();
    for (size_t i = 0; level && i < level->numChildren(); ++i) {
      if (level->child(i)->name == name) return level->child(i);
    }
    return nullptr;
  }
  bool shown(const char* name) {
    auto* o = find(name);
    return o && o->visibleInTree();
  }
  // What the player reads off a picture in the room: it must be on the screen, shown,
  // where the camera has it with the hero standing where he is.
  engine::DisplayObject* look(const char* name) {
    auto* o = inRoom(name);
    EXPECT_TRUE(o && o->visibleInTree()) << name << " is not shown in " << scene();
    if (!o) return nullptr;
    const auto b = o->contentBounds();
    const Metrics& m = M();
    EXPECT_TRUE(b.xMin >= m.LEFT && b.xMax <= m.RIGHT && b.yMin >= m.TOP && b.yMax <= m.BOTTOM)
        << name << " lies off the screen in " << scene() << ": " << b.xMin << " " << b.yMin
        << " " << b.xMax << " " << b.yMax;
    return o;
  }
  int signAngle() {
    auto* sign = look("znakElementsPuzzle");
    return sign ? static_cast<int>(sign->rotation) : -1;
  }
  int dayNight() {
    auto* pic = dynamic_cast<engine::Sprite*>(look("kartinaDayNight"));
    return pic ? pic->frame() : -1;
  }
  void tapOn(engine::DisplayObject& o) {
    Point c = o.contentCentre();
    h().tap(c.x, c.y);
  }

  // Steps until the scene change under way has settled on `target`.
  void arrive(const std::string& target) {
    auto& scenes = game.app().scenes();
    for (int i = 0; i < 600 && (scenes.current() != target || scenes.isChanging()); ++i) h().step(1);
    ASSERT_EQ(scenes.current(), target);
    ASSERT_FALSE(scenes.isChanging());
    h().step(2);
  }

  void walkTo(float x, float y) {
    auto at = play::walk(h(), x, y);
    ASSERT_TRUE(at);
    ASSERT_NEAR(at->x, x, 1.5f) << "stopped short walking to " << x << " " << y << " in " << scene();
    ASSERT_NEAR(at->y, y, 1.5f) << "stopped short walking to " << x << " " << y << " in " << scene();
  }

  // Lined up in front of a door, the hero walks on into it and comes out in `target` by
  // the door named by `key`, standing at `arrival` (his figure's offset).
  void through(Point lineUp, Point beyond, const std::string& target, const char* key,
               Point arrival, float arrivalUnscaledY = 0) {
    const std::string from = scene();
    walkTo(lineUp.x, lineUp.y);
    play::walk(h(), beyond.x, beyond.y, 200);
    EXPECT_EQ(G().HEROspawnXY, key) << from << " -> " << target;
    arrive(target);
    EXPECT_FALSE(game.app().scenes().loaded(from)) << "the room left is removed";
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, arrival.x, 0.5f) << "arriving in " << target;
    EXPECT_NEAR(at->y, arrival.y + arrivalUnscaledY / SCALE(), 0.5f) << "arriving in " << target;
  }

  // The slot of the bar whose icon shows the item; 0 when none does.
  int slotOf(const char* item) {
    for (int n = 0; n < 7; ++n) {
      auto* slot = G().inventory[n].get();
      auto* icon = slot ? slot->ico.get() : nullptr;
      if (icon && icon->name == item && icon->visibleInTree()) {
        EXPECT_EQ(G().inventoryICO[n], item) << "the bar shows what it does not hold";
        return n + 1;
      }
    }
    return 0;
  }
  // Taps the item's slot in the bar, so that it is the selected one.
  void select(const char* item) {
    const int n = slotOf(item);
    ASSERT_GT(n, 0) << item << " is not in the bar: " << play::inventoryText();
    ASSERT_TRUE(play::slot(h(), n));
    ASSERT_EQ(G().inventory[n - 1]->press, 1) << item << " not selected: " << play::inventoryText();
  }
  void hand() { ASSERT_TRUE(play::hand(h())); }

  // Taps a piece of a close-up until what it shows is what the player wants, at most
  // `most` taps.
  template <class Done>
  void tapUntil(engine::DisplayObject& piece, Done done, int most) {
    for (int i = 0; i < most && !done(); ++i) tapOn(piece);
    ASSERT_TRUE(done()) << piece.name << " never got there";
  }

  // The chapter chooser's second frame, its story screen and the transit scene.
  void startChapter() {
    game.enter("choose");
    ASSERT_EQ(scene(), "choose");
    ASSERT_TRUE(play::button(h(), "btnPart2"));
    arrive("intro2");
    h().tap(480, 600);
    arrive("hospitalPrihogka");
    EXPECT_EQ(G().HEROspawnXY, "coordinates");
    auto at = play::heroOffset();
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 0, 0.01);
    EXPECT_NEAR(at->y, 150, 0.01);
    EXPECT_EQ(play::inventoryText(), "1 - 2 - 3 - 4 - 5 - 6 - 7 -");
    // Silence on the story screen, the music from its beginning in the first room.
    EXPECT_EQ(game.app().audio().musicFile(), "musSpiritofthedead.ogg");
  }

  int musicStarts() {
    int n = 0;
    for (const auto& r : h().audio().records()) n += r.kind == engine::AudioRecord::Kind::Music;
    return n;
  }

  // --- One helper per room visit ---

  // The entry room: the air sign beside the curtain; the monster's teeth; the door.
  void entryRoom() {
    ASSERT_EQ(scene(), "hospitalPrihogka");
    EXPECT_TRUE(shown("fearMonsterSmall"));
    EXPECT_EQ(frameOf("doorHospital"), 1);

    // The closed door holds the hero in the doorway.
    auto at = play::walk(h(), 0, -260);
    ASSERT_TRUE(at);
    EXPECT_GT(at->y, -180) << "walked through the closed door";
    EXPECT_EQ(scene(), "hospitalPrihogka");

    // The teeth: the monster's mouth opens under the hand; each tooth shows its place in
    // the order, and they come out one by one from 1 to 10.
    walkTo(0, -150);
    hand();
    ASSERT_TRUE(shown("fearMonster"));
    EXPECT_EQ(G().OKNO, 1);
    EXPECT_EQ(frameOf("doorHospital"), 1) << "the hand reached the monster, not the door";
    for (int n = 1; n <= 10; ++n) {
      engine::DisplayObject* tooth = nullptr;
      for (auto* o : h().findAll("zub")) {
        auto* z = dynamic_cast<engine::Sprite*>(o);
        if (z && z->visibleInTree() && z->frame() == n) tooth = z;
      }
      ASSERT_TRUE(tooth) << "no tooth shows " << n;
      tapOn(*tooth);
      h().advance(1350);
      EXPECT_FALSE(tooth->visibleInTree()) << "tooth " << n << " stays";
    }
    // The tenth closes the mouth by itself; the small monster fades off the door.
    EXPECT_FALSE(shown("fearMonster"));
    EXPECT_FALSE(shown("btnCloseWindow"));
    EXPECT_EQ(G().OKNO, 0);
    h().advance(1100);
    EXPECT_FALSE(shown("fearMonsterSmall"));

    // The door opens for good under the next tap, and the way up is free.
    hand();
    h().advance(600);
    EXPECT_EQ(frameOf("doorHospital"), 5);
    EXPECT_EQ(G().FEARDOOR_FRAME, 2);
    // The air sign hangs in the top right corner, beside its curtain.
    notes.air = signAngle();
    through({0, -150}, {0, -300}, "hospitalHall", "down", {0, 230});
  }

  // Coming back down from the hall: the door stands open, the monster is gone.
  void entryRoomAgain() {
    ASSERT_EQ(scene(), "hospitalPrihogka");
    EXPECT_EQ(frameOf("doorHospital"), 5);
    EXPECT_FALSE(shown("fearMonsterSmall"));
    hand();
    EXPECT_EQ(G().OKNO, 0) << "the teeth do not open again";
    through({0, -150}, {0, -300}, "hospitalHall", "down", {0, 230});
  }

  // The hall, first visit: the plunger by the radiator; then right to the bathroom.
  void hallPlunger() {
    ASSERT_EQ(scene(), "hospitalHall");
    EXPECT_TRUE(shown("doc"));
    EXPECT_TRUE(shown("vantuz"));
    walkTo(0, 100);
    walkTo(-330, -110);
    hand();
    EXPECT_FALSE(inRoom("vantuz"));
    EXPECT_EQ(slotOf("icoVantuz"), 1);
    through({370, 20}, {480, 20}, "hospitalVanna", "left", {-376, 31});
  }

  // The bathroom: the plunger in the bath, the skull, the brain; the air element on the
  // pot; the curtain drawn back from the right, out of the corpse's reach, for the water
  // sign; the small clock under the bath.
  void bathroom() {
    ASSERT_EQ(scene(), "hospitalVanna");
    EXPECT_TRUE(shown("timeVanna"));
    EXPECT_EQ(frameOf("vannaDeath"), 1);
    walkTo(50, 95);
    // Without the plunger in hand the bath does nothing.
    hand();
    EXPECT_EQ(frameOf("vannaDeath"), 1);
    select("icoVantuz");
    hand();
    EXPECT_EQ(frameOf("vannaDeath"), 2);
    EXPECT_EQ(slotOf("icoVantuz"), 0) << "the plunger is used up";
    hand();
    EXPECT_EQ(frameOf("vannaDeath"), 3);
    hand();
    EXPECT_EQ(frameOf("vannaDeath"), 4);
    EXPECT_GT(slotOf("icoBrain"), 0);

    walkTo(200, 95);
    walkTo(350, 225);
    hand();
    EXPECT_FALSE(inRoom("icoAirElement"));
    EXPECT_GT(slotOf("icoAirElement"), 0);

    walkTo(420, -150);
    for (int want : {2, 3, 4, 4}) {
      hand();
      EXPECT_EQ(frameOf("zanavesWater"), want);
    }
    EXPECT_TRUE(shown("heroUnitazDead"));
    EXPECT_EQ(sprite("heroUnitazDead")->sequence(), "parazit") << "the corpse was reached";
    notes.water = signAngle();

    walkTo(0, 0);
    through({-370, 60}, {-480, 60}, "hospitalHall", "right", {380, -20}, kHallSideDoor);
  }

  // The hall: the brain crushed into mince, the mince to the rat; then left.
  void hallCrusherAndRat() {
    ASSERT_EQ(scene(), "hospitalHall");
    walkTo(-220, 145);
    hand();
    EXPECT_EQ(sprite("brainCrusher")->sequence(), "stop") << "nothing selected, nothing put in";
    select("icoBrain");
    hand();
    EXPECT_EQ(sprite("brainCrusher")->sequence(), "play");
    EXPECT_EQ(frameOf("brainCrusher"), 1);
    EXPECT_EQ(slotOf("icoBrain"), 0);
    hand();
    h().advance(500);
    EXPECT_EQ(frameOf("brainCrusher"), 16);
    hand();
    EXPECT_EQ(sprite("brainCrusher")->sequence(), "clear");
    EXPECT_GT(slotOf("icoFarsh"), 0);

    walkTo(242, -120);
    EXPECT_EQ(frameOf("divanRat"), 1);
    select("icoFarsh");
    hand();
    EXPECT_EQ(frameOf("divanRat"), 2);
    EXPECT_EQ(slotOf("icoFarsh"), 0);
    hand();
    EXPECT_EQ(G().OKNO, 0) << "the rat shows nothing yet";
    through({-370, 20}, {-480, 20}, "hospitalOperate", "right", {376, -20}, kOperateDoor);
  }

  // The operating room, first visit: the earth sign, and the clock hands on the floor.
  void operateHands() {
    ASSERT_EQ(scene(), "hospitalOperate");
    // The earth sign under its curtain in the top left corner.
    walkTo(-380, -120);
    notes.earth = signAngle();
    walkTo(-370, 280);
    hand();
    EXPECT_FALSE(inRoom("icoStrelki"));
    EXPECT_GT(slotOf("icoStrelki"), 0);
    through({370, 52}, {480, 52}, "hospitalHall", "left", {-380, -20}, kHallSideDoor);
  }

  // The hall: the fed rat now shows its digits; noted down, the close-up shut.
  void hallRatCode() {
    ASSERT_EQ(scene(), "hospitalHall");
    EXPECT_EQ(frameOf("divanRat"), 3);
    walkTo(242, -120);
    hand();
    ASSERT_EQ(G().OKNO, 1);
    ASSERT_TRUE(shown("bigRat"));
    const char* names[3] = {"ratNumber1", "ratNumber2", "ratNumber3"};
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(shown(names[i]));
      notes.digits[i] = frameOf(names[i]);
    }
    ASSERT_TRUE(play::button(h(), "btnCloseWindow"));
    EXPECT_FALSE(shown("bigRat"));
    EXPECT_EQ(G().OKNO, 0);
    through({-370, 20}, {-480, 20}, "hospitalOperate", "right", {376, -20}, kOperateDoor);
  }

  // The operating room: the rat's code on the fridge's dials, the poison on the leech,
  // the heart from the table.
  void operateFridgeAndHeart() {
    ASSERT_EQ(scene(), "hospitalOperate");
    walkTo(330, -120);
    EXPECT_EQ(frameOf("holodHospital"), 1);
    hand();
    ASSERT_EQ(G().OKNO, 1);
    ASSERT_TRUE(shown("fonHolodHospital"));
    std::vector<engine::Sprite*> dials;
    for (auto* o : h().findAll("holodNumber")) dials.push_back(dynamic_cast<engine::Sprite*>(o));
    ASSERT_EQ(dials.size(), 3u);
    std::sort(dials.begin(), dials.end(), [](auto* a, auto* b) { return a->x < b->x; });
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(dials[i]->frame(), 1);
      // The last dial set opens the fridge and shuts the panel.
      if (i == 2) {
        for (int t = 1; t < notes.digits[i]; ++t) tapOn(*dials[i]);
      } else {
        tapUntil(*dials[i], [&] { return dials[i]->frame() == notes.digits[i]; }, 10);
      }
    }
    EXPECT_FALSE(shown("fonHolodHospital"));
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_EQ(frameOf("holodHospital"), 2);
    hand();
    EXPECT_EQ(frameOf("holodHospital"), 3);
    EXPECT_GT(slotOf("icoPoison"), 0);

    walkTo(-10, -5);
    EXPECT_TRUE(shown("soska"));
    select("icoPoison");
    hand();
    EXPECT_EQ(sprite("soska")->sequence(), "kislota");
    EXPECT_EQ(slotOf("icoPoison"), 0);
    h().advance(1100);
    EXPECT_FALSE(inRoom("soska"));
    hand();
    EXPECT_EQ(frameOf("operatStol"), 2);
    EXPECT_GT(slotOf("icoHart"), 0);
    EXPECT_EQ(G().HERO->KILL, 0);
    through({370, 52}, {480, 52}, "hospitalHall", "left", {-380, -20}, kHallSideDoor);
  }

  // The hall: the heart to the doctor, who fades from the up door; then up.
  void hallDoctor() {
    ASSERT_EQ(scene(), "hospitalHall");
    walkTo(-14, -110);
    // The day/night picture over the sofa, as he last sees it before the corridor.
    notes.picture = dayNight();
    select("icoHart");
    hand();
    EXPECT_EQ(slotOf("icoHart"), 0);
    EXPECT_EQ(G().HERO->KILL, 0);
    h().advance(1600);
    EXPECT_FALSE(inRoom("doc"));
    through({0, -160}, {0, -300}, "hospitalProhod", "down", {-3.5f, 240});
  }

  // The corridor: past the press, up or down, by the lane that the hall's picture
  // frees (the day picture the left one, the night picture the right one).
  void corridorPastThePress(bool up) {
    ASSERT_EQ(scene(), "hospitalProhod");
    const float lane = notes.picture == 1 ? -158 : 158;
    walkTo(lane, up ? 200 : -150);
    walkTo(lane, up ? -150 : 200);
    EXPECT_EQ(frameOf("pressProhod"), 1) << "the press came down";
    EXPECT_EQ(scene(), "hospitalProhod");
  }

  void corridorUp() { corridorPastThePress(true); }

  // The corridor: the fire sign behind its curtain; the air element into the frame; the
  // element panel turned to the four signs; the door opened; then up.
  void corridorElements() {
    ASSERT_EQ(scene(), "hospitalProhod");
    walkTo(-190, -150);
    for (int want : {2, 3, 4, 4}) {
      hand();
      EXPECT_EQ(frameOf("zanavesFire"), want);
    }
    notes.fire = signAngle();

    walkTo(115, -160);
    EXPECT_EQ(frameOf("puzzleElement"), 1);
    select("icoAirElement");
    hand();
    EXPECT_EQ(frameOf("puzzleElement"), 2);
    EXPECT_EQ(slotOf("icoAirElement"), 0);
    EXPECT_EQ(G().OKNO, 0) << "placing it does not open the panel";
    hand();
    ASSERT_EQ(G().OKNO, 1);
    ASSERT_TRUE(shown("puzzleElementFon"));
    const std::pair<const char*, int> tiles[4] = {{"fireElement", notes.fire},
                                                  {"waterElement", notes.water},
                                                  {"airElement", notes.air},
                                                  {"groundElement", notes.earth}};
    for (int i = 0; i < 4; ++i) {
      auto* tile = find(tiles[i].first);
      ASSERT_TRUE(tile && tile->visibleInTree()) << tiles[i].first;
      EXPECT_EQ(tile->rotation, 0);
      const int want = tiles[i].second;
      // The last tile turned solves the panel and hides it.
      if (i < 3) {
        tapUntil(*tile, [&] { return static_cast<int>(tile->rotation) == want; }, 8);
      } else {
        for (int t = 0; t < want / 45; ++t) tapOn(*tile);
      }
    }
    // The last turn solves the panel: it shuts, and the door shows it is unlocked.
    EXPECT_FALSE(shown("puzzleElementFon"));
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_EQ(frameOf("doorKozel"), 2);

    walkTo(0, -140);
    hand();
    h().advance(500);
    EXPECT_EQ(frameOf("doorKozel"), 5);  // the last of its opening
    through({0, -160}, {0, -300}, "hospitalReanim", "down", {-5, 230});
  }

  // The whole chapter up to the reanimation room's door.
  void playToTheReanimationRoom() {
    startChapter();
    for (auto visit : {&HospitalPlaythrough::entryRoom, &HospitalPlaythrough::hallPlunger,
                       &HospitalPlaythrough::bathroom, &HospitalPlaythrough::hallCrusherAndRat,
                       &HospitalPlaythrough::operateHands, &HospitalPlaythrough::hallRatCode,
                       &HospitalPlaythrough::operateFridgeAndHeart, &HospitalPlaythrough::hallDoctor,
                       &HospitalPlaythrough::corridorUp, &HospitalPlaythrough::corridorElements}) {
      (this->*visit)();
      if (HasFatalFailure()) return;
    }
  }

  Game game{GetParam()};
  Notes notes;
};

TEST_P(HospitalPlaythrough, TheScreamingTableEndsTheChapterAtTheFirstEnding) {
  playToTheReanimationRoom();
  if (HasFatalFailure()) return;
  ASSERT_EQ(scene(), "hospitalReanim");
  EXPECT_EQ(frameOf("clockHospital"), 1);
  EXPECT_TRUE(shown("reanimStol"));
  EXPECT_FALSE(shown("reanimStol2"));

  // Before the clock is solved the door leads back down to the corridor, under its door,
  // and the press's free lane is where it was; every door on the way down to the entry
  // room leads back by the door it was entered through.
  through({-5, 240}, {-5, 360}, "hospitalProhod", "up", {0, -211});
  EXPECT_EQ(frameOf("doorKozel"), 5);
  corridorPastThePress(false);
  if (HasFatalFailure()) return;
  through({-3.5f, 240}, {-3.5f, 360}, "hospitalHall", "up", {0, -200});
  EXPECT_FALSE(inRoom("doc"));
  const int pictureBefore = notes.picture;
  EXPECT_NE(dayNight(), pictureBefore) << "the picture turns over at every visit";
  through({0, 200}, {0, 340}, "hospitalPrihogka", "up", {0, -191});
  entryRoomAgain();
  if (HasFatalFailure()) return;
  // The hall's picture has turned over twice since; the corridor follows the last one.
  walkTo(0, -110);
  notes.picture = dayNight();
  EXPECT_EQ(notes.picture, pictureBefore);
  through({0, -160}, {0, -300}, "hospitalProhod", "down", {-3.5f, 240});
  corridorPastThePress(true);
  if (HasFatalFailure()) return;
  EXPECT_EQ(frameOf("zanavesFire"), 4);
  EXPECT_EQ(frameOf("puzzleElement"), 2);
  through({0, -160}, {0, -300}, "hospitalReanim", "down", {-5, 230});

  // The first table: the scream face and the first ending, once however often tapped.
  walkTo(30, 110);
  h().audio().clearRecords();
  hand();
  hand();
  h().advance(550);
  EXPECT_TRUE(shown("scaryFaceGirl"));
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h()), "sndGirlScream.ogg"), 1);
  arrive("endPart2");
  h().advance(3000);
  EXPECT_EQ(scene(), "endPart2");
}

TEST_P(HospitalPlaythrough, TheWallClockSolvedEndsTheChapterAtTheSecondEnding) {
  playToTheReanimationRoom();
  if (HasFatalFailure()) return;
  ASSERT_EQ(scene(), "hospitalReanim");

  // The clock hands from the operating room fit the wall clock; the next tap opens it.
  walkTo(200, -150);
  EXPECT_EQ(frameOf("clockHospital"), 1);
  select("icoStrelki");
  hand();
  EXPECT_EQ(frameOf("clockHospital"), 2);
  EXPECT_EQ(slotOf("icoStrelki"), 0);
  hand();
  ASSERT_EQ(G().OKNO, 1);
  ASSERT_TRUE(shown("bigClockHospital"));

  // The clock: the hands set to the time the small clock under the bath shows; the
  // switch chooses the hand that the button turns.
  auto* button = find("clockButton");
  auto* sw = find("clockSwitch");
  auto* hour = find("strelkaHour");
  auto* minutes = find("strelkaMinutes");
  ASSERT_TRUE(button && sw && hour && minutes);
  EXPECT_EQ(frameOf("clockSwitch"), 1) << "the minute hand is chosen first";
  tapUntil(*button, [&] { return minutes->rotation == kMinuteTowards9; }, 12);
  EXPECT_EQ(G().OKNO, 1);
  tapOn(*sw);
  EXPECT_EQ(frameOf("clockSwitch"), 2);
  const float before = minutes->rotation;
  tapUntil(*button, [&] { return hour->rotation == kHourTowards11; }, 12);
  EXPECT_EQ(minutes->rotation, before);
  // That press solved it: the panel shuts, the clock shows its hands set, and the
  // transfusion table stands in place of the first.
  EXPECT_FALSE(shown("bigClockHospital"));
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_EQ(frameOf("clockHospital"), 3);
  EXPECT_FALSE(shown("reanimStol"));
  EXPECT_TRUE(shown("reanimStol2"));
  h().advance(2500);  // the flash

  // The door no longer leads out.
  walkTo(-5, 240);
  auto at = play::walk(h(), -5, 360, 200);
  ASSERT_TRUE(at);
  EXPECT_GT(at->y, 290) << "he never reached the door";
  h().advance(500);
  EXPECT_EQ(scene(), "hospitalReanim");
  EXPECT_FALSE(game.app().scenes().isChanging());

  // The transfusion table: the second ending, at once and without the scream.
  walkTo(30, 110);
  h().audio().clearRecords();
  hand();
  arrive("end2Part2");
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h()), "sndGirlScream.ogg"), 0);
}

TEST_P(HospitalPlaythrough, ADeathSendsThePlayerBackToTheEntryRoomWithTheChapterDealtAnew) {
  startChapter();
  entryRoom();
  if (HasFatalFailure()) return;
  hallPlunger();
  if (HasFatalFailure()) return;
  ASSERT_EQ(scene(), "hospitalVanna");

  // Between the corpse and the curtain the hand reaches both: the corpse kills.
  walkTo(310, -150);
  hand();
  EXPECT_FALSE(G().HERO->isVisible);
  EXPECT_EQ(frameOf("zanavesWater"), 2);
  arrive("gameOver2");
  EXPECT_FALSE(game.app().audio().musicPlaying()) << "the death stops the music";
  h().audio().clearRecords();
  h().tap(480, 320);
  arrive("hospitalPrihogka");
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(game.app().audio().musicFile(), "musSpiritofthedead.ogg");

  // All is as it was at the chapter's start: the monster on the closed door, the bar
  // empty, the plunger back by the radiator; and it can all be played again.
  EXPECT_EQ(play::inventoryText(), "1 - 2 - 3 - 4 - 5 - 6 - 7 -");
  entryRoom();
  if (HasFatalFailure()) return;
  hallPlunger();
  if (HasFatalFailure()) return;
  EXPECT_EQ(frameOf("zanavesWater"), 1);
  EXPECT_EQ(frameOf("vannaDeath"), 1);
}

// The prison: from the visiting room through every door of the six rooms and back to it,
// in one walk; each door brings the hero in by its pair.
struct PrisonLeg {
  Point via;      // walked to first, around what stands in the way
  Point lineUp;   // in front of the door
  Point beyond;   // walked on towards, into the door
  const char* to;
  const char* key;
  Point arrival;  // the figure in `to`
  float arrivalUnscaledY = 0;
};
constexpr PrisonLeg kPrisonTour[] = {
    {{-100, 200}, {0, 240}, {0, 360}, "prisonHall", "up", {0, -200}},
    {{0, 100}, {0, 240}, {0, 360}, "prisonMedpunkt", "up", {0, -191}},
    {{0, -100}, {0, -150}, {0, -300}, "prisonHall", "down", {0, 230}},
    {{0, 20}, {-370, 20}, {-480, 20}, "prisonKapkan", "right", {376, -20}, kOperateDoor},
    {{300, 52}, {370, 52}, {480, 52}, "prisonHall", "left", {-380, -20}, kHallSideDoor},
    {{0, 20}, {370, 20}, {480, 20}, "prisonKorridor", "left", {-376, 31}},
    {{0, 0}, {4, -170}, {4, -300}, "prisonElectro", "down", {-5, 230}},
    {{-5, 200}, {-5, 240}, {-5, 360}, "prisonKorridor", "up", {4.5f, -211}},
    {{0, 56}, {-370, 56}, {-480, 56}, "prisonHall", "right", {380, -20}, kHallSideDoor},
    {{0, -100}, {0, -170}, {0, -300}, "prisonTalk", "down", {0, 230}},
};

TEST_P(HospitalPlaythrough, ThePrisonWalkedThroughEveryDoorAndBack) {
  G().HEROspawnXY = "coordinates";
  game.enter("prisonTalk");
  ASSERT_EQ(scene(), "prisonTalk");
  for (const PrisonLeg& leg : kPrisonTour) {
    SCOPED_TRACE(scene() + " -> " + leg.to);
    // Nothing in a prison room answers the hand.
    hand();
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_FALSE(shown("btnCloseWindow"));
    walkTo(leg.via.x, leg.via.y);
    through(leg.lineUp, leg.beyond, leg.to, leg.key, leg.arrival, leg.arrivalUnscaledY);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(scene(), "prisonTalk");
  h().advance(1000);
  EXPECT_EQ(scene(), "prisonTalk") << "he came in clear of the door";
}

// The screen as drawn; one half as wide again (SCALE 1.5); a tablet, taller, its spare
// screen above and below; a long phone. Everything the rooms place grows by SCALE, the
// origin moves with the spare screen, and a few door numbers do not scale at all.
INSTANTIATE_TEST_SUITE_P(Screens, HospitalPlaythrough,
                         ::testing::Values(testing::GameOptions{},
                                           testing::GameOptions{.windowWidth = 1440, .windowHeight = 640},
                                           testing::GameOptions{.windowWidth = 1024, .windowHeight = 768},
                                           testing::GameOptions{.windowWidth = 2340, .windowHeight = 1080}),
                         [](const auto& info) { return testing::shapeName(info.param); });

}  // namespace
}  // namespace quov
