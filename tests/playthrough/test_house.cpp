// Chapter 1 played through as a player would, from waking in the bedroom: every room
// entered by walking through its doors, every item found, carried and used, to the
// front door's ending and, in a second run, to the attic's ghost-release ending.
// Only the joystick, the hand button, the inventory slots, the buttons and fingers on
// the puzzle pieces are used once the chapter has started.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/input/input.h"
#include "game_harness.h"
#include "house/garden.h"
#include "house/podval.h"
#include "house/prihogka.h"
#include "house/vanna.h"
#include "house/bedroom.h"
#include "runtime/mathx.h"
#include "game/play.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;

float mod360(float r) {
  float m = std::fmod(r, 360.0f);
  return m < 0 ? m + 360 : m;
}

class HousePlaythrough : public ::testing::Test {
 protected:
  engine::testing::Harness& h() { return game.h(); }

  engine::Sprite* sprite(const char* name) {
    return dynamic_cast<engine::Sprite*>(h().find(name));
  }
  bool shown(const char* name) {
    auto* o = h().find(name);
    return o && o->visibleInTree();
  }
  bool inRoom(const char* name) {
    for (auto* o : h().findAll(name)) {
      if (o->parent() == G().levelBox.get()) return true;
    }
    return false;
  }
  int slotOf(const std::string& item) {
    for (int n = 0; n < 7; ++n) {
      if (G().inventoryICO[n] == item) return n;
    }
    return -1;
  }
  bool holds(const std::string& item) { return slotOf(item) >= 0; }
  int itemsHeld() {
    int n = 0;
    for (auto& i : G().inventoryICO) n += i.has_value();
    return n;
  }

  // Walks through each point in turn; each must be reached.
  void walk(std::initializer_list<Point> path) {
    for (Point p : path) {
      auto at = play::walk(h(), p.x, p.y);
      ASSERT_TRUE(at) << "no hero in " << h().currentScene();
      ASSERT_NEAR(at->x, p.x, 1.5f) << h().currentScene() << ": stopped short of " << p.x << " "
                                    << p.y << " at " << at->x << " " << at->y;
      ASSERT_NEAR(at->y, p.y, 1.5f) << h().currentScene() << ": stopped short of " << p.x << " "
                                    << p.y << " at " << at->x << " " << at->y;
    }
  }
  // Waits for the change into `room` to finish; the hero must stand in it, alive.
  void arrive(const char* room) {
    for (int i = 0; i < 240; ++i) {
      if (h().currentScene() == room && !game.app().scenes().isChanging()) break;
      h().step(1);
    }
    ASSERT_EQ(h().currentScene(), room);
    ASSERT_FALSE(game.app().scenes().isChanging());
    h().step(2);
    ASSERT_EQ(G().sceneName, room);
    ASSERT_TRUE(G().HERO) << "no hero in " << room;
    ASSERT_EQ(G().HERO->KILL, 0);
    // The bar rebuilt: each carried item shows its icon in its own slot.
    for (int n = 0; n < 7; ++n) {
      auto* slot = G().inventory[n].get();
      ASSERT_TRUE(slot);
      auto* ico = slot->ico.get();
      if (!G().inventoryICO[n]) {
        EXPECT_FALSE(ico) << room << " slot " << n + 1;
        continue;
      }
      ASSERT_TRUE(ico) << room << " slot " << n + 1 << " " << *G().inventoryICO[n];
      EXPECT_EQ(ico->file(), *G().inventoryICO[n] + ".png");
      EXPECT_TRUE(ico->visibleInTree());
    }
  }
  // Walks along the path, the last point past a door, and on into the next room.
  void through(std::initializer_list<Point> path, const char* next, const char* key) {
    const Point beyond = *(path.end() - 1);
    for (auto it = path.begin(); it + 1 != path.end(); ++it) walk({*it});
    if (HasFatalFailure()) return;
    play::walk(h(), beyond.x, beyond.y, 400);
    EXPECT_EQ(G().HEROspawnXY, key);
    arrive(next);
  }
  // Taps the item's slot unless it is selected already.
  void select(const std::string& item) {
    const int n = slotOf(item);
    ASSERT_GE(n, 0) << item << " is not in the bar: " << play::inventoryText();
    if (G().inventory[n]->press != 1) {
      ASSERT_TRUE(play::slot(h(), n + 1));
    }
    ASSERT_EQ(G().inventory[n]->press, 1);
  }
  void handWith(const std::string& item) {
    select(item);
    if (HasFatalFailure()) return;
    play::hand(h());
  }
  void hand(int times = 1) {
    for (int i = 0; i < times; ++i) play::hand(h());
  }
  void gives(const char* item) {
    EXPECT_TRUE(holds(item)) << item << " not given: " << play::inventoryText();
  }
  void takes(const char* item) {
    EXPECT_FALSE(holds(item)) << item << " not taken: " << play::inventoryText();
  }

