// Item icons, hint pictures, buttons, flags, frames, the title, the logo,
// the promotion icons and the story and ending pictures.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/figure.h"
#include "tools/assetgen/items.h"
#include "tools/assetgen/render.h"

namespace assetgen {

namespace {

// Cuts s at each sep and keeps empty pieces, so the result holds at least one entry: "a+b" gives
// "a" and "b", "a+" gives "a" and "", and an empty s gives one empty string. drawHint relies on
// this when it sizes its layout by the number of pieces.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t a = 0;
    for (;;) {
        size_t b = s.find(sep, a);
        out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
        // The break comes after the push, so the piece behind the last separator is kept.
        if (b == std::string::npos) break;
        a = b + 1;
    }
    return out;
}

// Serves two registered names. For the kind "icon" the glyph's name comes from the palette field,
// otherwise from the file's stem. The glow goes down first so that the glyph lies on top of it.
void drawIcon(Canvas& c) {
    glow(c.cr, c.w / 2, c.h / 2, c.w * 0.5, col::bile, 0.18);
    itemGlyph(c.cr, c.rng, c.asset.kind == "icon" ? c.asset.palette : c.asset.stem(), c.w / 2, c.h / 2, c.w * 0.9);
}

// ---- buttons -------------------------------------------------------------

void plate(cairo_t* cr, double w, double h) {
    // The disc is sized from the shorter side, so a picture that isn't square still gets a round
    // plate in its middle. At 100 by 100 the radius is 46, which leaves 4 on each side for the
    // outline and the soft shadow.
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
    shadow(cr, cx, cy + r * 0.08, r * 1.02, r * 1.02, 0.6);
    ellipsePath(cr, cx, cy, r, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.56, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.25, 0.26, 0.24);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.1, 0.1);
    // Cairo takes its own reference to the pattern here, so destroying it after the fill gives up
    // just this function's reference. The other gradients below follow the same pattern of create,
    // set, paint, destroy.
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, r * 0.04);
    // The sunken inner disc is 0.84 of the plate. drawButton repeats both 0.46 and 0.84 to find
    // its radius, so a change to either factor has to be made in both places.
    ellipsePath(cr, cx, cy, r * 0.84, r * 0.84);
    fillRound(cr, {0.14, 0.15, 0.13}, cx, cy, r * 0.84, 1.6, 0.5);
    strokeInk(cr, r * 0.025);
    glow(cr, cx, cy, r * 0.8, col::bile, 0.22);
}

// Strokes the current path twice: ink at 1.8 times the width, then the pale colour at the width
// itself, so 0.4 of a width of ink shows on either side. The first stroke preserves the path and
// the second uses it up, which leaves callers free to begin a new one. The round cap and join stay
// set in the context afterwards.
void glyphStroke(cairo_t* cr, double width) {
    setColor(cr, col::ink, 0.9);
    cairo_set_line_width(cr, width * 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, {0.80, 0.82, 0.66});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The fill must preserve the path, because strokeInk outlines that same path next.
void glyphFill(cairo_t* cr, double r) {
    setColor(cr, {0.80, 0.82, 0.66});
    cairo_fill_preserve(cr);
    strokeInk(cr, r * 0.05);
}

// Draws the sign called g around (cx, cy), with its measures given as fractions of r so that it
// scales with the button. A name that matches no branch draws nothing, and the button stays a bare
// plate.
void buttonGlyph(cairo_t* cr, Rng& rng, const std::string& g, double cx, double cy, double r) {
    double lw = r * 0.16;
    if (g == "hand") {
        handGlyph(cr, cx, cy + r * 0.05, r * 1.5, {0.78, 0.76, 0.64}, false);
    } else if (g == "cross") {
        // Both bars go into one path, so the ink pass runs under the two of them before any red is
        // laid. Stroked one after the other, the second bar's ink would cut across the first bar.
        cairo_move_to(cr, cx - r * 0.45, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.45, cy + r * 0.45);
        cairo_move_to(cr, cx + r * 0.45, cy - r * 0.45);
        cairo_line_to(cr, cx - r * 0.45, cy + r * 0.45);
        // glyphStroke has one fixed pale colour, so the red cross and the green tick carry out the
        // same two passes themselves.
        setColor(cr, col::ink, 0.9);
        cairo_set_line_width(cr, lw * 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, {0.75, 0.22, 0.2});
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else if (g == "tick") {
        cairo_move_to(cr, cx - r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.12, cy + r * 0.4);
        cairo_line_to(cr, cx + r * 0.55, cy - r * 0.45);
        setColor(cr, col::ink, 0.9);
        cairo_set_line_width(cr, lw * 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, col::bile);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else if (g == "speaker") {
        cairo_move_to(cr, cx - r * 0.55, cy - r * 0.18);
        cairo_line_to(cr, cx - r * 0.3, cy - r * 0.18);
        cairo_line_to(cr, cx, cy - r * 0.45);
        cairo_line_to(cr, cx, cy + r * 0.45);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.18);
        cairo_line_to(cr, cx - r * 0.55, cy + r * 0.18);
        cairo_close_path(cr);
        glyphFill(cr, r);
        for (int i = 1; i <= 2; ++i) {
            // cairo_arc joins itself to an existing current point with a straight line, so the
            // path is cleared before each sound wave. The two waves have radii of 0.27 r and 0.49
            // r and open 0.8 radians above and below the horizontal.
            cairo_new_path(cr);
            cairo_arc(cr, cx + r * 0.05, cy, r * 0.22 * i + r * 0.05, -0.8, 0.8);
            glyphStroke(cr, lw * 0.6);
        }
    } else if (g == "note") {
        ellipsePath(cr, cx - r * 0.25, cy + r * 0.35, r * 0.18, r * 0.13);
        glyphFill(cr, r);
        ellipsePath(cr, cx + r * 0.3, cy + r * 0.22, r * 0.18, r * 0.13);
        glyphFill(cr, r);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.1, cy + r * 0.33);
        cairo_line_to(cr, cx - r * 0.1, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.45, cy - r * 0.58);
        cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
        glyphStroke(cr, lw * 0.6);
    } else if (g == "menu") {
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx - r * 0.45, cy + i * r * 0.32);
            cairo_line_to(cr, cx + r * 0.45, cy + i * r * 0.32);
            glyphStroke(cr, lw * 0.8);
        }
    } else if (g == "question") {
        text(cr, "?", cx, cy, r * 1.3, {0.80, 0.82, 0.66}, true, true);
    } else if (g == "share") {
        // The three nodes of the sign. The links between them are stroked first, so that the discs
        // drawn afterwards cover the line ends and the bend.
        double pts[3][2] = {{cx + r * 0.35, cy - r * 0.38}, {cx - r * 0.38, cy}, {cx + r * 0.35, cy + r * 0.38}};
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        cairo_line_to(cr, pts[1][0], pts[1][1]);
        cairo_line_to(cr, pts[2][0], pts[2][1]);
        glyphStroke(cr, lw * 0.5);
        for (auto& p : pts) {
            ellipsePath(cr, p[0], p[1], r * 0.16, r * 0.16);
            glyphFill(cr, r);
            cairo_new_path(cr);
        }
    } else if (g == "next") {
        cairo_move_to(cr, cx - r * 0.3, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.45);
        cairo_close_path(cr);
        glyphFill(cr, r);
        cairo_new_path(cr);
    } else if (g == "group") {
        for (int i = -1; i <= 1; ++i) {
            // The middle person has full scale, while the two at the sides are 0.8 as large and
            // stand 0.08 r lower, which makes them look further back. With y pointing down, the
            // arc from pi to 2 pi is the upper half of a circle, and closing it gives shoulders
            // with a flat base.
            double x = cx + i * r * 0.38, s = i == 0 ? 1.0 : 0.8, y = cy + (i == 0 ? 0 : r * 0.08);
            cairo_new_path(cr);
            cairo_arc(cr, x, y + r * 0.45, r * 0.26 * s, kPi, 2 * kPi);
            cairo_close_path(cr);
            glyphFill(cr, r);
            cairo_new_path(cr);
            ellipsePath(cr, x, y - r * 0.05, r * 0.16 * s, r * 0.16 * s);
            glyphFill(cr, r);
            cairo_new_path(cr);
        }
    }
    (void)rng;
}

void drawButton(Canvas& c) {
    plate(c.cr, c.w, c.h);
    // This is the radius of the plate's inner disc, worked out as plate does it. At 100 by 100 it
    // is 38.6, and the further 0.85 gives the glyph about 32.8, so there is a rim of the dark disc
    // around it.
    double r = std::min(c.w, c.h) * 0.46 * 0.84;
    buttonGlyph(c.cr, c.rng, c.asset.palette, c.w / 2, c.h / 2, r * 0.85);
}

