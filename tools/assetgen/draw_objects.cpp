// The house's objects: one routine per object sheet or picture, each frame
// one state of the object.
#include <cmath>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

// Draws n cracks from one point, each a random walk of four segments r/4 long. The walked length
// is r, so no crack ends farther than r from (cx, cy). The heading drifts by up to 0.5 radian per
// segment, which bends a crack without folding it back sharply. Each crack takes five draws from
// rng, so the caller's stream moves on by 5 * n.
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

// Frames count from 1 and pile damage on: 1 is whole, 2 has five cracks, 3 adds nine longer ones,
// 4 also loses a piece. The steps paint back to front, so the cracks must follow the glass and its
// glow or they would be covered.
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
    // The preserving fill keeps the ellipse as the current path, which strokeInk then outlines. A
    // plain cairo_fill would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    // The context took its own reference in cairo_set_source, so this only gives up ours. Without
    // it each call would leak one pattern.
    cairo_pattern_destroy(p);
    strokeInk(cr, 2);
    // a faint face in the glass
    glow(cr, cx + 4, cy - 4, c.w * 0.18, col::ghost, 0.25);
    line(cr, cx - c.w * 0.2, cy - c.h * 0.2, cx - c.w * 0.05, cy - c.h * 0.32, {1, 1, 1}, 3, 0.35);
    // The seed holds the asset's name and a constant, not the frame, so the cracks seen in frame 2
    // stay in place in frames 3 and 4. Putting the frame into the seed would make the breakage
    // jump about.
    Rng r = Rng::forName(c.asset.name, 7);
    // The two tests are separate on purpose of order: frames 3 and 4 must first draw the same five
    // cracks as frame 2, then go on along the same random stream for the other nine, 14 in total.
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

// Frame 1 is the closed door, 2 the open safe with its item, and any other frame the open safe,
// empty. Body and door scale with the canvas, but the dial slot sits at fixed coordinates, so a
// change of canvas size would part the slot from the door around it.
void seif(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.45, h * 0.04);
    box(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.86, {0.30, 0.32, 0.33}, 18, 5);
    box(cr, w * 0.12, h * 0.9, w * 0.12, h * 0.07, col::iron, 3, 3);
    box(cr, w * 0.76, h * 0.9, w * 0.12, h * 0.07, col::iron, 3, 3);
    // The door's rectangle is worked out once and serves both branches, as the closed door and as
    // the opening behind it, so the two line up when the frame changes.
    double dx = w * 0.13, dy = h * 0.12, dw = w * 0.74, dh = h * 0.74;
    if (c.frame == 1) {
        box(cr, dx, dy, dw, dh, {0.36, 0.38, 0.38}, 10, 4);
        for (double x : {dx + 14, dx + dw - 14})
            for (double y : {dy + 14, dy + dh - 14}) bolt(cr, x, y, 7);
        // the dial slot: five drums turn in it (placed by the game)
        box(cr, 150, 208, 175, 96, col::iron, 8, 4);
        // The dark opening leaves a rim of 8 units inside the iron plate: the plate runs from 150
        // to 325 across and 208 to 304 down, the opening from 158 to 317 and 216 to 296. The five
        // guide lines stand 30 apart, at x = 178.5, 208.5, 238.5, 268.5 and 298.5.
        interior(cr, 158, 216, 159, 80, 4);
        for (int i = 0; i < 5; ++i) line(cr, 178.5 + 30 * i, 220, 178.5 + 30 * i, 292, col::brass, 1, 0.25);
        // handle wheel
        double hx = w * 0.5, hy = h * 0.75;
        blob(cr, hx, hy, 38, 38, col::metal, 3);
        // Three bars at 0, 60 and 120 degrees run right through the hub, so they show as six
        // spokes. Each reaches 52 units from the centre, 14 beyond the wheel's radius of 38. The
        // brass hub comes afterwards to cover the crossing.
        for (int i = 0; i < 3; ++i) {
            double a = i * kPi / 3;
            capsule(cr, hx - std::cos(a) * 52, hy - std::sin(a) * 52, hx + std::cos(a) * 52, hy + std::sin(a) * 52, 7, col::metal);
        }
        blob(cr, hx, hy, 14, 14, col::brass, 2);
        text(cr, "\u2022 \u2022 \u2022 \u2022 \u2022", w / 2, 190, 18, col::bile);
    } else {
        interior(cr, dx, dy, dw, dh, 10);
        box(cr, dx + 10, dy + dh * 0.55, dw - 20, 10, col::iron, 2, 2);  // shelf
        // A leaf hinged at the left is given a negative width, here and in cupboard, and one
        // hinged at the right a positive width, as in holodilnik.
        openLeaf(cr, dx - w * 0.02, dy, dh, -w * 0.1, {0.36, 0.38, 0.38});
        if (c.frame == 2) {
            glow(cr, w / 2, dy + dh * 0.45, 90, col::bile, 0.35);
            itemGlyph(cr, c.rng, "icoKrugPuzzle", w / 2, dy + dh * 0.44, 150);
        }
    }
}

// Six overlapping glows rise as t goes from 0 to 1: the centre climbs from 0.9 to 0.1 of the
// height, the radius grows from 0.3 to 0.45 of the width and the opacity falls from 0.5 to 0.25.
// The frame number is not used.
void smoke(C& c) {
    for (int i = 0; i < 6; ++i) {
        // The divisor must be a floating value; with i / 5 the first five puffs would all get t =
        // 0 and lie on top of each other.
        double t = i / 5.0;
        glow(c.cr, c.w / 2 + std::sin(t * 5) * c.w * 0.25, c.h * (0.9 - t * 0.8), c.w * (0.3 + 0.15 * t), {0.7, 0.72, 0.7},
             0.5 - 0.05 * i);
    }
}

// Two upright rails with rungs between them. The first rung lies 0.6 of a step below the top, and
// rungs stop 4 units short of the bottom. With top 0, bottom 100 and step 22 they fall at 13.2,
// 35.2, 57.2 and 79.2. The step must be above zero, or the loop would never end.
void ladderRails(cairo_t* cr, double x0, double x1, double top, double bottom, RGB wood, double step) {
    capsule(cr, x0, top, x0, bottom, 5, wood);
    capsule(cr, x1, top, x1, bottom, 5, wood);
    for (double y = top + step * 0.6; y < bottom - 4; y += step) capsule(cr, x0, y, x1, y, 3.5, shade(wood, 1.1));
}

// Frame 1 shows the ladder pulled up and any other frame shows it let down. Both use ladderRails;
// the folded one is short and has a step of 14 instead of 22, so its rungs crowd together. The
// hatch is painted first so that the rails overlap it.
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
    // The lid's rectangle, which both states share. The frame is drawn 7 units outside it and the
    // dark gap 2 units outside, so those offsets must stay in that order for the gap to show
    // within the frame.
    const double x0 = w * 0.12, y0 = h * 0.16, lw = w * 0.76, lh = h * 0.7;
    // the frame set into the floor: a dark gap, its far edge in shadow
    roundRectPath(cr, x0 - 7, y0 - 7, lw + 14, lh + 14, 3);
    setColor(cr, shade(col::darkWood, 0.8));
    cairo_fill_preserve(cr);
    strokeInk(cr, 1.5, 0.7);
    cairo_rectangle(cr, x0 - 2, y0 - 2, lw + 4, lh + 4);
    setColor(cr, col::ink);
    cairo_fill(cr);
    // Frames 1 and 2 are the closed lid, locked and unlocked; from 3 on the shaft is open.
    if (c.frame < 3) {
        for (int i = 0; i < 4; ++i) {  // the lid's boards, cut to the frame
            double bx = x0 + i * lw / 4;
            // Each board is a quarter of the lid less half a unit on either side, so a line one
            // unit wide of the ink rectangle beneath shows between neighbours.
            cairo_rectangle(cr, bx + 0.5, y0, lw / 4 - 1, lh);
            fillShaded(cr, shade(col::wood, 0.82 + 0.06 * (i % 2)), y0, y0 + lh, 1.15, 0.8);
            // fillShaded leaves the path in place, which is what lets strokeInk follow it
            // elsewhere. The boards get no outline, so the rectangle is dropped here before
            // woodGrain starts on its own lines.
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
        // The ring is one ellipse stroked twice, 3.5 wide in ink and then 2 wide in metal, which
        // leaves a dark edge of 0.75 on each side. It has to be built again for the second pass
        // because cairo_stroke clears the path.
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
        // The hasp runs from 20 units inside the lid's right edge to 6 units past it, so its end
        // lies on the frame, which is 7 units wide there.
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
            // Four rungs at 0.22, 0.44, 0.66 and 0.88 of the shaft's depth. While t goes from 0 to
            // 1 they thin from 2.6 to 1.6 and darken from full shade to 0.55.
            double t = i / 3.0, ry = y0 + lh * (0.22 + 0.22 * i);
            capsule(cr, w * 0.36, ry, w * 0.64, ry, 2.6 - t, shade(col::wood, 1 - 0.45 * t), 1);
        }
        line(cr, w * 0.36, y0, w * 0.38, y0 + lh, shade(col::wood, 0.7), 3, 0.8);
        line(cr, w * 0.64, y0, w * 0.62, y0 + lh, shade(col::wood, 0.7), 3, 0.8);
        // the lid folded back over its hinges, flat on the floor above the opening
        cairo_rectangle(cr, x0, 0, lw, y0 - 8);
        // The lid fills the strip from the canvas top down to y0 - 8, one unit clear of the
        // frame's outer edge at y0 - 7. As y0 is 0.16 of the height, the canvas must be more than
        // 50 units high for this strip to have any height.
        fillShaded(cr, shade(col::wood, 0.7), 0, y0 - 8, 1.1, 0.8);
        strokeInk(cr, 1.5);
        for (int i = 1; i < 4; ++i) line(cr, x0 + i * lw / 4, 0, x0 + i * lw / 4, y0 - 8, col::ink, 1.2, 0.7);
        for (double hx : {x0 + lw * 0.25, x0 + lw * 0.75}) box(cr, hx - 5, y0 - 10, 10, 6, col::iron, 1, 1);
    }
}

