// The advertising services on the test clock: the stand-in's timeline and overlay,
// one listener, the key kept out of the log, and the scripted fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/display/display_object.h"
#include "engine/display/text.h"
#include "engine/core/events.h"

namespace engine {
namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

class AdsTest : public ::testing::Test {
 protected:
  // The sink captures this fixture, so TearDown has to clear it before the fixture is destroyed; a
  // later log line would otherwise write into a dead vector.
  void SetUp() override {
    setLogSink([this](std::string_view l) { logged.emplace_back(l); });
    setLogQuiet(true);
    ads.setLayer(layer, -88, 0, 1137, 640);
  }
  void TearDown() override {
    setLogSink(nullptr);
    setLogQuiet(false);
    layer.removeAll();
    freeRemovedObjects();
  }
  // The game's listener: on ready it loads an interstitial and a banner.
  AdListener listener(std::vector<std::string>& into) {
    // The listener holds a reference to the vector, so that vector must outlive the last update
    // that can deliver an event. Its two loads run while the init event is being delivered, so the
    // service has to accept calls from inside its own callback.
    return [this, &into](const AdEvent& e) {
      into.push_back(e.phase + (e.phase == "init" ? "" : std::string(" ") + adKindName(e.kind)));
      if (e.phase == "init") {
        ads.load(AdKind::Interstitial);
        ads.load(AdKind::Banner);
      }
    };
  }
  // The clock moves first so that whatever reads it during the update sees the same time as the
  // argument. Nothing reaches the listener until update runs, which is why tests step through
  // here.
  void at(double ms) {
    clock.set(ms);
    ads.update(ms);
  }
  // Empties the same vector the listener refers to, so each expectation sees only the events since
  // the previous take.
  std::vector<std::string> take() { return std::exchange(events, {}); }

  ManualClock clock;
  Group layer;
  // Declared after the clock and the layer, so it is destroyed before both.
  StandInAds ads{clock};
  std::vector<std::string> events;
  std::vector<std::string> logged;
};

using Lines = std::vector<std::string>;

TEST_F(AdsTest, StandInGoesReadyLoadedShownEnded) {
  // Init at 0 becomes ready at 300, and loads take 500 more, which gives 800. Checking 299 and 799
  // as well pins each step to its exact millisecond.
  ads.init(kKey, true, listener(events));
  at(299);
  EXPECT_TRUE(take().empty());
  at(300);
  EXPECT_EQ(take(), Lines{"init"});
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));
  at(799);
  EXPECT_TRUE(take().empty());
  at(800);  // loaded by itself after init, as are the two the game asked for
  EXPECT_EQ(take(), (Lines{"loaded interstitial", "loaded banner", "loaded rewardedVideo"}));
  EXPECT_TRUE(ads.isLoaded(AdKind::RewardedVideo));

  // Only the clock moves here, so the playback starts at 1000 with no event delivered. The overlay
  // appears within show itself, while its events wait for the update at 1016.
  clock.set(1000);
  ads.show(AdKind::RewardedVideo);
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));
  auto* overlay = layer.find("adOverlay");
  ASSERT_NE(overlay, nullptr);
  // The cast is unchecked and relies on the node of this name being a Text. The pointer is last
  // used at 3500, before the overlay goes away at 6000.
  auto* countdown = static_cast<Text*>(layer.find("adCountdown"));
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->text(), "5");
  at(1016);
  EXPECT_EQ(take(), (Lines{"displayed rewardedVideo", "playbackBegan rewardedVideo"}));
  at(3500);
  // The countdown rounds up: 2500 of the 5000 ms are left, shown as 3.
  EXPECT_EQ(countdown->text(), "3");

  at(5999);
  EXPECT_TRUE(take().empty());
  at(6000);
  EXPECT_EQ(take(), (Lines{"playbackEnded rewardedVideo", "closed rewardedVideo"}));
  EXPECT_EQ(layer.find("adOverlay"), nullptr);
  EXPECT_FALSE(ads.showing());

  at(6500);  // the next hint's video, again without being asked
  EXPECT_EQ(take(), Lines{"loaded rewardedVideo"});
  EXPECT_TRUE(ads.isLoaded(AdKind::RewardedVideo));
}

TEST_F(AdsTest, OverlayTakesEveryTouchAndItsCloseEndsThePlayback) {
  ads.init(kKey, false, listener(events));
  at(300);
  at(800);
  take();
  ads.show(AdKind::RewardedVideo);
  at(900);
  take();

  auto* backdrop = layer.find("adBackdrop");
  auto* close = layer.find("adClose");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(close, nullptr);
  TouchEvent touch{.phase = TouchPhase::Began, .id = 1, .x = 400, .y = 300};
  // A true result means the touch was consumed, so the backdrop swallows both press and release
  // without ending the playback.
  EXPECT_TRUE(backdrop->dispatchTouch(touch));
  touch.phase = TouchPhase::Ended;
  EXPECT_TRUE(backdrop->dispatchTouch(touch));
  EXPECT_TRUE(ads.showing());

  EXPECT_TRUE(close->dispatchTouch({.phase = TouchPhase::Began, .id = 2}));
  EXPECT_TRUE(ads.showing());  // acts on release
  EXPECT_TRUE(close->dispatchTouch({.phase = TouchPhase::Ended, .id = 2}));
  freeRemovedObjects();
  EXPECT_EQ(layer.numChildren(), 0u);
  // The playback began at 800 and would have run until 5800, so events arriving by 1000 can only
  // come from the close button.
  at(1000);  // closed early: the playback has ended all the same
  EXPECT_EQ(take(), (Lines{"playbackEnded rewardedVideo", "closed rewardedVideo"}));
}

