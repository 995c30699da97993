// The app: screen metrics, the command line, the order of one frame, SDL events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/app/app.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// Checks the engine's app layer, from plain arithmetic up to the whole run loop. The first tests
// call the letterbox maths and the command line parser directly; the rest build a Harness, which
// provides an App on a test clock and moves it on by frames. Input given to the app waits until
// the next step, so the event tests register listeners and queue their work first, then step, then
// compare a log of strings or ids with the expected one. Drawing is switched off in every harness
// here.
TEST(ScreenMetrics, LetterboxOfTheUsualScreenShapes) {
  // left and top are the content coordinates of the window's corner, so bars make them negative.
  // For 1920x1080 the scale is min(1920/960, 1080/640) = 1.6875, giving a real width of
  // 1920/1.6875 = 1137.78 and a left edge of (960 - 1137.78)/2 = -88.89. At 4:3 the width limits
  // instead: 1024/960 = 1.067, a height of 768/1.067 = 720 and a top of -40. A window without area
  // gets the design size back.
  struct Case {
    const char* what;
    float w, h;
    float left, top, realW, realH;
  };
  const Case cases[] = {
      {"16:9", 1920, 1080, -88.89f, 0, 1137.78f, 640},
      {"16:9 small", 1280, 720, -88.89f, 0, 1137.78f, 640},
      {"4:3", 1024, 768, 0, -40, 960, 720},
      {"3:2", 1440, 960, 0, 0, 960, 640},
      {"3:2 at the design size", 960, 640, 0, 0, 960, 640},
      {"no area (minimised)", 0, 0, 0, 0, 960, 640},
  };
  for (const Case& c : cases) {
    ScreenMetrics m = ScreenMetrics::letterbox(960, 640, c.w, c.h);
    EXPECT_NEAR(m.originX, c.left, 0.005) << c.what;
    EXPECT_NEAR(m.originY, c.top, 0.005) << c.what;
    EXPECT_NEAR(m.realWidth, c.realW, 0.005) << c.what;
    EXPECT_NEAR(m.realHeight, c.realH, 0.005) << c.what;
    // -0 compares equal to 0, so the EXPECT_NEAR above cannot tell them apart; the sign bit has to
    // be read on its own.
    if (c.left == 0) EXPECT_FALSE(std::signbit(m.originX)) << c.what << ": 0, never -0";
    if (c.top == 0) EXPECT_FALSE(std::signbit(m.originY)) << c.what << ": 0, never -0";
  }
}

TEST(ScreenMetrics, WindowPixelsMapToContentAcrossTheBars) {
  ScreenMetrics m = ScreenMetrics::letterbox(960, 640, 1920, 1080);
  // Positions on a bar are not clamped: the right edge is 1920/1.6875 - 88.89 = 1048.89, beyond
  // the 960 of the content.
  Point topLeft = m.windowToContent({0, 0});
  Point bottomRight = m.windowToContent({1920, 1080});
  EXPECT_NEAR(topLeft.x, -88.89, 0.01);
  EXPECT_NEAR(topLeft.y, 0, 0.01);
  EXPECT_NEAR(bottomRight.x, 1048.89, 0.01);
  EXPECT_NEAR(bottomRight.y, 640, 0.01);
  // The way back takes off the origin before it scales: (480 + 88.89) x 1.6875 = 960 and 320 x
  // 1.6875 = 540, the middle of the window.
  Point back = m.contentToWindow({480, 320});
  EXPECT_NEAR(back.x, 960, 0.01);
  EXPECT_NEAR(back.y, 540, 0.01);
}

// args is taken by value because argv points into its strings, which must be writable and stay
// alive during the call.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
  // The program name goes in before any pointer is taken, since inserting moves the strings and
  // would leave earlier pointers dangling.
  args.insert(args.begin(), "quovand");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, EveryOptionAndItsValue) {
  std::string error;
  // A value may be the next argument or follow an equals sign, as in --data=/d, and a scene name
  // may hold a space.
  auto o = parse({"--headless", "--frames", "60", "--screenshot", "out.png", "--window", "1280x720",
                  "--fullscreen", "--assets", "/a", "--data=/d", "--scene", "bedroom OLD", "--script",
                  "s.txt"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 60);
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->windowWidth, 1280);
  EXPECT_EQ(o->windowHeight, 720);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->assetsDir, "/a");
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_EQ(o->scene, "bedroom OLD");
  EXPECT_EQ(o->script, "s.txt");

  o = parse({}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  // -1 stands for no frame count given; it has to differ from 0, which the Run test uses as a real
  // count.
  EXPECT_EQ(o->frames, -1);
}