// The bed is painted back to front, from its shadow to the foot board. The pot of frame 1 comes
// right after the shadow, so that the mattress, blanket and foot board hide part of it; drawn any
// later it would lie on top of the bed. Other frames show the same bed without it.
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
    // The hem reaches 0.02 of the width past the mattress on both sides and a little below its
    // lower edge, 0.84 against 0.83 of the height, so no strip of mattress shows beneath the
    // blanket.
    cairo_line_to(cr, w * 0.92, h * 0.84);
    cairo_line_to(cr, w * 0.08, h * 0.84);
    cairo_close_path(cr);
    fillShaded(cr, {0.26, 0.30, 0.28}, h * 0.42, h * 0.84, 1.4, 0.5);
    strokeInk(cr, 2);
    for (int i = 0; i < 4; ++i) line(cr, w * (0.2 + 0.2 * i), h * 0.5, w * (0.18 + 0.2 * i), h * 0.82, shade({0.26, 0.3, 0.28}, 0.6), 2, 0.7);
    glow(cr, w * 0.6, h * 0.62, 24, col::bloodDark, 0.6);
    box(cr, w * 0.06, h * 0.8, w * 0.88, h * 0.08, col::darkWood, 3, 2);  // foot board
}

// The sheet shared by risunok1 and risunok2, which must call it first because it covers nearly the
// whole canvas. Its corners have uneven margins, from 4 to 10 units, so the paper looks askew. The
// stains take eight draws from c.rng and keep 20 units from the edges, so the canvas must be
// larger than 40 units both ways.
void drawingPaper(C& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 6, 10);
    cairo_line_to(cr, c.w - 8, 4);
    cairo_line_to(cr, c.w - 4, c.h - 10);
    cairo_line_to(cr, 10, c.h - 4);
    cairo_close_path(cr);
    fillShaded(cr, col::paper, 0, c.h, 1.2, 0.75);
    strokeInk(cr, 2);
    for (int i = 0; i < 4; ++i) glow(cr, c.rng.range(20, c.w - 20), c.rng.range(20, c.h - 20), 30, {0.4, 0.3, 0.15}, 0.25);
}

// The point (x, y) is where the legs meet, not the middle of the figure. With s = 40 the head's
// centre is 32 above that point with a radius of 8.8, and the feet are 20 below it, so the figure
// takes up about 61 units of height.
void crayonStick(cairo_t* cr, double x, double y, double s, RGB k) {
    blob(cr, x, y - s * 0.8, s * 0.22, s * 0.22, k, 0);
    line(cr, x, y - s * 0.6, x, y, k, 3);
    line(cr, x, y, x - s * 0.25, y + s * 0.5, k, 3);
    line(cr, x, y, x + s * 0.25, y + s * 0.5, k, 3);
    line(cr, x - s * 0.35, y - s * 0.35, x + s * 0.35, y - s * 0.35, k, 3);
}

void risunok2(C& c) {  // the child's drawing with the safe's code
    drawingPaper(c);
    cairo_t* cr = c.cr;
    // One digit for each of the five drums in seif's slot, read from left to right. They are
    // written out here by hand, so a change of the code means a change of this list too.
    const int code[] = {7, 5, 2, 8, 7};
    RGB ink{0.35, 0.08, 0.06};
    for (int i = 0; i < 5; ++i) {
        // Digits stand 65 apart, from x = 60 to x = 320, and those with an odd index hang 14
        // lower, which gives an uneven, childish row.
        double x = 60 + i * 65, y = 120 + (i % 2) * 14;
        // The second colour has to be spelled RGB{...}, since a bare brace list cannot be an
        // operand of the conditional operator.
        text(cr, std::to_string(code[i]), x, y, 74, i % 2 ? ink : RGB{0.12, 0.14, 0.3}, true, false, 0.95);
    }
    crayonStick(cr, 80, 235, 40, {0.1, 0.1, 0.12});
    // the safe, drawn by a child, with an arrow
    box(cr, 230, 195, 90, 70, {0.35, 0.35, 0.36}, 4, 2);
    // The dial sits in the middle of the box, which runs from 230 to 320 and from 195 to 265. The
    // arrow then stops at x = 220, 10 units short of the safe.
    blob(cr, 275, 230, 14, 14, {0.2, 0.2, 0.2}, 2);
    arrow(cr, 120, 230, 220, 230, ink, 4);
    glow(cr, 300, 60, 40, col::bile, 0.2);
}

// One face of a number drum per frame. A vertical gradient, dark at both ends and light in the
// middle, makes the flat strip look round; the digit in the middle is the chosen one.
void seifPalochka(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // Frames count from 1, so the digit 0 has no frame 0 and takes frame 10; frames 1 to 9 show
    // their own number.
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
    // Both neighbours wrap round the drum. The upper one adds 9 instead of taking 1 away, because
    // -1 % 10 is -1 in C++. With d = 0 the drum shows 9 above and 1 below; with d = 9 it shows 8
    // and 0.
    text(cr, std::to_string((d + 1) % 10), w / 2, h * 0.88, 13, col::ink, true, true, 0.5);
    text(cr, std::to_string(d), w / 2, h / 2, 30, {0.95, 0.9, 0.7}, true, true);
    line(cr, 3, h * 0.26, w - 3, h * 0.26, col::ink, 1.5, 0.6);
    line(cr, 3, h * 0.74, w - 3, h * 0.74, col::ink, 1.5, 0.6);
}

// Frame 1 is shut with its lock, 2 is open with the item inside, and later frames are open and
// empty. The chest's body is painted after the lid, the inside and the item, so its front edge
// hides what lies below the rim.
void sunduk(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, top = h * 0.45;
    shadow(cr, w / 2, h * 0.94, w * 0.46, 8);
    if (c.frame >= 2) {  // open: the lid stands up behind
        box(cr, w * 0.06, h * 0.08, w * 0.88, top - h * 0.06, shade(col::wood, 0.8), 8, 2);
        interior(cr, w * 0.1, top, w * 0.8, h * 0.16, 2);
        // The item's centre is level with the top of the body, which is painted later, so the
        // upper half looks out of the chest and the lower half is covered.
        if (c.frame == 2) itemGlyph(cr, c.rng, "icoRuchkaHolodilnika", w / 2, top + h * 0.08, 50);
    } else {
        cairo_move_to(cr, w * 0.06, top + h * 0.08);
        // The control points lie 0.2 of the height above the ends, and such a curve rises to three
        // quarters of that. The shut lid therefore peaks at 0.53 - 0.15 = 0.38 of the canvas
        // height.
        cairo_curve_to(cr, w * 0.06, top - h * 0.12, w * 0.94, top - h * 0.12, w * 0.94, top + h * 0.08);
        cairo_close_path(cr);
        fillShaded(cr, col::wood, top - h * 0.12, top + h * 0.08);
        strokeInk(cr, 2);
    }
    box(cr, w * 0.05, top + h * 0.08, w * 0.9, h * 0.44, col::wood, 4, 2);
    woodGrain(cr, c.rng, w * 0.05, top + h * 0.08, w * 0.9, h * 0.44, col::wood, 6);
    for (double x : {w * 0.2, w * 0.8}) box(cr, x - 4, top - h * 0.05, 8, h * 0.57, col::iron, 1, 1.5);
    if (c.frame == 1) {
        box(cr, w * 0.42, top + h * 0.1, w * 0.16, h * 0.12, col::brass, 2, 1.5);
        blob(cr, w / 2, top + h * 0.16, 2.5, 4, col::ink, 0);
    }
}

