// Text: every language of the game draws with real glyphs, lines break where each
// script allows, and layout follows size, weight, breaks and alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/text.h"
#include "test_render_util.h"

namespace engine {
namespace {

struct Phrase {
  const char* lang;
  const char* text;
};

// "Exit to menu?" in the game's twelve languages, in their order.
const Phrase kExitToMenu[] = {
    {"en", "Exit to menu?"},          {"ru", "Выйти в меню?"},
    {"ge", "Zum Menü zurückkehren?"}, {"sp", "¿Salir al menú?"},
    {"fr", "Quitter vers le menu ?"}, {"hi", "मेनू से बाहर निकलें?"},
    {"ja", "メニューに戻りますか？"}, {"ko", "메뉴로 나가시겠습니까?"},
    {"it", "Uscire al menu?"},        {"po", "Sair para o menu?"},
    {"ch", "退出到菜单？"},           {"ta", "ออกไปที่เมนูหรือไม่?"},
};

// Pixels with any coverage, and the leftmost and rightmost such columns.
struct Ink {
  // The starting values lie beyond both ends, so the first inked pixel sets left and right. On a
  // surface without ink, left stays greater than right.
  int count = 0, left = 1 << 30, right = -1;
};
// The surface must not be null and must have 32-bit pixels with alpha in the top byte. Rows are
// stepped by pitch / 4, as they may be padded beyond the width. Only alpha above 64 of 255 counts,
// which leaves out the faintest edges of a glyph.
Ink inkOf(SDL_Surface* s) {
  Ink ink;
  const auto* px = static_cast<const uint32_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((px[y * (s->pitch / 4) + x] >> 24) > 64) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l;
  return s;
}

class TextTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test measures text with an engine
  // that didn't load.
  void SetUp() override { ASSERT_TRUE(text.ok()); }
  TextEngine text;
};

TEST_F(TextTest, EveryLanguageDrawsWithoutAMissingGlyph) {
  // The capture starts before the first measurement, so that it sees whatever is logged on the
  // way.
  test::LogCapture logs;
  for (const Phrase& p : kExitToMenu) {
    SCOPED_TRACE(p.lang);
    for (bool bold : {false, true}) {
      Font font{25, bold};
      // A wrap width of 0 means no wrapping, here and in the other calls.
      Point size = text.measure(p.text, font, 0);
      EXPECT_GT(size.x, 25 * 3);
      EXPECT_GT(size.y, 25);
      SDL_Surface* s = text.render(p.text, font, 0, Align::Center, 1.5f);
      ASSERT_NE(s, nullptr);
      EXPECT_GT(inkOf(s).count, 200);
      // The caller owns the surface that render returns and has to free it.
      SDL_FreeSurface(s);
    }
  }
  EXPECT_EQ(logs.count("missing glyph"), 0);
  EXPECT_EQ(text.missingGlyphs(), 0u);
}

TEST_F(TextTest, EveryLanguageDrawsOffscreenThroughTheRenderer) {
  test::ScratchDir dir("text_draw");
  Assets assets(dir.str());
  // The measurer is set through a free function that takes a plain pointer, while the engine
  // belongs to the fixture. It is set back to nullptr at the end, before the fixture and its
  // engine are destroyed.
  setTextMeasurer(&text);
  auto r = makeOffscreenRenderer(960, 640, assets, text);
  for (const Phrase& p : kExitToMenu) {
    SCOPED_TRACE(p.lang);
    Group root;
    auto& t = root.add<Text>(p.text, Font{30, false}, 450.0f, Align::Center);
    t.setPosition(480, 320);
    t.color = {1, 0.9f, 0.9f, 1};
    test::Frame f = test::drawOnce(*r, root, test::plainMetrics());
    int lit = 0;
    // The window reaches 230 pixels to each side of the centre at (480, 320) and 70 up and down.
    // That takes in the full 450-wide box, of which half is 225. The text's red is 1, so the red
    // channel tells it from the background.
    for (int y = 250; y < 390; ++y)
      for (int x = 250; x < 710; ++x) lit += f.at(x, y).r > 128;
    EXPECT_GT(lit, 300);
    EXPECT_LE(t.width, 450.0f);
  }
  setTextMeasurer(nullptr);
  EXPECT_EQ(text.missingGlyphs(), 0u);
}

TEST_F(TextTest, ChangedTextIsDrawnAnewAndItsTextureGoesWithIt) {
  test::ScratchDir dir("text_change");
  Assets assets(dir.str());
  setTextMeasurer(&text);
  auto r = makeOffscreenRenderer(960, 640, assets, text);
  Group root;
  auto& t = root.add<Text>("I", Font{40, false}, 0.0f, Align::Left);
  t.setPosition(480, 320);
  // Every second pixel in both directions is read, about a quarter of the frame. The checks only
  // compare such counts with each other, so the sampling cancels out.
  auto litPixels = [&] {
    test::Frame f = test::drawOnce(*r, root, test::plainMetrics());
    int lit = 0;
    for (int y = 0; y < f.h; y += 2)
      for (int x = 0; x < f.w; x += 2) lit += f.at(x, y).r > 128;
    return lit;
  };
  int one = litPixels();
  t.setText("IIIIIIII");
  int eight = litPixels();
  EXPECT_GT(eight, 5 * one);
  t.setFont(Font{80, false});
  // Twice the font size covers about four times the area, so more than three times the lit pixels
  // leaves room for rounding.
  EXPECT_GT(litPixels(), 3 * eight);
  // Memory has to be in use first, or the zero expected below would prove nothing.
  EXPECT_GT(r->textureMemoryBytes(), 0u);
  t.isVisible = false;
  // Two frames are drawn with the text hidden, so its texture is no longer in use when
  // releaseUnused runs.
  litPixels();
  litPixels();
  r->releaseUnused();
  EXPECT_EQ(r->textureMemoryBytes(), 0u);
  setTextMeasurer(nullptr);
}

TEST_F(TextTest, ScriptsWithoutSpacesWrapAtNarrowWidths) {
  const char* texts[] = {"メニューに戻りますか？", "退出到菜单？", "ออกไปที่เมนูหรือไม่?",
                         "मेनू से बाहर निकलें?", "메뉴로 나가시겠습니까?"};
  Font font{25, false};
  for (const char* s : texts) {
    SCOPED_TRACE(s);
    float wrap = 80;
    std::vector<std::string> lines = text.lines(s, font, wrap);
    EXPECT_GT(lines.size(), 1u);
    // Nothing lost but the spaces a break ate.
    std::string all = joined(lines), want = s;
    // Spaces are taken out of both strings because a break drops the space it falls on while other
    // spaces stay within their lines.
    std::erase(all, ' ');
    std::erase(want, ' ');
    EXPECT_EQ(all, want);
    for (const auto& l : lines) {
      EXPECT_FALSE(l.empty());
      // One unit of slack allows for rounding in the measured width.
      EXPECT_LE(text.measure(l, font, 0).x, wrap + 1) << l;
      // Closing punctuation stays on the line of the word it ends.
      EXPECT_NE(l.rfind("？", 0), 0u) << l;
      EXPECT_NE(l.rfind("?", 0), 0u) << l;
    }
    // The phrases hold no explicit break, so measuring without a wrap gives the height of a single
    // line.
    EXPECT_FLOAT_EQ(text.measure(s, font, wrap).y, float(lines.size()) * text.measure(s, font, 0).y);
  }
}

TEST_F(TextTest, ThaiBreaksOnlyBetweenClusters) {
  // No line may begin with a combining mark or sara am, nor end with a leading vowel.
  const std::string thai = "ออกไปที่เมนูหรือไม่?";
  // Several widths push the breaks to different places in the same phrase.
  for (float wrap : {30.0f, 45.0f, 60.0f, 90.0f}) {
    for (const auto& l : text.lines(thai, Font{25, false}, wrap)) {
      std::u32string u;
      for (size_t i = 0; i < l.size();) {  // three-byte Thai letters, one-byte "?"
        unsigned char c = l[i];
        if (c < 0x80) {
          u += char32_t(c);
          ++i;
        } else {
          // This joins the payload bits of a three-byte UTF-8 sequence. The bytes E0 B8 AD, for
          // example, give 0 + 0xE00 + 0x2D = U+0E2D. It relies on the line holding only whole
          // characters, because it reads two bytes ahead.
          u += char32_t(((c & 0x0F) << 12) | ((l[i + 1] & 0x3F) << 6) | (l[i + 2] & 0x3F));
          i += 3;
        }
      }
      // This must stop the test, as front and back may not be called on an empty string.
      ASSERT_FALSE(u.empty());
      char32_t first = u.front(), last = u.back();
      // The ranges are the vowel signs set above or below a consonant, then the tone marks and
      // other signs, and last sara am. Each belongs to the letter before it.
      bool mark = first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) ||
                  (first >= 0x0E47 && first <= 0x0E4E) || first == 0x0E33;
      EXPECT_FALSE(mark) << wrap << ": " << l;
      // The vowels U+0E40 to U+0E44 are written before the consonant they go with, so one left at
      // the end of a line would be cut off from it.
      EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44) << wrap << ": " << l;
    }
  }
}

