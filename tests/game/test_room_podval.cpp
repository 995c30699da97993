// The basement played as a player would: down the hatch, to the ghost, the skeleton and
// the box under the joystick, with the doll selected or not, the tiles tapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/physics/physics.h"
#include "game_harness.h"
#include "house/podval.h"
#include "room_stubs.h"
#include "game/play.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

// Circle offsets from which one object is in the hand's reach (and no other).
constexpr Point kAtLadder{-200, -160};
constexpr Point kAtSkelet{240, -125};
constexpr Point kAtBox{-230, 185};
constexpr Point kAtGhost{300, -45};

// Null when the room holds no object of that name or the object is no Sprite. The callers
// dereference the result at once, so pass only names the room is known to build.
engine::Sprite* spriteIn(Game& game, const char* name) {
  return dynamic_cast<engine::Sprite*>(game.h().find(name));
}

// Hidden tiles are found too. The tests index this list alongside Podval::kGoal, so the order in
// which findAll returns the tiles has to stay the order of the goals.
std::vector<engine::Sprite*> tiles(Game& game) {
  std::vector<engine::Sprite*> out;
  for (auto* o : game.h().findAll("kvadratPuzzle")) out.push_back(dynamic_cast<engine::Sprite*>(o));
  return out;
}

void tapTile(Game& game, int i) {
  // at() throws when the tile is missing, which gtest reports as a failure of the test instead of
  // reading past the end.
  auto c = tiles(game).at(static_cast<size_t>(i))->contentCentre();
  game.h().tap(c.x, c.y);
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, so
// the test that called it runs on from where the hero stopped. Plain TESTs call this one; inside
// the fixture the one-argument walkTo inherited from RoomTest is found instead.
void walkTo(Game& game, Point p) {
  auto at = play::walk(game.h(), p.x, p.y);
  ASSERT_TRUE(at);
  ASSERT_NEAR(at->x, p.x, 1.5f) << "stopped short walking to " << p.x << " " << p.y;
  ASSERT_NEAR(at->y, p.y, 1.5f) << "stopped short walking to " << p.x << " " << p.y;
}

// Come down the ladder from the bedroom.
testing::RoomSpec podvalRoom() { return {"podval", "up", testing::houseStubs()}; }

// Steps until the frame loop has played a death or the limit runs out.
void untilDeath(Game& game, int maxFrames = 200) {
  // HERO becoming empty is the sign of the death. Running out of frames isn't reported here, so
  // each caller checks HERO afterwards.
  for (int i = 0; i < maxFrames && G().HERO; ++i) game.h().step(1);
}

class PodvalTest : public testing::RoomTest {
 protected:
  // Only names the room; nothing is entered yet. A test first sets the saved state it needs in G()
  // and then calls enter(), which builds the objects from that state.
  PodvalTest() : RoomTest(podvalRoom()) {}
  // Taps each tile on to its goal; the last tap is left for the caller when stopShort.
  void solveTiles(bool stopShort) {
    auto ts = tiles(game);
    for (int i = 0; i < 5; ++i) {
      // Tiles count 1 to 5 and wrap, so this is the distance forward to the goal. With goal 3 and
      // frame 5 it gives (3 - 5 + 5) % 5 = 3 taps: 5 to 1, 2, 3. The added 5 matters because %
      // keeps the sign in C++, and (3 - 5) % 5 would be -2.
      int taps = (Podval::kGoal[i] - ts[i]->frame() + 5) % 5;
      // If the last tile is already on its goal, 0 becomes -1 and the tapping loop doesn't run.
      if (stopShort && i == 4) taps -= 1;
      for (int n = 0; n < taps; ++n) tapTile(game, i);
    }
  }
};

TEST_F(PodvalTest, AFreshChapterBuildsTheGhostIdleAndTheRoomClosed) {
  enter();
  auto hero = play::heroOffset();
  ASSERT_TRUE(hero);
  EXPECT_NEAR(hero->x, -180, 0.5f);
  EXPECT_NEAR(hero->y, -140, 0.5f);
  EXPECT_EQ(spriteIn(game, "skelet")->frame(), 1);
  EXPECT_EQ(spriteIn(game, "puzzlePodvalSmall")->frame(), 1);
  GhostSprite* ghost = G().ghost.get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->name, "ghost");
  EXPECT_EQ(ghost->sequence(), "crazy");
  EXPECT_EQ(ghost->prishel, 0);
  EXPECT_EQ(ghost->speed, 12);
  EXPECT_FLOAT_EQ(ghost->startScale, 0.6f * SCALE());
  EXPECT_NE(ghost->body(), nullptr);
  bool sorted = false;
  // The table holds references, so the ghost is looked for by identity and not by name.
  for (auto& r : G().sortTable) sorted |= r.is(ghost);
  EXPECT_TRUE(sorted);
  // The window and its tiles wait hidden; no tile starts on its goal.
  auto ts = tiles(game);
  ASSERT_EQ(ts.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(ts[i]->isVisible);
    // Solving relies on this: as long as the last tile is off its goal, the pattern can't complete
    // before that tile is tapped.
    EXPECT_NE(ts[i]->frame(), Podval::kGoal[i]) << "tile " << i + 1;
  }
}

