// The prison walked as a player would: every door pair both ways, the walls of each
// room, the visiting room's chair, the physics outlines, and a hand that finds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/ads/ads.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game_harness.h"
#include "prison/prison_rooms.h"
#include "room_stubs.h"
#include "game/play.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

RoomScene* room(Game& game, const std::string& scene) {
  return dynamic_cast<RoomScene*>(game.app().scenes().loaded(scene));
}

void enter(Game& game, const std::string& scene, const char* key = "coordinates", int facing = 1) {
  G().HEROspawnXY = key;
  G().HEROspawnXscale = facing;
  game.enter(scene);
  ASSERT_EQ(game.h().currentScene(), scene);
}

// Holds the knob at (dx, dy) design units until the room starts to leave; false when
// it never does within maxFrames.
bool pushUntilLeaving(Game& game, RoomScene& from, Point d, int maxFrames = 240) {
  auto* base = G().ControlCircle.get();
  if (!base) return false;
  auto& in = game.app().input();
  const uint64_t src = 900001;
  const Point c = base->contentCentre();
  in.queueTouch(engine::TouchPhase::Began, src, c.x, c.y);
  game.h().step(1);
  in.queueTouch(engine::TouchPhase::Moved, src, c.x + d.x * SCALE(), c.y + d.y * SCALE());
  bool left = false;
  for (int i = 0; i < maxFrames && !left; ++i) {
    game.h().step(1);
    left = from.leaving();
  }
  in.queueTouch(engine::TouchPhase::Ended, src, c.x + d.x * SCALE(), c.y + d.y * SCALE());
  return left;
}

// One door of a pair: lined up in front of it, the hero is pushed through.
struct DoorCase {
  const char* from;
  Point lineUp;     // the circle's offset in front of the door
  Point push;       // the knob's offset while he walks into it
  const char* to;
  const char* effect;
  const char* key;  // the door of `to` he comes in by
  // Where the figure stands in `to`: design units, plus content units not scaled.
  Point arrive;
  float arriveUnscaledY = 0;
  // A point walked to first, around what stands between the start and the door.
  std::optional<Point> via = std::nullopt;
};

// Each pair appears twice, once from each side; a slight sideways push sets the facing.
constexpr DoorCase kDoors[] = {
    {"prisonTalk", {0, 240}, {6, 70}, "prisonHall", "slideUp", "up", {0, -200}, 0, Point{-100, 200}},
    {"prisonHall", {0, -170}, {-6, -70}, "prisonTalk", "slideDown", "down", {0, 230}},
    {"prisonHall", {0, 240}, {6, 70}, "prisonMedpunkt", "slideUp", "up", {0, -191}},
    {"prisonMedpunkt", {0, -150}, {-6, -70}, "prisonHall", "slideDown", "down", {0, 230}},
    {"prisonHall", {-370, 20}, {-70, 0}, "prisonKapkan", "slideRight", "right", {376, -20}, 50},
    {"prisonKapkan", {370, 52}, {70, 0}, "prisonHall", "slideLeft", "left", {-380, -20}, 20},
    {"prisonHall", {370, 20}, {70, 0}, "prisonKorridor", "slideLeft", "left", {-376, 31}},
    {"prisonKorridor", {-370, 56}, {-70, 0}, "prisonHall", "slideRight", "right", {380, -20}, 20},
    {"prisonKorridor", {4, -170}, {6, -70}, "prisonElectro", "slideDown", "down", {-5, 230}},
    {"prisonElectro", {-5, 240}, {-6, 70}, "prisonKorridor", "slideUp", "up", {4.5f, -211}},
};

