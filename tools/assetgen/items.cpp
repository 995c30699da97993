/*
 * Draws small pictures on a cairo context: tools, keys, body parts, candles, clock hands and the
 * four elements. Shapes are placed around a centre (cx, cy) and sized as fractions of s, with y
 * growing downward, while most ink widths are plain numbers that stay the same at any s. Parts are
 * painted back to front, so the order of calls decides what covers what. itemGlyph looks a name up
 * in a table built on first use and calls the drawing function found there, which is either a full
 * drawing or a thin wrapper that fixes the colour, size or variant of a shared glyph. Functions
 * that move or rotate the context save it first and restore it at the end, so the caller's
 * transform survives.
 */
#include "tools/assetgen/items.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace assetgen {

// Works in a local frame with the key lying along the x axis, bow to the left and bit to the
// right. The turn of -0.6 radians then lifts the bit end up and to the right.
void keyGlyph(cairo_t* cr, double cx, double cy, double s, RGB c, bool ornate) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.6);
    // The shaft starts at -0.18s, which is inside the metal of the bow: the ring runs from -0.22s
    // (edge of the hole) to -0.14s (outer edge) on that side. Starting further left would make the
    // shaft show in the hole.
    capsule(cr, -s * 0.18, 0, s * 0.42, 0, s * 0.05, c);
    capsule(cr, s * 0.30, 0, s * 0.30, s * 0.14, s * 0.04, c);
    capsule(cr, s * 0.40, 0, s * 0.40, s * 0.10, s * 0.04, c);
    ellipsePath(cr, -s * 0.3, 0, s * 0.16, s * 0.16);
    ellipsePath(cr, -s * 0.3, 0, s * 0.08, s * 0.08);
    // Both circles go into one path and run the same way round, so the default winding rule would
    // fill the whole disc. Under even-odd the inner circle is covered twice and stays open as the
    // hole of the bow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRound(cr, c, -s * 0.3, 0, s * 0.16);
    strokeInk(cr, 1.5);
    // Back to the default rule before the ornaments are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (ornate)
        for (int i = 0; i < 4; ++i) {
            // Knobs sit on the diagonals at 45, 135, 225 and 315 degrees. Their centres are at
            // 0.19s and the bow's edge is at 0.16s, so with a radius of 0.05s they overlap the rim
            // and stick out of it.
            double a = i * kPi / 2 + kPi / 4;
            blob(cr, -s * 0.3 + std::cos(a) * s * 0.19, std::sin(a) * s * 0.19, s * 0.05, s * 0.05, c, 1);
        }
    cairo_restore(cr);
}

// The parts go down as shadow, belly, band, neck, lip, opening and then contents. The contents
// colour is read only when filled is true, so callers drawing an empty pot may pass any colour.
void potGlyph(cairo_t* cr, double cx, double cy, double s, RGB contents, bool filled) {
    // A round-bellied clay pot with a narrow neck and a flared lip, no handle.
    RGB clay{0.46, 0.30, 0.20};
    shadow(cr, cx, cy + s * 0.38, s * 0.32, s * 0.06);
    // y grows downward, so the lip is above the neck. With s = 100 the neck line is at cy - 20
    // with a half width of 20, and the lip is at cy - 27 with a half width of 27.
    const double neckY = cy - s * 0.2, lipY = cy - s * 0.27, neck = s * 0.2, lip = s * 0.27;
    cairo_move_to(cr, cx - neck, neckY);
    cairo_curve_to(cr, cx - s * 0.46, cy - s * 0.08, cx - s * 0.44, cy + s * 0.3, cx - s * 0.16, cy + s * 0.38);
    cairo_line_to(cr, cx + s * 0.16, cy + s * 0.38);
    cairo_curve_to(cr, cx + s * 0.44, cy + s * 0.3, cx + s * 0.46, cy - s * 0.08, cx + neck, neckY);
    cairo_close_path(cr);
    fillRound(cr, clay, cx - s * 0.1, cy, s * 0.5, 1.45, 0.4);
    strokeInk(cr, 2);
    // a scored band round the belly
    cairo_save(cr);
    cairo_move_to(cr, cx - s * 0.4, cy + s * 0.02);
    // The middle of this curve is a quarter of the end height plus three quarters of the control
    // height: 0.25 * 0.02s + 0.75 * 0.1s = 0.08s below cy. The centre tick below starts at that
    // height.
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.1, cx + s * 0.2, cy + s * 0.1, cx + s * 0.4, cy + s * 0.02);
    setColor(cr, shade(clay, 0.55), 0.8);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
    for (int i = -3; i <= 3; ++i) {
        // Seven slanted ticks, 0.1s apart. The abs(i) term raises the outer ones to follow the
        // sagging band: the centre tick starts at cy + 0.08s and the outermost at cy + 0.044s.
        double x = cx + i * s * 0.1;
        line(cr, x, cy + s * 0.08 - std::abs(i) * s * 0.012, x + s * 0.03, cy + s * 0.15 - std::abs(i) * s * 0.012,
             shade(clay, 0.55), s * 0.018, 0.7);
    }
    cairo_restore(cr);
    // the neck and the flared lip, its mouth open to the top
    cairo_move_to(cr, cx - neck, neckY + s * 0.02);
    cairo_line_to(cr, cx - lip, lipY);
    cairo_line_to(cr, cx + lip, lipY);
    cairo_line_to(cr, cx + neck, neckY + s * 0.02);
    cairo_close_path(cr);
    // The feet of the neck are 0.02s below neckY, so it overlaps the belly painted before it and
    // hides the seam along the belly's top edge.
    fillShaded(cr, shade(clay, 1.1), lipY, neckY, 1.4, 0.7);
    strokeInk(cr, 1.5);
    ellipsePath(cr, cx, lipY, lip, s * 0.07);
    fillShaded(cr, shade(clay, 1.2), lipY - s * 0.07, lipY + s * 0.07, 1.3, 0.8);
    strokeInk(cr, 1.5);
    // The dark opening is 0.78 of the lip's width, which leaves a ring of clay around it. It has
    // to come after the lip, which would otherwise cover it.
    ellipsePath(cr, cx, lipY + s * 0.005, lip * 0.78, s * 0.048);
    setColor(cr, {0.05, 0.03, 0.02});
    cairo_fill(cr);
    if (filled) {
        // The surface of the contents is slightly smaller than the opening (0.72 of the lip
        // against 0.78), so a dark edge remains visible around it.
        ellipsePath(cr, cx, lipY + s * 0.01, lip * 0.72, s * 0.04);
        setColor(cr, contents);
        cairo_fill(cr);
        glow(cr, cx, lipY, s * 0.3, contents, 0.55);
        for (int i = 0; i < 3; ++i)
            blob(cr, cx - s * 0.1 + i * s * 0.1, lipY, s * 0.022, s * 0.016, shade(contents, 1.6), 0);
        // a run down the side
        capsule(cr, cx - lip * 0.8, lipY + s * 0.04, cx - s * 0.3, cy + s * 0.05, s * 0.025, contents, 0);
        // A wider drop at the lower end of the run, which stops at cy + 0.05s.
        blob(cr, cx - s * 0.3, cy + s * 0.06, s * 0.035, s * 0.045, contents, 0);
    }
}

