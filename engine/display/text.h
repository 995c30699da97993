#pragma once
// Text in the system font, shaped for every script the game uses. Layout (size,
// wrapping) is done by the text engine that the app installs; width and height follow
// the laid-out text.
#include <string>

#include "engine/display/display_object.h"

namespace engine {

enum class Align { Left, Center, Right };

struct Font {
  float size = 16;  // content units
  bool bold = false;
};

class Text : public DisplayObject {
 public:
  // wrapWidth 0: one line per explicit line break, no wrapping.
  Text(std::string text, Font font, float wrapWidth = 0, Align align = Align::Center);
  Kind kind() const override { return Kind::Text; }
  // Texts never take touches.
  bool hitTestLocal(Point) const override { return false; }

  const std::string& text() const { return text_; }
  void setText(std::string t);
  const Font& font() const { return font_; }
  void setFont(Font f);
  float wrapWidth() const { return wrap_; }
  Align align() const { return align_; }
  Color color{1, 1, 1, 1};

  // Bumped whenever the layout changes, so a renderer can cache what it drew.
  unsigned revision() const { return revision_; }

 private:
  void relayout();
  std::string text_;
  Font font_;
  float wrap_;
  Align align_;
  unsigned revision_ = 0;
};

// Measures laid-out text; the real one shapes with HarfBuzz. Without one installed,
// an estimate is used (tests of pure layout logic).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Point measure(const std::string& text, const Font& font, float wrapWidth) = 0;
};
void setTextMeasurer(TextMeasurer* m);
TextMeasurer* textMeasurer();

}  // namespace engine
