// Transitions and timers on a hand-moved clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/core/clock.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"

using namespace engine;

namespace {

// One frame at 60 per second, about 16.67 ms: 6 frames make 100 ms and 60 make a second. The frame
// counts in the tests below rest on this.
constexpr double kFrame = 1000.0 / 60;

// Shared by both suites through the aliases below. The clock is declared ahead of the tweens and
// timers that are built on it.
struct AnimFixture : ::testing::Test {
  ManualClock clock;
  Tweens tweens{clock};
  Timers timers{clock};
  Group root;
  int frame = 0;
  // Timers run before tweens, the same order the app's frame uses. The time is computed from the
  // frame number and not summed up, so rounding errors don't pile up over long runs. Tests that
  // set the clock by hand leave the frame counter behind and don't mix the two.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.set(++frame * kFrame);
      timers.update(clock.nowMs());
      tweens.update(clock.nowMs());
    }
  }
  // Removed objects stay queued until they are freed, so what one test removed must not linger
  // into the next.
  ~AnimFixture() override { freeRemovedObjects(); }
};

using TweenTest = AnimFixture;
using TimerTest = AnimFixture;

// Halfway through, x is 100 + (400 - 100) * 0.5 = 250. The end values are compared as exact
// floats, because the last frame has to land on the target and not merely near it.
TEST_F(TweenTest, MovesLinearlyFromCurrentValuesAndEndsExactly) {
  auto& r = root.add<Rect>(10, 10);
  r.x = 100;
  r.alpha = 1;
  int completions = 0;
  tweens.to(r, {.x = 400, .rotation = 720, .alpha = 0, .time = 1000, .onComplete = [&] { ++completions; }});
  frames(30);  // 500 ms
  EXPECT_NEAR(r.x, 250, 1e-3);
  EXPECT_NEAR(r.rotation, 360, 1e-3);
  EXPECT_NEAR(r.alpha, 0.5, 1e-4);
  EXPECT_FLOAT_EQ(r.y, 0);  // not named, not touched
  // Frame 59 is at 983 ms, just short of the end; frame 60 reaches 1000 and completes.
  frames(29);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(r.x, 400);
  EXPECT_FLOAT_EQ(r.rotation, 720);
  EXPECT_FLOAT_EQ(r.alpha, 0);
  // Another second shows that the callback doesn't repeat and that the finished record has been
  // dropped.
  frames(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  auto& r = root.add<Rect>(10, 10);
  tweens.to(r, {.x = 100, .time = 100, .delay = 200});
  frames(6);  // 100 ms: still waiting
  EXPECT_FLOAT_EQ(r.x, 0);
  r.x = 50;  // moved meanwhile: the transition starts from here
  // The delay ends at frame 12 (200 ms). Frame 15 is 50 ms into the 100, so x is 50 + (100 - 50) *
  // 0.5 = 75. Had the start value been read at the call, x would be 50 here.
  frames(6 + 3);
  EXPECT_NEAR(r.x, 75, 0.5);
}

TEST_F(TweenTest, OneMillisecondWaitCompletesOnTheNextFrame) {
  auto& r = root.add<Rect>(10, 10);
  std::vector<int> seen;
  frames(1);
  // With no property named, the transition is a plain wait that still needs a target. Updating
  // again at the same time gives it no elapsed time, so even 1 ms lasts until the next frame.
  tweens.to(r, {.time = 1, .onComplete = [&] { seen.push_back(frame); }});
  tweens.update(clock.nowMs());  // the same frame's phase
  EXPECT_TRUE(seen.empty());
  frames(1);
  EXPECT_EQ(seen, std::vector<int>{2});
}

// Each row stops an equal transition in its own way. The same rules hold for all of them: no
// callback, no record left, and a surviving target stays where it stood.
TEST_F(TweenTest, CancelledOrOrphanedTransitionsStopWhereTheyStandWithoutCallback) {
  struct Case {
    const char* what;
    std::function<void(AnimFixture&, Rect& target, Group& parent, Rect& owner, TweenId id)> stop;
  };
  const Case cases[] = {
      {"cancel by id", [](AnimFixture& f, Rect&, Group&, Rect&, TweenId id) { EXPECT_TRUE(f.tweens.cancel(id)); }},
      {"cancel the target's", [](AnimFixture& f, Rect& t, Group&, Rect&, TweenId) { f.tweens.cancelTarget(t); }},
      {"cancel the owner's", [](AnimFixture& f, Rect&, Group&, Rect& o, TweenId) { f.tweens.cancelOwner(o); }},
      {"cancel all", [](AnimFixture& f, Rect&, Group&, Rect&, TweenId) { f.tweens.cancelAll(); }},
      {"target removed", [](AnimFixture&, Rect& t, Group&, Rect&, TweenId) { t.removeSelf(); }},
      {"target's group removed", [](AnimFixture&, Rect&, Group& p, Rect&, TweenId) { p.removeSelf(); }},
      {"owner removed", [](AnimFixture&, Rect&, Group&, Rect& o, TweenId) { o.removeSelf(); }},
  };
  for (const Case& c : cases) {
    auto& parent = root.add<Group>();
    auto& target = parent.add<Rect>(10, 10);
    auto& owner = root.add<Rect>(1, 1);
    // The reference can be asked whether its object still exists. Some rows destroy the target,
    // and a plain C++ reference would then dangle.
    Ref<Rect> alive(target);
    bool completed = false;
    TweenId id = tweens.to(target, {.x = 600, .time = 600, .onComplete = [&] { completed = true; },
                                    .owner = Ref<Object>(owner)});
    // Halfway through the 600 ms, so a transition that jumped to its end or back to its start
    // would show up in x.
    frames(18);  // 300 ms
    c.stop(*this, target, parent, owner, id);
    freeRemovedObjects();  // under ASan: a stale pointer in a record would be caught below
    // The -1 is only a filler for a destroyed target; the comparison below is skipped in that
    // case.
    float stoodAt = alive ? alive->x : -1;
    frames(60);
    EXPECT_FALSE(completed) << c.what;
    EXPECT_EQ(tweens.count(), 0u) << c.what;
    if (alive) EXPECT_FLOAT_EQ(alive->x, stoodAt) << c.what;
    root.removeAll();
    freeRemovedObjects();
  }
}

// The first completion cancels another transition and starts a new one while update is still going
// through its records, so the list changes under the loop. The 120 frames last two seconds, well
// past the point at 1000 ms where b would have finished.
TEST_F(TweenTest, CompletionsMayChainAndCancelOthers) {
  auto& a = root.add<Rect>(10, 10);
  auto& b = root.add<Rect>(10, 10);
  std::vector<std::string> log;
  TweenId bId = tweens.to(b, {.y = 100, .time = 1000, .onComplete = [&] { log.push_back("b"); }});
  tweens.to(a, {.x = 100, .time = 100, .onComplete = [&] {
                  log.push_back("a");
                  tweens.cancel(bId);
                  tweens.to(a, {.x = 0, .time = 100, .onComplete = [&] { log.push_back("a back"); }});
                }});
  frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a back"}));
  EXPECT_FLOAT_EQ(a.x, 0);
}

// At the checked points, OutQuad gives 1 - (1 - 0.5)^2 = 0.75 and InOutQuad gives 2 * 0.25^2 =
// 0.125.
TEST(Easing, QuadraticCurvesMeetTheEnds) {
  for (Easing e : {Easing::Linear, Easing::OutQuad, Easing::InOutQuad}) {
    EXPECT_FLOAT_EQ(Tweens::ease(e, 0), 0);
    EXPECT_FLOAT_EQ(Tweens::ease(e, 1), 1);
  }
  EXPECT_FLOAT_EQ(Tweens::ease(Easing::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Tweens::ease(Easing::InOutQuad, 0.25f), 0.125f);
}

// Three timers are overdue in one update at 50. They fire by due time, and the two due at 20 in
// the order they were started. The one due at 51 has to wait for the next update.
TEST_F(TimerTest, DueTimersFireInDueOrderNotStartOrder) {
  std::vector<std::string> log;
  timers.after(30, [&] { log.push_back("30"); });
  timers.after(20, [&] { log.push_back("20"); });
  timers.after(20, [&] { log.push_back("20 second"); });
  timers.after(51, [&] { log.push_back("51"); });
  clock.set(50);
  timers.update(50);
  EXPECT_EQ(log, (std::vector<std::string>{"20", "20 second", "30"}));
  clock.set(51);
  timers.update(51);
  EXPECT_EQ(log.back(), "51");
}

// The zero delay is already due while its starter is running, but it is held over to frame 2.
// Without that rule, a handler that restarts itself with no delay would keep one update going
// forever. The minus sign tells the two inner timers apart.
TEST_F(TimerTest, ATimerStartedByAHandlerWaitsForTheNextFrame) {
  std::vector<int> log;
  timers.after(1, [&] {
    log.push_back(frame);
    timers.after(1, [&] { log.push_back(frame); });
    timers.after(0, [&] { log.push_back(-frame); });
  });
  frames(1);
  EXPECT_EQ(log, std::vector<int>{1});
  frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, -2, 2}));  // due order: the zero delay first
}

