// A finger put down during a scene change begins after it, a double tap's second press
// does not reach through the change its first one made, the desktop mouse ends its
// touch with the window's focus, and a window is made to fit its screen.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/app/platform.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

struct Touches : ::testing::Test {
  Group stage;
  Input input{stage};
  std::vector<std::string> log;  // "began 7 @100,100"
  double now = 0;

  Touches() {
    auto& r = stage.add<Rect>(200, 200);
    r.setPosition(100, 100);
    r.setTouchListener([this](const TouchEvent& e) {
      static const char* names[] = {"began", "moved", "ended", "cancelled"};
      log.push_back(std::string(names[static_cast<int>(e.phase)]) + " " + std::to_string(e.id) + " @" +
                    std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y)));
      return true;
    });
  }
  ~Touches() override { freeRemovedObjects(); }
  void touch(TouchPhase p, uint64_t source, float x, float y) { input.queueTouch(p, source, x, y); }
  // One frame later on the clock.
  void frame(double ms = 1000.0 / 60) {
    now += ms;
    input.deliver(now);
  }
  void tap(uint64_t source, float x, float y) {
    touch(TouchPhase::Began, source, x, y);
    frame();
    touch(TouchPhase::Ended, source, x, y);
    frame();
  }
};

TEST_F(Touches, AFingerPutDownWhileBlockedBeginsWhereItIsOnceTheBlockEnds) {
  input.setTouchesBlocked(true);
  touch(TouchPhase::Began, 1, 50, 50);
  touch(TouchPhase::Moved, 1, 60, 70);
  // One that comes and goes within the block is never heard of.
  touch(TouchPhase::Began, 2, 80, 80);
  touch(TouchPhase::Ended, 2, 80, 80);
  frame();
  EXPECT_TRUE(log.empty());
  input.setTouchesBlocked(false);
  frame();  // nothing queued: the waiting finger begins all the same
  const int64_t id = input.lastTouchId() - 1;
  ASSERT_EQ(log, std::vector<std::string>{"began " + std::to_string(id) + " @60,70"});
  touch(TouchPhase::Moved, 1, 65, 75);
  touch(TouchPhase::Ended, 1, 65, 75);
  frame();
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "ended " + std::to_string(id) + " @65,75");
  frame();
  EXPECT_EQ(log.size(), 3u) << "begun once";
}

TEST_F(Touches, ASecondTapCloseToTheOneThatChangedTheSceneIsNotTaken) {
  struct Case {
    const char* what;
    double changeAfterMs;  // from the first release to the change's start
    double pressAfterMs;   // from the first release to the second press
    float dx;              // how far from the first release
    bool taken;
  };
  const Case cases[] = {
      {"double tap", 17, 80, 0, false},
      {"a little apart", 17, 250, 39, false},
      {"later than the guard", 17, 320, 0, true},
      {"farther than the guard", 17, 80, 41, true},
      {"a change the tap did not make", 150, 200, 0, true},
  };
  uint64_t source = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(++source, 100, 100);
    const double released = now;
    now = released + c.changeAfterMs;
    input.sceneChangeStarted(now);
    now = released + c.pressAfterMs - 1000.0 / 60;
    log.clear();
    tap(++source, 100 + c.dx, 100);
    EXPECT_EQ(log.size(), c.taken ? 2u : 0u);
    now += 1000;
  }
}

TEST_F(Touches, OnlyATapsReleaseGuardsTheNextScene) {
  // Held too long, or strayed from where it began (a walk with the joystick).
  for (bool strays : {false, true}) {
    SCOPED_TRACE(strays ? "strayed" : "held long");
    touch(TouchPhase::Began, 1, 100, 100);
    frame();
    if (strays) {
      touch(TouchPhase::Moved, 1, 160, 100);
    } else {
      frame(600);
    }
    touch(TouchPhase::Ended, 1, 100, 100);
    frame();
    input.sceneChangeStarted(now);
    log.clear();
    tap(2, 100, 100);
    EXPECT_EQ(log.size(), 2u);
    now += 1000;
  }
}

// --- The desktop mouse ---

SDL_Event mouse(Uint32 type, int x, int y, bool held = true) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

TEST(DesktopMouse, ItsTouchEndsWithTheWindowsFocusAndHoveringIsNoTouch) {
  engine::testing::Harness h({.draw = false});
  App& app = h.app();
  std::vector<std::string> log;
  app.input().addTouchListener([&](const TouchEvent& e) {
    log.push_back(std::to_string(static_cast<int>(e.phase)) + "@" + std::to_string(int(e.x)) + "," +
                  std::to_string(int(e.y)));
    return true;
  });
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  app.handleSdlEvent(mouse(SDL_MOUSEMOTION, 150, 210));
  app.handleSdlEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
  app.handleSdlEvent(mouse(SDL_MOUSEMOTION, 300, 300, false));  // over the game, no button
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 400, 300));       // heard late: nothing held
  app.handleSdlEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
  // Button up over another window, unheard: the next motion over the game ends it.
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  app.handleSdlEvent(mouse(SDL_MOUSEMOTION, 30, 40, false));
  app.handleSdlEvent(mouse(SDL_MOUSEMOTION, 50, 60, false));
  h.step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"0@100,200", "1@150,210", "2@150,210", "0@10,20", "2@30,40"}));
}

// --- A window fits its screen ---

TEST(WindowSize, ShrinksIntoTheUsableScreenKeepingItsShape) {
  struct Case {
    Point asked, usable, made;
  };
  const Case cases[] = {
      {{3000, 2000}, {2400, 1400}, {2100, 1400}},
      {{3000, 1000}, {2400, 1400}, {2400, 800}},
      {{960, 640}, {2400, 1400}, {960, 640}},
      {{2400, 1400}, {2400, 1400}, {2400, 1400}},
      {{1280, 720}, {1024, 768}, {1024, 576}},
      {{960, 640}, {0, 0}, {960, 640}},  // no screen size known: as asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.asked.x << "x" << c.asked.y);
    Point made = fitWindowTo(c.asked, c.usable);
    EXPECT_EQ(made.x, c.made.x);
    EXPECT_EQ(made.y, c.made.y);
  }
}

TEST(WindowSize, TheDesktopWindowFitsTheDummyScreenAndTakesTheFocusClick) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Options o;
  o.windowWidth = 3000;
  o.windowHeight = 2000;
  o.dataDir = ::testing::TempDir() + "quov_window_fit";
  AppServices s = makeDesktopServices(o);
  if (!s.renderer || !s.renderer->window()) GTEST_SKIP() << "no video driver here";
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(s.renderer->window(), &w, &h);
  EXPECT_LE(w, usable.w);
  EXPECT_LE(h, usable.h);
  EXPECT_TRUE(w == usable.w || h == usable.h) << "as large as fits";
  EXPECT_NEAR(static_cast<double>(w) / h, 1.5, 0.01);
  const char* hint = SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
  ASSERT_TRUE(hint);
  EXPECT_STREQ(hint, "1");
}

}  // namespace