void leaveByDoor(const DoorCase& c, GameOptions options) {
  Game game(options);
  SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " at scale " + std::to_string(SCALE()));
  enter(game, c.from);
  if (c.via) play::walk(game.h(), c.via->x, c.via->y);
  auto at = play::walk(game.h(), c.lineUp.x, c.lineUp.y);
  ASSERT_TRUE(at);
  ASSERT_NEAR(at->x, c.lineUp.x, 1.5f);
  ASSERT_NEAR(at->y, c.lineUp.y, 1.5f);
  RoomScene* from = room(game, c.from);
  ASSERT_TRUE(from);
  ASSERT_FALSE(from->leaving());

  ASSERT_TRUE(pushUntilLeaving(game, *from, c.push));
  const int facing = G().HERO->xScale >= 0 ? 1 : -1;
  EXPECT_EQ(facing, c.push.x > 0 ? 1 : -1);
  EXPECT_EQ(G().HEROspawnXY, c.key);
  EXPECT_EQ(G().HEROspawnXscale, facing);
  // The controls go at once; the item icons would stay.
  EXPECT_FALSE(G().btnRuka->isVisible);
  EXPECT_FALSE(G().ControlCircle->isVisible);
  EXPECT_EQ(testing::effectInto(game.h(), c.to), c.effect);

  game.h().advance(600);
  ASSERT_EQ(game.h().currentScene(), c.to);
  EXPECT_FALSE(game.app().scenes().loaded(c.from)) << "the room left is removed";
  auto hero = play::heroOffset();
  ASSERT_TRUE(hero);
  EXPECT_NEAR(hero->x, c.arrive.x, 0.01);
  EXPECT_NEAR(hero->y, c.arrive.y + c.arriveUnscaledY / SCALE(), 0.01);
  EXPECT_EQ(G().HERO->xScale >= 0 ? 1 : -1, facing);
  EXPECT_EQ(G().HERO->sequence(), "stand");

  // He comes in clear of the door he came through, so the room stays.
  game.h().advance(1000);
  EXPECT_EQ(game.h().currentScene(), c.to);
  ASSERT_TRUE(room(game, c.to));
  EXPECT_FALSE(room(game, c.to)->leaving());
}

TEST(PrisonDoors, EachDoorLeadsToItsPairAndBringsTheHeroInAtTheOtherDoor) {
  for (const DoorCase& c : kDoors) leaveByDoor(c, {});
}

// The side doors of the hub and the trap room carry unscaled numbers, which shift them
// against their openings on a wider screen (SCALE 1.5); every door must still be walked
// through.
TEST(PrisonDoors, EveryDoorStillWorksOnAWiderScreen) {
  {
    Game probe({.windowWidth = 1440, .windowHeight = 640});
    ASSERT_FLOAT_EQ(SCALE(), 1.5f);
  }
  for (const DoorCase& c : kDoors) leaveByDoor(c, {.windowWidth = 1440, .windowHeight = 640});
}

// A door that the new room builds, for every key a prison door writes: no door of the
// prison sends the hero to a door that isn't there.
TEST(PrisonDoors, EveryRoomBuildsTheDoorsItIsEnteredByAndNoOthers) {
  struct Doors {
    const char* scene;
    bool up, down, left, right;
  };
  constexpr Doors kBuilt[] = {
      {"prisonTalk", false, true, false, false},    {"prisonHall", true, true, true, true},
      {"prisonMedpunkt", true, false, false, false}, {"prisonKapkan", false, false, false, true},
      {"prisonKorridor", true, false, true, false},  {"prisonElectro", false, true, false, false},
  };
  Game game;
  for (const Doors& d : kBuilt) {
    SCOPED_TRACE(d.scene);
    enter(game, d.scene);
    EXPECT_EQ(bool(G().DoorUp), d.up);
    EXPECT_EQ(bool(G().DoorDown), d.down);
    EXPECT_EQ(bool(G().DoorLeft), d.left);
    EXPECT_EQ(bool(G().DoorRight), d.right);
    game.enter("menu");
  }
}

