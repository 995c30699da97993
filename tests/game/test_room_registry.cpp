// Every scene the game changes to is registered, under its module name, and is either
// a room or a screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game_harness.h"

namespace quov {
namespace {

TEST(Registry, EveryModuleIsRegisteredAndShowsItsSceneName) {
  // The scene's own name, where it differs from its module's.
  const std::map<std::string, std::string> ownNames = {{"bedroom OLD", "bedroom"}};
  std::vector<std::string> modules;
  for (const RoomEntry& r : everyRoom()) modules.push_back(r.room);
  for (const char* s : everyScreen()) modules.push_back(s);
  testing::Game game;
  auto& scenes = game.app().scenes();
  for (const std::string& module : modules) {
    SCOPED_TRACE(module);
    ASSERT_TRUE(scenes.registered(module));
    // Loading builds the module without showing it, so no screen hands over meanwhile.
    scenes.preload(module);
    auto* scene = scenes.loaded(module);
    ASSERT_NE(scene, nullptr);
    auto own = ownNames.find(module);
    EXPECT_EQ(scene->name, own != ownNames.end() ? own->second : module);
    scenes.removeScene(module);
    game.h().step(1);
  }
}

// A scene left out of the room list would skip the drawing comparison, the random
// input and the benchmarks without a word.
TEST(Registry, EveryRegisteredSceneIsInExactlyOneList) {
  std::map<std::string, int> lists;
  for (const RoomEntry& r : everyRoom()) {
    ++lists[r.room];
    EXPECT_NE(r.key, nullptr) << r.room;
  }
  for (const char* s : everyScreen()) ++lists[s];
  testing::Game game;
  size_t registered = 0;
  for (const std::string& module : game.app().scenes().registeredNames()) {
    if (testing::isTestScene(module)) continue;  // a bare room some test walks in
    ++registered;
    EXPECT_EQ(lists[module], 1) << module;
  }
  EXPECT_EQ(registered, lists.size());
  EXPECT_EQ(everyRoom().size(), 21u);
  EXPECT_EQ(everyScreen().size(), 20u);
}

}  // namespace
}  // namespace quov