TEST(CommandLine, BadLinesAreRefusedWithOneLineNamingTheProblem) {
  // mentions is the text the error must contain: the option if it is unknown, lacks its value or
  // takes none, and the value if that is malformed. 60x shows that a number must be read to its
  // end, 0x640 that a side of zero is refused.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "ten"},
      {{"--frames", "-3"}, "-3"},
      {{"--frames", "60x"}, "60x"},
      {{"--window", "1280"}, "1280"},
      {{"--window", "0x640"}, "0x640"},
      {{"--window", "axb"}, "axb"},
      {{"--screenshot"}, "--screenshot"},
      {{"--headless=yes"}, "--headless"},
      {{"stray"}, "stray"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A bare scene whose show can be hooked by a test. Calling an empty std::function throws, so an
// unset hook is skipped.
class Plain : public Scene {
 public:
  std::function<void(Phase)> onShow;
  void show(Phase p) override {
    if (onShow) onShow(p);
  }
};

TEST(Frame, PhasesRunInTheFixedOrder) {
  Harness h({.draw = false});
  App& app = h.app();
  std::vector<std::string> log;
  Plain* b = nullptr;
  app.scenes().add("a", makeScene<Plain>());
  // This factory keeps a raw pointer for the test while the ownership goes to its caller.
  app.scenes().add("b", [&] {
    auto s = std::make_unique<Plain>();
    b = s.get();
    return s;
  });
  app.scenes().gotoScene("a");

  auto sheet = std::make_shared<ImageSheet>("s.png", 10, 10, 4, 40, 10);
  auto& sprite = app.overlay().add<Sprite>(sheet, std::vector<Sequence>{{.name = "tick", .count = 4}});
  sprite.play();
  h.step(1);  // the sprite's first frame; nothing else pending

  // A key, not a touch: touches go nowhere while the scene effect below runs.
  app.input().addKeyListener([&](const KeyEvent&) {
    log.push_back("input");
    return true;
  });
  app.input().queueKey({"space", KeyEvent::Phase::Down});
  app.timers().after(1, [&] { log.push_back("timer sprite=" + std::to_string(sprite.frame())); });
  auto& mover = app.overlay().add<Rect>(1, 1);
  // One millisecond is far less than a frame of 16.67 ms, so the tween ends within the single step
  // below, as do the timer and the fade.
  app.tweens().to(mover, {.x = 5, .time = 1, .onComplete = [&] { log.push_back("tween"); }});
  auto& ball = app.overlay().add<Circle>(10.0f);
  ball.setPosition(500, 500);
  auto& wall = app.overlay().add<Rect>(50, 50);
  // The centres need no movement to meet: the offset of 5 is less than the ball's radius of 10, so
  // contact begins in the first physics step even without gravity.
  wall.setPosition(505, 500);
  app.physics().setGravity(0, 0);
  app.physics().addBody(ball, {.type = BodyDef::Type::Dynamic}, BodyShape::circle(10));
  app.physics().addBody(wall, {}, BodyShape::box());
  ball.setCollisionListener([&](const CollisionEvent& e) {
    if (e.phase == CollisionEvent::Phase::Began) log.push_back("collision");
  });
  app.physics().start();
  app.addFrameListener([&] { log.push_back("frame sprite=" + std::to_string(sprite.frame())); });
  app.scenes().gotoScene("b", Effect::Fade, 1);
  // b is set by the factory, so this line relies on gotoScene building the scene before it
  // returns.
  b->onShow = [&](Phase p) {
    if (p == Phase::Did) log.push_back("scene");
  };

  h.step(1);
  // The sprite's frame number shows where animation falls: it is still 1 when the timer fires and
  // 2 at the frame listener, so sprites advance between those two.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "timer sprite=1", "tween", "collision",
                                           "frame sprite=2", "scene"}));
}

TEST(Frame, DeltaIsMeasuredFromTheClock) {
  Harness h({.draw = false});
  h.step(2);
  EXPECT_NEAR(h.app().frameDeltaMs(), 1000.0 / 60, 1e-6);
  h.advance(100);
  // The delta stays at one frame's length and does not become 100, so the span is covered in
  // ordinary frames.
  EXPECT_NEAR(h.app().frameDeltaMs(), 1000.0 / 60, 1e-6);
}

TEST(Frame, RemovedObjectsAreFreedAfterEachDispatch) {
  Harness h({.draw = false});
  App& app = h.app();
  auto& r = app.overlay().add<Rect>(10, 10);
  // 99 is a value the timer cannot leave behind, so a callback that did not run fails the test as
  // well.
  size_t pendingInside = 99;
  app.timers().after(1, [&] { r.removeSelf(); });
  // Both timers fall due in the same frame. Reading 0 here means the first one's removal was
  // cleared between the two callbacks, not at the end of the frame.
  app.timers().after(1, [&] { pendingInside = pendingRemovedObjects(); });
  h.step(1);
  EXPECT_EQ(pendingInside, 0u);
}