// The room's start point for "coordinates", and the visiting room's fallback for the
// keys of doors it does not have (the story screen leaves whatever key was last written).
TEST(PrisonRooms, TheStartPointServesCoordinatesAndKeysOfMissingDoors) {
  struct Start {
    const char* scene;
    const char* key;
    Point hero;
  };
  constexpr Start kStarts[] = {
      {"prisonTalk", "coordinates", {0, 0}},   {"prisonTalk", "up", {0, 0}},
      {"prisonTalk", "left", {0, 0}},          {"prisonTalk", "right", {0, 0}},
      {"prisonHall", "coordinates", {0, 0}},   {"prisonMedpunkt", "coordinates", {0, 150}},
      {"prisonKapkan", "coordinates", {0, 0}}, {"prisonKorridor", "coordinates", {0, 0}},
      {"prisonElectro", "coordinates", {0, 0}},
  };
  Game game;
  for (const Start& s : kStarts) {
    SCOPED_TRACE(std::string(s.scene) + " " + s.key);
    enter(game, s.scene, s.key, -1);
    auto hero = play::heroOffset();
    ASSERT_TRUE(hero);
    EXPECT_NEAR(hero->x, s.hero.x, 0.01);
    EXPECT_NEAR(hero->y, s.hero.y, 0.01);
    EXPECT_LT(G().HERO->xScale, 0);
    auto circle = play::circleOffset();
    EXPECT_NEAR(circle->y - hero->y, 35, 0.01);
    // The prison figure, not the hospital's.
    EXPECT_EQ(G().HERO->sheet().file(), "heroPrison_strip12.png");
    game.h().advance(500);
    EXPECT_EQ(game.h().currentScene(), s.scene);
    game.enter("menu");
  }
}

// One walk per room against a wall: where the circle stops is the wall's face less the
// circle's radius.
TEST(PrisonRooms, TheWallsStopTheHero) {
  struct Walk {
    const char* scene;
    Point lineUp, target;
    Point stop;
  };
  constexpr Walk kWalks[] = {
      // The barrier: the visiting room's upper part is never walked on.
      {"prisonTalk", {-200, 35}, {-200, -150}, {-200, 10}},
      {"prisonTalk", {200, 35}, {400, 35}, {308.5f, 35}},
      {"prisonHall", {-200, 0}, {-200, -300}, {-200, -177}},
      {"prisonMedpunkt", {0, 185}, {450, 185}, {380, 185}},
      {"prisonKapkan", {0, 35}, {0, 400}, {0, 308}},
      {"prisonKorridor", {0, 35}, {520, 35}, {459, 35}},
      {"prisonKorridor", {-200, 35}, {-200, -300}, {-200, -188}},
      {"prisonElectro", {0, 35}, {-450, 35}, {-368.5f, 35}},
  };
  Game game;
  for (const Walk& w : kWalks) {
    SCOPED_TRACE(std::string(w.scene) + " to " + std::to_string(w.target.x) + "," +
                 std::to_string(w.target.y));
    enter(game, w.scene);
    auto at = play::walk(game.h(), w.lineUp.x, w.lineUp.y);
    ASSERT_TRUE(at);
    ASSERT_NEAR(at->y, w.lineUp.y, 1.5f);
    at = play::walk(game.h(), w.target.x, w.target.y);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, w.stop.x, 1.5f);
    EXPECT_NEAR(at->y, w.stop.y, 1.5f);
    EXPECT_EQ(game.h().currentScene(), w.scene);
    game.enter("menu");
  }
}

