// The garden's objects: the tree, the small puzzle and its rings, the cauldron,
// the plan, the bushes and the fence.
#include <cmath>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

// Frames 1 to 6 open the hollow step by step, and the eyes widen and glow with it through the
// shared value open.
void tree(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    int f = c.frame;
    RGB bark{0.26, 0.20, 0.15};
    shadow(cr, w / 2, h * 0.95, w * 0.4, 10);
    // roots and trunk
    cairo_move_to(cr, w * 0.2, h * 0.97);
    cairo_curve_to(cr, w * 0.35, h * 0.85, w * 0.32, h * 0.6, w * 0.36, h * 0.3);
    cairo_line_to(cr, w * 0.64, h * 0.3);
    cairo_curve_to(cr, w * 0.68, h * 0.6, w * 0.65, h * 0.85, w * 0.8, h * 0.97);
    cairo_close_path(cr);
    fillShaded(cr, bark, h * 0.3, h, 1.3, 0.5);
    strokeInk(cr, 2.5);
    // bare branches
    const double br[6][4] = {{0.4, 0.35, 0.1, 0.1}, {0.45, 0.32, 0.3, 0.02}, {0.55, 0.32, 0.7, 0.02},
                             {0.6, 0.35, 0.92, 0.12}, {0.42, 0.45, 0.08, 0.3}, {0.58, 0.45, 0.94, 0.32}};
    // Each row holds a branch's start and end as fractions of the canvas. The second loop starts a
    // thin twig at that same end, so moving a branch carries its twig along.
    for (auto& b : br) capsule(cr, w * b[0], h * b[1], w * b[2], h * b[3], 5, bark, 1.5);
    for (auto& b : br) capsule(cr, w * b[2], h * b[3], w * b[2] + 12, h * b[3] - 14, 2, bark, 1);
    woodGrain(cr, c.rng, w * 0.36, h * 0.35, w * 0.28, h * 0.55, bark, 12);
    // the hollow: a mouth in the trunk that opens (2-6), empty on 7
    double open = f == 1 ? 0.05 : f == 7 ? 1 : (f - 1) / 5.0;
    // The mouth's half height grows with open: frame 1 has 0.05, frame 2 has 0.2, frame 4 has 0.6,
    // which gives 0.108 of the canvas height, and frames 6 and 7 have 1, which gives 0.16.
    double mx = w / 2, my = h * 0.62, mw = w * 0.12, mh = h * 0.03 + h * 0.13 * open;
    ellipsePath(cr, mx, my, mw, mh);
    setColor(cr, {0.04, 0.02, 0.02});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2);
    // Frame 2 has open at exactly 0.2 and fails this strict test, so teeth first appear in frame
    // 3.
    for (int i = 0; i < 6 && open > 0.2; ++i) {  // wooden teeth
        double x = mx - mw * 0.8 + i * mw * 0.32;
        // One pass draws the upper tooth and the other the lower. The tips stop halfway to the
        // middle line, so the rows never meet.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, x - 5, my + s * mh * 0.95);
            cairo_line_to(cr, x, my + s * mh * 0.5);
            cairo_line_to(cr, x + 5, my + s * mh * 0.95);
            setColor(cr, {0.6, 0.55, 0.4});
            cairo_fill(cr);
        }
    }
    // Frame 6 puts the glyph in the open mouth; frame 7 keeps the same opening without it.
    if (f == 6) itemGlyph(cr, c.rng, "icoZnakGrob", mx, my, mh * 1.4);
    // two eyes in the bark
    for (int s = -1; s <= 1; s += 2) {
        // The eye's half width stays 7 while its half height goes from 4.15 in frame 1 to 7 when
        // fully open, so a slit becomes a round eye.
        blob(cr, mx + s * w * 0.07, h * 0.45, 7, 4 + 3 * open, col::ink, 1);
        glow(cr, mx + s * w * 0.07, h * 0.45, 10, col::bile, 0.3 + 0.5 * open);
    }
}