// ---- flags ---------------------------------------------------------------

void bands(cairo_t* cr, double w, double h, std::initializer_list<std::pair<RGB, double>> b, bool vertical) {
    // The numbers in b are relative weights, so they needn't add up to anything in particular. The
    // Thai flag's 1, 1, 2, 1, 1 total 6, which gives the blue band a third of the height.
    double total = 0;
    for (auto& x : b) total += x.second;
    double pos = 0;
    for (auto& x : b) {
        double len = x.second / total * (vertical ? w : h);
        // Each band runs half a unit too far, so no thin seam shows where two antialiased edges
        // meet. The next band paints over the excess, and the last one's is cut off by the clip
        // that drawFlag has set.
        if (vertical) cairo_rectangle(cr, pos, 0, len + 0.5, h);
        else cairo_rectangle(cr, 0, pos, w, len + 0.5);
        setColor(cr, x.first);
        cairo_fill(cr);
        pos += len;
    }
}

void star(cairo_t* cr, double cx, double cy, double r, double rot, RGB c) {
    // Ten corners stand 36 degrees apart and alternate between the full radius and 0.4 of it. The
    // quarter turn taken off the angle makes the first point face straight up when rot is 0, as y
    // grows downwards.
    for (int i = 0; i < 10; ++i) {
        double a = rot - kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.4 : r;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// Paints the flag named by the palette field inside a margin of 10, then lays the same folds,
// grime and vignette over whichever flag it was, and draws the border last. A code without a
// branch gets the cloth effects and border with no flag colours beneath them.
void drawFlag(Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string& k = c.asset.palette;
    double m = 10, w = c.w - 2 * m, h = c.h - 2 * m;
    shadow(cr, c.w / 2, c.h / 2 + 4, c.w * 0.55, c.h * 0.55, 0.6);
    cairo_save(cr);
    cairo_translate(cr, m, m);
    roundRectPath(cr, 0, 0, w, h, 6);
    // Several branches and the cloth effects use cairo_paint, which floods the whole clip region.
    // Without this clip they would fill the margin and square off the rounded corners. The restore
    // after the vignette lifts it again.
    cairo_clip(cr);
    const RGB red{0.72, 0.16, 0.16}, white{0.88, 0.88, 0.84}, blue{0.16, 0.24, 0.52}, green{0.10, 0.48, 0.28},
        yellow{0.92, 0.76, 0.16}, black{0.08, 0.08, 0.08}, saffron{0.92, 0.56, 0.2};
    if (k == "th") bands(cr, w, h, {{red, 1}, {white, 1}, {blue, 2}, {white, 1}, {red, 1}}, false);
    else if (k == "es") bands(cr, w, h, {{red, 1}, {yellow, 2}, {red, 1}}, false);
    else if (k == "de") bands(cr, w, h, {{black, 1}, {red, 1}, {yellow, 1}}, false);
    else if (k == "fr") bands(cr, w, h, {{blue, 1}, {white, 1}, {red, 1}}, true);
    else if (k == "it") bands(cr, w, h, {{green, 1}, {white, 1}, {red, 1}}, true);
    else if (k == "ru") bands(cr, w, h, {{white, 1}, {blue, 1}, {red, 1}}, false);
    else if (k == "pt") {
        // Weights 2 and 3 put the seam at 2/5 of the width, which is the 0.4 where the two discs
        // are centred. The weights and that factor have to change together.
        bands(cr, w, h, {{green, 2}, {red, 3}}, true);
        blob(cr, w * 0.4, h / 2, h * 0.2, h * 0.2, yellow, 2);
        blob(cr, w * 0.4, h / 2, h * 0.12, h * 0.12, white, 1.5);
    } else if (k == "hi") {
        bands(cr, w, h, {{saffron, 1}, {white, 1}, {green, 1}}, false);
        cairo_arc(cr, w / 2, h / 2, h * 0.13, 0, 2 * kPi);
        setColor(cr, blue);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i)
            line(cr, w / 2, h / 2, w / 2 + std::cos(i * kPi / 6) * h * 0.13, h / 2 + std::sin(i * kPi / 6) * h * 0.13, blue, 1.2);
    } else if (k == "ja") {
        setColor(cr, white);
        cairo_paint(cr);
        blob(cr, w / 2, h / 2, h * 0.3, h * 0.3, red, 0);
    } else if (k == "zh") {
        setColor(cr, red);
        cairo_paint(cr);
        star(cr, w * 0.17, h * 0.27, h * 0.15, 0, yellow);
        const double sp[4][2] = {{0.33, 0.1}, {0.4, 0.2}, {0.4, 0.35}, {0.33, 0.45}};
        for (auto& s : sp) star(cr, w * s[0], h * s[1], h * 0.05, 0.4, yellow);
    } else if (k == "ko") {
        setColor(cr, white);
        cairo_paint(cr);
        double cx = w / 2, cy = h / 2, r = h * 0.24;
        // The emblem starts as a red upper and a blue lower half. The two discs of half the
        // radius, red on the left and blue on the right, then turn the straight border into an S,
        // so they must come after the halves.
        cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
        setColor(cr, red);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r, 0, kPi);
        setColor(cr, blue);
        cairo_fill(cr);
        cairo_arc(cr, cx - r / 2, cy, r / 2, 0, 2 * kPi);
        setColor(cr, red);
        cairo_fill(cr);
        cairo_arc(cr, cx + r / 2, cy, r / 2, 0, 2 * kPi);
        setColor(cr, blue);
        cairo_fill(cr);
        const double corners[4][2] = {{0.18, 0.22}, {0.82, 0.22}, {0.18, 0.78}, {0.82, 0.78}};
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w * corners[i][0], h * corners[i][1]);
            // Corners 0 and 3 lie on one diagonal and 1 and 2 on the other, and each pair shares a
            // tilt of about 56 degrees one way or the other. Rotating after the translate turns
            // the bars about their own corner point instead of the flag's origin.
            cairo_rotate(cr, (i == 0 || i == 3) ? -0.98 : 0.98);
            for (int b = -1; b <= 1; ++b) {
                // The three bars are 0.03 h thick with centres 0.045 h apart, so half a bar's
                // thickness stays open between them.
                cairo_rectangle(cr, -h * 0.09, b * h * 0.045 - h * 0.015, h * 0.18, h * 0.03);
                setColor(cr, black);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    } else if (k == "en") {
        setColor(cr, blue);
        cairo_paint(cr);
        // The layers go from the ground upwards: white diagonals, red diagonals, white cross, red
        // cross. The upright bars are 0.32 h in white and 0.2 h in red, which leaves a white edge
        // of 0.06 h on either side of the red.
        line(cr, 0, 0, w, h, white, h * 0.2);
        line(cr, w, 0, 0, h, white, h * 0.2);
        line(cr, 0, 0, w, h, red, h * 0.07);
        line(cr, w, 0, 0, h, red, h * 0.07);
        cairo_rectangle(cr, w / 2 - h * 0.16, 0, h * 0.32, h);
        cairo_rectangle(cr, 0, h / 2 - h * 0.16, w, h * 0.32);
        setColor(cr, white);
        cairo_fill(cr);
        cairo_rectangle(cr, w / 2 - h * 0.1, 0, h * 0.2, h);
        cairo_rectangle(cr, 0, h / 2 - h * 0.1, w, h * 0.2);
        setColor(cr, red);
        cairo_fill(cr);
    }
    // cloth: folds of light and shade, a desaturating dusk and grime
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // Seven stops at sixths of the width alternate between black at 0.22 and white at 0.10. That
    // gives four dark folds, two of them at the flag's ends, with three light ones between.
    for (int i = 0; i <= 6; ++i)
        cairo_pattern_add_color_stop_rgba(p, i / 6.0, i % 2 ? 1 : 0, i % 2 ? 1 : 0, i % 2 ? 1 : 0, i % 2 ? 0.10 : 0.22);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    setColor(cr, {0.2, 0.2, 0.18}, 0.22);
    cairo_paint(cr);
    vignette(cr, w, h, 0.4, 0.55);
    cairo_restore(cr);
    // The restore has dropped the translation, so the margin m is added back here. Drawn outside
    // the clip, the border shows its whole thickness; inside it, the outer half would be cut away.
    roundRectPath(cr, m, m, w, h, 6);
    strokeInk(cr, 4);
    roundRectPath(cr, m + 3, m + 3, w - 6, h - 6, 4);
    setColor(cr, {0.6, 0.6, 0.5}, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// ---- frames, title, logo -------------------------------------------------

void frameRect(cairo_t* cr, double x, double y, double w, double h, double t) {
    // Both outlines go into one path, and the even-odd rule fills the area between them, so the
    // middle stays open and what was drawn earlier shows through. Callers therefore paint their
    // ground first.
    roundRectPath(cr, x, y, w, h, t * 0.8);
    roundRectPath(cr, x + t, y + t, w - 2 * t, h - 2 * t, t * 0.4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.50, 0.48, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.24, 0.22, 0.19);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.11, 0.10);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // The fill rule is part of the context and would otherwise carry over to later fills, where
    // overlapping shapes in one path would turn into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeInk(cr, 2.5);
    // rivets in the corners
    const double cs[4][2] = {{x + t / 2, y + t / 2}, {x + w - t / 2, y + t / 2}, {x + t / 2, y + h - t / 2}, {x + w - t / 2, y + h - t / 2}};
    // Each rivet sits at the centre of the square where two bars meet, half a thickness in from
    // both outer edges.
    for (auto& c : cs) blob(cr, c[0], c[1], t * 0.22, t * 0.22, col::brass, 1);
}

void drawPole(Canvas& c) {
    // The ground's edge at 8 lies under the frame, whose bar covers 4 to 16, so no gap shows
    // between the two.
    roundRectPath(c.cr, 8, 8, c.w - 16, c.h - 16, 14);
    setColor(c.cr, {0.05, 0.06, 0.05}, 0.7);
    cairo_fill(c.cr);
    glow(c.cr, c.w / 2, c.h / 2, c.w * 0.45, col::bileDark, 0.5);
    frameRect(c.cr, 4, 4, c.w - 8, c.h - 8, 12);
}

void drawRamka(Canvas& c) {
    // Two subjects share this function: "ramka" gets a bar of 0.16 of the shorter side, the other
    // one 0.06. With a shorter side of 200 the thick bar is 32; the ground then starts at 16,
    // under a bar that runs from 2 to 34.
    double t = std::min(c.w, c.h) * (c.asset.subject == "ramka" ? 0.16 : 0.06);
    roundRectPath(c.cr, t * 0.5, t * 0.5, c.w - t, c.h - t, t);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.16, 0.14, 0.12, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.05, 0.05, 0.92);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    glow(c.cr, c.w / 2, c.h / 2, std::max(c.w, c.h) * 0.45, col::bileDark, 0.35);
    frameRect(c.cr, 2, 2, c.w - 4, c.h - 4, t);
}