TEST(PrisonRooms, TheChairStandsWithItsLegsOnlyInTheWay) {
  Game game;
  enter(game, "prisonTalk");
  auto chairs = game.h().findAll("stulPrisonTalk");
  ASSERT_EQ(chairs.size(), 1u);
  auto* chair = chairs[0];
  EXPECT_NEAR(chair->x, 480 + 1, 0.01);
  EXPECT_NEAR(chair->y, 320 + 100, 0.01);
  EXPECT_NEAR(chair->xScale, 0.7f, 1e-5);
  ASSERT_TRUE(chair->body());
  const engine::Body& body = *chair->body();
  EXPECT_EQ(body.type(), engine::BodyDef::Type::Static);
  EXPECT_FALSE(body.isSensor());
  ASSERT_EQ(body.shape().type, engine::BodyShape::Type::Polygon);
  ASSERT_EQ(body.shape().points.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(body.shape().points[i].x, PrisonRoom::kChairBody[i].x * 0.7f, 1e-4);
    EXPECT_NEAR(body.shape().points[i].y, PrisonRoom::kChairBody[i].y * 0.7f, 1e-4);
  }
  // Sorted with the hero, so he passes in front of it or behind it.
  auto& sorted = G().sortTable;
  EXPECT_TRUE(std::any_of(sorted.begin(), sorted.end(), [&](auto& r) { return r.get() == chair; }));
  // No other room has it.
  game.enter("menu");
  enter(game, "prisonHall");
  EXPECT_FALSE(game.h().find("stulPrisonTalk"));
  game.enter("menu");

  // From above he stops with his feet on the seat's lower edge, the back of the chair
  // over him; from below he stops at its legs.
  enter(game, "prisonTalk");
  auto at = play::walk(game.h(), 1, 35);
  at = play::walk(game.h(), 1, 200);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->y, 100 - 7 - 15, 1.5f);
  at = play::walk(game.h(), 150, at->y);
  at = play::walk(game.h(), 150, 200);
  at = play::walk(game.h(), 1, 200);
  at = play::walk(game.h(), 1, 35);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->y, 100 + 31.5f + 15, 1.5f);
}

TEST(PrisonRooms, FiveRoomsDrawTheirBodiesOutlinesAndTheTrapRoomNone) {
  struct Outlines {
    const char* scene;
    bool drawn;
  };
  constexpr Outlines kOutlines[] = {
      {"prisonTalk", true},   {"prisonHall", true},      {"prisonMedpunkt", true},
      {"prisonKapkan", false}, {"prisonKorridor", true}, {"prisonElectro", true},
  };
  Game game;
  for (const Outlines& o : kOutlines) {
    SCOPED_TRACE(o.scene);
    enter(game, o.scene);
    EXPECT_EQ(game.app().physics().debugDraw(), o.drawn);
    game.enter("menu");
    // The outlines are the prison's: the next room of another chapter draws none.
    enter(game, "hospitalPrihogka");
    EXPECT_FALSE(game.app().physics().debugDraw());
    game.enter("menu");
  }
}

// The outlines lie over the room and its darkness but under the bar and the controls:
// their layer sits between the mask and the first slot in the view, and the right
// wall's outline, red above the hand button, does not cross the button.
TEST(PrisonRooms, TheOutlinesLieOverTheRoomAndUnderTheBarAndTheControls) {
  Game game({.draw = true});
  enter(game, "prisonHall");
  game.h().step(2);
  auto* layer = dynamic_cast<engine::Group*>(game.h().find("bodyOutlines"));
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->parent(), nullptr);
  const engine::Group& v = *layer->parent();
  ASSERT_EQ(G().levelBox->parent(), &v);
  const int at = v.indexOf(*layer);
  EXPECT_GT(at, v.indexOf(*G().levelBox.get()));
  EXPECT_GT(at, v.indexOf(*G().MASK.get()));
  const engine::DisplayObject* controls[] = {G().inventory[0].get(), G().ControlCircle.get(), G().btnRuka.get()};
  for (const engine::DisplayObject* above : controls) {
    ASSERT_NE(above, nullptr);
    EXPECT_LT(at, v.indexOf(*above)) << above->name;
  }
  size_t shown = 0;  // the edges and the rings, each kind in a group of its own
  for (size_t k = 0; k < layer->numChildren(); ++k) {
    const auto& pieces = *static_cast<const engine::Group*>(layer->child(k));
    for (size_t i = 0; i < pieces.numChildren(); ++i) shown += pieces.child(i)->isVisible;
  }
  EXPECT_GT(shown, 20u) << "every wall has its edges and the hero's circle its ring";

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(game.app().renderer().readPixels(px, w, h));
  auto red = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return p[0] > 200 && p[1] < 100 && p[2] < 100;
  };
  const engine::DisplayObject& hand = *G().btnRuka.get();
  const int hx = static_cast<int>(hand.x), hy = static_cast<int>(hand.y);
  int line = -1;  // the wall's outline, in the row well above the button
  for (int x = hx - 40; x <= hx + 40 && line < 0; ++x) {
    if (red(x, hy - 70)) line = x;
  }
  ASSERT_GE(line, 0) << "no outline beside the hand button";
  int crossing = 0;
  for (int y = hy - 10; y <= hy + 10; ++y) {
    for (int x = line - 2; x <= line + 2; ++x) crossing += red(x, y);
  }
  EXPECT_EQ(crossing, 0) << "the outline is drawn over the hand button";
}