TEST_F(PodvalTest, TheIdleGhostJittersOnItsThreeFramesAndStaysInPlace) {
  enter();
  GhostSprite* ghost = G().ghost.get();
  const float x = ghost->x, y = ghost->y, base = ghost->startScale;
  std::set<int> frames;
  std::set<int> scales;
  for (int i = 0; i < 120; ++i) {
    game.h().step(1);
    frames.insert(ghost->frame());
    // The growth over the base scale in whole hundredths: 0.63 over a base of 0.60 is stored as 3.
    // Rounding comes before the cast because a float difference of 2.9999 would otherwise be cut
    // to 2.
    scales.insert(static_cast<int>(std::lround((ghost->xScale - base) * 100)));
    EXPECT_EQ(ghost->xScale, ghost->yScale);
  }
  EXPECT_EQ(frames, (std::set<int>{1, 2, 3}));
  // The set is ordered, so its first and last entries are the smallest and largest jitter seen:
  // between 0.01 and 0.10 above the base, never at the base itself. The size check below rules out
  // a constant growth.
  EXPECT_GE(*scales.begin(), 1);
  EXPECT_LE(*scales.rbegin(), 10);
  EXPECT_GT(scales.size(), 3u);
  EXPECT_EQ(ghost->x, x);
  EXPECT_EQ(ghost->y, y);
  // A window open (the exit dialog): the idle ghost jitters on.
  ASSERT_TRUE(play::button(game.h(), "btnMenu"));
  ASSERT_EQ(G().OKNO, 1);
  frames.clear();
  for (int i = 0; i < 60; ++i) {
    game.h().step(1);
    frames.insert(ghost->frame());
  }
  // Asks only for a change of frame, since this run is half as long as the first and the point is
  // that the window doesn't stop the jitter.
  EXPECT_GT(frames.size(), 1u);
}

TEST(PodvalGhost, TheHandOnTheGhostWithoutTheSelectedDollSetsItOnTheHero) {
  auto fresh = testing::freshRoom(podvalRoom(), nullptr, [&](GameState&) {
    ASSERT_TRUE(G().set("inventory1ICO", "icoDollClear"));
  });
  Game& game = *fresh;
  auto& h = game.h();
  walkTo(game, kAtGhost);
  // Drops the sounds of the walk, so that front() below is the first sound made by the press.
  h.audio().clearRecords();
  play::hand(h);
  GhostSprite* ghost = G().ghost.get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->sequence(), "attack");
  EXPECT_EQ(ghost->body(), nullptr);
  EXPECT_EQ(testing::soundsPlayed(h).front(), "sndHorror.ogg");
  // No asterisk after the item: the doll is held but not selected, and the attack doesn't use it
  // up.
  EXPECT_EQ(play::inventoryText(), "1 icoDollClear 2 - 3 - 4 - 5 - 6 - 7 -");
  // Beside him it reaches him at once; the face shows 500 ms later, the death 300 ms after.
  h.step(10);
  EXPECT_EQ(ghost->prishel, 1);
  EXPECT_EQ(ghost->x, G().HERO->x);
  untilDeath(game);
  EXPECT_FALSE(G().HERO);
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndGhostScream.ogg"), 1);
  EXPECT_EQ(h.device().vibrations().size(), 1u);
  // Still 1, where banishing the ghost stores 2: a death leaves the ghost undefeated in the saved
  // state.
  EXPECT_EQ(G().GHOST_FRAME, 1);
  h.advance(2500);
  EXPECT_EQ(h.currentScene(), "gameOver");
}

