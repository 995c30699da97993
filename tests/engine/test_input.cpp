// Touch routing, focus per gesture, multitouch, keys and system events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

// The returned words become part of log entries such as "b began", so the expected vectors below
// depend on their exact spelling.
const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

// Members are built in declaration order, so stage has to stay above the input constructed from
// it. Tests compare log for who heard what and in which order, and ids for which gesture an event
// belonged to.
struct InputFixture : ::testing::Test {
  Group stage;
  Input input{stage};
  std::vector<std::string> log;
  std::vector<int64_t> ids;

  // The position is the rectangle's centre: a button at (100, 100) covers 50 to 150 both ways.
  // Later buttons lie above earlier ones, since each is added at the end of the stage.
  Rect& button(const std::string& name, float x, float y, bool consume) {
    auto& r = stage.add<Rect>(100, 100);
    r.name = name;
    r.setPosition(x, y);
    // Name and consume are captured by value because the listener runs long after this call has
    // returned. Returning false lets the touch travel on to whatever comes next.
    r.setTouchListener([this, name, consume](const TouchEvent& e) {
      log.push_back(name + " " + phaseName(e.phase));
      ids.push_back(e.id);
      return consume;
    });
    return r;
  }
  // Returns false, so it records what reaches the all-touch stage without stopping it for
  // listeners registered later.
  void allTouches() {
    input.addTouchListener([this](const TouchEvent& e) {
      log.push_back(std::string("all ") + phaseName(e.phase));
      ids.push_back(e.id);
      return false;
    });
  }
  // Delivers straight after queueing, so the effects of one touch are complete before a test sends
  // the next or changes the stage.
  void touch(TouchPhase p, uint64_t source, float x, float y) {
    input.queueTouch(p, source, x, y);
    input.deliver(0);
  }
  // This body runs before the members are destroyed, so removed objects are freed while stage and
  // input still exist.
  ~InputFixture() override { freeRemovedObjects(); }
};

using TouchRouting = InputFixture;

// The point (110, 110) lies in both buttons: lower covers 50 to 150, upper 70 to 170. Each false
// therefore extends the chain by one more receiver.
TEST_F(TouchRouting, TopmostFirstThenBelowWhileUnconsumedThenAllTouches) {
  struct Case {
    bool upperConsumes, lowerConsumes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, true, {"upper began"}},
      {false, true, {"upper began", "lower began"}},
      {false, false, {"upper began", "lower began", "all began"}},
  };
  for (const Case& c : cases) {
    // No case sends an Ended, so a shared Input would carry a live gesture into the next one.
    // Hence the new Input for each case, along with an emptied stage.
    stage.removeAll();
    freeRemovedObjects();
    Input in(stage);
    log.clear();
    button("lower", 100, 100, c.lowerConsumes);
    button("upper", 120, 120, c.upperConsumes);
    // allTouches() registers with the fixture's input, which gets no events here, so the local one
    // needs its own listener.
    in.addTouchListener([this](const TouchEvent& e) {
      log.push_back(std::string("all ") + phaseName(e.phase));
      return false;
    });
    in.queueTouch(TouchPhase::Began, 1, 110, 110);
    in.deliver(0);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TouchRouting, EveryGestureGetsAFreshIdEvenFromTheSameFinger) {
  button("b", 100, 100, true);
  for (int i = 0; i < 3; ++i) {
    touch(TouchPhase::Began, 7, 100, 100);
    touch(TouchPhase::Moved, 7, 110, 100);
    touch(TouchPhase::Ended, 7, 110, 100);
  }
  // Three gestures of three events give nine ids, with gesture g at g*3 to g*3+2. The assert stops
  // the test before the indexing below could run past the end.
  ASSERT_EQ(ids.size(), 9u);
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(ids[g * 3], ids[g * 3 + 1]);
    EXPECT_EQ(ids[g * 3], ids[g * 3 + 2]);
  }
  EXPECT_NE(ids[0], ids[3]);
  EXPECT_NE(ids[3], ids[6]);
}