// The hand points up with its palm around the local origin. Severed adds a wrist stump, the cut
// surface and a drip below the palm.
void handGlyph(cairo_t* cr, double cx, double cy, double s, RGB skin, bool severed) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // palm
    roundRectPath(cr, -s * 0.18, -s * 0.05, s * 0.36, s * 0.34, s * 0.1);
    fillRound(cr, skin, 0, s * 0.1, s * 0.3);
    strokeInk(cr, 2);
    // fx holds the sideways offsets of the fingers and fl their lengths, both as fractions of s
    // and matched by index.
    const double fx[] = {-0.14, -0.05, 0.05, 0.14};
    const double fl[] = {0.26, 0.32, 0.30, 0.22};
    // Fingers start at y = 0, which is 0.05s inside the palm, so no gap shows at the knuckles.
    // Multiplying x by 1.1 at the tip spreads them: with s = 100 the first runs from (-14, 0) to
    // (-15.4, -26).
    for (int i = 0; i < 4; ++i) capsule(cr, s * fx[i], 0, s * fx[i] * 1.1, -s * fl[i], s * 0.045, skin);
    capsule(cr, -s * 0.16, s * 0.16, -s * 0.34, s * 0.02, s * 0.05, skin);
    if (severed) {
        // The stump begins at 0.26s while the palm ends at 0.29s, so the two overlap. Its lower
        // edge at 0.4s is where the blood ellipse, the bone and the drip are placed next.
        roundRectPath(cr, -s * 0.14, s * 0.26, s * 0.28, s * 0.14, s * 0.04);
        fillShaded(cr, skin, s * 0.26, s * 0.4);
        strokeInk(cr, 1.5);
        ellipsePath(cr, 0, s * 0.4, s * 0.14, s * 0.05);
        setColor(cr, col::blood);
        cairo_fill(cr);
        blob(cr, 0, s * 0.4, s * 0.03, s * 0.02, col::bone, 0);
        capsule(cr, s * 0.05, s * 0.42, s * 0.06, s * 0.48, s * 0.02, col::blood, 0);
    }
    cairo_restore(cr);
}

// The limbs come first so that the dress covers the tops of the legs: they start at cy + 0.2s and
// the hem is at cy + 0.26s. The random generator is used only for the bloody doll's splatter, so a
// clean doll leaves its state alone.
void dollGlyph(cairo_t* cr, Rng& rng, double cx, double cy, double s, bool bloody) {
    RGB dress = bloody ? RGB{0.45, 0.16, 0.16} : RGB{0.55, 0.50, 0.58};
    capsule(cr, cx - s * 0.1, cy + s * 0.2, cx - s * 0.14, cy + s * 0.4, s * 0.05, col::paleSkin);
    capsule(cr, cx + s * 0.1, cy + s * 0.2, cx + s * 0.14, cy + s * 0.4, s * 0.05, col::paleSkin);
    capsule(cr, cx - s * 0.16, cy - s * 0.02, cx - s * 0.3, cy + s * 0.14, s * 0.045, col::paleSkin);
    capsule(cr, cx + s * 0.16, cy - s * 0.02, cx + s * 0.3, cy + s * 0.14, s * 0.045, col::paleSkin);
    cairo_move_to(cr, cx - s * 0.12, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.12, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.26);
    cairo_close_path(cr);
    fillShaded(cr, dress, cy - s * 0.08, cy + s * 0.26);
    strokeInk(cr, 1.5);
    // The head reaches down to -0.24s + 0.16s = -0.08s, exactly the height of the neckline, so it
    // needs no separate neck.
    blob(cr, cx, cy - s * 0.24, s * 0.16, s * 0.16, {0.78, 0.74, 0.68}, 1.5);
    // button eyes and a stitched mouth
    blob(cr, cx - s * 0.06, cy - s * 0.26, s * 0.03, s * 0.03, col::ink, 0);
    blob(cr, cx + s * 0.06, cy - s * 0.26, s * 0.03, s * 0.03, col::ink, 0);
    for (int i = -2; i <= 2; ++i) line(cr, cx + i * s * 0.025, cy - s * 0.17, cx + i * s * 0.025, cy - s * 0.14, col::ink, 1);
    // hair
    cairo_arc(cr, cx, cy - s * 0.27, s * 0.17, kPi * 1.05, kPi * 1.95);
    setColor(cr, {0.35, 0.22, 0.12});
    // With y pointing down, 1.5 pi is straight up, so the arc from 1.05 to 1.95 pi passes over the
    // crown. The thick stroke turns that single arc into a cap of hair.
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    if (bloody) {
        splatter(cr, rng, cx, cy + s * 0.05, s * 0.3, 10, 0.85);
        capsule(cr, cx - s * 0.05, cy - s * 0.2, cx - s * 0.06, cy - s * 0.05, s * 0.015, col::blood, 0);
    }
}

