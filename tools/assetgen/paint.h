// Drawing primitives shared by every picture routine: one house style
// (dark desaturated colours, a bile-green accent, soft gradients, ink outlines).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

struct RGB {
  double r = 0, g = 0, b = 0;
};

RGB mix(RGB a, RGB b, double t);
RGB shade(RGB c, double f);  // f < 1 darker, f > 1 lighter (towards white)
RGB hsvish(double hue, double sat, double val);

namespace col {
constexpr RGB ink{0.04, 0.04, 0.05};
constexpr RGB bile{0.56, 0.66, 0.20};
constexpr RGB bileDark{0.24, 0.30, 0.08};
constexpr RGB blood{0.45, 0.04, 0.04};
constexpr RGB bloodDark{0.22, 0.02, 0.02};
constexpr RGB bone{0.74, 0.70, 0.58};
constexpr RGB skin{0.62, 0.55, 0.47};
constexpr RGB paleSkin{0.68, 0.66, 0.60};
constexpr RGB wood{0.36, 0.25, 0.16};
constexpr RGB darkWood{0.20, 0.13, 0.09};
constexpr RGB metal{0.42, 0.44, 0.45};
constexpr RGB rust{0.40, 0.22, 0.12};
constexpr RGB iron{0.25, 0.25, 0.27};
constexpr RGB brass{0.55, 0.45, 0.22};
constexpr RGB porcelain{0.70, 0.72, 0.70};
constexpr RGB enamel{0.62, 0.64, 0.60};
constexpr RGB cloth{0.30, 0.20, 0.22};
constexpr RGB paper{0.66, 0.62, 0.50};
constexpr RGB glass{0.45, 0.55, 0.58};
constexpr RGB stone{0.38, 0.37, 0.35};
constexpr RGB leaf{0.20, 0.27, 0.15};
constexpr RGB ghost{0.62, 0.74, 0.72};
constexpr RGB fur{0.30, 0.27, 0.25};
constexpr RGB wax{0.70, 0.66, 0.52};
constexpr RGB flame{0.95, 0.62, 0.18};
constexpr RGB water{0.22, 0.36, 0.40};
constexpr RGB white{0.86, 0.86, 0.82};
}  // namespace col

// A colour for a palette keyword of the manifest (wood, metal, flesh...).
RGB material(std::string_view palette);

// Deterministic random numbers (splitmix64), seeded from a file name.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  static Rng forName(std::string_view name, uint64_t salt = 0);
  uint64_t next();
  double uniform();  // [0, 1)
  double range(double a, double b) { return a + (b - a) * uniform(); }

 private:
  uint64_t s_;
};

// What a drawing routine is given: the context with the frame cell at the
// origin and clipped to it, the frame size, the 1-based frame number.
struct Canvas {
  cairo_t* cr;
  double w, h;
  int frame;
  const Asset& asset;
  Rng rng;
  RGB mat() const { return material(asset.palette); }
};

void setColor(cairo_t* cr, RGB c, double a = 1.0);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fill the current path with a vertical gradient lit from the top, keep the path.
void fillShaded(cairo_t* cr, RGB base, double y0, double y1, double light = 1.35,
                double dark = 0.55);
// Fill with a radial gradient lit from the upper left, keep the path.
void fillRound(cairo_t* cr, RGB base, double cx, double cy, double r, double light = 1.4,
               double dark = 0.45);
void strokeInk(cairo_t* cr, double width = 2.0, double alpha = 0.9);
// Shaded, outlined rounded box.
void box(cairo_t* cr, double x, double y, double w, double h, RGB base, double radius = 4,
         double line = 2);
// Shaded, outlined ellipse.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, RGB base, double line = 2);
// A thick rounded segment (limb, pipe, handle), shaded across.
void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double r, RGB base,
             double line = 1.5);
void line(cairo_t* cr, double x1, double y1, double x2, double y2, RGB c, double width,
          double alpha = 1);
// Soft dark ellipse under an object.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// Soft radial light.
void glow(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha);
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, RGB c, double width);
// Text centred on (cx, cy). Every word a picture shows goes through here, in
// "Noto Serif" or "Noto Sans"; marks those fonts lack are drawn as shapes.
void text(cairo_t* cr, std::string_view s, double cx, double cy, double size, RGB c,
          bool bold = true, bool serif = false, double alpha = 1);
// A line of text as a picture drew it: the font it asked for and the words.
struct DrawnText {
  std::string family;
  bool bold = false;
  std::string text;
};
// While set, text() also appends what it draws to *sink (per thread; nullptr stops).
void collectTexts(std::vector<DrawnText>* sink);
// A part of a picture that the player must see (a caption, a key figure), as a
// box in the file's pixels.
struct DrawnMark {
  std::string what;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// While set, markSeen() and text() append their boxes to *sink (per thread; nullptr stops).
void collectMarks(std::vector<DrawnMark>* sink);
// Reports the box (x0, y0)-(x1, y1), in the current user space, as a must-see part.
void markSeen(cairo_t* cr, std::string_view what, double x0, double y0, double x1, double y1);

// A shade over (0,0,w,h), strongest in the middle and gone at the edges, for a
// picture that floats over a screen or a room without a box round it.
void softBack(cairo_t* cr, double w, double h, RGB c, double alpha);
// Darken towards the edges of (0,0,w,h).
void vignette(cairo_t* cr, double w, double h, double inner, double alpha);
// Scattered specks (dirt, grain) over (0,0,w,h).
void specks(cairo_t* cr, Rng& rng, double w, double h, int count, RGB c, double alpha, double size);
// Film grain straight on an image surface's pixels; pure black pixels keep their black.
void grain(cairo_surface_t* s, Rng& rng, double amount);
// Blood splatter around (cx, cy).
void splatter(cairo_t* cr, Rng& rng, double cx, double cy, double radius, int drops,
              double alpha = 0.9);
// A digit drawn as text inside a box area.
void digit(cairo_t* cr, int d, double cx, double cy, double size, RGB c);

constexpr double kPi = 3.14159265358979323846;

}  // namespace assetgen
