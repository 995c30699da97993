// The hospital's objects, room by room: the entrance's doors, signs and teeth, the
// hall's sofa, rat and brain crusher, the operating room's fridge, table and
// leech, the bathroom's bath, the corridor's curtains, element panel and press,
// the reanimation room's clock and tables; the chairs they share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/figure.h"
#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

// Painted from back to front, so the stems come first and the pot hides their lower ends.
// Positions are fractions of the canvas size, while stem width and leaf size are fixed.
void gorshokHospital(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.4, 5);
    for (int i = 0; i < 5; ++i) {  // a sick plant
        // The stems fan out around straight up, because y grows downwards in cairo and -kPi / 2
        // points to the top. With i = 2 the stem is vertical and its tip lies at 0.62h - 0.5h =
        // 0.12h; i = 0 and i = 4 lean 0.7 radians to either side.
        double a = -kPi / 2 + (i - 2) * 0.35;
        capsule(cr, w / 2, h * 0.62, w / 2 + std::cos(a) * w * 0.4, h * 0.62 + std::sin(a) * h * 0.5, 2, {0.3, 0.34, 0.18}, 1);
        blob(cr, w / 2 + std::cos(a) * w * 0.4, h * 0.62 + std::sin(a) * h * 0.5, 7, 4, mix(col::leaf, col::bile, 0.4), 1);
    }
    cairo_move_to(cr, w * 0.18, h * 0.6);
    cairo_line_to(cr, w * 0.82, h * 0.6);
    cairo_line_to(cr, w * 0.7, h * 0.95);
    cairo_line_to(cr, w * 0.3, h * 0.95);
    cairo_close_path(cr);
    fillShaded(cr, {0.42, 0.28, 0.2}, h * 0.6, h * 0.95);
    strokeInk(cr, 2);
    // The rim spans 0.56h to 0.64h and so covers the point at 0.62h where all the stems start. It
    // has to be drawn after both the stems and the pot.
    box(cr, w * 0.14, h * 0.56, w * 0.72, h * 0.08, {0.46, 0.3, 0.22}, 2, 1.5);
}

void znakElements(C& c) {  // one sign for all four elements: its rotation is the clue
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.44;
    blob(cr, cx, cy, r, r, {0.7, 0.7, 0.64}, 2);
    ellipsePath(cr, cx, cy, r * 0.82, r * 0.82);
    setColor(cr, col::blood);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The ring and the eight ticks look the same after every turn of 45 degrees, so the arrow
    // alone tells how far the sign is turned. It must stay unequal end to end.
    arrow(cr, cx, cy + r * 0.6, cx, cy - r * 0.7, col::blood, 4);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        line(cr, cx + std::cos(a) * r * 0.82, cy + std::sin(a) * r * 0.82, cx + std::cos(a) * r * 0.95,
             cy + std::sin(a) * r * 0.95, col::ink, 2);
    }
}

void doorHospital(C& c) {  // a double door: 1 closed ... 5 open
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.96, {0.3, 0.34, 0.33}, 3, 2);
    interior(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.9, 1);
    // t runs from 0 at frame 1 to 1 at frame 5. A leaf starts at half the opening, 0.4w, and
    // shrinks to 0.15 of that, 0.06w, so a sliver stays visible at each jamb when the door is
    // fully open.
    double t = (c.frame - 1) / 4.0, half = w * 0.4;
    double lw = half * (1 - 0.85 * t);
    RGB leaf{0.52, 0.58, 0.55};
    for (int s = 0; s < 2; ++s) {
        // Each leaf keeps its outer edge on the jamb and only its inner edge moves: the left one
        // starts at 0.1w, the right one ends at 0.9w. At frame 1 the two meet at w / 2.
        double x = s == 0 ? w * 0.1 : w * 0.9 - lw;
        box(cr, x, h * 0.08, lw, h * 0.9, shade(leaf, 1 - 0.2 * t), 2, 2);
        // The window and the handle are left out once the leaf is 20 wide or less, where they
        // would no longer fit. The handle stays 8 from the inner edge, so it travels with the
        // leaf.
        if (lw > 20) {
            roundRectPath(cr, x + lw * 0.2, h * 0.18, lw * 0.6, h * 0.25, 2);
            setColor(cr, {0.25, 0.32, 0.32});
            cairo_fill_preserve(cr);
            strokeInk(cr, 1.5);
            capsule(cr, s == 0 ? x + lw - 8 : x + 8, h * 0.5, s == 0 ? x + lw - 8 : x + 8, h * 0.65, 2.5, col::metal);
        }
    }
    glow(cr, w / 2, h * 0.5, w * 0.3 * t, col::bile, 0.3);
    for (int i = 0; i < 3; ++i) capsule(cr, w * (0.3 + 0.2 * i), h * 0.4, w * (0.3 + 0.2 * i) + 2, h * 0.5, 1.5, col::blood, 0);
}

void doorKozel(C& c) {  // the corridor's door: 1 locked, 2 unlocked, 2-6 opening
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.96, col::iron, 3, 2);
    interior(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.9, 1);
    // Frames 1 and 2 share t = 0, so unlocking changes the picture without moving the leaf. Frame
    // 4 gives t = 0.5 and frame 6 gives t = 1, which leaves a leaf of 0.08w.
    double t = c.frame <= 2 ? 0 : (c.frame - 2) / 4.0;
    double lw = w * 0.8 * (1 - 0.9 * t);
    if (lw > 2) {
        box(cr, w * 0.1, h * 0.08, lw, h * 0.9, col::rust, 2, 2);
        for (int i = 0; i < 4; ++i) line(cr, w * 0.1 + 4, h * (0.2 + 0.2 * i), w * 0.1 + lw - 4, h * (0.2 + 0.2 * i), shade(col::rust, 0.6), 2);
        // The head is centred on the leaf as it is now, so it slides left while the door opens,
        // and it is dropped when the leaf is 50 wide or less. Its last argument switches from 0 to
        // 3 as soon as the door is unlocked.
        if (lw > 50) drawGoatHead(cr, c.rng, w * 0.1 + lw / 2, h * 0.45, h * 0.28, c.frame >= 2 ? 3 : 0);
    }
    // The crossed bars and the padlock go on top of the leaf and the goat's head, so they must
    // stay after both. They reach across the whole opening, 0.1w to 0.9w, whatever the leaf's
    // width.
    if (c.frame == 1) {
        line(cr, w * 0.1, h * 0.3, w * 0.9, h * 0.7, col::metal, 4);
        line(cr, w * 0.1, h * 0.7, w * 0.9, h * 0.3, col::metal, 4);
        padlock(cr, w / 2, h * 0.55, 22, false);
    }
    if (t > 0) glow(cr, w * 0.6, h * 0.5, w * 0.35 * t, col::bile, 0.35);
}

