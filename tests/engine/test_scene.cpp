// Scene changes: the order of the calls, queued changes, effects and their end states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/shapes.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Drives a SceneManager with a hand-set clock and compares the calls its scenes receive with the
// expected order. Recorded scenes write each call into a shared Journal, and the fixture's
// frames() moves the clock, delivers queued touches and updates the manager, in that order. Tests
// usually enter scene "a", clear the journal, ask for a change and step to a chosen moment of its
// effect. The last tests check that timers and transitions started by a scene end with it and come
// from its manager. One frame is a sixtieth of a second, so 30 frames make 500 ms.
constexpr double kFrame = 1000.0 / 60;

struct Journal {
  std::vector<std::string> calls;
  // Runs after the call is recorded, so a test can act from inside a scene's call, for instance by
  // asking for another change there. It may be empty.
  std::function<void(const std::string& scene, const std::string& call)> hook;
  void note(const std::string& scene, const std::string& call) {
    calls.push_back(scene + " " + call);
    if (hook) hook(scene, call);
  }
};

class Recorded : public Scene {
 public:
  Recorded(Journal& j, std::string sceneName) : j_(j) {
    name = std::move(sceneName);
    // The parameter has been moved from by now, so the journal gets the member name.
    j_.note(name, "load");
  }
  void create(Group& view) override {
    j_.note(name, "create");
    auto& r = view.add<Rect>(100, 100);
    r.name = name + "Button";
    // The centre of the 960 × 640 screen, the same in each recorded scene, so one touch position
    // tests whichever scene can hear it.
    r.setPosition(480, 320);
    r.setTouchListener([this](const TouchEvent&) {
      // The phase is ignored: a move or an end that reaches the button is recorded just like a
      // press.
      j_.note(name, "touched");
      return true;
    });
  }
  void show(Phase p) override { j_.note(name, p == Phase::Will ? "show will" : "show did"); }
  void hide(Phase p) override { j_.note(name, p == Phase::Will ? "hide will" : "hide did"); }
  void destroy() override { j_.note(name, "destroy"); }

 private:
  Journal& j_;
};

// Members are destroyed in reverse order: the manager goes before the input, layer, clock and
// stage it was given, and the journal goes last. Keep that order when adding a member.
struct SceneFixture : ::testing::Test {
  Journal j;  // first: the scenes write to it while they are destroyed
  ManualClock clock;
  Group stage;
  Group& layer = stage.add<Group>();
  Input input{stage};
  // The content is 960 wide but the real output 1137.78: horizontal slides travel the real width,
  // as the quarter-way checks below show.
  SceneManager scenes{layer, clock, &input, [] { return StageSize{960, 640, 1137.78f, 640}; }};
  // Counts on over the whole test, so the clock never steps back between calls of frames().
  int frame = 0;

  SceneFixture() {
    for (const char* n : {"a", "b", "c"}) {
      std::string name = n;
      scenes.add(name, [this, name] { return std::make_unique<Recorded>(j, name); });
    }
    // Registered under one name while the scene calls itself another, to tell the manager's key
    // from the scene's own name.
    scenes.add("bedroom OLD", [this] { return std::make_unique<Recorded>(j, "bedroom"); });
  }
  // The body runs before the members are destroyed, so the stage and the journal still exist here.
  ~SceneFixture() override { freeRemovedObjects(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.set(++frame * kFrame);
      // Touches go out before the update, so those delivered in the frame that ends an effect
      // still meet the change in progress.
      input.deliver(clock.nowMs());
      scenes.update(clock.nowMs());
    }
  }
  // Enters without an effect, so the change is complete on return, and the journal then starts
  // empty for what the test itself does.
  void enterA() {
    scenes.gotoScene("a");
    j.calls.clear();
  }
  // The scene must be loaded: loaded() gives null for one that is not, and the result is
  // dereferenced here.
  Group& viewOf(const std::string& module) { return scenes.loaded(module)->view(); }
};

using SceneChange = SceneFixture;