// The goat's eye gets a yellow ball and a flat bar for a pupil; the other one gets a pale ball
// with a round iris and pupil. The highlight and the blood vessels are common to both and are
// painted last.
void eyeGlyph(cairo_t* cr, double cx, double cy, double s, bool goat) {
    glow(cr, cx, cy, s * 0.5, goat ? RGB{0.8, 0.6, 0.1} : col::bile, 0.35);
    blob(cr, cx, cy, s * 0.32, s * 0.32, goat ? RGB{0.72, 0.58, 0.18} : RGB{0.85, 0.84, 0.78}, 2);
    if (goat) {
        roundRectPath(cr, cx - s * 0.16, cy - s * 0.05, s * 0.32, s * 0.1, s * 0.05);
        setColor(cr, col::ink);
        cairo_fill(cr);
    } else {
        blob(cr, cx, cy, s * 0.14, s * 0.14, {0.3, 0.4, 0.2}, 1);
        blob(cr, cx, cy, s * 0.07, s * 0.07, col::ink, 0);
    }
    blob(cr, cx - s * 0.1, cy - s * 0.12, s * 0.05, s * 0.04, {1, 1, 1}, 0);
    // The vessels start at about 17, 80, 143 and 206 degrees, clockwise from the right, so they
    // gather on the sides and bottom of the ball. They run inward from 0.3s to 0.2s with a twist
    // of 0.2 radians, starting inside the 0.32s edge and ending before the iris or the goat's
    // pupil.
    for (int i = 0; i < 4; ++i)
        line(cr, cx + s * 0.3 * std::cos(i * 1.1 + 0.3), cy + s * 0.3 * std::sin(i * 1.1 + 0.3),
             cx + s * 0.2 * std::cos(i * 1.1 + 0.5), cy + s * 0.2 * std::sin(i * 1.1 + 0.5), col::blood, 1, 0.8);
}

// The flicker number picks the shape of the flame and has no effect when lit is false. The same
// number gives the same flame, since no randomness is involved.
void candleGlyph(cairo_t* cr, double cx, double cy, double s, bool lit, int flicker) {
    shadow(cr, cx, cy + s * 0.42, s * 0.22, s * 0.05);
    box(cr, cx - s * 0.12, cy - s * 0.15, s * 0.24, s * 0.56, col::wax, s * 0.05, 1.5);
    blob(cr, cx + s * 0.06, cy - s * 0.08, s * 0.03, s * 0.07, shade(col::wax, 1.2), 0);
    line(cr, cx, cy - s * 0.15, cx, cy - s * 0.24, col::ink, 1.5);
    if (lit) {
        // Flicker 0 gives an upright flame of normal height. Flicker 1 gives sin(1.9) = 0.95 and
        // sin(2.7) = 0.43, so the tip moves 0.038s to the right and tall becomes 1.06. The
        // different factors keep sway and height from moving in step.
        double sway = std::sin(flicker * 1.9) * s * 0.04, tall = 1 + 0.15 * std::sin(flicker * 2.7);
        glow(cr, cx, cy - s * 0.32, s * 0.45, col::flame, 0.35);
        // The flame is rooted at cy - 0.2s, below the wick's top at cy - 0.24s, so it wraps the
        // wick. Sway and tall are applied to the upper points only, which keeps the root still
        // while the tip moves.
        cairo_move_to(cr, cx, cy - s * 0.2);
        cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.26, cx - s * 0.04 + sway, cy - s * 0.4 * tall, cx + sway, cy - s * 0.48 * tall);
        cairo_curve_to(cr, cx + s * 0.04 + sway, cy - s * 0.4 * tall, cx + s * 0.1, cy - s * 0.26, cx, cy - s * 0.2);
        // The gradient spans the flame at its normal height. A cairo gradient extends its end
        // colours by default, so a taller flame stays pale yellow above the first stop.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - s * 0.48, 0, cy - s * 0.2);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.9, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.4, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up ours. Leaving it
        // out would leak one pattern for each lit candle.
        cairo_pattern_destroy(p);
    }
}

// The outline is a dome that narrows to a jaw, mirrored about cx. The poison label also uses this
// glyph at a much smaller size.
void skullGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.05);
    cairo_curve_to(cr, cx - s * 0.36, cy - s * 0.42, cx + s * 0.36, cy - s * 0.42, cx + s * 0.3, cy + s * 0.05);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.16, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.2);
    cairo_close_path(cr);
    fillRound(cr, col::bone, cx, cy - s * 0.05, s * 0.4);
    strokeInk(cr, 2);
    // side takes the values -1 and 1, giving mirrored sockets. The glow follows the ink so that it
    // shows inside the dark socket.
    for (int side = -1; side <= 1; side += 2) {
        blob(cr, cx + side * s * 0.13, cy - s * 0.04, s * 0.09, s * 0.08, col::ink, 0);
        glow(cr, cx + side * s * 0.13, cy - s * 0.04, s * 0.05, col::bile, 0.5);
    }
    cairo_move_to(cr, cx, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.04, cy + s * 0.13);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.13);
    cairo_close_path(cr);
    setColor(cr, col::ink);
    cairo_fill(cr);
    for (int i = -2; i <= 2; ++i) line(cr, cx + i * s * 0.06, cy + s * 0.22, cx + i * s * 0.06, cy + s * 0.31, col::ink, 1.2);
}