TEST(PodvalGhost, TheScareFaceGoesWithTheBasementLeftInItsLastMoments) {
  auto fresh = testing::freshRoom(podvalRoom(), nullptr, [&](GameState&) { G().LANGUAGE = "en"; });
  Game& game = *fresh;
  auto& h = game.h();
  walkTo(game, kAtGhost);
  play::hand(h);
  ASSERT_EQ(G().ghost->sequence(), "attack");
  // Stops on the very frame the face appears, so that nearly all of its 300 ms are left for the
  // two button presses.
  for (int i = 0; i < 60 && !h.find("scaryFaceGhost"); ++i) h.step(1);
  ASSERT_TRUE(h.find("scaryFaceGhost"));
  // Within the face's 300 ms, out by the exit dialog.
  ASSERT_TRUE(play::button(h, "btnMenu"));
  ASSERT_TRUE(play::button(h, "btnYes"));
  h.step(2);
  ASSERT_EQ(h.currentScene(), "menu");
  EXPECT_FALSE(h.find("scaryFaceGhost")) << "not drawn over the menu";
  // Runs well past the 300 ms, so a death still pending from the basement would show up here as a
  // change of scene.
  h.advance(1000);
  EXPECT_FALSE(h.find("scaryFaceGhost"));
  EXPECT_EQ(h.currentScene(), "menu");
}

TEST(PodvalGhost, WithTheDollSelectedTheSkeletonOrTheBoxStillSetsTheGhostOnTheHero) {
  const struct {
    const char* object;
    Point at;
  } cases[] = {{"skelet", kAtSkelet}, {"puzzlePodvalSmall", kAtBox}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    auto fresh = testing::freshRoom(podvalRoom(), nullptr, [&](GameState&) {
      ASSERT_TRUE(G().set("inventory1ICO", "icoDollClear"));
    });
    Game& game = *fresh;
    walkTo(game, c.at);
    // Selects the doll, shown as the asterisk in the inventory text below. It works only on the
    // ghost itself, so it's still there and still selected after the hand has touched something
    // else.
    play::slot(game.h(), 1);
    play::hand(game.h());
    ASSERT_TRUE(G().ghost);
    EXPECT_EQ(G().ghost->sequence(), "attack");
    EXPECT_EQ(play::inventoryText(), "1 icoDollClear* 2 - 3 - 4 - 5 - 6 - 7 -");
    EXPECT_EQ(spriteIn(game, "skelet")->frame(), 1);
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_FALSE(tiles(game)[0]->isVisible);
    // More frames than beside the ghost, because here it has to cross the room to reach the hero.
    untilDeath(game, 300);
    EXPECT_FALSE(G().HERO);
  }
}

TEST_F(PodvalTest, AnAttackingGhostStandsStillWhileAWindowIsOpen) {
  enter();
  walkTo(kAtSkelet);
  play::hand(game.h());
  GhostSprite* ghost = G().ghost.get();
  ASSERT_EQ(ghost->sequence(), "attack");
  ASSERT_TRUE(play::button(game.h(), "btnMenu"));
  // Taken once the dialog is open, since the ghost may still move in the frames spent opening it.
  const float x = ghost->x, y = ghost->y;
  game.h().advance(1000);
  EXPECT_EQ(ghost->x, x);
  EXPECT_EQ(ghost->y, y);
  EXPECT_TRUE(G().HERO);
  // Answering no closes the dialog, and the same attack carries on to the death without another
  // press.
  ASSERT_TRUE(play::button(game.h(), "btnNo"));
  untilDeath(game, 300);
  EXPECT_FALSE(G().HERO);
}

TEST_F(PodvalTest, TheSelectedDollBanishesTheGhostAndThenTheSkeletonGivesTheSkull) {
  ASSERT_TRUE(G().set("inventory1ICO", "icoDollClear"));
  enter();
  auto& h = game.h();
  walkTo(kAtGhost);
  play::slot(h, 1);
  h.audio().clearRecords();
  play::hand(h);
  GhostSprite* ghost = G().ghost.get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->sequence(), "success");
  EXPECT_EQ(ghost->body(), nullptr);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndGhostSuccess.ogg"});
  EXPECT_EQ(play::inventoryText(), "1 - 2 - 3 - 4 - 5 - 6 - 7 -");

  // During the fade the skeleton does nothing.
  walkTo(kAtSkelet);
  play::hand(h);
  EXPECT_EQ(spriteIn(game, "skelet")->frame(), 1);
  // Read again through G().ghost and not through the earlier raw pointer, which is good only while
  // the ghost exists; once the fade is over G().ghost is empty.
  ASSERT_TRUE(G().ghost);
  EXPECT_EQ(G().ghost->sequence(), "success");

  h.advance(1600);
  EXPECT_FALSE(G().ghost);
  EXPECT_EQ(h.find("ghost"), nullptr);
  EXPECT_EQ(G().GHOST_FRAME, 2);
  for (auto& r : G().sortTable) EXPECT_NE(r->name, "ghost");
  play::hand(h);
  EXPECT_EQ(spriteIn(game, "skelet")->frame(), 2);
  EXPECT_EQ(G().SKELET_FRAME, 2);
  EXPECT_EQ(G().inventoryICO[0], "icoSkull");
  // A second press on the emptied skeleton must not add another skull, which the whole inventory
  // text shows.
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoSkull 2 - 3 - 4 - 5 - 6 - 7 -");
}