// Frame 1 shows an empty dark hole, frame 2 the icoKrugPuzzle glyph in its place, frame 3 adds the
// icoZub glyph and a strong glow, and frame 4 swaps that glyph for a socket under a weaker glow.
void puzzleGardenSmall(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.4, 5);
    box(cr, w * 0.3, h * 0.5, w * 0.4, h * 0.45, col::stone, 3, 2);  // post
    blob(cr, w / 2, h * 0.38, w * 0.44, h * 0.3, col::stone, 2);
    blob(cr, w / 2, h * 0.38, w * 0.3, h * 0.21, shade(col::stone, 0.7), 1.5);
    if (c.frame == 1) {
        blob(cr, w / 2, h * 0.38, w * 0.2, h * 0.14, col::ink, 0);
    } else {
        itemGlyph(cr, c.rng, "icoKrugPuzzle", w / 2, h * 0.38, w * 0.6);
        if (c.frame >= 3) glow(cr, w / 2, h * 0.38, w * 0.4, col::bile, c.frame == 3 ? 0.5 : 0.25);  // solved
        if (c.frame == 3) itemGlyph(cr, c.rng, "icoZub", w / 2, h * 0.38, w * 0.35);
        if (c.frame == 4) blob(cr, w / 2, h * 0.38, w * 0.07, w * 0.1, col::ink, 1);  // the tooth's empty socket
    }
}

// Frame 1 is cold, frames 2 to 9 burn and steam, and frame 10 turns the brew to the bile colour
// with a lower fire glow.
void kotel(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    int f = c.frame;
    // fire under it
    if (f >= 2) {
        glow(cr, w / 2, h * 0.85, w * 0.55, col::flame, f == 10 ? 0.2 : 0.45);
        for (int i = 0; i < 5; ++i) {
            // The sine varies the flames by frame and by index without drawing random numbers. The
            // height stays between 0.04 and 0.20 of the canvas, so a flame never turns upside
            // down.
            double x = w * (0.28 + 0.11 * i), tall = h * (0.12 + 0.08 * std::sin(f * 1.7 + i * 2.1));
            cairo_move_to(cr, x - 8, h * 0.92);
            cairo_curve_to(cr, x - 9, h * 0.88, x - 2, h * 0.92 - tall, x, h * 0.92 - tall - 6);
            cairo_curve_to(cr, x + 2, h * 0.92 - tall, x + 9, h * 0.88, x + 8, h * 0.92);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? RGB{0.95, 0.55, 0.15} : RGB{0.95, 0.8, 0.3}, 0.9);
            cairo_fill(cr);
        }
    }
    // The logs are drawn in every frame, lit or not, and after the flames so that they lie in
    // front.
    for (int i = 0; i < 3; ++i) capsule(cr, w * (0.25 + 0.25 * i), h * 0.92, w * (0.3 + 0.2 * i), h * 0.96, 4, col::darkWood);
    // the cauldron
    cairo_move_to(cr, w * 0.12, h * 0.45);
    cairo_curve_to(cr, w * 0.1, h * 0.85, w * 0.9, h * 0.85, w * 0.88, h * 0.45);
    cairo_close_path(cr);
    fillRound(cr, col::iron, w * 0.45, h * 0.6, w * 0.45, 1.5, 0.4);
    strokeInk(cr, 2.5);
    // The brew's surface is centred on the body's flat top edge at 0.45, so it must be painted
    // after the body to cover that edge.
    ellipsePath(cr, w / 2, h * 0.45, w * 0.4, h * 0.07);
    RGB brew = f == 10 ? col::bile : f >= 2 ? RGB{0.25, 0.1, 0.08} : RGB{0.1, 0.1, 0.09};
    fillShaded(cr, brew, h * 0.38, h * 0.52, 1.4, 0.6);
    strokeInk(cr, 2);
    if (f == 10) glow(cr, w / 2, h * 0.4, w * 0.45, col::bile, 0.6);
    if (f >= 2)
        for (int i = 0; i < 3; ++i) {
            double x = w * (0.35 + 0.15 * ((f + i) % 3));
            blob(cr, x, h * 0.45, 4, 3, shade(brew, 1.6), 1);
        }
    if (f >= 2 && f <= 9) glow(cr, w / 2, h * 0.2, w * 0.3, {0.7, 0.7, 0.65}, 0.15);  // steam
    for (int s = -1; s <= 1; s += 2) blob(cr, w / 2 + s * w * 0.42, h * 0.47, 5, 6, col::iron, 1.5);
}

