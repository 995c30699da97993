#include "runtime/hero.h"

#include <string_view>

#include "engine/app/app.h"
#include "engine/physics/physics.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

// Where a spawn key puts the figure's centre, from the door it names (top-left
// anchored). None when the room lacks that door or the constructor doesn't know the key.
std::optional<Point> spawnPoint(std::string_view key, bool house) {
  GameState& g = G();
  const float s = SCALE();
  auto door = [](const engine::Ref<engine::Rect>& r) { return r.get(); };
  if (key == "up") {
    if (auto* d = door(g.DoorUp)) return Point{d->x + d->width / 2, d->y + 120 * s};
  } else if (key == "down") {
    if (auto* d = door(g.DoorDown)) return Point{d->x + d->width / 2, d->y - 80 * s};
  } else if (key == "left") {
    if (auto* d = door(g.DoorLeft)) return Point{d->x + 100 * s, d->y + 10 * s};
  } else if (key == "right") {
    if (auto* d = door(g.DoorRight)) return Point{d->x - 80 * s, d->y + 10 * s};
  } else if (house && key == "podvalLestnica") {
    if (auto* d = door(g.DoorDown)) return Point{d->x + 300 * s, d->y - 240 * s};
  } else if (house && key == "lukvbedroom") {
    if (auto* d = door(g.DoorUp)) return Point{d->x - 90 * s, d->y + 140 * s};
  } else if (house && key == "lestnicavcherdak") {
    if (auto* d = door(g.DoorUp)) return Point{d->x + 40 * s, d->y + 120 * s};
  }
  return std::nullopt;
}

void build(const SheetWithSequences& walking, std::optional<Point> point, bool house) {
  GameState& g = G();
  auto* level = g.levelBox.get();
  if (!level) return;
  const float s = SCALE();

  auto hero = std::make_unique<HeroSprite>(walking.sheet, walking.sequences);
  hero->startScale = 0.4f * s;
  hero->xScale = hero->startScale * static_cast<float>(g.HEROspawnXscale);
  hero->yScale = hero->startScale;
  std::optional<Point> at;
  if (g.HEROspawnXY == "coordinates") {
    at = point;
  } else {
    at = spawnPoint(g.HEROspawnXY, house);
  }
  // A key whose door this room lacks falls back on the room's start point, then the
  // centre, so the hero never appears inside a wall at the world's origin.
  if (!at) at = point;
  if (!at) at = Point{static_cast<float>(M().WIDTH / 2), static_cast<float>(M().HEIGHT / 2)};
  hero->x = at->x;
  hero->y = at->y;
  hero->name = "HERO";
  hero->KILL = 0;
  hero->speed = 3 * s;
  hero->setSequence("stand");

  auto circle = std::make_unique<engine::Circle>(15);
  circle->x = hero->x;
  circle->y = hero->y + 35 * s;
  circle->isVisible = false;
  circle->fill = engine::Paint::none();
  circle->name = "HeroCircle";
  auto& c = static_cast<engine::Circle&>(level->insert(std::move(circle)));
  app().physics().addBody(c,
                          {.type = engine::BodyDef::Type::Dynamic, .density = 0.1f,
                           .friction = 0.1f, .bounce = 0.1f, .isBullet = true},
                          engine::BodyShape::circle(15));
  g.HeroCircle = c;
  auto& h = static_cast<HeroSprite&>(level->insert(std::move(hero)));
  g.sortTable.push_back(h);
  g.HERO = h;
}
}  // namespace

void createHERO(std::optional<Point> point) { build(rt().sheets.heroSet, point, true); }
void createHERO2(std::optional<Point> point) { build(rt().sheets.heroHospitalSet, point, false); }
void createHERO3(std::optional<Point> point) { build(rt().sheets.heroPrisonSet, point, false); }

}  // namespace quov
