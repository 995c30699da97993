/*
 * Starts the engine and hands it two callbacks: one registers the scenes, then boots; the other
 * adds script verbs.
 */
#include "engine/app/platform.h"
#include "runtime/register_scenes.h"
#include "runtime/runtime.h"
#include "runtime/script_verbs.h"

int main(int argc, char** argv) {
  return engine::runMain(
      argc, argv,
      [](engine::App& app) {
        quov::registerScenes(app.scenes());
        quov::boot(app);
      },
      &quov::addScriptVerbs);
}
