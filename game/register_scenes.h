#pragma once
// Every scene of the game, by module name, grouped by chapter.
#include <span>

namespace engine {
class SceneManager;
}

namespace quov {
void registerScenes(engine::SceneManager& scenes);

// Every room with the spawn key of a door it has: entered that way (as in play) the
// hero never starts on a trap. Tests and benchmarks go through them all.
struct RoomEntry {
  const char* room;
  const char* key;
};
std::span<const RoomEntry> everyRoom();
// Every front-end screen, in the order the registry lists them.
std::span<const char* const> everyScreen();
}  // namespace quov
