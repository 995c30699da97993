// The older bedroom: the bedroom with a hint button of its own, questions in Russian or
// English, and the music after the story screen too.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// The tests play the "bedroom OLD" scene in a fresh Game and check the shared G() state, the
// room's texts and its hint button. This helper enters the room with the hero at its usual
// starting place; whatever a test changes in G() beforehand, such as the language or the state of
// the room's objects, is set after the Game is built and before this call. From there the tests
// press buttons through play:: and move game time on with advance(). The music test enters its
// scenes itself, because it needs another one before the room.
void enterOld(Game& game) {
  testing::addHouseStubs(game.app().scenes());
  G().HEROspawnXY = "coordinates";
  game.enter("bedroom OLD");
}

// More than one object can bear this name, the shared button among them, so the first one visible
// together with its parents is taken; null when there is none.
GameButton* hintButton(Game& game) {
  for (auto* o : game.h().findAll("btnPodskazka")) {
    if (auto* b = dynamic_cast<GameButton*>(o); b && b->visibleInTree()) return b;
  }
  return nullptr;
}

// Null when the current scene is not a RoomScene.
RoomScene* room(Game& game) { return dynamic_cast<RoomScene*>(game.app().scenes().currentScene()); }

// Two names are kept apart here: the scene is registered as "bedroom OLD", while the room and
// G().sceneName go on saying "bedroom".
TEST(BedroomOld, IsTheBedroomUnderItsOwnModuleName) {
  Game game;
  enterOld(game);
  auto& scenes = game.app().scenes();
  EXPECT_EQ(scenes.current(), "bedroom OLD");
  ASSERT_NE(room(game), nullptr);
  EXPECT_EQ(room(game)->name, "bedroom");
  EXPECT_EQ(G().sceneName, "bedroom");
  // The bedroom's own room, number for number: the hero by the bed, the bed's pot.
  EXPECT_NEAR(play::heroOffset()->x, 0, 0.01);
  EXPECT_NEAR(play::heroOffset()->y, 50, 0.01);
  // Used from the starting place, without a step, the hand reaches the bed.
  play::hand(game.h());
  EXPECT_EQ(G().BED_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[0], "icoGorshok");
}

TEST(BedroomOld, ItsHintButtonIsItsOwnAndShownFromTheStartWithoutAVideo) {
  Game game;
  enterOld(game);
  // With no video loaded, the button found below cannot owe its showing to one.
  ASSERT_FALSE(game.h().ads().isLoaded(engine::AdKind::RewardedVideo));
  GameButton* b = hintButton(game);
  ASSERT_NE(b, nullptr);
  const float s = SCALE();
  EXPECT_FLOAT_EQ(b->startScale, 0.25f * s);
  EXPECT_FLOAT_EQ(b->x, static_cast<float>(M().RIGHT) - 90 * s);
  EXPECT_FLOAT_EQ(b->y, static_cast<float>(M().TOP) + 30 * s);
  EXPECT_FLOAT_EQ(b->alpha, 1);
  // The shared one is not this room's.
  EXPECT_NE(G().btnPodskazka.get(), b);
  // One pulse: down by 0.2, up by 0.2 turning once, back.
  const float rest = b->startScale;
  // The pulse has three legs of 800 ms: to rest - 0.2, to rest + 0.2, and back to rest. The 0.2 is
  // added to the scale as it is, not multiplied by SCALE(). The turn is checked within 20 degrees,
  // since a frame need not land exactly on the end of a leg.
  game.h().advance(800);
  EXPECT_NEAR(b->xScale, rest - 0.2f, 0.02f);
  game.h().advance(800);
  EXPECT_NEAR(b->xScale, rest + 0.2f, 0.02f);
  EXPECT_NEAR(b->rotation, 360, 20);
  game.h().advance(800);
  EXPECT_NEAR(b->xScale, rest, 0.001f);
  EXPECT_NEAR(b->rotation, 0, 0.001f);
  // A pulse begun again at once would now be 2000 ms in, halfway down its last leg and about 0.1
  // above rest, so this check shows that it does not repeat straight away.
  game.h().advance(2000);
  EXPECT_NEAR(b->xScale, rest, 0.001f);
  EXPECT_TRUE(b->visibleInTree());
}

