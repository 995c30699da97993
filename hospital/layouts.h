#pragma once
// The wall-and-door layouts of the hospital's rooms, one table per room, named after it.
// The prison is built on five of these rooms and takes its layouts from here.
#include "runtime/room_scene.h"

namespace quov {

// The entry room: one doorway, 112 wide, in the top wall, with DoorUp behind it.
inline constexpr WallRect kHospitalPrihogkaWalls[] = {
    {"", -400, -217, 345, 40},
    {"DoorUp", -55, -311, 110, 105},
    {"", 57, -217, 345, 40},
    {"", -440, 303, 880, 40},
    {"", -435, -311, 40, 622},
    {"", 395, -311, 40, 622},
};

// The hall: the house's four-door frame, but its side doors' top edge lies 20 content
// units below the scaled -30 whatever the scale, where the house has a scaled -10.
inline constexpr WallRect kHospitalHallWalls[] = {
    {"", -480, -320, 430, 128},
    {"DoorUp", -40, -320, 80, 105},
    {"", 51, -320, 430, 128},
    {"", -480, 264, 420, 100},
    {"DoorDown", -40, 310, 80, 40},
    {"", 51, 264, 420, 100},
    {"", -480, -320, 80, 300},
    {"DoorLeft", -480, -30, 20, 60, 20},
    {"", -480, 60, 80, 300},
    {"", 400, -320, 80, 300},
    {"DoorRight", 460, -30, 20, 60, 20},
    {"", 400, 60, 80, 300},
};

// The operating room: one door, in the gap of the right wall (y +9 to +96).
inline constexpr WallRect kHospitalOperateWalls[] = {
    {"", -476, -217, 952, 40},
    {"", -476, 323, 952, 40},
    {"", -511, -331, 40, 662},
    {"", 396, -331, 80, 340},
    {"DoorRight", 456, -30, 20, 80, 50},
    {"", 396, 96, 80, 270},
};

}  // namespace quov