// Draws the text, then lets two drips per byte run from its lower part in a darker shade. The
// number and the sideways spread both come from s.size(), which equals the letter count for the
// plain ASCII titles used here. Seven letters give 14 drips within about 1.76 sizes of the centre.
void drippingText(cairo_t* cr, Rng& rng, const std::string& s, double cx, double cy, double size, RGB c, bool serif,
                  double dripLen = 0.5) {
    text(cr, s, cx, cy, size, c, true, serif);
    for (int i = 0; i < int(s.size()) * 2; ++i) {
        double x = cx + rng.range(-0.28, 0.28) * size * s.size() * 0.9, y = cy + size * 0.3;
        // dripLen sets the longest drip as a share of the letter size. At a size of 100 the
        // title's 0.22 gives lengths of 4 to 22, and the default 0.5 gives 4 to 50.
        double len = rng.range(4, size * dripLen);
        double r = rng.range(1.5, size * 0.05);
        capsule(cr, x, y - size * 0.06, x, y + len, r, shade(c, 0.8), 0);
        blob(cr, x, y + len, r * 1.5, r * 1.8, shade(c, 0.8), 0);
    }
}

// The title floats over the menu: its glow is an ellipse that dies out inside the
// picture, so no edge of it shows.
void drawTitle(Canvas& c) {
    // ry is the distance from the glow's centre to the nearer of the top and bottom edges, less 2,
    // and rx the same for the sides. A round glow of radius ry is then stretched sideways by rx /
    // ry. At 600 by 200 that is 88 and 298, a stretch of about 3.4.
    const double gy = c.h * 0.45, ry = std::min(gy, c.h - gy) - 2, rx = c.w / 2 - 2;
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, gy);
    cairo_scale(c.cr, rx / ry, 1);
    glow(c.cr, 0, 0, ry, col::bileDark, 0.6);
    cairo_restore(c.cr);
    // The short drips keep clear of the tagline. They start at 0.53 of the height and run down by
    // at most 0.11, to about 0.64, while the small text is centred at 0.88.
    drippingText(c.cr, c.rng, "QUOVAND", c.w / 2, c.h * 0.38, c.h * 0.5, {0.62, 0.70, 0.40}, true, 0.22);
    text(c.cr, "the house remembers", c.w / 2, c.h * 0.88, c.h * 0.13, col::bone, false, true, 0.85);
}

void drawTextTheEnd(Canvas& c) {
    drippingText(c.cr, c.rng, "The End", c.w / 2, c.h * 0.45, c.h * 0.6, {0.62, 0.1, 0.1}, true);
}

void moth(cairo_t* cr, double cx, double cy, double s) {
    // One wing is described and then mirrored through the sign of side. Both wings are finished
    // before the body capsule, which covers the seam where they meet.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy - s * 0.1);
        cairo_curve_to(cr, cx + side * s * 0.6, cy - s * 0.7, cx + side * s * 1.0, cy - s * 0.2, cx + side * s * 0.7, cy + s * 0.05);
        cairo_curve_to(cr, cx + side * s * 0.9, cy + s * 0.4, cx + side * s * 0.4, cy + s * 0.6, cx, cy + s * 0.15);
        cairo_close_path(cr);
        fillShaded(cr, {0.45, 0.50, 0.30}, cy - s * 0.7, cy + s * 0.6, 1.6, 0.4);
        strokeInk(cr, 2);
        blob(cr, cx + side * s * 0.5, cy - s * 0.2, s * 0.12, s * 0.12, col::ink, 0);
        blob(cr, cx + side * s * 0.5, cy - s * 0.2, s * 0.05, s * 0.05, col::bile, 0);
    }
    capsule(cr, cx, cy - s * 0.3, cx, cy + s * 0.45, s * 0.07, {0.25, 0.22, 0.18});
    line(cr, cx, cy - s * 0.3, cx - s * 0.2, cy - s * 0.6, col::ink, 2);
    line(cr, cx, cy - s * 0.3, cx + s * 0.2, cy - s * 0.6, col::ink, 2);
}

// The logo screen is black, so the picture's dark green light dies out to pure
// black before its edges (the grain leaves black alone) and shows no box.
void drawLogo(Canvas& c) {
    setColor(c.cr, {0, 0, 0});
    cairo_paint(c.cr);
    cairo_save(c.cr);
    // The light gets 0.88 of each side, and the offset of 0.06 centres it, so a black border is
    // left all the way round.
    cairo_translate(c.cr, c.w * 0.06, c.h * 0.06);
    softBack(c.cr, c.w * 0.88, c.h * 0.88, {0.16, 0.19, 0.12}, 1);
    cairo_restore(c.cr);
    glow(c.cr, c.w / 2, c.h * 0.36, c.h * 0.35, col::bile, 0.25);
    moth(c.cr, c.w / 2, c.h * 0.38, c.h * 0.28);
    text(c.cr, "QUOVAND", c.w / 2, c.h * 0.72, c.h * 0.13, {0.78, 0.80, 0.62}, true, true);
    text(c.cr, "G  A  M  E  S", c.w / 2, c.h * 0.84, c.h * 0.05, col::bile, true, false);
}

void drawVstupai(Canvas& c) {
    // Frame 1 is the lit button with the brighter red, the glow and the pale lettering. Any other
    // frame gives the dark one.
    bool on = c.frame == 1;
    roundRectPath(c.cr, 8, 14, c.w - 16, c.h - 28, 16);
    fillShaded(c.cr, on ? RGB{0.50, 0.12, 0.10} : RGB{0.26, 0.08, 0.07}, 14, c.h - 14);
    strokeInk(c.cr, 3);
    if (on) glow(c.cr, c.w / 2, c.h / 2, c.w * 0.5, col::blood, 0.4);
    text(c.cr, "\u0412\u0421\u0422\u0423\u041f\u0410\u0419!", c.w / 2, c.h / 2, c.h * 0.3, on ? RGB{0.95, 0.9, 0.7} : col::bone);
}

