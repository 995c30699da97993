// The hand button's reach and walk, the buttons' press rules, the exit and hint dialog
// with its texts, the sound and music toggles and the back key, in the real game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "game/play.h"
#include "runtime/room_scene.h"

namespace quov {
namespace {
using testing::Game;
using testing::GameOptions;

// A bare four-door room whose hero stands at the centre, with named markers at offsets
// from him; it records what the hand reached, in order.
struct Marker {
  std::string name;
  // Offsets handed to centre(), with y growing downward. As the hero's figure stands 35 above the
  // start point, a marker at dy -35 is level with him and one at dy 10 is 45 below.
  float dx, dy;
};
// Read while the scene builds its objects, so a test has to fill it before entering the room. The
// markers travel through file scope because makeScene<HandRoom>() is given no arguments that could
// carry them.
std::vector<Marker> gMarkers;
// Names in the order onHand was called. A test that presses the hand several times without
// clearing it sees the calls add up.
std::vector<std::string> gReached;
std::string gRemoveOnHand;  // a marker whose action removes this other marker

// A room made only to observe the hand: the base scene decides which children are in reach and in
// what order, and the onHand override writes that down.
class HandRoom : public RoomScene {
 public:
  // The reach of 100 is in design units, which is what the boundary cases of the first test are
  // built around. The start point of 0, 0 puts the hero where the marker offsets are measured
  // from.
  HandRoom()
      : RoomScene({.scene = "handRoom", .background = "fonHall.png", .start = engine::Point{0, 0},
                   .reach = 100}) {}