TEST_F(SceneChange, OrderWithAnEffect) {
  enterA();
  scenes.gotoScene("b", Effect::Fade);
  // Everything up to the new scene's "show will" happens inside gotoScene; only the two "did"
  // calls wait for the effect to end.
  EXPECT_EQ(j.calls, (std::vector<std::string>{"a hide will", "b load", "b create", "b show will"}));
  EXPECT_TRUE(scenes.isChanging());
  frames(29);  // 483 ms of 500
  EXPECT_EQ(j.calls.size(), 4u);
  frames(1);
  EXPECT_EQ(j.calls, (std::vector<std::string>{"a hide will", "b load", "b create", "b show will",
                                               "a hide did", "b show did"}));
  EXPECT_FALSE(scenes.isChanging());
  EXPECT_EQ(scenes.current(), "b");
  EXPECT_EQ(scenes.previous(), "a");
}

TEST_F(SceneChange, WithoutEffectTheWholeChangeRunsInTheCall) {
  enterA();
  scenes.gotoScene("b");
  EXPECT_EQ(j.calls, (std::vector<std::string>{"a hide will", "b load", "b create", "b show will",
                                               "a hide did", "b show did"}));
  EXPECT_TRUE(viewOf("b").isVisible);
  EXPECT_FALSE(viewOf("a").isVisible);
}

TEST_F(SceneChange, PreloadedSceneIsCreatedOnceAndReused) {
  enterA();
  scenes.preload("b");
  EXPECT_EQ(j.calls, (std::vector<std::string>{"b load", "b create"}));
  EXPECT_FALSE(viewOf("b").isVisible);
  j.calls.clear();
  scenes.gotoScene("b");
  EXPECT_EQ(j.calls, (std::vector<std::string>{"a hide will", "b show will", "a hide did", "b show did"}));
  scenes.preload("b");  // loaded already: nothing
  // Still the four calls of the change above, so the second preload added neither a load nor a
  // create.
  EXPECT_EQ(j.calls.size(), 4u);
}

TEST_F(SceneChange, RemovedSceneIsBuiltAnewAndItsViewGoes) {
  enterA();
  scenes.gotoScene("b");
  // These references do not keep their objects alive: both must read as empty straight after the
  // removal, without a frame in between.
  Ref<Group> oldView(viewOf("a"));
  Ref<DisplayObject> oldButton(viewOf("a").find("aButton"));
  scenes.removeScene("a");
  EXPECT_EQ(j.calls.back(), "a destroy");
  EXPECT_FALSE(oldView);
  EXPECT_FALSE(oldButton);
  EXPECT_EQ(scenes.loaded("a"), nullptr);
  j.calls.clear();
  scenes.gotoScene("a");
  EXPECT_EQ(j.calls, (std::vector<std::string>{"b hide will", "a load", "a create", "a show will",
                                               "b hide did", "a show did"}));
}

TEST_F(SceneChange, ModuleNameAndSceneNameDiffer) {
  enterA();
  scenes.gotoScene("bedroom OLD");
  EXPECT_EQ(scenes.current(), "bedroom OLD");
  // The manager finds and reports scenes by the registered name; the scene's own name plays no
  // part in current(), previous() or loaded().
  EXPECT_EQ(scenes.currentScene()->name, "bedroom");
  EXPECT_EQ(scenes.currentScene()->moduleName(), "bedroom OLD");
  scenes.gotoScene("a");
  EXPECT_EQ(scenes.previous(), "bedroom OLD");
  scenes.removeScene("bedroom OLD");
  EXPECT_EQ(scenes.loaded("bedroom OLD"), nullptr);
}

TEST_F(SceneChange, ChangesAskedForDuringAChangeAreQueued) {
  struct Case {
    const char* when;  // the call of "b" during which "c" is asked for
    Effect effect;
  };
  // A request from an early call such as "create" and one from the last call, "show did", must
  // give the same journal, with and without an effect.
  const Case cases[] = {{"show will", Effect::None}, {"show did", Effect::None},
                        {"show will", Effect::SlideLeft}, {"create", Effect::Fade}};
  for (const Case& c : cases) {
    // The last case left its scenes loaded, and a loaded scene would skip "load" and "create". The
    // "destroy" entries this writes are cleared by enterA().
    for (const char* m : {"a", "b", "c"}) scenes.removeScene(m);
    frames(1);
    j.hook = nullptr;
    enterA();
    std::string when = c.when;
    j.hook = [&, when](const std::string& scene, const std::string& call) {
      if (scene == "b" && call == when) scenes.gotoScene("c");
    };
    scenes.gotoScene("b", c.effect);
    // About 667 ms: enough for the 500 ms effect into "b", after which the queued change to "c"
    // runs without one.
    frames(40);
    j.hook = nullptr;
    EXPECT_EQ(j.calls, (std::vector<std::string>{"a hide will", "b load", "b create", "b show will",
                                                 "a hide did", "b show did", "b hide will", "c load",
                                                 "c create", "c show will", "b hide did", "c show did"}))
        << "asked in b's " << c.when;
    EXPECT_EQ(scenes.current(), "c");
    EXPECT_EQ(scenes.previous(), "b");
  }
}

