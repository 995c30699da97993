#pragma once
// Where the game's content space lies on the screen and in the window.
#include "engine/core/geometry.h"

namespace engine {

// The screen in content units: origin (0 or negative) and the whole screen's size.
struct ScreenMetrics {
  float originX = 0, originY = 0;  // LEFT, TOP
  float contentWidth = 960, contentHeight = 640;
  float realWidth = 960, realHeight = 640;
  float scale = 1;  // window pixels per content unit
  // Where the screen's top-left corner lies in the window, in pixels: the width of the
  // left bar and the height of the top one (0 when the screen fills the window).
  float offsetX = 0, offsetY = 0;
  // Letterbox of a window of w × h pixels: uniform scale, all content visible. A window
  // with no area gives the content's own shape at scale 1.
  static ScreenMetrics letterbox(float contentW, float contentH, float windowW, float windowH);
  // The same screen (origin and real size kept) scaled evenly into a w × h output and
  // centred, with black bars where the shapes differ. Drawing and touch both use it, so
  // a window resized to another shape still shows and hits the same picture.
  ScreenMetrics fitTo(float outputW, float outputH) const;
  // Content units to the pixels of an output of w × h, fitted as fitTo fits it.
  Affine contentToOutput(float outputW, float outputH) const;
  // Window pixels (from its top-left corner) to content units, and back.
  Point windowToContent(Point px) const {
    return {(px.x - offsetX) / scale + originX, (px.y - offsetY) / scale + originY};
  }
  Point contentToWindow(Point c) const {
    return {(c.x - originX) * scale + offsetX, (c.y - originY) * scale + offsetY};
  }
};

}  // namespace engine
