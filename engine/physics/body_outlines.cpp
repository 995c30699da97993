/*
 * Turns closed loops of points into reused display pieces: one thin rectangle per edge, or one
 * stroked circle for a round loop. update() brings each loop into the group's own coordinates,
 * lets roundness() decide its kind, and passes it to edge() or ring(), which take the next piece
 * of their pool and count it. Pieces beyond the counts are hidden, not removed. edge() reads
 * toPixels_ and fromPixels_, so update() sets both before laying the first edge.
 */
#include "engine/physics/body_outlines.h"

#include <algorithm>
#include <cmath>

#include "engine/display/shapes.h"

namespace engine {
namespace {

// Set only when it changes by more than rounding: a shape of a new size is filled
// afresh.
void settle(float& field, float value) {
  if (std::fabs(field - value) > 0.01f) field = value;
}

// The centre and radius of a loop whose points all lie on one circle (a round body's
// outline), or a radius of 0.
float roundness(const std::vector<Point>& loop, Point& centre) {
  // Twelve lies above the eight corners Box2D allows a polygon and below the 24 points
  // PhysicsWorld::outlines gives a circle, so no body's polygon becomes a ring.
  if (loop.size() < 12) return 0;
  centre = {0, 0};
  for (Point p : loop) centre = {centre.x + p.x, centre.y + p.y};
  centre = {centre.x / static_cast<float>(loop.size()), centre.y / static_cast<float>(loop.size())};
  float lo = 1e30f, hi = 0;
  for (Point p : loop) {
    const float d = std::hypot(p.x - centre.x, p.y - centre.y);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // Radii from 49.8 to 50 pass (0.2 is under 0.5) and give 49.9; a circle squashed by an uneven
  // scale fails and is laid edge by edge.
  return hi > 0 && hi - lo < hi * 0.01f ? (lo + hi) / 2 : 0;
}

}  // namespace

BodyOutlines::BodyOutlines(Color color, float lineWidth) : color_(color), lineWidth_(lineWidth) {
  add<Group>();  // the edges
  add<Group>();  // the rings
}

void BodyOutlines::update(const std::vector<std::vector<Point>>& loops, const Affine& contentToPixels) {
  Affine toLocal;
  // With a mapping that cannot be inverted, such as a scale of zero, the pieces stay as they were
  // last laid.
  if (!contentTransform().invert(toLocal)) return;
  toPixels_ = contentTransform().then(contentToPixels);
  if (!toPixels_.invert(fromPixels_)) return;
  size_t edges = 0, rings = 0;
  std::vector<Point>& local = local_;
  for (const auto& loop : loops) {
    local.clear();
    for (Point p : loop) local.push_back(toLocal.apply(p));
    Point centre;
    if (float r = roundness(local, centre); r > 0) {
      ring(centre, r, rings);
      continue;
    }
    for (size_t i = 0; i < local.size(); ++i) edge(local[i], local[(i + 1) % local.size()], edges);
  }
  auto hideFrom = [](Group& pool, size_t used) {
    for (size_t i = used; i < pool.numChildren(); ++i) pool.child(i)->isVisible = false;
  };
  hideFrom(*static_cast<Group*>(child(0)), edges);
  hideFrom(*static_cast<Group*>(child(1)), rings);
}

void BodyOutlines::edge(Point a, Point b, size_t& used) {
  auto& pool = *static_cast<Group*>(child(0));
  if (used == pool.numChildren()) pool.add<Rect>(0.0f, 0.0f).fill = Paint::solid(color_);
  auto& e = *static_cast<Rect*>(pool.child(used++));
  e.isVisible = true;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const bool straight = toPixels_.b == 0 && toPixels_.c == 0;
  if (straight && (std::fabs(dy) < 0.01f || std::fabs(dx) < 0.01f)) {  // flat or upright: no turn
    // On whole pixels: the line as wide as lineWidth rounds to, at least one pixel.
    const bool flat = std::fabs(dy) < 0.01f;
    const Point pa = toPixels_.apply(a), pb = toPixels_.apply(b);
    const float across = std::max(1.0f, std::round(lineWidth_ * std::fabs(flat ? toPixels_.d : toPixels_.a)));
    auto span = [&](float u, float v) {  // along the edge, at least a pixel
      // An edge from 10.2 to 10.4 rounds to 10 at both ends and is widened to 10..11, so it does
      // not vanish.
      float lo = std::round(std::min(u, v)), hi = std::round(std::max(u, v));
      return std::pair{lo, std::max(hi, lo + 1)};
    };
    auto [x0, x1] = flat ? span(pa.x, pb.x) : std::pair{std::round(pa.x - across / 2), 0.0f};
    auto [y0, y1] = flat ? std::pair{std::round(pa.y - across / 2), 0.0f} : span(pa.y, pb.y);
    if (flat) y1 = y0 + across;
    else x1 = x0 + across;
    const Point lo = fromPixels_.apply({x0, y0}), hi = fromPixels_.apply({x1, y1});
    // A reused rectangle may have been a slanted edge last frame, so anchors and rotation are set
    // on both paths.
    e.anchorX = 0;
    e.anchorY = 0;
    e.x = std::min(lo.x, hi.x);
    e.y = std::min(lo.y, hi.y);
    settle(e.width, std::fabs(hi.x - lo.x));
    settle(e.height, std::fabs(hi.y - lo.y));
    e.rotation = 0;
    return;
  }
  // Anchored at the middle of its left side, the rectangle starts at a and straddles the line: dx
  // 3 and dy 4 give a length of 5 turned about 53.1 degrees.
  e.anchorX = 0;
  e.anchorY = 0.5f;
  e.x = a.x;
  e.y = a.y;
  settle(e.width, std::hypot(dx, dy));
  settle(e.height, lineWidth_);
  settle(e.rotation, std::atan2(dy, dx) * 180.0f / 3.14159265f);
}

void BodyOutlines::ring(Point centre, float radius, size_t& used) {
  auto& pool = *static_cast<Group*>(child(1));
  if (used == pool.numChildren()) {
    auto& c = pool.add<Circle>(radius);
    c.fill = Paint::none();
    c.strokeColor = color_;
    c.strokeWidth = lineWidth_;
  }
  auto& c = *static_cast<Circle*>(pool.child(used++));
  c.isVisible = true;
  c.x = centre.x;
  c.y = centre.y;
  if (std::fabs(c.radius - radius) > 0.01f) {
    c.radius = radius;
    c.width = c.height = 2 * radius;
  }
}

}  // namespace engine
