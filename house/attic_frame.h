#pragma once
// The closed 800 × 622 frame of the attic and the basement: four walls and an upper
// door beyond the top wall that the hero never reaches. It only anchors the arrival
// point under the ladder or the hatch.
#include "runtime/room_scene.h"

namespace quov {

inline constexpr WallRect kAtticFrame[5] = {
    {"", -400, -217, 800, 40},      // top wall
    {"", -400, 306, 800, 40},       // bottom wall
    {"", -435, -311, 40, 622},      // left wall
    {"", 395, -311, 40, 622},       // right wall
    {"DoorUp", -220, -260, 80, 40},
};

}  // namespace quov