// The catch-up rule: a repeating timer fires at most once per frame, however long
// the frame, and keeps its period from that frame on.
TEST_F(TimerTest, RepeatingTimerFiresOncePerLongFrameAndKeepsItsPeriodFromThen) {
  std::vector<double> fired;
  timers.every(30, [&] { fired.push_back(clock.nowMs()); });
  clock.set(100);
  timers.update(100);  // three periods are due; it fires once
  EXPECT_EQ(fired, std::vector<double>{100});
  // The next firing counts from 100 and is due at 130. Had the timer kept to its old grid of 30,
  // 60, 90, it would have been due at 120 and fired here.
  clock.set(129);
  timers.update(129);
  EXPECT_EQ(fired.size(), 1u);
  clock.set(130);
  timers.update(130);
  EXPECT_EQ(fired, (std::vector<double>{100, 130}));
}

TEST_F(TimerTest, RepeatCountThenGone) {
  int calls = 0;
  // The last argument limits the firings to three. A second of frames has room for more, so the
  // count is what stops it.
  TimerId id = timers.every(100, [&] { ++calls; }, 3);
  frames(60);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(timers.pending(id));
}

// All three timers are due in frame 1, at 16.67 ms, and run in the order 5, 10, 12. The second one
// is thus cancelled when it is already due and merely waiting its turn. The ids are captured by
// reference because they are assigned only after the handlers have been written.
TEST_F(TimerTest, CancelledBeforeItsTurnInTheSameFrameNeverFires) {
  std::vector<std::string> log;
  TimerId second = 0;
  timers.after(10, [&] {
    log.push_back("first");
    timers.cancel(second);
  });
  second = timers.after(12, [&] { log.push_back("second"); });
  TimerId self = 0;
  self = timers.every(5, [&] {
    log.push_back("self");
    timers.cancel(self);  // a repeating timer cancelling itself
  });
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"self", "first"}));
}

