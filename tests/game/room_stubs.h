#pragma once
// Stand-ins for the scenes a room leads to, so a test can see where a door, a passage,
// a death or the menu dialog takes the game, and with which effect; and the small
// helpers every room's tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_harness.h"
#include "runtime/hints.h"
#include "game/play.h"

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "runtime/runtime.h"

namespace quov::testing {

// Counts its showings; after the change it removes the scene it came from, as every
// real scene does.
class StubScene : public engine::Scene {
 public:
  explicit StubScene(std::string n) { name = std::move(n); }
  void show(engine::Phase p) override {
    if (p != engine::Phase::Did) return;
    ++shown;
    auto& scenes = app().scenes();
    const std::string prev = scenes.previous();
    if (!prev.empty() && prev != moduleName()) scenes.removeScene(prev);
  }
  int shown = 0;
};

inline void addStubs(engine::SceneManager& scenes, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    if (scenes.registered(n)) continue;
    scenes.add(n, [n] { return std::make_unique<StubScene>(n); });
  }
}

// Every scene the bedroom and its deaths and dialog can lead to.
inline void addHouseStubs(engine::SceneManager& scenes) {
  addStubs(scenes, {"hall", "vanna", "kitchen", "prihogka", "cherdak", "podval", "menu",
                    "gameOver", "gameOver2", "emptyRoom"});
}

// Steps frames until a change to `target` has begun, then names the effect from where
// its view stands a few frames in: "slideDown" (it comes in from the top), "slideUp",
// "slideRight" (from the left), "slideLeft", "none" (shown at once) or "" when no change
// to it began within maxFrames.
inline std::string effectInto(engine::testing::Harness& h, const std::string& target,
                              int maxFrames = 30) {
  auto& scenes = h.app().scenes();
  for (int i = 0; i < maxFrames; ++i) {
    if (scenes.current() == target && !scenes.isChanging()) return "none";
    if (scenes.isChanging() && scenes.loaded(target)) {
      h.step(3);
      const engine::Group& v = scenes.loaded(target)->view();
      if (v.y < -1) return "slideDown";
      if (v.y > 1) return "slideUp";
      if (v.x < -1) return "slideRight";
      if (v.x > 1) return "slideLeft";
      return "other";
    }
    h.step(1);
  }
  return "";
}

// The file names of the sounds played, in order, since the record was last cleared.
inline std::vector<std::string> soundsPlayed(engine::testing::Harness& h) {
  std::vector<std::string> out;
  for (const auto& r : h.audio().records()) {
    if (r.kind == engine::AudioRecord::Kind::Play) out.push_back(r.file);
  }
  return out;
}

// Walks the hero under the joystick to a point (an offset from the room's centre) and
// fails unless he gets there.
inline void walkTo(engine::testing::Harness& h, engine::Point p) {
  auto at = play::walk(h, p.x, p.y);
  ASSERT_TRUE(at);
  ASSERT_NEAR(at->x, p.x, 1.5f) << "stopped short walking to " << p.x << " " << p.y << " at "
                                << at->x << " " << at->y;
  ASSERT_NEAR(at->y, p.y, 1.5f) << "stopped short walking to " << p.x << " " << p.y << " at "
                                << at->x << " " << at->y;
}

// Opens the hint the room's state calls for, as a video's end does, and checks that it
// is `hint` ("" for none). closes: the room has no close-up of its own, so the close
// button must take the picture away again.
inline void expectHintPicture(Game& g, const char* hint, bool closes) {
  EXPECT_EQ(showPodskazka(1), *hint != 0);
  auto* pic = G().PODSKAZKA.get();
  if (!*hint) {
    EXPECT_FALSE(pic);
    return;
  }
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->file(), hint);
  if (!closes) return;
  EXPECT_EQ(G().OKNO, 1);
  ASSERT_TRUE(play::button(g.h(), "btnCloseWindow"));
  EXPECT_FALSE(G().PODSKAZKA);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(g.h().find("btnCloseWindow")->isVisible);
}

inline int countOf(const std::vector<std::string>& v, const std::string& s) {
  int n = 0;
  for (const auto& x : v) n += x == s;
  return n;
}

}  // namespace quov::testing