TEST(BedroomOld, WithoutABedroomHintTheButtonIsDimmedAndOpensNothing) {
  Game game;
  GameState& g = G();
  // Together these four values leave the bedroom without a hint. They come before the room is
  // entered because the button's dimming is checked directly after.
  g.ZERKALO_FRAME = 4;
  g.LUK_FRAME = 2;
  g.SEIF_FRAME = 3;
  g.WOODLESTNICA_FRAME = 2;
  enterOld(game);
  GameButton* b = hintButton(game);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->alpha, 0.4f);
  const float rest = b->startScale;
  // A pulsing button would be near its smallest at 900 ms, just past the first leg; the dimmed one
  // must not have moved.
  game.h().advance(900);
  EXPECT_NEAR(b->xScale, rest, 0.001f);
  ASSERT_TRUE(play::button(game.h(), "btnPodskazka"));
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(room(game)->menuText()->isVisible);
}

TEST(BedroomOld, TheQuestionsAreRussianOrEnglish) {
  struct Case {
    const char* lang;
    const char* exit;
    const char* hint;
  };
  // Only the "ru" row expects Russian; "ge" and "ja" stand for languages that are neither of the
  // two and get the English text.
  const Case cases[] = {
      {"ru", "Выйти в меню?", "Посмотреть видео за подсказку для этой комнаты?"},
      {"en", "Exit to menu?", "Watch video for a hint for this room?"},
      {"ge", "Exit to menu?", "Watch video for a hint for this room?"},
      {"ja", "Exit to menu?", "Watch video for a hint for this room?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Game game;
    G().LANGUAGE = c.lang;
    enterOld(game);
    ASSERT_TRUE(play::button(game.h(), "btnMenu"));
    EXPECT_EQ(room(game)->menuText()->text(), c.exit);
    EXPECT_EQ(G().OKNO_TYPE, "exit");
    ASSERT_TRUE(play::button(game.h(), "btnNo"));
    game.h().advance(400);
    ASSERT_TRUE(play::button(game.h(), "btnPodskazka"));
    EXPECT_EQ(room(game)->menuText()->text(), c.hint);
    EXPECT_EQ(G().OKNO_TYPE, "podskazka");
  }
}

TEST(BedroomOld, LeavingHidesItsHintButtonWithTheControls) {
  Game game;
  enterOld(game);
  ASSERT_NE(hintButton(game), nullptr);
  // The pointer is taken before leaving, because hintButton passes over hidden buttons and could
  // not find this one afterwards. The check then reads the button's own isVisible, so hiding a
  // parent alone would not satisfy it.
  GameButton* b = hintButton(game);
  room(game)->leaveRoom("hall", "down", engine::Effect::None);
  EXPECT_FALSE(b->isVisible);
}

// Music starts after the story screen as well as after the game-over screen; the
// bedroom itself starts it after the game-over screen only.
TEST(BedroomOld, TheMusicStartsAfterTheStoryOrTheGameOverScreen) {
  struct Case {
    const char* from;
    const char* room;
    int music;
    int streams;  // streams opened from leaving `from` until the room is shown
  };
  // The first two rows differ only in the room: from the story screen the bedroom gives one stream
  // and the older bedroom two, so the second is the older room's own. With MUSIC at 0 none is
  // opened, and coming from "emptyRoom" opens none even with music on.
  const Case cases[] = {
      {"intro", "bedroom OLD", 1, 2},    {"intro", "bedroom", 1, 1},
      {"intro", "bedroom OLD", 0, 0},    {"gameOver", "bedroom OLD", 1, 1},
      {"gameOver", "bedroom OLD", 0, 0}, {"emptyRoom", "bedroom OLD", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.room << " " << c.music);
    Game game;
    testing::addHouseStubs(game.app().scenes());
    G().MUSIC = c.music;
    game.enter(c.from);
    game.h().advance(100);
    // Cleared once the first scene has run for a while, so streams it opened on entry are not
    // counted.
    game.h().audio().clearRecords();
    G().HEROspawnXY = "coordinates";
    game.enter(c.room);
    ASSERT_EQ(game.app().scenes().current(), c.room);
    int streams = 0;
    for (auto& r : game.h().audio().records()) {
      // The comparison adds 1 for a matching record and 0 for others, so sounds and other music
      // leave the count alone.
      streams += r.kind == engine::AudioRecord::Kind::Music && r.file == "musSpiritofthedead.ogg";
    }
    EXPECT_EQ(streams, c.streams);
  }
}

TEST(BedroomOld, Screenshot) {
  Game game(GameOptions{.draw = true});
  enterOld(game);
  // Longer than the 2400 ms pulse, so the button is back at its resting size in the picture.
  game.h().advance(3000);
  testing::expectScreenshot(game.h(), "bedroom_old.png");
}

}  // namespace
}  // namespace quov
