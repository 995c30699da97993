// The garden played as a player would: walk under the joystick, press the hand button,
// turn the rings with a finger, feed the cauldron and the tree, find the secret and
// share its picture; and the traps and the door.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <regex>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game_harness.h"
#include "house/garden.h"
#include "room_stubs.h"
#include "runtime/config.h"
#include "game/play.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

// Where the hero's circle stands to reach each thing (offsets from the room's centre).
constexpr Point kAtPuzzle{250, 30};
constexpr Point kAtKotel{250, 260};
constexpr Point kAtTree{-200, 260};
constexpr Point kAtLandedAxe{0, 250};

// Entered from the kitchen, below the door gap.
testing::RoomSpec gardenRoom() { return {"garden", "up", testing::houseStubs()}; }

engine::Sprite* sprite(Game& game, const char* name) {
  return dynamic_cast<engine::Sprite*>(game.h().find(name));
}
engine::DisplayObject* obj(Game& game, const char* name) { return game.h().find(name); }

Point screenCentre() {
  return {static_cast<float>(M().WIDTH / 2), static_cast<float>(M().HEIGHT / 2)};
}

// A path of circle offsets that keeps clear of the traps.
void walkPath(Game& game, std::initializer_list<Point> path) {
  for (Point p : path) {
    auto at = play::walk(game.h(), p.x, p.y);
    ASSERT_TRUE(at);
    ASSERT_NEAR(at->x, p.x, 1.5f) << "stopped short walking to " << p.x << " " << p.y;
    ASSERT_NEAR(at->y, p.y, 1.5f) << "stopped short walking to " << p.x << " " << p.y;
    ASSERT_EQ(G().HERO->KILL, 0);
  }
}
// From the door down the middle, between the traps, then across.
void walkToPuzzle(Game& game) { walkPath(game, {{0, 30}, kAtPuzzle}); }
void walkToKotel(Game& game) { walkPath(game, {{0, 30}, {0, 260}, kAtKotel}); }
void walkToTree(Game& game) { walkPath(game, {{0, 30}, {0, 260}, kAtTree}); }

// Selects the slot holding the item.
void select(Game& game, const std::string& item) {
  for (int n = 0; n < 7; ++n) {
    if (G().inventoryICO[n] == item) {
      ASSERT_TRUE(play::slot(game.h(), n + 1));
      return;
    }
  }
  FAIL() << item << " is not in the bar";
}

float rotationOf(Game& game, const char* ring) { return obj(game, ring)->rotation; }

float mod360(float r) {
  float m = std::fmod(r, 360.0f);
  return m < 0 ? m + 360 : m;
}

// A finger on a ring at `from` degrees (clockwise from straight up), dragged around the
// centre by `by` degrees in small steps, then lifted. The inner ring is touched near the
// centre; the outer one beyond the inner ring's square, away from its corners.
int64_t nextFinger = 9000;
void drag(Game& game, const char* ring, float from, float by, bool lift = true) {
  const bool inner = std::string(ring) == "puzzleGarden2";
  const float radius = (inner ? 100 : 185) * SCALE();
  if (!inner) {
    // Keep well off the inner square's diagonals, where its corners reach out.
    const float local = mod360(from - rotationOf(game, "puzzleGarden2"));
    const float offDiagonal = std::fabs(std::fmod(local, 90.0f) - 45);
    if (offDiagonal < 10) from += 20;
  }
  const Point c = screenCentre();
  auto at = [&](float deg) {
    const float r = deg * static_cast<float>(M_PI) / 180;
    return Point{c.x + radius * std::sin(r), c.y - radius * std::cos(r)};
  };
  const int64_t id = ++nextFinger;
  Point p = at(from);
  game.h().press(id, p.x, p.y);
  game.h().step(1);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 5)));
  for (int i = 1; i <= steps; ++i) {
    p = at(from + by * i / steps);
    game.h().move(id, p.x, p.y);
    game.h().step(1);
  }
  if (lift) {
    game.h().release(id, p.x, p.y);
    game.h().step(1);
  }
}

// Turns a ring so that its picture stands upright (rotation a whole number of turns).
void straighten(Game& game, const char* ring) {
  const float r = mod360(rotationOf(game, ring));
  drag(game, ring, 30, r > 180 ? 360 - r : -r);
}

class Garden : public testing::RoomTest {
 protected:
  explicit Garden(GameOptions options = {}) : RoomTest(gardenRoom(), options) {}
};

// --- The room as built ---

TEST_F(Garden, EnteredFromTheKitchenTheHeroStandsBelowTheDoorGap) {
  enter();
  ASSERT_EQ(game.h().currentScene(), "garden");
  EXPECT_EQ(G().sceneName, "garden");
  auto hero = play::heroOffset();
  auto feet = play::circleOffset();
  ASSERT_TRUE(hero && feet);
  EXPECT_NEAR(hero->x, 0, 0.01);
  EXPECT_NEAR(hero->y, -191, 0.01);
  EXPECT_NEAR(feet->y, -156, 0.01);
  EXPECT_TRUE(G().DoorUp);
  EXPECT_FALSE(G().DoorDown);
  EXPECT_FALSE(G().DoorLeft);
  EXPECT_FALSE(G().DoorRight);
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(Garden, ObjectsLieInTheirOrderAndTheSortedOnesAreSortedInTheirs) {
  enter();
  auto* level = G().levelBox.get();
  ASSERT_TRUE(level);
  std::vector<std::string> named;
  for (size_t i = 0; i < level->numChildren(); ++i) {
    const std::string& n = level->child(i)->name;
    if (!n.empty() && n != "kusok") named.push_back(n);
  }
  // The depth-sorted ones are brought forward by the frame loop; the rest keep their
  // order of creation.
  const std::vector<std::string> want = {"DoorUp", "lovushka", "lovushka", "lovushka",
                                         "bush",   "bush2",    "TOPOR"};
  const std::vector<std::string> sortedNames = {"zabor", "tree", "puzzleGardenSmall", "kotel",
                                                "HERO",  "HeroCircle"};
  std::vector<std::string> got;
  for (auto& n : named) {
    if (std::find(sortedNames.begin(), sortedNames.end(), n) == sortedNames.end()) got.push_back(n);
  }
  EXPECT_EQ(got, want);
  // The ground plan comes right after the walls, before the traps.
  auto* door = obj(game, "DoorUp");
  const int doorAt = level->indexOf(*door);
  auto* plan = dynamic_cast<engine::Image*>(level->child(static_cast<size_t>(doorAt + 5)));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->file(), "shema.png");
  EXPECT_FLOAT_EQ(plan->alpha, 0.5f);

  std::vector<std::string> sorted;
  for (auto& r : G().sortTable) {
    if (auto* o = r.get()) sorted.push_back(o->name);
  }
  // The frame loop reorders the drawing, not the table's members.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"HERO", "kotel", "puzzleGardenSmall", "tree", "zabor"}));

  // The mirrored bush and the scales.
  const float s = SCALE();
  EXPECT_FLOAT_EQ(obj(game, "bush")->xScale, -0.9f * s);
  EXPECT_FLOAT_EQ(obj(game, "bush")->yScale, 1.08f * s);
  EXPECT_FLOAT_EQ(obj(game, "bush2")->xScale, 0.6f * s);
  EXPECT_FLOAT_EQ(obj(game, "TOPOR")->xScale, 0.6f * s);
  EXPECT_FALSE(obj(game, "TOPOR")->body());
  EXPECT_FALSE(obj(game, "bush")->body());
  for (const char* n : {"zabor", "tree", "puzzleGardenSmall", "kotel"}) EXPECT_TRUE(obj(game, n)->body()) << n;
}