// The common base of the promotion icons: a rounded tile inset by 4 percent, filled from top to
// bottom with the two colours. It leaves no clip behind, so a caller that wants its drawing kept
// inside must set one.
void appIcon(cairo_t* cr, double w, double h, RGB top, RGB bottom) {
    roundRectPath(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, std::min(w, h) * 0.18);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, std::min(w, h) * 0.02);
}

void drawPromo(Canvas& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, s = std::min(w, h);
    const std::string& n = c.asset.subject;
    cairo_save(cr);
    if (n == "icoDownload") {  // "Hollow Ward": a horror game of ours
        appIcon(cr, w, h, {0.2, 0.26, 0.24}, {0.03, 0.04, 0.04});
        // This repeats appIcon's outline, corner radius included, to serve as a clip for the bars
        // and the glow. It has to follow any change made there. The restore at the end of the
        // function lifts it.
        roundRectPath(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, s * 0.18);
        cairo_clip(cr);
        // The bars start at 0.12, 0.28, 0.44, 0.60 and 0.76 of the width and are 0.1 wide, so the
        // row ends at 0.86.
        for (int i = 0; i < 5; ++i) box(cr, w * (0.12 + 0.16 * i), h * 0.25, w * 0.1, h * 0.45, {0.4, 0.46, 0.44}, 4, 3);
        glow(cr, w / 2, h * 0.45, s * 0.3, col::bile, 0.4);
        eyeGlyph(cr, w / 2, h * 0.45, s * 0.3, false);
        text(cr, "HOLLOW WARD", w / 2, h * 0.83, s * 0.1, col::bone, true, true);
    } else if (n == "icoZomb") {  // a light-hearted zombie game
        appIcon(cr, w, h, {0.45, 0.62, 0.35}, {0.2, 0.3, 0.16});
        blob(cr, w / 2, h * 0.46, s * 0.3, s * 0.3, {0.55, 0.72, 0.45}, 4);
        blob(cr, w * 0.4, h * 0.42, s * 0.08, s * 0.1, {0.95, 0.95, 0.9}, 3);
        blob(cr, w * 0.62, h * 0.4, s * 0.1, s * 0.12, {0.95, 0.95, 0.9}, 3);
        blob(cr, w * 0.41, h * 0.43, s * 0.03, s * 0.03, col::ink, 0);
        blob(cr, w * 0.6, h * 0.42, s * 0.04, s * 0.04, col::ink, 0);
        // With y pointing down, the angles between 0 and pi lie in the lower half of the circle,
        // so this arc is a smile. The 0.2 taken off each end keeps its corners below the
        // horizontal.
        cairo_arc(cr, w / 2, h * 0.55, s * 0.12, 0.2, kPi - 0.2);
        setColor(cr, col::ink);
        cairo_set_line_width(cr, s * 0.025);
        cairo_stroke(cr);
        text(cr, "ZOMB PARTY", w / 2, h * 0.85, s * 0.1, {0.98, 0.92, 0.6}, true, false);
    } else if (n == "iconGift") {  // a new light-hearted game
        appIcon(cr, w, h, {0.55, 0.35, 0.6}, {0.25, 0.12, 0.3});
        box(cr, w * 0.27, h * 0.38, w * 0.46, h * 0.36, {0.8, 0.3, 0.3}, 8, 4);
        box(cr, w * 0.23, h * 0.3, w * 0.54, h * 0.1, {0.85, 0.35, 0.35}, 6, 4);
        box(cr, w * 0.46, h * 0.3, w * 0.08, h * 0.44, {0.95, 0.85, 0.4}, 2, 3);
        blob(cr, w * 0.42, h * 0.26, s * 0.07, s * 0.05, {0.95, 0.85, 0.4}, 3);
        blob(cr, w * 0.58, h * 0.26, s * 0.07, s * 0.05, {0.95, 0.85, 0.4}, 3);
        text(cr, "GIFT RUSH", w / 2, h * 0.86, s * 0.1, {0.98, 0.95, 0.85}, true, false);
    } else {  // icoRabbitHead: a new horror game
        appIcon(cr, w, h, {0.18, 0.12, 0.12}, {0.02, 0.02, 0.02});
        // The ears come before the head, which then covers their lower ends.
        for (int side = -1; side <= 1; side += 2)
            blob(cr, w / 2 + side * s * 0.16, h * 0.28, s * 0.08, s * 0.22, {0.62, 0.6, 0.56}, 3);
        blob(cr, w / 2, h * 0.56, s * 0.25, s * 0.22, {0.66, 0.64, 0.6}, 3);
        for (int side = -1; side <= 1; side += 2) {
            blob(cr, w / 2 + side * s * 0.1, h * 0.52, s * 0.05, s * 0.06, col::ink, 0);
            glow(cr, w / 2 + side * s * 0.1, h * 0.52, s * 0.05, {0.9, 0.1, 0.1}, 0.8);
        }
        for (int i = -2; i <= 2; ++i) line(cr, w / 2 + i * s * 0.03, h * 0.66, w / 2 + i * s * 0.03, h * 0.7, col::ink, 2);
        text(cr, "RABBIT HOLE", w / 2, h * 0.88, s * 0.09, {0.8, 0.2, 0.2}, true, true);
    }
    cairo_restore(cr);
}

// ---- story and ending pictures -------------------------------------------

// The endings cover the screen at every shape from 4:3 to 19.5:9, so what a
// player must see stays in the band that all of them show: 4:3 cuts the
// sides to x 53..907, 19.5:9 the top and bottom to y 98..542. The sky and
// ground beyond are for the screens that show more.
constexpr double kEndTop = 112, kEndBottom = 530;

// Paints the backdrop of an ending over the whole canvas, so it has to run before anything else.
// It takes its numbers from c.rng, which the hills, grass, fence and trees go on using; one draw
// more or fewer in here changes how those come out too.
void nightSky(Canvas& c, RGB tint) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(p, 0, tint.r * 0.25, tint.g * 0.25, tint.b * 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0.7, tint.r, tint.g, tint.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.03, 0.03);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    specks(cr, c.rng, c.w, c.h * 0.5, 160, {0.8, 0.8, 0.7}, 0.5, 1.2);
    // The moon hangs from kEndTop so that it stays in the band that every screen shows. At a
    // height of 640 its radius is 38.4 and its centre lies at 168.4, which puts its upper edge at
    // 130, below the limit of 112.
    double mx = c.w * 0.76, mr = c.h * 0.06, my = kEndTop + 18 + mr;
    glow(cr, mx, my, c.h * 0.26, {0.8, 0.85, 0.7}, 0.3);
    ellipsePath(cr, mx, my, mr, mr);
    fillRound(cr, {0.84, 0.85, 0.74}, mx, my, mr, 1.15, 0.8);
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {  // the moon's seas and craters
        // A spot lies at most 0.65 of the radius from the centre and is at most 0.22 in size.
        // Together that is 0.87, so it stays on the moon's disc.
        double a = c.rng.range(0, 2 * kPi), d = c.rng.range(0, mr * 0.65), r = c.rng.range(mr * 0.08, mr * 0.22);
        glow(cr, mx + std::cos(a) * d, my + std::sin(a) * d, r, {0.5, 0.52, 0.44}, 0.45);
    }
    markSeen(cr, "moon", mx - mr, my - mr, mx + mr, my + mr);
    // long thin clouds drifting across the moon, lit along their lower edges
    for (int i = 0; i < 5; ++i) {
        double cy = kEndTop + c.rng.range(0, 150), cx = c.rng.range(0, c.w), len = c.rng.range(180, 420);
        double th = c.rng.range(8, 18);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Stretching by len / th turns a round glow of radius th into a cloud that is len by th; a
        // length of 300 and a thickness of 15 give a factor of 20. The scale is undone before the
        // lit edge is drawn, or that line would be stretched as well.
        cairo_scale(cr, len / th, 1);
        glow(cr, 0, 0, th, shade(tint, 0.35), 0.75);
        cairo_restore(cr);
        line(cr, cx - len * 0.35, cy + th * 0.5, cx + len * 0.35, cy + th * 0.45, {0.7, 0.72, 0.62}, 1.2, 0.12);
    }
}