TEST_F(TextTest, LatinWrapsAtSpacesAndKeepsExplicitBreaks) {
  Font font{25, false};
  std::vector<std::string> lines = text.lines("Zum Menü zurückkehren?", font, 200);
  ASSERT_EQ(lines.size(), 2u);
  // The space at the break belongs to neither line.
  EXPECT_EQ(lines[0], "Zum Menü");
  EXPECT_EQ(lines[1], "zurückkehren?");

  lines = text.lines("first\n\nthird", font, 0);
  // Two breaks in a row keep an empty line between them, and that line takes up its full height
  // below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "");
  float line = text.measure("x", font, 0).y;
  EXPECT_FLOAT_EQ(text.measure("first\n\nthird", font, 0).y, 3 * line);
  EXPECT_FLOAT_EQ(text.measure("first\n\nthird", font, 400).y, 3 * line);
  // A wrapped box is the wrap width wide; an unwrapped one as wide as its widest line.
  EXPECT_FLOAT_EQ(text.measure("Exit", font, 400).x, 400);
  EXPECT_FLOAT_EQ(text.measure("Exit\nExit to menu?", font, 0).x,
                  text.measure("Exit to menu?", font, 0).x);
}

TEST_F(TextTest, SizeAndWeightChangeTheMeasure) {
  Point small = text.measure("Game Over", Font{20, false}, 0);
  Point large = text.measure("Game Over", Font{40, false}, 0);
  Point bold = text.measure("Game Over", Font{40, true}, 0);
  // Doubling the size should double both measures. The 5 percent allow for glyph sizes being
  // rounded.
  EXPECT_NEAR(large.x, 2 * small.x, 0.05f * large.x);
  EXPECT_NEAR(large.y, 2 * small.y, 0.05f * large.y);
  EXPECT_GT(bold.x, large.x);
}

