// Background sheets (the room's floor, walls and door openings), the
// darkness mask and the full-screen blood.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

// The side fixes the axis an opening's span runs along: x for Top and Bottom, y for Left and
// Right. It also picks the branch in drawBackground that paints the opening.
enum Side { Top, Bottom, Left, Right };
// The span must run from the smaller to the larger value, since widths are taken as b - a. On side
// walls a is the upper end, because y grows downwards.
struct Opening {
    Side side;
    double a, b;  // span along the wall, design units from the centre
};
// Geometry comes from the layout name and materials from the room name, so one layout can be
// dressed as several rooms. Coordinates are relative to the canvas centre, which makes top and
// left negative.
struct RoomSpec {
    // These have no defaults, so every layout that reaches drawBackground needs a branch in
    // specFor that sets them.
    double top, bottom, left, right;  // inner faces of the walls, from the centre
    std::vector<Opening> doors;
    // Material names, matched as strings in floorArea and wallFace. Both send a name they do not
    // know to their plain mottled branch, which is also how "concrete" gets drawn.
    std::string floor, wall;
    RGB floorColor, wallColor;
    bool frontDoor = false, barrier = false;
};

// Runs two independent lookups: the if chain turns the layout into wall positions and openings,
// then the table turns the room into materials and colours. A new layout needs a branch here and
// an entry in registerRooms.
RoomSpec specFor(const std::string& layout, const std::string& room) {
    RoomSpec s;
    auto set = [&s](double t, double b, double l, double r, std::vector<Opening> d) {
        s.top = t;
        s.bottom = b;
        s.left = l;
        s.right = r;
        s.doors = std::move(d);
    };
    if (layout == "four" || layout == "fourFront") {
        set(-192, 264, -400, 400, {{Top, -50, 51}, {Bottom, -60, 51}, {Left, -20, 60}, {Right, -20, 60}});
        // Both layouts share the same geometry; the flag only makes drawBackground fill the Top
        // opening with a closed door.
        s.frontDoor = layout == "fourFront";
    } else if (layout == "garden") {
        set(-177, 306, -395, 395, {{Top, -40, 42}});
    } else if (layout == "attic" || layout == "cellar") {
        set(-177, 306, -395, 395, {});
    } else if (layout == "hospPrihogka") {
        set(-177, 303, -395, 395, {{Top, -55, 57}});
    } else if (layout == "hospOperate") {
        set(-177, 323, -471, 396, {{Right, 9, 96}});
    } else if (layout == "hospVanna") {
        set(-190, 323, -388, 474, {{Left, 12, 100}});
    } else if (layout == "hospProhod") {
        set(-205, 265, -236, 236, {{Top, -58, 59}, {Bottom, -66, 64}});
    } else if (layout == "hospReanim") {
        set(-205, 260, -383.5, 383.5, {{Bottom, -71.5, 64}});
    } else if (layout == "prisonTalk") {
        set(-300, 260, -323.5, 323.5, {{Bottom, -58.5, 55}});
        s.barrier = true;
    }
    struct Look { const char* room; const char* floor; const char* wall; RGB f, w; };
    static const Look looks[] = {
        {"bedroom", "planks", "wallpaper", {0.30, 0.22, 0.16}, {0.27, 0.25, 0.30}},
        {"hall", "parquet", "wallpaper", {0.33, 0.22, 0.14}, {0.30, 0.22, 0.20}},
        {"kitchen", "tiles", "tiles", {0.40, 0.30, 0.22}, {0.46, 0.42, 0.30}},
        {"bathroom", "smalltiles", "tiles", {0.30, 0.34, 0.36}, {0.34, 0.42, 0.46}},
        {"entrance", "planks", "wallpaper", {0.27, 0.20, 0.15}, {0.25, 0.27, 0.22}},
        {"garden", "grass", "fence", {0.18, 0.21, 0.13}, {0.24, 0.19, 0.14}},
        {"attic", "planks", "planksv", {0.28, 0.21, 0.15}, {0.22, 0.17, 0.13}},
        {"cellar", "flags", "bricks", {0.24, 0.23, 0.22}, {0.26, 0.23, 0.21}},
        {"hospital", "lino", "hospital", {0.34, 0.37, 0.34}, {0.36, 0.44, 0.40}},
        {"operating", "tiles", "hospital", {0.33, 0.38, 0.38}, {0.34, 0.42, 0.42}},
        {"hosptile", "tiles", "tiles", {0.30, 0.36, 0.35}, {0.40, 0.46, 0.44}},
        {"prison", "concrete", "concrete", {0.28, 0.29, 0.30}, {0.30, 0.32, 0.34}},
    };
    for (const Look& l : looks)
        if (room == l.room) {
            s.floor = l.floor;
            s.wall = l.wall;
            // Floor and wall go through the same factor, so the table holds the colours before
            // this common shading, and changing 0.85 shifts every listed room at once.
            s.floorColor = shade(l.f, 0.85);
            s.wallColor = shade(l.w, 0.85);
        }
    return s;
}

