#pragma once
// Stand-ins for the scenes a room leads to, so a test can see where a door, a passage,
// a death or the menu dialog takes the game, and with which effect; and the small
// helpers every room's tests use.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game_harness.h"
#include "runtime/hints.h"
#include "game/play.h"

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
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
inline std::vector<std::string> houseStubs() {
  return {"hall",   "vanna", "kitchen",  "prihogka",  "cherdak",
          "podval", "menu",  "gameOver", "gameOver2", "emptyRoom"};
}
inline void addHouseStubs(engine::SceneManager& scenes) { addStubs(scenes, houseStubs()); }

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
    if (r.kind == engine::AudioRecord::Kind::Play) out.emplace_back(r.file);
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

// A room as its tests enter it: the scene, the spawn key it is entered by unless a test
// says another, the stand-ins for every scene it leads to, and where a re-entry leaves
// to first.
struct RoomSpec {
  std::string scene;
  std::string key;
  std::vector<std::string> stubs;
  std::string away = "emptyRoom";
};

// The bedroom, where a chapter starts, among the stand-ins of the house.
inline RoomSpec bedroomRoom() { return {"bedroom", "coordinates", houseStubs()}; }

// Enters the room by `key` (its default when none) and checks that it is shown.
inline void enterRoom(Game& game, const RoomSpec& room, const char* key = nullptr) {
  G().HEROspawnXY = key ? key : room.key;
  game.enter(room.scene);
  ASSERT_EQ(game.h().currentScene(), room.scene);
}

// A game of its own with the room's stand-ins, `state` set on a fresh chapter and the
// room entered by `key`, for the cases of a table that each need a fresh chapter.
inline std::unique_ptr<Game> freshRoom(const RoomSpec& room, const char* key = nullptr,
                                       const std::function<void(GameState&)>& state = {},
                                       GameOptions options = {}) {
  auto game = std::make_unique<Game>(options);
  addStubs(game->app().scenes(), room.stubs);
  if (state) state(G());
  enterRoom(*game, room, key);
  return game;
}

// One door of a room: entered by `key`, the hero walks the path (circle offsets, the last
// one beyond the door) and leaves by it.
struct DoorCase {
  const char* key;
  std::vector<engine::Point> path;
  const char* target;
  const char* spawn;  // the key he comes into the target by
  const char* effect;
};

// Each door, in a fresh chapter: the spawn key it sets, the slide into its target, the
// target shown and the room left removed.
inline void expectDoors(const RoomSpec& room, std::span<const DoorCase> cases,
                        int lastWalkFrames = 400) {
  for (const DoorCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target << " " << c.spawn);
    auto g = freshRoom(room, c.key);
    for (size_t i = 0; i + 1 < c.path.size(); ++i) play::walk(g->h(), c.path[i].x, c.path[i].y);
    play::walk(g->h(), c.path.back().x, c.path.back().y, lastWalkFrames);
    EXPECT_EQ(G().HEROspawnXY, c.spawn);
    EXPECT_EQ(effectInto(g->h(), c.target), c.effect);
    g->h().advance(600);
    EXPECT_EQ(g->h().currentScene(), c.target);
    EXPECT_FALSE(g->app().scenes().loaded(room.scene));
  }
}

// A room's tests: a booted game with the room's stand-ins, and the helpers that enter
// the room, find its objects and walk in it.
class RoomTest : public ::testing::Test {
 protected:
  explicit RoomTest(RoomSpec which, GameOptions options = {})
      : game(options), room(std::move(which)) {}
  void SetUp() override { addStubs(game.app().scenes(), room.stubs); }

  void enter(const char* key = nullptr) { enterRoom(game, room, key); }
  // Leaves for another scene and comes back, so the room is built again from the globals.
  void reenter(const char* key = nullptr) {
    game.enter(room.away);
    enter(key);
  }
  engine::DisplayObject* find(const char* name) { return game.h().find(name); }
  engine::Sprite* sprite(const char* name) { return dynamic_cast<engine::Sprite*>(find(name)); }
  bool shown(const char* name) {
    auto* o = find(name);
    return o && o->visibleInTree();
  }
  // Lying in the room, not flown into the bar (whose icon carries the item's name too).
  bool inRoom(const char* name) {
    for (auto* o : game.h().findAll(name)) {
      if (o->parent() == G().levelBox.get()) return true;
    }
    return false;
  }
  void walkTo(engine::Point p) { quov::testing::walkTo(game.h(), p); }
  void hand(int times = 1) {
    for (int i = 0; i < times; ++i) play::hand(game.h());
  }
  void fillBar(const char* item = "icoZont") {
    for (auto& ico : G().inventoryICO) ico = item;
  }
  std::vector<std::string> sounds() { return soundsPlayed(game.h()); }
  int played(const char* file) { return countOf(sounds(), file); }

  Game game;
  const RoomSpec room;
};

}  // namespace quov::testing