// The name selects the shape by exact comparison, and earth is the fallback: an unknown or
// misspelt name draws the earth glyph without any error.
void elementGlyph(cairo_t* cr, std::string_view e, double cx, double cy, double s) {
    if (e == "fire") {
        glow(cr, cx, cy, s * 0.5, col::flame, 0.4);
        cairo_move_to(cr, cx, cy + s * 0.38);
        cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.3, cx - s * 0.3, cy - s * 0.1, cx - s * 0.05, cy - s * 0.42);
        cairo_curve_to(cr, cx, cy - s * 0.1, cx + s * 0.15, cy - s * 0.15, cx + s * 0.12, cy - s * 0.3);
        cairo_curve_to(cr, cx + s * 0.4, cy, cx + s * 0.35, cy + s * 0.3, cx, cy + s * 0.38);
        fillShaded(cr, {0.85, 0.42, 0.12}, cy - s * 0.42, cy + s * 0.38, 1.6, 0.6);
        strokeInk(cr, 2);
    } else if (e == "water") {
        cairo_move_to(cr, cx, cy - s * 0.42);
        cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.2, cx + s * 0.34, cy + s * 0.05, cx + s * 0.3, cy + s * 0.2);
        cairo_curve_to(cr, cx + s * 0.25, cy + s * 0.45, cx - s * 0.25, cy + s * 0.45, cx - s * 0.3, cy + s * 0.2);
        cairo_curve_to(cr, cx - s * 0.34, cy + s * 0.05, cx - s * 0.1, cy - s * 0.2, cx, cy - s * 0.42);
        fillRound(cr, {0.25, 0.45, 0.55}, cx, cy + s * 0.1, s * 0.35);
        strokeInk(cr, 2);
    } else if (e == "air") {  // gusts in a bright sky white, broad enough to read on a small medallion
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            // The three gusts lie 0.22s apart, and the middle one starts further left, at 0.4s
            // instead of 0.32s, so their tails are staggered.
            double y = cy - s * 0.22 + i * s * 0.22, x0 = cx - s * (i == 1 ? 0.4 : 0.32);
            cairo_move_to(cr, x0, y);
            cairo_curve_to(cr, cx - s * 0.1, y - s * 0.1, cx + s * 0.1, y + s * 0.1, cx + s * 0.22, y);
            // The arc's centre is 0.09s above the end of the curve and its radius is also 0.09s,
            // so at pi / 2 (straight down) it begins exactly where the curve stopped. From there
            // it curls through 1.6 pi, or 288 degrees. Changing the radius without the centre
            // would add a straight kink at the join.
            cairo_arc(cr, cx + s * 0.22, y - s * 0.09, s * 0.09, kPi / 2, kPi * 2.1);
            setColor(cr, col::ink);
            cairo_set_line_width(cr, s * 0.16);
            // Preserving the path lets the same gust be stroked twice. The wide ink goes first and
            // the narrower white on top, leaving (0.16s - 0.09s) / 2 = 0.035s of outline on either
            // side.
            cairo_stroke_preserve(cr);
            setColor(cr, {0.86, 0.95, 1.0});
            cairo_set_line_width(cr, s * 0.09);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    } else {  // earth
        cairo_move_to(cr, cx - s * 0.4, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.1, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.18, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.3);
        cairo_close_path(cr);
        fillShaded(cr, {0.42, 0.33, 0.2}, cy - s * 0.3, cy + s * 0.3, 1.5, 0.5);
        strokeInk(cr, 2);
        // A green strip over the lower edge of the hills, painted after their ink outline so that
        // it covers it.
        line(cr, cx - s * 0.4, cy + s * 0.3, cx + s * 0.4, cy + s * 0.3, col::leaf, s * 0.06);
    }
}

void elementFace(cairo_t* cr, std::string_view e, double cx, double cy, double r) {
    // The outline grows with the medallion but never drops below 1.5: the switch is at r = 32.4,
    // and r = 43.2 gives 2.
    blob(cr, cx, cy, r, r, col::stone, std::max(1.5, r / 21.6));
    blob(cr, cx, cy, r * 0.8, r * 0.8, shade(col::stone, 0.75), 1.5);
    // The glyph must fit the inner disc of 0.8r. The earth shape has the farthest corners, 0.4
    // across and 0.3 down, or 0.5 of the glyph size from the centre, which at 1.22r comes to
    // 0.61r.
    elementGlyph(cr, e, cx, cy, r * 1.22);
}

// Draws a hand from its pivot (x0, y0) to its tip (x1, y1). Length comes from the two points and
// thickness from wd alone, so a longer hand does not become a thicker one.
void clockHandGlyph(cairo_t* cr, double x0, double y0, double x1, double y1, double wd, bool spade) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    // After this turn the local x axis points from pivot to tip, so the blade can be written as if
    // it lay flat. A hand from (0, 0) to (30, 40) has len 50, is turned by 53 degrees, and its
    // head begins at 31 along the axis.
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    // the blade: a tail, a ring round the pivot, a long taper and its tip
    cairo_move_to(cr, -wd * 1.6, 0);
    cairo_line_to(cr, -wd * 0.8, -wd * 0.5);
    cairo_line_to(cr, len * 0.62, -wd * 0.35);
    if (spade) {  // the hour hand ends in a spade
        // The outline goes out along one edge, round the tip and back along the other. Both
        // branches start at (0.62 len, -0.35 wd) and must finish at (0.62 len, 0.35 wd), because
        // the shared return edge continues from there.
        cairo_curve_to(cr, len * 0.66, -wd * 1.9, len * 0.86, -wd * 1.7, len, 0);
        cairo_curve_to(cr, len * 0.86, wd * 1.7, len * 0.66, wd * 1.9, len * 0.62, wd * 0.35);
    } else {  // the minute hand ends in a lozenge and a point
        cairo_line_to(cr, len * 0.74, -wd * 1.2);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, len * 0.74, wd * 1.2);
        cairo_line_to(cr, len * 0.62, wd * 0.35);
    }
    cairo_line_to(cr, -wd * 0.8, wd * 0.5);
    cairo_close_path(cr);
    fillShaded(cr, {0.16, 0.15, 0.16}, -wd * 1.9, wd * 1.9, 2.2, 0.5);
    strokeInk(cr, 1.2);
    if (spade) blob(cr, len * 0.8, 0, wd * 0.45, wd * 0.35, {0.05, 0.05, 0.05}, 0);  // the spade's pierced heart
    // The hub goes over the blade to cover its narrow root. The tail reaches back 1.6 wd and the
    // hub only 1.25 wd, so the end of the tail still shows behind it.
    blob(cr, 0, 0, wd * 1.25, wd * 1.25, col::brass, 1.2);
    blob(cr, 0, 0, wd * 0.5, wd * 0.5, col::ink, 0);  // the hole the pivot goes through
    cairo_restore(cr);
}