// Fills the rectangle with boards of width ph, either upright or in horizontal rows. The parquet
// flag matters only for rows, where it swaps random board lengths for a fixed three times ph, so
// 24 gives blocks 72 long.
void planks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c, double ph, bool vertical,
            bool parquet) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    // Boards start left of x0 and run past x1 and y1, so the clip is what keeps them inside the
    // rectangle.
    cairo_clip(cr);
    if (vertical) {
        for (double x = x0; x < x1; x += ph) {
            RGB k = shade(c, rng.range(0.8, 1.15));
            cairo_rectangle(cr, x, y0, ph, y1 - y0);
            fillShaded(cr, k, y0, y1, 1.2, 0.6);
            // Drops any path still current, so the board's rectangle cannot become part of the
            // seam's stroke.
            cairo_new_path(cr);
            line(cr, x, y0, x, y1, col::ink, 2, 0.8);
        }
    } else {
        for (double y = y0; y < y1; y += ph) {
            // The random start staggers the joints between rows. A parquet row shifted by 150
            // hides two whole 72-unit blocks and shows the third from 6 units before x0.
            double x = x0 - rng.range(0, 200);
            while (x < x1) {
                double len = parquet ? ph * 3 : rng.range(160, 380);
                RGB k = shade(c, rng.range(0.78, 1.12));
                cairo_rectangle(cr, x, y, len, ph);
                fillShaded(cr, k, y, y + ph, 1.15, 0.8);
                cairo_new_path(cr);
                for (int g = 0; g < 3; ++g) {  // grain
                    // Keeps grain 3 units off the seams where it starts; the far end may drift 2
                    // more, which still leaves it inside the board. The range needs ph above 6.
                    double gy = y + rng.range(3, ph - 3);
                    line(cr, x + 4, gy, x + len - 4, gy + rng.range(-2, 2), shade(k, 0.7), 0.8, 0.5);
                }
                line(cr, x, y, x, y + ph, col::ink, 2, 0.7);
                x += len;
            }
            line(cr, x0, y, x1, y, col::ink, 2.2, 0.75);
            line(cr, x0, y + 2, x1, y + 2, shade(c, 1.4), 1, 0.2);
        }
    }
    cairo_restore(cr);
}