void shema(C& c) {  // the garden's plan: three traps marked
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    cairo_rectangle(cr, 3, 3, w - 6, h - 6);
    fillShaded(cr, col::paper, 0, h, 1.1, 0.7);
    strokeInk(cr, 1.5);
    // X and Y turn plan units, measured from the plan's centre, into canvas units with an 8 unit
    // margin: X(-400) gives 8 and X(400) gives w - 8. Y does the same for -311 to 311.
    auto X = [&](double x) { return w / 2 + x / 800 * (w - 16); };
    auto Y = [&](double y) { return h / 2 + y / 622 * (h - 16); };
    // cairo_rectangle wants a width and a height, so the far edge is given as a difference of two
    // mapped points.
    cairo_rectangle(cr, X(-395), Y(-177), X(395) - X(-395), Y(306) - Y(-177));
    setColor(cr, {0.2, 0.16, 0.1});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, X(-40), Y(-215), X(42) - X(-40), Y(-177) - Y(-215));
    // The previous stroke cleared its path but left colour and line width set, so this strip above
    // the outline matches it.
    cairo_stroke(cr);
    // Each row is left, top, right and bottom in plan units, mapped through X and Y like the
    // outline.
    const double traps[3][4] = {{-345, -175, -75, 205}, {75, 95, 345, 205}, {75, -165, 345, -35}};
    for (auto& t : traps) {
        cairo_rectangle(cr, X(t[0]), Y(t[1]), X(t[2]) - X(t[0]), Y(t[3]) - Y(t[1]));
        setColor(cr, col::blood, 0.5);
        cairo_fill(cr);
        line(cr, X(t[0]), Y(t[1]), X(t[2]), Y(t[3]), col::blood, 2);
        line(cr, X(t[2]), Y(t[1]), X(t[0]), Y(t[3]), col::blood, 2);
    }
}

void bush(C& c) {
    shadow(c.cr, c.w / 2, c.h * 0.92, c.w * 0.45, 6);
    for (int i = 0; i < 14; ++i) {
        // The angle covers half a turn, so its sine is not negative and the clumps' centres stay
        // at or above 0.6 of the height. The leaves gather into a dome rather than a ball.
        double a = c.rng.range(0, kPi), r = c.rng.range(0.1, 0.35);
        blob(c.cr, c.w / 2 + std::cos(a) * c.w * r, c.h * 0.6 - std::sin(a) * c.h * r, c.w * 0.16, c.h * 0.14,
             shade(col::leaf, c.rng.range(0.7, 1.3)), 1.5);
    }
    for (int i = 0; i < 5; ++i) blob(c.cr, c.rng.range(c.w * 0.2, c.w * 0.8), c.rng.range(c.h * 0.3, c.h * 0.7), 2.5, 2.5, col::blood, 0);
}

void zabor(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The rails go down first; the boards then cover them, leaving them visible in the gaps.
    box(cr, 0, h * 0.3, w, 9, col::darkWood, 2, 1.5);
    box(cr, 0, h * 0.7, w, 9, col::darkWood, 2, 1.5);
    // Boards are 16 wide at a pitch of 22, leaving gaps of 6. The tilt moves a top by up to 3
    // either way, so two neighbours leaning together can close the gap but not overlap.
    for (double x = 4; x < w - 10; x += 22) {
        double top = h * 0.08 + c.rng.range(-4, 6), tilt = c.rng.range(-3, 3);
        cairo_move_to(cr, x, h * 0.96);
        cairo_line_to(cr, x + tilt, top + 8);
        cairo_line_to(cr, x + 8 + tilt, top);
        cairo_line_to(cr, x + 16 + tilt, top + 8);
        cairo_line_to(cr, x + 16, h * 0.96);
        cairo_close_path(cr);
        fillShaded(cr, shade(col::wood, c.rng.range(0.7, 1.1)), top, h, 1.3, 0.5);
        strokeInk(cr, 1.5);
    }
}