TEST_F(TextTest, LinesAreAlignedInTheirBox) {
  Font font{20, false};
  struct Case {
    Align align;
    // In the 400-pixel box these limits put the ink's centre at 0 to 80, 180 to 220, or 320 to
    // 400.
    float lo, hi;  // where the ink's centre must fall, as a fraction of the box
  } cases[] = {{Align::Left, 0, 0.2f}, {Align::Center, 0.45f, 0.55f}, {Align::Right, 0.8f, 1}};
  for (const Case& c : cases) {
    SDL_Surface* s = text.render("Yes", font, 400, c.align, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 400);
    Ink ink = inkOf(s);
    // Without any ink, left keeps its huge starting value, so the upper limit fails rather than
    // passing by accident.
    float mid = (ink.left + ink.right) / 2.0f / s->w;
    EXPECT_GE(mid, c.lo);
    EXPECT_LE(mid, c.hi);
    SDL_FreeSurface(s);
  }
}

TEST_F(TextTest, RasterisingFollowsThePixelScale) {
  Font font{25, false};
  // The last argument scales the pixels and not the layout: at 1 the surface is about as wide as
  // the measured text, and at 2 about twice that. A few pixels are allowed for rounding.
  SDL_Surface* a = text.render("Sair para o menu?", font, 0, Align::Left, 1);
  SDL_Surface* b = text.render("Sair para o menu?", font, 0, Align::Left, 2);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(b->w, 2 * a->w, 4);
  EXPECT_NEAR(b->h, 2 * a->h, 4);
  EXPECT_NEAR(a->w, text.measure("Sair para o menu?", font, 0).x, 3);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  // Empty text gives no surface at all, so callers have to be ready for null.
  EXPECT_EQ(text.render("", font, 0, Align::Left, 1), nullptr);
}

TEST_F(TextTest, AGlyphNoFontHasIsLoggedOnceAndTheRestStillDraws) {
  test::LogCapture logs;
  // The \U escape takes exactly eight digits, so the B after it remains a letter of its own.
  const std::string s = "A\U0010FFFDB";  // a private-use letter that no font defines
  // The same missing letter is drawn three times but may be logged only once. The ink check shows
  // that A and B are drawn each time.
  for (int i = 0; i < 3; ++i) {
    SDL_Surface* surf = text.render(s, Font{25, false}, 0, Align::Left, 1);
    ASSERT_NE(surf, nullptr);
    EXPECT_GT(inkOf(surf).count, 50);
    SDL_FreeSurface(surf);
  }
  EXPECT_EQ(logs.count("U+10FFFD"), 1);
  EXPECT_GT(text.missingGlyphs(), 0u);
}

}  // namespace
}  // namespace engine
