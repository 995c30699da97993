// The bedroom's objects: the mirror, the safe and its dials, the ladder, the floor
// hatch, the bed and the drawing with the safe's code.
#include <cmath>
#include <string>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

void crackLines(cairo_t* cr, Rng& rng, double cx, double cy, double r, int n) {
    for (int i = 0; i < n; ++i) {
        double a = rng.range(0, 2 * kPi), x = cx, y = cy;
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 4; ++s) {
            a += rng.range(-0.5, 0.5);
            x += std::cos(a) * r / 4;
            y += std::sin(a) * r / 4;
            cairo_line_to(cr, x, y);
        }
        setColor(cr, {0.9, 0.95, 0.95}, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void zerkalo(C& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2;
    blob(cr, cx, cy, c.w * 0.46, c.h * 0.46, col::darkWood, 2);
    ellipsePath(cr, cx, cy, c.w * 0.36, c.h * 0.38);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, c.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.62, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.22, 0.26, 0.27);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.40, 0.46, 0.46);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 2);
    // a faint face in the glass
    glow(cr, cx + 4, cy - 4, c.w * 0.18, col::ghost, 0.25);
    line(cr, cx - c.w * 0.2, cy - c.h * 0.2, cx - c.w * 0.05, cy - c.h * 0.32, {1, 1, 1}, 3, 0.35);
    Rng r = Rng::forName(c.asset.name, 7);
    if (c.frame >= 2) crackLines(cr, r, cx + 6, cy + 8, c.w * 0.3, 5);
    if (c.frame >= 3) crackLines(cr, r, cx + 6, cy + 8, c.w * 0.45, 9);
    if (c.frame == 4) {  // the shard is gone
        cairo_move_to(cr, cx + 6, cy + 8);
        cairo_line_to(cr, cx + c.w * 0.3, cy + c.h * 0.05);
        cairo_line_to(cr, cx + c.w * 0.2, cy + c.h * 0.3);
        cairo_close_path(cr);
        setColor(cr, {0.06, 0.05, 0.05});
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.5);
    }
}

void seif(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.45, h * 0.04);
    box(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.86, {0.30, 0.32, 0.33}, 18, 5);
    box(cr, w * 0.12, h * 0.9, w * 0.12, h * 0.07, col::iron, 3, 3);
    box(cr, w * 0.76, h * 0.9, w * 0.12, h * 0.07, col::iron, 3, 3);
    double dx = w * 0.13, dy = h * 0.12, dw = w * 0.74, dh = h * 0.74;
    if (c.frame == 1) {
        box(cr, dx, dy, dw, dh, {0.36, 0.38, 0.38}, 10, 4);
        for (double x : {dx + 14, dx + dw - 14})
            for (double y : {dy + 14, dy + dh - 14}) bolt(cr, x, y, 7);
        // the dial slot: five drums turn in it (placed by the game)
        box(cr, 150, 208, 175, 96, col::iron, 8, 4);
        interior(cr, 158, 216, 159, 80, 4);
        for (int i = 0; i < 5; ++i) line(cr, 178.5 + 30 * i, 220, 178.5 + 30 * i, 292, col::brass, 1, 0.25);
        // handle wheel
        double hx = w * 0.5, hy = h * 0.75;
        blob(cr, hx, hy, 38, 38, col::metal, 3);
        for (int i = 0; i < 3; ++i) {
            double a = i * kPi / 3;
            capsule(cr, hx - std::cos(a) * 52, hy - std::sin(a) * 52, hx + std::cos(a) * 52, hy + std::sin(a) * 52, 7, col::metal);
        }
        blob(cr, hx, hy, 14, 14, col::brass, 2);
        text(cr, "\u2022 \u2022 \u2022 \u2022 \u2022", w / 2, 190, 18, col::bile);
    } else {
        interior(cr, dx, dy, dw, dh, 10);
        box(cr, dx + 10, dy + dh * 0.55, dw - 20, 10, col::iron, 2, 2);  // shelf
        openLeaf(cr, dx - w * 0.02, dy, dh, -w * 0.1, {0.36, 0.38, 0.38});
        if (c.frame == 2) {
            glow(cr, w / 2, dy + dh * 0.45, 90, col::bile, 0.35);
            itemGlyph(cr, c.rng, "icoKrugPuzzle", w / 2, dy + dh * 0.44, 150);
        }
    }
}

void smoke(C& c) {
    for (int i = 0; i < 6; ++i) {
        double t = i / 5.0;
        glow(c.cr, c.w / 2 + std::sin(t * 5) * c.w * 0.25, c.h * (0.9 - t * 0.8), c.w * (0.3 + 0.15 * t), {0.7, 0.72, 0.7},
             0.5 - 0.05 * i);
    }
}

void ladderRails(cairo_t* cr, double x0, double x1, double top, double bottom, RGB wood, double step) {
    capsule(cr, x0, top, x0, bottom, 5, wood);
    capsule(cr, x1, top, x1, bottom, 5, wood);
    for (double y = top + step * 0.6; y < bottom - 4; y += step) capsule(cr, x0, y, x1, y, 3.5, shade(wood, 1.1));
}