TEST_F(Garden, RingWindowLiesAboveTheBarAndBeneathTheControlsTheShareButtonLastInTheDialog) {
  enter();
  auto* view = G().levelBox->parent();
  ASSERT_TRUE(view);
  auto at = [&](const char* n) { return view->indexOf(*obj(game, n)); };
  EXPECT_LT(at("inventory7"), at("puzzleGarden1"));
  EXPECT_LT(at("puzzleGarden1"), at("puzzleGarden3"));
  EXPECT_LT(at("puzzleGarden3"), at("puzzleGarden2"));
  EXPECT_LT(at("puzzleGarden2"), at("ControlCircle"));
  EXPECT_LT(at("ControlCircle"), at("btnRuka"));
  for (const char* n : {"puzzleGarden1", "puzzleGarden2", "puzzleGarden3"}) {
    EXPECT_FALSE(obj(game, n)->isVisible) << n;
    EXPECT_FLOAT_EQ(obj(game, n)->xScale, 0.6f * SCALE()) << n;
  }
  EXPECT_FLOAT_EQ(obj(game, "puzzleGarden1")->rotation, 0);

  auto* menu = G().MenuGroup.get();
  ASSERT_TRUE(menu);
  auto* share = dynamic_cast<GameButton*>(menu->child(menu->numChildren() - 1));
  ASSERT_TRUE(share);
  EXPECT_EQ(share->name, "btnShare");
  EXPECT_FALSE(share->isVisible);
  EXPECT_FLOAT_EQ(share->y, 92 * SCALE());  // inside the window, under the axe
  EXPECT_FLOAT_EQ(share->startScale, 0.3f * SCALE());
  auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
  ASSERT_TRUE(room && room->menuPanel());
  EXPECT_FLOAT_EQ(room->menuPanel()->strokeWidth, 4 * SCALE());
}

TEST(GardenBuilt, EachObjectShowsItsState) {
  struct Case {
    const char* object;
    int ChapterState::*global;
    int value;
    const char* sequence;
    int sheetFrame;  // 0 while it plays
  };
  const Case cases[] = {
      {"tree", &ChapterState::TREE_FRAME, 1, "close", 1},
      {"tree", &ChapterState::TREE_FRAME, 2, "play", 6},
      {"tree", &ChapterState::TREE_FRAME, 3, "clear", 7},
      {"puzzleGardenSmall", &ChapterState::PUZZLEGARDEN_FRAME, 1, "play", 1},
      {"puzzleGardenSmall", &ChapterState::PUZZLEGARDEN_FRAME, 3, "play", 3},
      {"puzzleGardenSmall", &ChapterState::PUZZLEGARDEN_FRAME, 4, "play", 4},
      {"kotel", &ChapterState::KOTEL_FRAME, 1, "nofire", 1},
      {"kotel", &ChapterState::KOTEL_FRAME, 2, "fire", 0},
      {"kotel", &ChapterState::KOTEL_FRAME, 4, "fire", 0},
      {"kotel", &ChapterState::KOTEL_FRAME, 6, "success", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.object << " " << c.value);
    auto fresh = testing::freshRoom(gardenRoom(), "up",
                                    [&](GameState&) { G().*c.global = c.value; });
    Game& game = *fresh;
    auto* s = sprite(game, c.object);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sequence(), c.sequence);
    EXPECT_EQ(s->isPlaying(), c.sheetFrame == 0);
    if (c.sheetFrame) {
      EXPECT_EQ(s->sheetFrame(), c.sheetFrame);
    }
  }
}

// --- The rings ---

TEST(GardenRings, AngleAndUprightness) {
  struct Angle {
    Point to;
    float deg;
  };
  for (const Angle& a : {Angle{{0, -10}, 0}, {{10, 0}, 90}, {{0, 10}, 180}, {{-10, 0}, 270},
                         Angle{{10, -10}, 45}, {{-10, -10}, 315}}) {
    EXPECT_NEAR(quov::Garden::angleBetween(0, 0, a.to.x, a.to.y), a.deg, 1e-3) << a.deg;
  }
  // Just left of straight up is nearly a whole turn, never 360 itself.
  const float nearlyUp = quov::Garden::angleBetween(0, 0, -0.001f, -10);
  EXPECT_GT(nearlyUp, 359.9f);
  EXPECT_LT(nearlyUp, 360.0f);
  struct Up {
    float rotation;
    bool upright;
  };
  for (const Up& u : {Up{0, true}, {9.9f, true}, {10, false}, {350, false}, {350.1f, true},
                      {360, true}, {-5, true}, {-10, false}, {725, true}, {-715, true},
                      {1080 + 180, false}, {-350, false}}) {
    EXPECT_EQ(quov::Garden::upright(u.rotation), u.upright) << u.rotation;
  }
}

