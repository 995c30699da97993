#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/app/platform.h"
#include "engine/testing/harness.h"
#include "engine/testing/script.h"
#include "game/register_scenes.h"
#include "game/script_verbs.h"
#include "runtime/runtime.h"
#include "screens/screen_verbs.h"

namespace {

void startGame(engine::App& app) {
  quov::registerScenes(app.scenes());
  quov::boot(app);
}

// --script: the game runs in a harness on the test clock, with the engine's verbs and
// the game's, instead of the frame loop.
int runScript(const engine::Options& options, std::function<void(engine::App&)> boot) {
  std::string text, error;
  if (!engine::testing::Script::readFile(options.script, text, error)) {
    std::fprintf(stderr, "quovand: %s\n", error.c_str());
    return 2;
  }
  // As a normal run does, so that what the script stores is kept.
  std::error_code made;
  if (!options.dataDir.empty()) std::filesystem::create_directories(options.dataDir, made);
  engine::testing::HarnessOptions ho;
  ho.boot = std::move(boot);
  ho.options = options;
  engine::testing::Harness harness(std::move(ho));
  if (!engine::sceneKnown(harness.app(), options)) return 2;
  engine::testing::Script script;
  quov::addScriptVerbs(script);
  quov::addScreenVerbs(script);
  std::istringstream in(text);
  int status = script.run(harness, in, std::cout, std::cerr);
  if (status == 0 && !options.screenshot.empty() && !harness.screenshot(options.screenshot)) status = 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) { return engine::runMain(argc, argv, startGame, runScript); }