void woodLestnica(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // the ceiling hatch frame at the top wall
    box(cr, w * 0.12, 2, w * 0.76, h * 0.22, col::darkWood, 3, 2);
    interior(cr, w * 0.18, 8, w * 0.64, h * 0.14, 2);
    if (c.frame == 1) {  // pulled up: folded under the hatch, a cord hanging
        ladderRails(cr, w * 0.3, w * 0.7, h * 0.1, h * 0.3, col::wood, 14);
        line(cr, w * 0.5, h * 0.3, w * 0.5, h * 0.55, col::bone, 1.5);
        blob(cr, w * 0.5, h * 0.56, 4, 5, col::wood, 1);
    } else {
        shadow(cr, w / 2, h * 0.95, w * 0.4, 6);
        ladderRails(cr, w * 0.26, w * 0.74, h * 0.12, h * 0.96, col::wood, 22);
    }
}

// The floor hatch lies flush in the floorboards, seen from above: a lid of boards
// in a sunken frame, its ring and hasp flat on it; open, a dark shaft with a ladder
// going down and the lid thrown back flat on the floor beyond the hinges.
void luk(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    const double x0 = w * 0.12, y0 = h * 0.16, lw = w * 0.76, lh = h * 0.7;
    // the frame set into the floor: a dark gap, its far edge in shadow
    roundRectPath(cr, x0 - 7, y0 - 7, lw + 14, lh + 14, 3);
    setColor(cr, shade(col::darkWood, 0.8));
    cairo_fill_preserve(cr);
    strokeInk(cr, 1.5, 0.7);
    cairo_rectangle(cr, x0 - 2, y0 - 2, lw + 4, lh + 4);
    setColor(cr, col::ink);
    cairo_fill(cr);
    if (c.frame < 3) {
        for (int i = 0; i < 4; ++i) {  // the lid's boards, cut to the frame
            double bx = x0 + i * lw / 4;
            cairo_rectangle(cr, bx + 0.5, y0, lw / 4 - 1, lh);
            fillShaded(cr, shade(col::wood, 0.82 + 0.06 * (i % 2)), y0, y0 + lh, 1.15, 0.8);
            cairo_new_path(cr);
            woodGrain(cr, c.rng, bx + 2, y0 + 2, lw / 4 - 4, lh - 4, shade(col::wood, 0.8), 3);
        }
        // sunk: the near lip throws light, the far lip shade
        line(cr, x0, y0 + 1.5, x0 + lw, y0 + 1.5, col::ink, 3, 0.6);
        line(cr, x0, y0 + lh - 1, x0 + lw, y0 + lh - 1, shade(col::wood, 1.5), 1.5, 0.5);
        for (double sy : {y0 + lh * 0.2, y0 + lh * 0.8}) {  // iron straps and their nails
            cairo_rectangle(cr, x0 + 2, sy - 3, lw - 4, 6);
            setColor(cr, col::iron);
            cairo_fill_preserve(cr);
            strokeInk(cr, 1, 0.8);
            for (int k = 0; k < 5; ++k) blob(cr, x0 + 8 + k * (lw - 16) / 4, sy, 1.4, 1.4, col::metal, 0);
        }
        // the ring lying flat in its plate
        blob(cr, w * 0.5, h * 0.5, 5, 4, col::iron, 1);
        ellipsePath(cr, w * 0.5, h * 0.5 + 6, 9, 6);
        setColor(cr, col::ink);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        ellipsePath(cr, w * 0.5, h * 0.5 + 6, 9, 6);
        setColor(cr, col::metal);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // the hasp across the lid's edge onto the frame, with its padlock
        const double hx = x0 + lw - 16, hy = h * 0.5;
        box(cr, hx - 4, hy - 6, 26, 12, col::iron, 2, 1.2);
        if (c.frame == 1) {
            padlock(cr, hx + 16, hy + 2, 18, false);
        } else {  // unlocked: the hasp swung up, the open padlock dropped beside it
            box(cr, hx - 4, hy - 6, 12, 12, shade(col::iron, 1.2), 2, 1);
            padlock(cr, w * 0.9, h * 0.9, 14, true);
            glow(cr, w * 0.5, h * 0.52, 18, col::bile, 0.3);
        }
    } else {
        interior(cr, x0, y0, lw, lh, 1);
        for (int i = 0; i < 4; ++i) {  // the ladder going down, its rungs fading into the dark
            double t = i / 3.0, ry = y0 + lh * (0.22 + 0.22 * i);
            capsule(cr, w * 0.36, ry, w * 0.64, ry, 2.6 - t, shade(col::wood, 1 - 0.45 * t), 1);
        }
        line(cr, w * 0.36, y0, w * 0.38, y0 + lh, shade(col::wood, 0.7), 3, 0.8);
        line(cr, w * 0.64, y0, w * 0.62, y0 + lh, shade(col::wood, 0.7), 3, 0.8);
        // the lid folded back over its hinges, flat on the floor above the opening
        cairo_rectangle(cr, x0, 0, lw, y0 - 8);
        fillShaded(cr, shade(col::wood, 0.7), 0, y0 - 8, 1.1, 0.8);
        strokeInk(cr, 1.5);
        for (int i = 1; i < 4; ++i) line(cr, x0 + i * lw / 4, 0, x0 + i * lw / 4, y0 - 8, col::ink, 1.2, 0.7);
        for (double hx : {x0 + lw * 0.25, x0 + lw * 0.75}) box(cr, hx - 5, y0 - 10, 10, 6, col::iron, 1, 1);
    }
}

