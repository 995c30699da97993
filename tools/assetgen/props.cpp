/*
 * Paints furniture parts and small props as cairo shapes at coordinates the caller passes in.
 * Larger pieces are assembled from smaller ones: cupboard uses doorLeaf when shut, and interior
 * with openLeaf when open. Later shapes cover earlier ones, so the order of calls inside a routine
 * is what puts shadows behind and handles in front. No state is kept here between calls; variation
 * comes from the caller's Rng or the Canvas's own.
 */
#include "tools/assetgen/props.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/items.h"

namespace assetgen {

void woodGrain(cairo_t* cr, Rng& rng, double x, double y, double w, double h, RGB c, int lines) {
    // The curves wander up to 4 units off their line, so the clip keeps them inside the rectangle.
    // The save and restore pair lifts that clip again.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i < lines; ++i) {
        double yy = y + rng.range(0, h);
        cairo_move_to(cr, x, yy);
        cairo_curve_to(cr, x + w * 0.3, yy + rng.range(-4, 4), x + w * 0.6, yy + rng.range(-4, 4), x + w, yy + rng.range(-3, 3));
        setColor(cr, shade(c, 0.6), 0.45);
        cairo_set_line_width(cr, rng.range(0.6, 1.4));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void interior(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundRectPath(cr, x, y, w, h, r);
    // The gradient runs in user space from the top edge to the bottom edge, near black above and
    // slightly lighter below.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.02, 0.02);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.11, 0.10);
    cairo_set_source(cr, p);
    // The path has to survive the fill, because strokeInk outlines the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    strokeInk(cr, 2);
    glow(cr, x + w / 2, y + h * 0.6, std::max(w, h) * 0.5, col::bileDark, 0.25);
}

void doorLeaf(cairo_t* cr, double x, double y, double w, double h, RGB c, bool knobRight) {
    box(cr, x, y, w, h, c, 3, 2);
    // The margin follows the shorter side. A 100 by 200 leaf gets m = 12, with panels from 12 to
    // 90 and from 100 to 188 down the leaf, which leaves a bar between them for the knob at 96.
    double m = std::min(w, h) * 0.12;
    roundRectPath(cr, x + m, y + m, w - 2 * m, h * 0.45 - m, 2);
    roundRectPath(cr, x + m, y + h * 0.5, w - 2 * m, h * 0.5 - m, 2);
    setColor(cr, shade(c, 0.75), 0.7);
    cairo_fill_preserve(cr);
    strokeInk(cr, 1.2, 0.6);
    // The knob sits in the side margin, 0.6 m from the edge, and its radius never drops below 2.5,
    // so it stays visible on small leaves.
    blob(cr, knobRight ? x + w - m * 0.6 : x + m * 0.6, y + h * 0.48, std::max(2.5, m * 0.3), std::max(2.5, m * 0.3), col::brass, 1);
}

void openLeaf(cairo_t* cr, double hingeX, double y, double h, double depth, RGB c) {
    // The free edge is cut by 6% at top and bottom: a leaf 100 high ends in an edge 88 high. A
    // negative depth swings it to the left of the hinge.
    cairo_move_to(cr, hingeX, y);
    cairo_line_to(cr, hingeX + depth, y + h * 0.06);
    cairo_line_to(cr, hingeX + depth, y + h * 0.94);
    cairo_line_to(cr, hingeX, y + h);
    cairo_close_path(cr);
    fillShaded(cr, shade(c, 0.85), y, y + h);
    strokeInk(cr, 2);
}

void padlock(cairo_t* cr, double cx, double cy, double s, bool open) {
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle. Closed, its
    // ends meet the top of the body; open lifts it by 0.15 s, or 6 units for s = 40.
    cairo_arc(cr, cx, cy - s * 0.2 - (open ? s * 0.15 : 0), s * 0.25, kPi, 2 * kPi);
    setColor(cr, col::ink);
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke(cr);
    // Stroking consumed the path, so the arc is built again. The narrower metal stroke leaves 0.03
    // s of ink showing on both sides.
    cairo_arc(cr, cx, cy - s * 0.2 - (open ? s * 0.15 : 0), s * 0.25, kPi, 2 * kPi);
    setColor(cr, col::metal);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    box(cr, cx - s * 0.35, cy - s * 0.2, s * 0.7, s * 0.55, col::brass, s * 0.08, 1.5);
    blob(cr, cx, cy + s * 0.02, s * 0.06, s * 0.08, col::ink, 0);
}

// x0 and x1 are the outer edges of the pair, so the right leg is drawn inwards from x1.
void legs(cairo_t* cr, double x0, double x1, double top, double bottom, RGB c, double thick) {
    box(cr, x0, top, thick, bottom - top, shade(c, 0.8), 1.5, 1.5);
    box(cr, x1 - thick, top, thick, bottom - top, shade(c, 0.8), 1.5, 1.5);
}

void pictureFrame(cairo_t* cr, double x, double y, double w, double h, double t, RGB wood) {
    roundRectPath(cr, x, y, w, h, 2);
    roundRectPath(cr, x + t, y + t, w - 2 * t, h - 2 * t, 1);
    // Under the even-odd rule the inner rectangle is a hole, so whatever was painted behind the
    // frame stays visible. The rule belongs to the context and is set back for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, wood, y, y + h, 1.6, 0.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeInk(cr, 1.5);
}

void bolt(cairo_t* cr, double cx, double cy, double r) { blob(cr, cx, cy, r, r, col::metal, 1); }

void drawingPaper(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 6, 10);
    cairo_line_to(cr, c.w - 8, 4);
    cairo_line_to(cr, c.w - 4, c.h - 10);
    cairo_line_to(cr, 10, c.h - 4);
    cairo_close_path(cr);
    fillShaded(cr, col::paper, 0, c.h, 1.2, 0.75);
    strokeInk(cr, 2);
    // Four faint brown stains, centred at least 20 units from the canvas edges.
    for (int i = 0; i < 4; ++i) glow(cr, c.rng.range(20, c.w - 20), c.rng.range(20, c.h - 20), 30, {0.4, 0.3, 0.15}, 0.25);
}

// The point (x, y) is where legs and body join. For s = 100 the head reaches 102 units above it
// and the feet 50 below.
void crayonStick(cairo_t* cr, double x, double y, double s, RGB k) {
    blob(cr, x, y - s * 0.8, s * 0.22, s * 0.22, k, 0);
    line(cr, x, y - s * 0.6, x, y, k, 3);
    line(cr, x, y, x - s * 0.25, y + s * 0.5, k, 3);
    line(cr, x, y, x + s * 0.25, y + s * 0.5, k, 3);
    line(cr, x - s * 0.35, y - s * 0.35, x + s * 0.35, y - s * 0.35, k, 3);
}

void cupboard(cairo_t* cr, Rng& rng, double x, double y, double w, double h, RGB wood, int state, const char* item) {
    shadow(cr, x + w / 2, y + h * 0.98, w * 0.52, 7);
    box(cr, x, y, w, h * 0.08, shade(wood, 0.8), 2, 2);
    box(cr, x + 3, y + h * 0.07, w - 6, h * 0.88, wood, 3, 2);
    if (state == 1) {
        // For w = 200 the leaves span 8 to 98 and 102 to 192, leaving a gap of 4, with both knobs
        // beside it.
        doorLeaf(cr, x + 8, y + h * 0.11, w / 2 - 10, h * 0.8, shade(wood, 1.1), true);
        doorLeaf(cr, x + w / 2 + 2, y + h * 0.11, w / 2 - 10, h * 0.8, shade(wood, 1.1), false);
    } else {
        interior(cr, x + 8, y + h * 0.11, w - 16, h * 0.8, 2);
        box(cr, x + 8, y + h * 0.5, w - 16, 6, shade(wood, 0.9), 1, 1.5);
        // The open leaves reach past the body: for w = 200 the free edges lie 16 units outside it
        // on either side.
        openLeaf(cr, x + 8, y + h * 0.11, h * 0.8, -w * 0.12, shade(wood, 1.1));
        openLeaf(cr, x + w - 8, y + h * 0.11, h * 0.8, w * 0.12, shade(wood, 1.1));
        // States other than 1 draw the open cupboard, but the item needs state 2 and a non-null
        // name. It is centred above the shelf, while the jars stand below it in every open state.
        if (state == 2 && item) itemGlyph(cr, rng, item, x + w / 2, y + h * 0.34, std::min(w, h) * 0.38);
        for (int i = 0; i < 3; ++i) blob(cr, x + w * (0.3 + 0.2 * i), y + h * 0.72, 7, 10, {0.3, 0.3, 0.25}, 1);  // jars
    }
}

}  // namespace assetgen
