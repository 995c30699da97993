// The front-end screens driven through the real game, headless, from a fresh data
// folder: the launch roads, the language and consent, the chooser, the story screens,
// deaths and endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "game_harness.h"
#include "room_stubs.h"
#include "runtime/config.h"
#include "game/script_verbs.h"
#include "runtime/settings_store.h"
#include "screens/logo.h"
#include "screens/screen_verbs.h"
#include "engine/testing/script.h"
#include <sstream>
#include <unistd.h>

namespace quov {
namespace {
using engine::AudioRecord;
using testing::Game;
using testing::GameOptions;

// The rooms the screens lead to that another chapter provides.
void addChapterStubs(Game& game) {
  testing::addStubs(game.app().scenes(), {"hospitalPrihogka", "prisonTalk"});
}

// Steps until `scene` is shown and no change runs; the distinct scenes met on the way.
std::vector<std::string> roadTo(Game& game, const std::string& scene, double maxMs = 5000) {
  auto& h = game.h();
  auto& scenes = game.app().scenes();
  std::vector<std::string> road{scenes.current()};
  const double end = h.now() + maxMs;
  while (h.now() < end && !(scenes.current() == scene && !scenes.isChanging())) {
    h.step(1);
    if (scenes.current() != road.back()) road.push_back(scenes.current());
  }
  return road;
}

void settle(Game& game, const std::string& scene) {
  auto road = roadTo(game, scene);
  ASSERT_EQ(game.app().scenes().current(), scene) << "stuck at " << road.back();
}

void tapObject(Game& game, const char* name) {
  auto* o = game.h().find(name);
  ASSERT_NE(o, nullptr) << name;
  auto c = o->contentCentre();
  game.h().tap(c.x, c.y);
}

std::string text(Game& game, const char* name) {
  auto* o = game.h().find(name);
  auto* t = o && o->kind() == engine::Kind::Text ? static_cast<engine::Text*>(o) : nullptr;
  return t ? t->text() : "<none>";
}

Settings storedSettings(Game& game) {
  Settings s;
  SettingsStore(game.h().dataDir()).readAllVars(s);
  return s;
}

bool hasCall(Game& game, const std::string& call) {
  const auto& c = game.h().ads().calls();
  return std::find(c.begin(), c.end(), call) != c.end();
}

int countRecords(Game& game, AudioRecord::Kind kind, const std::string& file = {}) {
  int n = 0;
  for (const auto& r : game.h().audio().records()) {
    if (r.kind == kind && (file.empty() || r.file == file)) ++n;
  }
  return n;
}

// From the language chooser through consent, the logo and the promotion to the menu.
void chooseLanguageToMenu(Game& game, const char* flag, const char* answer = "btnYes") {
  settle(game, "language");
  tapObject(game, flag);
  settle(game, "gdpr");
  tapObject(game, answer);
  settle(game, "info5");
  tapObject(game, "btnClose");
  settle(game, "menu");
}

// A game at the menu in English, as after a first launch.
void toMenu(Game& game) { chooseLanguageToMenu(game, "btnEnglish"); }

// Every scene shown in a frame, in order, from now on.
struct SceneLog {
  explicit SceneLog(Game& game) : game(game) {
    road.push_back(game.app().scenes().current());
    game.app().addFrameListener([this] {
      const std::string& now = this->game.app().scenes().current();
      if (now != road.back()) road.push_back(now);
    });
  }
  Game& game;
  std::vector<std::string> road;
};

TEST(LaunchRoads, FirstLaunchGoesThroughLanguageConsentLogoAndPromotionToTheMenu) {
  Game game;
  SceneLog log(game);
  auto& scenes = game.app().scenes();
  EXPECT_EQ(scenes.current(), "language");
  tapObject(game, "btnEnglish");
  EXPECT_EQ(G().LANGUAGE, "en");
  settle(game, "gdpr");
  tapObject(game, "btnYes");
  settle(game, "info5");
  // info5 waits for its close button: nothing leads on by itself.
  game.h().advance(3000);
  EXPECT_EQ(scenes.current(), "info5");
  tapObject(game, "btnClose");
  settle(game, "menu");
  EXPECT_EQ(log.road, (std::vector<std::string>{"language", "gdpr", "loading", "logo", "info5",
                                                "loading", "menu"}));
  EXPECT_EQ(G().ROOM_LOAD.value_or(""), "menu");

  // The settings row keeps the language as text; sound and music stay at their defaults.
  Settings s = storedSettings(game);
  EXPECT_EQ(s.LANGUAGE, "en");
  EXPECT_EQ(s.SOUND, 1);
  EXPECT_EQ(s.MUSIC, 1);
  // The logo started the advertising service with the key and the consent.
  EXPECT_TRUE(hasCall(game, "init consent=1"));
  // The menu plays the music it started on show.
  EXPECT_EQ(game.app().audio().musicFile(), kMusicFile);
}

TEST(LaunchRoads, ALaterLaunchOpensTheLogoAndThenThePromotion) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quov-screens-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    Game first(GameOptions{.dataDir = dir.string()});
    settle(first, "language");
    tapObject(first, "btnRussian");
    // Closed on the consent screen: the language is kept, the answer never given.
    settle(first, "gdpr");
  }
  {
    Game later(GameOptions{.dataDir = dir.string()});
    EXPECT_EQ(G().LANGUAGE, "ru");
    // The logo stays about one frame before it fades into the promotion.
    settle(later, "info5");
    EXPECT_EQ(later.app().scenes().previous(), "logo");
    EXPECT_LT(later.h().now(), 100);
    // No answer stored counts as refusal; the adverts are still asked for once ready.
    EXPECT_TRUE(hasCall(later, "init consent=0"));
    later.h().ads().ready();
    later.h().step(1);
    EXPECT_TRUE(hasCall(later, "load interstitial"));
    EXPECT_TRUE(hasCall(later, "load banner"));
    EXPECT_EQ(text(later, "txtPromo").substr(0, 12), "ДРУЗЬЯ");
  }
  std::filesystem::remove_all(dir);
}

