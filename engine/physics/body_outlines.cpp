#include "engine/physics/body_outlines.h"

#include <cmath>

#include "engine/display/shapes.h"

namespace engine {

void BodyOutlines::update(const std::vector<std::vector<Point>>& loops) {
  Affine toLocal;
  if (!contentTransform().invert(toLocal)) return;
  size_t used = 0;
  for (const auto& loop : loops) {
    for (size_t i = 0; i < loop.size(); ++i) {
      const Point a = toLocal.apply(loop[i]), b = toLocal.apply(loop[(i + 1) % loop.size()]);
      if (used == numChildren()) {
        auto& edge = add<Rect>(0.0f, lineWidth_);
        edge.fill = Paint::solid(color_);
        edge.anchorX = 0;
      }
      auto* edge = static_cast<Rect*>(child(used++));
      edge->isVisible = true;
      edge->x = a.x;
      edge->y = a.y;
      edge->width = std::hypot(b.x - a.x, b.y - a.y);
      edge->rotation = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f;
    }
  }
  for (size_t i = used; i < numChildren(); ++i) child(i)->isVisible = false;
}

}  // namespace engine