// Lays square tiles over a dark base that shows through as grout. The grid starts at the
// rectangle's own corner, so a doorway strip does not continue the pattern of the room's floor.
void tiles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c, double size, bool checker) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    setColor(cr, shade(c, 0.45));
    // The paint is limited by the clip set above, so only this rectangle gets the grout colour.
    cairo_paint(cr);
    int i = 0;
    for (double y = y0; y < y1; y += size, ++i) {
        int j = 0;
        for (double x = x0; x < x1; x += size, ++j) {
            // Row and column indexes added together alternate like a chessboard: tile (0,1) is odd
            // and darker, tile (1,1) is even and keeps the base colour.
            RGB k = checker && ((i + j) % 2) ? shade(c, 0.7) : c;
            k = shade(k, rng.range(0.88, 1.08));
            // An inset of 1.5 on each side leaves a 3-unit joint between neighbours; a size of 44
            // gives a 41-unit tile.
            roundRectPath(cr, x + 1.5, y + 1.5, size - 3, size - 3, 2);
            fillShaded(cr, k, y, y + size, 1.18, 0.82);
            cairo_new_path(cr);
            // About one tile in twenty is cracked. The four segments may wander off the tile, and
            // tiles drawn later cover whatever strayed onto them.
            if (rng.uniform() < 0.05) {  // a crack
                double cx = x + rng.range(0, size), cy = y + rng.range(0, size);
                cairo_move_to(cr, cx, cy);
                for (int s = 0; s < 4; ++s) cairo_rel_line_to(cr, rng.range(-size / 3, size / 3), rng.range(-size / 3, size / 3));
                setColor(cr, col::ink, 0.6);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
}

// Paints a flat colour and breaks it up with soft blobs, about half in d and half in a shade of c.
// The clip matters because a blob centred near an edge reaches up to 60 units beyond it.
void mottled(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c, RGB d, int blobs) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    setColor(cr, c);
    cairo_paint(cr);
    for (int i = 0; i < blobs; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(10, 60);
        glow(cr, x, y, r, rng.uniform() < 0.5 ? d : shade(c, 1.25), 0.35);
    }
    cairo_restore(cr);
}

// The dark mottled base serves as the joints. Its clip is already restored when the stones are
// drawn, so the last stone in a row may extend past x1.
void flags(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    mottled(cr, rng, x0, y0, x1, y1, shade(c, 0.5), shade(c, 0.3), 10);
    for (double y = y0; y < y1; y += 70) {
        // The shift is never more than the narrowest stone, so the first stone always reaches x0
        // and no gap opens at the left edge.
        double x = x0 - rng.range(0, 60);
        while (x < x1) {
            double w = rng.range(60, 120);
            roundRectPath(cr, x + 3, y + 3, w - 6, 64, 8);
            fillShaded(cr, shade(c, rng.range(0.8, 1.15)), y, y + 70, 1.2, 0.7);
            strokeInk(cr, 2, 0.6);
            x += w;
        }
    }
}

// Earth patches go down first and the blades over them. The blade count is fixed, so a smaller
// area comes out denser.
void grass(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    mottled(cr, rng, x0, y0, x1, y1, c, {0.16, 0.12, 0.08}, 120);
    for (int i = 0; i < 2500; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1);
        RGB k = shade(mix(c, col::bile, rng.range(0, 0.35)), rng.range(0.6, 1.4));
        // Subtracting from y makes the blade grow upwards from its root.
        line(cr, x, y, x + rng.range(-3, 3), y - rng.range(3, 9), k, 1.1, 0.7);
    }
}