struct LanguageCase {
  const char* flag;
  const char* code;
  const char* picture;
  const char* play;
};
constexpr LanguageCase kLanguageCases[] = {
    {"btnEnglish",  "en", "flagEnglish.png",  "PLAY"},
    {"btnRussian",  "ru", "flagRussian.png",  "ИГРАТЬ"},
    {"btnGerman",   "ge", "flagGerman.png",   "ABSPIELEN"},
    {"btnSpanish",  "sp", "flagSpanish.png",  "JUGAR"},
    {"btnFrench",   "fr", "flagFrench.png",   "JOUER"},
    {"btnHindi",    "hi", "flagHindi.png",    "खेल"},
    {"btnJapan",    "ja", "flagJapan.png",    "演奏する"},
    {"btnKorean",   "ko", "flagKorean.png",   "플레이"},
    {"btnItalian",  "it", "flagItalian.png",  "GIOCARE"},
    {"btnPortugal", "po", "flagPortugal.png", "TOQUE"},
    {"btnChina",    "ch", "flagChina.png",    "玩"},
    {"btnTailand",  "ta", "flagTailand.png",  "เล่น"},
};

TEST(LanguageChooser, EachFlagStoresItsCodeAndTheMenuShowsIt) {
  Game game;
  toMenu(game);
  for (const LanguageCase& c : kLanguageCases) {
    SCOPED_TRACE(c.code);
    // The menu's language button silences everything and goes back through consent.
    tapObject(game, "btnLanguage");
    EXPECT_FALSE(game.app().audio().musicPlaying());
    chooseLanguageToMenu(game, c.flag);
    EXPECT_EQ(G().LANGUAGE, c.code);
    EXPECT_EQ(storedSettings(game).LANGUAGE, c.code);
    auto* flag = dynamic_cast<engine::Image*>(game.h().find("btnLanguage"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->file(), c.picture);
    EXPECT_EQ(text(game, "txtBtnPlay"), c.play);
    // Only Russian has the group button, its caption and the badge.
    EXPECT_EQ(game.h().find("btnGroup") != nullptr, std::string(c.code) == "ru");
    EXPECT_EQ(game.h().find("vstupai") != nullptr, std::string(c.code) == "ru");
  }
  // Each pass through the logo started the service again with the answer given.
  EXPECT_EQ(std::count(game.h().ads().calls().begin(), game.h().ads().calls().end(),
                       std::string("init consent=1")),
            13);
}

TEST(LanguageChooser, APressSlidOffAFlagChoosesNothing) {
  Game game;
  auto* flag = game.h().find("btnEnglish");
  auto c = flag->contentCentre();
  game.h().press(7, c.x, c.y);
  EXPECT_FLOAT_EQ(flag->xScale, 0.4f + 0.2f);
  game.h().move(7, c.x + 130, c.y);
  EXPECT_FLOAT_EQ(flag->xScale, 0.4f);
  game.h().release(7, c.x, c.y);
  game.h().step(2);
  EXPECT_EQ(game.app().scenes().current(), "language");
  EXPECT_EQ(G().LANGUAGE, "");
  // Lifted over the neighbour's centre (120 away) it still chooses the first flag.
  game.h().press(8, c.x, c.y);
  game.h().move(8, c.x + 120, c.y);
  game.h().release(8, c.x + 120, c.y);
  EXPECT_EQ(G().LANGUAGE, "en");
}

TEST(Consent, YesAndNoAreStoredAndTheLogoStartsTheServiceWithThem) {
  struct Case {
    const char* button;
    bool stored;
    const char* init;
  };
  for (const Case& c : {Case{"btnYes", true, "init consent=1"}, Case{"btnNo", false, "init consent=0"}}) {
    SCOPED_TRACE(c.button);
    Game game;
    chooseLanguageToMenu(game, "btnEnglish", c.button);
    auto v = game.app().device().preferences().get("app", "gdpr_result");
    ASSERT_TRUE(std::holds_alternative<bool>(v));
    EXPECT_EQ(std::get<bool>(v), c.stored);
    EXPECT_TRUE(hasCall(game, c.init));
  }
}

TEST(Consent, OnlyTheFirstAnswerOfAShowingCounts) {
  Game game;
  settle(game, "language");
  tapObject(game, "btnEnglish");
  settle(game, "gdpr");
  auto yes = game.h().find("btnYes")->contentCentre();
  auto no = game.h().find("btnNo")->contentCentre();
  auto& input = game.app().input();
  // Both taps reach the game in the same frame.
  input.queueTouch(engine::TouchPhase::Began, 1, yes.x, yes.y);
  input.queueTouch(engine::TouchPhase::Ended, 1, yes.x, yes.y);
  input.queueTouch(engine::TouchPhase::Began, 2, no.x, no.y);
  input.queueTouch(engine::TouchPhase::Ended, 2, no.x, no.y);
  game.h().step(1);
  auto v = game.app().device().preferences().get("app", "gdpr_result");
  EXPECT_EQ(v, engine::PrefValue(true));
  settle(game, "info5");
}

TEST(Consent, ThePrivacyLinkOpensEachTimeAndTheBackKeyDoesNothing) {
  Game game;
  settle(game, "language");
  tapObject(game, "btnEnglish");
  settle(game, "gdpr");
  tapObject(game, "btnPrivacy");
  tapObject(game, "btnPrivacy");
  game.h().key("back");
  ASSERT_EQ(game.app().device().links().size(), 2u);
  EXPECT_EQ(game.app().device().links()[1].url, config::LINK_PRIVACY);
  EXPECT_TRUE(game.app().device().links()[1].opened);
  EXPECT_EQ(game.app().scenes().current(), "gdpr");
  EXPECT_FALSE(game.app().quitting());
  tapObject(game, "btnNo");
  EXPECT_EQ(game.app().device().preferences().get("app", "gdpr_result"), engine::PrefValue(false));
}

TEST(Consent, TheLogoReadsTheStoredValueWithoutADeclaredType) {
  struct Case {
    engine::PrefValue v;
    bool consent;
  };
  const Case cases[] = {
      {true, true},          {1.0, true},           {std::string("1"), true},
      {std::string("true"), true}, {false, false},  {0.0, false},
      {2.0, false},          {std::string("false"), false}, {std::string("yes"), false},
      {std::monostate{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(consentFrom(c.v), c.consent) << c.v.index();
}

TEST(Adverts, TheEndOfAnyPlaybackAsksForTheHintAndASecondInitReplacesTheListener) {
  Game game;
  toMenu(game);
  // A second pass through the logo: one listener, so one event is heard once.
  tapObject(game, "btnLanguage");
  chooseLanguageToMenu(game, "btnEnglish");
  auto& ads = game.h().ads();
  ads.ready();
  game.h().step(1);
  const auto& calls = ads.calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("load interstitial")), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("load banner")), 1);
  // The menu hid the banner when it was shown.
  EXPECT_TRUE(hasCall(game, "hide banner"));
}

TEST(Promotion, TheIconOpensItsStorePageAndTheScreenStays) {
  Game game;
  settle(game, "language");
  tapObject(game, "btnEnglish");
  settle(game, "gdpr");
  tapObject(game, "btnYes");
  settle(game, "info5");
  tapObject(game, "btnGame");
  ASSERT_EQ(game.app().device().links().size(), 1u);
  EXPECT_EQ(game.app().device().links()[0].url, config::LINK_INFO5);
  EXPECT_EQ(game.app().scenes().current(), "info5");
  // No promotion screen touches the audio.
  EXPECT_EQ(countRecords(game, AudioRecord::Kind::Music), 0);
}

TEST(Promotion, Info1SendsEveryoneButTheRussianSpeakersOnToTheMenu) {
  for (const char* code : {"en", "ru"}) {
    SCOPED_TRACE(code);
    Game game;
    G().LANGUAGE = code;
    game.app().scenes().gotoScene("info1");
    game.h().step(2);
    game.h().advance(1000);
    EXPECT_EQ(game.app().scenes().current(), std::string(code) == "ru" ? "info1" : "menu");
  }
}

struct ChapterCase {
  const char* button;
  const char* story;
  const char* room;
  const char* picture;
  const char* tapSound;
};
constexpr ChapterCase kChapters[] = {
    {"btnPart1", "intro",  "bedroom",          "heroSleeping", "sndAwake.ogg"},
    {"btnPart2", "intro2", "hospitalPrihogka", "mainDoor",     "sndMainDoorClose.ogg"},
};

TEST(Chooser, EachChapterStartsFromAResetStateThroughItsStoryScreen) {
  for (const ChapterCase& c : kChapters) {
    SCOPED_TRACE(c.button);
    Game game;
    addChapterStubs(game);
    toMenu(game);
    // Music switched off and on in the menu: the toggled stream is the one released.
    tapObject(game, "btnMusic");
    tapObject(game, "btnMusic");
    ASSERT_TRUE(rt().backgroundMusic);
    // Left over from a chapter: puzzle state, an item and a window still open.
    G().SEIF_FRAME = 4;
    G().inventoryICO[0] = "icoZont";
    G().HEROspawnXY = "up";
    G().OKNO = 1;
    tapObject(game, "btnPlay");
    settle(game, "choose");
    EXPECT_TRUE(game.app().audio().musicPlaying()) << "the menu's music plays on";
    EXPECT_EQ(G().OKNO, 0) << "the chooser is never deaf";

    game.h().audio().clearRecords();
    tapObject(game, c.button);
    EXPECT_EQ(G().SEIF_FRAME, 1);
    EXPECT_FALSE(G().inventoryICO[0].has_value());
    EXPECT_EQ(G().HEROspawnXY, "coordinates");
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::StopAll), 1);
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::DisposeMusic), 1);
    EXPECT_FALSE(rt().backgroundMusic);
    settle(game, c.story);
    EXPECT_FALSE(game.app().audio().musicPlaying()) << "the story screen is silent";

    auto* pic = dynamic_cast<engine::Sprite*>(game.h().find(c.picture));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->frame(), 1);
    EXPECT_FALSE(pic->isPlaying());
    game.h().audio().clearRecords();
    game.h().tap(480, 600);
    EXPECT_TRUE(pic->isPlaying());
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::Play, "sndButton.ogg"), 1);
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::Play, c.tapSound), 1);
    // A second tap during the wait changes nothing and clicks no more.
    game.h().tap(480, 600);
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::Play, "sndButton.ogg"), 1);
    game.h().advance(900);
    EXPECT_EQ(game.app().scenes().current(), c.story);
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::Music), 0);
    game.h().advance(150);
    // The fade into the transit scene has begun, and with it the music.
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::Music, kMusicFile), 1);
    EXPECT_EQ(G().ROOM_LOAD.value_or(""), c.room);
    auto road = roadTo(game, c.room);
    EXPECT_EQ(road.back(), c.room);
    EXPECT_NE(std::find(road.begin(), road.end(), "loading"), road.end());
    EXPECT_EQ(game.app().audio().musicFile(), kMusicFile);
  }
}

