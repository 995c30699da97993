// The deaths of both frame loops: the sheet, the cry, the vibration, the timings and
// the change to the game-over screen, in the real game.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using engine::AudioRecord;
using testing::Game;

// A room of the hospital's frame loop, to die in.
class HospitalRoom : public RoomScene {
 public:
  HospitalRoom()
      : RoomScene({.scene = "hospitalTestRoom", .background = "fonHospitalHall.png",
                   .hero = HeroKind::Hospital, .start = engine::Point{0, 0}, .reach = 90}) {}
};

struct DeathCase {
  bool house;
  int kind;
  const char* sheet;
  int frames;
  double playMs;    // the death sheet's "play", once
  bool stopsAudio;
  double waitMs;    // the figure rests on its first frame this long
  double changeMs;  // from the death to the start of the change
};

const DeathCase kDeaths[] = {
    {true, 1, "heroDead_strip12.png", 12, 800, true, 0, 500},
    {true, 2, "heroDeadRazrez_strip12.png", 12, 900, true, 0, 500},
    {true, 3, "heroDown_strip6.png", 6, 1400, true, 400, 3400},
    {false, 1, "heroDead_strip12.png", 12, 800, true, 0, 500},
    {false, 2, "heroRazrez2_strip12.png", 12, 800, false, 0, 500},
    {false, 3, "heroSoska_strip12.png", 12, 800, true, 400, 2400},
};

class Deaths : public ::testing::Test {
 protected:
  void enter(Game& game, bool house) {
    game.app().scenes().add("hospitalTestRoom", engine::makeScene<HospitalRoom>());
    testing::addHouseStubs(game.app().scenes());
    game.enter(house ? "bedroom" : "hospitalTestRoom");
  }
  static engine::Sprite* body(Game& game) {
    return dynamic_cast<engine::Sprite*>(game.h().find("heroDeadBody"));
  }
};

TEST_F(Deaths, EachKindWithItsSheetSoundsAndTimings) {
  for (const DeathCase& c : kDeaths) {
    SCOPED_TRACE(::testing::Message() << (c.house ? "house " : "hospital ") << c.kind);
    Game game;
    enter(game, c.house);
    auto& h = game.h();
    const char* over = c.house ? "gameOver" : "gameOver2";
    auto* hero = G().HERO.get();
    ASSERT_TRUE(hero);
    hero->xScale = -hero->startScale;  // facing left
    const float x = hero->x, y = hero->y, ys = hero->yScale, xs = hero->xScale;
    startMusic();
    h.audio().clearRecords();
    hero->KILL = c.kind;
    h.step(1);
    const double t0 = h.now();

    // The figure gives way to the death sprite where he stood, facing as he did.
    EXPECT_FALSE(G().HERO);
    EXPECT_FALSE(h.find("HERO"));
    auto* b = body(game);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parent(), G().levelBox.get());
    EXPECT_EQ(b->sheet().file(), c.sheet);
    EXPECT_EQ(b->sequence(), "play");
    EXPECT_FLOAT_EQ(b->x, x);
    EXPECT_FLOAT_EQ(b->y, y);
    EXPECT_FLOAT_EQ(b->xScale, xs);
    EXPECT_FLOAT_EQ(b->yScale, ys);
    bool sorted = false;
    for (auto& r : G().sortTable) sorted |= r.is(b);
    EXPECT_TRUE(sorted);

    // All audio stops first (but for the hospital's kind 2), then the cry.
    const auto& rec = h.audio().records();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.back().kind, AudioRecord::Kind::Play);
    EXPECT_EQ(rec.back().file, "sndDeathCry.ogg");
    bool stopped = false;
    for (auto& r : rec) stopped |= r.kind == AudioRecord::Kind::StopAll;
    EXPECT_EQ(stopped, c.stopsAudio);
    EXPECT_EQ(h.audio().musicPlaying(), !c.stopsAudio);
    EXPECT_EQ(h.device().vibrations().size(), 1u);

    // The tentacles of the house's kind 3, never mirrored.
    auto* t = dynamic_cast<engine::Sprite*>(h.find("shupalci"));
    EXPECT_EQ(t != nullptr, c.house && c.kind == 3);
    if (t) {
      EXPECT_EQ(t->sheet().file(), "shupalci_strip13.png");
      EXPECT_EQ(t->sequence(), "up");
      EXPECT_TRUE(t->isPlaying());
      EXPECT_FLOAT_EQ(t->xScale, 0.6f);
      EXPECT_FLOAT_EQ(t->yScale, 0.6f);
      EXPECT_FLOAT_EQ(t->y, y + 10);
    }

    if (c.waitMs > 0) {
      h.advance(c.waitMs - 30);
      EXPECT_EQ(b->frame(), 1);
      EXPECT_FALSE(b->isPlaying());
      h.advance(50);
      EXPECT_TRUE(b->isPlaying());
      if (t) {
        EXPECT_EQ(t->sequence(), "play");
        EXPECT_TRUE(t->isPlaying());
      }
    } else {
      EXPECT_TRUE(b->isPlaying());
    }
    // The sheet plays once through in its time.
    while (h.now() - t0 < c.waitMs + c.playMs * 0.5) h.step(1);
    EXPECT_GT(b->frame(), 1);
    EXPECT_LT(b->frame(), c.frames);
    while (h.now() - t0 < c.waitMs + c.playMs + 40 && h.now() - t0 < c.changeMs - 20) h.step(1);
    if (c.waitMs + c.playMs + 40 < c.changeMs) {
      EXPECT_EQ(b->frame(), c.frames);
      EXPECT_FALSE(b->isPlaying());
      if (t) EXPECT_TRUE(t->isPlaying());  // the tentacles loop on
    }

    // The change to the game-over screen, by zoom, in 1800 ms.
    while (h.now() - t0 < c.changeMs - 20) h.step(1);
    EXPECT_FALSE(game.app().scenes().isChanging());
    EXPECT_EQ(h.currentScene(), c.house ? "bedroom" : "hospitalTestRoom");
    h.advance(40);
    EXPECT_TRUE(game.app().scenes().isChanging());
    ASSERT_TRUE(game.app().scenes().loaded(over));
    h.advance(1700);
    EXPECT_TRUE(game.app().scenes().isChanging());
    h.advance(120);
    EXPECT_EQ(h.currentScene(), over);
    EXPECT_FALSE(game.app().scenes().isChanging());
  }
}

