// The services' script verbs on a headless harness: printing what was recorded,
// expecting it, and answering for the fakes in the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/testing/harness.h"
#include "engine/testing/script.h"
#include "engine/testing/service_verbs.h"

namespace engine::testing {
namespace {

struct ScriptRun {
  int status;
  std::string out, err;
};

class ServiceVerbsTest : public ::testing::Test {
 protected:
  // The service verbs are added once, before any test body runs, and nothing is drawn.
  ServiceVerbsTest() : harness(HarnessOptions{.draw = false}) { addServiceVerbs(script); }
  // Unlike a fresh harness for each script, this one is shared by all runs of a test. Recorded
  // sounds, loaded ads and open alerts carry over from one run to the next, and the tests below
  // mix scripts with direct calls because of it.
  ScriptRun run(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    int status = script.run(harness, in, out, err);
    return {status, out.str(), err.str()};
  }
  Harness harness;
  Script script;
};

TEST_F(ServiceVerbsTest, PrintsAndExpectsWhatWasRecorded) {
  Audio& audio = harness.app().audio();
  audio.play(audio.loadSound("sndButton.ogg"));
  audio.playMusic("musSpiritofthedead.ogg", -1);
  audio.stopAll();
  Device& device = harness.app().device();
  device.openLink("https://example.org/a b");
  // A plain http link is refused but still recorded, which lets a script tell "refused" from "not
  // opened".
  device.openLink("http://example.org/");
  device.vibrate();

  ScriptRun r = run("print sounds\nprint links\nprint vibrations\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "0 play sndButton.ogg\n0 music musSpiritofthedead.ogg loops -1\n0 stop all\n"
            "0 https://example.org/a b opened\n0 http://example.org/ refused\n"
            "0 vibrate\n");

  struct Case {
    const char* line;
    int status;
    const char* inErr;
  };
  // Music counts as a sound for expect. A link is read to the end of the line, so it may hold a
  // space. An expect that isn't met gives 1 and names what was found, while a missing or surplus
  // word gives 2.
  const Case cases[] = {
      {"expect sound sndButton.ogg", 0, ""},
      {"expect sound musSpiritofthedead.ogg", 0, ""},
      {"expect sound sndDeathCry.ogg", 1, "played: sndButton.ogg, musSpiritofthedead.ogg"},
      {"expect link https://example.org/a b", 0, ""},
      {"expect link http://example.org/", 1, "refused"},
      {"expect link https://elsewhere.org/", 1, "not opened"},
      {"expect sound", 2, "bad line"},
      {"print sounds now", 2, "bad line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptRun res = run(std::string(c.line) + "\n");
    EXPECT_EQ(res.status, c.status);
    EXPECT_NE(res.err.find(c.inErr), std::string::npos) << res.err;
  }
}

TEST_F(ServiceVerbsTest, AdVerbsReachTheListenerInTheNextFrame) {
  AdService& ads = harness.app().ads();
  std::vector<std::string> heard;
  ads.init("key", true, [&](const AdEvent& e) { heard.push_back(e.phase); });

  // The verb only queues its answer. No frame has run yet, so the listener has heard nothing until
  // the step that opens the next script.
  ASSERT_EQ(run("ad ready\n").status, 0);
  EXPECT_TRUE(heard.empty());
  // The first step delivers the init event, and the second delivers the loaded event queued
  // between them.
  ASSERT_EQ(run("step 1\nad loaded rewardedVideo\nstep 1\n").status, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"init", "loaded"}));
  EXPECT_TRUE(ads.isLoaded(AdKind::RewardedVideo));

  EXPECT_EQ(run("ad end\n").status, 1);  // nothing shown yet
  // The show is called directly from the test, after which the same ad end line that has just
  // failed is accepted.
  ads.show(AdKind::RewardedVideo);
  ASSERT_EQ(run("ad end\nstep 1\n").status, 0);
  // Closing comes last, so a listener hears playbackEnded before closed.
  EXPECT_EQ(heard.back(), "closed");
  EXPECT_NE(std::find(heard.begin(), heard.end(), "playbackEnded"), heard.end());

  // An unknown kind of ad makes the line itself bad and gives 2, whereas ending an ad that isn't
  // shown is a failure of state and gives 1.
  EXPECT_EQ(run("ad loaded video\n").status, 2);
  ScriptRun printed = run("print ads\n");
  // The 1 comes from the true passed to init above.
  EXPECT_NE(printed.out.find("init consent=1\n"), std::string::npos);
  EXPECT_NE(printed.out.find("show rewardedVideo\n"), std::string::npos);
}

TEST_F(ServiceVerbsTest, AlertAnswerPressesAButton) {
  std::vector<int> pressed;
  harness.app().device().showAlert("Saved", "Done", {"OK"}, [&](int i) { pressed.push_back(i); });
  // Buttons are counted from 0. The refused answer leaves the alert open, so the next script can
  // still answer it.
  EXPECT_EQ(run("alert answer 1\n").status, 1);  // there is only button 0
  // The press reaches the callback in the frame that follows the answer, hence the step.
  ASSERT_EQ(run("alert answer 0\nstep 1\n").status, 0);
  EXPECT_EQ(pressed, std::vector<int>{0});
  EXPECT_EQ(run("alert answer 0\n").status, 1);  // no alert open any more
}

}  // namespace
}  // namespace engine::testing
