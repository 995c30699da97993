// The room framework, the hero, the joystick and the frame loop, driven through the
// real game in the bedroom (a four-door room).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game_harness.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// A second four-door room with nothing in it, to go back and forth with.
class EmptyRoom : public RoomScene {
 public:
  EmptyRoom() : RoomScene({.scene = "emptyRoom", .background = "fonHall.png", .start = engine::Point{0, 0}}) {}
};

void expectNear(engine::Point got, float x, float y, float tol = 0.05f) {
  EXPECT_NEAR(got.x, x, tol);
  EXPECT_NEAR(got.y, y, tol);
}

TEST(Spawn, EachKeyPlacesTheHeroByItsDoorInTheFourDoorRoom) {
  struct Case {
    const char* key;
    float x, y;
  };
  // The points the bedroom's doors give (the figure's centre, design units).
  const Case cases[] = {
      {"coordinates", 0, 50},  {"up", 0, -200},          {"down", 0, 230},
      {"left", -380, 0},       {"right", 380, 0},        {"podvalLestnica", 260, 70},
      {"lukvbedroom", -130, -180}, {"lestnicavcherdak", 0, -200},
  };
  Game game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    G().HEROspawnXY = c.key;
    game.enter("bedroom");
    auto hero = play::heroOffset();
    ASSERT_TRUE(hero);
    expectNear(*hero, c.x, c.y);
    expectNear(*play::circleOffset(), c.x, c.y + 35);
    // The camera puts him at the screen centre.
    auto* level = G().levelBox.get();
    EXPECT_NEAR(level->x + G().HERO->x, 480, 0.01);
    EXPECT_NEAR(level->y + G().HERO->y, 320, 0.01);
    game.enter("emptyRoom");
  }
}

TEST(Spawn, ANewHeroStandsStillFacingTheWayHeLeft) {
  Game game;
  G().HEROspawnXscale = -1;
  game.enter("bedroom");
  auto* hero = G().HERO.get();
  ASSERT_TRUE(hero);
  EXPECT_LT(hero->xScale, 0);
  EXPECT_FLOAT_EQ(hero->yScale, 0.4f);
  EXPECT_EQ(hero->sequence(), "stand");
  EXPECT_EQ(hero->sheetFrame(), 11);
  EXPECT_FALSE(hero->isPlaying());
}

TEST(Spawn, AKeyWhoseDoorTheRoomLacksFallsBackOnTheStartPoint) {
  Game game;
  G().HEROspawnXY = "nowhere";
  game.enter("bedroom");
  expectNear(*play::heroOffset(), 0, 50);
}

TEST(Metrics, ScreenShapesScaleTheRoom) {
  struct Case {
    int w, h;
    float scale, left, top;
  };
  const Case cases[] = {{1920, 1080, 1.1852f, -88.89f, 0}, {1024, 768, 1.125f, 0, -40}, {960, 640, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    Game game({.windowWidth = c.w, .windowHeight = c.h});
    EXPECT_NEAR(M().SCALE, c.scale, 1e-4);
    EXPECT_NEAR(M().LEFT, c.left, 0.01);
    EXPECT_NEAR(M().TOP, c.top, 0.01);
    game.enter("bedroom");
    auto* hero = G().HERO.get();
    ASSERT_TRUE(hero);
    EXPECT_NEAR(hero->yScale, 0.4f * c.scale, 1e-4);
    EXPECT_NEAR(G().HeroCircle->y - hero->y, 35 * c.scale, 0.01);
    auto* base = G().ControlCircle.get();
    EXPECT_NEAR(base->x, c.left + 100 * c.scale, 0.01);
    EXPECT_NEAR(base->width / 2, 70 * c.scale, 0.01);
  }
}

struct Joystick : ::testing::Test {
  Game game;
  void SetUp() override { game.enter("bedroom"); }
  engine::Point base() { return G().ControlCircle->contentCentre(); }
  engine::Point knobOffset() {
    return {G().TouchCircle->x - G().ControlCircle->x, G().TouchCircle->y - G().ControlCircle->y};
  }
};

TEST_F(Joystick, TheKnobFollowsTheFingerWithinTheRim) {
  auto& h = game.h();
  engine::Point b = base();
  h.press(1, b.x, b.y);
  EXPECT_EQ(G().HERO->sequence(), "play");
  EXPECT_TRUE(G().HERO->isPlaying());
  h.move(1, b.x + 200, b.y);
  expectNear(knobOffset(), 70, 0);
  h.move(1, b.x + 20, b.y - 10);
  expectNear(knobOffset(), 20, -10);
  h.move(1, b.x, b.y);
  expectNear(knobOffset(), 0, 0);
  h.release(1, b.x, b.y);
  EXPECT_EQ(G().HERO->sequence(), "stand");
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
}

TEST_F(Joystick, AWindowStopsNewHoldsButNotOneAlreadyHeld) {
  auto& h = game.h();
  engine::Point b = base();
  G().OKNO = 1;
  h.press(1, b.x, b.y);
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID) << "a window open: the base takes no new touch";
  h.release(1, b.x, b.y);

  G().OKNO = 0;
  h.press(2, b.x, b.y);
  G().OKNO = 1;
  h.move(2, b.x + 300, b.y - 300);  // off the base: the all-touch listener follows it
  auto off = knobOffset();
  EXPECT_NEAR(std::hypot(off.x, off.y), 70, 0.01);
  h.release(2, b.x + 300, b.y - 300);
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
  expectNear(knobOffset(), 0, 0);
}