TEST(Chooser, TheThirdFrameClicksAndStartsNothingAndASlidPressIsLost) {
  Game game;
  toMenu(game);
  tapObject(game, "btnPlay");
  settle(game, "choose");
  game.h().audio().clearRecords();
  tapObject(game, "btnPart3");
  game.h().step(5);
  EXPECT_EQ(game.app().scenes().current(), "choose");
  EXPECT_EQ(countRecords(game, AudioRecord::Kind::Play, "sndButton.ogg"), 1);
  auto* part1 = game.h().find("btnPart1");
  auto c = part1->contentCentre();
  game.h().press(5, c.x, c.y);
  EXPECT_FLOAT_EQ(part1->xScale, 0.5f + 0.1f);
  game.h().move(5, c.x + 236, c.y);
  game.h().move(5, c.x, c.y);
  game.h().release(5, c.x, c.y);
  game.h().step(5);
  EXPECT_EQ(game.app().scenes().current(), "choose");
  EXPECT_FLOAT_EQ(part1->xScale, 0.5f);
}

TEST(Menu, TogglesAreStoredAndMusicOffThenOnLeavesOneTrack) {
  Game game;
  toMenu(game);
  tapObject(game, "btnSound");
  EXPECT_EQ(G().SOUND, 0);
  EXPECT_EQ(storedSettings(game).SOUND, 0);
  EXPECT_FLOAT_EQ(game.h().find("btnSound")->alpha, 0.4f);
  tapObject(game, "btnMusic");
  EXPECT_FALSE(game.app().audio().musicPlaying());
  EXPECT_EQ(storedSettings(game).MUSIC, 0);
  tapObject(game, "btnMusic");
  EXPECT_TRUE(game.app().audio().musicPlaying());
  EXPECT_EQ(storedSettings(game).MUSIC, 1);
  tapObject(game, "btnMusic");
  EXPECT_FALSE(game.app().audio().musicPlaying());

  // The links leave the menu as it is.
  tapObject(game, "btnMoreGames");
  tapObject(game, "btnProhogdenie");
  tapObject(game, "icoKrossGame");
  // A tap on a frame's label is a tap on the frame.
  tapObject(game, "txtBtnPlay");
  const auto& links = game.app().device().links();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].url, config::LINK_DEVELOPER);
  EXPECT_EQ(links[1].url, config::LINK_WALKTHROUGH);
  EXPECT_EQ(links[2].url, config::LINK_INFO2);
  settle(game, "choose");
}

