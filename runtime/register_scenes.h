#pragma once
// Every scene of the game, by module name, grouped by chapter.
namespace engine {
class SceneManager;
}

namespace quov {
void registerScenes(engine::SceneManager& scenes);
}