void hospChair(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // One function serves three subjects: stulHospital2 is seen from the side, the other two from
    // the front. stulPrisonTalk differs from stulHospital1 in the seat colour alone, so a change
    // to the front view alters both.
    bool side = c.asset.subject == "stulHospital2";
    RGB seat = c.asset.subject == "stulPrisonTalk" ? RGB{0.30, 0.31, 0.33} : RGB{0.30, 0.42, 0.40};
    shadow(cr, w / 2, h * 0.95, w * 0.42, 5);
    if (side) {
        capsule(cr, w * 0.25, h * 0.05, w * 0.25, h * 0.95, 3, col::metal);
        box(cr, w * 0.18, h * 0.08, w * 0.18, h * 0.45, seat, 4, 2);
        box(cr, w * 0.2, h * 0.5, w * 0.65, h * 0.12, seat, 4, 2);
        capsule(cr, w * 0.8, h * 0.6, w * 0.8, h * 0.95, 3, col::metal);
    } else {
        legs(cr, w * 0.14, w * 0.86, h * 0.55, h * 0.95, col::metal, 5);
        box(cr, w * 0.12, h * 0.04, w * 0.76, h * 0.42, seat, 6, 2);
        box(cr, w * 0.08, h * 0.46, w * 0.84, h * 0.14, shade(seat, 1.2), 5, 2);
        glow(cr, w * 0.4, h * 0.25, 10, col::bloodDark, 0.5);
    }
}

// The element curtains. Each room's sign is the same picture; the curtain
// beside or over it carries its element as the panel's tile shows it, on
// medallions placed clear of where the sign hangs, so it shows in every frame.
// The sheets: 1 closed ... 4 drawn back.
void zanaves(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    const std::string& s = c.asset.subject;
    // The element's name is what follows the prefix, in lower case: \"zanavesWater\" gives
    // \"water\". A subject shorter than the prefix would make substr throw, so this function may
    // be registered only under names that begin with it.
    std::string element = s.substr(std::string("zanaves").size());
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (char& ch : element) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    RGB cloth{0.42, 0.22, 0.22};
    // This subject ignores the frame and returns early, so its picture is the same in every one.
    if (s == "zanavesEarth") {  // a valance above the sign, its medallion in the middle
        capsule(cr, 2, 6, w - 2, 6, 3, col::brass);
        for (int i = 0; i < 6; ++i) {
            double x = i * w / 6;
            cairo_move_to(cr, x, 8);
            // Each scallop takes a sixth of the width, with its control points a quarter and three
            // quarters of the way along, which makes it symmetric. The curve does not reach the
            // control points: its lowest point is at 2 + 0.675h.
            cairo_curve_to(cr, x + w / 24, h * 0.9, x + w / 8, h * 0.9, x + w / 6, 8);
            fillShaded(cr, shade(cloth, 0.9 + 0.1 * (i % 2)), 8, h, 1.3, 0.5);
            strokeInk(cr, 1.5);
        }
        elementFace(cr, element, w / 2, h * 0.45, h * 0.33);
        return;
    }
    double open = s == "zanavesAir" ? 1.0 : (c.frame - 1) / 3.0;
    capsule(cr, 2, 6, w - 2, 6, 3, col::brass);
    // Draws one hanging panel between x0 and x1. The number of folds is fixed at four, so the
    // folds get narrower as the panel is drawn aside, which makes the cloth look gathered.
    auto panel = [&](double x0, double x1) {
        int folds = 4;
        for (int i = 0; i < folds; ++i) {
            double a = x0 + (x1 - x0) * i / folds, b = x0 + (x1 - x0) * (i + 1) / folds;
            // The extra 0.5 makes neighbouring folds overlap, since two antialiased edges that
            // merely touch can leave a pale seam.
            cairo_rectangle(cr, a, 8, b - a + 0.5, h - 10);
            // The gradient runs across this fold alone, dark at both edges and light in the
            // middle, and so has to be built anew for each fold.
            cairo_pattern_t* p = cairo_pattern_create_linear(a, 0, b, 0);
            RGB l = shade(cloth, 1.3), d = shade(cloth, 0.5);
            cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
            cairo_pattern_add_color_stop_rgb(p, 0.5, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            // The context took its own reference in cairo_set_source, so this drops only the one
            // made here. Without it every fold would leak a pattern.
            cairo_pattern_destroy(p);
        }
        // The fills used up their paths, so the outline needs a rectangle of its own. It goes
        // round the whole panel and leaves the folds without ink lines between them.
        cairo_rectangle(cr, x0, 8, x1 - x0, h - 10);
        strokeInk(cr, 1.5);
    };
    if (s == "zanavesAir") {  // one panel to the right of the sign, its medallion at the sign's height
        panel(2, w - 2);
        elementFace(cr, element, w / 2, h * 0.38, w * 0.42);
        return;
    }
    // A panel is half the width when closed and an eighth when fully open. As both are set in by 2
    // from the sides, they overlap by 4 in the middle at frame 1 and leave no gap.
    double pw = w / 2 * (1 - 0.75 * open);
    panel(2, 2 + pw);
    panel(w - 2 - pw, w - 2);
    // A pelmet across the top with a medallion at each end, beside the sign
    // that hangs behind the middle.
    box(cr, 0, 2, w, 16, shade(col::darkWood, 1.2), 2, 1.5);
    // The medallions are tied to the pelmet and not to the panels, so they stay in place while the
    // curtain opens. They come last because they hang below the pelmet's edge, over the cloth.
    for (double x : {w * 0.16, w * 0.84}) elementFace(cr, element, x, 26, 20);
}

// A tooth hanging from the gum, its number in pips. The lower row of the
// mouth shows the sheet upside down (a vertical mirror), so every pattern is
// symmetric about its own middle line and counts the same in both rows.
void zubi(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The outline is flat and wide at the gum and narrows to a point at 0.97h. The pips sit in the
    // upper part, where there is room for three columns.
    cairo_move_to(cr, w * 0.12, h * 0.04);
    cairo_line_to(cr, w * 0.88, h * 0.04);
    cairo_curve_to(cr, w * 0.92, h * 0.5, w * 0.7, h * 0.8, w * 0.5, h * 0.97);
    cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.08, h * 0.5, w * 0.12, h * 0.04);
    cairo_close_path(cr);
    fillShaded(cr, shade(col::bone, 0.95), 0, h, 1.3, 0.6);
    strokeInk(cr, 2);
    glow(cr, w / 2, h * 0.06, w * 0.4, col::blood, 0.6);
    // Pips on a grid of columns -1, 0, +1 and rows in half steps about the middle.
    struct Pip {
        // Both values are offsets from the middle of the grid, in units of dx and dy, and need not
        // be whole.
        double col, row;
    };
    // Entry n - 1 holds the n pips of tooth n. For each pip at row y there must be one in the same
    // column at row -y, or the mirrored lower row would show another pattern.
    static const std::vector<Pip> patterns[10] = {
        {{0, 0}},
        {{0, -1}, {0, 1}},
        {{0, -1.5}, {0, 0}, {0, 1.5}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1.5}, {1, -1.5}, {-1, 0}, {1, 0}, {-1, 1.5}, {1, 1.5}},
        {{-1, -1.5}, {1, -1.5}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1.5}, {1, 1.5}},
        {{-1, -2.25}, {1, -2.25}, {-1, -0.75}, {1, -0.75}, {-1, 0.75}, {1, 0.75}, {-1, 2.25}, {1, 2.25}},
        {{-1, -1.5}, {0, -1.5}, {1, -1.5}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1.5}, {0, 1.5}, {1, 1.5}},
        {{-1, -2.4}, {1, -2.4}, {-1, -1.2}, {1, -1.2}, {-1, 0}, {1, 0}, {-1, 1.2}, {1, 1.2}, {-1, 2.4}, {1, 2.4}},
    };
    // The tallest pattern, ten pips, reaches 2.4 rows either way: 2.4 * 0.085h = 0.204h, so its
    // centres run from 0.176h to 0.584h. Larger steps would push the lowest pips into the
    // narrowing tip.
    const double mx = w / 2, my = h * 0.38, dx = w * 0.17, dy = h * 0.085, r = w * 0.066;
    // The clamp keeps the index inside the table: frame 0 would draw one pip and frame 12 would
    // draw ten.
    for (const Pip& p : patterns[std::clamp(c.frame, 1, 10) - 1]) {  // flat, so no light breaks the symmetry
        ellipsePath(cr, mx + p.col * dx, my + p.row * dy, r, r);
        setColor(cr, {0.50, 0.06, 0.05});
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.2);
    }
}

