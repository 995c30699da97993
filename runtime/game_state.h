#pragma once
// The shared game state: every global that rooms and screens read and write, under
// the names the rooms use. Rooms are rebuilt from it each time they are entered, so
// it is the player's whole progress; it is never stored.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/display/display_object.h"
#include "engine/display/text.h"
#include "engine/core/events.h"
#include "runtime/objects.h"

namespace engine {
class Random;
}

namespace quov {

// The engine's gesture id, as the joystick keeps it.
using TouchId = decltype(engine::TouchEvent::id);

// Everything createVariables puts back when a chapter starts or restarts. Each
// initialiser is the reset value; the drawn values are drawn over it.
struct ChapterState {
  // Puzzle state, 66 values grouped by the room that owns them. Most hold the frame
  // that shows the object's state; the element signs hold an angle in degrees.

  // bedroom (the older bedroom reads and writes them alike)
  int BED_FRAME = 1;
  int WOODLESTNICA_FRAME = 1;
  int SEIF_FRAME = 1;
  int ZERKALO_FRAME = 1;
  int LUK_FRAME = 1;
  // cherdak, the attic
  int GHOSTKARTINA_FRAME = 1;
  int KOZEL_FRAME = 1;
  int SVECHA1_FRAME = 1;
  int SVECHA2_FRAME = 1;
  int SVECHA3_FRAME = 1;
  int SVECHA4_FRAME = 1;
  int SVECHA5_FRAME = 0;
  // vanna, the bathroom
  int UNITAZ_FRAME = 1;
  int RAKOVINA_FRAME = 1;
  int BLOODPOL_FRAME = 1;
  // hall
  int SUNDUK_FRAME = 1;
  int HALLKARTINA_FRAME = 1;
  int HALLSVECHKA_FRAME = 1;
  int HALLSHKAF_FRAME = 1;
  int KRESLO_FRAME = 1;
  int TVSET_FRAME = 1;
  int LEFTKARTINATRUBI_FRAME = 1;
  // kitchen
  int HOLODILNIK_FRAME = 1;
  int SPICHKI_FRAME = 1;
  int KITCHENSHKAF_FRAME = 1;
  int STOLMEAT_FRAME = 1;
  int KARTINATRUBI_FRAME = 1;
  // prihogka, the entrance hall
  int RESHETKAKONTROL_FRAME = 1;
  int RESHETKA_FRAME = 1;
  int VESHALKA_FRAME = 1;
  int HANDTEST_FRAME = 1;
  int PIKI1_FRAME = 1;
  int PIKI2_FRAME = 1;
  int PIKI3_FRAME = 1;
  int PRIHOGKASHKAF_FRAME = 1;
  int GROB_FRAME = 1;
  // podval, the basement
  int SKELET_FRAME = 1;
  int GHOST_FRAME = 1;
  int PUZZLEPODVAL_FRAME = 1;
  // garden
  int PUZZLEGARDEN_FRAME = 1;
  int KOTEL_FRAME = 1;
  int TREE_FRAME = 1;
  // hospitalPrihogka
  int FEARDOOR_FRAME = 1;
  // hospitalHall; KARTINA_DAY_NIGHT_FRAME is drawn, then the hall flips it on each build
  int VANTUZ_FRAME = 1;
  int BRAINCRUSHER_FRAME = 1;
  int DIVANRAT_FRAME = 1;
  int DOC_FRAME = 1;
  int KARTINA_DAY_NIGHT_FRAME = 1;
  // hospitalOperate
  int HOLODHOSPITAL_FRAME = 1;
  int OPERATESTOL_FRAME = 1;
  int SOSKA_FRAME = 1;
  int STRELKI_FRAME = 0;
  // hospitalProhod
  int ZANAVESFIRE_FRAME = 1;
  int PUZZLEELEMENT_FRAME = 1;
  int DOORKOZEL_FRAME = 1;
  // hospitalVanna
  int ZANAVESWATER_FRAME = 1;
  int ICOAIRELEMENT_FRAME = 1;
  int VANNADEATH_FRAME = 1;
  // hospitalReanim
  int CLOCKHOSPITAL_FRAME = 1;
  // Drawn by createVariables and never written by a room: the element signs' angles
  // (four different ones of 45, 90, ..., 315) and the rat's code (each 2 to 10).
  int FIRE_ELEMENT_FRAME = 0;
  int WATER_ELEMENT_FRAME = 0;
  int AIR_ELEMENT_FRAME = 0;
  int GROUND_ELEMENT_FRAME = 0;
  int RATNUMBER1_FRAME = 0;
  int RATNUMBER2_FRAME = 0;
  int RATNUMBER3_FRAME = 0;