struct DeathCase {
  const char* screen;
  const char* room;
};
constexpr DeathCase kDeaths[] = {{"gameOver", "bedroom"}, {"gameOver2", "hospitalPrihogka"}};

TEST(GameOver, ATapResetsTheStateAndRestartsTheChapterOnce) {
  for (const DeathCase& c : kDeaths) {
    SCOPED_TRACE(c.screen);
    Game game;
    addChapterStubs(game);
    G().LANGUAGE = "en";
    game.enter(c.room);
    G().SEIF_FRAME = 3;
    G().OKNO = 1;
    G().HEROspawnXY = "left";
    game.app().scenes().gotoScene(c.screen, engine::Effect::ZoomInOut, 1800);
    // Taps during the zoom into the screen are not seen.
    game.h().step(10);
    game.h().tap(480, 320);
    settle(game, c.screen);
    EXPECT_EQ(G().SEIF_FRAME, 3);
    EXPECT_EQ(text(game, "txtGameOver"), "Game Over");
    EXPECT_EQ(game.app().scenes().loaded(c.room), nullptr) << "the room was removed";

    // Pressing alone does nothing; the release on the words restarts.
    game.h().press(3, 480, 320);
    game.h().step(5);
    EXPECT_EQ(game.app().scenes().current(), c.screen);
    game.h().release(3, 480, 320);
    EXPECT_EQ(G().SEIF_FRAME, 1);
    EXPECT_EQ(G().OKNO, 0);
    EXPECT_EQ(G().HEROspawnXY, "coordinates");
    // A second tap during the change does nothing more.
    G().SEIF_FRAME = 5;
    game.h().step(5);
    game.h().tap(480, 320);
    EXPECT_EQ(G().SEIF_FRAME, 5);
    auto road = roadTo(game, c.room, 2000);
    EXPECT_EQ(road.back(), c.room);
    EXPECT_EQ(game.app().scenes().previous(), c.screen);
  }
}

