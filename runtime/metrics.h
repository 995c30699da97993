#pragma once
// Screen metrics in content units of the 960 × 640 design space. The content is
// letterboxed into the window: all of it stays visible, and where the window's shape
// differs the spare screen lies outside it, so the origin (LEFT, TOP) goes negative.
// SCALE is the factor that makes a 960 × 640 design fill the whole screen instead.

namespace quov {

inline constexpr double kDesignWidth = 960;
inline constexpr double kDesignHeight = 640;

struct Metrics {
  double LEFT = 0;
  double TOP = 0;
  double WIDTH = kDesignWidth;
  double HEIGHT = kDesignHeight;
  double RIGHT = kDesignWidth;
  double BOTTOM = kDesignHeight;
  double realWIDTH = kDesignWidth;
  double realHEIGHT = kDesignHeight;
  double ScaleX = 1;
  double ScaleY = 1;
  double SCALE = 1;

  // From the screen origin the engine reports, in content units.
  static Metrics fromOrigin(double left, double top);
  // From a window size in pixels, by the same letterbox the engine applies. A window
  // with no area (minimised) gives the design shape.
  static Metrics fromWindow(double widthPx, double heightPx);
};

}  // namespace quov