TEST_F(Garden, TheRoundPieceThenTheRingsThenTheTooth) {
  ASSERT_TRUE(G().set("inventory1ICO", "icoKrugPuzzle"));
  enter();
  auto& h = game.h();
  walkToPuzzle(game);
  // Nothing selected: nothing happens and the piece stays.
  play::hand(h);
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 1);
  EXPECT_EQ(G().OKNO, 0);
  select(game, "icoKrugPuzzle");
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 2);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 2);
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndButton.ogg"});
  EXPECT_EQ(G().OKNO, 0);

  // The next press opens the rings where they were drawn.
  play::hand(h);
  EXPECT_EQ(G().OKNO, 1);
  for (const char* n : {"puzzleGarden1", "puzzleGarden2", "puzzleGarden3", "btnCloseWindow"})
    EXPECT_TRUE(shown(n)) << n;

  // Straighten the outer ring, then the inner one: the second lift solves it.
  h.audio().clearRecords();
  straighten(game, "puzzleGarden3");
  EXPECT_TRUE(quov::Garden::upright(rotationOf(game, "puzzleGarden3")));
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, quov::Garden::upright(rotationOf(game, "puzzleGarden2")) ? 3 : 2);
  if (G().PUZZLEGARDEN_FRAME == 2) straighten(game, "puzzleGarden2");
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 3);
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndOpenSeif.ogg"});
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden2"), 0);
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden3"), 0);

  // 800 ms later the window closes by itself and the small puzzle shows the tooth.
  h.advance(700);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 2);
  EXPECT_TRUE(shown("puzzleGarden1"));
  EXPECT_EQ(G().OKNO, 1);
  h.advance(120);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 3);
  EXPECT_EQ(G().OKNO, 0);
  for (const char* n : {"puzzleGarden1", "puzzleGarden2", "puzzleGarden3", "btnCloseWindow"})
    EXPECT_FALSE(shown(n)) << n;

  play::hand(h);
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 4);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 4);
  EXPECT_EQ(G().inventoryICO[0], "icoZub");

  // Afterwards the hand shows the solved rings, which no longer turn.
  play::hand(h);
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(shown("puzzleGarden2"));
  h.audio().clearRecords();
  drag(game, "puzzleGarden2", 30, 90);
  drag(game, "puzzleGarden3", 200, -60);
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden2"), 0);
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden3"), 0);
  EXPECT_TRUE(testing::soundsPlayed(h).empty());
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 4);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(Garden, AFullBarKeepsTheToothForTheNextTry) {
  G().PUZZLEGARDEN_FRAME = 3;
  for (int n = 0; n < 7; ++n) G().inventoryICO[n] = "icoSkull";
  enter();
  walkToPuzzle(game);
  play::hand(game.h());
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 3);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 3);
  G().inventoryICO[6].reset();
  game.enter("emptyRoom");
  game.enter("garden");
  walkToPuzzle(game);
  play::hand(game.h());
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 4);
  EXPECT_EQ(G().inventoryICO[6], "icoZub");
}

TEST_F(Garden, ARingTurnsAsFarAsTheFingerGoesAroundTheCentreEvenAcrossStraightUp) {
  G().PUZZLEGARDEN_FRAME = 2;
  enter();
  walkToPuzzle(game);
  play::hand(game.h());
  ASSERT_EQ(G().OKNO, 1);
  // Keep the puzzle unsolved throughout: the inner ring stays well off upright.
  if (quov::Garden::upright(rotationOf(game, "puzzleGarden2")) ||
      std::fabs(mod360(rotationOf(game, "puzzleGarden2")) - 180) > 150) {
    drag(game, "puzzleGarden2", 90, 180 - mod360(rotationOf(game, "puzzleGarden2")));
  }
  const float inner = rotationOf(game, "puzzleGarden2");
  const float start = rotationOf(game, "puzzleGarden3");
  // From 20 degrees left of straight up to 20 degrees right of it and back past it.
  const int64_t id = 777;
  const Point c = screenCentre();
  const float r = 185 * SCALE();
  auto at = [&](float deg) {
    const float a = deg * static_cast<float>(M_PI) / 180;
    return Point{c.x + r * std::sin(a), c.y - r * std::cos(a)};
  };
  // Straight up lies off the inner square's corners only where it is not near 45°; the
  // inner ring stands near 180 here, so its corners point at 45, 135, ...
  Point p = at(-20);
  game.h().press(id, p.x, p.y);
  game.h().step(1);
  float previous = mod360(rotationOf(game, "puzzleGarden3"));
  for (float deg = -18; deg <= 20; deg += 2) {
    p = at(deg);
    game.h().move(id, p.x, p.y);
    game.h().step(1);
    const float now = mod360(rotationOf(game, "puzzleGarden3"));
    float step = std::fmod(now - previous + 540.0f, 360.0f) - 180;
    EXPECT_NEAR(step, 2, 0.05) << "at " << deg;  // the picture never jumps
    previous = now;
  }
  game.h().release(id, p.x, p.y);
  game.h().step(1);
  EXPECT_NEAR(mod360(rotationOf(game, "puzzleGarden3") - start), 40, 0.1);
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden2"), inner);  // the other ring stays
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 2);
}

TEST_F(Garden, AFingerOnTheOuterRingsBandTurnsTheOuterRingWhereTheInnerSquareLiesOverIt) {
  G().PUZZLEGARDEN_FRAME = 2;
  enter();
  walkToPuzzle(game);
  play::hand(game.h());
  ASSERT_EQ(G().OKNO, 1);
  auto& h = game.h();
  const Point c = screenCentre();
  // Straighten the inner ring, so its square's corner surely covers this point of the
  // outer ring's band (diagonally off the centre, 150 units out).
  obj(game, "puzzleGarden2")->rotation = 0;
  const float d = 150 / std::sqrt(2.0f) * SCALE();
  const Point p{c.x + d, c.y + d};
  auto* inner = obj(game, "puzzleGarden2");
  ASSERT_TRUE(inner->contentBounds().contains(p)) << "within the inner ring's square";
  const float innerAt = inner->rotation;
  const float outerAt = rotationOf(game, "puzzleGarden3");
  h.press(31, p.x, p.y);
  h.move(31, c.x - d, c.y + d);  // a quarter turn on, clockwise
  h.release(31, c.x - d, c.y + d);
  EXPECT_NEAR(mod360(rotationOf(game, "puzzleGarden3") - outerAt), 90, 0.1);
  EXPECT_FLOAT_EQ(inner->rotation, innerAt);
  // The centre disc, inside both bands, turns neither.
  h.press(32, c.x + 20 * SCALE(), c.y);
  h.move(32, c.x, c.y + 20 * SCALE());
  h.release(32, c.x, c.y + 20 * SCALE());
  EXPECT_FLOAT_EQ(inner->rotation, innerAt);
  EXPECT_NEAR(mod360(rotationOf(game, "puzzleGarden3") - outerAt), 90, 0.1);
}

