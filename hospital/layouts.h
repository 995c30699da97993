#pragma once
// The wall-and-door layouts of the hospital rooms, one table per room, in the order the
// rooms build them: top-left corner as an offset from the room's centre and a size, in
// design units. The prison reuses five of these rooms' backgrounds and layouts, so they
// live here rather than in the rooms.
#include "runtime/room_scene.h"

namespace quov {

// hospitalPrihogka: one doorway, 112 wide, in the top wall, with DoorUp behind it.
inline constexpr WallRect kHospitalPrihogkaWalls[] = {
    {"", -400, -217, 345, 40},
    {"DoorUp", -55, -311, 110, 105},
    {"", 57, -217, 345, 40},
    {"", -440, 303, 880, 40},
    {"", -435, -311, 40, 622},
    {"", 395, -311, 40, 622},
};

// hospitalHall: the house's four-door frame, but its side doors' top edge lies 20 content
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

// hospitalOperate: one door, in the gap of the right wall (y +9 to +96).
inline constexpr WallRect kHospitalOperateWalls[] = {
    {"", -476, -217, 952, 40},
    {"", -476, 323, 952, 40},
    {"", -511, -331, 40, 662},
    {"", 396, -331, 80, 340},
    {"DoorRight", 456, -30, 20, 80, 50},
    {"", 396, 96, 80, 270},
};

// hospitalVanna: one door, a recess 88 deep in the left wall.
inline constexpr WallRect kHospitalVannaWalls[] = {
    {"", -476, -230, 952, 40},
    {"", -476, 323, 952, 40},
    {"", -476, -331, 88, 343},
    {"DoorLeft", -476, 21, 20, 80},
    {"", -476, 100, 88, 260},
    {"", 474, -331, 40, 662},
};

// hospitalProhod: the narrow corridor, a door at each end.
inline constexpr WallRect kHospitalProhodWalls[] = {
    {"", -246, -245, 188, 40},
    {"DoorUp", -55, -331, 110, 105},
    {"", 59, -245, 180, 40},
    {"", -246, 265, 180, 40},
    {"DoorDown", -55, 320, 103, 50},
    {"", 64, 265, 180, 40},
    {"", -281, -331, 45, 662},
    {"", 236, -331, 40, 662},
};

// hospitalReanim: a dead end, its only door at the bottom.
inline constexpr WallRect kHospitalReanimWalls[] = {
    {"", -388.5f, -245, 790, 40},
    {"", -388.5f, 260, 317, 40},
    {"DoorDown", -65, 310, 120, 40},
    {"", 64, 260, 320, 40},
    {"", -423.5f, -331, 40, 662},
    {"", 383.5f, -331, 40, 662},
};

}  // namespace quov
