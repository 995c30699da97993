// The bedroom played as a player would: walk to each object under the joystick, press
// the hand button, tap the dials, the slots and the close button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "house/bedroom.h"
#include "game/play.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

engine::Sprite* sprite(Game& game, const char* name) {
  return dynamic_cast<engine::Sprite*>(game.h().find(name));
}

std::vector<engine::Sprite*> dials(Game& game) {
  std::vector<engine::Sprite*> out;
  for (auto* o : game.h().findAll("seifPalochka")) out.push_back(dynamic_cast<engine::Sprite*>(o));
  return out;
}

bool shown(Game& game, const char* name) {
  auto* o = game.h().find(name);
  return o && o->visibleInTree();
}

void walkTo(Game& game, float x, float y) {
  auto at = play::walk(game.h(), x, y);
  ASSERT_TRUE(at);
  ASSERT_NEAR(at->x, x, 1.5f) << "stopped short walking to " << x << " " << y;
  ASSERT_NEAR(at->y, y, 1.5f) << "stopped short walking to " << x << " " << y;
}

void tapDial(Game& game, int i) {
  auto* d = dials(game).at(static_cast<size_t>(i));
  auto c = d->contentCentre();
  game.h().tap(c.x, c.y);
}

class BedroomPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::addHouseStubs(game.app().scenes());
  }
  Game game;
};