TEST_F(Garden, WholeExtraTurnsStillCountAsUpright) {
  G().PUZZLEGARDEN_FRAME = 2;
  enter();
  walkToPuzzle(game);
  play::hand(game.h());
  straighten(game, "puzzleGarden3");
  ASSERT_EQ(G().PUZZLEGARDEN_FRAME, quov::Garden::upright(rotationOf(game, "puzzleGarden2")) ? 3 : 2);
  if (G().PUZZLEGARDEN_FRAME == 3) GTEST_SKIP() << "the inner ring was drawn upright";
  // The inner ring: its way to upright plus a whole turn backwards, in one drag.
  const float r = mod360(rotationOf(game, "puzzleGarden2"));
  drag(game, "puzzleGarden2", 10, -r - 360);
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 3);
}

TEST_F(Garden, RingsDrawnUprightAreSolvedByTheFirstLift) {
  // Seed until both start angles come out upright, as a player would sometimes find them.
  for (unsigned seed = 1; seed < 200000; ++seed) {
    randomGenerator().seed(seed);
    const int outer = RANDOM(360), inner = RANDOM(360);
    if (quov::Garden::upright(static_cast<float>(outer)) && quov::Garden::upright(static_cast<float>(inner))) {
      randomGenerator().seed(seed);
      break;
    }
  }
  G().PUZZLEGARDEN_FRAME = 2;
  game.enter("garden");
  ASSERT_TRUE(quov::Garden::upright(rotationOf(game, "puzzleGarden2")));
  ASSERT_TRUE(quov::Garden::upright(rotationOf(game, "puzzleGarden3")));
  walkToPuzzle(game);
  play::hand(game.h());
  const Point p = {screenCentre().x, screenCentre().y - 60 * SCALE()};
  game.h().tap(p.x, p.y);
  game.h().step(1);
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 3);
}

TEST_F(Garden, DuringTheWaitAfterTheSolveTheRingsAreDead) {
  G().PUZZLEGARDEN_FRAME = 2;
  enter();
  auto& h = game.h();
  walkToPuzzle(game);
  play::hand(h);
  straighten(game, "puzzleGarden3");
  if (G().PUZZLEGARDEN_FRAME == 2) straighten(game, "puzzleGarden2");
  ASSERT_EQ(G().PUZZLEGARDEN_FRAME, 3);
  h.audio().clearRecords();
  drag(game, "puzzleGarden2", 30, 120);
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden2"), 0);
  EXPECT_TRUE(testing::soundsPlayed(h).empty());
  h.advance(850);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 3);
}

TEST_F(Garden, TheWaitAfterTheSolveLeavesAWindowOpenedMeanwhileAlone) {
  G().PUZZLEGARDEN_FRAME = 2;
  enter();
  auto& h = game.h();
  walkToPuzzle(game);
  play::hand(h);
  straighten(game, "puzzleGarden3");
  if (G().PUZZLEGARDEN_FRAME == 2) straighten(game, "puzzleGarden2");
  ASSERT_EQ(G().PUZZLEGARDEN_FRAME, 3);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  ASSERT_TRUE(play::button(h, "btnMenu"));
  ASSERT_EQ(G().OKNO, 1);
  h.advance(850);
  EXPECT_EQ(sprite("puzzleGardenSmall")->frame(), 3);
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(shown("btnYes"));
}

TEST_F(Garden, ClosedRingsKeepTheirAnglesForTheVisitAndAreDrawnAnewNextTime) {
  G().PUZZLEGARDEN_FRAME = 2;
  enter();
  auto& h = game.h();
  walkToPuzzle(game);
  play::hand(h);
  // Turn the inner ring a little without solving.
  drag(game, "puzzleGarden2", 90, 25);
  const float inner = rotationOf(game, "puzzleGarden2"), outer = rotationOf(game, "puzzleGarden3");
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_FALSE(shown("puzzleGarden2"));
  play::hand(h);
  EXPECT_TRUE(shown("puzzleGarden2"));
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden2"), inner);
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden3"), outer);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  // Another visit draws two more angles, outer first.
  game.enter("emptyRoom");
  randomGenerator().seed(4242);
  const int wantOuter = RANDOM(360), wantInner = RANDOM(360);
  randomGenerator().seed(4242);
  game.enter("garden");
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden3"), static_cast<float>(wantOuter));
  EXPECT_FLOAT_EQ(rotationOf(game, "puzzleGarden2"), static_cast<float>(wantInner));
  EXPECT_EQ(G().PUZZLEGARDEN_FRAME, 2);
}

// --- The cauldron ---