namespace {

using GlyphFn = void (*)(cairo_t* cr, Rng& rng, double cx, double cy, double s);
using GlyphRegistry = std::map<std::string, GlyphFn, std::less<>>;

// The random generator has no name here because the drawing does not use it; it is in the
// signature to match GlyphFn, as in many of the functions below.
void oskolokZerkala(cairo_t* cr, Rng&, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.12, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.38);
    cairo_close_path(cr);
    // Light, dark and light again along the diagonal, which reads as a reflection across the
    // glass.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - s * 0.3, cy - s * 0.4, cx + s * 0.3, cy + s * 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.85, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.3, 0.38, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.7, 0.72);
    cairo_set_source(cr, p);
    // Keeps the outline of the shard for the ink stroke that follows; a plain fill would clear it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 2);
    line(cr, cx - s * 0.1, cy - s * 0.1, cx + s * 0.05, cy + s * 0.2, {1, 1, 1}, 2, 0.6);
    glow(cr, cx + s * 0.1, cy + s * 0.3, s * 0.1, col::blood, 0.6);
}

void krugPuzzle(cairo_t* cr, Rng&, double cx, double cy, double s) {
    blob(cr, cx, cy, s * 0.36, s * 0.36, col::stone, 2);
    blob(cr, cx, cy, s * 0.24, s * 0.24, shade(col::stone, 0.8), 1.5);
    for (int i = 0; i < 6; ++i) {
        // Six spokes, 60 degrees apart. They run from the edge of the inner disc at 0.24s to
        // 0.34s, just short of the outer edge at 0.36s.
        double a = i * kPi / 3;
        line(cr, cx + std::cos(a) * s * 0.24, cy + std::sin(a) * s * 0.24, cx + std::cos(a) * s * 0.34,
             cy + std::sin(a) * s * 0.34, col::ink, 2);
    }
    text(cr, "\u0416", cx, cy, s * 0.25, col::bile, true, true);
}

// An open umbrella, its crook handle below.
void zont(cairo_t* cr, Rng&, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.22);
    // r is half the width of the canopy. Despite its name, top is the height of the hem, and the
    // dome rises above it.
    const double r = s * 0.42, top = -s * 0.1;
    // the crook handle and the shaft
    capsule(cr, 0, top - r * 0.05, 0, s * 0.3, s * 0.028, col::metal, 1.2);
    cairo_arc_negative(cr, -s * 0.09, s * 0.3, s * 0.09, 0, kPi * 0.95);
    setColor(cr, col::ink);
    cairo_set_line_width(cr, s * 0.085);
    cairo_stroke(cr);
    // The arc is built a second time because the stroke above cleared the path. The narrower wood
    // colour leaves (0.085s - 0.05s) / 2 = 0.0175s of ink on either side.
    cairo_arc_negative(cr, -s * 0.09, s * 0.3, s * 0.09, 0, kPi * 0.95);
    setColor(cr, shade(col::wood, 1.3));
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    // the canopy: a dome with a scalloped hem between its ribs
    const int panels = 4;
    cairo_move_to(cr, -r, top);
    // Both control points are 0.95r above the hem, so the dome peaks at three quarters of that,
    // about 0.71r. The ribs, the sheen and the ferrule start at 0.72r to meet that peak.
    cairo_curve_to(cr, -r, top - r * 0.95, r, top - r * 0.95, r, top);
    // The dome ends at the right, so the hem is walked from right to left. For i = 4 the panel
    // goes from x0 = r to x1 = r / 2, its edge arching upward between the two points; counting
    // upward instead would make the outline cross itself.
    for (int i = panels; i > 0; --i) {
        double x0 = -r + 2 * r * i / panels, x1 = -r + 2 * r * (i - 1) / panels;
        cairo_curve_to(cr, x0 - (x0 - x1) * 0.2, top - r * 0.16, x1 + (x0 - x1) * 0.2, top - r * 0.16, x1, top);
    }
    cairo_close_path(cr);
    fillShaded(cr, {0.22, 0.16, 0.26}, top - r * 0.75, top, 1.9, 0.55);
    strokeInk(cr, 1.8);
    for (int i = 1; i < panels; ++i) {  // ribs from the tip to the hem's points
        // The ribs end at -r / 2, 0 and r / 2, the same points where the hem's panels meet,
        // because both use the same formula. The middle rib has x = 0 and comes out as a straight
        // line.
        double x = -r + 2 * r * i / panels;
        cairo_move_to(cr, 0, top - r * 0.72);
        cairo_curve_to(cr, x * 0.5, top - r * 0.62, x * 0.9, top - r * 0.3, x, top);
        setColor(cr, col::ink, 0.8);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -r * 0.55, top - r * 0.45);  // a sheen on the cloth
    cairo_curve_to(cr, -r * 0.4, top - r * 0.66, -r * 0.15, top - r * 0.72, 0, top - r * 0.72);
    setColor(cr, {0.75, 0.72, 0.8}, 0.35);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    capsule(cr, 0, top - r * 0.72, 0, top - r * 0.86, s * 0.02, col::metal, 1);  // the ferrule
    cairo_restore(cr);
}

void waterKey(cairo_t* cr, Rng&, double cx, double cy, double s) {
    capsule(cr, cx - s * 0.3, cy - s * 0.2, cx + s * 0.3, cy - s * 0.2, s * 0.06, {0.3, 0.42, 0.5});
    capsule(cr, cx, cy - s * 0.2, cx, cy + s * 0.34, s * 0.05, col::metal);
    box(cr, cx - s * 0.07, cy + s * 0.22, s * 0.14, s * 0.14, col::iron, 2, 1.5);
    // Painted last to cover the crossing of the handle and the stem.
    blob(cr, cx, cy - s * 0.2, s * 0.08, s * 0.08, {0.3, 0.42, 0.5}, 1.5);
}