  // --- The rooms, one visit each ---

  void startTheChapter() {
    // The chapter chooser's road into the first room.
    createVariables(G(), randomGenerator());
    G().HEROspawnXY = "coordinates";
    game.enter("bedroom");
    ASSERT_EQ(h().currentScene(), "bedroom");
    ASSERT_TRUE(G().HERO);
    EXPECT_EQ(play::inventoryText(), "1 - 2 - 3 - 4 - 5 - 6 - 7 -");
  }

  // Bedroom, first visit: the pot, the mirror's shard, the safe's round piece.
  void bedroomWaking() {
    // The hero wakes beside the bed: the pot lies in it.
    hand();
    EXPECT_EQ(sprite("bed")->frame(), 2);
    gives("icoGorshok");

    // The mirror cracks in three presses and lets a shard go.
    walk({{280, -125}});
    hand(3);
    EXPECT_EQ(sprite("zerkalo")->frame(), 4);
    gives("icoOskolokZerkala");

    // The drawing on the floor is looked at and put back.
    walk({{-200, 200}});
    hand();
    EXPECT_TRUE(shown("risunok2"));
    ASSERT_TRUE(play::button(h(), "btnCloseWindow"));
    EXPECT_FALSE(shown("risunok2"));

    // The safe: five dials turned to the code, then it opens by itself.
    walk({{-320, -140}});
    hand();
    ASSERT_TRUE(shown("bigSeif"));
    auto dials = h().findAll("seifPalochka");
    ASSERT_EQ(dials.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      auto* d = dynamic_cast<engine::Sprite*>(dials[static_cast<size_t>(i)]);
      while (d->frame() != Bedroom::kCode[i]) {
        const auto c = d->contentCentre();
        h().tap(c.x, c.y);
      }
    }
    h().advance(900);
    EXPECT_EQ(sprite("seif")->frame(), 2);
    EXPECT_FALSE(shown("bigSeif"));
    EXPECT_EQ(G().OKNO, 0);
    hand();
    EXPECT_EQ(sprite("seif")->frame(), 3);
    gives("icoKrugPuzzle");
    EXPECT_EQ(itemsHeld(), 3);

    through({{0, -150}, {0, -280}}, "hall", "down");
  }

  // Hall, first visit: the cellar key from the armchair, the pipes piece, the cupboard.
  void hallFirst() {
    // The armchair cut open with the shard, then the key inside.
    walk({{0, 200}, {90, 15}});
    handWith("icoOskolokZerkala");
    EXPECT_EQ(sprite("kreslo1")->frame(), 2);
    takes("icoOskolokZerkala");
    hand();
    EXPECT_EQ(sprite("kreslo1")->frame(), 3);
    gives("icoPodvalKey");

    // The pipes piece under the sofa.
    walk({{0, -100}, {-305, -170}});
    ASSERT_TRUE(inRoom("icoKartinaTrubiLeft"));
    hand();
    EXPECT_FALSE(inRoom("icoKartinaTrubiLeft"));
    gives("icoKartinaTrubiLeft");

    // The cupboard felled from its side, never from the plate in front of it.
    walk({{0, -100}, {0, 200}, {140, 100}});
    hand();
    EXPECT_EQ(sprite("hallShkaf")->sequence(), "down");
    EXPECT_FALSE(h().find("shafKnopka"));
    h().advance(400);
    EXPECT_TRUE(inRoom("svechka"));

    through({{0, 100}, {0, -100}, {0, -280}}, "vanna", "down");
  }