TEST_F(Garden, TheCauldronsRecipe) {
  G().inventoryICO = {"icoGorshokRed", "icoSpichki", "icoSkull", "icoZub", std::nullopt,
                      std::nullopt, std::nullopt};
  enter();
  auto& h = game.h();
  walkToKotel(game);
  auto* kotel = sprite("kotel");
  // Cold: the ingredients are ignored and stay selected.
  select(game, "icoSkull");
  play::hand(h);
  EXPECT_EQ(G().KOTEL_FRAME, 1);
  EXPECT_EQ(kotel->sequence(), "nofire");
  EXPECT_EQ(G().inventoryICO[2], "icoSkull");
  // The matches light it and stay in the bar.
  select(game, "icoSpichki");
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(G().KOTEL_FRAME, 2);
  EXPECT_EQ(kotel->sequence(), "fire");
  EXPECT_TRUE(kotel->isPlaying());
  EXPECT_EQ(G().inventoryICO[1], "icoSpichki");
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndFire.ogg"});
  // The empty pot before the potion is ready, and the matches again: nothing.
  play::hand(h);
  EXPECT_EQ(G().KOTEL_FRAME, 2);

  // The tooth, the blood (the pot comes back into its slot), the skull: in any order.
  struct Step {
    const char* item;
    int frame;
    const char* sequence;
  };
  for (const Step& s : {Step{"icoZub", 3, "fire"}, {"icoGorshokRed", 4, "fire"}, {"icoSkull", 6, "success"}}) {
    SCOPED_TRACE(s.item);
    select(game, s.item);
    h.audio().clearRecords();
    play::hand(h);
    EXPECT_EQ(G().KOTEL_FRAME, s.frame);
    EXPECT_EQ(kotel->sequence(), s.sequence);
    EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndVsplesk.ogg"), 1);
  }
  EXPECT_FALSE(kotel->isPlaying());
  EXPECT_EQ(play::inventoryText(), "1 icoGorshok 2 icoSpichki 3 - 4 - 5 - 6 - 7 -");

  // Ready: the empty pot is filled with the potion.
  select(game, "icoGorshok");
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(G().inventoryICO[0], "icoGorshokGreen");
  // The cauldron's click and the bar's for the potion.
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndButton.ogg"), 2);
  EXPECT_EQ(kotel->sequence(), "success");
  EXPECT_EQ(G().KOTEL_FRAME, 6);
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoGorshokGreen 2 icoSpichki 3 - 4 - 5 - 6 - 7 -");
}

TEST_F(Garden, TheBloodFitsAFullBarAndTheThirdIngredientFinishesThePotion) {
  G().KOTEL_FRAME = 4;
  G().inventoryICO = {"icoSpichki", "icoSkull", "icoSvechka", "icoZont", "icoDollClear",
                      "icoBigKey", "icoGorshokRed"};
  enter();
  walkToKotel(game);
  EXPECT_TRUE(sprite("kotel")->isPlaying());
  select(game, "icoGorshokRed");
  play::hand(game.h());
  EXPECT_EQ(G().KOTEL_FRAME, 6);
  EXPECT_EQ(sprite("kotel")->sequence(), "success");
  EXPECT_EQ(G().inventoryICO[6], "icoGorshok");
}

// --- The tree ---

TEST_F(Garden, ThePotionOpensTheTreeWhichGivesTheCoffinSign) {
  G().inventoryICO[0] = "icoGorshokGreen";
  enter();
  auto& h = game.h();
  walkToTree(game);
  auto* tree = sprite("tree");
  play::hand(h);
  EXPECT_EQ(G().TREE_FRAME, 1);
  select(game, "icoGorshokGreen");
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(G().TREE_FRAME, 2);
  EXPECT_EQ(tree->sequence(), "play");
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndTree.ogg"});
  EXPECT_FALSE(G().inventoryICO[0]);
  h.advance(520);
  EXPECT_FALSE(tree->isPlaying());
  EXPECT_EQ(tree->sheetFrame(), 6);
  play::hand(h);
  EXPECT_EQ(G().TREE_FRAME, 3);
  EXPECT_EQ(tree->sequence(), "clear");
  EXPECT_EQ(G().inventoryICO[0], "icoZnakGrob");
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoZnakGrob 2 - 3 - 4 - 5 - 6 - 7 -");
}

TEST_F(Garden, AFullBarLeavesTheCoffinSignInTheTree) {
  G().TREE_FRAME = 2;
  for (int n = 0; n < 7; ++n) G().inventoryICO[n] = "icoSkull";
  enter();
  walkToTree(game);
  play::hand(game.h());
  EXPECT_EQ(G().TREE_FRAME, 2);
  EXPECT_EQ(sprite("tree")->sheetFrame(), 6);
}

// --- The secret ---

// A fresh game's garden, its emptied tree fed the hand: the axe is about to fly.
void feedTheTreeIn(Game& game) {
  testing::addHouseStubs(game.app().scenes());
  G().HEROspawnXY = "up";
  G().TREE_FRAME = 3;
  G().inventoryICO[0] = "icoHolodilnikRuka";
  game.enter("garden");
  walkToTree(game);
  select(game, "icoHolodilnikRuka");
  play::hand(game.h());
}

// ... then the axe landed and the hand on it: the secret window is open.
void openSecretWindowIn(Game& game) {
  feedTheTreeIn(game);
  game.h().advance(3200);
  walkPath(game, {kAtLandedAxe});
  play::hand(game.h());
}

class GardenSecret : public Garden {
 protected:
  // Drawn, so that a share has its picture to send.
  GardenSecret() : Garden(GameOptions{.draw = true}) {}
  // The emptied tree fed with the hand; returns with the axe in the air.
  void feedTheTree() {
    G().TREE_FRAME = 3;
    G().inventoryICO[0] = "icoHolodilnikRuka";
    enter();
    walkToTree(game);
    select(game, "icoHolodilnikRuka");
    game.h().audio().clearRecords();
    play::hand(game.h());
    fedAt = game.h().now();
  }
  // The tree fed, the axe landed, and the hand on it: the secret window is open.
  void openTheSecretWindow() {
    feedTheTree();
    game.h().advance(3200);
    ASSERT_EQ(axe()->ready, 1);
    walkPath(game, {kAtLandedAxe});
    play::hand(game.h());
  }
  Topor* axe() { return dynamic_cast<Topor*>(obj(game, "TOPOR")); }
  Point axeOffset() {
    auto* a = axe();
    const Point c = screenCentre();
    return {(a->x - c.x) / SCALE(), (a->y - c.y) / SCALE()};
  }
  double fedAt = 0;
};