// A dead tree: a trunk that forks into ever thinner crooked branches.
void deadBranch(cairo_t* cr, Rng& rng, double x, double y, double a, double len, double thick, int depth) {
    // The angle a is measured from straight up, with positive values leaning right, hence sin for
    // x and minus cos for y. An angle of 0 ends exactly len above the start.
    double x1 = x + std::sin(a) * len, y1 = y - std::cos(a) * len;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::sin(a + 0.3) * len * 0.4, y - std::cos(a + 0.3) * len * 0.4,
                   x1 - std::sin(a - 0.3) * len * 0.3, y1 + std::cos(a - 0.3) * len * 0.3, x1, y1);
    setColor(cr, {0.02, 0.02, 0.02});
    cairo_set_line_width(cr, thick);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The test comes after the stroke, so the last twigs are drawn before the recursion ends. A
    // trunk of 9 thins by 0.62 per level to 5.6, 3.5, 2.1 and 1.3, so a tree started at depth 4 is
    // stopped by its depth, not its thickness.
    if (depth == 0 || thick < 1) return;
    // The two thickest levels fork in two and the finer ones in three. From depth 4 that makes 1 +
    // 2 + 4 + 12 + 36 = 55 strokes, and one more level multiplies the last figure by two or three.
    int n = depth > 2 ? 2 : 3;
    for (int i = 0; i < n; ++i) {
        // The last term fans the branches evenly, at -0.35, 0 and 0.35 for three or plus and minus
        // 0.175 for two. The random part is larger than that, so neighbours may cross.
        double na = a + rng.range(-0.75, 0.75) + (i - (n - 1) / 2.0) * 0.35;
        deadBranch(cr, rng, x1, y1, na, len * rng.range(0.55, 0.78), thick * 0.62, depth - 1);
    }
}

// A window of the building: a frame with its cross bars, dark or lit from inside.
void nightWindow(cairo_t* cr, double x, double y, double w, double h, bool lit, bool arched) {
    if (arched) {
        // The arch is a half circle of radius w / 2 standing on straight sides, with its crown at
        // y. It needs h to be at least w / 2, or the sides would run upwards from the sill line.
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + w / 2);
        cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, x, y, w, h);
    }
    if (lit) {
        cairo_pattern_t* p = cairo_pattern_create_radial(x + w / 2, y + h * 0.6, 0, x + w / 2, y + h * 0.6, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.70, 0.30);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.26, 0.10);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, {0.03, 0.035, 0.04});
        cairo_fill_preserve(cr);
    }
    strokeInk(cr, 3);
    // In an arched window the upright bar starts 0.15 w below the crown, in a square one at the
    // top edge.
    line(cr, x + w / 2, y + (arched ? w * 0.15 : 0), x + w / 2, y + h, {0.05, 0.05, 0.05}, 2.5);
    line(cr, x, y + h * 0.55, x + w, y + h * 0.55, {0.05, 0.05, 0.05}, 2.5);
    box(cr, x - 3, y + h, w + 6, 4, {0.12, 0.12, 0.12}, 1, 1);  // the sill
    // The glow comes last and reaches 1.2 h from the centre, so the light spills over the bars,
    // the sill and the wall around the window.
    if (lit) glow(cr, x + w / 2, y + h / 2, h * 1.2, col::bile, 0.16);
}

// A wall of the building, lit faintly by the moon on its right, in an ink outline.
void moonlitWall(cairo_t* cr, double x0, double y0, double x1, double y1, RGB wall) {
    // Takes two opposite corners, not a corner and a size. The shade runs sideways from 0.6 of the
    // wall colour on the left to about 1.5 on the right, the side where nightSky puts the moon.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, wall.r * 0.6, wall.g * 0.6, wall.b * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, wall.r * 1.5, wall.g * 1.5, wall.b * 1.45);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 3);
}

// The house of chapter 1: clapboard walls, a shingled gable roof, a chimney, a porch.
void endingHouse(cairo_t* cr, Rng& rng, double x, double base, double s) {
    RGB wall{0.10, 0.11, 0.10}, roof{0.06, 0.06, 0.07};
    // The house is laid out from the middle of its ground line, with s as half its width. Since y
    // grows downwards, heights are taken off base: the eaves at 0.9 s and the ridge at 1.6 s. The
    // parts are painted from back to front, so the order of the steps decides what covers what.
    const double l = x - s, r = x + s, eaves = base - s * 0.9, ridge = base - s * 1.6;
    // chimney behind the roof
    box(cr, x + s * 0.48, base - s * 1.52, s * 0.2, s * 0.6, {0.13, 0.09, 0.08}, 1, 2);
    for (int k = 0; k < 6; ++k) line(cr, x + s * 0.48, base - s * (1.45 - 0.08 * k), x + s * 0.68, base - s * (1.45 - 0.08 * k), col::ink, 1, 0.6);
    box(cr, x + s * 0.45, base - s * 1.56, s * 0.26, s * 0.06, {0.13, 0.1, 0.09}, 1, 2);
    // walls with clapboard lines
    moonlitWall(cr, l, eaves, r, base, wall);
    for (double y = eaves + 9; y < base; y += 9) line(cr, l + 2, y, r - 2, y, col::ink, 1.2, 0.55);
    // the gable roof, row upon row of shingles
    cairo_move_to(cr, l - s * 0.1, eaves + 4);
    cairo_line_to(cr, x, ridge);
    cairo_line_to(cr, r + s * 0.1, eaves + 4);
    cairo_close_path(cr);
    fillShaded(cr, roof, ridge, eaves, 1.6, 0.7);
    strokeInk(cr, 3);
    // The roof's triangle is built again to serve as a clip, because the rows of shingles start
    // and end beyond the slopes. The restore lifts it before the attic window's glow, which
    // reaches past the gable.
    cairo_save(cr);
    cairo_move_to(cr, l - s * 0.1, eaves + 4);
    cairo_line_to(cr, x, ridge);
    cairo_line_to(cr, r + s * 0.1, eaves + 4);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Rows lie 10 apart and are made of lower half circles of radius 7, set 14 apart so that they
    // touch. The remainder by 2 shifts a row by half a shingle, which staggers the joints.
    for (double y = ridge + 10; y < eaves + 4; y += 10)
        for (double sx = l - s * 0.2 + (int((y - ridge) / 10) % 2) * 7; sx < r + s * 0.2; sx += 14)
            cairo_arc(cr, sx, y, 7, 0, kPi), setColor(cr, col::ink, 0.45), cairo_set_line_width(cr, 1), cairo_stroke(cr);
    cairo_restore(cr);
    // a round attic window in the gable, lit
    blob(cr, x, ridge + s * 0.38, s * 0.1, s * 0.1, {0.55, 0.62, 0.28}, 2.5);
    glow(cr, x, ridge + s * 0.38, s * 0.35, col::bile, 0.2);
    markSeen(cr, "house", l - s * 0.1, ridge, r + s * 0.1, base);
    // windows: two upstairs, one down, and the door under its porch
    nightWindow(cr, l + s * 0.22, eaves + s * 0.12, s * 0.26, s * 0.3, true, true);
    nightWindow(cr, r - s * 0.48, eaves + s * 0.12, s * 0.26, s * 0.3, false, true);
    nightWindow(cr, l + s * 0.22, base - s * 0.44, s * 0.26, s * 0.3, false, false);
    // a broken shutter hanging askew by the dark window
    cairo_save(cr);
    // The origin moves to the shutter's upper left corner before the turn, so it swings about that
    // corner as if it hung from one hinge.
    cairo_translate(cr, r - s * 0.2, eaves + s * 0.12);
    cairo_rotate(cr, 0.25);
    box(cr, 0, 0, s * 0.1, s * 0.3, {0.08, 0.07, 0.06}, 1, 1.5);
    cairo_restore(cr);
    const double dx = x + s * 0.15, dw = s * 0.3;
    box(cr, dx, base - s * 0.5, dw, s * 0.5, {0.07, 0.05, 0.04}, 1, 2.5);
    blob(cr, dx + dw * 0.8, base - s * 0.25, 2.5, 2.5, col::brass, 0);
    box(cr, dx - s * 0.12, base - s * 0.6, dw + s * 0.24, s * 0.06, roof, 1, 2);  // the porch roof
    line(cr, dx - s * 0.08, base - s * 0.55, dx - s * 0.08, base, col::ink, 4);
    line(cr, dx + dw + s * 0.08, base - s * 0.55, dx + dw + s * 0.08, base, col::ink, 4);
    box(cr, dx - s * 0.14, base - 6, dw + s * 0.28, 8, {0.12, 0.12, 0.11}, 1, 1.5);
    (void)rng;
}

