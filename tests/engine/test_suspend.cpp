// A minimised or hidden window suspends the game as a phone suspends an app: the scenes
// hear it, no frame is drawn, the game's clock stands still (timers, transitions,
// physics, sprites), sound is paused; restored, everything goes on where it was.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/assets/assets.h"
#include "engine/device/device.h"
#include "engine/render/text_engine.h"
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

std::vector<AudioRecord::Kind> audioKinds(Harness& h) {
  std::vector<AudioRecord::Kind> out;
  for (const AudioRecord& r : h.audio().records()) out.push_back(r.kind);
  return out;
}

// The colour of the last drawn frame's middle pixel, as 0xRRGGBB.
uint32_t middlePixel(Harness& h) {
  std::vector<uint8_t> rgba;
  int w = 0, hgt = 0;
  if (!h.app().renderer().readPixels(rgba, w, hgt)) return 0xdeadbeef;
  const size_t i = (static_cast<size_t>(hgt / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
  return uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2];
}

TEST(Suspend, AMinimisedOrHiddenWindowHoldsTheGameWhereItWas) {
  struct Case {
    const char* what;
    Uint8 away, back;
  };
  const Case cases[] = {
      {"minimised, restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {"hidden, shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
      {"minimised, back maximised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.options.windowWidth = 96;
    o.options.windowHeight = 64;
    Harness h(std::move(o));
    App& app = h.app();
    std::vector<std::string> heard;
    app.input().addSystemListener([&](const SystemEvent& e) {
      heard.push_back(e.type == SystemEvent::Type::ApplicationSuspend  ? "suspend"
                      : e.type == SystemEvent::Type::ApplicationResume ? "resume"
                                                                       : "other");
    });
    auto& patch = app.overlay().add<Rect>(960, 640);
    patch.setPosition(480, 320);
    patch.fill = Paint::solid({1, 0, 0, 1});
    auto sheet = std::make_shared<ImageSheet>("s.png", 10, 10, 8, 80, 10);
    auto& sprite = app.overlay().add<Sprite>(sheet, std::vector<Sequence>{{.name = "tick", .count = 8}});
    sprite.play();
    auto& mover = app.overlay().add<Rect>(1, 1);
    app.tweens().to(mover, {.x = 100, .time = 1000});
    auto& ball = app.overlay().add<Circle>(5.0f);
    ball.setPosition(100, 100);
    app.physics().setGravity(0, 0);
    app.physics().addBody(ball, {.type = BodyDef::Type::Dynamic}, BodyShape::circle(5));
    app.physics().start();
    ball.body()->setLinearVelocity({60, 0});
    double firedAt = -1;
    const double setAt = app.nowMs();
    app.timers().after(200, [&] { firedAt = app.nowMs(); });
    int listenerRuns = 0;
    app.addFrameListener([&] { ++listenerRuns; });
    h.step(3);
    ASSERT_EQ(middlePixel(h), 0xff0000u);

    app.handleSdlEvent(windowEvent(c.away));
    h.step(1);
    const double heldAt = app.nowMs();
    const long long frames = app.frameCount();
    const int runs = listenerRuns;
    const int spriteFrame = sprite.frame();
    const float moverX = mover.x, ballX = ball.x;
    EXPECT_TRUE(app.suspended());
    EXPECT_EQ(heard, std::vector<std::string>{"suspend"});
    EXPECT_EQ(audioKinds(h), std::vector<AudioRecord::Kind>{AudioRecord::Kind::Pause});
    // A second away event (minimised, then hidden) changes nothing.
    app.handleSdlEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    patch.fill = Paint::solid({0, 0, 1, 1});
    const double deviceBefore = h.now();
    h.step(60);  // a second away on the device's clock
    EXPECT_NEAR(h.now() - deviceBefore, 1000, 1e-6);
    EXPECT_EQ(app.nowMs(), heldAt);
    EXPECT_EQ(app.frameCount(), frames);
    EXPECT_EQ(listenerRuns, runs);
    EXPECT_EQ(sprite.frame(), spriteFrame);
    EXPECT_EQ(mover.x, moverX);
    EXPECT_EQ(ball.x, ballX);
    EXPECT_EQ(firedAt, -1);
    EXPECT_EQ(middlePixel(h), 0xff0000u) << "a suspended frame was drawn";
    EXPECT_EQ(heard, std::vector<std::string>{"suspend"});

    app.handleSdlEvent(windowEvent(c.back));
    h.step(1);
    EXPECT_FALSE(app.suspended());
    EXPECT_EQ(heard, (std::vector<std::string>{"suspend", "resume"}));
    EXPECT_EQ(audioKinds(h), (std::vector<AudioRecord::Kind>{AudioRecord::Kind::Pause, AudioRecord::Kind::Resume}));
    EXPECT_NEAR(app.nowMs(), heldAt, 1e-6) << "the game's time goes on from where it stood";
    EXPECT_NEAR(app.frameDeltaMs(), 1000.0 / 60, 1e-6) << "one frame since the last one drawn";
    EXPECT_EQ(app.frameCount(), frames + 1);
    EXPECT_EQ(listenerRuns, runs + 1);
    EXPECT_EQ(middlePixel(h), 0x0000ffu);
    EXPECT_GT(mover.x, moverX);
    EXPECT_LT(mover.x, moverX + 3) << "the transition goes on from where it stood, not a second later";
    EXPECT_GT(ball.x, ballX);
    EXPECT_LT(ball.x, ballX + 3);
    // The timer keeps its 200 ms of game time.
    h.advance(200);
    EXPECT_NEAR(firedAt - setAt, 200, 1000.0 / 60 + 1e-6);
  }
}

// The loop itself: a minimise event read from SDL's queue, a restore that comes while
// the loop sleeps, and the frames asked for all drawn, none while away.
TEST(Suspend, TheRunLoopSleepsWhileTheWindowIsAwayAndDrawsEveryFrameAskedFor) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
  // Events that earlier tests of this process left in SDL's queue are not this run's.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  {
    HarnessOptions o{.draw = false};
    o.options.frames = 12;
    Harness h(std::move(o));
    App& app = h.app();
    std::vector<std::string> log;
    int frame = 0;
    app.addFrameListener([&] {
      log.push_back("frame");
      if (++frame == 5) {
        SDL_Event e = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        SDL_PushEvent(&e);
      }
    });
    SDL_TimerID restore = 0;
    app.input().addSystemListener([&](const SystemEvent& e) {
      if (e.type == SystemEvent::Type::ApplicationSuspend) {
        log.push_back("suspend");
        // Comes back 50 ms later, from another thread, while the loop waits.
        restore = SDL_AddTimer(50, [](Uint32, void*) -> Uint32 {
          SDL_Event back = windowEvent(SDL_WINDOWEVENT_RESTORED);
          SDL_PushEvent(&back);
          return 0;
        }, nullptr);
      } else if (e.type == SystemEvent::Type::ApplicationResume) {
        log.push_back("resume");
      }
    });
    const double before = app.nowMs();
    EXPECT_EQ(app.run(), 0);
    if (restore) SDL_RemoveTimer(restore);
    EXPECT_EQ(app.frameCount(), 12);
    std::vector<std::string> want(5, "frame");
    want.push_back("suspend");
    want.push_back("resume");
    want.insert(want.end(), 7, "frame");
    EXPECT_EQ(log, want);
    EXPECT_EQ(audioKinds(h), (std::vector<AudioRecord::Kind>{AudioRecord::Kind::Pause, AudioRecord::Kind::Resume}));
    EXPECT_NEAR(app.nowMs() - before, 11 * 1000.0 / 60, 1e-6);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

// The device's own services (adverts, alerts) were made with the device's clock: their
// deadlines stay on it, so an advert ready while the window was away is there at once.
TEST(Suspend, TheAdvertServiceKeepsTheDevicesTime) {
  AppServices services;
  auto clock = std::make_unique<ManualClock>();
  ManualClock& device = *clock;
  services.clock = std::move(clock);
  services.ads = std::make_unique<StandInAds>(device);
  App app(AppConfig{}, Options{}, std::move(services));
  std::vector<std::string> events;
  app.ads().init("key", true, [&](const AdEvent& e) { events.push_back(e.phase); });
  auto frame = [&](double ms) {
    device.set(ms);
    app.step();
  };
  frame(16);
  app.handleSdlEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  frame(33);
  frame(5000);
  EXPECT_TRUE(events.empty()) << "nothing is delivered while away";
  app.handleSdlEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  frame(5016);
  EXPECT_EQ(events, std::vector<std::string>{"init"});
}

}  // namespace
