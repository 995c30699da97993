#pragma once
// Vector shapes: rectangles, rounded rectangles and circles with a solid or vertical
// gradient fill and an optional stroke.
#include "engine/display/display_object.h"

namespace engine {

struct Paint {
  enum class Type { None, Solid, Gradient };
  Type type = Type::Solid;
  Color top{1, 1, 1, 1};     // the solid colour, or the gradient's top
  Color bottom{1, 1, 1, 1};  // the gradient's bottom
  static Paint none() { return {Type::None, {}, {}}; }
  static Paint solid(Color c) { return {Type::Solid, c, c}; }
  static Paint gradient(Color top, Color bottom) { return {Type::Gradient, top, bottom}; }
};

class Shape : public DisplayObject {
 public:
  Paint fill;
  Color strokeColor{0, 0, 0, 1};
  float strokeWidth = 0;
};

// A rectangle; with Paint::none() and no stroke it is invisible but still carries a
// body (walls, doors, traps).
class Rect : public Shape {
 public:
  Rect(float w, float h) {
    width = w;
    height = h;
  }
  Kind kind() const override { return Kind::Rect; }
};

class RoundedRect : public Shape {
 public:
  RoundedRect(float w, float h, float radius) : cornerRadius(radius) {
    width = w;
    height = h;
  }
  Kind kind() const override { return Kind::RoundedRect; }
  float cornerRadius;
};

class Circle : public Shape {
 public:
  explicit Circle(float r) : radius(r) {
    width = height = 2 * r;
  }
  Kind kind() const override { return Kind::Circle; }
  bool hitTestLocal(Point local) const override;
  float radius;
};

}  // namespace engine