 protected:
  // Markers are added in list order, so a later one lies above an earlier one. Tests of the walk's
  // order depend on this.
  void createObjects(engine::Group& level) override {
    for (const Marker& m : gMarkers) {
      auto& r = level.add<engine::Rect>(4, 4);
      r.name = m.name;
      // The hero's figure stands 35 above the circle's point, which is the start point.
      engine::Point p = centre(m.dx, m.dy);
      r.x = p.x;
      r.y = p.y;
    }
  }
  void onHand(engine::DisplayObject& child) override {
    // With a start position of 0, rfind can match at index 0 alone, so this is a "starts with"
    // test. It keeps other children of the level out of the record.
    if (child.name.rfind("m_", 0) != 0) return;
    // The name is recorded before the removal below, so the log shows who acted even when the
    // action takes another marker away.
    gReached.push_back(child.name);
    if (!gRemoveOnHand.empty()) {
      // The lookup may come back empty once the marker has gone, for instance on a second press,
      // and then nothing is removed.
      if (auto* other = G().levelBox->find(gRemoveOnHand)) other->removeSelf();
    }
  }
};

// Tests here share the file-level lists with HandRoom, so the usual order is: fill the lists,
// create the Game, call enter(), then press the hand.
class HandTest : public ::testing::Test {
 protected:
  // The scenes must be registered before the room is entered. The spawn key "coordinates" places
  // the hero at the room's start point rather than beside a door.
  void enter(Game& game) {
    game.app().scenes().add("handRoom", engine::makeScene<HandRoom>());
    testing::addHouseStubs(game.app().scenes());
    G().HEROspawnXY = "coordinates";
    game.enter("handRoom");
  }
  // The lists outlive a test. Without this, markers or a pending removal would leak into the next
  // one.
  void TearDown() override {
    gMarkers.clear();
    gReached.clear();
    gRemoveOnHand.clear();
  }
};

// Checks the edge of the reach by distance, not by axis. The offset (60, 80) is exactly 100 away
// and must fail, while (-59, 80) is about 99.4 away and must act.
TEST_F(HandTest, ReachIsStrictAndScalesWithTheScreen) {
  struct Case {
    int windowWidth;  // 960: SCALE 1; 1200: SCALE 1.25
    float dx, dy;     // from the hero's figure, design units
    bool acts;
  };
  // The wider window shows that the reach is scaled too: (0, 90) becomes 112.5 content units at
  // scale 1.25, more than an unscaled 100 but less than the scaled 125. (-60, -80) lands exactly
  // on 125 and stays out.
  const Case cases[] = {
      {960, 99.5f, 0, true},   {960, 100, 0, false},   {960, 0, -99.5f, true},
      {960, 60, 80, false},    {960, -59, 80, true},   {960, 150, 0, false},
      {1200, 99.5f, 0, true},  {1200, 100, 0, false},  {1200, -60, -80, false},
      {1200, 0, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowWidth << ": " << c.dx << ", " << c.dy);
    gMarkers = {{"m_x", c.dx, c.dy}};
    gReached.clear();
    // A new game for each case, since the scale follows from the window width given at
    // construction.
    Game game(GameOptions{.windowWidth = c.windowWidth});
    enter(game);
    ASSERT_TRUE(G().HERO);
    // Put the marker exactly at its offset from the figure (not from the start point).
    auto* m = game.h().find("m_x");
    // Offsets are design units and positions are content units, hence the factor. Moving the
    // marker after entry also removes any dependence on where the hero's figure stands relative to
    // the start point.
    m->x = G().HERO->x + c.dx * SCALE();
    m->y = G().HERO->y + c.dy * SCALE();
    ASSERT_TRUE(play::hand(game.h()));
    EXPECT_EQ(gReached.size(), c.acts ? 1u : 0u);
  }
}

// Measured from the figure, m_a is 20 away, m_b 30 and m_c 45, while m_far is over 300 away. The
// expected order c, b, a is the reverse of both creation and nearness, so a walk that took the
// nearest first would fail here.
TEST_F(HandTest, OneReleaseActsOnEveryChildInReachTopmostFirst) {
  gMarkers = {{"m_a", 20, -35}, {"m_b", -30, -35}, {"m_far", 300, 0}, {"m_c", 0, 10}};
  Game game;
  enter(game);
  play::hand(game.h());
  EXPECT_EQ(gReached, (std::vector<std::string>{"m_c", "m_b", "m_a"}));
  // The button looks pressed only while held.
  auto* ruka = G().btnRuka.get();
  auto c = ruka->contentCentre();
  game.h().press(7, c.x, c.y);
  EXPECT_FLOAT_EQ(ruka->alpha, 0.5f);
  // Moving off never loses the press.
  game.h().move(7, c.x + 300, c.y - 300);
  // The release happens far off the button and still acts, unlike the other buttons, which drop a
  // press that slides too far.
  game.h().release(7, c.x + 300, c.y - 300);
  EXPECT_FLOAT_EQ(ruka->alpha, 1);
  // Three markers from the first press and three more from this one.
  EXPECT_EQ(gReached.size(), 6u);
}

// m_b was added last, so it is visited first and removes m_a, which was also in reach. The walk
// must cope with the level's children changing under it and must not call onHand for the removed
// one.
TEST_F(HandTest, AChildRemovedByAnEarlierActionOfTheSameWalkIsPassedOver) {
  gMarkers = {{"m_a", 0, -30}, {"m_b", 0, -40}};
  gRemoveOnHand = "m_a";
  Game game;
  enter(game);
  play::hand(game.h());
  EXPECT_EQ(gReached, std::vector<std::string>{"m_b"});
}

TEST_F(HandTest, NothingWhileAWindowIsOpenNorForATouchThatOnlyEndsOnIt) {
  gMarkers = {{"m_a", 0, -30}};
  Game game;
  enter(game);
  auto& h = game.h();
  auto* ruka = G().btnRuka.get();
  auto c = ruka->contentCentre();
  // Only the flag is raised, without a real window, which shows that the hand goes by OKNO alone.
  G().OKNO = 1;
  h.press(3, c.x, c.y);
  // The press itself is refused: the button does not even dim, so the release that follows has
  // nothing to complete.
  EXPECT_FLOAT_EQ(ruka->alpha, 1);
  h.release(3, c.x, c.y);
  EXPECT_TRUE(gReached.empty());
  // Lowered again so that the second half can fail only because of where the touch began.
  G().OKNO = 0;
  // Begun on the floor, ended on the hand.
  h.press(4, 480, 200);
  h.move(4, c.x, c.y);
  h.release(4, c.x, c.y);
  EXPECT_TRUE(gReached.empty());
  EXPECT_FLOAT_EQ(ruka->alpha, 1);
}

// --- The buttons' press rules ---

class ButtonTest : public ::testing::Test {
 protected:
  // The stub scenes go in first, so that rooms reached from the bedroom exist before it is
  // entered.
  void SetUp() override {
    testing::addHouseStubs(game.app().scenes());
    game.enter("bedroom");
  }
  // Gives null both when the name is not found and when the object is not a GameButton, so callers
  // can check the result once.
  GameButton* button(const char* name) { return dynamic_cast<GameButton*>(game.h().find(name)); }
  // The flag alone is not enough, because other windows such as the drawing also set OKNO to 1.
  // The Yes button tells the dialog from those.
  bool dialogShown() { return G().OKNO == 1 && game.h().find("btnYes")->visibleInTree(); }
  Game game{GameOptions{.windowWidth = 1200}};  // SCALE 1.25: the slide-off is not scaled
};

// At rest the scale is 0.25 * 1.25 = 0.3125 and while pressed it is 0.5125: the rest size follows
// the screen, the growth of 0.2 does not. The click belongs to the press and the action to the
// release.
TEST_F(ButtonTest, PressGrowsAndClicksReleaseRestoresAndActs) {
  auto& h = game.h();
  auto* menu = button("btnMenu");
  ASSERT_TRUE(menu);
  const float rest = 0.25f * 1.25f;
  EXPECT_FLOAT_EQ(menu->startScale, rest);
  auto c = menu->contentCentre();
  h.audio().clearRecords();
  h.press(1, c.x, c.y);
  EXPECT_FLOAT_EQ(menu->xScale, rest + 0.2f);
  EXPECT_FLOAT_EQ(menu->yScale, rest + 0.2f);
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndButton.ogg"});
  EXPECT_FALSE(dialogShown());
  h.release(1, c.x, c.y);
  EXPECT_FLOAT_EQ(menu->xScale, rest);
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(G().OKNO_TYPE, "exit");
}

// Covers both sides of the limit and the finality of losing a press.
TEST_F(ButtonTest, SlidingMoreThan89UnitsLosesThePressForGood) {
  struct Case {
    float slide;      // content units from the centre, to the right
    bool comesBack;   // back over the centre before the release
    bool acts;
  };
  // The limit is inclusive and in plain content units. Scaled by 1.25 it would be 111.25 and the
  // slide of 90 would still be held, so that case also pins down the missing scale.
  const Case cases[] = {
      {60, false, true},   // beyond the scaled half-width, within 89: still held
      {89, false, true},
      {90, true, false},   // lost, and coming back does not take it again
      {200, false, false},
  };
  auto& h = game.h();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slide);
    auto* menu = button("btnMenu");
    auto at = menu->contentCentre();
    // Slide downward, where no other button stands.
    h.press(2, at.x, at.y);
    h.move(2, at.x, at.y + c.slide);
    // Looked at before the release: a lost press shrinks the button as soon as the finger is too
    // far away.
    if (!c.acts) EXPECT_FLOAT_EQ(menu->xScale, menu->startScale);
    if (c.acts) EXPECT_FLOAT_EQ(menu->xScale, menu->startScale + 0.2f);
    float endY = c.comesBack ? at.y : at.y + c.slide;
    if (c.comesBack) h.move(2, at.x, endY);
    h.release(2, at.x, endY);
    EXPECT_EQ(dialogShown(), c.acts);
    EXPECT_FLOAT_EQ(menu->xScale, menu->startScale);
    // The dialog has to be closed before the next case, because the menu button only clicks while
    // a window is open.
    if (dialogShown()) ASSERT_TRUE(play::button(h, "btnNo"));
    EXPECT_EQ(G().OKNO, 0);
  }
}

