#include "engine/app/platform.h"
#include "engine/testing/script.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"
#include "game/script_verbs.h"
#include "screens/screen_verbs.h"

int main(int argc, char** argv) {
  return engine::runMain(
      argc, argv,
      [](engine::App& app) {
        quov::registerScenes(app.scenes());
        quov::boot(app);
      },
      [](engine::testing::Script& script) {
        quov::addScriptVerbs(script);
        quov::addScreenVerbs(script);
      });
}
