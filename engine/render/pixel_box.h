#pragma once
// Where things land in whole output pixels, and the names of kept copies: the small
// pieces that both renderers and the kept copies share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/geometry.h"

namespace engine {

// A tiny lift before an edge is floored, so an edge that falls on a whole pixel (as
// tiles' edges often do) never lands on either side of it by float rounding, one
// tile's way and its neighbour's the other.
constexpr float kEdgeNudge = 1.0f / 128;

inline int pixelEdge(float v) { return int(std::floor(v + kEdgeNudge)); }

// A rectangle of output pixels, [x0, x1) × [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect cut(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool covers(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
};

// Where an unrotated box lands: each edge floored on its own (never an edge and a
// truncated width), so boxes that share an edge meet on the same pixel at every scale.
// exact keeps the unfloored left and top edges and the drawn extent, which decide the
// pixels; flip says the box is mirrored along that axis.
struct PixelBox {
  PixelRect box;    // the whole box
  PixelRect shown;  // the part inside the clip
  float extentX = 0, extentY = 0;  // the drawn size in pixels, unrounded
  bool flipX = false, flipY = false;
};

// False when nothing of the box shows inside clip.
inline bool pixelBox(const Bounds& b, const Affine& px, const PixelRect& clip, PixelBox& r) {
  float x0 = px.a * b.xMin + px.tx, x1 = px.a * b.xMax + px.tx;
  float y0 = px.d * b.yMin + px.ty, y1 = px.d * b.yMax + px.ty;
  r.flipX = x1 < x0;
  r.flipY = y1 < y0;
  if (r.flipX) std::swap(x0, x1);
  if (r.flipY) std::swap(y0, y1);
  // From the scale alone, never from the placed edges: the extent names kept copies,
  // and where the box stands must not move it by a float's rounding.
  r.extentX = std::fabs(px.a * (b.xMax - b.xMin));
  r.extentY = std::fabs(px.d * (b.yMax - b.yMin));
  r.box = {pixelEdge(x0), pixelEdge(y0), pixelEdge(x1), pixelEdge(y1)};
  r.shown = r.box.cut(clip);
  return !r.shown.empty();
}

// True when the transform neither rotates nor shears (a half turn is a mirror both
// ways); sin(180°) is not quite 0 in floats.
inline bool axisAligned(const Affine& m) {
  float scale = std::max(std::fabs(m.a), std::fabs(m.d));
  return std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale;
}

// What a kept copy holds, the first word of its name.
enum class KeyKind : uint32_t {
  Picture = 1,  // a picture or sheet frame at an exact drawn scale, mirror and tint
  Turned,       // a picture through a turning transform, at the fraction of its offset
  Shape,        // a shape at an exact drawn scale
  ShapeBase,    // a shape at the scale it was first drawn at, scaled from there
};

// A kept copy's name: the words that decide its pixels, compared whole. Built on the
// stack each draw, so finding a kept copy allocates nothing.
struct CacheKey {
  static constexpr int kWords = 20;
  uint32_t w[kWords] = {};
  int n = 0;
  explicit CacheKey(KeyKind kind) { add(uint32_t(kind)); }
  CacheKey& add(uint32_t v) {
    if (n < kWords) w[n++] = v;
    return *this;
  }
  CacheKey& add(int v) { return add(static_cast<uint32_t>(v)); }
  CacheKey& add(bool v) { return add(uint32_t(v)); }
  CacheKey& add(float v) {
    if (v == 0) v = 0;  // -0 and +0 name the same pixels
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return add(u);
  }
  KeyKind kind() const { return KeyKind(w[0]); }
  size_t hash() const {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < n; ++i) h = (h ^ w[i]) * 1099511628211ull;
    return size_t(h);
  }
  bool operator==(const CacheKey& o) const { return n == o.n && std::memcmp(w, o.w, sizeof w) == 0; }
};
struct CacheKeyHash {
  size_t operator()(const CacheKey& k) const { return k.hash(); }
};

}  // namespace engine
