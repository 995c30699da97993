// Every scene under a storm of seeded random input: fingers down, moved and lifted in
// any order, joystick pushes, the hand, the slots, the back key, adverts ending, and
// frames in between. The game must go on running, with the window flag telling the
// truth about what is open, and (under the sanitizers) without a fault.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/clock.h"
#include "engine/display/display_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game_harness.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {

using engine::DisplayObject;
using engine::TouchPhase;

constexpr int kActions = 3000;

// The game's own scenes, as it registers them.
std::vector<std::string> everyScene() {
  engine::Group layer;
  engine::ManualClock clock;
  engine::SceneManager scenes(layer, clock, nullptr);
  registerScenes(scenes);
  return scenes.registeredNames();
}

// A seed of the scene's name that is the same on every run and every machine.
uint32_t seedOf(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

void visibleNamed(DisplayObject& o, std::vector<DisplayObject*>& out) {
  if (!o.isVisible) return;
  if (!o.name.empty()) out.push_back(&o);
  if (o.kind() == engine::Kind::Group) {
    auto& g = static_cast<engine::Group&>(o);
    for (size_t i = 0; i < g.numChildren(); ++i) visibleNamed(*g.child(i), out);
  }
}

bool shown(const engine::Ref<GameButton>& b) { return b && b->visibleInTree(); }

class RandomInput : public ::testing::TestWithParam<std::string> {
 protected:
  // What must hold between any two inputs: a registered scene is current and, in a
  // room that is not on its way out, the window flag is 1 exactly when something is
  // open over it.
  void expectConsistent() {
    auto& scenes = game.app().scenes();
    const std::string& now = scenes.current();
    ASSERT_TRUE(scenes.registered(now)) << "current scene \"" << now << "\"";
    const GameState& g = G();
    ASSERT_TRUE(g.OKNO == 0 || g.OKNO == 1) << g.OKNO;
    if (scenes.isChanging()) return;
    if (now == "choose") EXPECT_EQ(g.OKNO, 0) << "the chooser is never deaf";
    auto* room = dynamic_cast<RoomScene*>(scenes.currentScene());
    if (!room || room->leaving()) return;
    EXPECT_EQ(g.sceneName, room->name);
    auto* panel = room->menuPanel();
    const bool dialog = panel && panel->visibleInTree();
    const bool closeUp = shown(g.btnCloseWindow);
    if (g.OKNO == 0) {
      EXPECT_FALSE(dialog) << "the dialog is open while the room takes input";
      EXPECT_FALSE(closeUp) << "a close-up is open while the room takes input";
    } else {
      EXPECT_TRUE(dialog || closeUp || g.PODSKAZKA) << "the room is deaf with nothing open over it";
    }
  }

  testing::Game game{{.seed = 7}};
};

TEST_P(RandomInput, TheGameRunsOnAndItsWindowFlagTellsTheTruth) {
  const std::string& scene = GetParam();
  auto& h = game.h();
  auto& app = game.app();
  game.enter(scene);
  expectConsistent();
  ASSERT_FALSE(HasFailure()) << "on entering";

  std::mt19937 rng(seedOf(scene));
  auto chance = [&](int n) { return static_cast<int>(rng() % 1000u) < n; };
  auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Four fingers, each down or up; ids far from those the harness uses.
  std::array<bool, 4> down{};
  const uint64_t kFinger = 1ull << 30;

  for (int i = 0; i < kActions; ++i) {
    const engine::ScreenMetrics m = app.metrics();
    // Anywhere on the screen, a little beyond its edges too.
    auto anyPoint = [&] {
      return engine::Point{between(m.originX - 20, m.originX + m.realWidth + 20),
                           between(m.originY - 20, m.originY + m.realHeight + 20)};
    };
    const std::string before = app.scenes().current();
    const int kind = static_cast<int>(rng() % 100u);
    const char* what = "";
    if (kind < 40) {
      what = "a finger";
      const size_t f = rng() % down.size();
      engine::Point p = anyPoint();
      if (!down[f]) {
        // Half the presses land on something that is shown, where the buttons are.
        std::vector<DisplayObject*> named;
        visibleNamed(app.stage(), named);
        if (!named.empty() && chance(500)) p = named[rng() % named.size()]->contentCentre();
        app.input().queueTouch(TouchPhase::Began, kFinger + f, p.x, p.y);
        down[f] = true;
      } else if (chance(600)) {
        app.input().queueTouch(TouchPhase::Moved, kFinger + f, p.x, p.y);
      } else {
        app.input().queueTouch(chance(900) ? TouchPhase::Ended : TouchPhase::Cancelled, kFinger + f, p.x, p.y);
        down[f] = false;
      }
      h.step(static_cast<int>(rng() % 3u));
    } else if (kind < 52) {
      what = "a joystick push";
      play::joystick(h, between(-80, 80), between(-80, 80), between(20, 150));
    } else if (kind < 62) {
      what = "the hand";
      play::hand(h);
    } else if (kind < 72) {
      what = "a slot";
      play::slot(h, 1 + static_cast<int>(rng() % 7u));
    } else if (kind < 76) {
      what = "the back key";
      h.key("back");
    } else if (kind < 78) {
      what = "an advert";
      auto& ads = h.ads();
      const int step = static_cast<int>(rng() % 3u);
      if (step == 0) ads.ready();
      if (step == 1) ads.loaded(engine::AdKind::RewardedVideo);
      if (step == 2) ads.end();
      h.step(1);
    } else {
      what = "frames";
      h.step(1 + static_cast<int>(rng() % 20u));
    }
    if (app.quitting()) {
      // Only the logo's back key and the consent screen's exit leave the game.
      EXPECT_TRUE(before == "logo" || before == "gdpr2") << what << " quit from " << before;
      return;
    }
    expectConsistent();
    if (HasFailure()) {
      ADD_FAILURE() << "after action " << i << " (" << what << ") from " << before;
      return;
    }
  }
  // Whatever was held is let go, and the game still steps.
  for (size_t f = 0; f < down.size(); ++f) {
    if (down[f]) app.input().queueTouch(TouchPhase::Ended, kFinger + f, 0, 0);
  }
  const long long frames = app.frameCount();
  h.step(120);
  EXPECT_EQ(app.frameCount(), frames + 120);
  expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomInput, ::testing::ValuesIn(everyScene()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quov
