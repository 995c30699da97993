/*
 * Turns simple shape requests into cairo calls and supplies the colours and repeatable random
 * numbers behind them. A typical shape builds a path, fills it through fillShaded or fillRound,
 * which keep the path, and ends in strokeInk, which uses it up. Cairo holds the path in the
 * context, so a leftover path would leak into the next shape. Random routines advance the caller's
 * Rng, so a picture repeats when both the seed and the order of draws stay the same. Text and
 * marked boxes are also reported to per-thread sinks when a caller has set them.
 */
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
RGB mix(RGB a, RGB b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Darkening multiplies, while lightening blends towards an off-white, so even near-black ink can
// be lightened. The blend is 0.6 * (f - 1) and stops at 60% from f = 2 on: f = 1.3 moves a colour
// 18% of the way.
RGB shade(RGB c, double f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f};
  double t = std::min(1.0, f - 1);
  return mix(c, {0.92, 0.92, 0.88}, t * 0.6);
}

// Hue is counted in turns and wraps, so 1.25 equals 0.25. It should not be negative, since fmod
// keeps the sign. Hue 0.5 gives h = 3 and f = 0, hence q = val and the result {p, val, val}, a
// cyan.
RGB hsvish(double hue, double sat, double val) {
  double h = std::fmod(hue, 1.0) * 6;
  int i = int(h);
  double f = h - i, p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
  switch (i) {
    case 0: return {val, t, p};
    case 1: return {q, val, p};
    case 2: return {p, val, t};
    case 3: return {p, q, val};
    case 4: return {t, p, val};
    default: return {val, p, q};
  }
}

RGB material(std::string_view p) {
  // Built once, on the first call. The keys are views of string literals, which live as long as
  // the program; a key made from a temporary string would dangle.
  static const std::map<std::string_view, RGB> table = {
      {"wood", col::wood},
      {"darkwood", col::darkWood},
      {"metal", col::metal},
      {"rust", col::rust},
      {"iron", col::iron},
      {"brass", col::brass},
      {"porcelain", col::porcelain},
      {"enamel", col::enamel},
      {"cloth", col::cloth},
      {"paper", col::paper},
      {"glass", col::glass},
      {"stone", col::stone},
      {"leaf", col::leaf},
      {"ghost", col::ghost},
      {"fur", col::fur},
      {"wax", col::wax},
      {"flesh", col::skin},
      {"bone", col::bone},
      {"blood", col::blood},
      {"bile", col::bile},
      {"bark", {0.26, 0.20, 0.15}},
      {"plastic", {0.20, 0.20, 0.21}},
      {"clay", {0.40, 0.26, 0.18}},
      {"chalk", {0.75, 0.74, 0.68}},
      {"smoke", {0.55, 0.56, 0.55}},
      {"fire", col::flame},
      {"water", col::water},
      {"air", {0.60, 0.66, 0.70}},
      {"earth", {0.36, 0.27, 0.17}},
      {"frame", {0.30, 0.28, 0.25}},
      {"house", {0.30, 0.24, 0.20}},
      {"hospital", {0.40, 0.46, 0.45}},
      {"prison", {0.30, 0.32, 0.36}},
      {"ui", {0.26, 0.25, 0.24}},
      {"promo", {0.30, 0.30, 0.30}},
      {"black", col::ink},
  };
  auto it = table.find(p);
  // An unknown keyword falls back to a neutral grey-brown instead of failing, so a misspelt
  // palette shows up just as a dull colour.
  return it == table.end() ? RGB{0.35, 0.33, 0.31} : it->second;
}

// Hashes the name byte by byte with xor and multiply, starting from a value that the salt alters,
// so one name can have several separate streams. Changing either constant changes the random
// details of pictures seeded this way.
Rng Rng::forName(std::string_view name, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;
  // The unsigned type matters: a signed char above 127 would sign-extend and flip the upper bits
  // of h.
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return Rng(h);
}

uint64_t Rng::next() {
  // The state moves on by a fixed odd step and the result is scrambled from a copy, so a seed of
  // zero works too. Unsigned overflow wraps by definition.
  uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53. The largest result is
// (2^53 - 1) / 2^53, so 1 is never returned.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

void setColor(cairo_t* cr, RGB c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 40 by 8
  // box asked for radius 10 gets 4.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Without a new sub-path cairo would join the previous current point to the first arc with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the cairo context into an error state, after which it draws nothing
  // more.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The path survives the restore but the scaling does not, so a later stroke has an even width
  // all round.
  cairo_restore(cr);
}

// The plain base colour sits at 45% of the way from y0 to y1. The path is still there on return,
// so callers follow with strokeInk or cairo_new_path.
void fillShaded(cairo_t* cr, RGB base, double y0, double y1, double light, double dark) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  RGB a = shade(base, light), b = shade(base, dark);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so ours can be released at once.
  cairo_pattern_destroy(p);
}