TEST_F(GardenSecret, TheTreeEatsTheHandAndThrowsTheAxe) {
  feedTheTree();
  auto& h = game.h();
  auto* tree = sprite("tree");
  EXPECT_EQ(tree->sequence(), "eat");
  EXPECT_TRUE(tree->isPlaying());
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndTreeEat.ogg"});
  EXPECT_FALSE(G().inventoryICO[0]);
  EXPECT_EQ(G().TREE_FRAME, 3);
  EXPECT_EQ(G().OKNO, 0);
  // The pause: the axe lies still behind the tree, and the hand beside it does nothing.
  h.advance(1950);
  EXPECT_NEAR(axeOffset().x, -300, 0.01);
  EXPECT_NEAR(axeOffset().y, 230, 0.01);
  play::hand(h);
  EXPECT_EQ(G().OKNO, 0);
  h.advance(2000 - (h.now() - fedAt) + 30);
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndBrosok.ogg"), 1);
  // Still flying: the hand does nothing.
  EXPECT_EQ(axe()->ready, 0);
  h.advance(3000 - (h.now() - fedAt));
  EXPECT_EQ(axe()->ready, 0);
  h.advance(3050 - (h.now() - fedAt) + 40);
  EXPECT_EQ(axe()->ready, 1);
  EXPECT_NEAR(axeOffset().x, 30, 0.01);
  EXPECT_NEAR(axeOffset().y, 250, 0.01);
  EXPECT_FLOAT_EQ(axe()->rotation, 500);
  // The tree has eaten and stands closed again.
  EXPECT_FALSE(tree->isPlaying());
  EXPECT_EQ(tree->sheetFrame(), 1);
}

// The share button lies inside its window, clear of the bar, at every screen shape
// from 4:3 to 19.5:9 (on a wide screen the bar comes up close under the window).
TEST(GardenSecretShapes, TheShareButtonLiesInsideItsWindowAtEveryShape) {
  for (auto [w, h] : {std::pair{960, 640}, {1024, 768}, {1920, 1080}, {2340, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Game game(GameOptions{.windowWidth = w, .windowHeight = h});
    openSecretWindowIn(game);
    ASSERT_EQ(G().OKNO, 1);
    auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
    ASSERT_TRUE(room);
    const engine::Bounds panel = room->menuPanel()->contentBounds();
    const engine::Bounds share = obj(game, "btnShare")->contentBounds();
    EXPECT_TRUE(share.xMin >= panel.xMin && share.xMax <= panel.xMax && share.yMin >= panel.yMin &&
                share.yMax <= panel.yMax)
        << "the button (" << share.xMin << ", " << share.yMin << ")-(" << share.xMax << ", " << share.yMax
        << ") is outside its window (" << panel.xMin << ", " << panel.yMin << ")-(" << panel.xMax << ", "
        << panel.yMax << ")";
    for (int n = 0; n < 7; ++n) {
      const engine::Bounds slot = G().inventory[n]->contentBounds();
      EXPECT_TRUE(share.xMax <= slot.xMin || share.xMin >= slot.xMax || share.yMax <= slot.yMin ||
                  share.yMin >= slot.yMax)
          << "the button lies on slot " << n + 1;
    }
    const engine::Bounds text = room->menuText()->contentBounds();
    EXPECT_TRUE(share.yMin >= text.yMax) << "the button lies on the words";
  }
}

TEST_F(GardenSecret, TheSecretWindowSharesAPictureOfTheScreen) {
  G().LANGUAGE = "en";
  openTheSecretWindow();
  auto& h = game.h();
  EXPECT_EQ(G().OKNO, 1);
  auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
  ASSERT_TRUE(room);
  EXPECT_EQ(room->menuText()->text(), "You found a secret");
  for (const char* n : {"btnShare", "btnCloseWindow", "TOPOR"}) EXPECT_TRUE(shown(n)) << n;
  EXPECT_TRUE(room->menuPanel()->visibleInTree());
  EXPECT_TRUE(room->menuText()->visibleInTree());
  EXPECT_FALSE(shown("btnYes"));
  EXPECT_FALSE(shown("btnNo"));
  auto* menu = G().MenuGroup.get();
  EXPECT_EQ(axe()->parent(), menu);
  EXPECT_EQ(menu->child(menu->numChildren() - 1), axe());
  EXPECT_FLOAT_EQ(axe()->x, 0);
  EXPECT_FLOAT_EQ(axe()->y, 30 * SCALE());
  EXPECT_FLOAT_EQ(axe()->xScale, 0.8f * SCALE());
  EXPECT_FLOAT_EQ(axe()->rotation, 500);
  EXPECT_FLOAT_EQ(menu->xScale, 1);

  // The hand, the joystick and the menu button do nothing while it is open; the sound
  // toggle works.
  const auto feet = play::circleOffset();
  play::joystick(h, 0, -60, 300);
  EXPECT_NEAR(play::circleOffset()->y, feet->y, 0.01);
  play::hand(h);
  EXPECT_EQ(axe()->parent(), G().MenuGroup.get());
  ASSERT_TRUE(play::button(h, "btnMenu"));
  EXPECT_FALSE(shown("btnYes"));
  EXPECT_EQ(room->menuText()->text(), "You found a secret");
  ASSERT_TRUE(play::button(h, "btnSound"));
  EXPECT_EQ(G().SOUND, 0);
  ASSERT_TRUE(play::button(h, "btnSound"));
  EXPECT_EQ(G().SOUND, 1);

  std::vector<std::string> logged;
  engine::setLogSink([&](std::string_view l) { logged.emplace_back(l); });
  const std::time_t before = std::time(nullptr);
  ASSERT_TRUE(play::button(h, "btnShare"));
  h.step(2);
  const std::time_t after = std::time(nullptr);
  auto& device = h.device();
  ASSERT_EQ(device.screenshots().size(), 1u);
  const std::string file = std::filesystem::path(device.screenshots()[0]).filename().string();
  EXPECT_TRUE(std::regex_match(file, std::regex(R"(ss_\d{14}\.jpg)"))) << file;
  bool fromNow = false;
  for (std::time_t t = before; t <= after; ++t) fromNow |= file == quov::Garden::screenshotName(t);
  EXPECT_TRUE(fromNow) << file;
  EXPECT_EQ(std::filesystem::path(device.screenshots()[0]).parent_path(),
            std::filesystem::path(device.dataDir()));
  ASSERT_EQ(device.shares().size(), 1u);
  const auto& req = device.shares()[0].request;
  EXPECT_EQ(req.service, "share");
  EXPECT_EQ(req.message, "Secret of Quovand)");
  EXPECT_EQ(req.imagePath, device.screenshots()[0]);
  EXPECT_EQ(req.url, std::string(config::LINK_STORE));
  h.step(2);
  engine::setLogSink(nullptr);
  EXPECT_EQ(testing::countOf(logged, "name(popup) type(social) action(sent) limitReached(false)"), 1);
  // The button is back, the window stays open; each press saves another picture.
  EXPECT_TRUE(shown("btnShare"));
  EXPECT_EQ(G().OKNO, 1);
  ASSERT_TRUE(play::button(h, "btnShare"));
  h.step(2);
  EXPECT_EQ(device.screenshots().size(), 2u);
  EXPECT_EQ(device.shares().size(), 2u);

  // Closed: every piece goes, and the axe stays hidden in the dialog for the visit.
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
  for (const char* n : {"btnShare", "btnCloseWindow", "TOPOR"}) EXPECT_FALSE(shown(n)) << n;
  EXPECT_FALSE(room->menuPanel()->isVisible);
  EXPECT_FALSE(room->menuText()->isVisible);
  EXPECT_EQ(axe()->parent(), menu);
  play::hand(h);
  EXPECT_EQ(G().OKNO, 0);
}

// On a full disk the share sheet was offered with the path of a picture that was never
// written: no share without its picture, and the line that says why.
TEST_F(GardenSecret, AShareWhosePictureCannotBeWrittenIsNotOffered) {
  openTheSecretWindow();
  auto& h = game.h();
  auto& device = h.device();
  // A folder under each temporary name of the next seconds: no picture can be written.
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t <= now + 30; ++t) {
    std::filesystem::create_directory(std::filesystem::path(device.dataDir()) /
                                      (quov::Garden::screenshotName(t) + ".tmp"));
  }
  std::vector<std::string> logged;
  engine::setLogSink([&](std::string_view l) { logged.emplace_back(l); });
  ASSERT_TRUE(play::button(h, "btnShare"));
  h.step(3);
  engine::setLogSink(nullptr);
  EXPECT_EQ(device.screenshots().size(), 1u);
  EXPECT_TRUE(device.shares().empty());
  EXPECT_TRUE(device.alerts().empty());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("screenshot not written"), std::string::npos) << logged[0];
  // The window stays, with its button for another try.
  EXPECT_TRUE(shown("btnShare"));
  EXPECT_EQ(G().OKNO, 1);
}