// The hospital of chapter 2: a long block of three floors, a middle wing with a
// gable and a clock, rows of windows, a canopy over the door.
void endingHospital(cairo_t* cr, Rng& rng, double x, double base, double s) {
    RGB wall{0.11, 0.12, 0.12};
    // The block is 2.5 s wide. At 960 by 640, drawEnding passes x = 307.2 and s = 192, so the left
    // wall stands at 67 and the parapet reaches 61, still inside the 53 that 4:3 screens show. A
    // wider building or one further left would lose its edge there.
    const double l = x - s * 1.25, r = x + s * 1.25, top = base - s * 1.1;
    auto face = [&](double x0, double y0, double x1, double y1) { moonlitWall(cr, x0, y0, x1, y1, wall); };
    face(l, top, r, base);
    box(cr, l - 6, top - 10, r - l + 12, 12, {0.07, 0.07, 0.08}, 1, 2);  // the parapet
    for (int k = 1; k < 3; ++k) line(cr, l, top + k * (base - top) / 3, r, top + k * (base - top) / 3, col::ink, 2, 0.5);
    // the middle wing, its gable and the clock that stopped
    const double ml = x - s * 0.32, mr = x + s * 0.32, mt = base - s * 1.42;
    // The wing is drawn after the long block, so its opaque wall hides the parapet and floor lines
    // behind it.
    face(ml, mt, mr, base);
    cairo_move_to(cr, ml - 8, mt + 2);
    cairo_line_to(cr, x, mt - s * 0.22);
    cairo_line_to(cr, mr + 8, mt + 2);
    cairo_close_path(cr);
    fillShaded(cr, {0.07, 0.07, 0.08}, mt - s * 0.22, mt, 1.5, 0.7);
    strokeInk(cr, 3);
    blob(cr, x, mt + s * 0.12, s * 0.09, s * 0.09, {0.55, 0.56, 0.5}, 2);
    line(cr, x, mt + s * 0.12, x + s * 0.05, mt + s * 0.09, col::ink, 2);
    line(cr, x, mt + s * 0.12, x - s * 0.01, mt + s * 0.05, col::ink, 2);
    markSeen(cr, "hospital", l - 6, mt - s * 0.22, r + 6, base);
    // rows of windows, a few still lit
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 10; ++i) {
            // Window columns start 0.1 s in from the left wall and repeat every 0.245 s.
            // drawEnding works out the place of the face from the first of these windows, so the
            // offsets and the window size have to agree with it.
            double wx = l + s * 0.1 + i * s * 0.245;
            // Leaves out the columns that would fall on the middle wing, which gets windows of its
            // own below. Columns 3, 4 and 5 begin at 0.835 s, 1.08 s and 1.325 s from the left
            // wall, between the limits of 0.73 s and 1.57 s. The 0.2 s of extra room on the left
            // allows for the window's own width of 0.14 s.
            if (wx > ml - s * 0.2 && wx < mr) continue;
            double wy = top + s * 0.08 + row * (base - top) / 3;
            if (row == 2 && i >= 4 && i <= 5) continue;
            // The random number is drawn before the test of row and column, so the window that is
            // kept dark uses up a number like the others, and the pattern of the rest doesn't
            // depend on that exception.
            bool lit = rng.uniform() < 0.3 && (row || i);  // the first, upper left, is dark: someone looks out
            nightWindow(cr, wx, wy, s * 0.14, s * 0.2, lit, false);
        }
    // The wing's four windows have a fixed pattern: just the upper right one is lit.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 2; ++i)
            nightWindow(cr, ml + s * 0.1 + i * s * 0.3, mt + s * 0.3 + row * s * 0.33, s * 0.14, s * 0.2, row == 0 && i == 1,
                        true);
    // the door under its canopy, and the red cross above it
    const double dw = s * 0.3;
    box(cr, x - dw / 2, base - s * 0.36, dw, s * 0.36, {0.05, 0.06, 0.06}, 1, 2.5);
    line(cr, x, base - s * 0.36, x, base, col::ink, 2);
    box(cr, x - dw * 0.9, base - s * 0.44, dw * 1.8, s * 0.06, {0.08, 0.08, 0.09}, 1, 2);
    glow(cr, x, base - s * 0.3, s * 0.3, col::bile, 0.12);
    (void)rng;
}

// A figure walking away to the right, lit from behind by the moon.
void endingFigure(cairo_t* cr, const char* who, double x, double base, double size, const Outfit& o, double stride) {
    Pose p;
    p.size = size;
    const double k = size / 220;
    p.x = x;
    // The pose is laid out for a figure 220 high whose reference point stands 97 above the ground.
    // A size of 128 gives k = 0.58 and lifts the point by about 56, so figures of different sizes
    // share one ground line.
    p.y = base - 97 * k;
    // stride scales the swing of hips and shoulders, while the bend of knees and elbows stays the
    // same. A negative value swaps the forward and backward limbs: 1.0 puts the near hip at 20,
    // and -0.8 puts it at -16. That is how two figures side by side are kept out of step.
    p.hipNear = 20 * stride;
    p.hipFar = -16 * stride;
    p.kneeNear = 6;
    p.kneeFar = 24;
    p.shNear = -14 * stride;
    p.shFar = 12 * stride;
    p.elNear = p.elFar = 16;
    p.torso = 4;
    shadow(cr, x + size * 0.12, base, size * 0.3, size * 0.04, 0.6);
    Outfit night = o;  // in the moonlight the colours go grey and dark
    // The loop goes over pointers, so the colours of the copy are changed in place and the
    // caller's outfit stays as it was. The k in here is a colour and hides the scale k above.
    for (RGB* k : {&night.skin, &night.shirt, &night.trousers, &night.hair, &night.shoes})
        *k = shade(mix(*k, {0.2, 0.24, 0.24}, 0.3), 0.7);
    drawFigure(cr, p, night);
    markSeen(cr, who, x - size * 0.25, base - size * 1.02, x + size * 0.3, base);
}

