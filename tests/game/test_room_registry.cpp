// Every scene the game changes to is registered, under its module name.
#include <gtest/gtest.h>

#include "game_harness.h"

namespace quov {
namespace {

TEST(Registry, EveryModuleIsRegisteredAndShowsItsSceneName) {
  struct Case {
    const char* module;
    const char* scene;  // the scene's own name, where it differs
  };
  const Case cases[] = {
      // front end
      {"loading", nullptr}, {"language", nullptr}, {"gdpr", nullptr}, {"gdpr2", nullptr},
      {"logo", nullptr}, {"info1", nullptr}, {"info2", nullptr}, {"info3", nullptr},
      {"info4", nullptr}, {"info5", nullptr}, {"menu", nullptr}, {"choose", nullptr},
      {"intro", nullptr}, {"intro2", nullptr}, {"intro3", nullptr}, {"gameOver", nullptr},
      {"gameOver2", nullptr}, {"end", nullptr}, {"endPart2", nullptr}, {"end2Part2", nullptr},
      // the house
      {"bedroom", nullptr}, {"bedroom OLD", "bedroom"}, {"cherdak", nullptr}, {"garden", nullptr},
      {"hall", nullptr}, {"kitchen", nullptr}, {"podval", nullptr}, {"prihogka", nullptr},
      {"vanna", nullptr},
      // the hospital
      {"hospitalPrihogka", nullptr}, {"hospitalHall", nullptr}, {"hospitalOperate", nullptr},
      {"hospitalProhod", nullptr}, {"hospitalReanim", nullptr}, {"hospitalVanna", nullptr},
      // the prison
      {"prisonTalk", nullptr}, {"prisonHall", nullptr}, {"prisonMedpunkt", nullptr},
      {"prisonKapkan", nullptr}, {"prisonKorridor", nullptr}, {"prisonElectro", nullptr},
  };
  testing::Game game;
  auto& scenes = game.app().scenes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    ASSERT_TRUE(scenes.registered(c.module));
    // Loading builds the module without showing it, so no screen hands over meanwhile.
    scenes.preload(c.module);
    auto* scene = scenes.loaded(c.module);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name, c.scene ? c.scene : c.module);
    scenes.removeScene(c.module);
    game.h().step(1);
  }
}

}  // namespace
}  // namespace quov