TEST_F(Joystick, ASecondFingerOnTheBaseTakesItOver) {
  auto& h = game.h();
  engine::Point b = base();
  h.press(1, b.x, b.y);
  auto first = *G().CONTROL_CIRCLE_TOUCH_ID;
  h.press(2, b.x + 5, b.y);
  auto second = *G().CONTROL_CIRCLE_TOUCH_ID;
  EXPECT_NE(first, second);
  h.move(1, b.x - 40, b.y);  // the first finger no longer steers
  expectNear(knobOffset(), 0, 0);
  h.move(2, b.x + 30, b.y);
  expectNear(knobOffset(), 30, 0);
  h.release(1, b.x - 40, b.y);
  EXPECT_TRUE(G().CONTROL_CIRCLE_TOUCH_ID) << "only the holding finger lets go";
  h.release(2, b.x + 30, b.y);
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
}

TEST_F(Joystick, TheDeadZoneMovesTheCircleByTheOffsetItself) {
  struct Case {
    float ox, oy;   // knob offset
    float mx, my;   // the circle's move in one frame at dt 1
    float facing;   // sign of xScale afterwards (0: unchanged)
  };
  const Case cases[] = {
      {2, -1, 2, -1, 0},  // inside the dead zone: exact, facing kept
      {3, 3, 3, 3, 0},    // still inside: the test is strictly greater
      {70, 0, 3, 0, 1},   // full deflection: the hero's speed, facing right
      {0, 70, 0, 3, -1},  // straight down faces left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ox);
    game.enter("emptyRoom");
    auto* base = G().ControlCircle.get();
    auto* circle = G().HeroCircle.get();
    // Hold the knob at the offset, then measure one frame's move.
    G().TouchCircle->x = base->x + c.ox;
    G().TouchCircle->y = base->y + c.oy;
    game.h().step(1);
    float x0 = circle->x, y0 = circle->y;
    float facing0 = G().HERO->xScale;
    game.h().step(1);
    EXPECT_NEAR(circle->x - x0, c.mx, 0.02);
    EXPECT_NEAR(circle->y - y0, c.my, 0.02);
    if (c.facing == 0) EXPECT_EQ(G().HERO->xScale, facing0);
    else EXPECT_GT(G().HERO->xScale * c.facing, 0);
  }
}