// Paints the top wall as seen from the front, from the canvas origin to width W and height h. Some
// details overrun that area, and the caller's clip cuts them off at the floor line. The shading,
// skirting and mould at the end are laid over whichever material was chosen.
void wallFace(cairo_t* cr, Rng& rng, const RoomSpec& s, double W, double h) {
    RGB c = s.wallColor;
    if (s.wall == "wallpaper") {
        cairo_rectangle(cr, 0, 0, W, h);
        fillShaded(cr, c, 0, h, 1.05, 0.7);
        cairo_new_path(cr);
        for (double x = 0; x < W; x += 24) {
            line(cr, x, 0, x, h, shade(c, 1.25), 5, 0.25);
            for (double y = 12; y < h - 20; y += 26) {
                setColor(cr, shade(c, 0.75), 0.6);
                // Odd columns drop by 13, half the 26-unit row step, so the motifs interlock: the
                // column at x = 24 is shifted and the one at x = 48 is not.
                ellipsePath(cr, x + 12, y + (int(x / 24) % 2) * 13, 3, 5);
                cairo_fill(cr);
            }
        }
        for (int i = 0; i < 7; ++i) {  // damp streaks running down the paper
            double x = rng.range(0, W), y = rng.range(0, h * 0.3), len = rng.range(h * 0.3, h * 0.8);
            // The gradient spans exactly this streak's length, so each one fades to nothing at its
            // own lower end, whatever its size.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + len);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.06, 0.02, 0.5);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.06, 0.02, 0);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, x, y, rng.range(6, 16), len);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        for (int i = 0; i < 3; ++i) {  // a torn patch where the paper came away
            double x = rng.range(20, W - 60), y = rng.range(h * 0.25, h * 0.6), pw = rng.range(18, 40), ph = rng.range(14, 30);
            cairo_move_to(cr, x, y);
            for (int k = 1; k <= 10; ++k) {
                double a = 2 * kPi * k / 10;
                cairo_line_to(cr, x + pw / 2 + std::cos(a) * pw / 2 * rng.range(0.7, 1.1) - pw / 2,
                              y + std::sin(a) * ph / 2 * rng.range(0.7, 1.1));
            }
            cairo_close_path(cr);
            setColor(cr, {0.30, 0.27, 0.22}, 0.9);
            cairo_fill_preserve(cr);
            strokeInk(cr, 1, 0.4);
        }
    } else if (s.wall == "tiles" || s.wall == "hospital") {
        // The top 35 percent stays plain and tiling covers the rest down to the floor; the ink
        // line drawn last hides the join.
        cairo_rectangle(cr, 0, 0, W, h * 0.35);
        fillShaded(cr, shade(c, 0.85), 0, h * 0.35, 1.0, 0.8);
        cairo_new_path(cr);
        tiles(cr, rng, 0, h * 0.35, W, h, c, s.wall == "tiles" ? 22 : 32, false);
        line(cr, 0, h * 0.35, W, h * 0.35, col::ink, 3, 0.7);
    } else if (s.wall == "bricks") {
        setColor(cr, shade(c, 0.4));
        cairo_rectangle(cr, 0, 0, W, h);
        cairo_fill(cr);
        int row = 0;
        for (double y = 0; y < h; y += 22, ++row)
            for (double x = (row % 2) * -25.0; x < W; x += 50) {
                roundRectPath(cr, x + 2, y + 2, 46, 18, 3);
                fillShaded(cr, shade(c, rng.range(0.75, 1.15)), y, y + 22, 1.2, 0.7);
                cairo_new_path(cr);
            }
    } else if (s.wall == "planksv") {
        planks(cr, rng, 0, 0, W, h, c, 34, true, false);
        // Slanted braces over the upright boards, each leaning 60 units to the right by the time
        // it reaches the foot.
        for (double x = 60; x < W; x += 190) capsule(cr, x, 0, x + 60, h, 9, shade(c, 0.8));
    } else if (s.wall == "fence") {
        mottled(cr, rng, 0, 0, W, h, {0.06, 0.08, 0.06}, {0.1, 0.14, 0.08}, 60);
        for (double x = 0; x < W; x += 28) {
            double top = h * 0.18 + rng.range(-6, 6);
            // A paling 20 units wide with its point 8 above the shoulders. On a 28-unit step this
            // leaves 8-unit gaps through which the dark backdrop shows.
            cairo_move_to(cr, x + 3, h);
            cairo_line_to(cr, x + 3, top + 8);
            cairo_line_to(cr, x + 13, top);
            cairo_line_to(cr, x + 23, top + 8);
            cairo_line_to(cr, x + 23, h);
            cairo_close_path(cr);
            fillShaded(cr, shade(c, rng.range(0.8, 1.1)), top, h, 1.2, 0.6);
            strokeInk(cr, 1.5);
        }
        // The rails come after the palings so that they lie across the front of them.
        box(cr, 0, h * 0.35, W, 10, shade(c, 0.8), 2, 1.5);
        box(cr, 0, h * 0.75, W, 10, shade(c, 0.8), 2, 1.5);
    } else {  // concrete
        mottled(cr, rng, 0, 0, W, h, c, shade(c, 0.7), 80);
        for (double x = 0; x < W; x += 120) line(cr, x, 0, x, h, col::ink, 2, 0.5);
    }
    // darker towards the ceiling; skirting board at the foot
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, W, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A fence stands outdoors and gets no skirting. The board starts at -4 and is 8 wider than the
    // wall, which pushes its end outlines off the canvas.
    if (s.wall != "fence") box(cr, -4, h - 10, W + 8, 10, shade(s.floorColor, 0.7), 1, 1.5);
    // mould in the accent colour
    for (int i = 0; i < 4; ++i) glow(cr, rng.range(0, W), rng.range(h * 0.2, h), rng.range(15, 45), col::bileDark, 0.5);
}