TEST_F(Deaths, TwoKillsBeforeAFramePlayOneDeathOfTheLastKind) {
  Game game;
  enter(game, true);
  G().HERO->KILL = 1;
  G().HERO->KILL = 2;
  game.h().step(3);
  EXPECT_EQ(game.h().findAll("heroDeadBody").size(), 1u);
  EXPECT_EQ(body(game)->sheet().file(), "heroDeadRazrez_strip12.png");
  EXPECT_EQ(game.h().device().vibrations().size(), 1u);
}

TEST_F(Deaths, OtherValuesDoNothingAndAWindowMakesTheDeathWait) {
  Game game;
  enter(game, true);
  auto& h = game.h();
  for (int v : {4, -1}) {
    G().HERO->KILL = v;
    h.step(2);
    ASSERT_TRUE(G().HERO) << v;
  }
  G().HERO->KILL = 0;
  ASSERT_TRUE(play::button(h, "btnMenu"));
  G().HERO->KILL = 1;
  h.advance(1000);
  EXPECT_TRUE(G().HERO);
  EXPECT_FALSE(body(game));
  ASSERT_TRUE(play::button(h, "btnNo"));
  h.step(1);
  EXPECT_FALSE(G().HERO);
  EXPECT_TRUE(body(game));
}

TEST_F(Deaths, WhileDyingTheHandFindsNoHeroAndTheCameraStays) {
  Game game;
  enter(game, true);
  auto& h = game.h();
  G().HERO->KILL = 3;
  h.step(1);
  const float lx = G().levelBox->x, ly = G().levelBox->y;
  play::hand(h);  // the bed would be in reach of a living hero
  EXPECT_EQ(G().BED_FRAME, 1);
  play::joystick(h, 70, 0, 300);
  EXPECT_FLOAT_EQ(G().levelBox->x, lx);
  EXPECT_FLOAT_EQ(G().levelBox->y, ly);
}

TEST_F(Deaths, LeavingByTheMenuEndsTheDeathsSteps) {
  for (const DeathCase& c : kDeaths) {
    if (c.waitMs == 0) continue;  // only the long deaths leave time to reach the menu
    SCOPED_TRACE(::testing::Message() << (c.house ? "house " : "hospital ") << c.kind);
    Game game;
    enter(game, c.house);
    auto& h = game.h();
    G().HERO->KILL = c.kind;
    h.step(1);
    ASSERT_FALSE(G().HERO);
    ASSERT_TRUE(play::button(h, "btnMenu"));
    ASSERT_TRUE(play::button(h, "btnYes"));
    h.step(3);
    ASSERT_EQ(h.currentScene(), "menu");
    h.advance(c.changeMs + 2500);
    EXPECT_EQ(h.currentScene(), "menu");
    EXPECT_FALSE(game.app().scenes().loaded(c.house ? "gameOver" : "gameOver2"));
  }
}

}  // namespace
}  // namespace quov
