/*
 * Holds one table of the game's scenes and derives everything else from it. registerScenes hands
 * each name and factory to the scene manager, while everyRoom and everyScreen filter the same
 * table by kind, so a scene added to the table reaches all three. The table and the filtered lists
 * are function statics, built on first use and unchanged afterwards, which keeps the returned
 * spans valid for callers.
 */
#include "game/register_scenes.h"

#include <vector>

#include "engine/scene/scene.h"
#include "house/garden.h"
#include "hospital/hospital_hall.h"
#include "hospital/hospital_operate.h"
#include "hospital/hospital_prihogka.h"
#include "hospital/hospital_prohod.h"
#include "hospital/hospital_reanim.h"
#include "hospital/hospital_vanna.h"
#include "house/bedroom_old.h"
#include "house/cherdak.h"
#include "house/podval.h"
#include "house/hall.h"
#include "house/kitchen.h"
#include "house/prihogka.h"
#include "house/vanna.h"
#include "prison/prison_rooms.h"
#include "house/bedroom.h"
#include "screens/choose.h"
#include "screens/ending.h"
#include "screens/game_over.h"
#include "screens/gdpr.h"
#include "screens/gdpr2.h"
#include "screens/language.h"
#include "screens/loading.h"
#include "screens/logo.h"
#include "screens/menu.h"
#include "screens/promo_screen.h"
#include "screens/story_screen.h"

namespace quov {

namespace {

// A screen has no entry key, so the field is null; code that walks the whole table must look at
// kind before it reads key as text.
SceneEntry screen(const char* module, engine::SceneFactory make) {
  return {module, SceneKind::Screen, nullptr, std::move(make)};
}
// Takes a key beside the module name, which everyRoom passes on with it. The strings are kept as
// bare pointers, so they must outlive the table, as the literals below do.
SceneEntry room(const char* module, const char* key, engine::SceneFactory make) {
  return {module, SceneKind::Room, key, std::move(make)};
}

}  // namespace

// The order of the rows is the order in which scenes are registered and in which rooms and screens
// are listed.
std::span<const SceneEntry> everyScene() {
  // Each row holds a factory and not a scene, so building the table creates no scene objects. One
  // class or maker can serve several rows: GameOver appears twice, with "bedroom" and
  // "hospitalPrihogka" as its second argument, and the prison rooms share a maker that is told the
  // room's name. In those rows the name is written twice, and both copies must be changed
  // together. Names must match exactly, spaces included: "bedroom" and "bedroom OLD" are separate
  // scenes.
  static const SceneEntry scenes[] = {
      // Front-end screens
      screen("loading", engine::makeScene<Loading>()),
      screen("language", engine::makeScene<Language>()),
      screen("gdpr", engine::makeScene<Gdpr>()),
      screen("gdpr2", engine::makeScene<Gdpr2>()),
      screen("logo", engine::makeScene<Logo>()),
      screen("info1", makePromoScene(1)),
      screen("info2", makePromoScene(2)),
      screen("info3", makePromoScene(3)),
      screen("info4", makePromoScene(4)),
      screen("info5", makePromoScene(5)),
      screen("menu", engine::makeScene<Menu>()),
      screen("choose", engine::makeScene<Choose>()),
      screen("intro", makeStoryScene(1)),
      screen("intro2", makeStoryScene(2)),
      screen("intro3", makeStoryScene(3)),
      screen("gameOver", [] { return std::make_unique<GameOver>("gameOver", "bedroom"); }),
      screen("gameOver2", [] { return std::make_unique<GameOver>("gameOver2", "hospitalPrihogka"); }),
      screen("end", makeEndingScene(1)),
      screen("endPart2", makeEndingScene(2)),
      screen("end2Part2", makeEndingScene(3)),

      // Chapter 1: the house
      room("bedroom", "coordinates", engine::makeScene<Bedroom>()),
      room("bedroom OLD", "coordinates", engine::makeScene<BedroomOld>()),
      room("cherdak", "lestnicavcherdak", engine::makeScene<Cherdak>()),
      room("garden", "up", engine::makeScene<Garden>()),
      room("hall", "down", engine::makeScene<Hall>()),
      room("kitchen", "right", engine::makeScene<Kitchen>()),
      room("podval", "up", engine::makeScene<Podval>()),
      room("prihogka", "left", engine::makeScene<Prihogka>()),
      room("vanna", "up", engine::makeScene<Vanna>()),

      // Chapter 2: the hospital
      room("hospitalPrihogka", "coordinates", engine::makeScene<HospitalPrihogka>()),
      room("hospitalHall", "down", engine::makeScene<HospitalHall>()),
      room("hospitalOperate", "right", engine::makeScene<HospitalOperate>()),
      room("hospitalProhod", "down", engine::makeScene<HospitalProhod>()),
      room("hospitalReanim", "down", engine::makeScene<HospitalReanim>()),
      room("hospitalVanna", "left", engine::makeScene<HospitalVanna>()),

      // Chapter 3: the prison
      room("prisonTalk", "coordinates", makePrisonScene("prisonTalk")),
      room("prisonHall", "up", makePrisonScene("prisonHall")),
      room("prisonMedpunkt", "up", makePrisonScene("prisonMedpunkt")),
      room("prisonKapkan", "right", makePrisonScene("prisonKapkan")),
      room("prisonKorridor", "left", makePrisonScene("prisonKorridor")),
      room("prisonElectro", "down", makePrisonScene("prisonElectro")),
  };
  return scenes;
}

// The start-up in main.cpp calls this before boot, so the scenes are known by the time the game
// starts. The rows are const, so the table keeps its own factories and can be registered again
// with another manager, as when a second harness is made.
void registerScenes(engine::SceneManager& scenes) {
  for (const SceneEntry& e : everyScene()) scenes.add(e.module, e.make);
}

std::span<const RoomEntry> everyRoom() {
  // The lambda runs once, on the first call, and later calls return the same list. The vector is
  // const, so its storage does not move under a span handed out earlier. The entries copy the name
  // and key pointers, not the text.
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> out;
    for (const SceneEntry& e : everyScene()) {
      if (e.kind == SceneKind::Room) out.push_back({e.module, e.key});
    }
    return out;
  }();
  return rooms;
}

std::span<const char* const> everyScreen() {
  // Built in the same way as the room list, but it keeps just the names, since a screen's key is
  // null. A scene of some new kind would appear in neither list, though registerScenes would still
  // add it.
  static const std::vector<const char*> screens = [] {
    std::vector<const char*> out;
    for (const SceneEntry& e : everyScene()) {
      if (e.kind == SceneKind::Screen) out.push_back(e.module);
    }
    return out;
  }();
  return screens;
}

}  // namespace quov