void ruchkaHolodilnika(cairo_t* cr, Rng&, double cx, double cy, double s) {
    capsule(cr, cx - s * 0.08, cy - s * 0.36, cx - s * 0.08, cy + s * 0.36, s * 0.06, {0.72, 0.74, 0.74});
    capsule(cr, cx - s * 0.08, cy - s * 0.34, cx + s * 0.12, cy - s * 0.34, s * 0.04, col::metal);
    capsule(cr, cx - s * 0.08, cy + s * 0.34, cx + s * 0.12, cy + s * 0.34, s * 0.04, col::metal);
}

void holodilnikRuka(cairo_t* cr, Rng&, double cx, double cy, double s) {
    // The hand reaches from -0.32 at the longest finger to 0.48 at the drip, so it is not centred
    // on its own. Scaled by 0.9 and raised by 0.06s it covers about -0.35s to 0.37s, which fits
    // evenly around cy.
    handGlyph(cr, cx, cy - s * 0.06, s * 0.9, {0.62, 0.62, 0.54}, true);
}

void spichki(cairo_t* cr, Rng&, double cx, double cy, double s) {
    box(cr, cx - s * 0.3, cy - s * 0.05, s * 0.6, s * 0.3, {0.45, 0.22, 0.15}, 3, 1.5);
    box(cr, cx - s * 0.24, cy + s * 0.02, s * 0.48, s * 0.16, {0.6, 0.55, 0.4}, 2, 1);
    for (int i = 0; i < 3; ++i) {
        // The matches stand on the top edge of the box at -0.15s, -0.03s and 0.09s, and all lean
        // right by 0.1s. The heads below use the same offset so that they sit on the tips.
        double x = cx - s * 0.15 + i * s * 0.12;
        capsule(cr, x, cy - s * 0.05, x + s * 0.1, cy - s * 0.38, s * 0.018, {0.75, 0.65, 0.45}, 1);
        blob(cr, x + s * 0.1, cy - s * 0.39, s * 0.035, s * 0.045, {0.55, 0.1, 0.08}, 1);
    }
}

void myasorubkaRuchka(cairo_t* cr, Rng&, double cx, double cy, double s) {
    capsule(cr, cx - s * 0.3, cy + s * 0.15, cx + s * 0.2, cy - s * 0.15, s * 0.05, col::metal);
    // The grip starts at the arm's end and is painted after it, so it covers the joint.
    capsule(cr, cx + s * 0.2, cy - s * 0.15, cx + s * 0.2, cy - s * 0.4, s * 0.07, col::darkWood);
    blob(cr, cx - s * 0.3, cy + s * 0.15, s * 0.1, s * 0.1, col::iron, 1.5);
    blob(cr, cx - s * 0.3, cy + s * 0.15, s * 0.04, s * 0.04, col::ink, 0);
}

// Draws either half of a pair. The tile and the downward pipe are the same in both; the side where
// the pipes enter, the short stub and the letter are mirrored.
void pipesPiece(cairo_t* cr, double cx, double cy, double s, bool left) {
    roundRectPath(cr, cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, 3);
    fillShaded(cr, {0.34, 0.36, 0.3}, cy - s * 0.3, cy + s * 0.3);
    strokeInk(cr, 2);
    // The edge where the pipes enter: with s = 100, cx - 30 for the left piece and cx + 30 for the
    // right. The upper pipe goes from there to cx and then down to the tile's lower edge at cy +
    // 30.
    double x0 = left ? cx - s * 0.3 : cx + s * 0.3;
    capsule(cr, x0, cy - s * 0.1, cx, cy - s * 0.1, s * 0.06, col::rust);
    capsule(cr, cx, cy - s * 0.1, cx, cy + s * 0.3, s * 0.06, col::rust);
    capsule(cr, x0, cy + s * 0.15, cx + (left ? -s * 0.1 : s * 0.1), cy + s * 0.15, s * 0.05, col::metal);
    // The letter goes on the side without incoming pipes, right of centre for L and left for R, so
    // the pipes do not cross it.
    text(cr, left ? "L" : "R", cx + (left ? s * 0.18 : -s * 0.18), cy - s * 0.18, s * 0.16, col::bone);
}

void ghostKartina(cairo_t* cr, Rng&, double cx, double cy, double s) {
    box(cr, cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.76, {0.42, 0.3, 0.15}, 3, 2);
    cairo_rectangle(cr, cx - s * 0.22, cy - s * 0.3, s * 0.44, s * 0.6);
    setColor(cr, {0.1, 0.12, 0.12});
    cairo_fill(cr);
    // The glow has to lie between the dark canvas and the eyes and mouth, which would be washed
    // out if it came after them.
    glow(cr, cx, cy - s * 0.05, s * 0.22, col::ghost, 0.6);
    blob(cr, cx - s * 0.06, cy - s * 0.1, s * 0.03, s * 0.04, col::ink, 0);
    blob(cr, cx + s * 0.06, cy - s * 0.1, s * 0.03, s * 0.04, col::ink, 0);
    blob(cr, cx, cy + s * 0.02, s * 0.03, s * 0.05, col::ink, 0);
}

void zub(cairo_t* cr, Rng&, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.2);
    cairo_curve_to(cr, cx - s * 0.24, cy - s * 0.4, cx + s * 0.24, cy - s * 0.4, cx + s * 0.22, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.05, cx + s * 0.16, cy + s * 0.38, cx + s * 0.08, cy + s * 0.38);
    // The gap between the two roots: the curve starts and ends at 0.38s and rises to 0.25 * 0.38s
    // + 0.75 * 0.2s = 0.245s in the middle. The next curve returns to the starting point, so the
    // outline closes by itself.
    cairo_curve_to(cr, cx + s * 0.03, cy + s * 0.2, cx - s * 0.03, cy + s * 0.2, cx - s * 0.08, cy + s * 0.38);
    cairo_curve_to(cr, cx - s * 0.16, cy + s * 0.38, cx - s * 0.2, cy + s * 0.05, cx - s * 0.22, cy - s * 0.2);
    fillRound(cr, col::bone, cx, cy, s * 0.4);
    strokeInk(cr, 2);
    glow(cr, cx, cy + s * 0.35, s * 0.1, col::blood, 0.7);
}