// Maps the floor material to a painter. It draws the main floor and also the strips inside the
// side and bottom openings, so a material added here shows up in both.
void floorArea(cairo_t* cr, Rng& rng, const RoomSpec& s, double x0, double y0, double x1, double y1) {
    RGB c = s.floorColor;
    if (s.floor == "planks") planks(cr, rng, x0, y0, x1, y1, c, 30, false, false);
    else if (s.floor == "parquet") planks(cr, rng, x0, y0, x1, y1, c, 24, false, true);
    else if (s.floor == "tiles") tiles(cr, rng, x0, y0, x1, y1, c, 44, true);
    else if (s.floor == "smalltiles") tiles(cr, rng, x0, y0, x1, y1, c, 28, false);
    else if (s.floor == "lino") tiles(cr, rng, x0, y0, x1, y1, c, 64, true);
    else if (s.floor == "flags") flags(cr, rng, x0, y0, x1, y1, c);
    else if (s.floor == "grass") grass(cr, rng, x0, y0, x1, y1, c);
    else mottled(cr, rng, x0, y0, x1, y1, c, shade(c, 0.7), 160);
}

// Draws a wall's upper surface as a dark rim, a diagonal gradient inside it and a faint inner
// line.
void wallTop(cairo_t* cr, double x, double y, double w, double h, RGB c) {
    // A wall face beyond the canvas edge gives a size of zero or less. With a canvas 800 wide and
    // left at -471, the left wall's width is 400 - 471 + 3 = -68, so nothing is drawn.
    if (w <= 0 || h <= 0) return;
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, shade(c, 0.28));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
    RGB a = shade(c, 0.5), b = shade(c, 0.32);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeInk(cr, 2, 0.8);
    cairo_rectangle(cr, x + 6, y + 6, w - 12, h - 12);
    setColor(cr, shade(c, 0.75), 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void rug(cairo_t* cr, Rng& rng, double cx, double cy, double w, double h, RGB c) {
    shadow(cr, cx, cy + 4, w * 0.55, h * 0.55, 0.5);
    // The fringe goes down before the body, which then covers the inner 2 units of each thread and
    // leaves 6 sticking out.
    for (double x = cx - w / 2 + 4; x < cx + w / 2 - 2; x += 6) {  // fringe
        line(cr, x, cy - h / 2 - 6, x + rng.range(-1, 1), cy - h / 2 + 2, col::bone, 1.5, 0.6);
        line(cr, x, cy + h / 2 - 2, x + rng.range(-1, 1), cy + h / 2 + 6, col::bone, 1.5, 0.6);
    }
    roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, 6);
    fillShaded(cr, c, cy - h / 2, cy + h / 2, 1.1, 0.7);
    strokeInk(cr, 2);
    roundRectPath(cr, cx - w / 2 + 12, cy - h / 2 + 12, w - 24, h - 24, 4);
    setColor(cr, shade(c, 1.5), 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy, w * 0.22, h * 0.25);
    setColor(cr, shade(c, 1.35), 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i)  // worn patches
        glow(cr, cx + rng.range(-w / 2, w / 2) * 0.8, cy + rng.range(-h / 2, h / 2) * 0.8, rng.range(10, 30), {0.6, 0.55, 0.45}, 0.18);
}

// A dried drag mark of blood: a pool where it started, a curving, thinning trail.
void smear(cairo_t* cr, Rng& rng, double x, double y, double len, double angle, double width) {
    RGB c = mix(col::blood, col::bloodDark, 0.7);
    splatter(cr, rng, x, y, width * 2.2, 8, 0.45);
    double bend = rng.range(-0.6, 0.6);
    for (int i = 0; i < 40; ++i) {
        // Dividing by 39 makes the last of the 40 steps land exactly on t = 1. The angle turns
        // with t, which is what bends the trail.
        double t = i / 39.0, a = angle + bend * t;
        double px = x + std::cos(a) * len * t, py = y + std::sin(a) * len * t;
        setColor(cr, c, 0.45 * (1 - t) + 0.1);
        // The dab shrinks to 40 percent of its size by the end, so a width of 10 finishes at 4,
        // while the opacity above falls from 0.55 to 0.1.
        ellipsePath(cr, px + rng.range(-1.5, 1.5), py + rng.range(-1.5, 1.5), width * (1 - 0.6 * t), width * 0.7 * (1 - 0.6 * t));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {  // finger streaks in the trail
        double t = rng.range(0.1, 0.7), a = angle + bend * t, off = rng.range(-width, width) * 0.6;
        // The offset runs along (-sin a, cos a), perpendicular to the trail, so streaks lie side
        // by side within its width.
        double px = x + std::cos(a) * len * t - std::sin(a) * off, py = y + std::sin(a) * len * t + std::cos(a) * off;
        line(cr, px, py, px + std::cos(a) * len * 0.2, py + std::sin(a) * len * 0.2, shade(c, 0.6), 1.2, 0.5);
    }
}

// Each crack is a six-step random walk whose heading turns by at most 0.7 radians a step, so it
// wanders without doubling back sharply.
void cracks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n) {
    for (int i = 0; i < n; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1), a = rng.range(0, 2 * kPi);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 6; ++k) {
            a += rng.range(-0.7, 0.7);
            x += std::cos(a) * rng.range(6, 16);
            y += std::sin(a) * rng.range(6, 16);
            cairo_line_to(cr, x, y);
        }
        setColor(cr, col::ink, 0.55);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