  // Window state: OKNO is 1 while a close-up, the yes/no dialog or a hint is open;
  // OKNO_TYPE is what the dialog asks, "exit" or "podskazka".
  int OKNO = 0;
  std::string OKNO_TYPE = "exit";
  // The spawn pair, written by the room the hero leaves, read by the next hero.
  std::string HEROspawnXY = "coordinates";
  int HEROspawnXscale = 1;
  // inventory1ICO to inventory7ICO (inventoryICO[0] is inventory1ICO): the item name
  // each slot holds, the only part of the inventory that outlives a room. An empty slot
  // is none rather than "", so "no item" can never be mistaken for an item name and
  // every reader has to say what it does with an empty slot.
  std::array<std::optional<std::string>, 7> inventoryICO{};
  // Set by each room when its module is loaded.
  std::optional<std::string> sceneName;
  // The touch that holds the joystick.
  std::optional<TouchId> CONTROL_CIRCLE_TOUCH_ID;
  // Footsteps left before the next creak (drawn, 10 to 30), and the footstep latch.
  int HORROR_SOUND = 0;
  int soundStep = 0;
  // The millisecond clock at the last getDeltaTime.
  double runtime = 0;
  // The element draws' working list; after createVariables, the three angles not drawn.
  std::vector<int> tableElementsAngle;
};

// References to the current room's objects, cleared by createVariables and set again
// by the next room's create and hero constructor.
// They are weak: each reads as none once its room has been removed.
struct RoomObjectRefs {
  engine::Ref<engine::Circle> HeroCircle;
  engine::Ref<GameButton> btnPodskazka;
  engine::Ref<engine::Group> EffectsGroup;
  engine::Ref<engine::Group> levelBox;
  engine::Ref<engine::Rect> DoorUp, DoorDown, DoorRight, DoorLeft;
  engine::Ref<GhostSprite> ghost;
  engine::Ref<GameButton> btnCloseWindow;
  engine::Ref<engine::Image> PODSKAZKA;
  engine::Ref<engine::Circle> ControlCircle, TouchCircle;
  engine::Ref<GameButton> btnRuka;
  engine::Ref<engine::Text> TextDebug;
  // inventory[0] is inventory1.
  std::array<engine::Ref<InventorySlot>, 7> inventory;
  // The current room's objects drawn in depth order.
  std::vector<engine::Ref<engine::DisplayObject>> sortTable;
};

// The player's choices, kept in the settings store between launches. The initialisers
// are the defaults in force when the store cannot be read.
struct Settings {
  int SOUND = 1;         // 1: sound effects play
  int MUSIC = 1;         // 1: the looping music plays
  std::string LANGUAGE;  // a language code; empty until one is chosen
  int VIBRATE = 1;       // stored and read; nothing consults it
  int COINS = 1;         // stored and read; nothing consults it
};

// A global's value as the name table hands it out; monostate is none.
using Value = std::variant<std::monostate, int, TouchId, double, std::string>;
// "none", a decimal integer, the shortest exact decimal of a number, or the text itself.
std::string toText(const Value& value);

struct GameState : ChapterState, RoomObjectRefs, Settings {
  // The scene the transit scene opens next; createVariables leaves it alone.
  std::optional<std::string> ROOM_LOAD;
  // Left alone by createVariables: the next room's create replaces them.
  engine::Ref<HeroSprite> HERO;
  engine::Ref<engine::Group> MenuGroup;
  engine::Ref<engine::Image> MASK;

  // Any scalar global by its name, for the test scripts and the hint table; nullopt
  // for a name that is not one.
  std::optional<Value> get(std::string_view name) const;
  // Sets a scalar global from text as a script writes it: integers and numbers in
  // decimal, texts as they stand, "none" for an optional one. False, changing nothing,
  // for an unknown name or text that is not of the global's type.
  bool set(std::string_view name, std::string_view text);
  // Every name that get and set know, in a fixed order.
  static const std::vector<std::string_view>& names();
};

// Resets the whole chapter state and the room references, drawing in a fixed order
// from the generator: the four element angles, the rat's three numbers,
// KARTINA_DAY_NIGHT_FRAME, HORROR_SOUND. Settings and ROOM_LOAD stay as they are.
void createVariables(GameState& state, engine::Random& random);

// Frames of 1/60 s since the previous call (or since the reset, when runtime is 0),
// unrounded; stores nowMs (milliseconds since the application started) in runtime.
double getDeltaTime(GameState& state, double nowMs);

}  // namespace quov