TEST_F(PodvalTest, WithAFullBarTheSkullAndTheEyeStayWhereTheyAre) {
  // Any item will do here; what counts is that all seven slots are taken. The ghost is already
  // gone and the box already open, so the full bar is the only thing left to hold the items back.
  for (int i = 1; i <= 7; ++i) ASSERT_TRUE(G().set("inventory" + std::to_string(i) + "ICO", "icoZub"));
  G().GHOST_FRAME = 2;
  G().PUZZLEPODVAL_FRAME = 2;
  enter();
  walkTo(kAtSkelet);
  play::hand(game.h());
  EXPECT_EQ(G().SKELET_FRAME, 1);
  EXPECT_EQ(spriteIn(game, "skelet")->frame(), 1);
  walkTo(kAtBox);
  play::hand(game.h());
  EXPECT_EQ(G().PUZZLEPODVAL_FRAME, 2);
  EXPECT_EQ(spriteIn(game, "puzzlePodvalSmall")->frame(), 2);
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(PodvalTest, TheTilesOpenTheBoxWhichThenGivesTheRightEye) {
  G().GHOST_FRAME = 2;
  enter();
  auto& h = game.h();
  EXPECT_FALSE(G().ghost);
  walkTo(kAtBox);
  play::hand(h);
  ASSERT_EQ(G().OKNO, 1);
  ASSERT_TRUE(shown("kvadratPuzzle"));
  ASSERT_TRUE(shown("btnCloseWindow"));
  auto ts = tiles(game);
  // One tap moves a tile on by one, 5 wrapping to 1, with a click.
  const int was = ts[0]->frame();
  h.audio().clearRecords();
  tapTile(game, 0);
  EXPECT_EQ(ts[0]->frame(), was % 5 + 1);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sndButton.ogg"});
  // Taps are counted from the frames as they stand, so the extra tap on the first tile does no
  // harm: it's simply taken one fewer time, or not at all if it has reached its goal.
  solveTiles(false);
  EXPECT_EQ(testing::countOf(sounds(), "sndOpenSeif.ogg"), 1);
  // Taps before the box opens change nothing.
  h.audio().clearRecords();
  // The third tile rests on its goal, 3. A tap that still counted would turn it to 4 and click.
  tapTile(game, 2);
  EXPECT_EQ(ts[2]->frame(), 3);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(G().PUZZLEPODVAL_FRAME, 1);
  // The box opens on a delay after the last tap: the state is still 1 just before this and 2 after
  // it, and the window closes along with it.
  h.advance(800);
  EXPECT_EQ(G().PUZZLEPODVAL_FRAME, 2);
  EXPECT_EQ(spriteIn(game, "puzzlePodvalSmall")->frame(), 2);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(shown("kvadratPuzzle"));
  EXPECT_FALSE(shown("btnCloseWindow"));
  // The hand gives the eye, once.
  play::hand(h);
  EXPECT_EQ(G().PUZZLEPODVAL_FRAME, 3);
  EXPECT_EQ(spriteIn(game, "puzzlePodvalSmall")->frame(), 3);
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoRightGlaz 2 - 3 - 4 - 5 - 6 - 7 -");
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(PodvalTest, ClosingTheWindowKeepsTheTilesUntilTheRoomIsLeft) {
  G().GHOST_FRAME = 2;
  enter();
  walkTo(kAtBox);
  play::hand(game.h());
  // Moves one tile off its starting frame, so that a fresh arrangement on reopening would differ
  // from the one recorded.
  tapTile(game, 1);
  std::vector<int> frames;
  for (auto* t : tiles(game)) frames.push_back(t->frame());
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(shown("kvadratPuzzle"));
  EXPECT_FALSE(shown("puzzlePodval"));
  play::hand(game.h());
  std::vector<int> again;
  for (auto* t : tiles(game)) again.push_back(t->frame());
  EXPECT_EQ(again, frames);
  EXPECT_EQ(G().OKNO, 1);
}

TEST(PodvalTiles, EachEntryDrawsNewStartFramesNeverOnTheGoal) {
  std::set<std::vector<int>> draws;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    auto fresh = testing::freshRoom(
        podvalRoom(), nullptr, [&](GameState&) { G().GHOST_FRAME = 2; }, GameOptions{.seed = seed});
    Game& game = *fresh;
    std::vector<int> frames;
    auto ts = tiles(game);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NE(ts[i]->frame(), Podval::kGoal[i]);
      frames.push_back(ts[i]->frame());
    }
    draws.insert(frames);
  }
  // Two seeds may happen to draw the same frames, so it's enough that the six runs don't all
  // agree.
  EXPECT_GT(draws.size(), 1u);
}

