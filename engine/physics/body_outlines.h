#pragma once
// The bodies' outlines as a layer of the display tree, so that a screen shows them at a
// depth of its own choosing (over its scene, under its controls) instead of over
// everything. A straight edge is a thin rectangle, upright or flat where it can be so
// that the software renderer keeps it filled; a round body is a ring. The pieces are
// kept and reused from frame to frame, so a steady world lays them out without
// allocating.
#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/display_object.h"

namespace engine {

// The outlines' colour, over everything or in a layer.
inline constexpr Color kOutlineColor{1, 0.2f, 0.2f, 1};

class BodyOutlines : public Group {
 public:
  BodyOutlines(Color color, float lineWidth);
  // Lays these closed loops (content coordinates, as PhysicsWorld::outlines gives
  // them) out in this group's own coordinates; pieces left over from a busier frame
  // are hidden. With the content's mapping to the output's pixels, a flat or upright
  // edge is laid on whole pixels, so it shows the same however the renderer fills it.
  void update(const std::vector<std::vector<Point>>& loops, const Affine& contentToPixels = {});

 private:
  void edge(Point a, Point b, size_t& used);
  void ring(Point centre, float radius, size_t& used);

  Color color_;
  float lineWidth_;
  std::vector<Point> local_;  // one loop in own coordinates, reused
  Affine toPixels_, fromPixels_;  // own coordinates to the output's pixels and back
};

}  // namespace engine
