#include "runtime/register_scenes.h"

namespace quov {

void registerScenes(engine::SceneManager& scenes) {
  (void)scenes;
}

}  // namespace quov