void bed(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.9, w * 0.48, h * 0.08);
    if (c.frame == 1) {  // the pot peeps out from under the bed's foot
        potGlyph(cr, w * 0.82, h * 0.86, 60, {}, false);
    }
    box(cr, w * 0.08, h * 0.05, w * 0.84, h * 0.28, col::darkWood, 8, 3);  // headboard
    for (int i = 0; i < 5; ++i) capsule(cr, w * (0.2 + 0.15 * i), h * 0.09, w * (0.2 + 0.15 * i), h * 0.3, 4, col::wood);
    box(cr, w * 0.1, h * 0.25, w * 0.8, h * 0.58, {0.40, 0.38, 0.34}, 10, 3);  // mattress
    blob(cr, w * 0.3, h * 0.34, w * 0.13, h * 0.07, {0.62, 0.6, 0.55}, 2);
    blob(cr, w * 0.7, h * 0.34, w * 0.13, h * 0.07, {0.62, 0.6, 0.55}, 2);
    // blanket, rumpled and stained
    cairo_move_to(cr, w * 0.1, h * 0.46);
    cairo_curve_to(cr, w * 0.35, h * 0.42, w * 0.6, h * 0.5, w * 0.9, h * 0.45);
    cairo_line_to(cr, w * 0.92, h * 0.84);
    cairo_line_to(cr, w * 0.08, h * 0.84);
    cairo_close_path(cr);
    fillShaded(cr, {0.26, 0.30, 0.28}, h * 0.42, h * 0.84, 1.4, 0.5);
    strokeInk(cr, 2);
    for (int i = 0; i < 4; ++i) line(cr, w * (0.2 + 0.2 * i), h * 0.5, w * (0.18 + 0.2 * i), h * 0.82, shade({0.26, 0.3, 0.28}, 0.6), 2, 0.7);
    glow(cr, w * 0.6, h * 0.62, 24, col::bloodDark, 0.6);
    box(cr, w * 0.06, h * 0.8, w * 0.88, h * 0.08, col::darkWood, 3, 2);  // foot board
}

void risunok2(C& c) {  // the child's drawing with the safe's code
    drawingPaper(c);
    cairo_t* cr = c.cr;
    const int code[] = {7, 5, 2, 8, 7};
    RGB ink{0.35, 0.08, 0.06};
    for (int i = 0; i < 5; ++i) {
        double x = 60 + i * 65, y = 120 + (i % 2) * 14;
        text(cr, std::to_string(code[i]), x, y, 74, i % 2 ? ink : RGB{0.12, 0.14, 0.3}, true, false, 0.95);
    }
    crayonStick(cr, 80, 235, 40, {0.1, 0.1, 0.12});
    // the safe, drawn by a child, with an arrow
    box(cr, 230, 195, 90, 70, {0.35, 0.35, 0.36}, 4, 2);
    blob(cr, 275, 230, 14, 14, {0.2, 0.2, 0.2}, 2);
    arrow(cr, 120, 230, 220, 230, ink, 4);
    glow(cr, 300, 60, 40, col::bile, 0.2);
}

void seifPalochka(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    int d = c.frame == 10 ? 0 : c.frame;
    roundRectPath(cr, 2, 2, w - 4, h - 4, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.08, 0.07, 0.05);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.55, 0.48, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.07, 0.05);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 2);
    // the neighbours above and below, half hidden by the curve of the drum
    text(cr, std::to_string((d + 9) % 10), w / 2, h * 0.12, 13, col::ink, true, true, 0.5);
    text(cr, std::to_string((d + 1) % 10), w / 2, h * 0.88, 13, col::ink, true, true, 0.5);
    text(cr, std::to_string(d), w / 2, h / 2, 30, {0.95, 0.9, 0.7}, true, true);
    line(cr, 3, h * 0.26, w - 3, h * 0.26, col::ink, 1.5, 0.6);
    line(cr, 3, h * 0.74, w - 3, h * 0.74, col::ink, 1.5, 0.6);
}

}  // namespace

void registerBedroomObjects(Registry& r) {
    r["zerkalo"] = &zerkalo;
    r["seif"] = &seif;
    r["risunokSmoke"] = &smoke;
    r["woodLestnica"] = &woodLestnica;
    r["luk"] = &luk;
    r["bed"] = &bed;
    r["risunok2"] = &risunok2;
    r["seifPalochka"] = &seifPalochka;
}

}  // namespace assetgen
