// The menu, the promotion screens and the chapter chooser as laid out in every
// language on screens from 4:3 to 19.5:9: every label lies inside its frame, every item
// on the screen, and no two items overlap.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/display/text.h"
#include "game_harness.h"
#include "runtime/languages.h"
#include "screens/screen_texts.h"

namespace quov {
namespace {
using engine::Bounds;
using engine::DisplayObject;
using testing::Game;
using testing::GameOptions;

// Builds a real game for one window size and one language, enters a scene, and compares the
// content bounds of its named objects. The fixture helper makes the game, gathers the shown
// objects and holds the three checks: on the screen, inside a frame, apart from each other. The
// parameterised tests feed it shapes with languages, or shapes with promotion numbers. Objects are
// handed about as plain pointers into the running game, so they are used only while their helper
// lives.
struct Shape {
  int w, h;
};
// 4:3, 3:2, 16:9, 2:1 and a phone of 19.5:9.
constexpr Shape kShapes[] = {{1024, 768}, {960, 640}, {1920, 1080}, {1920, 960}, {2340, 1080}};

std::string shapeName(Shape s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

class Layout {
 public:
  // The order matters: the game is built at the window size, then the language is set, and only
  // then is the scene entered, so that it is laid out in that language.
  Layout(Shape shape, std::string_view code, const std::string& scene)
      : game_(GameOptions{.windowWidth = shape.w, .windowHeight = shape.h}) {
    G().LANGUAGE = std::string(code);
    game_.enter(scene);
    where_ = scene + " " + std::string(code) + " " + shapeName(shape);
  }
  Game& game() { return game_; }
  const std::string& where() const { return where_; }

  // The shown objects of these names, each with its name.
  std::vector<DisplayObject*> items(std::initializer_list<const char*> names) {
    // The result follows the order of the names, then the order in which findAll gives objects
    // sharing a name. Hidden objects are left out, so callers check the count to notice a missing
    // one.
    std::vector<DisplayObject*> out;
    for (const char* n : names) {
      for (auto* o : game_.h().findAll(n)) {
        if (o->visibleInTree()) out.push_back(o);
      }
    }
    return out;
  }

  void expectOnScreen(const DisplayObject& o) const {
    const Metrics& m = M();
    const Bounds b = o.contentBounds();
    // Touching an edge of the screen is allowed.
    EXPECT_TRUE(b.xMin >= m.LEFT && b.xMax <= m.RIGHT && b.yMin >= m.TOP && b.yMax <= m.BOTTOM)
        << where_ << ": " << o.name << " leaves the screen " << text(b);
  }
  void expectInside(const DisplayObject& inner, const DisplayObject& outer) const {
    const Bounds a = inner.contentBounds(), b = outer.contentBounds();
    EXPECT_TRUE(a.xMin >= b.xMin && a.xMax <= b.xMax && a.yMin >= b.yMin && a.yMax <= b.yMax)
        << where_ << ": " << inner.name << " " << text(a) << " leaves " << outer.name << " "
        << text(b);
  }
  // No two of the items overlap, but for the pairs allowed (a label on its frame).
  void expectApart(const std::vector<DisplayObject*>& all,
                   const std::vector<std::pair<const DisplayObject*, const DisplayObject*>>& allowed = {}) const {
    // Each pair is visited once, as j starts after i. An object listed twice would be compared
    // with itself.
    for (size_t i = 0; i < all.size(); ++i) {
      for (size_t j = i + 1; j < all.size(); ++j) {
        bool ok = false;
        // Allowed pairs match by pointer and in either order, so callers need not follow the order
        // of the list.
        for (auto [p, q] : allowed) ok = ok || (p == all[i] && q == all[j]) || (p == all[j] && q == all[i]);
        if (ok) continue;
        const Bounds a = all[i]->contentBounds(), b = all[j]->contentBounds();
        // The comparisons are strict, so boxes that only share an edge are apart: one ending at x
        // = 100 and one starting there do not overlap.
        const bool overlap = a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
        EXPECT_FALSE(overlap) << where_ << ": " << all[i]->name << " " << text(a) << " overlaps "
                              << all[j]->name << " " << text(b);
      }
    }
  }

 private:
  static std::string text(const Bounds& b) {
    char buf[96];
    // Rounded to whole units for the message, so a miss by a fraction may print equal numbers.
    std::snprintf(buf, sizeof buf, "(%.0f %.0f .. %.0f %.0f)", b.xMin, b.yMin, b.xMax, b.yMax);
    return buf;
  }
  Game game_;
  std::string where_;
};

using ShapeAndCode = std::tuple<Shape, std::string_view>;
// Gives names such as ru_1024x768, using only the letters, digits and underscores that GoogleTest
// accepts.
std::string caseName(const ::testing::TestParamInfo<ShapeAndCode>& info) {
  return std::string(std::get<1>(info.param)) + "_" + shapeName(std::get<0>(info.param));
}

class MenuLayout : public ::testing::TestWithParam<ShapeAndCode> {};

TEST_P(MenuLayout, EveryLabelFitsItsFrameAndNothingOverlaps) {
  const auto [shape, code] = GetParam();
  Layout l(shape, code, "menu");
  const std::pair<const char*, const char*> frames[] = {{"btnPlay", "txtBtnPlay"},
                                                        {"btnMoreGames", "txtBtnMoreGames"},
                                                        {"btnProhogdenie", "txtBtnProhogdenie"}};
  std::vector<std::pair<const DisplayObject*, const DisplayObject*>> labelled;
  for (auto [frame, label] : frames) {
    auto* f = l.game().h().find(frame);
    auto* t = l.game().h().find(label);
    // Stops the test here, since both pointers are dereferenced next.
    ASSERT_TRUE(f && t) << frame;
    l.expectInside(*t, *f);
    labelled.emplace_back(f, t);
  }
  auto all = l.items({"heroSleeping", "txtCredit", "tittle", "btnPlay", "txtBtnPlay", "btnMoreGames",
                      "txtBtnMoreGames", "btnProhogdenie", "txtBtnProhogdenie", "btnSound", "btnMusic",
                      "btnLanguage", "btnGroup", "TextGroup", "vstupai", "icoKrossGame", "txtKrossGame"});
  // All 17 names are shown in Russian; the other languages show three fewer.
  EXPECT_EQ(all.size(), code == "ru" ? 17u : 14u) << l.where();
  for (auto* o : all) l.expectOnScreen(*o);
  // The group caption is drawn at random from three: each must fit.
  auto* caption = dynamic_cast<engine::Text*>(l.game().h().find("TextGroup"));
  // Without a caption to vary, one pass over the pairs is enough.
  if (!caption) {
    l.expectApart(all, labelled);
    return;
  }
  for (std::string_view c : texts::kGroupCaptions) {
    // The text changes in place, so the pointer in the list stays good and the checks read the new
    // bounds.
    caption->setText(std::string(c));
    l.expectOnScreen(*caption);
    l.expectApart(all, labelled);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kLanguages)),
                         caseName);

// The promotion screens in each language that they can show: info1 in Russian only,
// info2 to info4 in Russian or English, info5 in all twelve.
class PromoLayout : public ::testing::TestWithParam<std::tuple<Shape, int>> {};

TEST_P(PromoLayout, TheTextTheLinkAndTheCloseButtonStayApartOnTheScreen) {
  const auto [shape, n] = GetParam();
  const std::string scene = "info" + std::to_string(n);
  std::vector<std::string_view> codes{"ru"};
  if (n > 1) codes.push_back("en");
  // Replaces the list rather than adding to it, so no language runs twice.
  if (n == 5) codes.assign(kLanguages.begin(), kLanguages.end());
  for (std::string_view code : codes) {
    Layout l(shape, code, scene);
    auto all = l.items({"txtPromo", "btnClose", "btnGame", "btnGroup"});
    // Four names are looked up, but each screen must show exactly three objects.
    ASSERT_EQ(all.size(), 3u) << l.where();
    for (auto* o : all) l.expectOnScreen(*o);
    l.expectApart(all);
  }
}

// Range leaves out its end, so the screens are 1 to 5.
INSTANTIATE_TEST_SUITE_P(Screens, PromoLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Range(1, 6)),
                         [](const auto& info) {
                           return "info" + std::to_string(std::get<1>(info.param)) + "_" +
                                  shapeName(std::get<0>(info.param));
                         });

class ChooserLayout : public ::testing::TestWithParam<ShapeAndCode> {};

TEST_P(ChooserLayout, EachLabelFitsItsFrameAndTheFramesStayApart) {
  const auto [shape, code] = GetParam();
  Layout l(shape, code, "choose");
  auto frames = l.items({"btnPart1", "btnPart2", "btnPart3"});
  auto labels = l.items({"txtPlay"});
  // Both counts must hold before the loop indexes the lists up to 2.
  ASSERT_EQ(frames.size(), 3u);
  ASSERT_EQ(labels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    l.expectOnScreen(*frames[i]);
    // The labels share one name, so they pair with the frames by position: findAll must give them
    // in chapter order.
    l.expectInside(*labels[i], *frames[i]);
  }
  // Labels need no check of their own: each lies inside its frame, so frames that are apart keep
  // them apart.
  l.expectApart(frames);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChooserLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kLanguages)),
                         caseName);

}  // namespace
}  // namespace quov
