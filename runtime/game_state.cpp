/*
 * Gives the scalar globals a lookup by name and resets the chapter. A single static table pairs
 * each name with a pointer to its member or with an inventory slot; get, set and names all work
 * from it, and a visitor picks the handling by the member's type. createVariables replaces the
 * chapter and room parts of the state, then draws the random values over the defaults.
 * getDeltaTime keeps its clock in that same chapter state, so a reset also restarts it.
 */
#include "runtime/game_state.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "engine/core/random.h"

namespace quov {
namespace {

// The slots are array elements, which a pointer to member cannot name, so they carry a zero-based
// index into inventoryICO instead: inventory4ICO is index 3.
struct InventoryName {
  int index;
};

using Field = std::variant<int GameState::*, double GameState::*, std::string GameState::*,
                           std::optional<std::string> GameState::*,
                           std::optional<TouchId> GameState::*, InventoryName>;

// The name is a view, not a copy; it stays valid because the entries are built from string
// literals.
struct Entry {
  std::string_view name;
  Field field;
};

// Members live in GameState's bases; the casts pin each one to its alternative.
template <typename M, typename Base>
Field member(M Base::*p) {
  return static_cast<M GameState::*>(p);
}

// Builds the text and the member pointer from one token, so a name cannot drift away from the
// field it stands for.
#define QUOV_FIELD(n) Entry{#n, member(&GameState::n)}

// Built on first use and constant afterwards, so pointers to its entries stay valid. A scalar
// added to GameState needs a line here as well, or get and set treat its name as unknown. The
// order of the lines is the order names() reports.
const std::vector<Entry>& table() {
  static const std::vector<Entry> entries = {
      QUOV_FIELD(BED_FRAME),
      QUOV_FIELD(WOODLESTNICA_FRAME),
      QUOV_FIELD(SEIF_FRAME),
      QUOV_FIELD(ZERKALO_FRAME),
      QUOV_FIELD(LUK_FRAME),
      QUOV_FIELD(GHOSTKARTINA_FRAME),
      QUOV_FIELD(KOZEL_FRAME),
      QUOV_FIELD(SVECHA1_FRAME),
      QUOV_FIELD(SVECHA2_FRAME),
      QUOV_FIELD(SVECHA3_FRAME),
      QUOV_FIELD(SVECHA4_FRAME),
      QUOV_FIELD(SVECHA5_FRAME),
      QUOV_FIELD(UNITAZ_FRAME),
      QUOV_FIELD(RAKOVINA_FRAME),
      QUOV_FIELD(BLOODPOL_FRAME),
      QUOV_FIELD(SUNDUK_FRAME),
      QUOV_FIELD(HALLKARTINA_FRAME),
      QUOV_FIELD(HALLSVECHKA_FRAME),
      QUOV_FIELD(HALLSHKAF_FRAME),
      QUOV_FIELD(KRESLO_FRAME),
      QUOV_FIELD(TVSET_FRAME),
      QUOV_FIELD(LEFTKARTINATRUBI_FRAME),
      QUOV_FIELD(HOLODILNIK_FRAME),
      QUOV_FIELD(SPICHKI_FRAME),
      QUOV_FIELD(KITCHENSHKAF_FRAME),
      QUOV_FIELD(STOLMEAT_FRAME),
      QUOV_FIELD(KARTINATRUBI_FRAME),
      QUOV_FIELD(RESHETKAKONTROL_FRAME),
      QUOV_FIELD(RESHETKA_FRAME),
      QUOV_FIELD(VESHALKA_FRAME),
      QUOV_FIELD(HANDTEST_FRAME),
      QUOV_FIELD(PIKI1_FRAME),
      QUOV_FIELD(PIKI2_FRAME),
      QUOV_FIELD(PIKI3_FRAME),
      QUOV_FIELD(PRIHOGKASHKAF_FRAME),
      QUOV_FIELD(GROB_FRAME),
      QUOV_FIELD(SKELET_FRAME),
      QUOV_FIELD(GHOST_FRAME),
      QUOV_FIELD(PUZZLEPODVAL_FRAME),
      QUOV_FIELD(PUZZLEGARDEN_FRAME),
      QUOV_FIELD(KOTEL_FRAME),
      QUOV_FIELD(TREE_FRAME),
      QUOV_FIELD(FEARDOOR_FRAME),
      QUOV_FIELD(VANTUZ_FRAME),
      QUOV_FIELD(BRAINCRUSHER_FRAME),
      QUOV_FIELD(DIVANRAT_FRAME),
      QUOV_FIELD(DOC_FRAME),
      QUOV_FIELD(KARTINA_DAY_NIGHT_FRAME),
      QUOV_FIELD(HOLODHOSPITAL_FRAME),
      QUOV_FIELD(OPERATESTOL_FRAME),
      QUOV_FIELD(SOSKA_FRAME),
      QUOV_FIELD(STRELKI_FRAME),
      QUOV_FIELD(ZANAVESFIRE_FRAME),
      QUOV_FIELD(PUZZLEELEMENT_FRAME),
      QUOV_FIELD(DOORKOZEL_FRAME),
      QUOV_FIELD(ZANAVESWATER_FRAME),
      QUOV_FIELD(ICOAIRELEMENT_FRAME),
      QUOV_FIELD(VANNADEATH_FRAME),
      QUOV_FIELD(CLOCKHOSPITAL_FRAME),
      QUOV_FIELD(FIRE_ELEMENT_FRAME),
      QUOV_FIELD(WATER_ELEMENT_FRAME),
      QUOV_FIELD(AIR_ELEMENT_FRAME),
      QUOV_FIELD(GROUND_ELEMENT_FRAME),
      QUOV_FIELD(RATNUMBER1_FRAME),
      QUOV_FIELD(RATNUMBER2_FRAME),
      QUOV_FIELD(RATNUMBER3_FRAME),
      QUOV_FIELD(OKNO),
      QUOV_FIELD(OKNO_TYPE),
      QUOV_FIELD(HEROspawnXY),
      QUOV_FIELD(HEROspawnXscale),
      Entry{"inventory1ICO", InventoryName{0}},
      Entry{"inventory2ICO", InventoryName{1}},
      Entry{"inventory3ICO", InventoryName{2}},
      Entry{"inventory4ICO", InventoryName{3}},
      Entry{"inventory5ICO", InventoryName{4}},
      Entry{"inventory6ICO", InventoryName{5}},
      Entry{"inventory7ICO", InventoryName{6}},
      QUOV_FIELD(sceneName),
      QUOV_FIELD(CONTROL_CIRCLE_TOUCH_ID),
      QUOV_FIELD(HORROR_SOUND),
      QUOV_FIELD(soundStep),
      QUOV_FIELD(runtime),
      QUOV_FIELD(ROOM_LOAD),
      QUOV_FIELD(SOUND),
      QUOV_FIELD(MUSIC),
      QUOV_FIELD(LANGUAGE),
      QUOV_FIELD(VIBRATE),
      QUOV_FIELD(COINS),
  };
  return entries;
}

#undef QUOV_FIELD

// Matches the exact spelling, case included, by a linear search; null means the name is not in the
// table.
const Entry* find(std::string_view name) {
  const auto& t = table();
  auto it = std::find_if(t.begin(), t.end(), [&](const Entry& e) { return e.name == name; });
  return it == t.end() ? nullptr : &*it;
}

template <typename T>
bool parseWhole(std::string_view text, T& out) {
  // Parsing goes into a local, and out is written only when the whole text was used, so a refused
  // text leaves the global as it was. For an int, "12" and "-5" pass, while "12a", " 12", "+12"
  // and an empty text fail.
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

// toText writes this word and set reads it back, so an optional text can never be set to the word
// itself. A plain text such as LANGUAGE has no empty state and stores it literally.
constexpr std::string_view kNone = "none";

}  // namespace

std::string toText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return std::string(kNone); }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(TouchId v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      char buf[32];
      // Without a format argument to_chars gives the shortest text that reads back as the same
      // number: 0.5 gives "0.5" and 3.0 gives "3". It adds no terminator, hence the end pointer.
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, ec == std::errc() ? end : buf);
    }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

