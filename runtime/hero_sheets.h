#pragma once
// The hero's ten image sheets, built once at start-up and shared by every room.
#include <memory>
#include <vector>

#include "engine/display/image.h"

namespace quov {

struct SheetWithSequences {
  std::shared_ptr<const engine::ImageSheet> sheet;
  std::vector<engine::Sequence> sequences;
};

struct HeroSheets {
  SheetWithSequences heroSet, heroHospitalSet, heroPrisonSet, heroSleepSet;
  SheetWithSequences heroDeadSet, heroDeadRazrezSet, heroDownSet, shupalciSet;
  SheetWithSequences heroRazrez2Set, heroSoskaSet;
};

HeroSheets buildHeroSheets();

}  // namespace quov