void kartinaDayNight(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    pictureFrame(cr, 1, 1, w - 2, h - 2, 6, {0.4, 0.3, 0.16});
    // Frame 1 is day and any other frame is night. The flag picks the colours of sky, light and
    // ground, and the side on which the light stands.
    bool day = c.frame == 1;
    cairo_rectangle(cr, 7, 7, w - 14, h - 14);
    fillShaded(cr, day ? RGB{0.5, 0.56, 0.5} : RGB{0.08, 0.1, 0.16}, 7, h - 7, 1.2, 0.6);
    // The path outlives fillShaded, which is why other shapes are outlined right after it. Here no
    // outline is wanted, so the sky's rectangle is dropped before it can become part of a later
    // path.
    cairo_new_path(cr);
    double bx = day ? w * 0.28 : w * 0.72;
    glow(cr, bx, h * 0.38, 18, day ? RGB{0.95, 0.85, 0.4} : RGB{0.8, 0.85, 0.9}, 0.6);
    blob(cr, bx, h * 0.38, 8, 8, day ? RGB{0.95, 0.8, 0.35} : RGB{0.85, 0.86, 0.8}, 1);
    // The height is chosen so that the ground ends at 0.7h + 0.3h - 7 = h - 7, level with the sky
    // and inside the picture's frame.
    cairo_rectangle(cr, 7, h * 0.7, w - 14, h * 0.3 - 7);
    setColor(cr, day ? RGB{0.28, 0.34, 0.2} : RGB{0.05, 0.06, 0.06});
    cairo_fill(cr);
}

void divanHospital(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    RGB vinyl{0.22, 0.32, 0.32};
    shadow(cr, w / 2, h * 0.93, w * 0.48, 7);
    box(cr, w * 0.06, h * 0.05, w * 0.88, h * 0.45, vinyl, 10, 2);
    // The cushions run from 0.1w to 0.9w with gaps of 0.01w. The armrests reach 0.01w over the
    // outer two, so they are drawn afterwards to hide the joins.
    for (int i = 0; i < 3; ++i) box(cr, w * (0.1 + 0.27 * i), h * 0.45, w * 0.26, h * 0.3, shade(vinyl, 1.2), 8, 2);
    box(cr, w * 0.01, h * 0.3, w * 0.1, h * 0.55, shade(vinyl, 0.9), 6, 2);
    box(cr, w * 0.89, h * 0.3, w * 0.1, h * 0.55, shade(vinyl, 0.9), 6, 2);
    legs(cr, w * 0.06, w * 0.94, h * 0.84, h * 0.95, col::metal, 6);
    line(cr, w * 0.5, h * 0.5, w * 0.62, h * 0.7, col::ink, 2);  // a tear
}

void divanRat(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The rat is the same in every frame; frames 2 and 3 only add something beside it.
    drawRatBody(cr, w * 0.45, h * 0.6, h * 0.5);
    if (c.frame == 2) itemGlyph(cr, c.rng, "icoFarsh", w * 0.82, h * 0.75, 22);
    if (c.frame == 3) {  // the rat has something to tell: the code itself shows only close up
        const double bx = w * 0.76, by = h * 0.24, rx = 11, ry = 8.5;
        cairo_move_to(cr, bx - 6, by + ry - 2);  // the bubble's tail, towards the rat's snout
        cairo_line_to(cr, bx - 13, by + ry + 7);
        cairo_line_to(cr, bx - 1, by + ry - 1);
        cairo_close_path(cr);
        setColor(cr, {0.85, 0.84, 0.78});
        cairo_fill_preserve(cr);
        strokeInk(cr, 1);
        // Drawn after the tail, so the bubble covers the tail's upper edge. Both roots of the tail
        // lie inside the ellipse: 6 to the left of the centre its edge is about 7.1 down, and the
        // root is 6.5 down.
        blob(cr, bx, by, rx, ry, {0.85, 0.84, 0.78}, 1);
        for (int i = -1; i <= 1; ++i) blob(cr, bx + i * 5.5, by + 0.5, 1.7, 1.7, col::blood, 0);
    }
}