// Shared by kreslo and kreslo2. State 1 is the whole chair, 2 is slashed with the item in the cut,
// and above 2 the cut is empty. Only the slashed states draw from rng here, 12 values for the
// stuffing.
void armchair(cairo_t* cr, Rng& rng, double w, double h, RGB cloth, int state) {
    shadow(cr, w / 2, h * 0.92, w * 0.46, 8);
    box(cr, w * 0.14, h * 0.05, w * 0.72, h * 0.5, cloth, 20, 2);  // back
    box(cr, w * 0.14, h * 0.45, w * 0.72, h * 0.35, shade(cloth, 1.15), 12, 2);  // seat
    box(cr, w * 0.02, h * 0.32, w * 0.18, h * 0.56, shade(cloth, 0.9), 12, 2);  // arms
    box(cr, w * 0.8, h * 0.32, w * 0.18, h * 0.56, shade(cloth, 0.9), 12, 2);
    for (int i = 0; i < 6; ++i) blob(cr, w * (0.28 + 0.09 * i), h * 0.2 + (i % 2) * 12, 2, 2, shade(cloth, 0.6), 0);
    legs(cr, w * 0.08, w * 0.92, h * 0.86, h * 0.96, col::darkWood, 8);
    if (state >= 2) {  // slashed open, stuffing out
        cairo_move_to(cr, w * 0.25, h * 0.52);
        cairo_curve_to(cr, w * 0.4, h * 0.68, w * 0.6, h * 0.5, w * 0.75, h * 0.66);
        // The second curve goes back to the starting point by another way, so the two enclose a
        // thin, wavy slit instead of a plain oval.
        cairo_curve_to(cr, w * 0.6, h * 0.6, w * 0.4, h * 0.74, w * 0.25, h * 0.52);
        setColor(cr, {0.06, 0.05, 0.05});
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) blob(cr, w * rng.range(0.28, 0.72), h * rng.range(0.55, 0.68), 5, 4, {0.75, 0.72, 0.62}, 1);
        // The item comes after the tufts, so that the stuffing lies behind it and cannot hide it.
        if (state == 2) itemGlyph(cr, rng, "icoPodvalKey", w * 0.5, h * 0.6, 44);
    }
}

void kreslo(C& c) { armchair(c.cr, c.rng, c.w, c.h, col::cloth, c.frame); }
// The state is fixed at 1, so this chair stays whole whatever frame is asked for.
void kreslo2(C& c) { armchair(c.cr, c.rng, c.w, c.h, {0.24, 0.22, 0.26}, 1); }

void divan(C& c) {  // a sofa along the wall, seen from above
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h / 2, w * 0.5, h * 0.5, 0.5);
    box(cr, w * 0.02, h * 0.02, w * 0.32, h * 0.96, shade(col::cloth, 0.85), 14, 2);  // back
    box(cr, w * 0.04, h * 0.02, w * 0.94, h * 0.12, shade(col::cloth, 0.9), 12, 2);   // arms
    box(cr, w * 0.04, h * 0.86, w * 0.94, h * 0.12, shade(col::cloth, 0.9), 12, 2);
    // Three cushions, 0.23 of the height each and 0.24 apart, run from 0.14 to 0.85. They just
    // fill the room between the arms, which end at 0.14 and begin again at 0.86, with a gap of
    // 0.01 between one cushion and the next.
    for (int i = 0; i < 3; ++i) box(cr, w * 0.3, h * (0.14 + 0.24 * i), w * 0.64, h * 0.23, shade(col::cloth, 1.15), 10, 2);
    glow(cr, w * 0.6, h * 0.6, 20, col::bloodDark, 0.5);
}

// Frames 1 to 6 are steps of one change, steered by t alone, and frame 7 is the frame with nothing
// in it. That case has to return early: carried on, it would give t = 1.2, past the end of the
// blend.
void hallKartina(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    pictureFrame(cr, 2, 2, w - 4, h - 4, 8, {0.45, 0.32, 0.15});
    if (c.frame == 7) {
        interior(cr, 10, 10, w - 20, h - 20, 1);
        return;
    }
    cairo_rectangle(cr, 10, 10, w - 20, h - 20);
    fillShaded(cr, {0.20, 0.22, 0.18}, 10, h - 10, 1.3, 0.5);
    // Drops the canvas rectangle that fillShaded left behind, as it gets no outline of its own.
    cairo_new_path(cr);
    // t runs from 0 in frame 1 to 1 in frame 6 in steps of 0.2, and face, eyes, mouth and clothes
    // all follow it. In frame 4 it is 0.6, so the eyes' radius is 2 + 2 * 0.6 = 3.2 and the mouth
    // measures 4.4 by 4.
    double t = (c.frame - 1) / 5.0;  // the portrait turns into the ghost

    blob(cr, w / 2, h * 0.45, w * 0.16, h * 0.2, mix(col::paleSkin, col::ghost, t), 1);
    for (int s = -1; s <= 1; s += 2) {
        blob(cr, w / 2 + s * w * 0.06, h * 0.42, 2 + 2 * t, 2 + 2 * t, col::ink, 0);
        glow(cr, w / 2 + s * w * 0.06, h * 0.42, 3 + 5 * t, col::bile, t);
    }
    blob(cr, w / 2, h * 0.55, 2 + 4 * t, 1 + 5 * t, col::ink, 0);
    cairo_rectangle(cr, w / 2 - w * 0.2, h * 0.62, w * 0.4, h * 0.26);
    setColor(cr, mix({0.15, 0.12, 0.16}, col::ghost, t * 0.6), 1);
    cairo_fill(cr);
    // Radius and opacity both grow with t: frame 4 gives 0.3 of the width at opacity 0.24, frame 6
    // gives 0.5 at 0.4.
    if (c.frame >= 4) glow(cr, w / 2, h / 2, w * 0.5 * t, col::ghost, 0.4 * t);
}

// Frame 1 is the dark, switched-off set; the other frames show static. Stand, case and knobs are
// the same in both, so the picture holds still while the screen flickers.
void tvset(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.45, 6);
    box(cr, w * 0.1, h * 0.7, w * 0.8, h * 0.25, col::darkWood, 4, 2);  // stand
    doorLeaf(cr, w * 0.14, h * 0.73, w * 0.34, h * 0.19, col::wood, true);
    doorLeaf(cr, w * 0.52, h * 0.73, w * 0.34, h * 0.19, col::wood, false);
    box(cr, w * 0.02, h * 0.14, w * 0.96, h * 0.58, {0.18, 0.17, 0.16}, 10, 2.5);  // the set
    line(cr, w * 0.4, h * 0.14, w * 0.26, 3, col::iron, 2);  // antenna
    line(cr, w * 0.6, h * 0.14, w * 0.76, 5, col::iron, 2);
    // the screen, centred where the game lays the eye: 5 units above the set's centre
    double sx = w * 0.08, sw = w * 0.72, scy = h / 2 - 5 / 0.6, sh = h * 0.44, sy = scy - sh / 2;
    // The screen's top is derived from its centre, which lies 5 / 0.6, about 8.3 canvas units,
    // above the middle. Its height can thus be changed without moving the centre away from the
    // eye.
    roundRectPath(cr, sx, sy, sw, sh, 10);
    if (c.frame == 1) {
        fillShaded(cr, {0.12, 0.14, 0.13}, sy, sy + sh, 1.6, 0.5);
        strokeInk(cr, 2);
    } else {
        cairo_save(cr);
        // Keeping the path here lets the next fill paint the screen's ground with the same rounded
        // shape. The save and restore around it are needed because a cairo clip can only shrink;
        // without them the glow and the knobs would be cut off too.
        cairo_clip_preserve(cr);
        setColor(cr, {0.42, 0.5, 0.46});
        cairo_fill(cr);
        // Unlike the mirror's cracks, the seed changes with the frame, so each frame has its own
        // pattern of specks and the static seems to move.
        Rng r = Rng::forName(c.asset.name, uint64_t(c.frame) * 31);
        for (int i = 0; i < 600; ++i) {
            double g = r.uniform();
            cairo_rectangle(cr, sx + r.range(0, sw), sy + r.range(0, sh), r.range(1, 4), 1.5);
            setColor(cr, {g, g, g * 0.95}, 0.7);
            cairo_fill(cr);
        }
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, sx, sy + r.range(0, sh), sw, r.range(2, 6));
            setColor(cr, {0.9, 0.95, 0.9}, 0.3);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        glow(cr, sx + sw / 2, sy + sh / 2, sw * 0.7, col::ghost, 0.25);
        // The path is built a second time because cairo_fill used up the first one. The glow
        // before it is drawn outside the clip and, at 0.7 of the screen's width, spills over the
        // case.
        roundRectPath(cr, sx, sy, sw, sh, 10);
        strokeInk(cr, 2);
    }
    for (int i = 0; i < 2; ++i) blob(cr, w * 0.89, h * (0.3 + 0.12 * i), 5, 5, col::metal, 1.5);
}

