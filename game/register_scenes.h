#pragma once
// Every scene of the game, by module name, grouped by chapter: one table that the
// registry, the tests and the benchmarks all read.
#include <span>

#include "engine/scene/scene.h"

namespace quov {

enum class SceneKind { Screen, Room };

struct SceneEntry {
  const char* module;
  SceneKind kind;
  // A room's spawn key of a door it has: entered that way (as in play) the hero never
  // starts on a trap. None for a screen.
  const char* key;
  engine::SceneFactory make;
};
std::span<const SceneEntry> everyScene();

void registerScenes(engine::SceneManager& scenes);

// The rooms of everyScene() with their spawn keys. Tests and benchmarks go through
// them all.
struct RoomEntry {
  const char* room;
  const char* key;
};
std::span<const RoomEntry> everyRoom();
// The front-end screens of everyScene(), in its order.
std::span<const char* const> everyScreen();
}  // namespace quov