std::optional<Value> GameState::get(std::string_view name) const {
  const Entry* e = find(name);
  // An unknown name gives nullopt, whereas a known global that is empty gives a Value holding
  // monostate; callers can tell the two apart.
  if (!e) return std::nullopt;
  struct Visitor {
    const GameState& s;
    Value operator()(int GameState::*p) const { return s.*p; }
    Value operator()(double GameState::*p) const { return s.*p; }
    Value operator()(std::string GameState::*p) const { return s.*p; }
    Value operator()(std::optional<std::string> GameState::*p) const {
      return (s.*p) ? Value(*(s.*p)) : Value();
    }
    Value operator()(std::optional<TouchId> GameState::*p) const {
      return (s.*p) ? Value(*(s.*p)) : Value();
    }
    Value operator()(InventoryName slot) const {
      const auto& item = s.inventoryICO[slot.index];
      return item ? Value(*item) : Value();
    }
  };
  return std::visit(Visitor{*this}, e->field);
}

bool GameState::set(std::string_view name, std::string_view text) {
  const Entry* e = find(name);
  if (!e) return false;
  struct Visitor {
    GameState& s;
    std::string_view text;
    bool operator()(int GameState::*p) const { return parseWhole(text, s.*p); }
    bool operator()(double GameState::*p) const { return parseWhole(text, s.*p); }
    bool operator()(std::string GameState::*p) const {
      s.*p = std::string(text);
      return true;
    }
    bool operator()(std::optional<std::string> GameState::*p) const {
      setOptional(s.*p);
      return true;
    }
    bool operator()(std::optional<TouchId> GameState::*p) const {
      // Tested before parsing, since the word is not a number and parseWhole would refuse it.
      if (text == kNone) {
        (s.*p).reset();
        return true;
      }
      TouchId id{};
      if (!parseWhole(text, id)) return false;
      s.*p = id;
      return true;
    }
    bool operator()(InventoryName slot) const {
      setOptional(s.inventoryICO[slot.index]);
      return true;
    }
    void setOptional(std::optional<std::string>& target) const {
      if (text == kNone) {
        target.reset();
      } else {
        target = std::string(text);
      }
    }
  };
  return std::visit(Visitor{*this, text}, e->field);
}