TEST_F(ButtonTest, ATouchThatOnlyEndsOnAButtonDoesNothing) {
  auto& h = game.h();
  auto* menu = button("btnMenu");
  auto c = menu->contentCentre();
  h.press(5, 480, 300);
  h.move(5, c.x, c.y);
  h.release(5, c.x, c.y);
  EXPECT_FALSE(dialogShown());
  EXPECT_FLOAT_EQ(menu->xScale, menu->startScale);
}

// The window here is a real one, opened by walking to the drawing and using the hand.
TEST_F(ButtonTest, MenuAndHintWhileAWindowIsOpenOnlyClick) {
  auto& h = game.h();
  play::walk(h, -200, 200);
  play::hand(h);  // the drawing
  ASSERT_EQ(G().OKNO, 1);
  // With a video ready, a hidden hint button can only be put down to the open window, not to a
  // lack of ads.
  h.ads().loaded(engine::AdKind::RewardedVideo);
  h.audio().clearRecords();
  ASSERT_TRUE(play::button(h, "btnMenu"));
  EXPECT_EQ(testing::soundsPlayed(h), std::vector<std::string>{"sndButton.ogg"});
  // OKNO was already 1 before the press, so the Yes button is what shows that no dialog came up.
  EXPECT_FALSE(h.find("btnYes")->visibleInTree());
  // The frame loop leaves the hint button alone while a window is open.
  EXPECT_FALSE(h.find("btnPodskazka")->isVisible);
  // The close button works in every state; with sound off nothing clicks.
  ASSERT_TRUE(play::button(h, "btnSound"));
  // Cleared after the toggle, so that only the close button's press is judged.
  h.audio().clearRecords();
  ASSERT_TRUE(play::button(h, "btnCloseWindow"));
  EXPECT_TRUE(testing::soundsPlayed(h).empty());
  EXPECT_EQ(G().OKNO, 0);
}