// Composes one of three endings from back to front: sky, hills, mist, building, ground, path,
// fence, trees, figures, caption. "theEnd" shows the house; the other two subjects show the
// hospital and differ in what is added at the close. Each layer relies on covering the one before,
// so moving a step changes what can be seen.
void drawEnding(Canvas& c) {
    cairo_t* cr = c.cr;
    const std::string& n = c.asset.subject;
    bool hospital = n != "theEnd";
    nightSky(c, hospital ? RGB{0.18, 0.22, 0.24} : RGB{0.2, 0.22, 0.16});
    // the ground and the building, low enough for the caption to fit under them
    const double caption = 28, captionY = kEndBottom - 4 - caption / 2, base = captionY - caption - 22;
    // far hills and the mist lying in front of them
    cairo_move_to(cr, 0, base - 70);
    // The ridge is 13 points joined by straight lines. The sine gives broad hills and the random
    // part roughens them, so the heights stay between 30 and 135 above the ground line.
    for (int i = 0; i <= 12; ++i) cairo_line_to(cr, c.w * i / 12, base - 70 - 40 * std::sin(i * 1.3) - c.rng.range(0, 25));
    cairo_line_to(cr, c.w, base);
    cairo_line_to(cr, 0, base);
    cairo_close_path(cr);
    setColor(cr, hospital ? RGB{0.07, 0.09, 0.1} : RGB{0.07, 0.08, 0.06});
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c.rng.range(0, c.w), base - c.rng.range(10, 60));
        // The scale turns a glow of radius 30 into a flat bank of mist reaching 240 to either
        // side.
        cairo_scale(cr, 8, 1);
        glow(cr, 0, 0, 30, {0.5, 0.56, 0.5}, 0.12);
        cairo_restore(cr);
    }
    const double hx = c.w * 0.32, hs = c.h * 0.3;
    if (hospital) endingHospital(cr, c.rng, hx, base, hs);
    else endingHouse(cr, c.rng, hx, base, hs);
    // the ground: dark grass, a path from the door to where the figures walk
    cairo_rectangle(cr, 0, base - 2, c.w, c.h - base + 2);
    setColor(cr, {0.035, 0.045, 0.035});
    cairo_fill(cr);
    for (int i = 0; i < 900; ++i) {
        // Multiplying two random numbers crowds the blades towards the ground line and thins them
        // out lower down, which makes the grass look denser in the distance.
        double gx = c.rng.range(0, c.w), gy = base - 2 + c.rng.range(0, c.h - base) * c.rng.uniform();
        line(cr, gx, gy + 3, gx + c.rng.range(-2, 2), gy - c.rng.range(2, 7), shade({0.1, 0.13, 0.08}, c.rng.range(0.6, 1.5)),
             1, 0.8);
    }
    // The path sets out from the left edge of the house's door at 0.15 hs, swings down to the
    // right and narrows towards 0.66 to 0.68 of the width, where the figures stand.
    cairo_move_to(cr, hx + hs * 0.15, base);
    cairo_curve_to(cr, hx + hs * 0.4, base + 20, c.w * 0.5, base + 4, c.w * 0.66, base + 2);
    cairo_line_to(cr, c.w * 0.68, base + 8);
    cairo_curve_to(cr, c.w * 0.5, base + 14, hx + hs * 0.6, base + 34, hx + hs * 0.4, base + 40);
    cairo_close_path(cr);
    setColor(cr, {0.12, 0.12, 0.1}, 0.8);
    cairo_fill(cr);
    // a leaning fence along the front, gaps where its pickets fell
    for (double fx = 10; fx < c.w * 0.58; fx += 16) {
        if (c.rng.uniform() < 0.15) continue;
        // The foot of a picket stays at fx and its top shifts by the tilt, so the board leans
        // without leaving its place in the row. The two rails drawn afterwards run on across the
        // gaps.
        double tilt = c.rng.range(-4, 4);
        cairo_move_to(cr, fx, base + 26);
        cairo_line_to(cr, fx + tilt, base - 6);
        cairo_line_to(cr, fx + tilt + 3, base - 12);
        cairo_line_to(cr, fx + tilt + 6, base - 6);
        cairo_line_to(cr, fx + 6, base + 26);
        cairo_close_path(cr);
        setColor(cr, {0.02, 0.02, 0.02});
        cairo_fill(cr);
    }
    line(cr, 0, base + 4, c.w * 0.58, base + 2, {0.02, 0.02, 0.02}, 3);
    line(cr, 0, base + 16, c.w * 0.58, base + 15, {0.02, 0.02, 0.02}, 3);
    // dead trees against the sky
    for (int i = 0; i < 3; ++i) {
        // The trees stand at 0.63, 0.75 and 0.87 of the width, the middle one moved a further 14
        // to the right. They get shorter and thinner in that order, so they seem to recede.
        double x = c.w * (0.63 + 0.12 * i) + (i == 1 ? 14 : 0);
        deadBranch(cr, c.rng, x, base + 4, c.rng.range(-0.08, 0.08), c.h * (0.17 - 0.02 * i), 9 - i, 4);
    }
    // figures walking away: the hero; with the girl in the second ending
    Outfit hero = outfitFor(hospital ? "hospital" : "house");
    endingFigure(cr, "hero", c.w * 0.6, base + 10, c.h * 0.2, hero, 1.0);
    if (n == "theEnd2Part2") {
        Outfit girl = outfitFor("girl");
        girl.alpha = 0.85;
        // The pale glow is laid before the girl, so that it shines from behind her.
        glow(cr, c.w * 0.67, base - c.h * 0.08, c.h * 0.16, col::ghost, 0.3);
        endingFigure(cr, "girl", c.w * 0.67, base + 8, c.h * 0.16, girl, -0.8);
    }
    if (n == "theEndPart2") {  // the scream still in the air: a pale face in an upper window
        // in the upper left window of the hospital's long block
        double fx = hx - hs * 1.25 + hs * 0.17, fy = base - hs * 1.1 + hs * 0.19, rx = hs * 0.05, ry = hs * 0.068;
        // The face sits in the first window that endingHospital draws. That window's centre is
        // 0.17 hs in from the left wall (0.1 plus half of 0.14) and 0.18 hs below the top, and the
        // face is placed at 0.17 and 0.19. The same function keeps this window dark, so the face
        // stands out.
        glow(cr, fx, fy, hs * 0.2, {0.9, 0.9, 0.85}, 0.35);
        FaceStyle f;
        f.mouthOpen = 0.9;
        f.veins = false;
        f.hair = true;
        f.glowAlpha = 0.3;
        // The face has a generator of its own, so its features don't depend on how many numbers
        // the scenery has taken from c.rng.
        Rng faceRng = Rng::forName("theEndPart2 face");
        drawFace(cr, faceRng, fx, fy, rx, ry, f);
        markSeen(cr, "face", fx - rx * 1.5, fy - ry * 1.4, fx + rx * 1.5, fy + ry * 1.4);
    }
    text(cr, n == "theEnd" ? "Chapter 1 \u2014 the end" : "Chapter 2 \u2014 the end", c.w / 2, captionY, caption,
         col::bone, true, true, 0.9);
    // The vignette is last, so it darkens the edges of the whole scene at once, caption included.
    vignette(cr, c.w, c.h, 0.4, 0.8);
}

// The story pictures stand on the screens' own dark gradient: nothing round
// the drawing but a soft shade that is gone before the picture's edges.
void drawMainDoor(Canvas& c) {  // a door swinging shut: open, half, closed
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    softBack(cr, w, h, {0.02, 0.02, 0.02}, 0.85);
    const double x0 = w * 0.26, y0 = h * 0.14, dw0 = w * 0.48, dh = h * 0.76;
    box(cr, x0, y0, dw0, dh, {0.05, 0.05, 0.05}, 2, 3);  // the opening
    glow(cr, w / 2, h * 0.55, w * 0.26, col::bile, c.frame == 1 ? 0.3 : 0.1);
    double open = c.frame == 1 ? 0.85 : c.frame == 2 ? 0.45 : 0.0;
    // The door narrows towards its left side, where x0 stays fixed like a hinge. With an opening
    // 144 wide, frame 1 leaves 21.6, frame 2 leaves 79.2, and any other frame fills it with a
    // closed door.
    double dw = dw0 * (1 - open);
    if (dw > 2) {
        box(cr, x0, y0, dw, dh, col::darkWood, 2, 2);
        // Panels and knob are left out on a door seen almost edge on, where they would run
        // together.
        if (dw > 30) {
            box(cr, x0 + dw * 0.15, y0 + dh * 0.08, dw * 0.7, dh * 0.34, shade(col::darkWood, 1.2), 2, 1.5);
            box(cr, x0 + dw * 0.15, y0 + dh * 0.52, dw * 0.7, dh * 0.4, shade(col::darkWood, 1.2), 2, 1.5);
            blob(cr, x0 + dw * 0.85, y0 + dh * 0.5, 4, 4, col::brass);
        }
    }
    // the casing: two jambs and a lintel of moulded wood, a worn stone sill
    const double t = w * 0.05;
    RGB casing = shade(col::darkWood, 1.25);
    auto board = [&](double bx, double by, double bw, double bh) {
        cairo_rectangle(cr, bx, by, bw, bh);
        fillShaded(cr, casing, by, by + bh, 1.3, 0.6);
        strokeInk(cr, 2);
        // The groove follows the longer side of the board, so one helper serves for the upright
        // jambs and the lintel.
        if (bh > bw) cairo_rectangle(cr, bx + bw * 0.3, by + 2, bw * 0.18, bh - 4);  // a moulding groove
        else cairo_rectangle(cr, bx + 2, by + bh * 0.3, bw - 4, bh * 0.18);
        setColor(cr, shade(casing, 0.55), 0.8);
        cairo_fill(cr);
    };
    // The jambs start 0.4 t above the opening and the lintel ends 0.3 t above it, so they overlap
    // slightly. The lintel is drawn after them and hides their upper ends.
    board(x0 - t, y0 - t * 0.4, t, dh + t * 0.4);
    board(x0 + dw0, y0 - t * 0.4, t, dh + t * 0.4);
    board(x0 - t * 1.4, y0 - t * 1.3, dw0 + t * 2.8, t);
    box(cr, x0 - t * 1.2, y0 + dh - 2, dw0 + t * 2.4, h * 0.035, col::stone, 1.5, 1.5);
}