// The ghost's jitter: a handler that starts its next short timer, over and over, while
// other timers are started and cancelled around it. Kept timer slots must never carry
// an old handler or break the start order of timers due together.
TEST_F(TimerTest, ATimerRestartedFromItsHandlerKeepsFiringAmongCancelledOnes) {
  int jitters = 0;
  std::function<void()> jitter = [&] {
    ++jitters;
    timers.after(20, jitter);
  };
  timers.after(20, jitter);
  std::vector<int> order;
  for (int round = 0; round < 50; ++round) {
    // Started and cancelled before any frame, so that a slot is given up just before the next two
    // timers are started. A -1 in the list would mean a dropped handler had run.
    TimerId dropped = timers.after(5, [&] { order.push_back(-1); });
    timers.cancel(dropped);
    timers.after(1, [&, round] { order.push_back(2 * round); });
    timers.after(1, [&, round] { order.push_back(2 * round + 1); });
    frames(1);
  }
  // Each round adds 2 * round and then 2 * round + 1, so an unbroken 0 to 99 proves both the start
  // order and that no handler was lost.
  std::vector<int> expected(100);
  for (int i = 0; i < 100; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_EQ(jitters, 25);  // due 20 ms on, so every second 16.7 ms frame
  // What remains is the jitter's next timer, started by its latest firing.
  EXPECT_EQ(timers.count(), 1u);
}

// One timer loses its owner by removal, one is cancelled through an owner that lives on, and the
// third has no owner and must be unaffected. The 12 frames in all reach 200 ms, past the 100 ms
// both single timers were set for.
TEST_F(TimerTest, DiesWithItsOwnerOrByOwnerCancel) {
  auto& a = root.add<Rect>(1, 1);
  auto& b = root.add<Rect>(1, 1);
  int aCalls = 0, bCalls = 0, free = 0;
  timers.every(10, [&] { ++aCalls; }, 0, Ref<Object>(a));
  timers.after(100, [&] { ++bCalls; }, Ref<Object>(b));
  timers.after(100, [&] { ++free; });
  frames(2);
  EXPECT_EQ(aCalls, 2);
  a.removeSelf();
  timers.cancelOwner(b);
  freeRemovedObjects();
  frames(10);
  EXPECT_EQ(aCalls, 2);
  EXPECT_EQ(bCalls, 0);
  EXPECT_EQ(free, 1);
  EXPECT_EQ(timers.count(), 0u);
}

}  // namespace
