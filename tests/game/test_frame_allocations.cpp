// A frame of play allocates nothing once it is going: walking under a held joystick, a
// door's slide into the next room and back, and a death's zoom to the game-over screen,
// each after its first frame. The game runs on the null renderer, so what is counted is everything
// but the drawing: input and touch routing, the frame loops, the hero, the camera and
// depth order, timers, tweens, physics and its contacts, the scene change and its effect,
// sounds and their record, the harness.
//
// The count is a hook on the global operator new, this executable's own (the reason it
// is an executable of its own): every allocation of the engine's and the game's C++
// goes through it; the C libraries' own (Box2D's pool of contacts) do not.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/input/input.h"
#include "game/play.h"
#include "game_harness.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gNews{0};

void* counted(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gNews.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace quov {
namespace {
using engine::Point;
using engine::TouchPhase;
using testing::Game;

constexpr uint64_t kKnob = 1ull << 56;

// Allocations made while `frames` frames run.
long allocationsIn(engine::testing::Harness& h, int frames) {
  gNews = 0;
  gCounting = true;
  h.step(frames);
  gCounting = false;
  return gNews.load();
}

// The finger on the joystick's base (one frame), then held at (dx, dy) design units from
// its centre: the next frame reads it.
Point pressKnob(Game& game) {
  Point c = G().ControlCircle->contentCentre();
  game.app().input().queueTouch(TouchPhase::Began, kKnob, c.x, c.y);
  game.h().step(1);
  return c;
}
void holdKnob(Game& game, Point centre, float dx, float dy) {
  game.app().input().queueTouch(TouchPhase::Moved, kKnob, centre.x + dx * SCALE(), centre.y + dy * SCALE());
}

// Steps until the scene change begins; false if none does within `frames`.
bool untilChangeBegins(Game& game, int frames) {
  for (int i = 0; i < frames && !game.app().scenes().isChanging(); ++i) game.h().step(1);
  return game.app().scenes().isChanging();
}

// Allocations in every frame of the change after its first, to the frame that ends it.
long changeAllocations(Game& game) {
  long total = 0;
  for (int i = 0; i < 600 && game.app().scenes().isChanging(); ++i) total += allocationsIn(game.h(), 1);
  return total;
}

struct Walk {
  const char* room;
  const char* key;
  Point dir;  // the knob's offset, turned about each half second
};

TEST(FrameAllocations, WalkingAllocatesNothingAfterItsFirstFrame) {
  const Walk walks[] = {
      {"bedroom", "coordinates", {70, 0}},
      {"bedroom", "coordinates", {50, 50}},
      {"hospitalHall", "coordinates", {50, -50}},
      {"prisonHall", "coordinates", {-70, 0}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(std::string(w.room) + " toward " + std::to_string(w.dir.x) + ", " + std::to_string(w.dir.y));
    Game game;
    G().HEROspawnXY = w.key;
    game.enter(w.room);
    game.h().step(30);
    ASSERT_TRUE(G().ControlCircle && G().HERO);
    Point centre = pressKnob(game);
    holdKnob(game, centre, w.dir.x, w.dir.y);
    game.h().step(1);  // the walk's first frame
    long total = 0;
    float walked = 0;
    for (int turn = 0; turn < 4; ++turn) {
      const float sign = turn % 2 ? -1.0f : 1.0f;
      holdKnob(game, centre, w.dir.x * sign, w.dir.y * sign);
      const Point from = *play::circleOffset();
      total += allocationsIn(game.h(), 30);
      const Point to = *play::circleOffset();
      walked += std::hypot(to.x - from.x, to.y - from.y);
    }
    EXPECT_EQ(total, 0);
    // The frames counted were frames of walking, in the room entered.
    EXPECT_GT(walked, 40.0f);
    EXPECT_EQ(game.h().currentScene(), w.room);
  }
}

// Walks the bedroom's hero up to its door to the hall and into it, then back through
// the same door (entering the bedroom hides the banner advert).
TEST(FrameAllocations, ADoorSlideAllocatesNothingAfterItsFirstFrame) {
  Game game;
  G().HEROspawnXY = "coordinates";
  game.enter("bedroom");
  for (Point p : {Point{150, 60}, Point{150, -150}, Point{0, -150}}) play::walk(game.h(), p.x, p.y);
  struct Way {
    const char* to;
    float dy;  // the knob's offset toward the door
  };
  for (Way way : {Way{"hall", -70}, Way{"bedroom", 70}}) {
    SCOPED_TRACE(std::string("to the ") + way.to);
    Point centre = pressKnob(game);
    holdKnob(game, centre, 0, way.dy);
    ASSERT_TRUE(untilChangeBegins(game, 300));
    EXPECT_EQ(changeAllocations(game), 0);
    EXPECT_EQ(game.h().currentScene(), way.to);
    game.app().input().queueTouch(TouchPhase::Ended, kKnob, centre.x, centre.y);
    game.h().step(30);
  }
}

TEST(FrameAllocations, ADeathsZoomAllocatesNothingAfterItsFirstFrame) {
  Game game;
  G().HEROspawnXY = "coordinates";
  game.enter("bedroom");
  game.h().step(30);
  G().HERO->KILL = 1;
  ASSERT_TRUE(untilChangeBegins(game, 120));
  EXPECT_EQ(changeAllocations(game), 0);
  EXPECT_EQ(game.h().currentScene(), "gameOver");
}

}  // namespace
}  // namespace quov
