/*
 * Picks a scene's hint by walking one constant table from the top: findHint compares the scene
 * name, then has holds() test the row against the game state. Globals are read by name through
 * GameState::get, so a new hint on an integer global needs a row and no code. The state is only
 * read here.
 */
#include "runtime/hint_table.h"

#include <variant>

#include "runtime/game_state.h"

namespace quov {
namespace {
using T = HintRow::Test;

// Order within a scene is priority. In the bedroom hintZerkalo wins while ZERKALO_FRAME is
// anything but 4; once it is 4, a LUK_FRAME of 1 gives hintLuk. An Always row hides the rows of
// its scene below it, so hintPentaTron has to stay last in cherdak.
constexpr HintRow kRows[] = {
    {"bedroom", T::NotEqual, "ZERKALO_FRAME", 4, "hintZerkalo"},
    {"bedroom", T::Equal, "LUK_FRAME", 1, "hintLuk"},
    {"bedroom", T::Equal, "SEIF_FRAME", 1, "hintSeif"},
    {"bedroom", T::Equal, "WOODLESTNICA_FRAME", 1, "hintZont"},
    {"podval", T::GhostPresent, "", 0, "hintGhost"},
    {"podval", T::Equal, "PUZZLEPODVAL_FRAME", 1, "hintPuzzlePodval"},
    {"prihogka", T::Equal, "PRIHOGKASHKAF_FRAME", 1, "hintPrihogkaShkaf"},
    {"prihogka", T::NotEqual, "HANDTEST_FRAME", 2, "hintHandTest"},
    {"prihogka", T::Equal, "RESHETKAKONTROL_FRAME", 1, "hintReshetkaControl"},
    {"prihogka", T::Equal, "GROB_FRAME", 1, "hintGrob"},
    {"vanna", T::Equal, "UNITAZ_FRAME", 1, "hintUnitaz"},
    {"vanna", T::NotEqual, "RAKOVINA_FRAME", 4, "hintRakovina"},
    {"vanna", T::Equal, "BLOODPOL_FRAME", 2, "hintVannaBlood"},
    {"kitchen", T::NotEqual, "KARTINATRUBI_FRAME", 4, "hintKartinaTrubi"},
    {"kitchen", T::Equal, "HOLODILNIK_FRAME", 1, "hintHolodilnik"},
    {"kitchen", T::Equal, "STOLMEAT_FRAME", 1, "hintMyasorubka"},
    {"garden", T::Equal, "PUZZLEGARDEN_FRAME", 1, "hintPuzzleGarden"},
    {"garden", T::Less, "KOTEL_FRAME", 5, "hintKotel"},
    {"garden", T::Less, "TREE_FRAME", 3, "hintTree"},
    {"hall", T::Equal, "KRESLO_FRAME", 1, "hintKreslo"},
    {"hall", T::Equal, "SUNDUK_FRAME", 1, "hintSunduk"},
    {"hall", T::Equal, "HALLSHKAF_FRAME", 1, "hintHallShkaf"},
    {"cherdak", T::Less, "KOZEL_FRAME", 4, "hintKozel"},
    {"cherdak", T::Equal, "GHOSTKARTINA_FRAME", 1, "hintGhostKartina"},
    {"cherdak", T::Always, "", 0, "hintPentaTron"},
    {"hospitalPrihogka", T::Less, "FEARDOOR_FRAME", 2, "hintFearMonster"},
    {"hospitalHall", T::Less, "BRAINCRUSHER_FRAME", 2, "hintBrainCrusher"},
    {"hospitalHall", T::Less, "DIVANRAT_FRAME", 2, "hintDivanRat"},
    {"hospitalHall", T::Less, "DOC_FRAME", 2, "hintDoc"},
    {"hospitalOperate", T::Less, "HOLODHOSPITAL_FRAME", 2, "hintHolodHospital"},
    {"hospitalOperate", T::Less, "SOSKA_FRAME", 2, "hintSoska"},
    {"hospitalVanna", T::Less, "VANNADEATH_FRAME", 2, "hintVannaDeath"},
    {"hospitalProhod", T::Less, "PUZZLEELEMENT_FRAME", 2, "hintPuzzleElement"},
    {"hospitalProhod", T::Less, "DOORKOZEL_FRAME", 2, "hintZanaves"},
};

bool holds(const HintRow& row, const GameState& state, bool ghostPresent) {
  switch (row.test) {
    // These two tests are settled before the lookup because their rows name no global.
    case T::Always: return true;
    case T::GhostPresent: return ghostPresent;
    default: break;
  }
  auto v = state.get(row.global);
  // An absent value, or one that is not an int, fails the row even under NotEqual, so a misspelt
  // global silences its hint instead of showing it for good.
  if (!v || !std::holds_alternative<int>(*v)) return false;
  int x = std::get<int>(*v);
  switch (row.test) {
    case T::Equal: return x == row.value;
    case T::NotEqual: return x != row.value;
    case T::Less: return x < row.value;
    default: return false;
  }
}
}  // namespace

// The span points at static data and stays valid for the whole run.
std::span<const HintRow> hintTable() { return kRows; }

std::optional<std::string_view> findHint(const GameState& state, std::string_view scene,
                                         bool ghostPresent) {
  for (const HintRow& row : kRows) {
    if (row.scene == scene && holds(row, state, ghostPresent)) return row.hint;
  }
  // Reached by an unlisted scene and by a solved one, such as hospitalHall with all three of its
  // frames at 2.
  return std::nullopt;
}

}  // namespace quov
