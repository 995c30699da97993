#pragma once
// The bodies' outlines as a layer of the display tree, so that a screen shows them at a
// depth of its own choosing (over its scene, under its controls) instead of over
// everything. Each edge is a thin rectangle; the edges are kept and reused from frame
// to frame, so a steady world lays them out without allocating.
#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/display_object.h"

namespace engine {

// The outlines' colour, over everything or in a layer.
inline constexpr Color kOutlineColor{1, 0.2f, 0.2f, 1};

class BodyOutlines : public Group {
 public:
  BodyOutlines(Color color, float lineWidth) : color_(color), lineWidth_(lineWidth) {}
  // Lays the edges of these closed loops (content coordinates) out in this group's own
  // coordinates; edges left over from a larger frame are hidden.
  void update(const std::vector<std::vector<Point>>& loops);

 private:
  Color color_;
  float lineWidth_;
};

}  // namespace engine