TEST(GameOver, WithTheFirstRoomMissingASecondTapStillActsNoMore) {
  // The hospital's first room is another chapter's; until it exists the change is
  // refused and the screen stays, but its tap must not reset the game twice.
  Game game;
  G().LANGUAGE = "en";
  game.enter("gameOver2");
  game.h().tap(480, 320);
  G().SEIF_FRAME = 5;
  game.h().tap(480, 320);
  EXPECT_EQ(G().SEIF_FRAME, 5);
}

TEST(Endings, EachZoomsIntoPlaceAndATapLeavesForTheMenuInSilence) {
  for (const char* ending : {"end", "endPart2", "end2Part2"}) {
    SCOPED_TRACE(ending);
    Game game;
    toMenu(game);
    tapObject(game, "btnMusic");
    tapObject(game, "btnMusic");
    ASSERT_TRUE(rt().backgroundMusic);
    game.app().scenes().gotoScene(ending, engine::Effect::Fade);
    auto* pic = game.h().find("theEnd");
    ASSERT_NE(pic, nullptr);
    EXPECT_FLOAT_EQ(pic->xScale, 2.1f);
    settle(game, ending);
    EXPECT_TRUE(game.app().audio().musicPlaying()) << "the chapter's music goes on";
    game.h().advance(4000);
    EXPECT_FLOAT_EQ(pic->xScale, 1);
    EXPECT_FLOAT_EQ(pic->x, 480);
    EXPECT_FLOAT_EQ(pic->y, 320);

    game.h().audio().clearRecords();
    game.h().tap(100, 100);
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::StopAll), 1);
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::DisposeMusic), 1);
    EXPECT_FALSE(rt().backgroundMusic);
    game.h().tap(100, 100);
    settle(game, "menu");
    // The menu starts the music anew; the second tap left no second change behind.
    EXPECT_EQ(countRecords(game, AudioRecord::Kind::Music, kMusicFile), 1);
    game.h().step(60);
    EXPECT_EQ(game.app().scenes().current(), "menu");
  }
}

