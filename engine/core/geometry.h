#pragma once
// Points, colours and 2D affine transforms in content units.
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  float x = 0, y = 0;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color grey(float v, float a = 1) { return {v, v, v, a}; }
};

struct Bounds {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty() const { return xMax < xMin || yMax < yMin; }
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine then(const Affine& outer) const {  // outer ∘ this
    return {outer.a * a + outer.c * b,       outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,       outer.b * c + outer.d * d,
            outer.a * tx + outer.c * ty + outer.tx, outer.b * tx + outer.d * ty + outer.ty};
  }
  float det() const { return a * d - b * c; }
  // False for a degenerate transform (a zero scale): nothing maps back.
  bool invert(Affine& out) const {
    float dt = det();
    if (std::fabs(dt) < 1e-12f) return false;
    float id = 1.0f / dt;
    out.a = d * id;
    out.b = -b * id;
    out.c = -c * id;
    out.d = a * id;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  // Translate, then rotate (degrees, clockwise on screen with y down), then scale.
  static Affine trs(float x, float y, float rotationDeg, float sx, float sy) {
    // Whole quarter turns are exact: a spin that ends on 720° must leave no shear of
    // float rounding behind, which would move an edge by a pixel on one side of the
    // object's centre and not on the other.
    float turn = std::fmod(rotationDeg, 360.0f);
    if (turn < 0) turn += 360.0f;
    float cs, sn;
    if (turn == 0) {
      cs = 1, sn = 0;
    } else if (turn == 90) {
      cs = 0, sn = 1;
    } else if (turn == 180) {
      cs = -1, sn = 0;
    } else if (turn == 270) {
      cs = 0, sn = -1;
    } else {
      float r = turn * 3.14159265358979323846f / 180.0f;
      cs = std::cos(r), sn = std::sin(r);
    }
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

// The axis-aligned box around b as m places it.
inline Bounds boundsOf(const Affine& m, const Bounds& b) {
  Point corners[4] = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}};
  Bounds out{1e30f, 1e30f, -1e30f, -1e30f};
  for (Point c : corners) {
    Point p = m.apply(c);
    out.xMin = std::min(out.xMin, p.x);
    out.yMin = std::min(out.yMin, p.y);
    out.xMax = std::max(out.xMax, p.x);
    out.yMax = std::max(out.yMax, p.y);
  }
  return out;
}

}  // namespace engine
