#include "runtime/register_scenes.h"

#include "engine/scene/scene.h"
#include "runtime/bedroom.h"

namespace quov {

void registerScenes(engine::SceneManager& scenes) {
  // Chapter 1: the house
  scenes.add("bedroom", engine::makeScene<Bedroom>());
}

}  // namespace quov
