#pragma once
// The walk down the display tree that both renderers draw by: alpha multiplied down,
// transforms composed, what cannot be seen skipped, each leaf handed to the renderer
// in output pixels.
#include <algorithm>
#include <cmath>

#include "engine/display/display_object.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace engine {

// to has picture(file, box, uv, px, alpha, filter), shape(shape, px, alpha) and
// text(text, m, px, alpha); m is the object's transform in content units, px the
// same into output pixels (view applied).
template <class To>
void walkTree(const DisplayObject& o, const Affine& parent, float parentAlpha, const Affine& view, To& to) {
  if (!o.isVisible) return;
  float alpha = parentAlpha * o.alpha;
  if (alpha <= 0) return;
  Affine m = o.localTransform().then(parent);
  if (o.kind() == Kind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (size_t i = 0; i < g.numChildren(); ++i) walkTree(*g.child(i), m, alpha, view, to);
    return;
  }
  // A zero scale collapses the object to a line or a point: nothing to see.
  if (std::fabs(m.det()) < 1e-12f) return;
  Affine px = m.then(view);
  switch (o.kind()) {
    case Kind::Image:
      to.picture(static_cast<const Image&>(o).file(), o.localBounds(), Bounds{0, 0, 1, 1}, px, alpha, o.filter);
      break;
    case Kind::Sprite: {
      const auto& sp = static_cast<const Sprite&>(o);
      const ImageSheet& sh = sp.sheet();
      Bounds r = sh.frameRect(sp.sheetFrame());
      // Fractions of the sheet's content size, so the file's resolution never matters
      // and fractional frames sample their exact rectangle.
      float sw = sh.sheetWidth() > 0 ? sh.sheetWidth() : 1;
      float shh = sh.sheetHeight() > 0 ? sh.sheetHeight() : 1;
      to.picture(sh.file(), o.localBounds(), Bounds{r.xMin / sw, r.yMin / shh, r.xMax / sw, r.yMax / shh}, px, alpha,
                 o.filter);
      break;
    }
    case Kind::Rect:
    case Kind::RoundedRect:
    case Kind::Circle:
      to.shape(static_cast<const Shape&>(o), px, alpha);
      break;
    case Kind::Text:
      to.text(static_cast<const Text&>(o), m, px, alpha);
      break;
    case Kind::Group:
      break;
  }
}

// The output pixels per content unit a text is rasterised at: the pixels it covers, in
// steps of a quarter octave of its own scale, so a pulsing text is not rasterised anew
// every frame.
inline float textPixelScale(const Affine& m, float screenScale) {
  float own = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  return screenScale * std::exp2(std::round(std::log2(std::clamp(own, 0.125f, 8.0f)) * 4) / 4);
}

}  // namespace engine