void tvGlaz(C& c) {  // the eye on the screen: opening, looking about, blinking
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // Both tables hold one value per frame, read at frame - 1, so the frame must be between 1 and
    // 14. The first says how far the lids are apart; the second says where the eye looks, from -1
    // at the left to 1 at the right. Frame 10 is the blink, at 0.05.
    static const double open[14] = {0.1, 0.5, 1, 1, 1, 1, 1, 1, 0.6, 0.05, 0.6, 1, 1, 0.5};
    static const double look[14] = {0, 0, 0, -0.5, -1, -1, 0, 1, 1, 1, 0, 0.5, 0, 0};
    double o = open[c.frame - 1], lx = look[c.frame - 1];
    // The extra unit keeps a slit between the lids even when they are nearly shut. The curves
    // below put their control points at 1.3 * ry and rise to three quarters of that, 0.975 * ry,
    // so ry is close to half the real opening.
    double rx = w * 0.42, ry = h * 0.4 * o + 1;
    glow(cr, w / 2, h / 2, w * 0.5, col::ghost, 0.2);
    cairo_move_to(cr, w / 2 - rx, h / 2);
    cairo_curve_to(cr, w / 2 - rx * 0.5, h / 2 - ry * 1.3, w / 2 + rx * 0.5, h / 2 - ry * 1.3, w / 2 + rx, h / 2);
    cairo_curve_to(cr, w / 2 + rx * 0.5, h / 2 + ry * 1.3, w / 2 - rx * 0.5, h / 2 + ry * 1.3, w / 2 - rx, h / 2);
    cairo_close_path(cr);
    setColor(cr, {0.82, 0.84, 0.78});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip makes the lids cut off the iris: it has a constant radius of 0.2 of the height,
    // which is more than a half-closed eye leaves open.
    cairo_clip_preserve(cr);
    // The pupil moves by at most 0.42 * 0.45 = 0.189 of the width to either side, so it stays well
    // within the corners of the eye.
    double px = w / 2 + lx * rx * 0.45;
    blob(cr, px, h / 2, h * 0.2, h * 0.2, {0.38, 0.48, 0.22}, 1);
    blob(cr, px, h / 2, h * 0.09, h * 0.09, col::ink, 0);
    // Five veins in the left corner: they start 3 units apart and draw together to 1 unit apart
    // further in.
    for (int i = 0; i < 5; ++i)
        line(cr, w / 2 - rx + i * 4, h / 2 + (i - 2) * 3, w / 2 - rx * 0.5, h / 2 + (i - 2), col::blood, 0.8, 0.7);
    cairo_restore(cr);
    strokeInk(cr, 2);
}