TEST(Walk, WallsStopTheHeroAndTheCameraKeepsHimCentred) {
  struct Case {
    float x, y;       // where he is sent
    float sx, sy;     // where his circle stops
  };
  // The floor runs from -400 to +400 across and -192 to +264 down; the circle's
  // radius is 15.
  const Case cases[] = {{-200, -400, -200, -177}, {-600, -100, -385, -100}, {600, 150, 385, 150},
                        {-200, 600, -200, 249}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Game game;
    game.enter("emptyRoom");
    // Go to the start of the leg first, away from the doors.
    play::walk(game.h(), c.x == -200 ? -200 : 0, c.y > 0 && c.x != -200 ? 150 : (c.y < 0 && c.x != -200 ? -100 : 0));
    auto at = play::walk(game.h(), c.x, c.y);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.sx, 1.5);
    EXPECT_NEAR(at->y, c.sy, 1.5);
    EXPECT_EQ(game.app().scenes().current(), "emptyRoom");
    auto* level = G().levelBox.get();
    EXPECT_NEAR(level->x + G().HERO->x, 480, 0.01);
    EXPECT_NEAR(level->y + G().HERO->y, 320, 0.01);
  }
}

TEST(Walk, TheDepthSortDrawsTheLowerOfHeroAndBedInFront) {
  Game game;
  game.enter("bedroom");
  auto* level = G().levelBox.get();
  auto order = [&] {
    int hero = -1, bed = -1;
    for (size_t i = 0; i < level->numChildren(); ++i) {
      if (level->child(i)->name == "HERO") hero = static_cast<int>(i);
      if (level->child(i)->name == "bed") bed = static_cast<int>(i);
    }
    return hero > bed ? "hero in front" : "bed in front";
  };
  game.h().step(1);
  EXPECT_STREQ(order(), "hero in front");  // he starts below the bed
  play::walk(game.h(), -250, 30);
  play::walk(game.h(), -250, -120);
  play::walk(game.h(), 0, -110);  // behind the bed
  game.h().step(1);
  EXPECT_STREQ(order(), "bed in front");
}

TEST(Footsteps, StepsAndCreaksFollowTheWalkOnlyWithSoundOn) {
  auto countSteps = [](const engine::RecordingAudio& a) {
    int steps = 0, creaks = 0;
    for (const auto& r : a.records()) {
      if (r.kind != engine::AudioRecord::Kind::Play) continue;
      if (r.file.rfind("sndStep", 0) == 0) ++steps;
      if (r.file.rfind("sndCreaking", 0) == 0) ++creaks;
    }
    return std::pair{steps, creaks};
  };
  {
    Game game;
    game.enter("emptyRoom");
    G().HORROR_SOUND = 2;
    game.h().audio().clearRecords();
    // Held on the centre: he does not move, but the walk plays and so do the steps.
    play::joystick(game.h(), 0, 0, 3000);
    auto [steps, creaks] = countSteps(game.h().audio());
    // A step every 300 ms: ten footstep frames, of which the third is a creak and
    // about one in eleven of the others is silent.
    EXPECT_GE(steps + creaks, 7);
    EXPECT_LE(steps + creaks, 10);
    EXPECT_EQ(creaks, 1);
    EXPECT_GE(G().HORROR_SOUND, 3);  // drawn again after the creak, then counting down
  }
  {
    Game game;
    G().SOUND = 0;
    game.enter("emptyRoom");
    G().HORROR_SOUND = 2;
    game.h().audio().clearRecords();
    play::joystick(game.h(), 0, 0, 3000);
    auto [steps, creaks] = countSteps(game.h().audio());
    EXPECT_EQ(steps + creaks, 0);
    EXPECT_EQ(G().HORROR_SOUND, 2);
  }
}

TEST(ShowHide, TenRoomChangesLeaveNoListenerAndNoBodyBehind) {
  Game game;
  game.enter("emptyRoom");
  auto& a = game.app();
  const size_t bodies = a.physics().bodyCount();
  const size_t live = engine::Registry::liveCount();
  const size_t frames = a.frameListenerCount();
  const size_t touches = a.input().touchListenerCount();
  const size_t keys = a.input().keyListenerCount();
  for (int i = 0; i < 10; ++i) {
    game.enter("bedroom");
    game.enter("emptyRoom");
  }
  game.h().step(2);
  EXPECT_EQ(a.physics().bodyCount(), bodies);
  EXPECT_EQ(engine::Registry::liveCount(), live);
  EXPECT_EQ(a.frameListenerCount(), frames);
  EXPECT_EQ(a.input().touchListenerCount(), touches);
  EXPECT_EQ(a.input().keyListenerCount(), keys);
  EXPECT_EQ(a.scenes().loaded("bedroom"), nullptr) << "the room left is removed with its module";
}