  // Bathroom: the chest key from the toilet, the doll and the blood from the pool, the
  // doll washed in the sink.
  void bathroom() {
    // Six flushes in one visit show the key; the next press takes it.
    walk({{150, 200}, {150, -45}, {285, -130}});
    hand(6);
    EXPECT_EQ(sprite("unitaz")->frame(), 2);
    hand();
    EXPECT_EQ(sprite("unitaz")->frame(), 3);
    gives("icoKeySunduk");

    // The pool: a doll, then the pot filled with blood.
    walk({{200, -45}});
    hand();
    EXPECT_EQ(sprite("bloodPol")->frame(), 2);
    gives("icoDollBlood");
    handWith("icoGorshok");
    EXPECT_FALSE(sprite("bloodPol"));
    takes("icoGorshok");
    gives("icoGorshokRed");

    // The sink: the water runs, and the doll selected when it stops comes out clean.
    walk({{0, -120}, {-280, -125}});
    handWith("icoDollBlood");
    h().advance(900);
    EXPECT_EQ(sprite("rakovina")->sequence(), "blood");
    takes("icoDollBlood");
    gives("icoDollClear");

    through({{0, -120}, {150, -45}, {150, 200}, {0, 230}, {0, 330}}, "hall", "up");
  }

  // Hall, second visit: the chest opened with its key.
  void hallChest() {
    walk({{0, -100}, {-100, 100}, {-200, 100}});
    handWith("icoKeySunduk");
    EXPECT_EQ(sprite("sunduk")->frame(), 2);
    takes("icoKeySunduk");
    hand();
    EXPECT_EQ(sprite("sunduk")->frame(), 3);
    gives("icoRuchkaHolodilnika");

    through({{0, 200}, {0, 330}}, "bedroom", "up");
  }

  // Bedroom: the floor hatch unlocked with the cellar key and opened.
  void bedroomDownTheHatch() {
    walk({{210, -100}, {210, 160}});
    handWith("icoPodvalKey");
    EXPECT_EQ(sprite("luk")->frame(), 2);
    takes("icoPodvalKey");
    hand();
    EXPECT_EQ(sprite("luk")->frame(), 3);
    hand();
    EXPECT_EQ(G().HEROspawnXY, "up");
    arrive("podval");
  }

  // Basement: the ghost banished with the clean doll, the skull, the box's right eye.
  void basement() {
    ASSERT_TRUE(G().ghost);
    walk({{300, -45}});
    handWith("icoDollClear");
    EXPECT_EQ(G().ghost->sequence(), "success");
    takes("icoDollClear");
    h().advance(1700);
    EXPECT_FALSE(G().ghost);

    // The skeleton's skull.
    walk({{240, -125}});
    hand();
    EXPECT_EQ(sprite("skelet")->frame(), 2);
    gives("icoSkull");

    // The box: five tiles turned to their order, then the eye inside.
    walk({{0, 0}, {-230, 185}});
    hand();
    ASSERT_TRUE(shown("kvadratPuzzle"));
    auto tiles = h().findAll("kvadratPuzzle");
    ASSERT_EQ(tiles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      auto* t = dynamic_cast<engine::Sprite*>(tiles[static_cast<size_t>(i)]);
      for (int n = 0; n < 5 && t->frame() != Podval::kGoal[i]; ++n) {
        const auto c = t->contentCentre();
        h().tap(c.x, c.y);
      }
    }
    h().advance(900);
    EXPECT_EQ(sprite("puzzlePodvalSmall")->frame(), 2);
    EXPECT_EQ(G().OKNO, 0);
    hand();
    EXPECT_EQ(sprite("puzzlePodvalSmall")->frame(), 3);
    gives("icoRightGlaz");

    // Up the ladder.
    walk({{0, 0}, {-150, -160}, {-200, -160}});
    hand();
    EXPECT_EQ(G().HEROspawnXY, "podvalLestnica");
    arrive("bedroom");
  }