void znakGrob(cairo_t* cr, Rng&, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.1, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.4);
    // These corners at 0.24s are the widest part, with the head end at 0.1s and the foot end at
    // 0.14s, which gives the six-sided coffin shape.
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.15);
    cairo_close_path(cr);
    fillShaded(cr, {0.55, 0.48, 0.3}, cy - s * 0.4, cy + s * 0.4, 1.6, 0.5);
    strokeInk(cr, 2);
    line(cr, cx, cy - s * 0.25, cx, cy + s * 0.25, col::ink, 3);
    line(cr, cx - s * 0.1, cy - s * 0.1, cx + s * 0.1, cy - s * 0.1, col::ink, 3);
}

void goatEyeItem(cairo_t* cr, double cx, double cy, double s, bool left) {
    eyeGlyph(cr, cx, cy - s * 0.04, s * 0.9, true);
    // Both eyes are drawn the same, so this letter is the only thing that tells the two items
    // apart. The eye is scaled down and raised a little to leave room for it.
    text(cr, left ? "L" : "R", cx + s * 0.3, cy + s * 0.32, s * 0.18, col::bone);
}

void vantuz(cairo_t* cr, Rng&, double cx, double cy, double s) {
    capsule(cr, cx, cy - s * 0.4, cx, cy + s * 0.05, s * 0.04, col::wood);
    cairo_move_to(cr, cx - s * 0.28, cy + s * 0.35);
    cairo_curve_to(cr, cx - s * 0.28, cy + s * 0.05, cx + s * 0.28, cy + s * 0.05, cx + s * 0.28, cy + s * 0.35);
    cairo_close_path(cr);
    fillShaded(cr, {0.45, 0.12, 0.1}, cy, cy + s * 0.35, 1.6, 0.5);
    strokeInk(cr, 2);
}

void brain(cairo_t* cr, Rng&, double cx, double cy, double s) {
    blob(cr, cx, cy, s * 0.36, s * 0.28, {0.62, 0.45, 0.45}, 2);
    for (int i = 0; i < 7; ++i) {
        // Seven folds, 0.09s apart, from -0.28s to 0.26s. They have the same wavy shape, and the
        // darker line after the loop divides the two halves.
        double x = cx - s * 0.28 + i * s * 0.09;
        cairo_move_to(cr, x, cy - s * 0.2);
        cairo_curve_to(cr, x + s * 0.08, cy - s * 0.05, x - s * 0.06, cy + s * 0.05, x + s * 0.04, cy + s * 0.2);
        setColor(cr, {0.35, 0.2, 0.2}, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    line(cr, cx, cy - s * 0.28, cx, cy + s * 0.1, {0.3, 0.15, 0.15}, 2);
    glow(cr, cx, cy + s * 0.25, s * 0.15, col::blood, 0.5);
}

void farsh(cairo_t* cr, Rng& rng, double cx, double cy, double s) {
    blob(cr, cx, cy + s * 0.2, s * 0.4, s * 0.12, col::porcelain, 1.5);
    for (int i = 0; i < 20; ++i) {
        // a is the direction and d the distance from the middle of the heap. With the shade below,
        // each lump makes three calls on the caller's generator, so changing the count or the
        // order of the calls changes the numbers that later drawings get from it.
        double a = rng.range(0, 2 * kPi), d = rng.range(0, s * 0.22);
        // Halving the vertical spread flattens the heap as if seen from the side, and the last
        // term piles it up: a lump at d = 0 is raised by 0.11s to cy - 0.06s, while one at d =
        // 0.22s is not raised at all.
        blob(cr, cx + std::cos(a) * d, cy + s * 0.05 + std::sin(a) * d * 0.5 - (s * 0.22 - d) * 0.5, s * 0.05, s * 0.035,
             shade({0.6, 0.25, 0.25}, rng.range(0.7, 1.2)), 0.8);
    }
}

void poison(cairo_t* cr, Rng&, double cx, double cy, double s) {
    box(cr, cx - s * 0.2, cy - s * 0.1, s * 0.4, s * 0.48, {0.25, 0.38, 0.15}, s * 0.1, 2);
    box(cr, cx - s * 0.07, cy - s * 0.32, s * 0.14, s * 0.24, {0.25, 0.38, 0.15}, 2, 1.5);
    box(cr, cx - s * 0.09, cy - s * 0.42, s * 0.18, s * 0.1, col::darkWood, 2, 1.5);
    glow(cr, cx, cy + s * 0.15, s * 0.25, col::bile, 0.5);
    // The label follows the glow so that the paper is not tinted by it. Its middle is at 0.02s +
    // 0.11s = 0.13s, which is where the small skull is centred.
    box(cr, cx - s * 0.15, cy + s * 0.02, s * 0.3, s * 0.22, col::paper, 2, 1);
    skullGlyph(cr, cx, cy + s * 0.13, s * 0.2);
}

void hart(cairo_t* cr, Rng&, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.36);
    cairo_curve_to(cr, cx - s * 0.5, cy, cx - s * 0.3, cy - s * 0.4, cx, cy - s * 0.15);
    // Mirrors the curve before it and returns to the bottom point, so the outline is closed
    // without an extra call.
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.4, cx + s * 0.5, cy, cx, cy + s * 0.36);
    fillRound(cr, {0.55, 0.12, 0.14}, cx, cy, s * 0.4);
    strokeInk(cr, 2);
    capsule(cr, cx - s * 0.05, cy - s * 0.2, cx - s * 0.08, cy - s * 0.38, s * 0.04, {0.5, 0.2, 0.3});
    capsule(cr, cx + s * 0.06, cy - s * 0.2, cx + s * 0.14, cy - s * 0.34, s * 0.035, {0.3, 0.25, 0.45});
}

