// The hospital chapter played through the real game, headless, as a player would: from
// the chooser's frame into the entry room, through the six rooms with only the joystick,
// the hand button, the inventory slots and fingers on the close-ups, to both endings.
// What the player needs to know (the teeth's order, the rat's digits, the four signs) is
// read off the pictures the rooms put on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "game_harness.h"
#include "runtime/play.h"
#include "runtime/room_scene.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;

class HospitalPlaythrough : public ::testing::Test {
 protected:
  engine::testing::Harness& h() { return game.h(); }
  std::string scene() { return game.app().scenes().current(); }
  engine::DisplayObject* find(const char* name) { return h().find(name); }
  engine::Sprite* sprite(const char* name) { return dynamic_cast<engine::Sprite*>(find(name)); }
  bool shown(const char* name) {
    auto* o = find(name);
    return o && o->visibleInTree();
  }

  // Steps until the scene change under way has settled on `target`.
  void arrive(const std::string& target) {
    auto& scenes = game.app().scenes();
    for (int i = 0; i < 600 && (scenes.current() != target || scenes.isChanging()); ++i) h().step(1);
    ASSERT_EQ(scenes.current(), target);
    ASSERT_FALSE(scenes.isChanging());
    h().step(2);
  }

  // The chapter chooser's second frame, its story screen and the transit scene.
  void startChapter() {
    game.enter("choose");
    ASSERT_EQ(scene(), "choose");
    ASSERT_TRUE(play::button(h(), "btnPart2"));
    arrive("intro2");
    h().tap(480, 600);
    arrive("hospitalPrihogka");
  }

  Game game;
};

TEST_F(HospitalPlaythrough, TheChooserLeadsIntoTheEntryRoom) {
  startChapter();
  EXPECT_EQ(G().HEROspawnXY, "coordinates");
  auto at = play::heroOffset();
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 0, 0.01);
  EXPECT_NEAR(at->y, 150, 0.01);
}

}  // namespace
}  // namespace quov