const std::vector<std::string_view>& GameState::names() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> v;
    for (const Entry& e : table()) v.push_back(e.name);
    return v;
  }();
  return all;
}

void createVariables(GameState& state, engine::Random& random) {
  // A hint picture still open is taken off the screen, not only forgotten.
  if (auto* picture = state.PODSKAZKA.get()) picture->removeSelf();
  // The cast limits the assignment to one base, so Settings, ROOM_LOAD, HERO, MenuGroup and MASK
  // keep their values. Assigning a whole new GameState would lose them.
  static_cast<ChapterState&>(state) = ChapterState{};
  static_cast<RoomObjectRefs&>(state) = RoomObjectRefs{};

  // The draws' order is fixed: a seeded generator must deal the same chapter twice.
  auto& angles = state.tableElementsAngle;
  angles = {45, 90, 135, 180, 225, 270, 315};
  for (int* sign : {&state.FIRE_ELEMENT_FRAME, &state.WATER_ELEMENT_FRAME,
                    &state.AIR_ELEMENT_FRAME, &state.GROUND_ELEMENT_FRAME}) {
    // upTo counts from 1, hence the - 1 below. On the first draw a position of 3 takes angles[2],
    // which is 135, and erasing it leaves six for the next sign, so no two signs share an angle.
    const int position = random.upTo(static_cast<int>(angles.size()));
    *sign = angles[position - 1];
    angles.erase(angles.begin() + (position - 1));
  }
  state.RATNUMBER1_FRAME = random.range(2, 10);
  state.RATNUMBER2_FRAME = random.range(2, 10);
  state.RATNUMBER3_FRAME = random.range(2, 10);
  state.KARTINA_DAY_NIGHT_FRAME = random.upTo(2);
  state.HORROR_SOUND = random.range(10, 30);
}

double getDeltaTime(GameState& state, double nowMs) {
  // The divisor is 1000 / 60, one frame in milliseconds: from 1000 to 1050 ms gives about 3
  // frames. Just after a reset runtime is 0, so the result covers the whole clock, about 3600
  // frames at one minute; a caller that moves things by it needs a bound, as movement has in
  // kMaxHeroDelta.
  const double frames = (nowMs - state.runtime) / 16.666666666666668;
  state.runtime = nowMs;
  return frames;
}

}  // namespace quov