// The hall's tall cupboard, seen from above like the room: the game anchors it
// at 0.15 of its height, so the standing cupboard fills the top of the frame
// and the frames below are the room it falls into.
// The hall's tall wardrobe. Standing it rises from its feet just above the
// trap's plate to the top of the frame; the trap tips it forward onto the
// plate, flat on its doors; felled by hand it lies on its side.
void hallShkaf(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w;
    // Frames 1 and 4 are the same standing wardrobe, each the start of its own fall: 1, 2, 3 is
    // the trap tipping it forward, and 4, 5, 6 is the fall onto its side.
    int f = c.frame;
    RGB wood = col::wood;
    // The layout is in fixed units. Its middle is 22 + 57 = 79, while the shadows are placed at w
    // / 2, so the two agree on a canvas 158 units wide.
    const double x0 = 22, cw = 114, foot = 172;  // its width and where it stands
    // The cornice sticks out 4 units on both sides of the width it is given. Standing, tipping
    // forward and tipping sideways all call it with their own position and width.
    auto cornice = [&](double x, double y, double wd, double hgt) {
        box(cr, x - 4, y, wd + 8, hgt, shade(wood, 1.15), 2, 2);
        line(cr, x - 2, y + hgt * 0.6, x + wd + 2, y + hgt * 0.6, shade(wood, 0.7), 1.2, 0.8);
    };
    auto standing = [&] {
        shadow(cr, w / 2, foot, cw * 0.62, 9, 0.6);
        legs(cr, x0 + 4, x0 + cw - 4, foot - 14, foot, col::darkWood, 9);
        // The carcass ends at 14 + 146 = 160 and the legs begin at 158, so they tuck in under it
        // without a gap. The doors end at 140 and the drawer runs from 142 to 156, so these
        // offsets from foot have to change together.
        box(cr, x0, 14, cw, foot - 26, wood, 2, 2);                       // the carcass
        woodGrain(cr, c.rng, x0 + 3, 16, cw - 6, foot - 30, wood, 9);
        doorLeaf(cr, x0 + 5, 20, cw / 2 - 7, foot - 52, shade(wood, 1.1), true);
        doorLeaf(cr, x0 + cw / 2 + 2, 20, cw / 2 - 7, foot - 52, shade(wood, 1.1), false);
        box(cr, x0 + 5, foot - 30, cw - 10, 14, shade(wood, 0.95), 2, 1.5);  // the drawer
        blob(cr, w / 2, foot - 23, 3, 3, col::brass, 1);
        cornice(x0, 2, cw, 14);
    };
    if (f == 1 || f == 4) {
        standing();
    } else if (f == 2) {  // tipping forward: its top comes down towards the plate
        shadow(cr, w / 2, 200, cw * 0.66, 26, 0.5);
        cairo_move_to(cr, x0 + 4, 14);
        cairo_line_to(cr, x0 + cw - 4, 14);
        cairo_line_to(cr, x0 + cw + 8, 206);
        cairo_line_to(cr, x0 - 8, 206);
        cairo_close_path(cr);
        fillShaded(cr, shade(wood, 0.85), 14, 206, 1.2, 0.6);  // its back, swinging into view
        strokeInk(cr, 2);
        // The seams fan out with the slanting back: they are (114 - 8) / 5 = 21.2 apart at the top
        // and (114 + 16) / 5 = 26 at the bottom. The first one runs from x = 47.2 to x = 40.
        for (int i = 1; i < 5; ++i)
            line(cr, x0 + 4 + i * (cw - 8) / 5, 18, x0 - 8 + i * (cw + 16) / 5, 202, col::ink, 1.2, 0.5);
        // The cornice is now at the lower end of the picture, since the wardrobe's top has come
        // forward and down.
        cornice(x0 - 8, 200, cw + 16, 22);
        for (int i = 0; i < 3; ++i) line(cr, x0 - 12, 236 + i * 10, x0 + cw + 12, 236 + i * 10, col::bone, 1.5, 0.3);
    } else if (f == 3) {  // fallen flat on its doors, onto whoever stood there: its back
        shadow(cr, w / 2, 150, cw * 0.65, 130, 0.5);
        box(cr, x0, 18, cw, 250, shade(wood, 0.8), 3, 2.5);
        for (int i = 1; i < 5; ++i) line(cr, x0 + i * cw / 5, 22, x0 + i * cw / 5, 264, col::ink, 1.5, 0.6);
        woodGrain(cr, c.rng, x0, 18, cw, 250, wood, 14);
        // The splashes use a copy of the generator, so their draws do not move c.rng itself.
        Rng r = c.rng;
        splatter(cr, r, w / 2, 262, 40, 24, 0.9);
        splatter(cr, r, x0 + cw, 160, 18, 10, 0.8);
    } else if (f == 5) {  // tipping onto its side: the doors lean over, its side shows
        shadow(cr, w / 2, foot - 4, cw * 0.62, 14, 0.55);
        cairo_move_to(cr, x0 + cw, foot);
        cairo_line_to(cr, x0 + cw - 6, 30);
        cairo_line_to(cr, x0 + 18, 16);
        cairo_line_to(cr, x0 - 6, foot - 8);
        cairo_close_path(cr);
        fillShaded(cr, shade(wood, 0.9), 16, foot, 1.2, 0.6);
        strokeInk(cr, 2);
        cairo_move_to(cr, x0 + cw - 40, foot - 4);  // the door edge, seen slanting
        cairo_line_to(cr, x0 + cw - 44, 26);
        setColor(cr, col::ink, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        woodGrain(cr, c.rng, x0 + 6, 34, cw - 20, foot - 50, wood, 6);
        cornice(x0 + 18, 12, cw - 24, 12);
    } else {  // felled on its side, resting where its body lies
        // Frame 6, and any number the tests above did not catch. The side panel covers 14 to 172
        // and so ends at the same height as the standing feet.
        shadow(cr, w / 2, 96, cw * 0.62, 80, 0.5);
        box(cr, x0, 14, cw, 158, shade(wood, 0.9), 3, 2.5);  // its side panel
        box(cr, x0, 14, 16, 158, shade(wood, 1.15), 2, 2);   // the cornice end
        woodGrain(cr, c.rng, x0 + 16, 14, cw - 16, 158, wood, 10);
        // The seams are 39.5 apart, at y = 53.5, 93 and 132.5. The divisor is written 4.0 because
        // i * 158 / 4 in whole numbers would round them down to steps of 39 or 40.
        for (int i = 1; i < 4; ++i) line(cr, x0 + 16, 14 + i * 158 / 4.0, x0 + cw, 14 + i * 158 / 4.0, col::ink, 1.2, 0.5);
        box(cr, x0 + cw - 10, 30, 10, 126, col::darkWood, 2, 1.5);  // the feet, now sideways
    }
}

void kartinaTrubi(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    pictureFrame(cr, 2, 2, w - 4, h - 4, 9, {0.42, 0.3, 0.14});
    interior(cr, 11, 11, w - 22, h - 22, 1);
    // Frame 1 has neither half of the picture, 2 the left one, 3 the right one and 4 both.
    bool left = c.frame == 2 || c.frame == 4, right = c.frame == 3 || c.frame == 4;
    // Paints one half, with the upright pipe mirrored: it stands 14 units from the middle seam in
    // either half. In frame 4 the two uprights are 28 apart and the level pipes meet at the seam.
    auto half = [&](bool isLeft) {
        double x0 = isLeft ? 11 : w / 2, x1 = isLeft ? w / 2 : w - 11;
        cairo_rectangle(cr, x0, 11, x1 - x0, h - 22);
        fillShaded(cr, {0.34, 0.36, 0.30}, 11, h - 11);
        cairo_new_path(cr);
        capsule(cr, x0 + 4, h * 0.35, x1, h * 0.35, 5, col::rust);
        capsule(cr, isLeft ? x1 - 14 : x0 + 14, h * 0.35, isLeft ? x1 - 14 : x0 + 14, h - 16, 5, col::rust);
        capsule(cr, x0 + 4, h * 0.7, x1, h * 0.7, 4, col::metal);
        blob(cr, isLeft ? x1 - 14 : x0 + 14, h * 0.35, 7, 7, col::brass, 1.5);
    };
    if (left) half(true);
    if (right) half(false);
    // The seam is inked until both halves are in; then it vanishes, and the glow marks the whole
    // picture.
    if (!left || !right) line(cr, w / 2, 11, w / 2, h - 11, col::ink, 1.5, 0.8);
    if (c.frame == 4) glow(cr, w / 2, h / 2, w * 0.5, col::bile, 0.3);
}

// Frame 1 lacks the handle, 2 has it, 3 is open with the item and later frames are open and empty.
void holodilnik(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The body stands left of centre on the canvas to leave room for the open door: it ends at
    // 0.75 of the width, and the leaf takes 0.22 more, up to 0.97.
    double bx = w * 0.3, bw = w * 0.45, by = h * 0.04, bh = h * 0.92;
    shadow(cr, bx + bw / 2, h * 0.96, bw * 0.6, 6);
    box(cr, bx, by, bw, bh, col::enamel, 12, 2.5);
    if (c.frame <= 2) {
        line(cr, bx + 4, by + bh * 0.35, bx + bw - 4, by + bh * 0.35, col::ink, 2);
        box(cr, bx + bw * 0.3, by + bh * 0.1, bw * 0.4, 8, shade(col::enamel, 1.3), 3, 1);  // badge
        // The handle runs between the same two heights, 0.42 and 0.7 of the body, at which frame 1
        // shows the screw holes, so it lands exactly on them.
        if (c.frame == 2) capsule(cr, bx + bw - 12, by + bh * 0.42, bx + bw - 12, by + bh * 0.7, 4, {0.72, 0.74, 0.74});
        else for (double y : {by + bh * 0.42, by + bh * 0.7}) blob(cr, bx + bw - 12, y, 3, 3, col::ink, 0);
        glow(cr, bx + bw * 0.5, by + bh * 0.6, 20, {0.4, 0.3, 0.1}, 0.4);  // rust stain
    } else {
        interior(cr, bx + 6, by + 6, bw - 12, bh - 12, 8);
        glow(cr, bx + bw / 2, by + 20, bw * 0.6, {0.8, 0.9, 0.85}, 0.3);
        for (double y : {by + bh * 0.35, by + bh * 0.62}) line(cr, bx + 8, y, bx + bw - 8, y, {0.6, 0.62, 0.62}, 2);
        openLeaf(cr, bx + bw, by, bh, w * 0.22, col::enamel);
        if (c.frame == 3) {
            itemGlyph(cr, c.rng, "icoHolodilnikRuka", bx + bw / 2, by + bh * 0.5, 56);
            glow(cr, bx + bw / 2, by + bh * 0.6, 15, col::blood, 0.6);
        }
    }
}

// Shared by kitchenShkaf and prihogkaShkaf. State 1 is shut, 2 is open with the item on show and
// any other state is open without it. The doors and the inside cover the same rectangle, so it
// does not shift when the state changes.
void cupboard(cairo_t* cr, Rng& rng, double x, double y, double w, double h, RGB wood, int state, const char* item) {
    shadow(cr, x + w / 2, y + h * 0.98, w * 0.52, 7);
    box(cr, x, y, w, h * 0.08, shade(wood, 0.8), 2, 2);
    box(cr, x + 3, y + h * 0.07, w - 6, h * 0.88, wood, 3, 2);
    if (state == 1) {
        doorLeaf(cr, x + 8, y + h * 0.11, w / 2 - 10, h * 0.8, shade(wood, 1.1), true);
        doorLeaf(cr, x + w / 2 + 2, y + h * 0.11, w / 2 - 10, h * 0.8, shade(wood, 1.1), false);
    } else {
        interior(cr, x + 8, y + h * 0.11, w - 16, h * 0.8, 2);
        box(cr, x + 8, y + h * 0.5, w - 16, 6, shade(wood, 0.9), 1, 1.5);
        openLeaf(cr, x + 8, y + h * 0.11, h * 0.8, -w * 0.12, shade(wood, 1.1));
        openLeaf(cr, x + w - 8, y + h * 0.11, h * 0.8, w * 0.12, shade(wood, 1.1));
        // A null item is allowed and leaves the shelf empty. The glyph sits at 0.34 of the height,
        // above the shelf at 0.5, and is sized by the smaller side so that it fits both narrow and
        // low cupboards.
        if (state == 2 && item) itemGlyph(cr, rng, item, x + w / 2, y + h * 0.34, std::min(w, h) * 0.38);
        for (int i = 0; i < 3; ++i) blob(cr, x + w * (0.3 + 0.2 * i), y + h * 0.72, 7, 10, {0.3, 0.3, 0.25}, 1);  // jars
    }
}

void kitchenShkaf(C& c) { cupboard(c.cr, c.rng, 4, 4, c.w - 8, c.h - 8, {0.34, 0.28, 0.2}, c.frame, "icoWaterKey"); }

// Here topY is a height inside the board, not its upper edge: the board goes from 0.1 of the
// height above it to 0.04 below. It is painted last so that it covers the upper ends of the legs.
void table(cairo_t* cr, double w, double h, double topY, RGB wood) {
    shadow(cr, w / 2, h * 0.96, w * 0.46, 7);
    legs(cr, w * 0.08, w * 0.92, topY, h * 0.95, wood, 10);
    box(cr, w * 0.02, topY - h * 0.1, w * 0.96, h * 0.14, wood, 3, 2);
}

// Frame 1 has the item fitted to the grinder, and other frames show only a bare stub in its place.
// The table scales with the canvas, but the grinder's parts are fixed offsets from (gx, gy), so it
// moves as one piece and keeps its size.
void stolMeat(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    table(cr, w, h, h * 0.55, col::wood);
    glow(cr, w * 0.3, h * 0.5, 30, col::bloodDark, 0.6);
    // the meat grinder, clamped to the table
    double gx = w * 0.55, gy = h * 0.3;
    box(cr, gx - 20, gy + 28, 40, 20, col::iron, 3, 2);                  // clamp
    blob(cr, gx, gy, 30, 24, col::metal, 2);                              // body
    cairo_move_to(cr, gx - 18, gy - 20);
    cairo_line_to(cr, gx - 28, gy - 48);
    cairo_line_to(cr, gx + 28, gy - 48);
    cairo_line_to(cr, gx + 18, gy - 20);
    cairo_close_path(cr);
    fillShaded(cr, col::metal, gy - 48, gy - 20);                         // hopper
    strokeInk(cr, 2);
    blob(cr, gx - 36, gy + 4, 12, 12, col::metal, 2);                     // mouth plate
    // Whole-number division sets the row: i = 0, 1, 2 gives three holes at y offset -3, and i = 3,
    // 4 gives two at +3. The columns are -5, 0 and 5.
    for (int i = 0; i < 5; ++i) blob(cr, gx - 36 + (i % 3 - 1) * 5, gy + 4 + (i / 3 - 0.5) * 6, 1.5, 1.5, col::ink, 0);
    capsule(cr, gx - 48, gy + 8, gx - 52, gy + 30, 4, {0.55, 0.2, 0.2}, 1);  // mince worming out
    if (c.frame == 1) itemGlyph(cr, c.rng, "icoMyasorubkaRuchka", gx + 40, gy - 6, 60);
    else blob(cr, gx + 30, gy, 6, 6, col::iron, 1.5);
}

void kitchenStol(C& c) {  // a table whose blades strike up out of slots
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    table(cr, w, h, h * 0.7, {0.32, 0.3, 0.28});
    // How far the blades are out in each of the six frames: they rise to full height in frame 4
    // and sink again. It is read at frame - 1, so the frame must be from 1 to 6.
    static const double up[6] = {0, 0.3, 0.8, 1, 0.7, 0.2};
    double u = up[c.frame - 1];
    for (int i = 0; i < 4; ++i) {
        double x = w * (0.18 + 0.21 * i), base = h * 0.62;
        line(cr, x - 12, base, x + 12, base, col::ink, 3);
        // With the blades fully down only the slots are drawn, as in frame 1. At full height a
        // blade's tip is at 0.62 - 0.55 = 0.07 of the canvas height.
        if (u > 0) {
            double top = base - h * 0.55 * u;
            cairo_move_to(cr, x - 10, base);
            cairo_line_to(cr, x - 8, top + 8);
            cairo_line_to(cr, x + 2, top);
            cairo_line_to(cr, x + 10, base);
            cairo_close_path(cr);
            fillShaded(cr, {0.65, 0.68, 0.7}, top, base, 1.6, 0.6);
            strokeInk(cr, 1.5);
            // Blood appears from the top of the stroke onward, so the blades go up clean and come
            // down stained.
            if (c.frame >= 4) glow(cr, x, top + 10, 8, col::blood, 0.9);
        }
    }
}

// A single picture that does not depend on the frame. The second box lies over the upper part of
// the body as the cooking surface, and the oven goes on from the outside in: door, window, glow,
// then the handle across it.
void kitchenPlita(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.45, 6);
    box(cr, w * 0.05, h * 0.05, w * 0.9, h * 0.88, col::enamel, 6, 2.5);
    box(cr, w * 0.05, h * 0.05, w * 0.9, h * 0.3, shade(col::enamel, 1.1), 6, 2);
    for (int i = 0; i < 4; ++i) {
        double x = w * (0.2 + 0.2 * i), y = h * 0.2;
        blob(cr, x, y, 18, 9, col::iron, 2);
        blob(cr, x, y, 9, 4.5, col::ink, 0);
    }
    box(cr, w * 0.15, h * 0.42, w * 0.7, h * 0.42, shade(col::enamel, 0.9), 4, 2);  // oven door
    roundRectPath(cr, w * 0.25, h * 0.5, w * 0.5, h * 0.22, 4);
    setColor(cr, {0.08, 0.06, 0.05});
    cairo_fill(cr);
    glow(cr, w / 2, h * 0.61, 30, {0.6, 0.2, 0.1}, 0.35);
    capsule(cr, w * 0.25, h * 0.46, w * 0.75, h * 0.46, 3, col::metal);
    // a pot on the stove, something boiling over
    box(cr, w * 0.58, h * 0.02, w * 0.2, h * 0.16, col::iron, 4, 2);
    glow(cr, w * 0.68, h * 0.04, 16, col::bile, 0.5);
}