TEST_F(AdsTest, SecondInitReplacesTheListener) {
  std::vector<std::string> first, second;
  ads.init(kKey, true, listener(first));
  at(300);
  // The second init restarts the timeline at 300: ready at 600, loaded at 1100. The first init's
  // loads were due at 800, inside the tested span, so the single count shows that they were
  // dropped.
  ads.init(kKey, true, listener(second));
  at(600);
  at(1200);
  EXPECT_EQ(first, Lines{"init"});
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front(), "init");
  EXPECT_EQ(std::count(second.begin(), second.end(), "loaded rewardedVideo"), 1);
}

TEST_F(AdsTest, BannerStripWhileShown) {
  ads.init(kKey, true, listener(events));
  at(300);
  at(800);
  take();
  ads.show(AdKind::Banner);
  ASSERT_NE(layer.find("adBanner"), nullptr);
  // The strip is removed at once, but the hidden event waits for the update at 900.
  ads.hide(AdKind::Banner);
  EXPECT_EQ(layer.find("adBanner"), nullptr);
  ads.hide(AdKind::Banner);  // hiding what is not shown says nothing
  at(900);
  EXPECT_EQ(take(), (Lines{"displayed banner", "hidden banner"}));
}

TEST_F(AdsTest, TheKeyIsNeverLoggedNorRecorded) {
  ads.init(kKey, true, listener(events));
  for (double t = 0; t <= 7000; t += 100) at(t);
  ads.show(AdKind::RewardedVideo);
  // A video shown at 7000 ends at 12000 and the next one loads at 12500, so this loop covers a
  // whole playback and the reload.
  for (double t = 7000; t <= 13000; t += 100) at(t);
  for (const auto& l : logged) EXPECT_EQ(l.find(kKey), std::string::npos) << l;
  for (const auto& c : ads.calls()) EXPECT_EQ(c.find(kKey), std::string::npos) << c;
  EXPECT_EQ(ads.calls().front(), "init consent=1");
}

TEST(ScriptedAds, DoesOnlyWhatItIsToldAndRecordsEveryCall) {
  ManualClock clock;
  ScriptedAds ads(clock);
  std::vector<std::string> events;
  ads.init(kKey, false, [&](const AdEvent& e) {
    events.push_back(e.phase + (e.isError ? " error" : ""));
    if (e.phase == "init") ads.load(AdKind::Interstitial);
  });
  ads.update(1000);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));

  ads.ready(true);
  EXPECT_TRUE(events.empty());  // events come from update, on the game's thread
  ads.update(1016);
  EXPECT_EQ(events, Lines{"init error"});

  EXPECT_FALSE(ads.end());  // nothing shown
  // A show that does nothing still enters the call record, which is why the list below has two
  // shows but one displayed event. The refused end leaves no entry.
  ads.show(AdKind::RewardedVideo);  // not loaded: nothing happens
  ads.loaded(AdKind::RewardedVideo);
  ads.update(1032);
  EXPECT_TRUE(ads.isLoaded(AdKind::RewardedVideo));
  ads.show(AdKind::RewardedVideo);
  EXPECT_FALSE(ads.isLoaded(AdKind::RewardedVideo));
  EXPECT_TRUE(ads.end());
  ads.update(1048);
  EXPECT_EQ(events, (Lines{"init error", "loaded", "displayed", "playbackEnded", "closed"}));
  EXPECT_EQ(ads.calls(), (Lines{"init consent=0", "event init error", "load interstitial",
                                "show rewardedVideo", "event loaded rewardedVideo", "show rewardedVideo",
                                "event displayed rewardedVideo", "event playbackEnded rewardedVideo",
                                "event closed rewardedVideo"}));
}

TEST(ScriptedAds, DrawsWhatTheStandInDrawsWhenGivenALayer) {
  ManualClock clock;
  Group layer;
  {
    ScriptedAds ads(clock);
    ads.setLayer(layer, 0, 0, 960, 640);
    std::vector<std::string> events;
    ads.init(kKey, true, [&](const AdEvent& e) { events.push_back(e.phase); });
    ads.loaded(AdKind::RewardedVideo);
    ads.loaded(AdKind::Banner);
    // No update has run since loaded, so the loaded state takes effect at once and only the events
    // are queued. The single update below delivers all seven in order.
    ads.show(AdKind::Banner);
    ads.show(AdKind::RewardedVideo);
    ASSERT_NE(layer.find("adOverlay"), nullptr);
    ASSERT_NE(layer.find("adBanner"), nullptr);
    DisplayObject* close = layer.find("adClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->dispatchTouch({.phase = TouchPhase::Ended, .id = 1}));
    EXPECT_EQ(layer.find("adOverlay"), nullptr);
    ads.hide(AdKind::Banner);
    EXPECT_EQ(layer.find("adBanner"), nullptr);
    ads.update(16);
    EXPECT_EQ(events, (Lines{"loaded", "loaded", "displayed", "displayed", "playbackEnded", "closed", "hidden"}));
    // Showing used up the earlier load, so the video has to be loaded again. This overlay is left
    // open on purpose, to be on the layer when the fake is destroyed.
    ads.loaded(AdKind::RewardedVideo);
    ads.show(AdKind::RewardedVideo);
    EXPECT_EQ(layer.numChildren(), 1u);
  }
  EXPECT_EQ(layer.numChildren(), 0u);  // the fake takes its drawing with it
  freeRemovedObjects();
}

}  // namespace
}  // namespace engine
