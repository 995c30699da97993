#include "engine/app/app.h"
#include "engine/app/platform.h"
#include "runtime/register_scenes.h"

int main(int argc, char** argv) {
  // Until the game's start-up exists this opens an empty stage.
  return engine::runMain(argc, argv, [](engine::App& app) { quov::registerScenes(app.scenes()); });
}