// Adds what belongs to the room name rather than the layout. It runs after the floor and before
// the walls, so anything reaching under a wall gets covered.
void decor(cairo_t* cr, Rng& rng, const std::string& room, double W, double H, double top) {
    double cx = W / 2, cy = H / 2;
    if (room == "bedroom") rug(cr, rng, cx, cy + 40, 420, 250, {0.27, 0.10, 0.10});
    if (room == "hall") rug(cr, rng, cx, cy + 30, 520, 260, {0.16, 0.20, 0.24});
    if (room == "entrance") rug(cr, rng, cx, top + 70, 150, 90, {0.28, 0.18, 0.12});
    if (room == "bathroom" || room == "hosptile") {  // a floor drain, rust around it
        glow(cr, cx + 60, cy + 60, 40, col::rust, 0.4);
        blob(cr, cx + 60, cy + 60, 16, 16, col::iron, 2);
        for (int k = -2; k <= 2; ++k) line(cr, cx + 50, cy + 60 + k * 5, cx + 70, cy + 60 + k * 5, col::ink, 2);
    }
    if (room == "garden") {  // a trodden path from the gate
        // The path's upper end spans cx - 40 to cx + 42, the same as the Top opening of the garden
        // layout; move both together.
        cairo_move_to(cr, cx - 40, top);
        cairo_curve_to(cr, cx - 60, top + 120, cx + 40, top + 220, cx - 10, H * 0.8);
        cairo_line_to(cr, cx + 60, H * 0.8);
        cairo_curve_to(cr, cx + 110, top + 220, cx + 10, top + 120, cx + 42, top);
        cairo_close_path(cr);
        setColor(cr, {0.20, 0.15, 0.10}, 0.55);
        cairo_fill(cr);
    }
    bool bloody = room == "bathroom" || room == "hospital" || room == "operating" || room == "hosptile" ||
                  room == "prison" || room == "kitchen" || room == "cellar";
    if (bloody)
        for (int i = 0; i < 4; ++i)
            smear(cr, rng, rng.range(W * 0.2, W * 0.8), rng.range(top + 30, H * 0.85), rng.range(60, 160),
                  rng.range(0, 2 * kPi), rng.range(5, 10));
    if (room == "hospital" || room == "operating")  // drag marks of a trolley
        for (int k = 0; k < 2; ++k) line(cr, W * 0.15, H * (0.55 + 0.05 * k), W * 0.85, H * (0.5 + 0.05 * k), col::ink, 2, 0.25);
    cracks(cr, rng, W * 0.1, top + 10, W * 0.9, H * 0.9, room == "prison" || room == "cellar" ? 14 : 6);
}

