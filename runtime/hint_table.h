#pragma once
// Which hint picture a room's state calls for. Rows of a scene are tried in order; the
// first whose condition holds names the hint.
#include <optional>
#include <span>
#include <string_view>

namespace quov {

struct GameState;

struct HintRow {
  enum class Test { Equal, NotEqual, Less, Always, GhostPresent };
  std::string_view scene;
  Test test;
  std::string_view global;  // a puzzle-state global, read through GameState::get
  int value;
  std::string_view hint;
};

std::span<const HintRow> hintTable();

// The hint for the scene in its current state, or none. ghostPresent tells whether
// the basement's ghost exists.
std::optional<std::string_view> findHint(const GameState& state, std::string_view scene,
                                         bool ghostPresent);

}  // namespace quov
