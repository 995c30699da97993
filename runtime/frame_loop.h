#pragma once
// The per-frame listeners of the rooms: GameEnterFrame in the house, GameEnterFrame2 in
// the hospital and the prison.
namespace quov {

void GameEnterFrame();
void GameEnterFrame2();

// The hero's step in frames: the frame delta, bounded at three frames so that a hitch
// never carries him through a wall.
inline constexpr double kMaxHeroDelta = 3.0;

}  // namespace quov
