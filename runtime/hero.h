#pragma once
// The hero's construction: the sprite HERO and his physics circle HeroCircle, placed by
// the spawn key the last room wrote.
#include <optional>

#include "engine/core/geometry.h"

namespace quov {

// point: the room's start point in levelBox coordinates, used for "coordinates".
void createHERO(std::optional<engine::Point> point = std::nullopt);   // the house
void createHERO2(std::optional<engine::Point> point = std::nullopt);  // the hospital
void createHERO3(std::optional<engine::Point> point = std::nullopt);  // the prison

}  // namespace quov