TEST_F(TouchRouting, FocusTakesTheRestOfItsGestureOnly) {
  auto& knob = button("knob", 100, 100, true);
  button("other", 400, 100, true);
  // Replaces the listener that button() installed, so the knob logs once per event. Focus is tied
  // to the id of the Began event, which is why a second finger is still routed by position.
  knob.setTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("knob ") + phaseName(e.phase));
    if (e.phase == TouchPhase::Began) input.setFocus(knob, e.id);
    return true;
  });
  // Without this the second finger would be ignored for as long as the first is down.
  input.setMultitouch(true);
  touch(TouchPhase::Began, 1, 100, 100);
  touch(TouchPhase::Moved, 1, 400, 100);   // over "other": still the knob's
  touch(TouchPhase::Began, 2, 400, 100);   // a second finger is not focused
  touch(TouchPhase::Moved, 2, 100, 100);   // and reaches what is under it
  touch(TouchPhase::Ended, 1, 700, 500);   // far from everything: the knob's
  touch(TouchPhase::Ended, 2, 400, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"knob began", "knob moved", "other began", "knob moved",
                                           "knob ended", "other ended"}));
  // The second finger began last and holds lastTouchId(), so one less is the knob's gesture. This
  // relies on ids being handed out consecutively.
  EXPECT_EQ(input.focus(input.lastTouchId() - 1), nullptr);  // dropped with its gesture
}

TEST_F(TouchRouting, UnconsumedFocusedTouchFallsToAllTouchListeners) {
  auto& obj = button("obj", 100, 100, false);
  button("under", 400, 100, true);
  allTouches();
  touch(TouchPhase::Began, 1, 100, 100);
  // Focus can also be set between deliveries, not just from inside a listener. The move then ends
  // over "under", which would log "under moved" if an unconsumed focused touch went back to
  // routing by position.
  input.setFocus(obj, input.lastTouchId());
  log.clear();
  touch(TouchPhase::Moved, 1, 400, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"obj moved", "all moved"}));
}

TEST_F(TouchRouting, FocusOnARemovedObjectIsDropped) {
  auto& obj = button("obj", 100, 100, true);
  button("under", 400, 100, true);
  touch(TouchPhase::Began, 1, 100, 100);
  input.setFocus(obj, input.lastTouchId());
  // Both removal and freeing happen before the move, so the focus has to notice that its object is
  // gone. The same gesture then goes by position to the button at 400.
  obj.removeSelf();
  freeRemovedObjects();
  log.clear();
  touch(TouchPhase::Moved, 1, 400, 100);
  EXPECT_EQ(log, std::vector<std::string>{"under moved"});
}

TEST_F(TouchRouting, MultitouchOffIgnoresOtherFingersForTheirWholeGesture) {
  struct Case {
    bool multitouch;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, {"a began", "a ended"}},
      {true, {"a began", "b began", "b moved", "a ended", "b ended"}},
  };
  for (const Case& c : cases) {
    stage.removeAll();
    freeRemovedObjects();
    log.clear();
    Input in(stage);
    in.setMultitouch(c.multitouch);
    button("a", 100, 100, true);
    button("b", 400, 100, true);
    // The fixture's touch() feeds the shared input, while these cases need the local one with its
    // own multitouch setting.
    auto t = [&](TouchPhase p, uint64_t s, float x) {
      in.queueTouch(p, s, x, 100);
      in.deliver(0);
    };
    t(TouchPhase::Began, 1, 100);
    t(TouchPhase::Began, 2, 400);
    t(TouchPhase::Moved, 2, 410);
    t(TouchPhase::Ended, 1, 100);
    t(TouchPhase::Ended, 2, 410);  // the first finger is gone, but this gesture stays ignored
    EXPECT_EQ(log, c.expected) << "multitouch " << c.multitouch;
  }
}

TEST_F(TouchRouting, MutedSubtreesAndBlockedInputReachNobody) {
  auto& view = stage.add<Group>();
  auto& inView = view.add<Rect>(100, 100);
  inView.setPosition(100, 100);
  inView.setTouchListener([&](const TouchEvent& e) {
    log.push_back("view");
    input.setFocus(inView, e.id);
    return true;
  });
  allTouches();
  touch(TouchPhase::Began, 1, 100, 100);
  // Muting overrides the focus set at Began: the Moved skips inView and falls to the all-touch
  // listener. Finger 2 leaves no entry at all, because multitouch is off by default and gesture 1
  // is still live.
  input.muteSubtree(view);  // its scene is being left
  touch(TouchPhase::Moved, 1, 100, 100);
  touch(TouchPhase::Began, 2, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"view", "all moved"}));

  log.clear();
  // Blocking silences even the all-touch listener, yet the gesture's state is still updated. If
  // the blocked Ended were lost, finger 3 below would count as an extra finger and be ignored.
  input.setTouchesBlocked(true);
  touch(TouchPhase::Ended, 1, 100, 100);
  input.setTouchesBlocked(false);
  input.unmuteSubtree(view);
  EXPECT_TRUE(log.empty());
  touch(TouchPhase::Ended, 2, 100, 100);  // began beside a live touch: ignored throughout
  EXPECT_TRUE(log.empty());
  touch(TouchPhase::Began, 3, 100, 100);  // the blocked end still closed gesture 1
  EXPECT_EQ(log, std::vector<std::string>{"view"});
}