void radiator(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    for (int i = 0; i < 7; ++i) box(cr, w * 0.05 + i * w * 0.13, h * 0.08, w * 0.12, h * 0.8, col::iron, 5, 1.5);
    capsule(cr, w * 0.04, h * 0.85, w * 0.96, h * 0.85, 3, col::rust);
    glow(cr, w * 0.6, h * 0.6, 12, col::rust, 0.6);
}

void brainCrusher(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // Frame 1 is the idle machine with an empty bowl, frames 2 to 17 are the crushing, and frame
    // 18 leaves a stain in the bowl.
    int f = c.frame;
    shadow(cr, w / 2, h * 0.95, w * 0.45, 8);
    box(cr, w * 0.12, h * 0.7, w * 0.76, h * 0.24, col::iron, 4, 2);      // base
    box(cr, w * 0.14, h * 0.1, w * 0.08, h * 0.62, col::iron, 2, 2);      // columns
    box(cr, w * 0.78, h * 0.1, w * 0.08, h * 0.62, col::iron, 2, 2);
    box(cr, w * 0.1, h * 0.04, w * 0.8, h * 0.1, col::iron, 3, 2);
    roundRectPath(cr, w * 0.26, h * 0.56, w * 0.48, h * 0.14, 8);         // bowl
    fillShaded(cr, col::metal, h * 0.56, h * 0.7, 0.7, 1.3);
    strokeInk(cr, 2);
    // Frame 2 gives 0 and frame 17 gives 1. Frame 18 goes slightly past, to 16/15, where the sine
    // below is still about 0.99, so the plate stays down.
    double t = f <= 2 ? 0 : (f - 2) / 15.0;                               // crushing 2..17
    // The quarter sine moves the plate quickly at first and slows it towards the end. Its top goes
    // from 0.16h to 0.52h, and with a thickness of 0.06h its underside stops at 0.58h, just inside
    // the bowl.
    double plateY = h * 0.16 + (h * 0.36) * std::sin(t * kPi * 0.5);
    capsule(cr, w / 2, h * 0.12, w / 2, plateY, 6, col::metal);
    box(cr, w * 0.28, plateY, w * 0.44, h * 0.06, shade(col::metal, 1.2), 2, 2);
    if (f >= 2 && f <= 17) {
        double squash = 1 - 0.8 * t;
        cairo_save(cr);
        // The origin moves into the bowl before scaling, so the glyph flattens and spreads about
        // that point instead of drifting. At t = 1 it is 1.5 times as wide and a fifth as high.
        cairo_translate(cr, w / 2, h * 0.6);
        cairo_scale(cr, 1 + 0.5 * t, squash);
        // The glyph changes between frame 12, where t is about 0.67, and frame 13, where it is
        // about 0.73.
        itemGlyph(cr, c.rng, t < 0.7 ? "icoBrain" : "icoFarsh", 0, -h * 0.05, w * 0.36);
        // The scaling has to end here, or the splatter below would be squashed as well. The
        // splatter begins at frame 7, the first with t above 0.3.
        cairo_restore(cr);
        if (t > 0.3) splatter(cr, c.rng, w / 2, h * 0.62, 12 + 20 * t, 8, 0.8);
    }
    if (f == 18) glow(cr, w / 2, h * 0.62, 15, col::bloodDark, 0.5);
}

void drawDigitCard(C& c, int d, RGB ink, RGB card) {
    cairo_t* cr = c.cr;
    box(cr, 3, 3, c.w - 6, c.h - 6, card, 6, 2);
    // A negative d means a blank card; 0 would still be written as a digit.
    if (d >= 0) text(cr, std::to_string(d), c.w / 2, c.h / 2, c.h * 0.6, ink, true, true);
}

void ratNumbers(C& c) {  // frame 1 blank; frame k shows the digit k - 1
    // Nothing at all is drawn here, so the blank frame is fully empty, unlike that of holodNumber,
    // which still shows its card.
    if (c.frame == 1) return;
    text(c.cr, std::to_string(c.frame - 1), c.w / 2, c.h / 2, c.h * 0.8, col::blood, true, true);
}

void holodNumber(C& c) {  // frame 1 no digit; frame k shows the digit k - 1
    // The -1 asks drawDigitCard for the card without a digit. Frame 2 shows 1, so no frame from 1
    // up shows 0.
    drawDigitCard(c, c.frame == 1 ? -1 : c.frame - 1, {0.9, 0.88, 0.7}, {0.14, 0.15, 0.15});
}

void holodHospital(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.45, 6);
    // The body takes only 0.15w to 0.75w in every frame. The space on the right is for the open
    // door, which ends at 0.97w, and the fridge does not shift when it opens.
    double bx = w * 0.15, bw = w * 0.6;
    box(cr, bx, h * 0.03, bw, h * 0.92, {0.66, 0.7, 0.68}, 8, 2.5);
    if (c.frame == 1) {
        box(cr, bx + bw * 0.15, h * 0.25, bw * 0.7, h * 0.2, col::iron, 3, 2);
        for (int i = 0; i < 3; ++i) box(cr, bx + bw * (0.2 + 0.21 * i), h * 0.28, bw * 0.17, h * 0.14, col::ink, 2, 1);
        text(cr, "+", bx + bw / 2, h * 0.12, 18, col::blood);
        capsule(cr, bx + bw - 10, h * 0.5, bx + bw - 10, h * 0.7, 3, col::metal);
    } else {
        interior(cr, bx + 6, h * 0.06, bw - 12, h * 0.86, 6);
        glow(cr, bx + bw / 2, h * 0.2, bw * 0.6, {0.8, 0.95, 0.95}, 0.3);
        line(cr, bx + 8, h * 0.5, bx + bw - 8, h * 0.5, {0.6, 0.65, 0.65}, 2);
        openLeaf(cr, bx + bw, h * 0.03, h * 0.92, w * 0.22, {0.66, 0.7, 0.68});
        // Frame 1 is closed, frame 2 is open with the item on the shelf, and later frames are open
        // without it. The blood bags stay in all open frames.
        if (c.frame == 2) itemGlyph(cr, c.rng, "icoPoison", bx + bw / 2, h * 0.34, 50);
        for (int i = 0; i < 2; ++i) blob(cr, bx + bw * (0.35 + 0.3 * i), h * 0.68, 6, 10, {0.5, 0.15, 0.15}, 1);  // blood bags
    }
}

