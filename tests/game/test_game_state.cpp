/*
 * Checks the table of named game globals, their reset by createVariables and the frame counter
 * getDeltaTime. The tests reach globals both through the name table, as text or as a Value, and
 * through the members themselves, so a mismatch between the two shows. Reset tests pass in their
 * own seeded generator, which makes each draw repeatable and lets one test replay the whole
 * sequence beside it. Several checks scramble the state first, because a fresh one could hide a
 * global that the reset forgets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "runtime/game_state.h"

namespace quov {
namespace {

// The size is compared first because the subtraction is unsigned and would wrap around for a tail
// longer than the text.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::vector<std::string_view> frameNames() {
  std::vector<std::string_view> out;
  for (auto n : GameState::names())
    if (endsWith(n, "_FRAME")) out.push_back(n);
  return out;
}

// These are drawn at random by createVariables, so the reset test cannot expect a fixed start
// value and skips them.
const std::set<std::string_view> kDrawn = {
    "FIRE_ELEMENT_FRAME", "WATER_ELEMENT_FRAME", "AIR_ELEMENT_FRAME",
    "GROUND_ELEMENT_FRAME", "RATNUMBER1_FRAME",  "RATNUMBER2_FRAME",
    "RATNUMBER3_FRAME",   "KARTINA_DAY_NIGHT_FRAME"};
// The exceptions to the rule that a puzzle frame starts at 1.
const std::set<std::string_view> kStartAtZero = {"SVECHA5_FRAME", "STRELKI_FRAME"};

// Puts every scalar global away from its reset value, as a long play would.
void scramble(GameState& s) {
  for (auto n : GameState::names()) {
    const Value v = *s.get(n);
    const bool number = std::holds_alternative<int>(v) || std::holds_alternative<double>(v);
    // A number takes "77". Any other global is offered "played" first and "77" only if it refuses,
    // which covers the touch id: it holds none at first, so it does not look like a number, yet it
    // accepts only digits.
    ASSERT_TRUE((!number && s.set(n, "played")) || s.set(n, "77")) << n;
  }
  s.tableElementsAngle = {1, 2};
}

// The name must exist and hold an int: std::get throws for another type, and an unknown name would
// dereference an empty optional.
int intOf(const GameState& s, std::string_view name) { return std::get<int>(*s.get(name)); }

TEST(GameStateTest, SixtySixPuzzleGlobalsAllNamedOnce) {
  const auto frames = frameNames();
  EXPECT_EQ(frames.size(), 66u);
  const auto& all = GameState::names();
  // A set drops duplicates, so its size equals the list's only when each name occurs once.
  EXPECT_EQ(std::set<std::string_view>(all.begin(), all.end()).size(), all.size())
      << "a name is listed twice";
  for (auto n : {"OKNO", "OKNO_TYPE", "HEROspawnXY", "HEROspawnXscale", "inventory1ICO",
                 "inventory7ICO", "sceneName", "CONTROL_CIRCLE_TOUCH_ID", "HORROR_SOUND",
                 "soundStep", "runtime", "ROOM_LOAD", "SOUND", "MUSIC", "LANGUAGE",
                 "VIBRATE", "COINS"}) {
    // This asks only whether the name is known. A global that holds none, such as sceneName, still
    // returns a Value.
    EXPECT_TRUE(GameState{}.get(n).has_value()) << n;
  }
}

TEST(CreateVariablesTest, PutsEverythingBackToTheStartOfAChapter) {
  GameState s;
  scramble(s);
  engine::Random random(1234);
  createVariables(s, random);

  for (auto n : frameNames()) {
    if (kDrawn.count(n)) continue;
    EXPECT_EQ(intOf(s, n), kStartAtZero.count(n) ? 0 : 1) << n;
  }
  EXPECT_EQ(s.OKNO, 0);
  EXPECT_EQ(s.OKNO_TYPE, "exit");
  EXPECT_EQ(s.HEROspawnXY, "coordinates");
  EXPECT_EQ(s.HEROspawnXscale, 1);
  for (const auto& item : s.inventoryICO) EXPECT_FALSE(item.has_value());
  EXPECT_FALSE(s.sceneName.has_value());
  EXPECT_FALSE(s.CONTROL_CIRCLE_TOUCH_ID.has_value());
  EXPECT_EQ(s.soundStep, 0);
  EXPECT_EQ(s.runtime, 0);
  EXPECT_GE(s.HORROR_SOUND, 10);
  EXPECT_LE(s.HORROR_SOUND, 30);
  EXPECT_GE(s.KARTINA_DAY_NIGHT_FRAME, 1);
  EXPECT_LE(s.KARTINA_DAY_NIGHT_FRAME, 2);
}

// The marks 77 and "played" come from scramble, so a reset that touched one of these globals would
// show.
TEST(CreateVariablesTest, LeavesSettingsAndTheTransitTargetAlone) {
  GameState s;
  scramble(s);
  engine::Random random(1);
  createVariables(s, random);
  EXPECT_EQ(s.ROOM_LOAD, "played");
  EXPECT_EQ(s.SOUND, 77);
  EXPECT_EQ(s.MUSIC, 77);
  EXPECT_EQ(s.LANGUAGE, "played");
  EXPECT_EQ(s.VIBRATE, 77);
  EXPECT_EQ(s.COINS, 77);
}

TEST(CreateVariablesTest, ElementAnglesAreFourDifferentOfTheSevenAndTheRestIsKept) {
  const std::set<int> seven = {45, 90, 135, 180, 225, 270, 315};
  // Gathers the fire angle over all seeds, to show at the end that each of the seven can be drawn
  // first.
  std::set<int> firstAngles;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    GameState s;
    engine::Random random(seed);
    createVariables(s, random);
    const std::vector<int> drawn = {s.FIRE_ELEMENT_FRAME, s.WATER_ELEMENT_FRAME,
                                    s.AIR_ELEMENT_FRAME, s.GROUND_ELEMENT_FRAME};
    std::set<int> all(drawn.begin(), drawn.end());
    // Four distinct values mean that no angle was dealt twice. With the three left over they must
    // then make up the whole seven, so none is lost either.
    ASSERT_EQ(all.size(), 4u) << "seed " << seed;
    ASSERT_EQ(s.tableElementsAngle.size(), 3u);
    ASSERT_TRUE(std::is_sorted(s.tableElementsAngle.begin(), s.tableElementsAngle.end()))
        << "the left-over angles keep their order";
    all.insert(s.tableElementsAngle.begin(), s.tableElementsAngle.end());
    ASSERT_EQ(all, seven) << "seed " << seed;
    firstAngles.insert(s.FIRE_ELEMENT_FRAME);

    for (int rat : {s.RATNUMBER1_FRAME, s.RATNUMBER2_FRAME, s.RATNUMBER3_FRAME}) {
      ASSERT_GE(rat, 2);
      ASSERT_LE(rat, 10);
    }
  }
  EXPECT_EQ(firstAngles, seven) << "every angle can come first";
}

// Pins the order of the draws, not just their ranges: swapping two of them in createVariables
// would change what every seed gives.
TEST(CreateVariablesTest, DrawsInTheFixedOrder) {
  for (uint32_t seed : {3u, 99u, 2024u}) {
    GameState s;
    engine::Random random(seed);
    createVariables(s, random);

    engine::Random replay(seed);
    std::vector<int> angles = {45, 90, 135, 180, 225, 270, 315};
    std::vector<int> signs;
    // Draws without replacement, with 7, 6, 5 and then 4 angles left. upTo counts from 1, hence
    // the i - 1. If the first draw is 3 it takes 135, and a second 3 then takes 180, which has
    // moved into its place.
    for (int left = 7; left > 3; --left) {
      const int i = replay.upTo(left);
      signs.push_back(angles[i - 1]);
      angles.erase(angles.begin() + (i - 1));
    }
    EXPECT_EQ(signs, (std::vector<int>{s.FIRE_ELEMENT_FRAME, s.WATER_ELEMENT_FRAME,
                                       s.AIR_ELEMENT_FRAME, s.GROUND_ELEMENT_FRAME}));
    EXPECT_EQ(angles, s.tableElementsAngle);
    // Each of these lines advances the replay, so they have to stay in this order.
    EXPECT_EQ(replay.range(2, 10), s.RATNUMBER1_FRAME);
    EXPECT_EQ(replay.range(2, 10), s.RATNUMBER2_FRAME);
    EXPECT_EQ(replay.range(2, 10), s.RATNUMBER3_FRAME);
    EXPECT_EQ(replay.upTo(2), s.KARTINA_DAY_NIGHT_FRAME);
    EXPECT_EQ(replay.range(10, 30), s.HORROR_SOUND);
    // Nothing else is drawn: the generator goes on exactly where the replay does.
    EXPECT_EQ(random.range(0, 1 << 30), replay.range(0, 1 << 30));
  }
}

// The rats are drawn independently from nine values, 2 to 10. Of the 729 possible triples 504 have
// no repeat, so a few hundred seeds are ample to meet one.
TEST(CreateVariablesTest, RatNumbersMayRepeat) {
  bool repeated = false;
  for (uint32_t seed = 0; seed < 300 && !repeated; ++seed) {
    GameState s;
    engine::Random random(seed);
    createVariables(s, random);
    repeated = s.RATNUMBER1_FRAME == s.RATNUMBER2_FRAME ||
               s.RATNUMBER2_FRAME == s.RATNUMBER3_FRAME ||
               s.RATNUMBER1_FRAME == s.RATNUMBER3_FRAME;
  }
  EXPECT_TRUE(repeated);
}

TEST(GetDeltaTimeTest, CountsFramesOfASixtiethSinceTheLastCall) {
  GameState s;
  engine::Random random(5);
  createVariables(s, random);

  // The first call after a reset measures from the clock's start.
  EXPECT_DOUBLE_EQ(getDeltaTime(s, 10000), 600);
  // The call stores the time it was given, and the next call measures from there. At 60 frames a
  // second 10000 ms are 600 frames, and 8 ms are 8 * 60 / 1000 = 0.48.
  EXPECT_EQ(s.runtime, 10000);
  EXPECT_NEAR(getDeltaTime(s, 10000 + 16.666666666666668), 1, 1e-12);
  EXPECT_NEAR(getDeltaTime(s, s.runtime + 8), 0.48, 1e-12) << "a fraction, not rounded";
  EXPECT_NEAR(getDeltaTime(s, s.runtime + 500), 30, 1e-9) << "a pause counts whole";
  EXPECT_EQ(getDeltaTime(s, s.runtime), 0);

  createVariables(s, random);
  EXPECT_EQ(s.runtime, 0);
}

TEST(NameTableTest, ReadsAndWritesEveryKindOfGlobal) {
  GameState s;
  struct Case {
    const char* name;
    const char* text;
    Value expected;
  };
  // The rows share one state, so a later row for the same name overwrites the earlier one. The
  // touch id 5000000000 needs more than 32 bits.
  const Case cases[] = {
      {"SEIF_FRAME", "3", Value(3)},
      {"RATNUMBER2_FRAME", "-4", Value(-4)},
      {"OKNO", "1", Value(1)},
      {"OKNO_TYPE", "podskazka", Value(std::string("podskazka"))},
      {"HEROspawnXY", "lukvbedroom", Value(std::string("lukvbedroom"))},
      {"HEROspawnXscale", "-1", Value(-1)},
      {"inventory1ICO", "icoZont", Value(std::string("icoZont"))},
      {"inventory7ICO", "icoBigKey", Value(std::string("icoBigKey"))},
      {"sceneName", "bedroom", Value(std::string("bedroom"))},
      {"CONTROL_CIRCLE_TOUCH_ID", "12", Value(TouchId{12})},
      {"CONTROL_CIRCLE_TOUCH_ID", "5000000000", Value(TouchId{5000000000})},
      {"runtime", "1234.5", Value(1234.5)},
      {"ROOM_LOAD", "intro2", Value(std::string("intro2"))},
      {"LANGUAGE", "ja", Value(std::string("ja"))},
      {"LANGUAGE", "", Value(std::string())},
      {"MUSIC", "0", Value(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s.set(c.name, c.text));
    EXPECT_EQ(*s.get(c.name), c.expected);
    EXPECT_EQ(toText(*s.get(c.name)), c.text);
  }
  // The table reaches the real members, not copies.
  EXPECT_EQ(s.SEIF_FRAME, 3);
  // Names count the slots from 1 and the array from 0. Slot 2 is named by no row, so it must still
  // be empty.
  EXPECT_EQ(s.inventoryICO[0], "icoZont");
  EXPECT_EQ(s.inventoryICO[6], "icoBigKey");
  EXPECT_FALSE(s.inventoryICO[1].has_value());
  EXPECT_EQ(s.runtime, 1234.5);
}

TEST(NameTableTest, NoneIsItsOwnValue) {
  GameState s;
  EXPECT_EQ(*s.get("inventory3ICO"), Value());
  EXPECT_EQ(toText(*s.get("inventory3ICO")), "none");
  EXPECT_EQ(toText(*s.get("sceneName")), "none");
  ASSERT_TRUE(s.set("inventory3ICO", "icoSkull"));
  ASSERT_TRUE(s.set("inventory3ICO", "none"));
  EXPECT_FALSE(s.inventoryICO[2].has_value());
  ASSERT_TRUE(s.set("CONTROL_CIRCLE_TOUCH_ID", "3"));
  ASSERT_TRUE(s.set("CONTROL_CIRCLE_TOUCH_ID", "none"));
  EXPECT_FALSE(s.CONTROL_CIRCLE_TOUCH_ID.has_value());
  // An empty text stays an empty text: the none of an item and LANGUAGE's "never
  // chosen" are different things.
  ASSERT_TRUE(s.set("inventory3ICO", ""));
  EXPECT_EQ(s.inventoryICO[2], "");
}

TEST(NameTableTest, RefusesUnknownNamesAndTextOfTheWrongType) {
  GameState s;
  s.SEIF_FRAME = 2;
  EXPECT_FALSE(s.get("NOPE_FRAME").has_value());
  EXPECT_FALSE(s.get("seif_frame").has_value()) << "names are exact";
  EXPECT_FALSE(s.set("NOPE_FRAME", "1"));
  // Covers no digits, trailing characters, a fraction, a leading space and a number too large for
  // an int. The whole text has to be a number, not just its start.
  for (const char* bad : {"", "two", "2x", "2.5", " 2", "99999999999"}) {
    EXPECT_FALSE(s.set("SEIF_FRAME", bad)) << '"' << bad << '"';
  }
  EXPECT_EQ(s.SEIF_FRAME, 2) << "a refused set changes nothing";
  EXPECT_FALSE(s.set("runtime", "soon"));
  EXPECT_FALSE(s.set("CONTROL_CIRCLE_TOUCH_ID", "left"));
}

TEST(NameTableTest, EveryNameRoundTripsThroughText) {
  GameState s;
  engine::Random random(8);
  createVariables(s, random);
  s.inventoryICO[4] = "icoSpichki";
  // A double that needs all its 17 digits: if toText shortened it, the value read back would
  // differ.
  s.runtime = 16.666666666666668;
  GameState copy;
  for (auto n : GameState::names()) {
    ASSERT_TRUE(copy.set(n, toText(*s.get(n)))) << n;
  }
  for (auto n : GameState::names()) EXPECT_EQ(*copy.get(n), *s.get(n)) << n;
}

}  // namespace
}  // namespace quov
