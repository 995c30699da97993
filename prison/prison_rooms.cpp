#include "prison/prison_rooms.h"

#include <memory>

#include "engine/display/image.h"
#include "hospital/layouts.h"

namespace quov {
namespace {
using engine::Point;

// The visiting room: a barrier across the picture's upper part keeps the hero in the
// band below it; the side walls run over the picture's full height, the left one 35
// outside the picture, the right one 5 inside it.
constexpr WallRect kPrisonTalkWalls[] = {
    {"", -328.5f, -45, 700, 40},
    {"", -328.5f, 260, 270, 40},
    {"DoorDown", -65, 310, 130, 40},
    {"", 55, 260, 320, 40},
    {"", -363.5f, -386, 40, 772},
    {"", 323.5f, -386, 40, 772},
};

// The corridor is the hospital bathroom's layout with a doorway cut into its top wall:
// two walls 128 high in place of the one, DoorUp in the gap between them.
constexpr WallRect kPrisonKorridorWalls[] = {
    {"", -476, -331, 420, 128},
    {"DoorUp", -43, -331, 95, 105},
    {"", 65, -331, 430, 128},
    {"", -476, 323, 952, 40},
    {"", -476, -331, 88, 343},
    {"DoorLeft", -476, 21, 20, 80},
    {"", -476, 100, 88, 260},
    {"", 474, -331, 40, 662},
};

constexpr DoorExit kTalkExits[] = {{"DoorDown", "prisonHall"}};
constexpr DoorExit kHallExits[] = {{"DoorUp", "prisonTalk"},
                                   {"DoorDown", "prisonMedpunkt"},
                                   {"DoorLeft", "prisonKapkan"},
                                   {"DoorRight", "prisonKorridor"}};
constexpr DoorExit kMedpunktExits[] = {{"DoorUp", "prisonHall"}};
constexpr DoorExit kKapkanExits[] = {{"DoorRight", "prisonHall"}};
constexpr DoorExit kKorridorExits[] = {{"DoorUp", "prisonElectro"}, {"DoorLeft", "prisonHall"}};
constexpr DoorExit kElectroExits[] = {{"DoorDown", "prisonKorridor"}};

// What every prison room shares: the prison hero and the hand's reach. The centre is the
// start point unless a room says otherwise; a spawn key naming a door the room lacks
// (the visiting room entered with "up", "left" or "right") falls back on it too.
RoomSetup prisonSetup(RoomSetup s) {
  s.hero = HeroKind::Prison;
  s.reach = 120;
  if (!s.start) s.start = Point{0, 0};
  return s;
}

const PrisonRoomLayout kRooms[] = {
    {prisonSetup({.scene = "prisonTalk",
                  .background = "fonPrisonTalk.png",
                  .sheetWidth = 657,
                  .sheetHeight = 772,
                  .stepX = 131,
                  .stepY = 154,
                  .walls = kPrisonTalkWalls,
                  .exits = kTalkExits,
                  .drawBodies = true}),
     true},
    // The hub stands on the hospital hall's four-door frame, side doors included.
    {prisonSetup({.scene = "prisonHall",
                  .background = "fonHospitalHall.png",
                  .walls = kHospitalHallWalls,
                  .exits = kHallExits,
                  .drawBodies = true})},
    // The first-aid room is the hospital entrance without its furniture. Like that room
    // it hides the advert banner when shown; no game-over screen leads here, so the
    // respawn music never starts in it.
    {prisonSetup({.scene = "prisonMedpunkt",
                  .background = "fonHospitalPrihogka.png",
                  .sheetWidth = 800,
                  .sheetHeight = 622,
                  .stepX = 160,
                  .stepY = 124,
                  .walls = kHospitalPrihogkaWalls,
                  .exits = kMedpunktExits,
                  .start = Point{0, 150},
                  .drawBodies = true,
                  .respawnAfter = "gameOver2"})},
    {prisonSetup({.scene = "prisonKapkan",
                  .background = "fonHospitalOperate.png",
                  .sheetWidth = 952,
                  .sheetHeight = 662,
                  .stepX = 190,
                  .stepY = 132,
                  .walls = kHospitalOperateWalls,
                  .exits = kKapkanExits})},
    {prisonSetup({.scene = "prisonKorridor",
                  .background = "fonHospitalVanna.png",
                  .sheetWidth = 952,
                  .sheetHeight = 662,
                  .stepX = 190,
                  .stepY = 132,
                  .walls = kPrisonKorridorWalls,
                  .exits = kKorridorExits,
                  .drawBodies = true})},
    {prisonSetup({.scene = "prisonElectro",
                  .background = "fonHospitalReanim.png",
                  .sheetWidth = 777,
                  .sheetHeight = 662,
                  .stepX = 155,
                  .stepY = 132,
                  .walls = kHospitalReanimWalls,
                  .exits = kElectroExits,
                  .drawBodies = true})},
};
}  // namespace

std::span<const PrisonRoomLayout> prisonRooms() { return kRooms; }

const PrisonRoomLayout* prisonRoom(std::string_view scene) {
  for (const PrisonRoomLayout& r : kRooms) {
    if (r.setup.scene == scene) return &r;
  }
  return nullptr;
}

PrisonRoom::PrisonRoom(const PrisonRoomLayout& layout)
    : RoomScene(layout.setup), chair_(layout.chair) {}

void PrisonRoom::createObjects(engine::Group& level) {
  if (!chair_) return;
  auto& chair = level.add<engine::Image>("stulPrisonTalk.png", 84, 100);
  chair.name = "stulPrisonTalk";
  Point at = centre(kChairAt.x, kChairAt.y);
  chair.x = at.x;
  chair.y = at.y;
  chair.setScale(kChairScale * S());
  addPolygonBody(chair, kChairBody, kChairScale * S());
  addToSort(chair);
}

engine::SceneFactory makePrisonScene(std::string_view scene) {
  const PrisonRoomLayout* layout = prisonRoom(scene);
  return [layout] { return std::make_unique<PrisonRoom>(*layout); };
}

}  // namespace quov