  // Kitchen, first visit: the fridge's hand, the matches, the water key and the
  // grinder's handle, the left pipes piece into the picture.
  void kitchen() {
    // The fridge: the handle fitted, the door opened, the hand taken.
    walk({{300, -100}, {140, -140}});
    handWith("icoRuchkaHolodilnika");
    EXPECT_EQ(sprite("holodilnik")->frame(), 2);
    takes("icoRuchkaHolodilnika");
    hand();
    EXPECT_EQ(sprite("holodilnik")->frame(), 3);
    hand();
    EXPECT_EQ(sprite("holodilnik")->frame(), 4);
    gives("icoHolodilnikRuka");

    // The pipes picture takes the left piece.
    walk({{280, -170}});
    handWith("icoKartinaTrubiLeft");
    EXPECT_EQ(sprite("kartinaTrubi")->frame(), 2);
    takes("icoKartinaTrubiLeft");

    // The matches by the sink.
    walk({{-100, -100}, {-315, -90}});
    hand();
    EXPECT_FALSE(inRoom("spichki"));
    gives("icoSpichki");

    // The cupboard opens, then gives the water key.
    walk({{-214, -140}});
    hand();
    EXPECT_EQ(sprite("kitchenShkaf")->frame(), 2);
    hand();
    EXPECT_EQ(sprite("kitchenShkaf")->frame(), 3);
    gives("icoWaterKey");

    // The grinder table: the water key loosens the handle.
    walk({{-250, -100}, {-250, 115}, {-350, 115}});
    handWith("icoWaterKey");
    EXPECT_EQ(sprite("stolMeat")->frame(), 2);
    takes("icoWaterKey");
    gives("icoMyasorubkaRuchka");
    EXPECT_EQ(itemsHeld(), 7);

    // Round the blade table's back and down to the garden.
    through({{-250, 115}, {-250, -100}, {100, -100}, {100, 150}, {0, 200}, {0, 330}}, "garden",
            "up");
  }

