#include "game/register_scenes.h"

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

void registerScenes(engine::SceneManager& scenes) {
  // Front-end screens
  scenes.add("loading", engine::makeScene<Loading>());
  scenes.add("language", engine::makeScene<Language>());
  scenes.add("gdpr", engine::makeScene<Gdpr>());
  scenes.add("gdpr2", engine::makeScene<Gdpr2>());
  scenes.add("logo", engine::makeScene<Logo>());
  scenes.add("info1", makePromoScene(1));
  scenes.add("info2", makePromoScene(2));
  scenes.add("info3", makePromoScene(3));
  scenes.add("info4", makePromoScene(4));
  scenes.add("info5", makePromoScene(5));
  scenes.add("menu", engine::makeScene<Menu>());
  scenes.add("choose", engine::makeScene<Choose>());
  scenes.add("intro", makeStoryScene(1));
  scenes.add("intro2", makeStoryScene(2));
  scenes.add("intro3", makeStoryScene(3));
  scenes.add("gameOver", [] { return std::make_unique<GameOver>("gameOver", "bedroom"); });
  scenes.add("gameOver2", [] { return std::make_unique<GameOver>("gameOver2", "hospitalPrihogka"); });
  scenes.add("end", makeEndingScene(1));
  scenes.add("endPart2", makeEndingScene(2));
  scenes.add("end2Part2", makeEndingScene(3));

  // Chapter 1: the house
  scenes.add("bedroom", engine::makeScene<Bedroom>());
  scenes.add("garden", engine::makeScene<Garden>());
  scenes.add("hall", engine::makeScene<Hall>());
  scenes.add("kitchen", engine::makeScene<Kitchen>());
  scenes.add("bedroom OLD", engine::makeScene<BedroomOld>());
  scenes.add("podval", engine::makeScene<Podval>());
  scenes.add("prihogka", engine::makeScene<Prihogka>());
  scenes.add("vanna", engine::makeScene<Vanna>());
  scenes.add("cherdak", engine::makeScene<Cherdak>());

  // Chapter 2: the hospital
  scenes.add("hospitalPrihogka", engine::makeScene<HospitalPrihogka>());
  scenes.add("hospitalHall", engine::makeScene<HospitalHall>());
  scenes.add("hospitalOperate", engine::makeScene<HospitalOperate>());
  scenes.add("hospitalVanna", engine::makeScene<HospitalVanna>());
  scenes.add("hospitalProhod", engine::makeScene<HospitalProhod>());
  scenes.add("hospitalReanim", engine::makeScene<HospitalReanim>());

  // Chapter 3: the prison
  scenes.add("prisonTalk", makePrisonScene("prisonTalk"));
  scenes.add("prisonHall", makePrisonScene("prisonHall"));
  scenes.add("prisonMedpunkt", makePrisonScene("prisonMedpunkt"));
  scenes.add("prisonKapkan", makePrisonScene("prisonKapkan"));
  scenes.add("prisonKorridor", makePrisonScene("prisonKorridor"));
  scenes.add("prisonElectro", makePrisonScene("prisonElectro"));
}

std::span<const RoomEntry> everyRoom() {
  static const RoomEntry rooms[] = {
      {"bedroom", "coordinates"}, {"bedroom OLD", "coordinates"}, {"cherdak", "lestnicavcherdak"},
      {"garden", "up"}, {"hall", "down"}, {"kitchen", "right"}, {"podval", "up"},
      {"prihogka", "left"}, {"vanna", "up"}, {"hospitalPrihogka", "coordinates"},
      {"hospitalHall", "down"}, {"hospitalOperate", "right"}, {"hospitalProhod", "down"},
      {"hospitalReanim", "down"}, {"hospitalVanna", "left"}, {"prisonTalk", "coordinates"},
      {"prisonHall", "up"}, {"prisonMedpunkt", "up"}, {"prisonKapkan", "right"},
      {"prisonKorridor", "left"}, {"prisonElectro", "down"}};
  return rooms;
}

std::span<const char* const> everyScreen() {
  static const char* const screens[] = {
      "loading", "language", "gdpr",  "gdpr2",  "logo",   "info1",    "info2",
      "info3",   "info4",    "info5", "menu",   "choose", "intro",    "intro2",
      "intro3",  "gameOver", "gameOver2", "end", "endPart2", "end2Part2"};
  return screens;
}

}  // namespace quov