TEST_F(SceneChange, ASecondRequestWhileChangingRunsAfterTheFirst) {
  enterA();
  scenes.gotoScene("b", Effect::CrossFade);
  scenes.gotoScene("c", Effect::CrossFade);  // a double tap
  frames(30);
  // A scene becomes current when its change begins, not when it ends: at 500 ms "b" is done and
  // "c" is already current with its effect still to run until 1000 ms.
  EXPECT_EQ(scenes.current(), "c");
  EXPECT_TRUE(scenes.isChanging());
  frames(30);
  EXPECT_FALSE(scenes.isChanging());
  EXPECT_EQ(scenes.previous(), "b");
}

TEST_F(SceneChange, UnregisteredSceneIsLoggedByNameAndNotMade) {
  enterA();
  std::vector<std::string> lines;
  setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  // The sink still receives the line while the log is quiet.
  setLogQuiet(true);
  scenes.gotoScene("nowhere", Effect::Fade);
  // The sink writes to a local vector, so it must be taken away before the test returns.
  setLogSink(nullptr);
  setLogQuiet(false);
  // The name is checked before the current scene is told anything: "a" gets no "hide will".
  EXPECT_TRUE(j.calls.empty());
  EXPECT_EQ(scenes.current(), "a");
  EXPECT_FALSE(scenes.isChanging());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"nowhere\""), std::string::npos);
}

TEST_F(SceneChange, TheLeavingSceneHearsNoTouchAfterItsHideWill) {
  enterA();
  input.queueTouch(TouchPhase::Began, 1, 480, 320);
  frames(1);
  EXPECT_EQ(j.calls, std::vector<std::string>{"a touched"});
  j.calls.clear();
  // With its button hidden, "b" cannot take the touches either, so a "touched" in the journal
  // would reveal one that reached the leaving scene.
  j.hook = [&](const std::string& scene, const std::string& call) {
    if (scene == "b" && call == "show will") viewOf("b").find("bButton")->isVisible = false;
  };
  scenes.gotoScene("b", Effect::SlideUp);
  input.queueTouch(TouchPhase::Moved, 1, 480, 320);  // held across the change
  input.queueTouch(TouchPhase::Began, 2, 480, 320);  // during the effect
  frames(40);
  input.queueTouch(TouchPhase::Ended, 1, 480, 320);
  input.queueTouch(TouchPhase::Began, 3, 480, 320);  // after: a's view is hidden, b's button too
  frames(1);
  for (const auto& call : j.calls) EXPECT_EQ(call.find("touched"), std::string::npos) << call;
}

TEST_F(SceneChange, TouchesDuringTheEffectReachTheNewSceneOnlyAfterIt) {
  enterA();
  scenes.gotoScene("b", Effect::CrossFade, 300);
  input.queueTouch(TouchPhase::Began, 1, 480, 320);
  input.queueTouch(TouchPhase::Ended, 1, 480, 320);
  frames(1);
  EXPECT_EQ(std::count(j.calls.begin(), j.calls.end(), "b touched"), 0);
  // Now 350 ms in, past the 300 ms of the effect, so the next press should be heard.
  frames(20);
  input.queueTouch(TouchPhase::Began, 2, 480, 320);
  frames(1);
  EXPECT_EQ(j.calls.back(), "b touched");
}

struct EffectCase {
  Effect effect;
  const char* name;
  // The views a quarter of the way through (old, new).
  std::function<void(const Group& oldView, const Group& newView)> atQuarter;
};