void fillRound(cairo_t* cr, RGB base, double cx, double cy, double r, double light, double dark) {
  // The highlight circle lies up and to the left of the centre, about 0.53r away, and stays inside
  // the outer circle, so the gradient covers the whole shape.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy,
                                                   r * 1.05);
  RGB a = shade(base, light), b = shade(base, dark);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void strokeInk(cairo_t* cr, double width, double alpha) {
  // Zero width means no outline, but the path kept by the fill must still be dropped, or the next
  // stroke or fill would include it.
  if (width <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColor(cr, col::ink, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, RGB base, double radius, double lw) {
  roundRectPath(cr, x, y, w, h, radius);
  fillShaded(cr, base, y, y + h);
  strokeInk(cr, lw);
  // top edge highlight
  line(cr, x + radius + 1, y + lw + 0.5, x + w - radius - 1, y + lw + 0.5, shade(base, 1.6),
       std::max(1.0, lw * 0.5), 0.5);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, RGB base, double lw) {
  ellipsePath(cr, cx, cy, rx, ry);
  fillRound(cr, base, cx, cy, std::max(rx, ry));
  strokeInk(cr, lw);
}

void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double r, RGB base,
             double lw) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The outline is a wider stroke laid underneath: the shaded stroke of width 2r then covers its
  // middle and leaves lw showing on either side.
  if (lw > 0) {
    setColor(cr, col::ink, 0.9);
    cairo_set_line_width(cr, 2 * r + 2 * lw);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
  }
  double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // Unit normal of the segment, with the dark stop on its positive side. The order of the end
  // points therefore picks the lit side: drawn left to right, a capsule is light on top; drawn
  // right to left, it is light below. A zero-length segment uses (0, 1) and becomes a round dot
  // lit from above.
  double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 1;
  cairo_pattern_t* p = cairo_pattern_create_linear(x1 + nx * r, y1 + ny * r, x1 - nx * r,
                                                   y1 - ny * r);
  RGB a = shade(base, 0.55), b = shade(base, 1.3);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 2 * r);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, RGB c, double width,
          double alpha) {
  setColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // The gradient is a unit circle stretched by the scale above, which makes it an ellipse that
  // fades out exactly at its rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Under cairo's default operator this is plain blending, so a dark colour works as a stain as well
// as a light.
void glow(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
  if (r <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, RGB c, double width) {
  double a = std::atan2(y2 - y1, x2 - x1), head = width * 3;
  // The shaft stops at the base of the head, so its round cap does not poke out past the tip. For
  // width 4 the head is 12 long and reaches 8.4 to either side.
  double bx = x2 - std::cos(a) * head, by = y2 - std::sin(a) * head;
  line(cr, x1, y1, bx, by, col::ink, width + 3);
  line(cr, x1, y1, bx, by, c, width);
  cairo_move_to(cr, x2, y2);
  cairo_line_to(cr, bx + std::cos(a + kPi / 2) * head * 0.7,
                by + std::sin(a + kPi / 2) * head * 0.7);
  cairo_line_to(cr, bx + std::cos(a - kPi / 2) * head * 0.7,
                by + std::sin(a - kPi / 2) * head * 0.7);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.5);
}

namespace {
// Borrowed pointers: the caller owns the vectors and must pass nullptr before destroying them, or
// a later text() on this thread would write to freed memory.
thread_local std::vector<DrawnText>* tTexts = nullptr;
thread_local std::vector<DrawnMark>* tMarks = nullptr;
}  // namespace

void collectTexts(std::vector<DrawnText>* sink) { tTexts = sink; }
void collectMarks(std::vector<DrawnMark>* sink) { tMarks = sink; }

void markSeen(cairo_t* cr, std::string_view what, double x0, double y0, double x1, double y1) {
  if (!tMarks) return;
  DrawnMark m{std::string(what), 1e9, 1e9, -1e9, -1e9};
  // Rotation can make any corner the outermost, so four are needed. For a 10 by 10 square turned
  // by 45 degrees, two opposite corners alone could give a box of zero width.
  for (double x : {x0, x1})
    for (double y : {y0, y1}) {
      double dx = x, dy = y;
      cairo_user_to_device(cr, &dx, &dy);
      m.x0 = std::min(m.x0, dx), m.y0 = std::min(m.y0, dy);
      m.x1 = std::max(m.x1, dx), m.y1 = std::max(m.y1, dy);
    }
  tMarks->push_back(m);
}

void text(cairo_t* cr, std::string_view s, double cx, double cy, double size, RGB c, bool bold,
          bool serif, double alpha) {
  // Cairo needs a terminated string, which a string_view does not promise.
  std::string str(s);
  const char* family = serif ? "Noto Serif" : "Noto Sans";
  if (tTexts) tTexts->push_back({family, bold, str});
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, str.c_str(), &e);
  // Centres the visible ink rather than the advance width. With cx = 100, width 40 and x_bearing
  // 2, x is 78 and the ink runs from 80 to 120. Vertical centring works alike, so words with and
  // without descenders get different baselines.
  double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, str.c_str());
  if (tMarks) {
    double x0, y0, x1, y1;
    // Measured on the bare letter outlines, so the ink stroke added below is not part of the
    // reported box.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    markSeen(cr, "text " + str, x0, y0, x1, y1);
  }
  setColor(cr, col::ink, 0.8 * alpha);
  cairo_set_line_width(cr, std::max(1.0, size / 10));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroked before the fill, so the inner half of the outline is covered and the letters keep
  // their full weight.
  cairo_stroke_preserve(cr);
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