  // Garden: the round piece and the rings' tooth, the cauldron's potion, the tree's sign.
  void garden() {
    // The small puzzle takes the round piece; its rings are turned upright by finger.
    walk({{0, 30}, {250, 30}});
    handWith("icoKrugPuzzle");
    EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 2);
    takes("icoKrugPuzzle");
    hand();
    ASSERT_TRUE(shown("puzzleGarden2"));
    straighten("puzzleGarden3");
    straighten("puzzleGarden2");
    h().advance(900);
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 3);
    hand();
    EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 4);
    gives("icoZub");

    // The cauldron lit with the matches, which stay; then blood, skull and tooth.
    walk({{0, 30}, {0, 260}, {250, 260}});
    handWith("icoSpichki");
    EXPECT_EQ(sprite("kotel")->sequence(), "fire");
    gives("icoSpichki");
    handWith("icoGorshokRed");
    takes("icoGorshokRed");
    gives("icoGorshok");
    handWith("icoSkull");
    takes("icoSkull");
    handWith("icoZub");
    takes("icoZub");
    EXPECT_EQ(sprite("kotel")->sequence(), "success");
    // The empty pot filled with the potion.
    handWith("icoGorshok");
    takes("icoGorshok");
    gives("icoGorshokGreen");

    // The tree opened by the potion holds the coffin sign.
    walk({{-200, 260}});
    handWith("icoGorshokGreen");
    takes("icoGorshokGreen");
    h().advance(600);
    EXPECT_EQ(G().TREE_FRAME, 2);
    hand();
    EXPECT_EQ(sprite("tree")->sequence(), "clear");
    gives("icoZnakGrob");

    through({{0, 260}, {0, 30}, {0, -300}}, "kitchen", "down");
  }

  // Kitchen on the way through: from the garden door round the blade table to the
  // entrance hall.
  void kitchenFromTheGarden() {
    walk({{0, 200}, {-150, 200}, {-150, -100}});
    through({{0, -150}, {0, -280}}, "prihogka", "down");
  }

  // Entrance hall, first visit: the umbrella, the scanner, the grating's handle, the
  // coffin's eye and the cupboard's pipes piece.
  void entranceHall() {
    // The hand scanner takes the severed hand and locks the spikes.
    walk({{0, 100}, {-150, -100}, {-150, -150}});
    handWith("icoHolodilnikRuka");
    EXPECT_EQ(sprite("handTest")->frame(), 2);
    takes("icoHolodilnikRuka");
    for (auto* s : h().findAll("piki")) {
      EXPECT_EQ(dynamic_cast<engine::Sprite*>(s)->sequence(), "lock");
    }

    // The coat rack's umbrella.
    walk({{-320, -115}});
    hand();
    EXPECT_EQ(sprite("veshalka")->frame(), 2);
    gives("icoZont");

    // The grating's control takes the grinder handle and raises the grating.
    walk({{-150, -100}, {100, -100}, {150, -150}});
    handWith("icoMyasorubkaRuchka");
    takes("icoMyasorubkaRuchka");
    EXPECT_EQ(sprite("reshetkaControl")->sequence(), "play");
    hand();
    h().advance(1500);
    EXPECT_EQ(sprite("reshetka")->frame(), 5);

    // The cupboard's board: the six pupils slid to the drawing's pattern.
    walk({{280, -125}});
    hand();
    ASSERT_TRUE(shown("shkafTablo"));
    auto pupils = h().findAll("shkafZrachok");
    ASSERT_EQ(pupils.size(), 6u);
    int64_t finger = 5000;
    for (size_t i = 0; i < 6; ++i) {
      auto* p = dynamic_cast<ShkafZrachok*>(pupils[i]);
      const float dx = std::string(Prihogka::kPupilsGoal[i]) == "right" ? 100.0f : -100.0f;
      h().press(++finger, p->x, p->y);
      h().move(finger, p->x + dx * SCALE(), p->y);
      h().release(finger, p->x, p->y);
    }
    EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 2);
    EXPECT_FALSE(shown("shkafTablo"));
    hand();
    EXPECT_EQ(sprite("prihogkaShkaf")->frame(), 3);
    gives("icoKartinaTrubiRight");

    // The coffin takes its sign, opens on a skull, and holds the goat's left eye.
    walk({{200, -50}, {0, 100}, {-100, 95}});
    handWith("icoZnakGrob");
    EXPECT_EQ(sprite("grob")->frame(), 2);
    takes("icoZnakGrob");
    hand();
    EXPECT_EQ(sprite("grob")->frame(), 3);
    h().advance(900);
    hand();
    EXPECT_EQ(sprite("grob")->frame(), 4);
    gives("icoLeftGlaz");

    through({{0, 150}, {0, 330}}, "kitchen", "up");
  }

  // Kitchen, last visit: the right pipes piece completes the picture.
  void kitchenPicture() {
    walk({{280, -170}});
    handWith("icoKartinaTrubiRight");
    EXPECT_EQ(sprite("kartinaTrubi")->frame(), 4);
    takes("icoKartinaTrubiRight");

    through({{300, -100}, {300, 20}, {470, 20}}, "bedroom", "left");
  }

  // Bedroom: the umbrella pulls the ladder down.
  void bedroomLadder() {
    walk({{-200, 0}, {-130, -135}});
    handWith("icoZont");
    EXPECT_EQ(sprite("woodLestnica")->frame(), 2);
    takes("icoZont");
    through({{0, -150}, {0, -280}}, "hall", "down");
  }

  // Hall, last visit: the picture plays and gives the ghost picture; the candle.
  void hallPictureAndCandle() {
    walk({{0, 200}, {0, -100}, {-160, -170}});
    hand();
    EXPECT_EQ(sprite("hallKartina")->sequence(), "play");
    h().advance(2500);
    EXPECT_EQ(sprite("hallKartina")->frame(), 6);
    hand();
    EXPECT_EQ(sprite("hallKartina")->sequence(), "vzyali");
    gives("icoGhostKartina");

    walk({{0, -100}, {0, 200}, {120, 200}, {120, 246.5f}, {165, 246.5f}});
    hand();
    EXPECT_FALSE(inRoom("svechka"));
    gives("icoSvechka");

    through({{120, 246.5f}, {0, 246.5f}, {0, 330}}, "bedroom", "up");
  }

  void bedroomUpTheLadder() {
    walk({{-130, -135}});
    hand();
    EXPECT_EQ(G().HEROspawnXY, "lestnicavcherdak");
    arrive("cherdak");
  }

  // Attic: the goat's two eyes and its key; the ghost picture on the pentagram; the
  // five candles lit.
  void attic() {
    atticDoor = *play::circleOffset();
    walk({{0, 150}});
    handWith("icoLeftGlaz");
    takes("icoLeftGlaz");
    handWith("icoRightGlaz");
    takes("icoRightGlaz");
    EXPECT_EQ(sprite("kozel")->frame(), 4);
    h().advance(1000);
    hand();
    EXPECT_EQ(sprite("kozel")->frame(), 5);
    gives("icoBigKey");

    // The ghost picture onto the pentagram's middle.
    walk({{10, 33 - 9}});
    handWith("icoGhostKartina");
    takes("icoGhostKartina");
    EXPECT_TRUE(shown("ghostKartina"));

    // Four candles stand ready; the fifth is the hall's.
    const Point candles[5] = {{75, -32}, {-42, -32}, {-80, 45}, {100, 45}, {8, 93}};
    const char* names[5] = {"svecha1", "svecha2", "svecha3", "svecha4", "svecha5"};
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(names[i]);
      walk({{candles[i].x, candles[i].y - 9}});
      if (i == 4) {
        handWith("icoSvechka");
        takes("icoSvechka");
        EXPECT_TRUE(shown("svecha5"));
      }
      handWith("icoSpichki");
      EXPECT_EQ(sprite(names[i])->sequence(), "play");
    }
    gives("icoSpichki");
  }

  // The whole chapter up to the attic's ritual done.
  void playToTheRitual() {
    startTheChapter();
    for (auto visit : {&HousePlaythrough::bedroomWaking, &HousePlaythrough::hallFirst,
                       &HousePlaythrough::bathroom, &HousePlaythrough::hallChest,
                       &HousePlaythrough::bedroomDownTheHatch, &HousePlaythrough::basement}) {
      (this->*visit)();
      if (HasFatalFailure()) return;
    }
    through({{-200, 0}, {-470, 20}}, "kitchen", "right");
    for (auto visit : {&HousePlaythrough::kitchen, &HousePlaythrough::garden,
                       &HousePlaythrough::kitchenFromTheGarden, &HousePlaythrough::entranceHall,
                       &HousePlaythrough::kitchenPicture, &HousePlaythrough::bedroomLadder,
                       &HousePlaythrough::hallPictureAndCandle,
                       &HousePlaythrough::bedroomUpTheLadder, &HousePlaythrough::attic}) {
      (this->*visit)();
      if (HasFatalFailure()) return;
    }
  }

  // A ring turned upright by a finger dragged round the window's centre.
  void straighten(const char* ring) {
    auto* r = h().find(ring);
    ASSERT_TRUE(r);
    const bool inner = std::string(ring) == "puzzleGarden2";
    const float radius = (inner ? 100.0f : 185.0f) * SCALE();
    const float rot = mod360(r->rotation);
    const float by = rot > 180 ? 360 - rot : -rot;
    float from = 30;
    if (!inner) {
      const float local = mod360(from - h().find("puzzleGarden2")->rotation);
      if (std::fabs(std::fmod(local, 90.0f) - 45) < 10) from += 20;
    }
    const Point c{static_cast<float>(M().WIDTH / 2), static_cast<float>(M().HEIGHT / 2)};
    auto at = [&](float deg) {
      const float a = deg * static_cast<float>(M_PI) / 180;
      return Point{c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
    };
    static int64_t finger = 9000;
    const int64_t id = ++finger;
    Point p = at(from);
    h().press(id, p.x, p.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 5)));
    for (int i = 1; i <= steps; ++i) {
      p = at(from + by * static_cast<float>(i) / static_cast<float>(steps));
      h().move(id, p.x, p.y);
    }
    h().release(id, p.x, p.y);
    EXPECT_TRUE(Garden::upright(r->rotation)) << ring << " at " << r->rotation;
  }

  Game game;
  Point atticDoor{};
};