// Nothing in the prison answers the hand; the hint button and the close button stay
// hidden even with a video ready; the first-aid room hides the banner when shown.
TEST(PrisonRooms, TheHandFindsNothingAndNoHintIsOffered) {
  Game game;
  game.h().ads().ready();
  game.h().ads().loaded(engine::AdKind::RewardedVideo);
  G().set("inventory1ICO", "icoPodvalKey");
  for (const PrisonRoomLayout& r : prisonRooms()) {
    const std::string scene(r.setup.scene);
    SCOPED_TRACE(scene);
    const auto& calls = game.h().ads().calls();
    const size_t before = calls.size();
    enter(game, scene);
    const bool bannerHidden =
        std::find(calls.begin() + before, calls.end(), "hide banner") != calls.end();
    EXPECT_EQ(bannerHidden, scene == "prisonMedpunkt");
    ASSERT_TRUE(play::slot(game.h(), 1));
    auto* level = G().levelBox.get();
    ASSERT_TRUE(level);
    const size_t children = level->numChildren();
    if (scene == "prisonTalk") play::walk(game.h(), 1, 60);  // the chair within reach

    auto* ruka = G().btnRuka.get();
    const Point c = ruka->contentCentre();
    game.h().press(77, c.x, c.y);
    game.h().step(1);
    EXPECT_FLOAT_EQ(ruka->alpha, 0.5f);
    game.h().release(77, c.x, c.y);
    game.h().step(1);
    EXPECT_FLOAT_EQ(ruka->alpha, 1.0f);
    EXPECT_EQ(level->numChildren(), children);
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_NE(play::inventoryText().find("icoPodvalKey*"), std::string::npos);

    game.h().advance(300);
    EXPECT_FALSE(G().btnPodskazka->isVisible);
    EXPECT_FALSE(G().btnCloseWindow->isVisible);
    EXPECT_EQ(game.h().currentScene(), scene);
    game.enter("menu");
  }
}

TEST(PrisonRooms, TheDialogOnlyAsksToLeaveForTheMenu) {
  Game game;
  enter(game, "prisonKorridor");
  game.h().key("back");
  game.h().step(1);
  EXPECT_EQ(game.h().currentScene(), "prisonKorridor");
  ASSERT_TRUE(play::button(game.h(), "btnMenu"));
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_EQ(G().OKNO_TYPE, "exit");
  game.h().advance(400);
  ASSERT_TRUE(play::button(game.h(), "btnNo"));
  EXPECT_EQ(G().OKNO, 0);
  ASSERT_TRUE(play::button(game.h(), "btnMenu"));
  game.h().advance(400);
  ASSERT_TRUE(play::button(game.h(), "btnYes"));
  game.h().advance(100);
  EXPECT_EQ(game.h().currentScene(), "menu");
}

// The whole road from the story screen: intro3 hands over through the transit scene.
TEST(PrisonRooms, TheStoryScreenOpensTheVisitingRoom) {
  Game game;
  game.enter("intro3");
  game.h().tap(480, 320);
  game.h().advance(3000);
  EXPECT_EQ(game.h().currentScene(), "prisonTalk");
  ASSERT_TRUE(G().HERO);
  EXPECT_EQ(G().sceneName, "prisonTalk");
}

TEST(PrisonScreenshot, TheVisitingRoomAndTheCorridorWithTheirOutlines) {
  for (const char* scene : {"prisonTalk", "prisonKorridor"}) {
    Game game({.draw = true});
    enter(game, scene);
    game.h().step(2);
    auto path = std::filesystem::temp_directory_path() / (std::string("quov_") + scene + ".png");
    ASSERT_TRUE(game.h().screenshot(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
}

}  // namespace
}  // namespace quov