void kitchenRakovina(C& c) {  // a counter with a sink, seen from above, along a wall
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h / 2, w * 0.55, h * 0.52, 0.4);
    box(cr, w * 0.04, h * 0.01, w * 0.92, h * 0.98, {0.34, 0.3, 0.26}, 4, 2);
    woodGrain(cr, c.rng, w * 0.04, h * 0.01, w * 0.92, h * 0.98, {0.34, 0.3, 0.26}, 10);
    box(cr, w * 0.14, h * 0.32, w * 0.72, h * 0.36, col::metal, 10, 2);
    roundRectPath(cr, w * 0.2, h * 0.35, w * 0.6, h * 0.3, 8);
    // The factors rise from 0.6 to 1.3, dark above and light below, the reverse of raised things
    // such as bed's blanket, so the basin looks hollow. unitaz and rakovina shade their bowls in
    // the same way.
    fillShaded(cr, {0.2, 0.22, 0.22}, h * 0.35, h * 0.65, 0.6, 1.3);
    strokeInk(cr, 1.5);
    blob(cr, w * 0.5, h * 0.6, 4, 4, col::ink, 0);
    capsule(cr, w * 0.1, h * 0.5, w * 0.35, h * 0.5, 4, col::metal);  // tap
    blob(cr, w * 0.1, h * 0.5, 7, 7, col::metal, 1.5);
    glow(cr, w * 0.5, h * 0.5, 20, col::bileDark, 0.5);
    for (int i = 0; i < 2; ++i) blob(cr, w * 0.5, h * (0.12 + 0.08 * i), 14, 10, col::porcelain, 1.5);  // dirty plates
}

void taburet(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.42, 5);
    legs(cr, w * 0.14, w * 0.86, h * 0.3, h * 0.95, col::wood, 8);
    capsule(cr, w * 0.2, h * 0.7, w * 0.8, h * 0.7, 2.5, col::wood);
    blob(cr, w / 2, h * 0.26, w * 0.44, h * 0.12, shade(col::wood, 1.1), 2);
}

// Frame 1 is murky, 2 is clear with the key showing and later frames are clear and empty. The key
// is painted after the water and its ripples, so nothing veils it.
void unitaz(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.45, 6);
    box(cr, w * 0.12, h * 0.03, w * 0.76, h * 0.3, col::porcelain, 6, 2);  // tank
    blob(cr, w * 0.5, h * 0.1, 6, 3, col::metal, 1);
    blob(cr, w / 2, h * 0.6, w * 0.42, h * 0.3, col::porcelain, 2);       // seat
    // Clogged, murky water until it is flushed clear enough to show the key.
    bool murky = c.frame == 1;
    ellipsePath(cr, w / 2, h * 0.6, w * 0.28, h * 0.2);
    fillShaded(cr, murky ? RGB{0.28, 0.30, 0.22} : RGB{0.36, 0.44, 0.42}, h * 0.4, h * 0.8, 0.5, 1.2);
    strokeInk(cr, 1.5);
    glow(cr, w / 2, h * 0.62, w * 0.25, murky ? col::bileDark : RGB{0.2, 0.3, 0.3}, 0.6);
    if (murky) {
        Rng r = Rng::forName(c.asset.name, 7);
        for (int i = 0; i < 7; ++i)
            blob(cr, w / 2 + r.range(-0.18, 0.18) * w, h * 0.6 + r.range(-0.1, 0.1) * h, r.range(2, 4), r.range(1.5, 2.5),
                 {0.36, 0.38, 0.20}, 0.6);
    } else {  // ripples on the clear water
        // Two rings at 0.4 and 0.7 of the bowl's size. Each needs its own stroke, or the path
        // would join the two ellipses.
        for (double k : {0.4, 0.7}) {
            ellipsePath(cr, w / 2, h * 0.62, w * 0.28 * k, h * 0.2 * k);
            setColor(cr, {0.7, 0.8, 0.8}, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    if (c.frame == 2) {
        keyGlyph(cr, w / 2, h * 0.62, 34, col::brass, false);
        glow(cr, w / 2, h * 0.6, 12, {1, 0.9, 0.5}, 0.5);
    }
    box(cr, w * 0.36, h * 0.86, w * 0.28, h * 0.1, col::porcelain, 3, 1.5);
}

void vanna(C& c) {  // the bathtub from above, its dark water bubbling
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h / 2 + 4, w * 0.5, h * 0.5, 0.5);
    box(cr, w * 0.03, h * 0.05, w * 0.94, h * 0.88, col::porcelain, 30, 2.5);
    roundRectPath(cr, w * 0.1, h * 0.14, w * 0.8, h * 0.7, 24);
    fillShaded(cr, {0.30, 0.14, 0.12}, h * 0.14, h * 0.84, 1.2, 0.5);
    strokeInk(cr, 2);
    blob(cr, w * 0.16, h * 0.48, 4, 4, col::metal, 1);
    // Frame 1 is still water. From frame 2 on there are 4 + frame bubbles, six in frame 2, and the
    // frame seeds their places, so they turn up somewhere else each time.
    if (c.frame >= 2) {
        Rng r = Rng::forName(c.asset.name, uint64_t(c.frame));
        for (int i = 0; i < 4 + c.frame; ++i) {
            double x = r.range(w * 0.2, w * 0.8), y = r.range(h * 0.25, h * 0.75), s = r.range(3, 9);
            blob(cr, x, y, s, s, {0.45, 0.2, 0.18}, 1);
            blob(cr, x - s * 0.3, y - s * 0.3, s * 0.25, s * 0.25, {0.8, 0.6, 0.6}, 0);
        }
    }
}

void bloodPol(C& c) {
    cairo_t* cr = c.cr;
    // The seed leaves out the frame, so the pool keeps its shape when the doll is gone. The doll
    // draws from c.rng instead, and so cannot disturb the splashes.
    Rng r = Rng::forName(c.asset.name);
    ellipsePath(cr, c.w / 2, c.h / 2, c.w * 0.46, c.h * 0.42);
    setColor(cr, col::blood, 0.95);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) blob(cr, c.w * r.range(0.1, 0.9), c.h * r.range(0.15, 0.85), r.range(4, 10), r.range(3, 7), col::blood, 0);
    glow(cr, c.w * 0.4, c.h * 0.4, c.w * 0.2, {0.8, 0.3, 0.3}, 0.25);
    if (c.frame == 1) dollGlyph(cr, c.rng, c.w / 2, c.h / 2, c.h * 0.85, true);
}