void operatStol(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.45, 7);
    capsule(cr, w / 2, h * 0.5, w / 2, h * 0.9, 8, col::metal);
    box(cr, w * 0.3, h * 0.86, w * 0.4, h * 0.08, col::iron, 3, 2);
    box(cr, w * 0.03, h * 0.3, w * 0.94, h * 0.22, {0.55, 0.6, 0.6}, 8, 2);
    box(cr, w * 0.06, h * 0.24, w * 0.88, h * 0.12, {0.6, 0.66, 0.64}, 6, 2);
    glow(cr, w * 0.45, h * 0.3, 30, col::blood, 0.6);
    splatter(cr, c.rng, w * 0.6, h * 0.3, 20, 10, 0.8);
    // The glyph lies on top of the blood. Being last, it also cannot disturb the random numbers
    // used by the splatter, whether or not it is drawn.
    if (c.frame == 1) itemGlyph(cr, c.rng, "icoHart", w * 0.5, h * 0.2, 50);
}

void soska(C& c) {  // the leech writhing (1-5), dissolving (6)
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    int f = c.frame;
    bool acid = f == 6;
    RGB skin = acid ? RGB{0.36, 0.38, 0.2} : RGB{0.34, 0.18, 0.2};
    // Five frames make one full wave: frame 5 is at 2 * kPi, the same as 0, so frame 1 follows it
    // without a jump. Frame 6 has the phase of frame 1, but with a fifth of the height.
    double ph = f * 2 * kPi / 5;
    for (int i = 0; i < 7; ++i) {
        double t = i / 6.0;
        double x = w * (0.12 + 0.76 * t), y = h * 0.78 - std::sin(ph + t * 4) * h * 0.12 * (acid ? 0.2 : 1) - t * h * 0.1;
        // The body is thickest at t = 0.4, with a radius of 0.13h, and thins to 0.118h at the left
        // end and 0.112h at the right. In the last frame all of it shrinks to 0.7.
        double r = h * (0.13 - 0.03 * std::abs(t - 0.4)) * (acid ? 0.7 : 1);
        blob(cr, x, y, r * 1.1, r, shade(skin, 0.8 + 0.1 * (i % 2)), 1.5);
    }
    // This is the body's curve at t = 1: x = 0.12w + 0.76w, and y = 0.78h - 0.1h less the same
    // wave. If the curve above changes, this must change with it, or the dark spot comes off the
    // end of the body.
    double hx = w * 0.88, hy = h * 0.68 - std::sin(ph + 4) * h * 0.12 * (acid ? 0.2 : 1);
    blob(cr, hx, hy, 8, 8, {0.2, 0.05, 0.05}, 1);
    if (acid) {
        for (int i = 0; i < 12; ++i) blob(cr, c.rng.range(w * 0.1, w * 0.9), c.rng.range(h * 0.5, h * 0.9), 4, 4, {0.6, 0.75, 0.3}, 1);
        glow(cr, w / 2, h * 0.7, w * 0.5, col::bile, 0.5);
    }
}

void fonHolodHospital(C& c) {  // the fridge's lock: three dial windows
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 6, 6, w - 12, h - 12, {0.6, 0.64, 0.62}, 18, 4);
    box(cr, 40, 150, w - 80, 210, col::iron, 10, 3);
    // The windows are 76 by 84 with centres 90 apart, at w / 2 - 91, w / 2 - 1 and w / 2 + 89, all
    // at height 258. These are fixed pixels, so they do not scale with the canvas.
    for (int i = 0; i < 3; ++i) interior(cr, w / 2 - 1 - 90 + i * 90 - 38, 258 - 42, 76, 84, 4);
    text(cr, "\u2022 \u2022 \u2022", w / 2, 120, 30, col::blood);
    text(cr, "+", w / 2, 60, 50, col::blood);
    for (double x : {30.0, w - 30})
        for (double y : {30.0, h - 30}) bolt(cr, x, y, 8);
    glow(cr, w / 2, 400, 60, col::bileDark, 0.4);
}

void vannaDeath(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    int f = c.frame;
    shadow(cr, w / 2, h * 0.95, w * 0.48, 7);
    cairo_move_to(cr, w * 0.04, h * 0.3);
    cairo_line_to(cr, w * 0.96, h * 0.3);
    cairo_curve_to(cr, w * 0.96, h * 0.9, w * 0.9, h * 0.92, w * 0.5, h * 0.92);
    cairo_curve_to(cr, w * 0.1, h * 0.92, w * 0.04, h * 0.9, w * 0.04, h * 0.3);
    cairo_close_path(cr);
    fillShaded(cr, col::porcelain, h * 0.3, h * 0.92);
    strokeInk(cr, 2.5);
    ellipsePath(cr, w / 2, h * 0.32, w * 0.42, h * 0.12);
    RGB water = f == 1 ? RGB{0.2, 0.22, 0.12} : RGB{0.3, 0.1, 0.1};
    // The shading limits are the ellipse's own top and bottom, 0.32h less and plus 0.12h.
    fillShaded(cr, water, h * 0.2, h * 0.44, 1.3, 0.6);
    strokeInk(cr, 1.5);
    if (f == 1) for (int i = 0; i < 6; ++i) blob(cr, w * (0.25 + 0.1 * i), h * 0.32, 5, 2, col::bileDark, 0.8);
    // The frames tell a story: scum on greenish water in 1, an open three-quarter ring on red
    // water in 2, and a skull from 3 on.
    if (f == 2) {
        cairo_arc(cr, w * 0.5, h * 0.32, 10, 0, 1.5 * kPi);
        setColor(cr, col::ink, 0.6);
        cairo_stroke(cr);
    }
    if (f >= 3) skullGlyph(cr, w * 0.5, h * 0.3, 40);
    if (f == 3) {
        // With y pointing down, the arc from kPi to 2 * kPi is the upper half of the circle, and
        // the fill closes it along its flat side. It is drawn over the skull in frame 3 only.
        cairo_arc(cr, w * 0.5, h * 0.23, 9, kPi, 2 * kPi);
        setColor(cr, {0.62, 0.45, 0.45});
        cairo_fill(cr);
    }
    for (int s = -1; s <= 1; s += 2) blob(cr, w / 2 + s * w * 0.38, h * 0.94, 6, 4, col::brass, 1.5);
}