TEST(ShowHide, HideStopsTheWorldAndEmptiesTheSortTable) {
  Game game;
  game.enter("bedroom");
  auto& a = game.app();
  EXPECT_TRUE(a.physics().isRunning());
  EXPECT_FALSE(G().sortTable.empty());
  a.scenes().gotoScene("emptyRoom", engine::Effect::Fade, 500);
  // The new room's create ran after the old room's hide, so only its own hero is listed.
  ASSERT_EQ(G().sortTable.size(), 1u);
  EXPECT_EQ(G().sortTable[0]->name, "HERO");
  EXPECT_FALSE(a.physics().isRunning()) << "the world waits for the new room's show";
  game.h().advance(600);
  EXPECT_TRUE(a.physics().isRunning());
}

}  // namespace
}  // namespace quov

// The test-only room joins the game's scenes.
namespace {
struct RegisterEmptyRoom {
  RegisterEmptyRoom() {
    quov::testing::extraScenes().push_back({"emptyRoom", engine::makeScene<quov::EmptyRoom>()});
  }
} registerEmptyRoom;
}  // namespace

namespace quov {
namespace {

// A room that takes its controls away the way an ending does.
class EndingRoom : public RoomScene {
 public:
  EndingRoom() : RoomScene({.scene = "endingRoom", .background = "fonHall.png", .start = engine::Point{0, 0}}) {}
  using RoomScene::hideControls;
};

TEST(HintButton, StaysHiddenOnceARoomHasTakenItsControlsAway) {
  testing::Game game;
  game.enter("endingRoom");
  G().sceneName = "cherdak";  // a scene whose hints always apply
  auto* room = dynamic_cast<EndingRoom*>(game.app().scenes().currentScene());
  ASSERT_NE(room, nullptr);
  game.h().ads().loaded(engine::AdKind::RewardedVideo);
  game.h().step(2);
  ASSERT_TRUE(G().btnPodskazka->isVisible) << "a ready video and a hint show the button";
  room->hideControls();
  game.h().step(5);
  EXPECT_FALSE(G().btnPodskazka->isVisible);
}

struct RegisterEndingRoom {
  RegisterEndingRoom() { testing::extraScenes().push_back({"endingRoom", engine::makeScene<EndingRoom>()}); }
} registerEndingRoom;

}  // namespace
}  // namespace quov

namespace quov {
namespace {

// On a screen taller than 4:3 the first slot comes within the knob's reach.
TEST(JoystickOnATallScreen, AFingerSteeringOverASlotKeepsSteering) {
  testing::Game game({.windowWidth = 960, .windowHeight = 800});
  game.enter("emptyRoom");
  auto& h = game.h();
  auto* base = G().ControlCircle.get();
  auto* slot = G().inventory[0].get();
  engine::Point b = base->contentCentre();
  engine::Point s = slot->contentCentre();
  ASSERT_LT(std::hypot(s.x - b.x, s.y - b.y), base->width / 2 + slot->width * slot->xScale / 2)
      << "the slot lies within the knob's reach on this screen";
  h.press(1, b.x, b.y);
  h.move(1, s.x, s.y);  // the finger is over the slot now
  const float x0 = G().HeroCircle->x;
  h.move(1, s.x + 1, s.y);
  h.step(10);
  EXPECT_GT(G().HeroCircle->x, x0 + 10) << "the slot must not swallow the steering finger";
  EXPECT_GT(G().TouchCircle->x, base->x);
  h.release(1, s.x + 1, s.y);
  EXPECT_FALSE(G().CONTROL_CIRCLE_TOUCH_ID);
  EXPECT_EQ(slot->press, 0) << "passing over a slot selects nothing";
}

}  // namespace
}  // namespace quov