// SDL_Event is a union, so only the member that matches the type is filled in; the rest stays
// zero.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;  // moved with the button held
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(SdlEvents, MouseIsOneTouchWithAFreshIdPerPress) {
  Harness h({.draw = false});
  App& app = h.app();
  std::vector<std::string> log;
  std::vector<int64_t> ids;
  app.input().addTouchListener([&](const TouchEvent& e) {
    log.push_back(std::to_string(static_cast<int>(e.phase)) + "@" + std::to_string(int(e.x)) + "," +
                  std::to_string(int(e.y)));
    ids.push_back(e.id);
    return true;
  });
  app.handleSdlEvent(mouse(SDL_MOUSEMOTION, 5, 5));  // hovering: no touch
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  app.handleSdlEvent(mouse(SDL_MOUSEMOTION, 110, 210));
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 120, 220));
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 300, 300));
  app.handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 300, 300));
  EXPECT_TRUE(log.empty()) << "delivered only in the next frame";
  h.step(1);
  // The number before the @ is the phase: 0 for the press, 1 for the move, 2 for the release. The
  // motion at 5,5 is absent because no press came before it.
  EXPECT_EQ(log, (std::vector<std::string>{"0@100,200", "1@110,210", "2@120,220", "0@300,300",
                                           "2@300,300"}));
  ASSERT_EQ(ids.size(), 5u);
  // Entries 0 and 2 are the press and release of one click; entry 3 opens the second click.
  EXPECT_EQ(ids[0], ids[2]);
  EXPECT_NE(ids[0], ids[3]);
}

TEST(SdlEvents, FingersAreSeparateTouchesAndKeysCarryNames) {
  Harness h({.draw = false});
  App& app = h.app();
  app.input().setMultitouch(true);
  std::vector<int64_t> began;
  app.input().addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) began.push_back(e.id);
    return true;
  });
  std::vector<std::string> keys;
  // Returning true also keeps the back key from quitting the app, which it does when no listener
  // consumes it.
  app.input().addKeyListener([&](const KeyEvent& e) {
    keys.push_back(e.keyName + (e.phase == KeyEvent::Phase::Down ? " down" : " up"));
    return true;
  });
  std::vector<int> system;
  app.input().addSystemListener([&](const SystemEvent& e) { system.push_back(static_cast<int>(e.type)); });

  // Both fingers share a device and a position, so the finger id alone can keep them apart.
  for (SDL_FingerID f : {1, 2}) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 9;
    e.tfinger.fingerId = f;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    app.handleSdlEvent(e);
  }
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_SPACE}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    app.handleSdlEvent(e);
    e.key.repeat = 1;  // held keys repeat; a repeat is no new press
    app.handleSdlEvent(e);
  }
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  app.handleSdlEvent(w);
  // The second minimise must not raise a second suspend, which is why two system events are
  // expected from three window events.
  app.handleSdlEvent(w);
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  app.handleSdlEvent(w);
  h.step(1);
  ASSERT_EQ(began.size(), 2u);
  EXPECT_NE(began[0], began[1]);
  // Six key events go in and three come out: the repeats are dropped, and Escape and the Android
  // back key both arrive as back.
  EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back down", "space down"}));
  EXPECT_EQ(system, (std::vector<int>{static_cast<int>(SystemEvent::Type::ApplicationSuspend),
                                      static_cast<int>(SystemEvent::Type::ApplicationResume)}));
}

TEST(Keys, UnconsumedBackQuitsLikeTheSystemWould) {
  Harness h({.draw = false});
  h.key("back");
  EXPECT_TRUE(h.app().quitting());
}

TEST(FirstScene, TheSceneOptionWinsOverTheStartUpsChoice) {
  HarnessOptions o{.boot = [](App& app) {
                     app.scenes().add("logo", makeScene<Plain>());
                     app.scenes().add("bedroom", makeScene<Plain>());
                     app.openFirstScene("logo");
                   },
                   .draw = false};
  // The option has to be set before the harness is built, since o is moved into it and boot opens
  // the first scene from there.
  o.options.scene = "bedroom";
  Harness h(std::move(o));
  EXPECT_EQ(h.currentScene(), "bedroom");
}

}  // namespace

namespace {

TEST(Run, StopsAfterTheFramesAskedForAndPacesTheTestClock) {
  // 0 must end the run before its first frame and not mean endless.
  for (int frames : {0, 1, 45}) {
    HarnessOptions o{.draw = false};
    o.options.frames = frames;
    Harness h(std::move(o));
    EXPECT_EQ(h.app().run(), 0);
    EXPECT_EQ(h.app().frameCount(), frames);
    // The delta is measured between frames, so it is checked only where at least two have run.
    if (frames > 1) EXPECT_NEAR(h.app().frameDeltaMs(), 1000.0 / 60, 1e-6);
  }
}

}  // namespace