void drawIntro3(Canvas& c) {  // the prison chapter: a cell door, then shut
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    softBack(cr, w, h, {0.02, 0.02, 0.03}, 0.85);
    const double x0 = w * 0.24, x1 = w * 0.76, y0 = h * 0.14, y1 = h * 0.88;
    box(cr, x0 - 12, y0 - 12, x1 - x0 + 24, y1 - y0 + 24, {0.26, 0.28, 0.30}, 6, 2.5);  // the stone surround
    box(cr, x0, y0, x1 - x0, y1 - y0, {0.06, 0.06, 0.07}, 2, 3);                          // the cell beyond
    glow(cr, w / 2, h * 0.4, w * 0.18, {0.7, 0.75, 0.8}, 0.2);
    const double step = (x1 - x0) / 6;
    // In frame 1 the grille is slid to the right by 0.7 of the opening, and bars that would pass
    // the right edge are skipped. Of the six, two remain, at about 0.78 and 0.95 of the opening.
    double shift = c.frame == 1 ? (x1 - x0) * 0.7 : 0;
    for (int i = 0; i < 6; ++i) {
        double x = x0 + step * (i + 0.5) + shift;
        if (x > x1) continue;
        capsule(cr, x, y0, x, y1, 4, col::iron);
    }
    // The crossbars and the lock belong to the shut door alone. The comparison with 0 is exact
    // because shift was given a literal 0 in that case.
    if (shift == 0) {
        for (double y : {y0 + (y1 - y0) * 0.28, y0 + (y1 - y0) * 0.72}) capsule(cr, x0, y, x1, y, 4, col::iron);
        box(cr, x0 + (x1 - x0) * 0.72, y0 + (y1 - y0) * 0.44, w * 0.07, h * 0.09, col::brass, 2, 1.5);
    }
}

// ---- hints ---------------------------------------------------------------

void hintItem(cairo_t* cr, Rng& rng, const std::string& item, double cx, double cy, double s) {
    // Handles the hints that need a drawing of their own; any other name is passed on to
    // itemGlyph. s is the size of the whole hint, and the parts below are placed as fractions of
    // it.
    if (item == "hand" || item == "hand6") {
        handGlyph(cr, cx, cy, s * 0.9, {0.78, 0.76, 0.64}, false);
        if (item == "hand6") text(cr, "\u00d7 6", cx + s * 0.32, cy + s * 0.42, s * 0.22, col::bile);
        else for (int i = 0; i < 3; ++i) {  // tap marks
            cairo_arc(cr, cx, cy - s * 0.35, s * (0.1 + 0.08 * i), kPi * 1.2, kPi * 1.8);
            setColor(cr, col::bile, 0.8);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    } else if (item == "code75287") {
        // The digits are written out here and not read from the item's name, so a new code needs
        // both the name and this list changed.
        const int code[] = {7, 5, 2, 8, 7};
        for (int i = 0; i < 5; ++i) {
            double x = cx + (i - 2) * s * 0.26;
            box(cr, x - s * 0.11, cy - s * 0.2, s * 0.22, s * 0.4, {0.2, 0.18, 0.14}, 3, 2);
            digit(cr, code[i], x, cy, s * 0.28, {0.92, 0.85, 0.55});
        }
    } else if (item == "order12345") {
        for (int i = 0; i < 5; ++i) {
            double x = cx + (i - 2) * s * 0.24;
            box(cr, x - s * 0.1, cy - s * 0.12, s * 0.2, s * 0.24, col::stone, 3, 2);
            digit(cr, i + 1, x, cy, s * 0.16, col::bile);
        }
        arrow(cr, cx - s * 0.5, cy + s * 0.28, cx + s * 0.5, cy + s * 0.28, col::bone, 3);
    } else if (item == "pupilsRLLRRL") {
        const char* p = "RLLRRL";
        for (int i = 0; i < 6; ++i) {
            // Six eyes run down from 0.45 s above the centre to 0.45 s below it, one per letter: R
            // puts the pupil to the right, L to the left. The same sign swaps the ends of the
            // arrow beside it, so eye and arrow agree.
            double y = cy - s * 0.45 + i * s * 0.18, dir = p[i] == 'R' ? 1 : -1;
            ellipsePath(cr, cx, y, s * 0.16, s * 0.07);
            setColor(cr, {0.85, 0.84, 0.78});
            cairo_fill_preserve(cr);
            strokeInk(cr, 1.5);
            blob(cr, cx + dir * s * 0.1, y, s * 0.045, s * 0.045, col::ink, 0);
            double ax = cx + s * 0.3, half = s * 0.08;
            arrow(cr, ax - dir * half, y, ax + dir * half, y, col::bile, std::max(1.5, s * 0.02));
        }
    } else if (item == "digits") {
        for (int i = 0; i < 3; ++i) {
            double x = cx + (i - 1) * s * 0.3;
            box(cr, x - s * 0.12, cy - s * 0.18, s * 0.24, s * 0.36, col::metal, 3, 2);
            text(cr, "?", x, cy, s * 0.26, col::blood);
        }
        drawRatBody(cr, cx + s * 0.1, cy + s * 0.4, s * 0.25);
    } else {
        itemGlyph(cr, rng, item, cx, cy, s);
    }
}

// Paints the sheet, reads the subject, and then sets the needed items on the left, an arrow in the
// middle and the object on the right. Most positions across the sheet are fixed numbers, not
// shares of the width, so a sheet of another width needs them worked out again.
void drawHint(Canvas& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // a stained sheet of paper in a dark frame
    setColor(cr, {0.05, 0.05, 0.05});
    cairo_paint(cr);
    roundRectPath(cr, 8, 8, w - 16, h - 16, 10);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 20, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.58, 0.54, 0.44);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.25, 0.19);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 3);
    for (int i = 0; i < 5; ++i) glow(cr, c.rng.range(20, w - 20), c.rng.range(20, h - 20), c.rng.range(15, 40), {0.3, 0.22, 0.12}, 0.3);
    // subject: "item[+item...]>object@frame"
    const std::string& s = c.asset.subject;
    // Both marks must be present, with '>' before '@'. For "key+lamp>door@2" they are found at 8
    // and 13, which gives the items "key" and "lamp", the object "door" of length 13 - 8 - 1 = 4,
    // and frame 2.
    size_t gt = s.find('>'), at = s.find('@');
    std::vector<std::string> items = split(s.substr(0, gt), '+');
    std::string object = s.substr(gt + 1, at - gt - 1);
    int frame = std::atoi(s.substr(at + 1).c_str());
    // items on the left, in dark discs
    int n = int(items.size());
    // More items mean smaller discs: 130 across for one, 92 for two and 70 for three or more.
    double size = n == 1 ? 130 : n == 2 ? 92 : 70;
    for (int i = 0; i < n; ++i) {
        // Up to two items share one column at 85, a single one at half the height and two at 70
        // and 180. From three on they fill two columns row by row: the first three go to (55, 70),
        // (125, 70) and (55, 180).
        double cx = n <= 2 ? 85.0 : 55.0 + (i % 2) * 70, cy = n == 1 ? h / 2 : n == 2 ? 70 + i * 110.0 : 70 + (i / 2) * 110.0;
        if (n <= 2 && n == 2) cx = 85;
        blob(cr, cx, cy, size * 0.5, size * 0.5, {0.16, 0.15, 0.12}, 2);
        glow(cr, cx, cy, size * 0.5, col::bile, 0.25);
        hintItem(cr, c.rng, items[i], cx, cy, size * 0.8);
    }
    arrow(cr, 165, h / 2, 222, h / 2, {0.62, 0.12, 0.1}, 9);
    // the object on the right
    std::string objFile = object + (object.find("_strip") != std::string::npos ? ".png" : ".png");
    shadow(cr, 322, h * 0.82, 80, 12, 0.5);
    // The object is asked for by file name and frame instead of being drawn here, so the hint
    // shows the same picture as the asset itself. The shadow is already down, so the object stands
    // on it.
    drawAssetInto(cr, objFile, frame, 232, 22, 176, 206);
}

}  // namespace

// Ties each name to the function that draws it. The functions are private to this file, so this
// table is the way to reach them. Where several names share a function, it tells them apart by the
// asset's fields. A name added to the loops below without a branch of its own gets the last case:
// the rabbit icon in drawPromo, the plain hospital ending in drawEnding.
void registerUi(Registry& r) {
    r["icon"] = &drawIcon;
    r["icoTopor"] = &drawIcon;
    r["button"] = &drawButton;
    r["flag"] = &drawFlag;
    r["hint"] = &drawHint;
    r["pole"] = &drawPole;
    r["ramka"] = &drawRamka;
    r["ramkaKvadrat"] = &drawRamka;
    r["tittle"] = &drawTitle;
    r["textTheEnd"] = &drawTextTheEnd;
    r["logo"] = &drawLogo;
    r["vstupai"] = &drawVstupai;
    for (const char* k : {"icoDownload", "icoZomb", "iconGift", "icoRabbitHead"}) r[k] = &drawPromo;
    for (const char* k : {"theEnd", "theEndPart2", "theEnd2Part2"}) r[k] = &drawEnding;
    r["mainDoor"] = &drawMainDoor;
    r["intro3"] = &drawIntro3;
}

}  // namespace assetgen