// --- The dialog ---

TEST(Dialog, QuestionsInEveryLanguage) {
  struct Case {
    // These are the game's own codes, and several differ from ISO 639-1: "ge" is German, "sp"
    // Spanish, "po" Portuguese, "ch" Chinese and "ta" Thai.
    const char* code;
    const char* exit;
    const char* hint;
  };
  const Case cases[] = {
      {"en", "Exit to menu?", "Watch video for a hint for this room?"},
      {"ru", "Выйти в меню?", "Посмотреть видео за подсказку для этой комнаты?"},
      {"ge", "Zum Menü gehen?", "Video ansehen für einen Hinweis für diesen Raum?"},
      {"sp", "¿Salir al menú?", "¿Mira el video para obtener una pista de esta habitación?"},
      {"fr", "Quitter au menu?", "Regarder la vidéo pour un indice pour cette pièce?"},
      {"hi", "मेनू से बाहर निकलें?", "इस कमरे के लिए एक संकेत के लिए वीडियो देखें?"},
      {"ja", "メニューに戻りますか？", "この部屋のヒントをビデオで見る？"},
      {"ko", "메뉴를 종료 하시겠습니까?", "이 방에 대한 힌트를 보려면 비디오를 보시겠습니까?"},
      {"it", "Esci dal menu?", "Guarda il video per un suggerimento per questa stanza?"},
      {"po", "Sair para o menu?", "Assista ao vídeo para obter uma dica para esta sala?"},
      {"ch", "退出菜单？", "观看视频以获取有关此房间的提示？"},
      {"ta", "ออกจากเมนู?", "ดูวิดีโอสำหรับคำแนะนำสำหรับห้องนี้หรือไม่?"},
  };
  Game game;
  testing::addHouseStubs(game.app().scenes());
  auto& h = game.h();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    G().LANGUAGE = c.code;
    game.enter("bedroom");
    // Fetched again on each pass, because the bedroom was left at the end of the previous one.
    auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
    ASSERT_TRUE(room);
    ASSERT_TRUE(play::button(h, "btnMenu"));
    EXPECT_EQ(room->menuText()->text(), c.exit);
    EXPECT_EQ(G().OKNO_TYPE, "exit");
    // Closing the exit question is needed before the hint button can open its own.
    ASSERT_TRUE(play::button(h, "btnNo"));
    h.ads().loaded(engine::AdKind::RewardedVideo);
    // The hint button is shown by the frame loop, so one frame must pass between the video's
    // arrival and the press.
    h.step(1);
    ASSERT_TRUE(play::button(h, "btnPodskazka"));
    EXPECT_EQ(room->menuText()->text(), c.hint);
    EXPECT_EQ(G().OKNO_TYPE, "podskazka");
    ASSERT_TRUE(play::button(h, "btnNo"));
    // Leaving the bedroom makes the next pass a real entry, with the new language already set.
    game.enter("emptyRoom");
  }
}