TEST(PodvalTiles, ClosedByTheButtonBeforeTheBoxOpensTheWindowStaysClosedAndOKNOIsLeftAlone) {
  auto fresh = testing::freshRoom(podvalRoom(), nullptr, [&](GameState&) { G().GHOST_FRAME = 2; });
  Game& game = *fresh;
  walkTo(game, kAtBox);
  play::hand(game.h());
  auto ts = tiles(game);
  for (int i = 0; i < 5; ++i) {
    // The same forward distance as in solveTiles, which belongs to the fixture and can't be called
    // from a plain TEST.
    int taps = (Podval::kGoal[i] - ts[i]->frame() + 5) % 5;
    for (int n = 0; n < taps; ++n) tapTile(game, i);
  }
  ASSERT_TRUE(play::button(game.h(), "btnCloseWindow"));
  // Back to 0 first, so the 1 seen next can come only from the exit dialog.
  ASSERT_EQ(G().OKNO, 0);
  // The exit dialog opened meanwhile stays open.
  ASSERT_TRUE(play::button(game.h(), "btnMenu"));
  ASSERT_EQ(G().OKNO, 1);
  // Long enough for the delayed opening to happen. It must store the opened box yet leave OKNO at
  // 1, because that 1 now belongs to the dialog; clearing it would let the game run on behind an
  // open dialog.
  game.h().advance(900);
  EXPECT_EQ(G().PUZZLEPODVAL_FRAME, 2);
  EXPECT_EQ(G().OKNO, 1);
}

TEST_F(PodvalTest, TheLadderLeadsUpToTheBedroomKeepingTheFacingHeCameDownWith) {
  G().HEROspawnXscale = -1;
  enter();
  // Up and to the right, so that he faces right at the ladder's foot.
  walkTo({-150, -160});
  ASSERT_GT(G().HERO->xScale, 0);
  // A precondition for the count of zero at the end, which would prove nothing if no timer had
  // been running.
  ASSERT_GE(game.app().timers().count(), 1u);  // the ghost's next jitter
  play::hand(game.h());
  EXPECT_EQ(G().HEROspawnXY, "podvalLestnica");
  // He faces right by now, so a spawn facing copied from the hero would be positive. The stored -1
  // has to survive, and in the bedroom it turns him left again.
  EXPECT_EQ(G().HEROspawnXscale, -1);
  EXPECT_EQ(testing::effectInto(game.h(), "bedroom"), "slideDown");
  game.h().step(40);
  EXPECT_EQ(game.h().currentScene(), "bedroom");
  EXPECT_FALSE(G().ghost);
  EXPECT_FALSE(game.app().scenes().loaded("podval"));
  // Nothing of the basement is left to run.
  EXPECT_EQ(game.app().timers().count(), 0u);
  auto hero = play::heroOffset();
  ASSERT_TRUE(hero);
  EXPECT_LT(G().HERO->xScale, 0);
}

TEST(PodvalScreenshot, TheGhostGuardingTheBasement) {
  auto fresh = testing::freshRoom(podvalRoom(), nullptr, {}, GameOptions{.draw = true});
  Game& game = *fresh;
  play::walk(game.h(), 60, -60);
  // Lets the scene run on after the walk before the picture is taken and compared.
  game.h().step(20);
  testing::expectScreenshot(game.h(), "podval.png");
}

TEST(PodvalScreenshot, TheBoxCloseUp) {
  auto fresh = testing::freshRoom(
      podvalRoom(), nullptr, [&](GameState&) { G().GHOST_FRAME = 2; }, GameOptions{.draw = true});
  Game& game = *fresh;
  walkTo(game, kAtBox);
  play::hand(game.h());
  game.h().step(2);
  auto dir = testing::artefactDir();
  auto file = dir / "podval_box.png";
  // Checks only that the picture could be written; it's left among the artefacts to be looked at
  // and isn't compared with another.
  ASSERT_TRUE(game.h().screenshot(file.string()));
}

}  // namespace
}  // namespace quov