// Builds the sheet back to front: floor, decoration, top wall, side and bottom walls, openings,
// barrier, then dirt and shading over everything. Openings are not holes; they are repainted on
// top of finished walls, so they must follow them. All steps draw from the same c.rng, so an added
// or moved random call changes the details of later ones.
void drawBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    const double W = c.w, H = c.h, cx = W / 2, cy = H / 2;
    RoomSpec s = specFor(c.asset.subject, c.asset.palette);
    auto X = [&](double x) { return cx + x; };
    auto Y = [&](double y) { return cy + y; };
    setColor(cr, col::ink);
    cairo_paint(cr);
    // Starting 4 units above the wall's foot leaves no seam, as the wall face is painted over the
    // overlap.
    floorArea(cr, c.rng, s, 0, Y(s.top) - 4, W, H);
    decor(cr, c.rng, c.asset.palette, W, H, Y(s.top));
    // the top wall's face, with its doorways
    double faceH = Y(s.top);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, faceH);
    cairo_clip(cr);
    wallFace(cr, c.rng, s, W, faceH);
    cairo_restore(cr);
    shadow(cr, W / 2, faceH + 4, W * 0.6, 14, 0.6);
    RGB wallTopColor = s.wall == "fence" ? RGB{0.12, 0.16, 0.1} : s.wallColor;
    // side and bottom walls seen from above
    wallTop(cr, -3, faceH - 6, X(s.left) + 3, H - faceH + 9, wallTopColor);
    wallTop(cr, X(s.right), faceH - 6, W - X(s.right) + 3, H - faceH + 9, wallTopColor);
    // Drawn after the side walls, so it covers their lower ends and makes the bottom corners.
    wallTop(cr, -3, Y(s.bottom), W + 6, H - Y(s.bottom) + 3, wallTopColor);
    if (s.wall == "fence" || s.floor == "grass") {  // hedges along the garden walls
        // The index modulo 3 deals 20 bushes each to the left, right and bottom walls. For side
        // walls t gives the height, for the bottom wall the position across.
        for (int i = 0; i < 60; ++i) {
            double t = c.rng.uniform();
            double x = i % 3 == 0 ? X(s.left) - c.rng.range(0, 40) : i % 3 == 1 ? X(s.right) + c.rng.range(0, 40) : t * W;
            double y = i % 3 == 2 ? Y(s.bottom) + c.rng.range(0, 30) : faceH + t * (H - faceH);
            blob(cr, x, y, c.rng.range(14, 30), c.rng.range(12, 24), shade(col::leaf, c.rng.range(0.6, 1.1)), 1.5);
        }
    }
    for (const Opening& o : s.doors) {
        if (o.side == Top) {
            // Doorways are 110 units high, but their top stays at least 6 below the canvas edge.
            // On a canvas 600 high with the wall at -192, faceH is 108, and 108 - 110 = -2 becomes
            // 6.
            double x0 = X(o.a), x1 = X(o.b), top = std::max(6.0, faceH - 110);
            cairo_rectangle(cr, x0 - 8, top - 8, x1 - x0 + 16, faceH - top + 8);
            fillShaded(cr, col::darkWood, top - 8, faceH, 1.3, 0.6);
            strokeInk(cr, 2);
            cairo_rectangle(cr, x0, top, x1 - x0, faceH - top);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, faceH);
            cairo_pattern_add_color_stop_rgb(p, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.07, 0.06);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            if (s.frontDoor) {  // the house's front door, shut and heavy
                box(cr, x0 + 2, top + 2, x1 - x0 - 4, faceH - top - 2, shade(col::darkWood, 1.3), 2, 2);
                // Two stacked panels, one per half of the door. With 102 units of height they
                // begin 10 and 61 below the top and are each 33 high.
                for (int k = 0; k < 2; ++k) box(cr, x0 + 10, top + 10 + k * (faceH - top) / 2, x1 - x0 - 20, (faceH - top) / 2 - 18, shade(col::darkWood, 1.1), 2, 1.5);
                blob(cr, x1 - 14, (top + faceH) / 2, 5, 5, col::brass);
                glow(cr, (x0 + x1) / 2, top + 20, 30, col::bile, 0.2);
            }
        } else if (o.side == Bottom) {
            // Beginning 2 units inside the room paints over the wall's outlined edge, so floor and
            // passage join. The gradient that follows darkens towards the canvas edge.
            floorArea(cr, c.rng, s, X(o.a), Y(s.bottom) - 2, X(o.b), H);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, Y(s.bottom), 0, H);
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.95);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, X(o.a), Y(s.bottom) - 2, o.b - o.a, H);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        } else {
            bool left = o.side == Left;
            double x0 = left ? 0 : X(s.right) - 2, x1 = left ? X(s.left) + 2 : W;
            floorArea(cr, c.rng, s, x0, Y(o.a), x1, Y(o.b));
            // The start and end swap with the side, so the lighter stop is at the room and full
            // black at the canvas edge in both cases.
            cairo_pattern_t* p = cairo_pattern_create_linear(left ? x1 : x0, 0, left ? x0 : x1, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.3);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, x0, Y(o.a), x1 - x0, o.b - o.a);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    if (s.barrier) {  // the visiting room's counter and glass across the room
        // The counter is 40 units deep, just above the centre, with glass rising 110 from its back
        // edge. It spans the full width and is painted over the side walls.
        double y0 = Y(-45), y1 = Y(-5);
        box(cr, 0, y0, W, y1 - y0, shade(col::iron, 1.2), 2, 2);
        cairo_rectangle(cr, 0, y0 - 110, W, 110);
        setColor(cr, col::glass, 0.18);
        cairo_fill(cr);
        for (double x = 20; x < W; x += 48) line(cr, x, y0 - 110, x, y0, col::iron, 5);
        line(cr, 0, y0 - 110, W, y0 - 110, col::iron, 8);
        for (double x = 60; x < W; x += 140) {  // booth dividers
            box(cr, x, y0 - 100, 8, 100, col::iron, 1, 1.5);
        }
    }
    // stains, dirt and a sickly tint; darker towards the edges
    for (int i = 0; i < 7; ++i)
        glow(cr, c.rng.range(W * 0.15, W * 0.85), c.rng.range(faceH + 20, H * 0.9), c.rng.range(20, 60),
             i % 3 ? RGB{0.05, 0.04, 0.03} : col::bileDark, 0.35);
    // Scales the speck count with the area to keep the density equal between sheets: 800 by 600
    // gives 533.
    specks(cr, c.rng, W, H, int(W * H / 900), col::ink, 0.35, 1.6);
    // The outer radius exceeds half the diagonal, so corners stay short of the darkest stop. At
    // 800 by 600 it is 550, while the corners are 500 from the centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy + 20, std::min(W, H) * 0.15, cx, cy, std::hypot(W, H) * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.65, 0.3, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Paints a near-black layer that is clear in the middle and solid outside. The centre and radius
