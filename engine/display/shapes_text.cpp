/*
 * Hit testing for circles and the sizing of texts, which are measured again whenever their text or
 * font is set to something that needs a new layout.
 */
#include <algorithm>

#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace engine {

// The point is relative to the anchor, so the centre has to be found first: radius 20 with anchorX
// 0 puts it at x = 20.
bool Circle::hitTestLocal(Point p) const {
  float cx = (0.5f - anchorX) * width, cy = (0.5f - anchorY) * height;
  float dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

namespace {
TextMeasurer*& measurerSlot() {
  static TextMeasurer* m = nullptr;
  return m;
}
}  // namespace

// Texts already laid out keep their size until their next relayout.
void setTextMeasurer(TextMeasurer* m) { measurerSlot() = m; }
TextMeasurer* textMeasurer() { return measurerSlot(); }

Text::Text(std::string text, Font font, float wrapWidth, Align align)
    : text_(std::move(text)), font_(font), wrap_(wrapWidth), align_(align) {
  relayout();
}

void Text::setText(std::string t) {
  // Leaves the revision alone, so a cached drawing stays valid.
  if (t == text_) return;
  text_ = std::move(t);
  relayout();
}

void Text::setFont(Font f) {
  font_ = f;
  relayout();
}

void Text::relayout() {
  ++revision_;
  if (TextMeasurer* m = textMeasurer()) {
    Point size = m->measure(text_, font_, wrap_);
    width = size.x;
    height = size.y;
    return;
  }
  // Estimate: half an em per byte, one line per break.
  int lines = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
  // At size 20, "abcd" without wrapping is estimated as 40 wide and 24 high.
  width = wrap_ > 0 ? wrap_ : 0.5f * font_.size * static_cast<float>(text_.size());
  height = 1.2f * font_.size * static_cast<float>(lines);
}

}  // namespace engine
