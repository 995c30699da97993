#include "runtime/metrics.h"

#include <algorithm>
#include <cmath>

namespace quov {

Metrics Metrics::fromOrigin(double left, double top) {
  Metrics m;
  m.LEFT = left;
  m.TOP = top;
  m.WIDTH = kDesignWidth;
  m.HEIGHT = kDesignHeight;
  m.RIGHT = m.WIDTH + std::fabs(m.LEFT);
  m.BOTTOM = m.HEIGHT + std::fabs(m.TOP);
  m.realWIDTH = m.WIDTH + std::fabs(2 * m.LEFT);
  m.realHEIGHT = m.HEIGHT + std::fabs(2 * m.TOP);
  m.ScaleX = m.realWIDTH / kDesignWidth;
  m.ScaleY = m.realHEIGHT / kDesignHeight;
  m.SCALE = std::max(m.ScaleX, m.ScaleY);
  return m;
}

Metrics Metrics::fromWindow(double widthPx, double heightPx) {
  // Zero or NaN sizes would spread NaN through every position of every scene.
  if (!(widthPx > 0) || !(heightPx > 0)) return fromOrigin(0, 0);
  const double fit = std::min(widthPx / kDesignWidth, heightPx / kDesignHeight);
  const double screenW = widthPx / fit;
  const double screenH = heightPx / fit;
  // 0.0 - x rather than -x: a matching side gives +0, never a -0 that prints as "-0".
  return fromOrigin(0.0 - (screenW - kDesignWidth) / 2, 0.0 - (screenH - kDesignHeight) / 2);
}

}  // namespace quov