const EffectCase kEffects[] = {
    {Effect::None, "none", nullptr},
    {Effect::Fade, "fade",
     [](const Group& o, const Group& n) {
       // A fade has two halves: the old view goes out in the first, the new one comes in during
       // the second. A quarter of the way the old is half gone and the new not yet begun.
       EXPECT_NEAR(o.alpha, 0.5f, 1e-3);
       EXPECT_NEAR(n.alpha, 0.0f, 1e-3);
     }},
    {Effect::CrossFade, "crossFade",
     [](const Group& o, const Group& n) {
       EXPECT_NEAR(o.alpha, 0.75f, 1e-3);
       EXPECT_NEAR(n.alpha, 0.25f, 1e-3);
     }},
    {Effect::SlideLeft, "slideLeft (new from the right)",
     [](const Group& o, const Group& n) {
       // A quarter of the travel is done, so three quarters are left: 0.75 × 1137.78 is about 853
       // units to the right.
       EXPECT_NEAR(n.x, 0.75f * 1137.78f, 0.5);
       EXPECT_LT(o.x, 0);
     }},
    {Effect::SlideRight, "slideRight (new from the left)",
     [](const Group& o, const Group& n) {
       EXPECT_NEAR(n.x, -0.75f * 1137.78f, 0.5);
       EXPECT_GT(o.x, 0);
     }},
    {Effect::SlideUp, "slideUp (new from the bottom)",
     [](const Group& o, const Group& n) {
       EXPECT_NEAR(n.y, 0.75f * 640, 0.5);
       EXPECT_LT(o.y, 0);
     }},
    {Effect::SlideDown, "slideDown (new from the top)",
     [](const Group& o, const Group& n) {
       EXPECT_NEAR(n.y, -0.75f * 640, 0.5);
       EXPECT_GT(o.y, 0);
     }},
    {Effect::ZoomInOut, "zoomInOut",
     [](const Group& o, const Group& n) {
       // Also in two halves: the old view shrinks to nothing by the middle, so at a quarter its
       // scale is 0.5, and the new one is still at 0.
       EXPECT_NEAR(o.xScale, 0.5f, 1e-3);
       // Shrinking into the centre: the centre stays where it is.
       Point c = o.localTransform().apply({480, 320});
       // Scaling alone would bring the centre's x to 240, so the view must also be shifted by 240
       // to hold it at 480.
       EXPECT_NEAR(c.x, 480, 1e-2);
       EXPECT_NEAR(c.y, 320, 1e-2);
       EXPECT_FLOAT_EQ(n.xScale, 0);
     }},
};

TEST_F(SceneChange, EachEffectMovesTheViewsAndLeavesThemExactlyAtTheEnd) {
  for (const EffectCase& c : kEffects) {
    for (const char* m : {"a", "b"}) scenes.removeScene(m);
    enterA();
    scenes.gotoScene("b", c.effect, 600);
    frames(9);  // 150 ms of 600
    // Effect::None has no check, as its change was over when gotoScene returned.
    if (c.atQuarter) c.atQuarter(viewOf("a"), viewOf("b"));
    EXPECT_EQ(scenes.isChanging(), c.effect != Effect::None) << c.name;
    frames(27);  // to 600 ms
    EXPECT_FALSE(scenes.isChanging()) << c.name;
    const Group& n = viewOf("b");
    const Group& o = viewOf("a");
    EXPECT_TRUE(n.isVisible) << c.name;
    // Compared exactly, not nearly: the end state must be set outright, or rounding from the last
    // step would stay in the view.
    EXPECT_EQ(n.x, 0) << c.name;
    EXPECT_EQ(n.y, 0) << c.name;
    EXPECT_EQ(n.xScale, 1) << c.name;
    EXPECT_EQ(n.yScale, 1) << c.name;
    EXPECT_EQ(n.alpha, 1) << c.name;
    EXPECT_FALSE(o.isVisible) << c.name;
    EXPECT_EQ(layer.child(layer.numChildren() - 1), &n) << c.name << ": the new view is on top";
  }
}