TEST_F(GardenSecret, ShareAndCloseReleasedTogetherLeaveNoShareButtonOverTheGarden) {
  openTheSecretWindow();
  auto& h = game.h();
  ASSERT_EQ(G().OKNO, 1);
  const Point share = obj(game, "btnShare")->contentCentre();
  const Point close = obj(game, "btnCloseWindow")->contentCentre();
  h.press(41, share.x, share.y);
  h.press(42, close.x, close.y);
  h.release(41, share.x, share.y);
  h.release(42, close.x, close.y);
  h.step(3);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(shown("btnShare")) << "the window is gone, so is its button";
  EXPECT_EQ(h.device().screenshots().size(), 1u) << "the share itself went ahead";
}

TEST_F(GardenSecret, TheTextFollowsTheLanguage) {
  struct Case {
    const char* code;
    const char* text;
  };
  for (const Case& c : {Case{"ru", "Вы нашли секрет"}, {"ge", "Du hast ein Geheimnis gefunden"},
                        {"ja", "秘密を見つけた"}, {"ta", "คุณพบความลับ"}}) {
    SCOPED_TRACE(c.code);
    auto fresh = testing::freshRoom(room, "up", [&](GameState&) {
      G().LANGUAGE = c.code;
      G().TREE_FRAME = 3;
      G().inventoryICO[0] = "icoHolodilnikRuka";
    });
    Game& g = *fresh;
    walkToTree(g);
    select(g, "icoHolodilnikRuka");
    play::hand(g.h());
    g.h().advance(3200);
    walkPath(g, {kAtLandedAxe});
    play::hand(g.h());
    auto* room = dynamic_cast<RoomScene*>(g.app().scenes().currentScene());
    EXPECT_EQ(room->menuText()->text(), c.text);
  }
}

TEST_F(GardenSecret, ClosingTheRingsLeavesTheLyingAxeWhereItLies) {
  G().PUZZLEGARDEN_FRAME = 2;
  feedTheTree();
  game.h().advance(3200);
  walkPath(game, {{0, 260}, {0, 30}, kAtPuzzle});
  play::hand(game.h());
  ASSERT_TRUE(shown("puzzleGarden1"));
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  EXPECT_TRUE(shown("TOPOR"));
  EXPECT_EQ(axe()->parent(), G().levelBox.get());
  // And it still opens the secret.
  walkPath(game, {{0, 30}, kAtLandedAxe});
  play::hand(game.h());
  EXPECT_TRUE(shown("btnShare"));
}