// Angles are radians clockwise from twelve, hence x + sin and y - cos: kPi / 2 points to three,
// -kPi / 2 to nine. With hands false both angles are ignored, but the small hub is still drawn.
void clockFace(cairo_t* cr, double cx, double cy, double r, bool hands, double hourA, double minA) {
    blob(cr, cx, cy, r * 1.12, r * 1.12, {0.36, 0.28, 0.16}, 2);
    blob(cr, cx, cy, r, r, {0.74, 0.72, 0.62}, 2);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // Ticks whose index divides by three, at twelve, three, six and nine, are twice as thick.
        line(cr, cx + std::sin(a) * r * 0.82, cy - std::cos(a) * r * 0.82, cx + std::sin(a) * r * 0.95,
             cy - std::cos(a) * r * 0.95, col::ink, i % 3 ? 1.5 : 3);
    }
    if (hands) {
        // The lower limits keep the hands visible on small faces: below r = 25 the hour hand stays
        // 2 thick, and below r = 30 the minute hand stays 1.5.
        line(cr, cx, cy, cx + std::sin(hourA) * r * 0.5, cy - std::cos(hourA) * r * 0.5, col::ink, std::max(2.0, r * 0.08));
        line(cr, cx, cy, cx + std::sin(minA) * r * 0.78, cy - std::cos(minA) * r * 0.78, col::ink, std::max(1.5, r * 0.05));
    }
    blob(cr, cx, cy, r * 0.06 + 1, r * 0.06 + 1, col::brass, 1);
}

void clockHospital(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, w * 0.15, h * 0.5, w * 0.7, h * 0.46, col::darkWood, 6, 2);
    // Frame 1 has no hands. Frame 3 puts the hour hand on eleven and the minute hand on nine;
    // frame 2 shows another position, about 40 and 143 degrees.
    clockFace(cr, w / 2, h * 0.36, w * 0.38, c.frame >= 2, c.frame == 3 ? -kPi / 6 : 0.7, c.frame == 3 ? -kPi / 2 : 2.5);
    if (c.frame == 3) glow(cr, w / 2, h * 0.36, w * 0.5, col::bile, 0.4);
    capsule(cr, w / 2, h * 0.6, w / 2 + 4, h * 0.86, 2, col::brass);
    blob(cr, w / 2 + 4, h * 0.88, 7, 7, col::brass, 1.5);
}

// These are the same angles as in frame 3 of clockHospital. The values are written out in both
// places, so changing one alone would make the two clocks disagree.
void timeVanna(C& c) { clockFace(c.cr, c.w / 2, c.h / 2, c.h * 0.42, true, -kPi / 6, -kPi / 2); }

void bigClockHospital(C& c) {  // the face; the hands turn about the centre + (0, -22)
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h / 2 - 22;
    box(cr, w * 0.12, h * 0.05, w * 0.76, h * 0.9, col::darkWood, 20, 3);
    woodGrain(cr, c.rng, w * 0.12, h * 0.05, w * 0.76, h * 0.9, col::darkWood, 20);
    // No hands are painted into the face, because strelka draws them as separate pictures to be
    // turned over it.
    clockFace(cr, cx, cy, w * 0.36, false, 0, 0);
    blob(cr, cx, cy, 11, 11, col::brass, 1.5);  // the hub, wider than the hands' roots
    static const char* num[12] = {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // The numerals stand at 0.27w, inside the ticks, which begin at 0.82 * 0.36w, about
        // 0.295w. Index 0 is straight up, so the table has to start with \"12\".
        text(cr, num[i], cx + std::sin(a) * w * 0.27, cy - std::cos(a) * w * 0.27, 20, col::ink, true, true);
    }
    interior(cr, cx - 40, h * 0.78, 80, h * 0.13, 6);
    glow(cr, cx, cy, w * 0.3, col::bileDark, 0.25);
}

// A clock hand pointing right. The room turns it about the middle of its left
// edge, which sits on the face's hub, so the hand starts right there: no ring of
// its own beside the pivot, the hub shows round the roots of both hands.
void strelka(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cy = h / 2;
    // The outline mirrors itself about cy, so the hand's axis passes through the pivot at (0, cy).
    // A change to one side needs the same change on the other, or the hand would point slightly
    // off its angle.
    cairo_move_to(cr, 0, cy - h * 0.2);
    cairo_line_to(cr, w * 0.62, cy - h * 0.12);
    cairo_line_to(cr, w * 0.72, cy - h * 0.3);  // a lozenge towards the tip
    cairo_line_to(cr, w * 0.8, cy - h * 0.1);
    // The tip stops 2 short of the edge to leave room for the ink line.
    cairo_line_to(cr, w - 2, cy);
    cairo_line_to(cr, w * 0.8, cy + h * 0.1);
    cairo_line_to(cr, w * 0.72, cy + h * 0.3);
    cairo_line_to(cr, w * 0.62, cy + h * 0.12);
    cairo_line_to(cr, 0, cy + h * 0.2);
    cairo_close_path(cr);
    fillShaded(cr, col::iron, cy - h * 0.3, cy + h * 0.3, 1.8, 0.5);
    strokeInk(cr, 1.5);
}

void clockButton(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    bool down = c.frame == 1;
    box(cr, 4, h * 0.55, w - 8, h * 0.4, col::iron, 4, 2);
    double top = down ? h * 0.42 : h * 0.2;
    // The lower edge stays at 0.58h, just below the top of the base, and only the upper edge
    // moves. The cap is 0.38h high when raised and 0.16h when pressed in frame 1.
    box(cr, w * 0.22, top, w * 0.56, h * 0.58 - top, {0.6, 0.14, 0.12}, 8, 2);
    if (!down) glow(cr, w / 2, top + 6, w * 0.3, {0.9, 0.3, 0.2}, 0.3);
}