// The expected values follow a straight line over 300 ms, from scale 0.1 to 1 and from 0 to 720
// degrees. Halfway that gives 0.1 + 0.45 = 0.55 and 360 degrees. The margin of 40 degrees equals
// about 17 ms of turning.
TEST(Dialog, PopsInWithTwoTurnsIn300MsAboveEverything) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  game.enter("bedroom");
  auto& h = game.h();
  auto* room = dynamic_cast<RoomScene*>(game.app().scenes().currentScene());
  auto* menu = room->menuGroup();
  auto* menuBtn = h.find("btnMenu");
  auto c = menuBtn->contentCentre();
  h.press(1, c.x, c.y);
  h.release(1, c.x, c.y);  // the pop-in starts in this frame
  EXPECT_NEAR(menu->xScale, 0.1f, 0.06f);
  const engine::Group& view = static_cast<engine::Scene*>(room)->view();
  // The last child of a group is drawn on top, so being last means lying above everything else in
  // the view.
  EXPECT_EQ(view.child(view.numChildren() - 1), menu);
  // The four parts are visible from the start.
  for (const char* n : {"btnYes", "btnNo"}) EXPECT_TRUE(h.find(n)->visibleInTree()) << n;
  EXPECT_TRUE(room->menuText()->visibleInTree());
  h.advance(150);
  EXPECT_NEAR(menu->xScale, 0.55f, 0.06f);
  EXPECT_NEAR(menu->rotation, 360, 40);
  // Together 310 ms, just past the end, which is why the final values are compared exactly and not
  // with a margin.
  h.advance(160);
  EXPECT_FLOAT_EQ(menu->xScale, 1);
  EXPECT_FLOAT_EQ(menu->yScale, 1);
  EXPECT_FLOAT_EQ(menu->rotation, 720);
  // No closes it again.
  ASSERT_TRUE(play::button(h, "btnNo"));
  EXPECT_EQ(G().OKNO, 0);
  for (const char* n : {"btnYes", "btnNo"}) EXPECT_FALSE(h.find(n)->visibleInTree()) << n;
  EXPECT_FALSE(room->menuText()->visibleInTree());
}

TEST(Dialog, YesOnTheExitQuestionStopsTheAudioAndGoesToTheMenu) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  game.enter("bedroom");
  auto& h = game.h();
  ASSERT_TRUE(play::button(h, "btnMenu"));
  // Lets the 300 ms pop-in finish, so that the centre read below is the Yes button's resting
  // place.
  h.advance(400);
  h.audio().clearRecords();
  auto* yes = h.find("btnYes");
  auto c = yes->contentCentre();
  h.press(9, c.x, c.y);
  // The end of the touch is queued and handled by the single step below, so the state is examined
  // right after the frame that acts on it.
  h.app().input().queueTouch(engine::TouchPhase::Ended, 9, c.x, c.y);
  h.step(1);
  EXPECT_EQ(G().OKNO, 0);
  ASSERT_FALSE(h.audio().records().empty());
  // StopAll has to be the last record: a sound started after it would carry on into the menu.
  EXPECT_EQ(h.audio().records().back().kind, engine::AudioRecord::Kind::StopAll);
  EXPECT_EQ(testing::effectInto(h, "menu"), "none");
  EXPECT_EQ(h.currentScene(), "menu");
  EXPECT_FALSE(game.app().scenes().loaded("bedroom"));
}

