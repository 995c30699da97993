// The attic's objects: the goat, the blood channel, the candles, the hatch and
// the pentagram.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/figure.h"
#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

void kozel(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    int f = c.frame;
    shadow(cr, w / 2, h * 0.95, w * 0.4, 6);
    box(cr, w * 0.25, h * 0.72, w * 0.5, h * 0.24, col::stone, 3, 2);  // pedestal
    // Frames 1, 2 and 3 give 0, 1 and 2 eyes; any other frame gives 3. Frame 4 thus has all three,
    // together with the key below.
    int eyes = f == 1 ? 0 : f == 2 ? 1 : f == 3 ? 2 : 3;
    drawGoatHead(cr, c.rng, w / 2, h * 0.4, h * 0.42, eyes);
    if (f == 4) {
        // At 0.82 of the height the key sits on the pedestal, which spans 0.72 to 0.96, so it must
        // be drawn after it.
        keyGlyph(cr, w / 2, h * 0.82, 50, {0.62, 0.52, 0.25}, true);
        glow(cr, w / 2, h * 0.82, 26, {0.9, 0.8, 0.4}, 0.5);
    }
}

void ruslo(C& c) {  // the channel between the throne and the pentagram, filling with blood
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    roundRectPath(cr, 3, 0, w - 6, h, 8);
    fillShaded(cr, {0.12, 0.1, 0.09}, 0, h, 0.7, 1.2);
    strokeInk(cr, 2);
    // Frame 0 is dry and frame 9 is full; frame 3 fills the top third. The blood runs down from
    // the upper edge.
    double fill = c.frame / 9.0 * h;
    if (c.frame > 0) {
        roundRectPath(cr, 6, 0, w - 12, fill, 5);
        fillShaded(cr, col::blood, 0, fill, 1.4, 0.7);
        // Drops the outline that the fill leaves behind, so that the rounded front of the blood
        // starts from an empty path.
        cairo_new_path(cr);
        blob(cr, w / 2, fill, w * 0.28, 5, col::blood, 0);
    }
}

void svecha(C& c) {
    // Frame 1 is unlit. From frame 2 on the candle burns, and the frame number also selects the
    // flicker.
    candleGlyph(c.cr, c.w / 2, c.h * 0.6, c.h * 0.72, c.frame >= 2, c.frame);
}

void lukCherdak(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, w * 0.06, h * 0.18, w * 0.88, h * 0.76, col::darkWood, 3, 2);
    interior(cr, w * 0.12, h * 0.24, w * 0.76, h * 0.64, 2);
    // Rungs come before the rails so that the rails cover their ends. They lie at 0.4, 0.56 and
    // 0.72 of the height.
    for (int i = 0; i < 3; ++i) capsule(cr, w * 0.32, h * (0.4 + 0.16 * i), w * 0.68, h * (0.4 + 0.16 * i), 3, col::wood);
    capsule(cr, w * 0.32, h * 0.3, w * 0.32, h * 0.88, 4, col::wood);
    capsule(cr, w * 0.68, h * 0.3, w * 0.68, h * 0.88, 4, col::wood);
    box(cr, w * 0.08, 0, w * 0.84, h * 0.18, shade(col::wood, 1.1), 2, 2);  // lid, thrown back
}

// The rune othala, about s high: a diamond standing on two crossed legs.
void othalaRune(cairo_t* cr, double cx, double cy, double s, RGB c) {
    // With s = 10 around (0, 0) the top is at y = -5, the side corners at (±3, -1) and the feet at
    // (±2.7, 5). The legs cross near y = 2.2, which closes the diamond.
    double top = cy - s * 0.5, mid = cy - s * 0.1, half = s * 0.3;
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + half, mid);
    cairo_line_to(cr, cx - half * 0.9, cy + s * 0.5);  // the right side runs on into the left leg
    // The second half joins the same path, so one stroke paints both and the slightly transparent
    // colour does not build up where they cross.
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx - half, mid);
    cairo_line_to(cr, cx + half * 0.9, cy + s * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, c, 0.95);
    // The floor keeps small runes visible; it takes over when s is below about 8.6.
    cairo_set_line_width(cr, std::max(1.2, s * 0.14));
    cairo_stroke(cr);
}

void pentagramma(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h / 2, rx = w * 0.46, ry = h * 0.44;
    glow(cr, cx, cy, w * 0.5, col::bloodDark, 0.4);
    ellipsePath(cr, cx, cy, rx, ry);
    setColor(cr, col::blood, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The inner ring keeps the colour set for the outer one. The star's points and the runes both
    // depend on its 0.82 scale.
    ellipsePath(cr, cx, cy, rx * 0.82, ry * 0.82);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i <= 5; ++i) {
        // Starts at the top, as y grows downwards, and steps 144 degrees, so each line skips a
        // point. Step 5 has turned 720 degrees and lands on the start again, which is why the loop
        // runs to 5 inclusive.
        double a = -kPi / 2 + i * 4 * kPi / 5;
        double x = cx + std::cos(a) * rx * 0.82, y = cy + std::sin(a) * ry * 0.82;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    setColor(cr, col::blood, 0.95);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {  // an othala rune between the rings at every hour
        double a = i * kPi / 6;
        // 0.91 is midway between the rings at 0.82 and 1. The runes stay upright instead of
        // turning with the angle.
        othalaRune(cr, cx + std::cos(a) * rx * 0.91, cy + std::sin(a) * ry * 0.91, 11, col::blood);
    }
}

}  // namespace

// The drawing routines are local to this unit, so these pointers are the way to reach them from
// outside. The keys are plain strings: a misspelt one still compiles.
void registerAtticObjects(Registry& r) {
    r["kozel"] = &kozel;
    r["ruslo"] = &ruslo;
    r["svecha"] = &svecha;
    r["lukCherdak"] = &lukCherdak;
    r["pentagramma"] = &pentagramma;
}

}  // namespace assetgen