void softBack(cairo_t* cr, double w, double h, RGB c, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  // Paints the whole clip area, yet beyond the ellipse the gradient continues with its last stop,
  // which is transparent. Needs w and h above zero.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void vignette(cairo_t* cr, double w, double h, double inner, double alpha) {
  double r = std::hypot(w, h) / 2;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Stretches the outer circle to half-axes of 0.71w and 0.71h, which pass almost through the
  // corners. These get nearly the full alpha, while the middle of an edge lies at about 0.7 of the
  // radius.
  cairo_scale(cr, w / (2 * r) * 1.42, h / (2 * r) * 1.42);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, r * inner, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, alpha);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void specks(cairo_t* cr, Rng& rng, double w, double h, int count, RGB c, double alpha,
            double size) {
  for (int i = 0; i < count; ++i) {
    // Four draws per speck, in a fixed order: x, y, size, then opacity below. Adding or reordering
    // draws changes what the caller's generator yields afterwards.
    double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(0.3, 1.0) * size;
    setColor(cr, c, alpha * rng.range(0.3, 1.0));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void grain(cairo_surface_t* s, Rng& rng, double amount) {
  // Pending drawing must reach the pixels before they are touched directly, and cairo must be told
  // afterwards through cairo_surface_mark_dirty.
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    // Rows are found through the stride, in bytes, since they may be padded. Pixels are read as 32
    // bits with alpha on top.
    uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      int a = p >> 24;
      if (a == 0 || (p & 0xffffff) == 0)
        continue;  // pure black stays black: it meets a black screen
      // One offset serves the three channels, so brightness shifts rather than hue. With amount
      // 0.1 and alpha 255 it lies between -12 and 12. Skipped pixels draw no random number.
      int n = int((rng.uniform() - 0.5) * amount * a);
      auto ch = [&](int sh) {
        int v = int((p >> sh) & 255) + n;
        // Colours are premultiplied by alpha, so a channel must not exceed a.
        return uint32_t(std::clamp(v, 0, a)) << sh;
      };
      row[x] = (uint32_t(a) << 24) | ch(16) | ch(8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(s);
}

void splatter(cairo_t* cr, Rng& rng, double cx, double cy, double radius, int drops, double alpha) {
  RGB c = col::blood;
  setColor(cr, shade(c, 0.8), alpha);
  ellipsePath(cr, cx, cy, radius * 0.45, radius * 0.32);
  cairo_fill(cr);
  for (int i = 0; i < drops; ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(0.3, 1.0) * radius;
    // Drops shrink with distance: the factor falls from 0.9 at 0.3 of the radius to 0.2 at its
    // edge. The minimum of 0.6 below keeps tiny ones visible.
    double r = rng.range(0.04, 0.14) * radius * (1.2 - d / radius);
    setColor(cr, shade(c, rng.range(0.6, 1.1)), alpha);
    // The 0.7 flattens the spread to about the same proportions as the central pool, 0.32 to 0.45.
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, std::max(0.6, r), 0, 2 * kPi);
    cairo_fill(cr);
  }
  glow(cr, cx - radius * 0.1, cy - radius * 0.1, radius * 0.2, {0.8, 0.3, 0.3}, 0.25 * alpha);
}

void digit(cairo_t* cr, int d, double cx, double cy, double size, RGB c) {
  // Going through text() means that the number is reported to the sinks like other words.
  text(cr, std::to_string(d), cx, cy, size, c, true, true);
}

}  // namespace assetgen