// A clock's pair of hands on their hub, showing ten past ten.
void strelki(cairo_t* cr, Rng&, double cx, double cy, double s) {
    // The hub is placed below the centre because both hands point upward from it.
    const double hx = cx, hy = cy + s * 0.16;
    clockHandGlyph(cr, hx, hy, hx + s * 0.36, hy - s * 0.44, s * 0.055, false);
    // The hour hand is shorter, about 0.4s against 0.57s, but thicker. Drawing it second puts its
    // larger hub (1.25 * 0.075s = 0.094s) over the minute hand's (0.069s), so that one hub is
    // seen.
    clockHandGlyph(cr, hx, hy, hx - s * 0.3, hy - s * 0.26, s * 0.075, true);
}

void airElement(cairo_t* cr, Rng&, double cx, double cy, double s) {
    blob(cr, cx, cy, s * 0.4, s * 0.4, col::stone, 2);
    // The gusts reach 0.4 of the glyph size to the left, here 0.26s, and so stay well inside the
    // stone disc of 0.4s.
    elementGlyph(cr, "air", cx, cy, s * 0.65);
}

void topor(cairo_t* cr, Rng&, double cx, double cy, double s) {
    capsule(cr, cx - s * 0.3, cy + s * 0.35, cx + s * 0.15, cy - s * 0.3, s * 0.045, col::wood);
    // The blade is painted after the handle so that it covers its upper end.
    cairo_move_to(cr, cx + s * 0.05, cy - s * 0.32);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.45, cx + s * 0.42, cy - s * 0.3, cx + s * 0.4, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.15, cy - s * 0.12);
    cairo_close_path(cr);
    fillShaded(cr, col::metal, cy - s * 0.45, cy, 1.7, 0.5);
    strokeInk(cr, 2);
    glow(cr, cx + s * 0.35, cy - s * 0.12, s * 0.08, col::blood, 0.7);
}

// Every item's glyph by the item's name.
void registerItemGlyphs(GlyphRegistry& r) {
    // Glyphs whose parameters differ from GlyphFn are wrapped in lambdas. These must capture
    // nothing, or they would not convert to a plain function pointer. The empty colour is not
    // read, as the pot is not filled. Registering a name twice would silently replace the earlier
    // entry.
    r["icoGorshok"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) { potGlyph(cr, cx, cy, s, {}, false); };
    r["icoGorshokRed"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        potGlyph(cr, cx, cy, s, col::blood, true);
    };
    r["icoGorshokGreen"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        potGlyph(cr, cx, cy, s, col::bile, true);
    };
    r["icoOskolokZerkala"] = &oskolokZerkala;
    r["icoKrugPuzzle"] = &krugPuzzle;
    r["icoZont"] = &zont;
    r["icoPodvalKey"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        keyGlyph(cr, cx, cy, s, col::iron, false);
    };
    // The three keys share one shape and differ in size and colour; the big one alone has the
    // knobs round its bow.
    r["icoKeySunduk"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        keyGlyph(cr, cx, cy, s * 0.8, col::brass, false);
    };
    r["icoBigKey"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        keyGlyph(cr, cx, cy, s * 1.1, {0.62, 0.52, 0.25}, true);
    };
    r["icoWaterKey"] = &waterKey;
    r["icoRuchkaHolodilnika"] = &ruchkaHolodilnika;
    r["icoHolodilnikRuka"] = &holodilnikRuka;
    r["icoSpichki"] = &spichki;
    r["icoMyasorubkaRuchka"] = &myasorubkaRuchka;
    r["icoKartinaTrubiLeft"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        pipesPiece(cr, cx, cy, s, true);
    };
    r["icoKartinaTrubiRight"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        pipesPiece(cr, cx, cy, s, false);
    };
    // An unlit candle, so the flicker argument of 0 has no effect.
    r["icoSvechka"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) {
        candleGlyph(cr, cx, cy + s * 0.05, s * 0.9, false, 0);
    };
    r["icoGhostKartina"] = &ghostKartina;
    // The generator is passed on here because the bloody doll's splatter needs it.
    r["icoDollBlood"] = [](cairo_t* cr, Rng& rng, double cx, double cy, double s) {
        dollGlyph(cr, rng, cx, cy, s, true);
    };
    r["icoDollClear"] = [](cairo_t* cr, Rng& rng, double cx, double cy, double s) {
        dollGlyph(cr, rng, cx, cy, s, false);
    };
    r["icoSkull"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) { skullGlyph(cr, cx, cy, s * 0.9); };
    r["icoZub"] = &zub;
    r["icoZnakGrob"] = &znakGrob;
    r["icoLeftGlaz"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) { goatEyeItem(cr, cx, cy, s, true); };
    r["icoRightGlaz"] = [](cairo_t* cr, Rng&, double cx, double cy, double s) { goatEyeItem(cr, cx, cy, s, false); };
    r["icoVantuz"] = &vantuz;
    r["icoBrain"] = &brain;
    r["icoFarsh"] = &farsh;
    r["icoPoison"] = &poison;
    r["icoHart"] = &hart;
    r["icoStrelki"] = &strelki;
    r["icoAirElement"] = &airElement;
    r["icoTopor"] = &topor;
}

const GlyphRegistry& glyphs() {
    // Filled once, on the first call, and then returned by reference. Initialising a local static
    // is thread-safe in C++, and the table is const afterwards, so callers can only read it.
    static const GlyphRegistry table = [] {
        GlyphRegistry r;
        registerItemGlyphs(r);
        return r;
    }();
    return table;
}

}  // namespace

void itemGlyph(cairo_t* cr, Rng& rng, std::string_view n, double cx, double cy, double s) {
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string for the lookup.
    auto it = glyphs().find(n);
    if (it != glyphs().end()) {
        it->second(cr, rng, cx, cy, s);
        return;
    }
    // An unknown name is not an error: it gets a plain stone blob, so a missing or misspelt entry
    // shows up only in the picture.
    blob(cr, cx, cy, s * 0.3, s * 0.3, col::stone, 2);
}

}  // namespace assetgen