TEST(Dialog, YesOnTheHintQuestionShowsTheVideoOnlyWhenOneIsReady) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    Game game;
    testing::addHouseStubs(game.app().scenes());
    game.enter("bedroom");
    auto& h = game.h();
    h.ads().loaded(engine::AdKind::RewardedVideo);
    // The hint button needs a ready video and one frame to appear, so both passes begin with one,
    // and the second then uses it up.
    h.step(1);
    ASSERT_TRUE(play::button(h, "btnPodskazka"));
    ASSERT_EQ(G().OKNO_TYPE, "podskazka");
    if (!ready) {
      // The video went away meanwhile: the stand-in loses it only by showing it.
      h.ads().show(engine::AdKind::RewardedVideo);
      h.ads().end();
      h.step(1);
    }
    // The pass without a video has already made a "show rewardedVideo" call above. Counting from
    // here leaves that one out.
    const size_t calls = h.ads().calls().size();
    ASSERT_TRUE(play::button(h, "btnYes"));
    EXPECT_EQ(G().OKNO, 0);
    bool shownVideo = false;
    for (size_t i = calls; i < h.ads().calls().size(); ++i)
      shownVideo |= h.ads().calls()[i] == "show rewardedVideo";
    EXPECT_EQ(shownVideo, ready);
    EXPECT_EQ(h.currentScene(), "bedroom");
  }
}

TEST(Dialog, HintButtonWithoutAHintDimsForTheRestOfTheVisit) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  game.enter("bedroom");
  auto& h = game.h();
  // The video is ready, so what the press lacks further down is a hint, not an ad.
  h.ads().loaded(engine::AdKind::RewardedVideo);
  h.step(1);
  auto* hint = h.find("btnPodskazka");
  ASSERT_TRUE(hint->isVisible);
  // Everything done: the button stays but has nothing to offer.
  G().ZERKALO_FRAME = 4;
  G().LUK_FRAME = 2;
  G().SEIF_FRAME = 2;
  G().WOODLESTNICA_FRAME = 2;
  ASSERT_TRUE(play::button(h, "btnPodskazka"));
  EXPECT_EQ(G().OKNO, 0);
  EXPECT_FLOAT_EQ(hint->alpha, 0.4f);
  // Several frames pass to show that the frame loop, which governs the button's visibility,
  // neither hides it nor restores its brightness.
  h.step(10);
  EXPECT_TRUE(hint->isVisible);
  EXPECT_FLOAT_EQ(hint->alpha, 0.4f);
}

// --- The toggles and the back key ---