TEST(Endings, ATapDuringTheZoomLeavesAtOnce) {
  Game game;
  G().LANGUAGE = "en";
  game.app().scenes().gotoScene("end", engine::Effect::Fade);
  settle(game, "end");
  auto* pic = game.h().find("theEnd");
  EXPECT_GT(pic->xScale, 1.5f);
  EXPECT_GT(pic->x, 480);  // drifting in from the lower right
  game.h().tap(480, 320);
  settle(game, "menu");
}

TEST(BackKey, ConsumedOnEveryScreenButTheLogo) {
  const char* screens[] = {"language", "gdpr", "info5", "menu", "choose", "intro", "intro2",
                           "gameOver", "gameOver2", "end", "endPart2", "end2Part2"};
  for (const char* s : screens) {
    SCOPED_TRACE(s);
    Game game;
    addChapterStubs(game);
    G().LANGUAGE = "en";
    game.enter(s);
    game.h().key("back");
    game.h().step(3);
    EXPECT_FALSE(game.app().quitting());
    EXPECT_EQ(game.app().scenes().current(), s);
  }
  // The transit scene: the wait is neither cut short nor lengthened.
  {
    Game game;
    G().LANGUAGE = "en";
    G().ROOM_LOAD = "menu";
    game.enter("loading");
    game.h().key("back");
    EXPECT_FALSE(game.app().quitting());
    EXPECT_EQ(game.app().scenes().current(), "loading");
    settle(game, "menu");
  }
  // The logo listens for no keys: the back key reaches the system.
  {
    Game game;
    G().LANGUAGE = "en";
    game.app().scenes().gotoScene("logo");
    game.app().input().queueKey({"back", engine::KeyEvent::Phase::Down});
    game.h().step(1);
    EXPECT_TRUE(game.app().quitting());
  }
}

