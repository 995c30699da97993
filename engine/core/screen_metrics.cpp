/*
 * Picks one even scale from the tighter side: letterbox() turns the window's spare space into
 * extra content units around the content, while fitTo() turns it into pixel bars, which
 * contentToOutput() combines with the origin into one transform.
 */
#include "engine/core/screen_metrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenMetrics ScreenMetrics::letterbox(float contentW, float contentH, float windowW, float windowH) {
  ScreenMetrics m;
  m.contentWidth = contentW;
  m.contentHeight = contentH;
  m.realWidth = contentW;
  m.realHeight = contentH;
  if (!(windowW > 0) || !(windowH > 0) || !(contentW > 0) || !(contentH > 0)) return m;
  // The smaller ratio keeps both sides visible: 960 × 640 in a 1200 × 640 window gives scale 1,
  // realWidth 1200 and originX -120.
  m.scale = std::min(windowW / contentW, windowH / contentH);
  m.realWidth = windowW / m.scale;
  m.realHeight = windowH / m.scale;
  // 0 - x keeps a matching side at +0 rather than -0.
  m.originX = 0.0f - (m.realWidth - contentW) / 2;
  m.originY = 0.0f - (m.realHeight - contentH) / 2;
  return m;
}

ScreenMetrics ScreenMetrics::fitTo(float outputW, float outputH) const {
  ScreenMetrics m = *this;
  m.offsetX = m.offsetY = 0;
  if (!(outputW > 0) || !(outputH > 0) || !(realWidth > 0) || !(realHeight > 0)) return m;
  m.scale = std::min(outputW / realWidth, outputH / realHeight);
  m.offsetX = (outputW - realWidth * m.scale) / 2;
  m.offsetY = (outputH - realHeight * m.scale) / 2;
  return m;
}

Affine ScreenMetrics::contentToOutput(float outputW, float outputH) const {
  ScreenMetrics fit = fitTo(outputW, outputH);
  // fitTo() keeps the stored scale for an empty output, so it is checked again here.
  float s = fit.scale > 0 && std::isfinite(fit.scale) ? fit.scale : 1;
  return {s, 0, 0, s, fit.offsetX - originX * s, fit.offsetY - originY * s};
}

}  // namespace engine