void clockSwitch(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 4, 8, w - 8, h - 16, col::iron, 8, 2);
    // Frame 1 selects M and any other frame selects H. The chosen letter is bright and the other
    // faded.
    bool minute = c.frame == 1;
    text(cr, "M", w * 0.2, h / 2, 26, minute ? col::bile : col::bone, true, true, minute ? 1 : 0.4);
    text(cr, "H", w * 0.8, h / 2, 26, minute ? col::bone : col::bile, true, true, minute ? 0.4 : 1);
    blob(cr, w / 2, h * 0.62, 10, 10, col::metal, 1.5);
    // The lever leans towards the chosen letter, left for M and right for H. The knob in the next
    // call repeats this end point, so the two must be changed together.
    capsule(cr, w / 2, h * 0.62, w / 2 + (minute ? -28 : 28), h * 0.22, 5, col::metal);
    blob(cr, w / 2 + (minute ? -28 : 28), h * 0.22, 8, 8, {0.6, 0.14, 0.12}, 1.5);
}

void element(C& c) {  // a tile turning about (0.5, 0.55); upright at rotation 0
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h * 0.55;
    // What stands before \"Element\" names the tile: \"fireElement\" gives \"fire\". Only
    // \"ground\" needs translating, as the shared drawing is asked for \"earth\".
    std::string e = c.asset.subject.substr(0, c.asset.subject.find("Element"));
    elementFace(cr, e == "ground" ? "earth" : e, cx, cy, w * 0.45);
    // The mark is part of the tile's picture and therefore turns with it. Its tip is 0.5w + 8
    // above the turning point, and its base reaches 4 inside the 0.45w given to the face, so no
    // gap shows.
    cairo_move_to(cr, cx, cy - w * 0.5 - 8);  // the upright mark
    cairo_line_to(cr, cx - 8, cy - w * 0.45 + 4);
    cairo_line_to(cr, cx + 8, cy - w * 0.45 + 4);
    cairo_close_path(cr);
    setColor(cr, col::blood);
    cairo_fill_preserve(cr);
    strokeInk(cr, 1.5);
}

void puzzleElement(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 3, 3, w - 6, h - 6, col::darkWood, 6, 2);
    blob(cr, w / 2, h / 2, h * 0.36, h * 0.36, col::ink, 1);
    // Frame 1 is the empty socket; frame 2 shows the element in it with a glow on top.
    if (c.frame == 2) {
        itemGlyph(cr, c.rng, "icoAirElement", w / 2, h / 2, h * 0.9);
        glow(cr, w / 2, h / 2, h * 0.5, col::bile, 0.4);
    }
}

// The panel: four dials, each with its place's element worn faint into the stone
// beside it, towards the middle line, clear of the dial's ring (there is no room
// below a dial of the upper row before the middle line).
void puzzleElementFon(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 6, 6, w - 12, h - 12, {0.26, 0.27, 0.26}, 20, 4);
    static const char* elements[4] = {"fire", "water", "air", "earth"};
    const double ring = 56, sign = 28;
    for (int i = 0; i < 4; ++i) {
        // The index fills the panel row by row: fire upper left, water upper right, air lower
        // left, earth lower right. The order of the names above thus decides which sign stands
        // beside which dial.
        double side = i % 2 ? 1 : -1, x = w / 2 + side * 135, y = h / 2 + (i < 2 ? -80 : 80) + 0.05 * 107;
        blob(cr, x, y, ring, ring, {0.1, 0.1, 0.1}, 2);
        glow(cr, x, y, 60, col::bileDark, 0.4);
        markSeen(cr, "dial", x - ring - 1, y - ring - 1, x + ring + 1, y + ring + 1);
        // halfway between the ring and the middle line
        double sx = (x - side * (ring + 1) + w / 2) / 2;
        // The sign is drawn into a group and painted once at 0.55, so overlapping strokes fade as
        // one picture instead of showing through each other. On the left x is w / 2 - 135, the
        // ring's edge is at w / 2 - 78, and sx comes out as w / 2 - 39.
        cairo_push_group(cr);
        elementGlyph(cr, elements[i], sx, y, sign);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55);
        markSeen(cr, std::string("sign ") + elements[i], sx - sign * 0.42, y - sign * 0.42, sx + sign * 0.42,
                 y + sign * 0.42);
    }
    line(cr, w / 2, 30, w / 2, h - 30, col::ink, 3, 0.6);
    line(cr, 30, h / 2, w - 30, h / 2, col::ink, 3, 0.6);
}

void pressProhod(C& c) {  // the press across the corridor: raised, then coming down
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // t goes from 0 at frame 1 to 1 at frame 4, which takes the plate's top from 0.05h to 0.6h.
    // The teeth reach 0.38h below that, so their tips end at 0.98h.
    double t = (c.frame - 1) / 3.0, plateTop = h * 0.05 + t * h * 0.55;
    // The rods hang from the top edge and grow as the plate sinks. They run 10 past its upper
    // edge, and the plate, drawn afterwards, hides their ends.
    for (double x : {w * 0.1, w * 0.9}) capsule(cr, x, 0, x, plateTop + 10, 9, col::metal);
    box(cr, w * 0.02, plateTop, w * 0.96, h * 0.3, col::iron, 4, 3);
    for (int i = 0; i < 12; ++i) {
        double x = w * (0.05 + i * 0.08);
        // The path is left unclosed. Cairo fills it as a triangle all the same, while a stroke
        // follows just the two slanted sides, so no ink line separates the tooth from the plate.
        cairo_move_to(cr, x, plateTop + h * 0.3);
        cairo_line_to(cr, x + w * 0.04, plateTop + h * 0.38);
        cairo_line_to(cr, x + w * 0.08, plateTop + h * 0.3);
        setColor(cr, col::metal);
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.2);
    }
    for (int i = 0; i < 9; ++i) line(cr, w * (0.05 + i * 0.11), plateTop + h * 0.1, w * (0.1 + i * 0.11), plateTop + h * 0.2, {0.9, 0.75, 0.2}, 5, 0.8);
    if (c.frame == 4) splatter(cr, c.rng, w / 2, h * 0.95, 60, 30, 0.9);
}