TEST(Loading, OpensItsTargetAHundredMillisecondsAfterItAppears) {
  Game game;
  G().LANGUAGE = "en";
  G().ROOM_LOAD = "choose";
  game.enter("menu");
  game.app().scenes().gotoScene("loading");
  const double shownAt = game.h().now();
  game.h().advance(80);
  EXPECT_EQ(game.app().scenes().current(), "loading");
  EXPECT_EQ(game.app().scenes().loaded("menu"), nullptr) << "the scene left is removed";
  game.h().advance(40);
  EXPECT_EQ(game.app().scenes().current(), "choose");
  EXPECT_LT(game.h().now() - shownAt, 140);
}

TEST(ScriptVerbs, AQuitEndsTheRunAtItsLine) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      // The second consent screen's Exit.
      {"goto gdpr2\nbutton btnExit\nexpect scene nowhere\n", "quit at line 2\n"},
      // Yes leads to the logo, which leaves the back key to the system.
      {"goto gdpr2\nbutton btnYes\nkey back\nexpect scene nowhere\n", "quit at line 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Game game;
    G().LANGUAGE = "en";
    engine::testing::Script script;
    addScriptVerbs(script);
    addScreenVerbs(script);
    std::istringstream in(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(script.run(game.h(), in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), c.says);
    EXPECT_TRUE(game.app().quitting());
  }
}

TEST(ScriptVerbs, PrintTextGivesEveryTextOfThatName) {
  Game game;
  G().LANGUAGE = "ko";
  game.enter("choose");
  engine::testing::Script script;
  addScreenVerbs(script);
  std::istringstream in("print text txtPlay\nprint text nothingHere\n");
  std::ostringstream out, err;
  EXPECT_EQ(script.run(game.h(), in, out, err), 1);
  EXPECT_EQ(out.str(), "txtPlay 1 부\ntxtPlay 2 부\ntxtPlay 3 부\n");
  EXPECT_NE(err.str().find("nothingHere"), std::string::npos);
}

}  // namespace
}  // namespace quov
