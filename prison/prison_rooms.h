#pragma once
// The prison: six rooms that the hero only walks through. No puzzle, item, trap or hint;
// the doors lead in pairs among the six and nowhere else. Each room is a row of the
// table below, built by the one room class.
#include <span>
#include <string_view>

#include "engine/scene/scene.h"
#include "runtime/room_scene.h"

namespace quov {

struct PrisonRoomLayout {
  RoomSetup setup;
  // The visiting room's chair, the chapter's only object.
  bool chair = false;
};

// The six rooms, the visiting room first.
std::span<const PrisonRoomLayout> prisonRooms();
// The row of a scene name; none for a scene that is not a prison room.
const PrisonRoomLayout* prisonRoom(std::string_view scene);

class PrisonRoom : public RoomScene {
 public:
  explicit PrisonRoom(const PrisonRoomLayout& layout);

  // The chair stands a little right of the centre, below it; only its lower part (its
  // legs on the floor) stops the hero, so he can pass behind its back.
  static constexpr engine::Point kChairAt{1, 100};
  static constexpr float kChairScale = 0.7f;
  static constexpr engine::Point kChairBody[] = {{-35, -10}, {35, -10}, {35, 45}, {-35, 45}};

 protected:
  void createObjects(engine::Group& levelBox) override;

 private:
  bool chair_;
};

// The factory of a prison room's scene, by its scene name.
engine::SceneFactory makePrisonScene(std::string_view scene);

}  // namespace quov