TEST_F(TouchRouting, ListenerRemovingItselfLetsTheOneBelowDecide) {
  button("lower", 100, 100, true);
  auto& upper = button("upper", 100, 100, false);
  // The listener removes the object that owns it while it runs. The memory stays until
  // freeRemovedObjects(), so the return is still valid, and its false passes the touch to the
  // button below.
  upper.setTouchListener([&](const TouchEvent&) {
    log.push_back("upper");
    upper.removeSelf();
    return false;
  });
  touch(TouchPhase::Began, 1, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"upper", "lower began"}));
}

TEST_F(TouchRouting, EventsCarryStartPointAndTarget) {
  auto& b = button("b", 100, 100, true);
  TouchEvent last;
  b.setTouchListener([&](const TouchEvent& e) {
    // Copies the event so it can be examined after delivery. The second touch overwrites the
    // first, leaving start (90, 95) beside the current x of 120.
    last = e;
    return true;
  });
  touch(TouchPhase::Began, 1, 90, 95);
  touch(TouchPhase::Moved, 1, 120, 130);
  EXPECT_FLOAT_EQ(last.xStart, 90);
  EXPECT_FLOAT_EQ(last.yStart, 95);
  EXPECT_FLOAT_EQ(last.x, 120);
  EXPECT_TRUE(last.target.is(&b));
}

TEST_F(TouchRouting, EventsQueuedByHandlersWaitForTheNextDelivery) {
  allTouches();
  input.addTouchListener([&](const TouchEvent& e) {
    // Queues on Began only, otherwise the Ended would queue another Ended on each delivery. Source
    // 1 matches the touch sent below, so it closes that same gesture.
    if (e.phase == TouchPhase::Began) input.queueTouch(TouchPhase::Ended, 1, 0, 0);
    return false;
  });
  touch(TouchPhase::Began, 1, 0, 0);
  EXPECT_EQ(log, std::vector<std::string>{"all began"});
  input.deliver(0);
  EXPECT_EQ(log, (std::vector<std::string>{"all began", "all ended"}));
}

// Listener a consumes "back", so b never sees it, while "space" passes through both. Only an
// unconsumed "back" reaches the system handler.
TEST(Keys, FirstConsumerStopsAndUnconsumedBackGoesToTheSystem) {
  Group stage;
  Input input(stage);
  std::vector<std::string> log;
  int systemBacks = 0;
  input.setUnconsumedBackHandler([&] { ++systemBacks; });
  InputListenerId a = input.addKeyListener([&](const KeyEvent& e) {
    log.push_back("a " + e.keyName);
    return e.keyName == "back";
  });
  input.addKeyListener([&](const KeyEvent& e) {
    log.push_back("b " + e.keyName);
    return false;
  });
  input.queueKey({"back", KeyEvent::Phase::Down});
  input.queueKey({"space", KeyEvent::Phase::Down});
  input.deliver(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a back", "a space", "b space"}));
  EXPECT_EQ(systemBacks, 0);

  input.removeKeyListener(a);
  input.queueKey({"back", KeyEvent::Phase::Down});
  // With a gone nobody consumes either phase, yet the handler runs once: a press and its release
  // count as a single back.
  input.queueKey({"back", KeyEvent::Phase::Up});
  input.deliver(0);
  EXPECT_EQ(systemBacks, 1);
}

// System listeners return nothing, so none can stop an event for the next. After the second is
// removed, the resume is heard by the first alone, as "1 other".
TEST(SystemEvents, EveryListenerHearsThemInOrder) {
  Group stage;
  Input input(stage);
  std::vector<std::string> log;
  input.addSystemListener([&](const SystemEvent& e) {
    log.push_back(e.type == SystemEvent::Type::ApplicationSuspend ? "1 suspend" : "1 other");
  });
  InputListenerId second = input.addSystemListener([&](const SystemEvent&) { log.push_back("2"); });
  input.queueSystem({SystemEvent::Type::ApplicationSuspend});
  input.deliver(0);
  input.removeSystemListener(second);
  input.queueSystem({SystemEvent::Type::ApplicationResume});
  input.deliver(0);
  EXPECT_EQ(log, (std::vector<std::string>{"1 suspend", "2", "1 other"}));
}

}  // namespace