// both come from the width, so the canvas is expected to be square.
void drawMask(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = c.w / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
    // Pairs of radius fraction and opacity, in ascending order. With a width of 1000 the hole is
    // fully clear to 45 units from the centre and solid from 290. The corners lie beyond the
    // circle and take the last stop.
    const double stops[][2] = {{0, 0}, {0.09, 0.0}, {0.17, 0.3}, {0.25, 0.64}, {0.34, 0.88}, {0.45, 0.975}, {0.58, 1}, {1, 1}};
    for (auto& s : stops) cairo_pattern_add_color_stop_rgba(p, s[0], 0.01, 0.012, 0.01, s[1]);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Layers a translucent wash, splatters in the upper 80 percent and runs that start in the upper
// half. The vignette comes last so that it darkens all of them.
void drawBloodScreen(Canvas& c) {
    cairo_t* cr = c.cr;
    setColor(cr, col::bloodDark, 0.55);
    cairo_paint(cr);
    for (int i = 0; i < 14; ++i)
        splatter(cr, c.rng, c.rng.range(0, c.w), c.rng.range(0, c.h * 0.8), c.rng.range(60, 200), 30, 0.85);
    for (int i = 0; i < 40; ++i) {  // runs
        double x = c.rng.range(0, c.w), y = c.rng.range(0, c.h * 0.5), len = c.rng.range(80, 400);
        capsule(cr, x, y, x + c.rng.range(-4, 4), y + len, c.rng.range(3, 9), col::blood, 0);
        // A rounded drop closes the run; its size hides the sideways drift of up to 4 units at the
        // lower end.
        blob(cr, x, y + len, 8, 10, col::blood, 0);
    }
    vignette(cr, c.w, c.h, 0.3, 0.8);
}

}  // namespace

// Ties asset names to their painters. The room keys repeat the layout names specFor tests, and all
// of them share drawBackground, which tells them apart by the asset's subject.
void registerRooms(Registry& r) {
    for (const char* k : {"four", "fourFront", "garden", "attic", "cellar", "hospPrihogka", "hospOperate", "hospVanna",
                          "hospProhod", "hospReanim", "prisonTalk"})
        r[k] = &drawBackground;
    r["mask"] = &drawMask;
    r["bloodScreen"] = &drawBloodScreen;
}

}  // namespace assetgen