TEST_F(BedroomPlaythrough, EveryObjectInTurnUnderTheJoystickAndTheHand) {
  // The umbrella and the cellar key were found elsewhere in the house.
  ASSERT_TRUE(G().set("inventory1ICO", "icoZont"));
  ASSERT_TRUE(G().set("inventory2ICO", "icoPodvalKey"));
  game.enter("bedroom");
  auto& h = game.h();
  ASSERT_EQ(h.currentScene(), "bedroom");
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoPodvalKey 3 - 4 - 5 - 6 - 7 -");

  // The bed: the hero wakes beside it; the pot goes to the first free slot, once.
  h.audio().clearRecords();
  ASSERT_TRUE(play::hand(h));
  EXPECT_EQ(G().BED_FRAME, 2);
  EXPECT_EQ(sprite(game, "bed")->frame(), 2);
  EXPECT_EQ(G().inventoryICO[2], "icoGorshok");
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndButton.ogg"});
  play::hand(h);
  EXPECT_EQ(play::inventoryText(), "1 icoZont 2 icoPodvalKey 3 icoGorshok 4 - 5 - 6 - 7 -");

  // The mirror, in three steps; a fourth press does nothing.
  walkTo(game, 280, -125);
  h.audio().clearRecords();
  for (int want : {2, 3, 4, 4}) {
    play::hand(h);
    EXPECT_EQ(G().ZERKALO_FRAME, want);
    EXPECT_EQ(sprite(game, "zerkalo")->frame(), want);
  }
  EXPECT_EQ(G().inventoryICO[3], "icoOskolokZerkala");
  auto sounds = testing::soundsPlayed(h);
  EXPECT_EQ(testing::countOf(sounds, "sndMirror.ogg"), 3);
  EXPECT_EQ(testing::countOf(sounds, "sndButton.ogg"), 1);  // the bar's click for the shard

  // The drawing: a close-up that the close button hides again.
  walkTo(game, -200, 200);
  play::hand(h);
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(shown(game, "risunok2"));
  EXPECT_TRUE(shown(game, "btnCloseWindow"));
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(shown(game, "risunok2"));
  EXPECT_FALSE(shown(game, "btnCloseWindow"));

  // The safe: its close-up with five dials at 1; each tap turns a dial one digit.
  walkTo(game, -320, -140);
  play::hand(h);
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(shown(game, "bigSeif"));
  ASSERT_EQ(dials(game).size(), 5u);
  for (auto* d : dials(game)) {
    EXPECT_TRUE(d->visibleInTree());
    EXPECT_EQ(d->frame(), 1);
  }
  h.audio().clearRecords();
  int taps = 0;
  for (int i = 0; i < 5; ++i) {
    for (int n = 1; n < Bedroom::kCode[i]; ++n, ++taps) tapDial(game, i);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dials(game)[i]->frame(), Bedroom::kCode[i]);
  sounds = testing::soundsPlayed(h);
  EXPECT_EQ(testing::countOf(sounds, "sndButton.ogg"), taps);
  EXPECT_EQ(sounds.back(), "sndOpenSeif.ogg");
  // The safe opens 800 ms later and the close-up closes by itself.
  EXPECT_EQ(G().SEIF_FRAME, 1);
  h.advance(700);
  EXPECT_EQ(G().SEIF_FRAME, 1);
  h.advance(120);
  EXPECT_EQ(G().SEIF_FRAME, 2);
  EXPECT_EQ(sprite(game, "seif")->frame(), 2);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(shown(game, "bigSeif"));
  EXPECT_FALSE(shown(game, "btnCloseWindow"));
  for (auto* d : dials(game)) EXPECT_FALSE(d->visibleInTree());
  // The piece needs one more press; the close-up never opens again.
  play::hand(h);
  EXPECT_EQ(G().SEIF_FRAME, 3);
  EXPECT_EQ(sprite(game, "seif")->frame(), 3);
  EXPECT_EQ(sprite(game, "bigSeif")->frame(), 3);
  EXPECT_EQ(G().inventoryICO[4], "icoKrugPuzzle");
  play::hand(h);
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FALSE(shown(game, "bigSeif"));

  // The hatch: locked without the key selected (and with the wrong item), clicking on
  // every press; the key unlocks it and is used up; the next press opens it.
  walkTo(game, 210, 160);
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(G().LUK_FRAME, 1);
  ASSERT_TRUE(play::slot(h, 1));  // the umbrella
  play::hand(h);
  EXPECT_EQ(G().LUK_FRAME, 1);
  EXPECT_EQ(play::inventoryText(),
            "1 icoZont* 2 icoPodvalKey 3 icoGorshok 4 icoOskolokZerkala 5 icoKrugPuzzle 6 - 7 -");
  ASSERT_TRUE(play::slot(h, 2));  // the key
  play::hand(h);
  EXPECT_EQ(G().LUK_FRAME, 2);
  EXPECT_EQ(sprite(game, "luk")->frame(), 2);
  EXPECT_EQ(play::inventoryText(),
            "1 icoZont 2 - 3 icoGorshok 4 icoOskolokZerkala 5 icoKrugPuzzle 6 - 7 -");
  EXPECT_EQ(testing::countOf(testing::soundsPlayed(h), "sndButton.ogg"), 3);
  play::hand(h);
  EXPECT_EQ(G().LUK_FRAME, 3);
  EXPECT_EQ(testing::soundsPlayed(h).back(), "sndOpenPodval.ogg");

  // The ladder: the umbrella pulls it down (without leaving); the next press climbs.
  walkTo(game, -130, -135);
  play::hand(h);
  EXPECT_EQ(G().WOODLESTNICA_FRAME, 1);  // nothing selected
  ASSERT_TRUE(play::slot(h, 1));
  h.audio().clearRecords();
  play::hand(h);
  EXPECT_EQ(G().WOODLESTNICA_FRAME, 2);
  EXPECT_EQ(sprite(game, "woodLestnica")->frame(), 2);
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndButton.ogg"});
  EXPECT_FALSE(G().inventoryICO[0]);
  h.step(5);
  EXPECT_EQ(h.currentScene(), "bedroom");
  EXPECT_FALSE(h.app().scenes().isChanging());
  play::hand(h);
  EXPECT_EQ(G().HEROspawnXY, "lestnicavcherdak");
  EXPECT_EQ(testing::effectInto(h, "cherdak"), "slideDown");
  h.advance(600);
  EXPECT_EQ(h.currentScene(), "cherdak");
  // What the bedroom leaves behind is its state.
  EXPECT_EQ(G().BED_FRAME, 2);
  EXPECT_EQ(G().ZERKALO_FRAME, 4);
  EXPECT_EQ(G().SEIF_FRAME, 3);
  EXPECT_EQ(G().LUK_FRAME, 3);
  EXPECT_EQ(G().WOODLESTNICA_FRAME, 2);
}