// Frame 1 is dry, 2 and 3 have running water and 4 has a basin of blood with the tap shut.
void rakovina(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.4, 5);
    capsule(cr, w / 2, h * 0.45, w / 2, h * 0.95, 8, col::porcelain);  // pedestal
    box(cr, w * 0.04, h * 0.18, w * 0.92, h * 0.34, col::porcelain, 12, 2);
    roundRectPath(cr, w * 0.14, h * 0.24, w * 0.72, h * 0.22, 9);
    RGB basin = c.frame == 4 ? col::blood : RGB{0.36, 0.38, 0.36};
    fillShaded(cr, basin, h * 0.24, h * 0.46, 0.7, 1.3);
    strokeInk(cr, 1.5);
    capsule(cr, w / 2, h * 0.08, w / 2, h * 0.2, 3, col::metal);
    capsule(cr, w / 2, h * 0.08, w * 0.62, h * 0.08, 3, col::metal);
    if (c.frame == 2 || c.frame == 3) {  // water running
        double x = w * 0.62;
        // The two running frames differ only in the lean of the stream, one unit left in frame 2
        // and one unit right in frame 3, so it trembles when they alternate.
        line(cr, x, h * 0.1, x + (c.frame == 3 ? 1 : -1), h * 0.36, {0.6, 0.7, 0.72}, 3, 0.8);
        blob(cr, x, h * 0.36, 7, 2.5, {0.7, 0.8, 0.82}, 0);
    }
    if (c.frame == 4) splatter(cr, c.rng, w / 2, h * 0.3, 20, 10, 0.9);
}

void veshalka(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.4, 5);
    capsule(cr, w / 2, h * 0.06, w / 2, h * 0.93, 4, col::darkWood);
    for (int s = -1; s <= 1; s += 2) capsule(cr, w / 2, h * 0.9, w / 2 + s * w * 0.3, h * 0.96, 3, col::darkWood);
    for (int s = -1; s <= 1; s += 2) capsule(cr, w / 2, h * 0.1, w / 2 + s * w * 0.3, h * 0.06, 2.5, col::darkWood);
    // a long coat on one hook
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_curve_to(cr, w * 0.15, h * 0.12, w * 0.08, h * 0.5, w * 0.12, h * 0.62);
    cairo_line_to(cr, w * 0.42, h * 0.64);
    cairo_close_path(cr);
    fillShaded(cr, {0.22, 0.2, 0.2}, h * 0.08, h * 0.64);
    strokeInk(cr, 1.5);
    // Painted after the stand and the coat, on the free right side, and only in frame 1; other
    // frames keep the coat alone.
    if (c.frame == 1) itemGlyph(cr, c.rng, "icoZont", w * 0.66, h * 0.3, 70);
}

void prihogkaShkaf(C& c) {
    cairo_t* cr = c.cr;
    cupboard(cr, c.rng, 4, 4, c.w - 8, c.h - 8, {0.30, 0.24, 0.18}, c.frame, "icoKartinaTrubiRight");
    // The board belongs to the shut doors alone, so it goes when cupboard draws them open. It has
    // to come after that call, which would otherwise paint the doors over it.
    if (c.frame == 1) {  // the board of six eyes on its doors
        box(cr, c.w * 0.38, c.h * 0.14, c.w * 0.24, c.h * 0.76, {0.2, 0.17, 0.13}, 3, 2);
        for (int i = 0; i < 6; ++i) {
            double y = c.h * (0.2 + i * 0.12);
            ellipsePath(cr, c.w / 2, y, c.w * 0.09, 5);
            setColor(cr, {0.8, 0.8, 0.74});
            cairo_fill(cr);
            // The pupils' offsets repeat as -6, 0 and 6, since (i * 7) % 3 is the same as i % 3.
            blob(cr, c.w / 2 + ((i * 7) % 3 - 1) * 6, y, 3, 3, col::ink, 0);
        }
    }
}

void handTest(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 3, 3, w - 6, h - 6, col::iron, 6, 2);
    // Frame 2 is green, 3 is red and any other frame is the dull resting colour. The glass, glow
    // and hand and the lit lamp all take this one value.
    RGB light = c.frame == 2 ? RGB{0.3, 0.8, 0.3} : c.frame == 3 ? RGB{0.9, 0.2, 0.15} : RGB{0.3, 0.36, 0.34};
    roundRectPath(cr, 10, 10, w - 20, h - 28, 4);
    fillShaded(cr, shade(light, 0.5), 10, h - 18, 1.5, 0.6);
    strokeInk(cr, 1.5);
    glow(cr, w / 2, h * 0.42, w * 0.4, light, c.frame == 1 ? 0.2 : 0.6);
    // a hand outline on the glass
    cairo_save(cr);
    // Moves the origin to the palm so that the hand can be drawn in small offsets around zero. The
    // restore afterwards takes the shift back before the lamps, which use canvas coordinates
    // again.
    cairo_translate(cr, w / 2, h * 0.44);
    // The outer two fingers end at -12 and the inner two at -16, and the tips spread slightly
    // wider, 6.5 apart against 6 at the base.
    for (int i = 0; i < 4; ++i) line(cr, -9 + i * 6, -4, -10 + i * 6.5, -16 + (i == 0 || i == 3 ? 4 : 0), shade(light, 1.6), 2.5, 0.9);
    roundRectPath(cr, -11, -5, 22, 18, 5);
    setColor(cr, shade(light, 1.6), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The lamp whose index is frame - 1 is lit: left at rest, the middle one for green and the
    // right one for red.
    for (int i = 0; i < 3; ++i) blob(cr, w * (0.3 + 0.2 * i), h - 10, 3, 3, i == c.frame - 1 ? light : col::ink, 1);
}

void reshetkaControl(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h / 2;
    box(cr, 4, 4, w - 8, h - 8, col::iron, 5, 2);
    // The first value is written 10.0 because both elements of the list must have the same type,
    // and w - 10 is a double.
    for (double x : {10.0, w - 10})
        for (double y : {10.0, h - 10}) bolt(cr, x, y, 2.5);
    blob(cr, cx, cy, 14, 14, col::metal, 2);
    blob(cr, cx, cy, 5, 5, col::ink, 0);
    if (c.frame >= 2) {
        // Frame 1 has only the bare hub. From frame 2 the crank turns a quarter per frame,
        // starting upright: up, right, down, left in frames 2 to 5. It goes clockwise because y
        // grows downwards. In frame 3 the angle is 0, so the knob is 22 units right of the centre.
        double a = (c.frame - 2) * kPi / 2 - kPi / 2;
        double ex = cx + std::cos(a) * 22, ey = cy + std::sin(a) * 22;
        capsule(cr, cx, cy, ex, ey, 3.5, col::metal);
        blob(cr, ex, ey, 5, 5, col::darkWood, 1.5);
    }
}

void reshetka(C& c) {  // the grating over the front door: 1 down ... 5 raised
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The whole grating moves up by this much: 0 in frame 1, 0.41 of the height in frame 3 and
    // 0.82 in frame 5, which leaves the spikes still hanging into view.
    double lift = (c.frame - 1) / 4.0 * h * 0.82;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.08 + i * 0.14);
        // The bars start 10 units above the canvas, so their upper ends stay out of sight however
        // far the grating is lifted. Each ends 10 units above its spike's tip and overlaps the
        // spike's base.
        capsule(cr, x, -10, x, h - 10 - lift, 4.5, col::rust);
        cairo_move_to(cr, x - 5, h - 12 - lift);
        cairo_line_to(cr, x, h - lift);
        cairo_line_to(cr, x + 5, h - 12 - lift);
        setColor(cr, shade(col::rust, 0.8));
        cairo_fill(cr);
    }
    // A cross bar that has risen more than 5 units past the top is left out. The upper one is at
    // 0.045 of the height in frame 2 and would be at -0.16 in frame 3.
    for (double y : {h * 0.25, h * 0.6})
        if (y - lift > -5) capsule(cr, 4, y - lift, w - 4, y - lift, 3.5, shade(col::rust, 0.9));
    cairo_restore(cr);
    // The housing is drawn last so that bars and spikes seem to slide up behind it.
    box(cr, 0, 0, w, 10, col::iron, 2, 2);
}

void piki(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 4, h * 0.72, w - 8, h * 0.24, col::iron, 4, 2);
    // The spikes' length in each of the three frames, as a share of the height: tips showing,
    // fully out, almost withdrawn. It is read at frame - 1, so the frame must be from 1 to 3.
    static const double height[3] = {0.12, 0.7, 0.05};
    double hh = height[c.frame - 1] * h;
    for (int i = 0; i < 5; ++i) {
        double x = w * (0.14 + 0.18 * i), base = h * 0.76;
        blob(cr, x, base + 4, 7, 3, col::ink, 0);
        cairo_move_to(cr, x - 6, base);
        cairo_line_to(cr, x, base - hh);
        cairo_line_to(cr, x + 6, base);
        cairo_close_path(cr);
        fillShaded(cr, {0.62, 0.64, 0.66}, base - hh, base, 1.6, 0.6);
        strokeInk(cr, 1.5);
        if (c.frame == 2) glow(cr, x, base - hh + 8, 6, col::blood, 0.9);
    }
    // The bar and padlock come after the spikes and so cover the stubs that still stick out of the
    // holes.
    if (c.frame == 3) {  // locked: a bar across the holes
        box(cr, 6, h * 0.7, w - 12, h * 0.08, col::brass, 2, 2);
        padlock(cr, w / 2, h * 0.62, 18, false);
    }
}