TEST(Toggles, SoundAndMusicAreWrittenAtOnceAndSurviveARestart) {
  std::string dir = ::testing::TempDir() + "quov_toggles";
  // Clears what an interrupted earlier run may have left, since saved settings would change the
  // starting state.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The inner scope ends this game before the second one opens the same directory, which is what
    // makes it a restart.
    Game game(GameOptions{.dataDir = dir});
    testing::addHouseStubs(game.app().scenes());
    game.enter("bedroom");
    auto& h = game.h();
    auto* snd = h.find("btnSound");
    auto* mus = h.find("btnMusic");
    EXPECT_FLOAT_EQ(snd->alpha, 1);
    ASSERT_TRUE(play::button(h, "btnSound"));
    EXPECT_EQ(G().SOUND, 0);
    EXPECT_FLOAT_EQ(snd->alpha, 0.4f);
    h.audio().clearRecords();
    ASSERT_TRUE(play::button(h, "btnMusic"));
    EXPECT_EQ(G().MUSIC, 0);
    EXPECT_FLOAT_EQ(mus->alpha, 0.4f);
    ASSERT_FALSE(h.audio().records().empty());
    EXPECT_EQ(h.audio().records()[0].kind, engine::AudioRecord::Kind::StopAll);
    // On again: the track from its beginning, looping for ever.
    h.audio().clearRecords();
    ASSERT_TRUE(play::button(h, "btnMusic"));
    EXPECT_EQ(G().MUSIC, 1);
    EXPECT_FLOAT_EQ(mus->alpha, 1);
    // Exactly one record: sound is already off, so the press adds no click beside the music.
    ASSERT_EQ(h.audio().records().size(), 1u);
    EXPECT_EQ(h.audio().records()[0].kind, engine::AudioRecord::Kind::Music);
    EXPECT_EQ(h.audio().records()[0].file, "musSpiritofthedead.ogg");
    EXPECT_EQ(h.audio().records()[0].loops, -1);
    // The third press leaves music off, so the restart has to restore a value that differs from
    // the one a new game starts with.
    ASSERT_TRUE(play::button(h, "btnMusic"));
  }
  Game again(GameOptions{.dataDir = dir});
  // Checked before a room is entered: the settings come back when the game starts, not when a
  // scene is built.
  EXPECT_EQ(G().SOUND, 0);
  EXPECT_EQ(G().MUSIC, 0);
  testing::addHouseStubs(again.app().scenes());
  again.enter("bedroom");
  EXPECT_FLOAT_EQ(again.h().find("btnSound")->alpha, 0.4f);
  EXPECT_FLOAT_EQ(again.h().find("btnMusic")->alpha, 0.4f);
  std::filesystem::remove_all(dir);
}

TEST(Keys, TheBackKeyNeitherLeavesNorClosesAWindow) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  game.enter("bedroom");
  auto& h = game.h();
  ASSERT_TRUE(play::button(h, "btnMenu"));
  h.key("back");
  // A few frames are run so that a delayed reaction to the key would show as well.
  h.step(3);
  EXPECT_EQ(h.currentScene(), "bedroom");
  EXPECT_EQ(G().OKNO, 1);
  EXPECT_TRUE(h.find("btnYes")->visibleInTree());
  // Consumed: the back key left to itself would end the application.
  EXPECT_FALSE(game.app().quitting());
  ASSERT_TRUE(play::button(h, "btnNo"));
  // The same key once more, now with no window open, since the two situations could be handled
  // differently.
  h.key("back");
  h.step(2);
  EXPECT_FALSE(game.app().quitting());
  EXPECT_EQ(h.currentScene(), "bedroom");
}

TEST(Keys, ASuspendIsReceivedAndIgnored) {
  Game game;
  testing::addHouseStubs(game.app().scenes());
  game.enter("bedroom");
  auto& h = game.h();
  h.audio().clearRecords();
  h.app().input().queueSystem({engine::SystemEvent::Type::ApplicationSuspend});
  h.step(1);
  h.app().input().queueSystem({engine::SystemEvent::Type::ApplicationResume});
  h.step(1);
  // Neither event may stop, pause or restart anything in the audio.
  EXPECT_TRUE(h.audio().records().empty());
  EXPECT_EQ(h.currentScene(), "bedroom");
  EXPECT_TRUE(G().HERO);
  EXPECT_EQ(G().OKNO, 0);
  // The room plays on.
  auto before = *play::circleOffset();
  play::joystick(h, 70, 0, 200);
  // The hero must really have moved, by more than 10 units, so a room left frozen after the resume
  // would fail.
  EXPECT_GT(play::circleOffset()->x, before.x + 10);
}

}  // namespace
}  // namespace quov