TEST_F(GardenSecret, LeftBeforeOrAfterTheLandingTheAxeIsBackBehindTheTreeNotReady) {
  for (double wait : {1000.0, 3200.0}) {
    SCOPED_TRACE(wait);
    auto fresh = testing::freshRoom(room, "up", [&](GameState&) {
      G().TREE_FRAME = 3;
      G().inventoryICO[0] = "icoHolodilnikRuka";
    });
    Game& g = *fresh;
    walkToTree(g);
    select(g, "icoHolodilnikRuka");
    play::hand(g.h());
    g.h().advance(wait);
    g.enter("emptyRoom");
    g.h().advance(3000);
    G().HEROspawnXY = "up";
    g.enter("garden");
    auto* a = dynamic_cast<Topor*>(g.h().find("TOPOR"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ready, 0);
    EXPECT_FLOAT_EQ(a->x, screenCentre().x - 300 * SCALE());
    EXPECT_FLOAT_EQ(a->rotation, 0);
    g.h().advance(4000);
    EXPECT_EQ(a->ready, 0);
    EXPECT_EQ(G().TREE_FRAME, 3);
    EXPECT_EQ(quov::sprite(g, "tree")->sequence(), "clear");
  }
}

// --- Traps and the door ---

TEST(GardenTraps, EachTrapKillsTheHeroWithTheTentacles) {
  struct Case {
    std::vector<Point> path;  // the last point lies inside the trap
  };
  const Case cases[] = {
      {{{0, 0}, {-200, 0}}},
      {{{0, 150}, {200, 150}}},
      {{{0, -100}, {200, -100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.path.back().x << " " << c.path.back().y);
    auto fresh = testing::freshRoom(gardenRoom(), "up");
    Game& game = *fresh;
    auto& h = game.h();
    play::walk(h, c.path[0].x, c.path[0].y);
    ASSERT_TRUE(G().HERO);
    play::walk(h, c.path[1].x, c.path[1].y, 200);
    // The death has begun: the hero is gone, the tentacles rise.
    EXPECT_FALSE(G().HERO);
    EXPECT_TRUE(h.find("shupalci"));
    EXPECT_TRUE(h.find("heroDeadBody"));
    EXPECT_EQ(h.device().vibrations().size(), 1u);
    h.advance(3400 + 100);
    h.advance(1000);
    EXPECT_EQ(h.currentScene(), "gameOver");
    EXPECT_EQ(h.device().vibrations().size(), 1u);
  }
}

TEST_F(Garden, TheTrapsAreSolidRectanglesCentredOnTheirPoints) {
  enter();
  auto traps = game.h().findAll("lovushka");
  ASSERT_EQ(traps.size(), 3u);
  const Point want[] = {{-210, 15}, {210, 150}, {210, -100}};
  const Point size[] = {{270, 380}, {270, 110}, {270, 130}};
  for (size_t i = 0; i < 3; ++i) {
    // In the world group, whose origin is the room's own.
    const Point c = screenCentre();
    EXPECT_NEAR((traps[i]->x - c.x) / SCALE(), want[i].x, 0.01);
    EXPECT_NEAR((traps[i]->y - c.y) / SCALE(), want[i].y, 0.01);
    EXPECT_FLOAT_EQ(traps[i]->anchorX, 0.5f);
    EXPECT_NEAR(traps[i]->width / SCALE(), size[i].x, 0.01);
    EXPECT_NEAR(traps[i]->height / SCALE(), size[i].y, 0.01);
    EXPECT_FALSE(traps[i]->isVisible);
    EXPECT_TRUE(traps[i]->body());
  }
}

TEST_F(Garden, TheUpperDoorLeadsToTheKitchen) {
  enter();
  auto& h = game.h();
  play::walk(h, 0, -300, 300);
  EXPECT_EQ(G().HEROspawnXY, "down");
  EXPECT_EQ(testing::effectInto(h, "kitchen"), "slideDown");
  h.advance(600);
  EXPECT_EQ(h.currentScene(), "kitchen");
  EXPECT_FALSE(game.app().scenes().loaded("garden"));
}

TEST_F(Garden, FootstepsNeverTurnIntoCreaksAndSilenceSilencesTheRoom) {
  G().SOUND = 0;
  G().inventoryICO[0] = "icoSpichki";
  enter();
  auto& h = game.h();
  h.audio().clearRecords();
  for (int i = 0; i < 3; ++i) walkPath(game, {{0, 260}, {0, 30}});
  walkPath(game, {{0, 260}, kAtKotel});
  select(game, "icoSpichki");
  play::hand(h);
  EXPECT_EQ(G().KOTEL_FRAME, 2);
  EXPECT_TRUE(testing::soundsPlayed(h).empty());

  G().SOUND = 1;
  h.audio().clearRecords();
  // More steps than the most the house loop ever waits before a creak.
  for (int i = 0; i < 8; ++i) walkPath(game, {{0, 260}, {0, 30}});
  auto sounds = testing::soundsPlayed(h);
  int steps = 0, creaks = 0;
  for (auto& f : sounds) {
    steps += f.rfind("sndStep", 0) == 0;
    creaks += f.rfind("sndCreaking", 0) == 0;
  }
  EXPECT_GT(steps, 30);
  EXPECT_EQ(creaks, 0);
}

TEST_F(Garden, TheWallsHoldTheHeroInsideTheGarden) {
  struct Case {
    Point via, to, stop;  // stop: where the walls hold his feet
  };
  // The side walls stand behind the traps and the objects, out of a living hero's reach.
  for (const Case& c : {Case{{0, 260}, {0, 400}, {0, 291}},
                        Case{{-58, 30}, {-58, -300}, {-58, -162}}}) {
    SCOPED_TRACE(::testing::Message() << c.to.x << " " << c.to.y);
    G().HEROspawnXY = "up";
    game.enter("garden");
    walkPath(game, {{0, 30}, c.via});
    auto at = play::walk(game.h(), c.to.x, c.to.y, 400);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.stop.x, 3);
    EXPECT_NEAR(at->y, c.stop.y, 3);
    EXPECT_EQ(G().HERO->KILL, 0);
    EXPECT_EQ(game.h().currentScene(), "garden");
    game.enter("emptyRoom");
  }
}

TEST(GardenPicture, TheRoomAndItsSecretWindowReadAsTheGarden) {
  auto fresh = testing::freshRoom(
      gardenRoom(), "up",
      [&](GameState&) {
        G().TREE_FRAME = 3;
        G().KOTEL_FRAME = 3;
        G().PUZZLEGARDEN_FRAME = 2;
        G().inventoryICO[0] = "icoHolodilnikRuka";
      },
      GameOptions{.draw = true});
  Game& game = *fresh;
  auto dir = testing::artefactDir();
  walkPath(game, {{0, 30}});
  game.h().step(1);
  ASSERT_TRUE(game.h().screenshot((dir / "garden.png").string()));
  walkPath(game, {kAtPuzzle});
  play::hand(game.h());
  game.h().step(1);
  ASSERT_TRUE(game.h().screenshot((dir / "garden_rings.png").string()));
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  walkPath(game, {{0, 30}, {0, 260}, kAtTree});
  select(game, "icoHolodilnikRuka");
  play::hand(game.h());
  game.h().advance(3200);
  walkPath(game, {kAtLandedAxe});
  play::hand(game.h());
  game.h().step(1);
  ASSERT_TRUE(game.h().screenshot((dir / "garden_secret.png").string()));
  // The shared picture itself, without the share button.
  ASSERT_TRUE(play::button(game.h(), "btnShare"));
  game.h().step(2);
  ASSERT_EQ(game.h().device().screenshots().size(), 1u);
  const auto saved = game.h().device().screenshots()[0];
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_GT(std::filesystem::file_size(saved), 1000u);
  std::filesystem::copy_file(saved, dir / "garden_shared.jpg",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace quov