TEST_F(HousePlaythrough, EveryRoomEveryItemToTheFrontDoorsEnding) {
  playToTheRitual();
  if (HasFatalFailure()) return;

  // Down through the attic's hatch and across the bedroom to the entrance hall.
  walk({atticDoor});
  hand();
  EXPECT_EQ(G().HEROspawnXY, "lukvbedroom");
  arrive("bedroom");
  through({{-130, 0}, {300, 0}, {470, 20}}, "prihogka", "left");

  // The front door, behind the raised grating, opens with the goat's key.
  walk({{-200, 0}, {0, -100}, {0, -132}});
  handWith("icoBigKey");
  takes("icoBigKey");
  h().advance(1500);
  EXPECT_EQ(h().currentScene(), "end");
  EXPECT_EQ(itemsHeld(), 1);  // only the matches, kept by everything that used them
  gives("icoSpichki");
}

TEST_F(HousePlaythrough, TheAtticsThroneReleasesTheGhostAndLeadsToTheMenu) {
  playToTheRitual();
  if (HasFatalFailure()) return;

  walk({{10, -143}});
  hand();
  h().advance(2300);
  EXPECT_TRUE(sprite("ruslo")->isPlaying());
  EXPECT_FALSE(shown("btnRuka"));
  h().advance(9000);
  ASSERT_TRUE(h().find("ghostFigura"));
  EXPECT_FALSE(h().find("ghostFigura")->isVisible);
  ASSERT_TRUE(h().find("girlFigura"));
  ASSERT_TRUE(h().find("textTheEnd"));
  h().advance(3000);
  ASSERT_TRUE(shown("btnNext"));
  ASSERT_TRUE(play::button(h(), "btnNext"));
  h().step(60);
  EXPECT_EQ(h().currentScene(), "menu");
}

