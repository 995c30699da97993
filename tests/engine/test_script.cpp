// Harness scripts end to end: a passing run, a failed expect, a bad line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/timers.h"
#include "engine/app/app.h"
#include "engine/core/events.h"
#include "engine/display/shapes.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/script.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::Script;
using engine::testing::VerbCall;
using engine::testing::VerbResult;

namespace {

// A menu whose play button leads to the room with a fade; the room hides its door
// after 1 s.
class Menu : public Scene {
 public:
  void create(Group& view) override {
    auto& play = view.add<Rect>(200, 100);
    play.name = "btnPlay";
    play.setPosition(480, 320);
    // The listener answers true for every phase, but only Ended changes the scene, so a press
    // alone leaves the menu up.
    play.setTouchListener([](const TouchEvent& e) {
      if (e.phase == TouchPhase::Ended) App::get().scenes().gotoScene("room", Effect::Fade);
      return true;
    });
  }
};

class Room : public Scene {
 public:
  // Differs on purpose from the key "room" it is registered under: the scripts expect scene room,
  // so scenes are matched by that key and not by this field.
  Room() { name = "bedroom"; }
  void create(Group& view) override {
    auto& door = view.add<Rect>(50, 50);
    door.name = "DoorUp";
    door.setPosition(480, 40);
    // The callback runs long after create has returned, so it holds a Ref and tests it before
    // touching the door.
    Ref<Rect> ref(door);
    App::get().timers().after(1000, [ref] {
      if (ref) ref->isVisible = false;
    });
  }
};

void boot(App& app) {
  app.scenes().add("menu", makeScene<Menu>());
  app.scenes().add("room", makeScene<Room>());
  app.openFirstScene("menu");
}

struct ScriptRun {
  int status;
  std::string out, err;
};

// Plays text in a fresh harness booted to the menu. extend runs before the script does, so its
// verbs are known when the first line is read.
ScriptRun run(const std::string& text, std::function<void(Script&)> extend = {}) {
  Harness h({.boot = boot, .draw = false});
  Script s;
  if (extend) extend(s);
  std::istringstream in(text);
  std::ostringstream out, err;
  int status = s.run(h, in, out, err);
  return {status, out.str(), err.str()};
}

// The door's 1000 ms timer starts when the room is created, after the tap. At 600 ms the door must
// still show; at 1100 ms it must be gone, which leaves about 100 ms for the room to be created.
TEST(Script, APassingRunDrivesTheGame) {
  ScriptRun r = run(R"(# start on the menu
expect scene menu
expect visible btnPlay
print scene

tap 480 320
wait 600
expect scene room
expect hidden btnPlay
expect visible DoorUp
wait 500
expect hidden DoorUp
press 5 10 10
move 5 20 20
release 5 20 20
step 3
print objects
key back
expect scene nowhere
)");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_NE(r.out.find("scene menu\n"), std::string::npos) << r.out;
  // A hidden object is still listed, with its state after the position.
  EXPECT_NE(r.out.find("DoorUp rect (480, 40) hidden"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("btnPlay rect (480, 320)"), std::string::npos) << r.out;
  // No scene here takes the back key, so it reaches the system and the game quits:
  // the run ends at that line, and the expect after it is never read.
  EXPECT_TRUE(r.out.ends_with("quit at line 18\n")) << r.out;
}

TEST(Script, AFailedExpectStopsWithStatusOneAndSaysWhatItFound) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"step 1\nexpect scene room\nexpect scene menu\n", "line 2: expect scene room: the scene is \"menu\""},
      {"expect hidden btnPlay\n", "line 1: expect hidden btnPlay: \"btnPlay\" is visible"},
      {"expect visible nothing\n", "line 1: expect visible nothing: no object named \"nothing\""},
  };
  for (const Case& c : cases) {
    ScriptRun r = run(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Script, ABadLineStopsWithStatusTwoAndItsNumber) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"step 1\n\n# fine so far\njump 3\nexpect scene nowhere\n", "line 4: unknown verb: jump 3"},
      {"step x\n", "line 1: bad line: step x"},
      {"tap 10\n", "line 1: bad line: tap 10"},
      {"press one 1 2\n", "line 1: bad line: press one 1 2"},
      {"wait -5\n", "line 1: bad line: wait -5"},
      {"expect scene\n", "line 1: bad line: expect scene"},
  };
  for (const Case& c : cases) {
    ScriptRun r = run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Script, VerbsCanBeAddedAndMayHoldSpaces) {
  ScriptRun r = run("print state\nexpect scene menu\n", [](Script& s) {
    // Shares its first word with the built-in print, so the longer name has to win over print with
    // an argument.
    s.addVerb("print state", [](VerbCall& c) {
      c.out << "state OKNO=0\n";
      return VerbResult::ok();
    });
  });
  EXPECT_EQ(r.status, 0) << r.err;
  // The exact match also shows that a passing expect writes nothing to out.
  EXPECT_EQ(r.out, "state OKNO=0\n");

  // A module name with a space is one name.
  Harness h({.boot = [](App& app) {
               app.scenes().add("bedroom OLD", makeScene<Scene>());
               app.openFirstScene("bedroom OLD");
             },
             .draw = false});
  Script s;
  std::istringstream in("expect scene bedroom OLD\n");
  std::ostringstream out, err;
  EXPECT_EQ(s.run(h, in, out, err), 0) << err.str();
}

TEST(Script, ScreenshotWritesAPng) {
  // Drawing is left on here, since a screenshot needs pixels.
  Harness h({.boot = boot});
  auto path = std::filesystem::path(h.dataDir()) / "shot.png";
  Script s;
  std::istringstream in("step 2\nscreenshot " + path.string() + "\n");
  std::ostringstream out, err;
  ASSERT_EQ(s.run(h, in, out, err), 0) << err.str();
  std::ifstream f(path, std::ios::binary);
  char magic[4] = {};
  f.read(magic, 4);
  // A PNG's first byte is not a letter, so the name is read from the second. If the file is
  // missing, magic stays zero and this fails.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(HarnessRun, TheTemporaryDataFolderGoesWithIt) {
  std::string dir;
  {
    Harness h({.draw = false});
    // Copied out because the folder must be looked for after the harness is destroyed at the
    // closing brace.
    dir = h.dataDir();
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The temporary stream closes at the end of this statement, leaving a file behind, so the
    // folder to be removed is not empty.
    std::ofstream(std::filesystem::path(dir) / "quov.db") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(HarnessRun, AdvanceStepsWholeFramesUntilTheTimeIsReached) {
  Harness h({.draw = false});
  // At 60 frames a second 500 ms is exactly 30 frames. One more millisecond asks for 501, which
  // takes a whole 31st frame and ends near 516.67.
  h.advance(500);
  EXPECT_EQ(h.app().frameCount(), 30);
  h.advance(1);
  EXPECT_EQ(h.app().frameCount(), 31);
  EXPECT_NEAR(h.now(), 31 * 1000.0 / 60, 1e-9);
}

}  // namespace