TEST_F(BedroomPlaythrough, TheOpenHatchLeadsDownToTheBasement) {
  G().LUK_FRAME = 3;
  game.enter("bedroom");
  EXPECT_EQ(sprite(game, "luk")->frame(), 3);
  walkTo(game, 210, 160);
  play::hand(game.h());
  EXPECT_EQ(G().HEROspawnXY, "up");
  EXPECT_EQ(testing::effectInto(game.h(), "podval"), "slideUp");
}

TEST_F(BedroomPlaythrough, EachDoorAsksForItsRoomWithItsSpawnKeyAndEffect) {
  struct Case {
    const char* target;
    std::vector<engine::Point> path;  // circle offsets, the last one beyond the door
    const char* key;
    const char* effect;
    int facing;  // 0: straight up or down, where the hero's own facing decides
  };
  const Case cases[] = {
      {"hall", {{-100, 85}, {-100, -150}, {0, -170}, {0, -280}}, "down", "slideDown", 0},
      {"vanna", {{0, 330}}, "up", "slideUp", 0},
      {"kitchen", {{-470, 20}}, "right", "slideRight", -1},
      {"prihogka", {{470, 20}}, "left", "slideLeft", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto fresh = testing::freshRoom(testing::bedroomRoom());
    Game& g = *fresh;
    for (size_t i = 0; i + 1 < c.path.size(); ++i) walkTo(g, c.path[i].x, c.path[i].y);
    play::walk(g.h(), c.path.back().x, c.path.back().y, 400);
    EXPECT_EQ(G().HEROspawnXY, c.key);
    ASSERT_TRUE(G().HERO);
    const int facing = G().HERO->xScale >= 0 ? 1 : -1;
    if (c.facing != 0) EXPECT_EQ(facing, c.facing);
    EXPECT_EQ(G().HEROspawnXscale, facing);
    // The controls and the slots go; the items, the hero and the room stay.
    for (const char* name : {"btnRuka", "ControlCircle", "btnSound", "btnMusic", "btnMenu",
                             "btnPodskazka", "inventory1", "inventory7"}) {
      auto* o = g.h().find(name);
      if (o) EXPECT_FALSE(o->isVisible) << name;
    }
    EXPECT_EQ(testing::effectInto(g.h(), c.target), c.effect);
    g.h().advance(600);
    EXPECT_EQ(g.h().currentScene(), c.target);
    EXPECT_FALSE(g.app().scenes().loaded("bedroom"));
    // A room that exists by now stands in for its stand-in.
    if (auto* stub = dynamic_cast<testing::StubScene*>(g.app().scenes().currentScene()))
      EXPECT_EQ(stub->shown, 1);
  }
}

TEST(BedroomCloseUp, ScreenshotShowsTheFiveDigitDials) {
  auto fresh = testing::freshRoom(testing::bedroomRoom(), "coordinates", {}, GameOptions{.draw = true});
  Game& game = *fresh;
  walkTo(game, -320, -140);
  play::hand(game.h());
  ASSERT_TRUE(shown(game, "bigSeif"));
  // Turn the dials to 1 2 3 4 0: the last one shows the tenth frame's 0.
  for (int i = 0; i < 5; ++i) {
    int taps = i < 4 ? i : 9;
    for (int n = 0; n < taps; ++n) tapDial(game, i);
  }
  std::vector<int> frames;
  for (auto* d : dials(game)) frames.push_back(d->frame());
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 10}));
  game.h().step(1);
  testing::expectScreenshot(game.h(), "bedroom_safe_closeup.png");
}

}  // namespace
}  // namespace quov

namespace quov {
namespace {

TEST_F(BedroomPlaythrough, TheHintButtonStaysHiddenOnTheWayOut) {
  // A video is ready and the mirror still has a hint: the button shows in the room.
  game.h().ads().loaded(engine::AdKind::RewardedVideo);
  G().LUK_FRAME = 3;
  game.enter("bedroom");
  auto& h = game.h();
  h.step(1);
  ASSERT_TRUE(G().btnPodskazka->isVisible);
  walkTo(game, 210, 160);
  play::hand(h);  // down the open hatch
  for (int i = 0; i < 10 && h.currentScene() == "bedroom"; ++i) {
    auto* b = G().btnPodskazka.get();
    if (!b) break;
    EXPECT_FALSE(b->isVisible) << "frame " << i;
    h.step(1);
  }
}

}  // namespace
}  // namespace quov