// A death ends the try: the game-over screen, and a tap on it starts the chapter again
// in the bedroom with nothing carried and every object as it first was.
TEST_F(HousePlaythrough, ADeathInTheHallStartsTheChapterAgainFromTheBedroom) {
  startTheChapter();
  if (HasFatalFailure()) return;
  bedroomWaking();
  if (HasFatalFailure()) return;
  // Up onto the cupboard's plate.
  walk({{0, 200}, {200, 200}});
  for (int i = 0; i < 60 && G().HERO; ++i) play::joystick(h(), 0, -70, 17);
  ASSERT_FALSE(G().HERO);
  h().advance(2600);
  ASSERT_EQ(h().currentScene(), "gameOver");
  h().tap(static_cast<float>(M().WIDTH / 2), static_cast<float>(M().HEIGHT / 2));
  arrive("bedroom");
  if (HasFatalFailure()) return;
  EXPECT_EQ(play::inventoryText(), "1 - 2 - 3 - 4 - 5 - 6 - 7 -");
  for (const char* n : {"bed", "zerkalo", "seif"}) EXPECT_EQ(sprite(n)->frame(), 1) << n;
  // And it plays again from the start: the pot is in the bed.
  hand();
  gives("icoGorshok");
  through({{150, 60}, {150, -150}, {0, -150}, {0, -280}}, "hall", "down");
  EXPECT_EQ(sprite("kreslo1")->frame(), 1);
  EXPECT_EQ(sprite("hallShkaf")->sequence(), "play");
  EXPECT_TRUE(h().find("shafKnopka"));
}