TEST_F(SceneChange, FadeAtTheHalfIsBlack) {
  enterA();
  scenes.gotoScene("b", Effect::Fade, 1000);
  frames(30);
  EXPECT_NEAR(viewOf("a").alpha, 0, 1e-3);
  EXPECT_NEAR(viewOf("b").alpha, 0, 1e-3);
  frames(15);
  // At 750 ms the second half, from 500 to 1000 ms, is half done.
  EXPECT_NEAR(viewOf("b").alpha, 0.5f, 1e-3);
}

TEST(EffectNames, ReadTheNamesScenesUse) {
  Effect e;
  ASSERT_TRUE(effectFromName("slideDown", e));
  EXPECT_EQ(e, Effect::SlideDown);
  ASSERT_TRUE(effectFromName("zoomInOut", e));
  EXPECT_EQ(e, Effect::ZoomInOut);
  EXPECT_FALSE(effectFromName("spin", e));
}

}  // namespace

namespace {

// Through the app: a scene's own timers and transitions die with it.
class Owning : public Scene {
 public:
  // Points to the test's counter and must be set before the scene is shown. The callbacks copy the
  // pointer and not the scene, so the count outlives the scene.
  int* fired = nullptr;
  void show(Phase p) override {
    // A show brings two calls; starting on only one of them gives one timer and one transition.
    if (p != Phase::Did) return;
    auto& r = view().add<Rect>(10, 10);
    after(100, [f = fired] { ++*f; });
    transition(r, {.x = 50, .time = 100, .onComplete = [f = fired] { ++*f; }});
  }
};

}  // namespace

TEST(SceneOwned, TimersAndTransitionsDieWithTheirSceneOrByCancelOwned) {
  for (bool removeIt : {true, false}) {
    engine::testing::Harness h({.draw = false});
    int fired = 0;
    h.app().scenes().add("owner", [&] {
      auto s = std::make_unique<Owning>();
      s->fired = &fired;
      return s;
    });
    h.app().scenes().add("next", makeScene<Scene>());
    h.app().scenes().gotoScene("owner");
    h.step(1);
    if (removeIt) {
      // Another scene is entered first, so "owner" is removed after it has left the screen.
      h.app().scenes().gotoScene("next");
      h.app().scenes().removeScene("owner");
    } else {
      // Here the scene stays current, so only the cancelling can stop its callbacks.
      h.app().scenes().currentScene()->cancelOwned();
    }
    // Well past the 100 ms at which both callbacks would have fired.
    h.advance(300);
    EXPECT_EQ(fired, 0) << (removeIt ? "removed" : "cancelled");
    // An empty list shows that the timer was taken out, not merely kept from firing.
    EXPECT_EQ(h.app().timers().count(), 0u);
    EXPECT_EQ(h.app().tweens().count(), 0u);
  }
}

// A manager hands the scenes it loads the timers and transitions it was given; a scene
// of a manager given none starts nothing and says so, instead of reaching for an app.
TEST(SceneOwned, AScenesTimersAndTransitionsAreThoseOfItsManager) {
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "given" : "none");
    ManualClock clock;
    Group stage;
    Group& layer = stage.add<Group>();
    Timers timers{clock};
    Tweens tweens{clock};
    std::vector<std::string> logged;
    setLogSink([&](std::string_view l) { logged.emplace_back(l); });
    {
      // The block ends the manager, and the scenes it holds, while the log sink, timers, tweens
      // and layer are still there.
      SceneManager scenes{
          layer, clock, nullptr, {}, given ? &timers : nullptr, given ? &tweens : nullptr};
      int fired = 0;
      scenes.add("owner", [&] {
        auto s = std::make_unique<Owning>();
        s->fired = &fired;
        return s;
      });
      scenes.gotoScene("owner");
      EXPECT_EQ(timers.count(), given ? 1u : 0u);
      EXPECT_EQ(tweens.count(), given ? 1u : 0u);
      clock.set(200);
      timers.update(clock.nowMs());
      tweens.update(clock.nowMs());
      // One from the timer and one from the transition, both due at 100 ms.
      EXPECT_EQ(fired, given ? 2 : 0);
      // Without timers and tweens each refused start logs its own line, hence two.
      EXPECT_EQ(logged.size(), given ? 0u : 2u);
    }
    setLogSink(nullptr);
    freeRemovedObjects();
  }
}