void reanimTable(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    const std::string& s = c.asset.subject;
    shadow(cr, w / 2, h / 2, w * 0.5, h * 0.5, 0.4);
    // The subject chooses the picture: the instrument and dressing tables are finished in their
    // own branches and return, while the other two share the table with the body below.
    if (s == "reanimInstrTable") {
        box(cr, w * 0.05, h * 0.1, w * 0.9, h * 0.5, col::metal, 4, 2);
        legs(cr, w * 0.1, w * 0.9, h * 0.6, h * 0.95, col::metal, 5);
        for (int i = 0; i < 5; ++i) capsule(cr, w * (0.15 + 0.15 * i), h * 0.2, w * (0.18 + 0.15 * i), h * 0.48, 2, {0.8, 0.82, 0.84});
        glow(cr, w * 0.6, h * 0.35, 12, col::blood, 0.7);
        return;
    }
    if (s == "reanimDressTable") {
        box(cr, w * 0.06, h * 0.02, w * 0.88, h * 0.96, {0.55, 0.6, 0.58}, 6, 2);
        for (int i = 0; i < 4; ++i) {
            box(cr, w * 0.14, h * (0.06 + 0.23 * i), w * 0.72, h * 0.2, {0.62, 0.66, 0.64}, 3, 1.5);
            capsule(cr, w * 0.4, h * (0.16 + 0.23 * i), w * 0.6, h * (0.16 + 0.23 * i), 2, col::metal);
        }
        return;
    }
    // the tables seen from above, lengthwise: a body under a sheet
    double tw = s == "reanimStolPereliv" ? w * 0.42 : w * 0.9, tx = s == "reanimStolPereliv" ? w * 0.05 : w * 0.05;
    // With the transfusion stand the table takes only 0.05w to 0.47w, which leaves the right half
    // free for the stand. Sheet, head and stain are all placed from tx and tw, so they narrow with
    // it.
    box(cr, tx, h * 0.02, tw, h * 0.96, {0.5, 0.55, 0.54}, 8, 2);
    cairo_move_to(cr, tx + tw * 0.15, h * 0.2);
    cairo_curve_to(cr, tx + tw * 0.05, h * 0.5, tx + tw * 0.2, h * 0.9, tx + tw * 0.5, h * 0.92);
    cairo_curve_to(cr, tx + tw * 0.8, h * 0.9, tx + tw * 0.95, h * 0.5, tx + tw * 0.85, h * 0.2);
    cairo_close_path(cr);
    fillShaded(cr, {0.72, 0.74, 0.7}, h * 0.2, h * 0.92, 1.2, 0.6);
    strokeInk(cr, 1.5);
    blob(cr, tx + tw / 2, h * 0.12, tw * 0.22, tw * 0.25, {0.55, 0.58, 0.5}, 1.5);  // head
    glow(cr, tx + tw / 2, h * 0.45, tw * 0.3, col::blood, 0.5);
    if (s == "reanimStolPereliv") {  // the transfusion stand with blood bags and tubes
        capsule(cr, w * 0.75, h * 0.05, w * 0.75, h * 0.95, 3, col::metal);
        for (int i = 0; i < 2; ++i) {
            box(cr, w * (0.58 + 0.2 * i), h * 0.08, w * 0.15, h * 0.18, {0.55, 0.1, 0.1}, 8, 2);
            cairo_move_to(cr, w * (0.65 + 0.2 * i), h * 0.26);
            // Each tube starts at the lower edge of its bag, 0.08h + 0.18h = 0.26h, and both end
            // at the same point on the body, at 0.05w + 0.7 * 0.42w, about 0.344w.
            cairo_curve_to(cr, w * 0.6, h * 0.5, w * 0.5, h * 0.3, tx + tw * 0.7, h * 0.4);
            setColor(cr, col::blood);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

// The drawing functions are local to this source file, so this is how they are reached from
// outside. Each is entered under the name of the object it draws.
void registerHospitalObjects(Registry& r) {
    r["gorshokHospital"] = &gorshokHospital;
    r["znakElementsPuzzle"] = &znakElements;
    r["doorHospital"] = &doorHospital;
    r["doorKozel"] = &doorKozel;
    // hospChair, zanaves, element and reanimTable serve several names and tell them apart by
    // comparing or cutting up the subject. A name changed here must also be changed inside them,
    // or the object would silently take another variant's look.
    for (const char* k : {"stulHospital1", "stulHospital2", "stulPrisonTalk"}) r[k] = &hospChair;
    for (const char* k : {"zanavesAir", "zanavesEarth", "zanavesWater", "zanavesFire"}) r[k] = &zanaves;
    r["zubi"] = &zubi;
    r["kartinaDayNight"] = &kartinaDayNight;
    r["divanHospital"] = &divanHospital;
    r["divanRat"] = &divanRat;
    r["radiator"] = &radiator;
    r["brainCrusher"] = &brainCrusher;
    r["ratNumbers"] = &ratNumbers;
    r["holodNumber"] = &holodNumber;
    r["holodHospital"] = &holodHospital;
    r["operatStol"] = &operatStol;
    r["soska"] = &soska;
    r["fonHolodHospital"] = &fonHolodHospital;
    r["vannaDeath"] = &vannaDeath;
    r["clockHospital"] = &clockHospital;
    r["timeVanna"] = &timeVanna;
    r["bigClockHospital"] = &bigClockHospital;
    // Both hands come from one function that does not look at the subject, so any difference in
    // shape comes from the size of their canvases.
    r["strelkaHour"] = &strelka;
    r["strelkaMinutes"] = &strelka;
    r["clockButton"] = &clockButton;
    r["clockSwitch"] = &clockSwitch;
    for (const char* k : {"fireElement", "waterElement", "airElement", "groundElement"}) r[k] = &element;
    r["puzzleElement"] = &puzzleElement;
    r["puzzleElementFon"] = &puzzleElementFon;
    r["pressProhod"] = &pressProhod;
    for (const char* k : {"reanimStol", "reanimStolPereliv", "reanimInstrTable", "reanimDressTable"}) r[k] = &reanimTable;
}

}  // namespace assetgen