// The ring puzzle: at rotation 0 the disc and both rings line up into one
// picture, an eye above a rising arrow; any turn breaks the lines.
void ringPicture(cairo_t* cr, double cx, double cy, double r0, double r1, Rng& rng, RGB stone) {
    ellipsePath(cr, cx, cy, r1, r1);
    // An r0 of zero means a solid disc. Otherwise this second circle joins the same path to become
    // the hole.
    if (r0 > 0) ellipsePath(cr, cx, cy, r0, r0);
    // Under the even-odd rule the area between the circles is filled and the area inside both is
    // not. The rule is then set back, since it would stay on for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRound(cr, stone, cx, cy, r1, 1.3, 0.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeInk(cr, 3);
    cairo_save(cr);
    // The clip lies 2 units inside each edge, so the carving and the picture keep off most of the
    // ink outline. It can only be lifted by the restore below.
    ellipsePath(cr, cx, cy, r1 - 2, r1 - 2);
    if (r0 > 0) ellipsePath(cr, cx, cy, r0 + 2, r0 + 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 40; ++i) {  // carved marks
        double a = rng.range(0, 2 * kPi), d = rng.range(r0, r1);
        blob(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 3, 3, shade(stone, 0.6), 0);
    }
    // the shared picture (in the full puzzle's coordinates: scale by the outer ring 327)
    RGB k = {0.55, 0.62, 0.28};
    // Every piece draws the whole picture and its clip keeps its own share, which is why the
    // pieces match. The 26 wide ink line under the 16 wide coloured one leaves a dark edge of 5 on
    // each side.
    line(cr, cx, cy + 320, cx, cy - 300, col::ink, 26);
    line(cr, cx, cy + 320, cx, cy - 300, k, 16);
    // the arrowhead lies wholly on the outer ring: its arms end well clear of the inner
    // ring's edge (224), where a stub of them would poke out beside it
    cairo_move_to(cr, cx - 72, cy - 252);
    cairo_line_to(cr, cx, cy - 320);
    cairo_line_to(cr, cx + 72, cy - 252);
    setColor(cr, col::ink);
    cairo_set_line_width(cr, 26);
    // The path is kept so that the narrower coloured stroke runs along exactly the same arrowhead.
    cairo_stroke_preserve(cr);
    setColor(cr, k);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // Angles between pi and 2 pi lie above the centre, so this arc is a brow over the eye. At
    // radius 165 it falls within the middle ring alone, while the next arc, at 270, falls within
    // the outer one.
    cairo_arc(cr, cx, cy, 165, kPi * 1.1, kPi * 1.9);
    setColor(cr, col::blood);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 270, kPi * 0.15, kPi * 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (r0 > 0) {
        ellipsePath(cr, cx, cy, r0, r0);
        strokeInk(cr, 3);
    }
}

// One function draws all three pieces and picks by subject; a subject other than the first two
// gets the outer ring. Each piece is centred on its own canvas, so they share a turning point.
void puzzleGarden(C& c) {
    double cx = c.w / 2, cy = c.h / 2;
    RGB stone = c.asset.subject == "puzzleGarden1" ? RGB{0.42, 0.40, 0.36}
                : c.asset.subject == "puzzleGarden2" ? RGB{0.36, 0.35, 0.32} : RGB{0.30, 0.29, 0.27};
    if (c.asset.subject == "puzzleGarden1") {
        // The radii are fixed units and neighbours overlap by 6: the disc ends at 104 and the
        // middle ring starts at 98, that ring ends at 224 and the outer one starts at 218.
        // Changing one radius can open a gap.
        ringPicture(c.cr, cx, cy, 0, 104, c.rng, stone);
        eyeGlyph(c.cr, cx, cy - 10, 110, false);
    } else if (c.asset.subject == "puzzleGarden2") {
        ringPicture(c.cr, cx, cy, 98, 224, c.rng, stone);
    } else {
        ringPicture(c.cr, cx, cy, 218, 325, c.rng, stone);
    }
}

}  // namespace

void registerGardenObjects(Registry& r) {
    r["tree"] = &tree;
    r["puzzleGardenSmall"] = &puzzleGardenSmall;
    r["kotel"] = &kotel;
    r["shema"] = &shema;
    r["bush"] = &bush;
    r["zabor"] = &zabor;
    // Three names share one function, which tells them apart by comparing the subject with the
    // same spellings, so a renamed key must be changed there too.
    for (const char* k : {"puzzleGarden1", "puzzleGarden2", "puzzleGarden3"}) r[k] = &puzzleGarden;
}

}  // namespace assetgen