void grob(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // Only lays the six-sided path and leaves it current for the caller to fill and ink. The left
    // end is the narrow one, 0.4 of the height, the shape is widest at 0.28 of its length, and the
    // right end is 0.7 high.
    auto coffinPath = [&](double x0, double y0, double x1, double y1) {
        double mh = (y1 - y0);
        cairo_move_to(cr, x0, y0 + mh * 0.3);
        cairo_line_to(cr, x0 + (x1 - x0) * 0.28, y0);
        cairo_line_to(cr, x1, y0 + mh * 0.15);
        cairo_line_to(cr, x1, y1 - mh * 0.15);
        cairo_line_to(cr, x0 + (x1 - x0) * 0.28, y1);
        cairo_line_to(cr, x0, y1 - mh * 0.3);
        cairo_close_path(cr);
    };
    shadow(cr, w / 2, h * 0.9, w * 0.48, h * 0.1);
    coffinPath(w * 0.03, h * 0.2, w * 0.97, h * 0.88);
    fillShaded(cr, col::darkWood, h * 0.2, h * 0.88, 1.4, 0.5);
    strokeInk(cr, 2.5);
    // Frames 1 and 2 have the lid on, with the sign's place empty and then filled. From 3 on the
    // coffin is open, and only frame 3 still has the eye in it.
    if (c.frame <= 2) {
        coffinPath(w * 0.05, h * 0.14, w * 0.95, h * 0.8);
        fillShaded(cr, shade(col::darkWood, 1.3), h * 0.14, h * 0.8, 1.4, 0.6);
        strokeInk(cr, 2);
        woodGrain(cr, c.rng, w * 0.1, h * 0.2, w * 0.8, h * 0.5, col::darkWood, 8);
        if (c.frame == 1) {  // the sign's empty place
            cairo_rectangle(cr, w * 0.45, h * 0.32, w * 0.1, h * 0.34);
            setColor(cr, col::ink, 0.6);
            cairo_fill(cr);
        } else {
            itemGlyph(cr, c.rng, "icoZnakGrob", w * 0.5, h * 0.48, h * 0.45);
        }
    } else {
        coffinPath(w * 0.08, h * 0.28, w * 0.92, h * 0.8);
        setColor(cr, {0.28, 0.08, 0.1});
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.5);
        glow(cr, w / 2, h * 0.55, w * 0.3, col::bloodDark, 0.6);
        skullGlyph(cr, w * 0.2, h * 0.52, h * 0.32);
        if (c.frame == 3) eyeGlyph(cr, w * 0.55, h * 0.54, h * 0.3, true);
        // the lid leant behind
        coffinPath(w * 0.06, 0, w * 0.94, h * 0.22);
        // The lid ends at 0.22 of the height and the coffin begins at 0.2, so the two overlap
        // slightly and no floor shows between them.
        fillShaded(cr, shade(col::darkWood, 1.3), 0, h * 0.22, 1.4, 0.6);
        strokeInk(cr, 2);
    }
}

void shkafTablo(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h / 2;
    box(cr, 4, 4, w - 8, h - 8, {0.24, 0.19, 0.14}, 14, 4);
    woodGrain(cr, c.rng, 4, 4, w - 8, h - 8, {0.24, 0.19, 0.14}, 20);
    // The rows' distances from the middle are not even: the gaps are 62, 60, 64, 60 and 62. They
    // cannot be swapped for a formula with one step without moving some of the eyes.
    const double rows[6] = {-139, -77, -17, 47, 107, 169};
    for (int i = 0; i < 6; ++i) {
        double y = cy + rows[i];
        cairo_move_to(cr, cx - 150, y);
        // The control points are 42 units off the line and the curve reaches three quarters of
        // that, so an eye is 63 units high. Rows 60 apart therefore touch, and the lower eye,
        // painted later, lies on top.
        cairo_curve_to(cr, cx - 80, y - 42, cx + 80, y - 42, cx + 150, y);
        cairo_curve_to(cr, cx + 80, y + 42, cx - 80, y + 42, cx - 150, y);
        cairo_close_path(cr);
        setColor(cr, {0.80, 0.80, 0.74});
        cairo_fill_preserve(cr);
        strokeInk(cr, 3);
        roundRectPath(cr, cx - 118, y - 6, 236, 12, 6);  // the pupil's slot
        setColor(cr, {0.3, 0.25, 0.2}, 0.7);
        cairo_fill(cr);
        // Three brass stops at -111, 0 and 111, the outer ones 7 units inside the slot's ends at
        // 118. The pupil is not painted here; shkafZrachok draws one as a picture of its own.
        for (int k = -1; k <= 1; ++k) blob(cr, cx + k * 111, y, 4, 4, shade(col::brass, 0.8), 1);
        for (int v = 0; v < 3; ++v)
            line(cr, cx - 150 + v * 8, y + (v - 1) * 4, cx - 110, y + (v - 1) * 2, col::blood, 1, 0.7);
    }
}

void shkafZrachok(C& c) {
    blob(c.cr, c.w / 2, c.h / 2, c.w * 0.44, c.h * 0.44, {0.30, 0.38, 0.18}, 2);
    blob(c.cr, c.w / 2, c.h / 2, c.w * 0.22, c.h * 0.22, col::ink, 0);
    blob(c.cr, c.w * 0.4, c.h * 0.38, c.w * 0.08, c.h * 0.07, {1, 1, 1}, 0);
}

void risunok1(C& c) {  // the drawing with the pupils' pattern: right, left, left, right, right, left
    drawingPaper(c);
    cairo_t* cr = c.cr;
    // One letter per eye from the top down. Pupil and arrow are both taken from it, so they cannot
    // disagree.
    const char* p = "RLLRRL";
    for (int i = 0; i < 6; ++i) {
        double y = 40 + i * 40, cx = 150, dir = p[i] == 'R' ? 1 : -1;
        ellipsePath(cr, cx, y, 60, 15);
        setColor(cr, {0.95, 0.93, 0.85}, 0.8);
        cairo_fill_preserve(cr);
        setColor(cr, {0.12, 0.12, 0.3});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The pupil's far edge is 40 + 10 = 50 units from the centre, inside the eye's half width
        // of 60.
        blob(cr, cx + dir * 40, y, 10, 10, {0.1, 0.1, 0.12}, 0);
        // The box is the eye's with 2 units added on each side, 60 to 62 and 15 to 17. These
        // numbers are written by hand, so they must follow any change to the ellipse.
        markSeen(cr, "eye", cx - 62, y - 17, cx + 62, y + 17);
        // the arrow beside the eye, clear of it whichever way it points
        const double a0 = 252, a1 = 292;
        // The direction only swaps start and end, so the arrow takes up 252 to 292 either way.
        // That keeps it 42 units clear of the eye's right edge at 210 and lets one box serve for
        // both directions.
        arrow(cr, dir > 0 ? a0 : a1, y, dir > 0 ? a1 : a0, y, {0.35, 0.08, 0.06}, 4);
        markSeen(cr, "arrow", a0 - 5, y - 10, a1 + 5, y + 10);
    }
    crayonStick(cr, 340, 230, 50, {0.35, 0.08, 0.06});
}

}  // namespace

// The way into these routines from outside, as the routines themselves are in an unnamed
// namespace. A new routine needs its own line here to be found by name. Each key equals its
// routine's name except "risunokSmoke", which leads to smoke. drawingPaper has the same signature
// but is a helper for the two drawings and is left out.
void registerObjects(Registry& r) {
    r["zerkalo"] = &zerkalo;
    r["seif"] = &seif;
    r["risunokSmoke"] = &smoke;
    r["woodLestnica"] = &woodLestnica;
    r["luk"] = &luk;
    r["bed"] = &bed;
    r["risunok2"] = &risunok2;
    r["seifPalochka"] = &seifPalochka;
    r["sunduk"] = &sunduk;
    r["kreslo"] = &kreslo;
    r["kreslo2"] = &kreslo2;
    r["divan"] = &divan;
    r["hallKartina"] = &hallKartina;
    r["tvset"] = &tvset;
    r["tvGlaz"] = &tvGlaz;
    r["hallShkaf"] = &hallShkaf;
    r["kartinaTrubi"] = &kartinaTrubi;
    r["holodilnik"] = &holodilnik;
    r["kitchenShkaf"] = &kitchenShkaf;
    r["stolMeat"] = &stolMeat;
    r["kitchenStol"] = &kitchenStol;
    r["kitchenPlita"] = &kitchenPlita;
    r["kitchenRakovina"] = &kitchenRakovina;
    r["taburet"] = &taburet;
    r["unitaz"] = &unitaz;
    r["vanna"] = &vanna;
    r["bloodPol"] = &bloodPol;
    r["rakovina"] = &rakovina;
    r["veshalka"] = &veshalka;
    r["prihogkaShkaf"] = &prihogkaShkaf;
    r["handTest"] = &handTest;
    r["reshetkaControl"] = &reshetkaControl;
    r["reshetka"] = &reshetka;
    r["piki"] = &piki;
    r["grob"] = &grob;
    r["shkafTablo"] = &shkafTablo;
    r["shkafZrachok"] = &shkafZrachok;
    r["risunok1"] = &risunok1;
}

}  // namespace assetgen