namespace quov {
namespace {

// Opens the safe's close-up and turns every dial to the code but the last one, which
// is left one tap short.
void dialAllButOne(Game& game) {
  walkTo(game, -320, -140);
  play::hand(game.h());
  ASSERT_TRUE(shown(game, "bigSeif"));
  for (int i = 0; i < 5; ++i) {
    int taps = Bedroom::kCode[i] - 1 - (i == 4 ? 1 : 0);
    for (int n = 0; n < taps; ++n) tapDial(game, i);
  }
}

TEST_F(BedroomPlaythrough, DuringTheSafesWaitTheDialsAreDeadAndItOpensEvenIfClosed) {
  game.enter("bedroom");
  auto& h = game.h();
  dialAllButOne(game);
  tapDial(game, 4);  // the code is in
  h.audio().clearRecords();
  tapDial(game, 2);
  tapDial(game, 4);
  EXPECT_TRUE(testing::soundsPlayed(h).empty());
  EXPECT_EQ(dials(game)[2]->frame(), Bedroom::kCode[2]);
  EXPECT_EQ(dials(game)[4]->frame(), Bedroom::kCode[4]);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_EQ(G().OKNO, 0);
  h.advance(850);
  EXPECT_EQ(G().SEIF_FRAME, 2);
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(BedroomPlaythrough, TheSafesStepLeavesAWindowOpenedMeanwhileAlone) {
  game.enter("bedroom");
  auto& h = game.h();
  dialAllButOne(game);
  tapDial(game, 4);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  ASSERT_TRUE(play::button(h, "btnMenu"));  // the exit dialog, during the wait
  ASSERT_EQ(G().OKNO, 1);
  h.advance(850);
  EXPECT_EQ(G().SEIF_FRAME, 2);
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(shown(game, "btnYes"));
  ASSERT_TRUE(play::button(h, "btnNo"));
  EXPECT_EQ(G().OKNO, 0);
}

TEST_F(BedroomPlaythrough, ClosedAndOpenedAgainTheCloseUpKeepsItsDialsUntilTheRoomIsRebuilt) {
  game.enter("bedroom");
  auto& h = game.h();
  dialAllButOne(game);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  play::hand(h);
  ASSERT_TRUE(shown(game, "bigSeif"));
  EXPECT_EQ(dials(game)[0]->frame(), Bedroom::kCode[0]);
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  game.enter("emptyRoom");
  game.enter("bedroom");
  for (auto* d : dials(game)) EXPECT_EQ(d->frame(), 1);
  EXPECT_EQ(G().SEIF_FRAME, 1);
}

TEST(BedroomRespawn, FromTheGameOverScreenTheMusicStartsWhenItIsOn) {
  struct Case {
    const char* from;
    int music;
    bool starts;
  };
  const Case cases[] = {{"gameOver", 1, true}, {"gameOver", 0, false}, {"emptyRoom", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.music);
    Game game;
    testing::addHouseStubs(game.app().scenes());
    G().MUSIC = c.music;
    game.enter(c.from);
    game.h().audio().clearRecords();
    const size_t calls = game.h().ads().calls().size();
    G().HEROspawnXY = "coordinates";
    game.enter("bedroom");
    bool music = false;
    for (auto& r : game.h().audio().records()) {
      music |= r.kind == engine::AudioRecord::Kind::Music && r.file == "musSpiritofthedead.ogg" &&
               r.loops == -1;
    }
    EXPECT_EQ(music, c.starts);
    EXPECT_FALSE(rt().backgroundMusic);
    bool banner = false;
    for (size_t i = calls; i < game.h().ads().calls().size(); ++i)
      banner |= game.h().ads().calls()[i] == "hide banner";
    EXPECT_TRUE(banner);
    EXPECT_NEAR(play::heroOffset()->x, 0, 0.01);
    EXPECT_NEAR(play::heroOffset()->y, 50, 0.01);
    EXPECT_FALSE(game.app().scenes().loaded(c.from));
  }
}

}  // namespace
}  // namespace quov