// Where a four-door room puts the hero for each key: by the door he came in through.
Point arrivalFor(const std::string& key) {
  if (key == "up") return {0, -200};
  if (key == "down") return {0, 230};
  if (key == "left") return {-380, 0};
  return {380, 0};
}

// Every door of the house walked through once, from a fresh chapter: each leads to the
// room of the door map, puts the hero by the matching door of that room, clear of its
// walls, so that the next leg can start from there.
TEST_F(HousePlaythrough, EveryDoorLeadsWhereTheMapSaysAndTheHeroArrivesByItsPartner) {
  startTheChapter();
  if (HasFatalFailure()) return;
  struct Leg {
    const char* from;
    std::vector<Point> path;  // circle offsets, the last one past the door
    const char* to;
    const char* key;
  };
  const Leg legs[] = {
      {"bedroom", {{0, 200}, {0, 330}}, "vanna", "up"},
      {"vanna", {{0, -280}}, "bedroom", "down"},
      {"bedroom", {{100, 200}, {100, -150}, {0, -150}, {0, -280}}, "hall", "down"},
      {"hall", {{0, 200}, {-300, 20}, {-470, 20}}, "vanna", "right"},
      {"vanna", {{470, 20}}, "hall", "left"},
      {"hall", {{0, 100}, {0, 230}, {300, 230}, {380, 40}, {470, 20}}, "vanna", "left"},
      {"vanna", {{-470, 20}}, "hall", "right"},
      {"hall", {{300, 230}, {0, 230}, {0, 330}}, "bedroom", "up"},
      {"bedroom", {{-200, -100}, {-200, 0}, {-470, 20}}, "kitchen", "right"},
      {"kitchen", {{300, -100}, {-100, -100}, {-300, 20}, {-470, 20}}, "prihogka", "right"},
      {"prihogka", {{470, 20}}, "kitchen", "left"},
      {"kitchen", {{-250, -100}, {0, -150}, {0, -280}}, "prihogka", "down"},
      {"prihogka", {{0, 150}, {-300, 150}, {-470, 20}}, "bedroom", "right"},
      {"bedroom", {{470, 20}}, "prihogka", "left"},
      {"prihogka", {{0, 150}, {0, 330}}, "kitchen", "up"},
      {"kitchen", {{100, -100}, {100, 150}, {0, 200}, {0, 330}}, "garden", "up"},
      {"garden", {{0, -300}}, "kitchen", "down"},
      {"kitchen", {{0, 200}, {300, 200}, {300, 20}, {470, 20}}, "bedroom", "left"},
  };
  for (const Leg& leg : legs) {
    SCOPED_TRACE(::testing::Message() << leg.from << " to " << leg.to);
    ASSERT_EQ(h().currentScene(), leg.from);
    for (size_t i = 0; i + 1 < leg.path.size(); ++i) walk({leg.path[i]});
    if (HasFatalFailure()) return;
    play::walk(h(), leg.path.back().x, leg.path.back().y, 400);
    EXPECT_EQ(G().HEROspawnXY, leg.key);
    arrive(leg.to);
    if (HasFatalFailure()) return;
    if (std::string(leg.to) != "garden") {
      const Point want = arrivalFor(leg.key);
      auto hero = play::heroOffset();
      ASSERT_TRUE(hero);
      EXPECT_NEAR(hero->x, want.x, 0.5f);
      EXPECT_NEAR(hero->y, want.y, 0.5f);
    }
  }
}

}  // namespace
}  // namespace quov
