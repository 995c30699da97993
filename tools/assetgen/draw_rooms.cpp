// Background sheets (the room's floor, walls and door openings), the
// darkness mask and the full-screen blood.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

// The side fixes how an Opening's span is read: a and b run along x for Top and Bottom, and along
// y for Left and Right. drawBackground tests for Top, then Bottom, and handles the other two in
// one shared branch, so a new value added here would be drawn there as Right.
enum Side { Top, Bottom, Left, Right };
// a must be less than b, because widths are taken as b - a and passed straight to cairo
// rectangles. In the "four" layout the top opening runs from -50 to 51, so it is 101 units wide
// and sits half a unit right of centre.
struct Opening {
    Side side;
    double a, b;  // span along the wall, design units from the centre
};
// Positions are offsets from the middle of the sheet with y growing downwards, so top and left are
// negative while bottom and right are positive. The area between an inner face and the sheet's
// edge becomes wall. The four sizes have no default and must be set by specFor; the strings may
// stay empty, which selects the fallback drawing for floor and wall and no fixtures at all.
struct RoomSpec {
    double top, bottom, left, right;  // inner faces of the walls, from the centre
    std::vector<Opening> doors;
    std::string floor, wall, fixtures;
    RGB floorColor, wallColor;
    bool frontDoor = false, barrier = false;
};

// Builds the description in three passes: layout gives the geometry and doors, room gives the
// general materials, and file may then replace those materials. The passes must stay in this
// order, since the last match wins. Each layout name listed in registerRooms has a branch here,
// and a new one needs both, because nothing else fills in the wall positions.
RoomSpec specFor(const std::string& layout, const std::string& room, const std::string& file) {
    RoomSpec s;
    // Sets the whole geometry in one call so that a branch cannot leave one of the four walls
    // unset. The door list arrives by value and is moved into the spec, which avoids a second
    // copy.
    auto set = [&s](double t, double b, double l, double r, std::vector<Opening> d) {
        s.top = t;
        s.bottom = b;
        s.left = l;
        s.right = r;
        s.doors = std::move(d);
    };
    if (layout == "four" || layout == "fourFront") {
        set(-192, 264, -400, 400, {{Top, -50, 51}, {Bottom, -60, 51}, {Left, -20, 60}, {Right, -20, 60}});
        // Both layouts share one set of measurements; the flag alone tells them apart, and
        // drawBackground uses it to fill the top doorway with a closed door.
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
    // Materials keyed by room name. The floor and wall strings must match the names tested in
    // floorArea and wallFace. "concrete" has no test in either and reaches their final else
    // branches on purpose of that fallthrough, so a misspelt name would also come out looking like
    // concrete.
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
    // The comparison is by text, as room is a std::string. An unknown room matches nothing and
    // leaves floor and wall empty, which again ends in the fallback branches.
    for (const Look& l : looks)
        if (room == l.room) {
            s.floor = l.floor;
            s.wall = l.wall;
            s.floorColor = shade(l.f, 0.85);
            s.wallColor = shade(l.w, 0.85);
        }
    // Each hospital room has a floor, walls and fixtures of its own (the prison's
    // rooms are drawn on these sheets too).
    struct Ward { const char* file; const char* floor; const char* wall; const char* fixtures; RGB f, w; };
    static const Ward wards[] = {
        {"fonHospitalPrihogka.png", "terrazzo", "paint", "reception", {0.27, 0.26, 0.23}, {0.30, 0.38, 0.32}},
        {"fonHospitalHall.png", "lino", "hospital", "hall", {0.34, 0.37, 0.34}, {0.36, 0.44, 0.40}},
        {"fonHospitalOperate.png", "smalltiles", "tilesfull", "theatre", {0.42, 0.46, 0.46}, {0.46, 0.50, 0.50}},
        {"fonHospitalVanna.png", "hex", "tiles", "pipes", {0.26, 0.34, 0.36}, {0.28, 0.40, 0.40}},
        {"fonHospitalProhod.png", "runner", "paint", "tubes", {0.30, 0.31, 0.28}, {0.32, 0.34, 0.26}},
        {"fonHospitalReanim.png", "rubber", "panels", "monitors", {0.16, 0.24, 0.25}, {0.40, 0.42, 0.42}},
    };
    // The key is the complete file name with its extension, so renaming a sheet means changing its
    // entry too; otherwise it keeps the general look chosen above and loses its fixtures, which
    // are set nowhere else. Files outside the table pass through unchanged.
    for (const Ward& k : wards)
        if (file == k.file) {
            s.floor = k.floor;
            s.wall = k.wall;
            s.fixtures = k.fixtures;
            s.floorColor = shade(k.f, 0.85);
            s.wallColor = shade(k.w, 0.85);
        }
    return s;
}

// Lays boards of width ph over the rectangle, letting them overrun its edges and relying on the
// clip to trim them. Vertical boards run the full height in one piece, and parquet is ignored for
// them. Horizontal rows are cut into lengths: random for planks, a fixed 3 * ph for parquet, so
// the 24-unit parquet has blocks 72 long.
void planks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c, double ph, bool vertical,
            bool parquet) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    if (vertical) {
        for (double x = x0; x < x1; x += ph) {
            RGB k = shade(c, rng.range(0.8, 1.15));
            cairo_rectangle(cr, x, y0, ph, y1 - y0);
            fillShaded(cr, k, y0, y1, 1.2, 0.6);
            // Drops any outline still current after the fill, so that the board's rectangle cannot
            // be joined to the line drawn next. Where an outline is wanted, the code calls
            // strokeInk at this point instead.
            cairo_new_path(cr);
            line(cr, x, y0, x, y1, col::ink, 2, 0.8);
        }
    } else {
        for (double y = y0; y < y1; y += ph) {
            // Each row starts up to 200 units left of the area, so the end joints of neighbouring
            // rows do not line up. Starting left rather than right also means no gap can open at
            // x0.
            double x = x0 - rng.range(0, 200);
            while (x < x1) {
                double len = parquet ? ph * 3 : rng.range(160, 380);
                RGB k = shade(c, rng.range(0.78, 1.12));
                cairo_rectangle(cr, x, y, len, ph);
                fillShaded(cr, k, y, y + ph, 1.15, 0.8);
                cairo_new_path(cr);
                for (int g = 0; g < 3; ++g) {  // grain
                    // Keeps the grain 3 units off both long edges, which needs ph to be more than
                    // 6. With 24-unit boards the start falls between 3 and 21.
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

void tiles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c, double size, bool checker) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    // The darkened base colour is painted over the whole clip first and becomes the grout: each
    // tile is inset by 1.5 on every side, so 3 units of the base stay visible between neighbours.
    setColor(cr, shade(c, 0.45));
    cairo_paint(cr);
    int i = 0;
    for (double y = y0; y < y1; y += size, ++i) {
        int j = 0;
        for (double x = x0; x < x1; x += size, ++j) {
            // The parity of row plus column picks the darker squares: (0,0) keeps the base colour,
            // (0,1) and (1,0) are darkened, (1,1) keeps it again. The random variation on the next
            // line is applied on top, so two squares of the same kind still differ.
            RGB k = checker && ((i + j) % 2) ? shade(c, 0.7) : c;
            k = shade(k, rng.range(0.88, 1.08));
            roundRectPath(cr, x + 1.5, y + 1.5, size - 3, size - 3, 2);
            fillShaded(cr, k, y, y + size, 1.18, 0.82);
            cairo_new_path(cr);
            // About one tile in twenty gets a crack made of four short random steps. It is stroked
            // before the next tile is laid, so where it wanders right or down into later tiles
            // they cover it.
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

// Paints a flat base and then soft spots centred inside the rectangle, about half in d and half in
// a lighter c. The clip holds only until the restore at the end: callers that go on drawing over
// this base are not clipped by it, and their marks may overhang the rectangle slightly.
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

// The dark mottled base shows through as joints. Rows are 70 high with stones 64 high, leaving 6
// units between rows, and each stone is likewise drawn 6 narrower than the width it takes up. Rows
// start at a random offset to the left so the upright joints are staggered.
void flags(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    mottled(cr, rng, x0, y0, x1, y1, shade(c, 0.5), shade(c, 0.3), 10);
    for (double y = y0; y < y1; y += 70) {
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

// Terrazzo: chips of stone in a pale cement, cut into squares by brass strips.
void terrazzo(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    mottled(cr, rng, x0, y0, x1, y1, c, shade(c, 0.75), 40);
    // One chip for each 60 square units keeps the density the same at any size: an area of 600 by
    // 600 gets 6000. Two chips in three are mixed towards stone and the third towards rust.
    for (int i = 0; i < int((x1 - x0) * (y1 - y0) / 60); ++i)
        blob(cr, rng.range(x0, x1), rng.range(y0, y1), rng.range(0.8, 2.4), rng.range(0.8, 2),
             shade(mix(c, i % 3 ? col::stone : col::rust, 0.5), rng.range(0.5, 1.4)), 0);
    // The strips are drawn after the chips so that they lie unbroken on top. They repeat every 120
    // units in both directions, but start 40 in from the left and 30 down, so the first column and
    // row are cut short.
    for (double x = x0 + 40; x < x1; x += 120) line(cr, x, y0, x, y1, shade(col::brass, 0.8), 2.5, 0.75);
    for (double y = y0 + 30; y < y1; y += 120) line(cr, x0, y, x1, y, shade(col::brass, 0.8), 2.5, 0.75);
    for (int i = 0; i < 10; ++i)  // worn hollows and old stains
        glow(cr, rng.range(x0, x1), rng.range(y0, y1), rng.range(30, 80), {0.06, 0.05, 0.03}, 0.35);
}

// Small hexagonal mosaic tiles, a few fallen out.
void hexTiles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    setColor(cr, shade(c, 0.4));
    cairo_paint(cr);
    // Spacing for hexagons standing on a point with radius r: neighbours in a row are r times the
    // square root of 3 apart, about 19.05, and rows are 1.5 r apart, which is 16.5. The outlines
    // use r - 1.5, or 9.5, so a thin line of the dark bed remains between tiles. Changing r alone
    // keeps the mosaic fitting together.
    const double r = 11, dx = r * std::sqrt(3.0), dy = r * 1.5;
    int row = 0;
    // Both loops run past the far edges so that partly visible tiles are still drawn there, and
    // the clip trims them. Odd rows shift by half a tile to nest into the row above.
    for (double y = y0; y < y1 + r; y += dy, ++row)
        for (double x = x0 + (row % 2) * dx / 2; x < x1 + dx; x += dx) {
            // A single draw decides two things: below 0.02 the tile is missing, from 0.02 to 0.12
            // it is a paler one, and above that it has the normal colour. So about one tile in
            // fifty is gone and one in ten is pale.
            double u = rng.uniform();
            if (u < 0.02) continue;  // a tile gone, the dark bed showing
            cairo_move_to(cr, x + (r - 1.5) * std::cos(kPi / 6), y + (r - 1.5) * std::sin(kPi / 6));
            for (int k = 1; k < 6; ++k)
                cairo_line_to(cr, x + (r - 1.5) * std::cos(kPi / 6 + k * kPi / 3), y + (r - 1.5) * std::sin(kPi / 6 + k * kPi / 3));
            cairo_close_path(cr);
            setColor(cr, shade(u < 0.12 ? shade(c, 1.35) : c, rng.range(0.85, 1.1)));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// A worn rubber runner down the middle of a corridor, linoleum either side.
void runner(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    planks(cr, rng, x0, y0, x1, y1, shade(c, 0.9), 46, true, false);
    // The strip is at most 240 wide and otherwise takes 60 percent of the area, leaving boards on
    // both sides. A sheet 400 or more wide gets the full 120 either side of the middle, while the
    // 130-wide bottom opening of "hospProhod" gets 39, so the strip narrows where it passes
    // through.
    double mid = (x0 + x1) / 2, half = std::min(120.0, (x1 - x0) * 0.3);
    cairo_rectangle(cr, mid - half, y0, 2 * half, y1 - y0);
    setColor(cr, {0.10, 0.11, 0.10});
    cairo_fill(cr);
    for (double y = y0 + 6; y < y1; y += 12) line(cr, mid - half + 6, y, mid + half - 6, y, {0.16, 0.17, 0.15}, 3, 0.8);
    line(cr, mid - half, y0, mid - half, y1, col::ink, 3);
    line(cr, mid + half, y0, mid + half, y1, col::ink, 3);
    for (int i = 0; i < 14; ++i)  // scuffs worn pale by trolleys
        glow(cr, mid + rng.range(-half, half), rng.range(y0, y1), rng.range(10, 26), {0.5, 0.5, 0.44}, 0.14);
}

// Studded rubber sheeting, seamed in wide panels.
void rubber(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    mottled(cr, rng, x0, y0, x1, y1, c, shade(c, 0.6), 30);
    // Studs sit on a 16-unit grid with every second row shifted by 8. The rows start 8 down, so
    // dividing by 16 gives 0.5, 1.5, 2.5 and so on, and the truncation stays well away from a
    // whole number. The smaller dark blob placed slightly right and down leaves a light crescent
    // at each stud's upper left.
    for (double y = y0 + 8; y < y1; y += 16)
        for (double x = x0 + 8 + (int((y - y0) / 16) % 2) * 8; x < x1; x += 16) {
            blob(cr, x, y, 3, 3, shade(c, 1.25), 0);
            blob(cr, x + 0.8, y + 0.8, 2.2, 2.2, shade(c, 0.7), 0);
        }
    for (double x = x0 + 150; x < x1; x += 220) line(cr, x, y0, x, y1, col::ink, 2.5, 0.7);
}

void grass(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, RGB c) {
    mottled(cr, rng, x0, y0, x1, y1, c, {0.16, 0.12, 0.08}, 120);
    // The number of blades is fixed and does not follow the area, so a larger rectangle looks
    // thinner. Each blade rises 3 to 9 units from its base, which means those near y0 can stick
    // out above the rectangle.
    for (int i = 0; i < 2500; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1);
        RGB k = shade(mix(c, col::bile, rng.range(0, 0.35)), rng.range(0.6, 1.4));
        line(cr, x, y, x + rng.range(-3, 3), y - rng.range(3, 9), k, 1.1, 0.7);
    }
}

// Paints the face from (0, 0) to (W, h), so the caller must have the wall's top left corner at the
// origin and clip to the face. The branches lay down the material; the shading, skirting and mould
// after them are common to all walls, except that the fence has no skirting. A name without a
// branch is drawn as concrete.
void wallFace(cairo_t* cr, Rng& rng, const RoomSpec& s, double W, double h) {
    RGB c = s.wallColor;
    if (s.wall == "wallpaper") {
        cairo_rectangle(cr, 0, 0, W, h);
        fillShaded(cr, c, 0, h, 1.05, 0.7);
        cairo_new_path(cr);
        for (double x = 0; x < W; x += 24) {
            line(cr, x, 0, x, h, shade(c, 1.25), 5, 0.25);
            // Motifs repeat every 26 units down the wall, and every second column is lowered by
            // 13, half a step, to give a staggered pattern. The loop stops 20 short of the foot,
            // where the skirting board will go.
            for (double y = 12; y < h - 20; y += 26) {
                setColor(cr, shade(c, 0.75), 0.6);
                ellipsePath(cr, x + 12, y + (int(x / 24) % 2) * 13, 3, 5);
                cairo_fill(cr);
            }
        }
        for (int i = 0; i < 7; ++i) {  // damp streaks running down the paper
            double x = rng.range(0, W), y = rng.range(0, h * 0.3), len = rng.range(h * 0.3, h * 0.8);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + len);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.06, 0.02, 0.5);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.06, 0.02, 0);
            cairo_set_source(cr, g);
            cairo_rectangle(cr, x, y, rng.range(6, 16), len);
            cairo_fill(cr);
            // cairo_set_source takes its own reference, so releasing ours after the fill frees the
            // gradient at the right time. Every gradient in these functions needs this matching
            // destroy, or it leaks once per drawing.
            cairo_pattern_destroy(g);
        }
        for (int i = 0; i < 3; ++i) {  // a torn patch where the paper came away
            double x = rng.range(20, W - 60), y = rng.range(h * 0.25, h * 0.6), pw = rng.range(18, 40), ph = rng.range(14, 30);
            cairo_move_to(cr, x, y);
            // The pw / 2 terms cancel, so the patch is centred on (x, y). The outline starts at
            // that centre and goes through ten ragged points from 36 to 360 degrees; closing it
            // leads back to the centre and leaves a notch between 0 and 36 degrees.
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
        // The upper 35 percent is plain and the rest is tiled: a face 200 high has tiles from 70
        // down. The tiles go on afterwards in their own clip, and the ink line then covers the
        // join between the two.
        cairo_rectangle(cr, 0, 0, W, h * 0.35);
        fillShaded(cr, shade(c, 0.85), 0, h * 0.35, 1.0, 0.8);
        cairo_new_path(cr);
        tiles(cr, rng, 0, h * 0.35, W, h, c, s.wall == "tiles" ? 22 : 32, false);
        line(cr, 0, h * 0.35, W, h * 0.35, col::ink, 3, 0.7);
    } else if (s.wall == "tilesfull") {  // white tiles floor to ceiling
        tiles(cr, rng, 0, 0, W, h, c, 20, false);
    } else if (s.wall == "paint") {  // gloss paint: a dark dado below, pale distemper above, peeling
        cairo_rectangle(cr, 0, 0, W, h * 0.45);
        fillShaded(cr, shade(mix(c, col::paper, 0.45), 0.95), 0, h * 0.45, 1.05, 0.8);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h * 0.45, W, h * 0.55);
        fillShaded(cr, c, h * 0.45, h, 1.2, 0.75);
        cairo_new_path(cr);
        line(cr, 0, h * 0.45, W, h * 0.45, shade(c, 0.45), 4, 0.9);
        for (int i = 0; i < 9; ++i) {  // flakes where the paint came away
            double x = rng.range(0, W), y = rng.range(h * 0.3, h * 0.85), fw = rng.range(8, 26);
            ellipsePath(cr, x, y, fw, fw * rng.range(0.3, 0.6));
            setColor(cr, shade(col::stone, 0.8), 0.8);
            cairo_fill_preserve(cr);
            strokeInk(cr, 0.8, 0.5);
        }
    } else if (s.wall == "panels") {  // washable wall panels with their joints
        cairo_rectangle(cr, 0, 0, W, h);
        fillShaded(cr, c, 0, h, 1.1, 0.75);
        cairo_new_path(cr);
        for (double x = 0; x < W; x += 64) {
            line(cr, x, 0, x, h, shade(c, 0.5), 2, 0.8);
            line(cr, x + 2, 0, x + 2, h, shade(c, 1.3), 1, 0.4);
        }
        line(cr, 0, h * 0.62, W, h * 0.62, shade(c, 0.5), 6, 0.8);  // the bumper rail
    } else if (s.wall == "bricks") {
        setColor(cr, shade(c, 0.4));
        cairo_rectangle(cr, 0, 0, W, h);
        cairo_fill(cr);
        int row = 0;
        // Odd rows start at -25, half of the 50-unit spacing, which staggers the joints without
        // leaving a hole at the left edge. Bricks of 46 by 18 in cells of 50 by 22 leave 4 units
        // of the dark base as mortar.
        for (double y = 0; y < h; y += 22, ++row)
            for (double x = (row % 2) * -25.0; x < W; x += 50) {
                roundRectPath(cr, x + 2, y + 2, 46, 18, 3);
                fillShaded(cr, shade(c, rng.range(0.75, 1.15)), y, y + 22, 1.2, 0.7);
                cairo_new_path(cr);
            }
    } else if (s.wall == "planksv") {
        planks(cr, rng, 0, 0, W, h, c, 34, true, false);
        for (double x = 60; x < W; x += 190) capsule(cr, x, 0, x + 60, h, 9, shade(c, 0.8));
    } else if (s.wall == "fence") {
        mottled(cr, rng, 0, 0, W, h, {0.06, 0.08, 0.06}, {0.1, 0.14, 0.08}, 60);
        // Pickets are 20 wide with an 8-unit gap through which the dark background shows. Their
        // tips vary by 6 units around 18 percent of the height. The two rails are drawn after the
        // loop so that they cross in front of the pickets.
        for (double x = 0; x < W; x += 28) {
            double top = h * 0.18 + rng.range(-6, 6);
            cairo_move_to(cr, x + 3, h);
            cairo_line_to(cr, x + 3, top + 8);
            cairo_line_to(cr, x + 13, top);
            cairo_line_to(cr, x + 23, top + 8);
            cairo_line_to(cr, x + 23, h);
            cairo_close_path(cr);
            fillShaded(cr, shade(c, rng.range(0.8, 1.1)), top, h, 1.2, 0.6);
            strokeInk(cr, 1.5);
        }
        box(cr, 0, h * 0.35, W, 10, shade(c, 0.8), 2, 1.5);
        box(cr, 0, h * 0.75, W, 10, shade(c, 0.8), 2, 1.5);
    } else {  // concrete
        mottled(cr, rng, 0, 0, W, h, c, shade(c, 0.7), 80);
        for (double x = 0; x < W; x += 120) line(cr, x, 0, x, h, col::ink, 2, 0.5);
    }
    // darker towards the ceiling; skirting board at the foot
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    // Black fades from 0.75 at the ceiling to 0.1 at 60 percent of the height and to nothing at
    // the foot. It is laid over the finished material but before the skirting and mould, so those
    // two keep their full colour, as do the fixtures drawn later.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, W, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The board starts 4 units before the wall and ends 4 after it, which puts its end outlines
    // outside the face, where the caller's clip removes them.
    if (s.wall != "fence") box(cr, -4, h - 10, W + 8, 10, shade(s.floorColor, 0.7), 1, 1.5);
    // mould in the accent colour
    for (int i = 0; i < 4; ++i) glow(cr, rng.range(0, W), rng.range(h * 0.2, h), rng.range(15, 45), col::bileDark, 0.5);
}

// What hangs on a hospital room's back wall, kept clear of its doorway: (W, h) is the
// wall's face, `clear` says whether a span of it is free of doors.
void fixtures(cairo_t* cr, Rng& rng, const RoomSpec& s, double W, double h,
              const std::vector<std::pair<double, double>>& doorways) {
    auto clear = [&](double x0, double x1) {
        // A span is refused if it comes within 24 units of a doorway: for one from 400 to 510,
        // anything overlapping 376 to 534. The margin leaves room for the door frame, which
        // reaches 8 units beyond the opening. The return after the loop also keeps spans more than
        // 8 units from both ends of the wall.
        for (auto [a, b] : doorways)
            if (x1 > a - 24 && x0 < b + 24) return false;
        return x0 > 8 && x1 < W - 8;
    };
    // places for things along the wall, each `span` wide, `n` of them at most
    auto spots = [&](double span, int n, double from) {
        std::vector<double> out;
        // The step is 2.4 to 3.4 spans, so 90-unit boards stand 216 to 306 apart and cannot
        // overlap. A place that is refused is skipped and not tried again nearby, so the result
        // can hold fewer than n entries, or none, and callers must not count on a fixture being
        // there. All positions are drawn before the caller's loop body starts.
        for (double x = from; x + span < W && int(out.size()) < n; x += span * 2.4 + rng.range(0, span))
            if (clear(x, x + span)) out.push_back(x);
        return out;
    };
    auto lamp = [&](double x, double y) {
        glow(cr, x, y + 10, 70, {0.9, 0.9, 0.75}, 0.22);
        box(cr, x - 10, y - 3, 20, 6, col::iron, 1, 1);
        cairo_move_to(cr, x - 14, y + 14);
        cairo_line_to(cr, x - 6, y + 2);
        cairo_line_to(cr, x + 6, y + 2);
        cairo_line_to(cr, x + 14, y + 14);
        cairo_close_path(cr);
        fillShaded(cr, {0.7, 0.72, 0.62}, y, y + 14, 1.3, 0.7);
        strokeInk(cr, 1.2);
    };
    // Fades from opacity a at y to nothing at the foot of the wall, so a streak that begins higher
    // is longer and fades more slowly. y has to be less than h for the rectangle to have a height.
    auto streak = [&](double x, double y, RGB k, double a) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, k.r, k.g, k.b, a);
        cairo_pattern_add_color_stop_rgba(g, 1, k.r, k.g, k.b, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x, y, rng.range(4, 10), h - y);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    };
    if (s.fixtures == "reception") {
        for (double x : spots(90, 2, 40)) {  // notice boards, their papers curling
            box(cr, x, h * 0.22, 90, h * 0.34, {0.40, 0.30, 0.20}, 2, 2);
            for (int i = 0; i < 5; ++i) {
                double px = x + 8 + rng.range(0, 60), py = h * 0.25 + rng.range(0, h * 0.2);
                // Moving the origin to the paper's corner makes it turn about that corner. The pin
                // is drawn after the restore in unturned coordinates, but only 4 right and 2 down
                // from the pivot, so it still lands on the paper at the largest tilt of 0.2
                // radians.
                cairo_save(cr);
                cairo_translate(cr, px, py);
                cairo_rotate(cr, rng.range(-0.2, 0.2));
                box(cr, 0, 0, rng.range(14, 24), rng.range(16, 22), shade(col::paper, rng.range(0.8, 1.1)), 0.5, 0.8);
                cairo_restore(cr);
                blob(cr, px + 4, py + 2, 1.5, 1.5, col::blood, 0);
            }
        }
        for (double x : spots(30, 2, W * 0.6)) {  // a painted cross, faded
            // Both bars are put in one path and filled once. Two separate fills at 0.6 opacity
            // would make the square where they cross darker than the arms.
            cairo_rectangle(cr, x + 10, h * 0.2, 10, 30);
            cairo_rectangle(cr, x, h * 0.2 + 10, 30, 10);
            setColor(cr, shade(col::blood, 1.2), 0.6);
            cairo_fill(cr);
        }
        for (double x : spots(20, 3, 20)) lamp(x + 10, h * 0.08);
        for (int i = 0; i < 6; ++i) streak(rng.range(0, W), rng.range(0, h * 0.3), {0.12, 0.10, 0.05}, 0.45);
    } else if (s.fixtures == "hall") {
        capsule(cr, 0, h * 0.6, W, h * 0.6, 3.5, col::metal, 1.2);  // the handrail and its brackets
        for (double x = 30; x < W; x += 110) capsule(cr, x, h * 0.6, x, h * 0.68, 2, col::iron, 1);
        for (double x : spots(20, 4, 60)) lamp(x + 10, h * 0.1);
    } else if (s.fixtures == "theatre") {
        for (double x : spots(110, 1, W * 0.12)) {  // the viewing box for the films, glowing
            box(cr, x, h * 0.15, 110, h * 0.4, col::iron, 3, 2);
            cairo_rectangle(cr, x + 6, h * 0.15 + 6, 98, h * 0.4 - 12);
            setColor(cr, {0.72, 0.80, 0.82});
            cairo_fill(cr);
            glow(cr, x + 55, h * 0.35, 90, {0.7, 0.85, 0.9}, 0.3);
            for (int k = 0; k < 2; ++k) {  // a film of ribs on it
                double fx = x + 12 + k * 48;
                cairo_rectangle(cr, fx, h * 0.15 + 10, 38, h * 0.4 - 20);
                setColor(cr, {0.16, 0.2, 0.22}, 0.85);
                cairo_fill(cr);
                for (int r = 0; r < 5; ++r) {
                    // Ribs are spaced by 5 percent of the wall height. With y pointing down, the
                    // angles from 1.15 pi to 1.85 pi cover the upper part of a circle, so each rib
                    // arches upwards.
                    double ry = h * 0.2 + 10 + r * (h * 0.05);
                    cairo_arc(cr, fx + 19, ry + 14, 15, kPi * 1.15, kPi * 1.85);
                    setColor(cr, {0.75, 0.8, 0.8}, 0.7);
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke(cr);
                }
            }
        }
        for (double x : spots(70, 2, W * 0.5)) {  // gas outlets: three valves, their colour bands
            box(cr, x, h * 0.3, 70, 26, col::metal, 3, 1.5);
            // The colours go by position: k spaces the valves at 14, 35 and 56 within the 70-unit
            // box, and the same colour is reused for the hose below. Hoses grow by 12 each, giving
            // ends at 60, 72 and 84 below the top of the box.
            const RGB bands[] = {{0.2, 0.3, 0.6}, {0.85, 0.85, 0.82}, {0.2, 0.2, 0.2}};
            for (int k = 0; k < 3; ++k) {
                blob(cr, x + 14 + k * 21, h * 0.3 + 13, 7, 7, bands[k], 1.2);
                capsule(cr, x + 14 + k * 21, h * 0.3 + 26, x + 14 + k * 21, h * 0.3 + 60 + k * 12, 2.5, bands[k], 1);
            }
        }
        for (int i = 0; i < 3; ++i) splatter(cr, rng, rng.range(W * 0.2, W * 0.8), rng.range(h * 0.4, h * 0.8), 24, 10, 0.6);
    } else if (s.fixtures == "pipes") {
        for (double y : {h * 0.18, h * 0.26}) {  // two pipes along the wall, rusting
            capsule(cr, -4, y, W + 4, y, 5, shade(col::metal, 0.8), 1.5);
            for (double x = 40; x < W; x += 150) box(cr, x - 4, y - 7, 8, 14, col::iron, 1, 1);
        }
        for (double x : spots(14, 3, 50)) {  // drops to the fittings, with a valve wheel each
            // Each drop starts at the height of the lower pipe, 0.26 h, so it joins that pipe. If
            // the pipe heights in the loop above change, this start has to follow.
            capsule(cr, x + 7, h * 0.26, x + 7, h * 0.75, 4, shade(col::metal, 0.75), 1.2);
            blob(cr, x + 7, h * 0.55, 9, 9, col::rust, 1.5);
            line(cr, x - 2, h * 0.55, x + 16, h * 0.55, col::ink, 2);
            line(cr, x + 7, h * 0.55 - 9, x + 7, h * 0.55 + 9, col::ink, 2);
            streak(x + 4, h * 0.3, col::rust, 0.6);
        }
        for (int i = 0; i < 8; ++i) streak(rng.range(0, W), h * 0.28, col::rust, 0.4);
        for (int i = 0; i < 5; ++i) glow(cr, rng.range(0, W), rng.range(h * 0.5, h), rng.range(20, 40), col::bileDark, 0.6);
    } else if (s.fixtures == "tubes") {
        for (double x : spots(90, 2, 20)) {  // strip lights, one of them dead
            // Every light makes its own draw with a 60 percent chance of being lit, so both may
            // burn or both may be dead. The glow goes first so that the casing and tube are drawn
            // over it.
            bool on = rng.uniform() < 0.6;
            if (on) glow(cr, x + 45, h * 0.14, 90, {0.8, 0.9, 0.8}, 0.25);
            box(cr, x, h * 0.08, 90, 12, col::iron, 2, 1.2);
            capsule(cr, x + 6, h * 0.08 + 6, x + 84, h * 0.08 + 6, 3.5, on ? RGB{0.9, 0.95, 0.88} : RGB{0.35, 0.36, 0.34}, 0.8);
        }
        capsule(cr, 0, h * 0.32, W, h * 0.32, 3, col::iron, 1);  // a conduit
        for (double x : spots(36, 1, W * 0.55)) {  // the way-out sign: a green box, a running man's arrow
            box(cr, x, h * 0.22, 36, 20, {0.16, 0.42, 0.24}, 2, 1.2);
            glow(cr, x + 18, h * 0.22 + 10, 30, {0.3, 0.8, 0.4}, 0.2);
            arrow(cr, x + 8, h * 0.22 + 10, x + 28, h * 0.22 + 10, {0.8, 0.95, 0.8}, 2);
        }
        for (int i = 0; i < 10; ++i)  // scuffs along the dado where trolleys ran
            line(cr, rng.range(0, W), h * 0.7 + rng.range(-6, 6), rng.range(0, W), h * 0.72 + rng.range(-6, 6), col::ink, 1.5, 0.35);
    } else if (s.fixtures == "monitors") {
        for (double x : spots(80, 2, 30)) {  // monitors on brackets, one still tracing a pulse
            capsule(cr, x + 40, h * 0.05, x + 40, h * 0.18, 3, col::iron, 1);
            box(cr, x, h * 0.18, 80, 50, {0.14, 0.15, 0.15}, 4, 2);
            cairo_rectangle(cr, x + 6, h * 0.18 + 6, 68, 38);
            setColor(cr, {0.02, 0.06, 0.04});
            cairo_fill(cr);
            cairo_move_to(cr, x + 8, h * 0.18 + 26);
            // Six beats of 11 units: even ones dip to 34 and odd ones peak at 12 around the
            // baseline at 26. The last point is at x + 71, inside the screen, which ends at x +
            // 74. Each monitor that finds a place gets this same trace.
            for (int k = 0; k < 6; ++k) {
                double px = x + 8 + k * 11;
                cairo_line_to(cr, px + 4, h * 0.18 + 26);
                cairo_line_to(cr, px + 6, h * 0.18 + (k % 2 ? 12 : 34));
                cairo_line_to(cr, px + 8, h * 0.18 + 26);
            }
            setColor(cr, {0.4, 0.9, 0.5}, 0.9);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            glow(cr, x + 40, h * 0.18 + 25, 50, {0.3, 0.8, 0.4}, 0.15);
        }
        for (double x : spots(44, 3, W * 0.45)) {  // socket panels, cables hanging in loops
            box(cr, x, h * 0.5, 44, 22, {0.7, 0.7, 0.66}, 2, 1.2);
            for (int k = 0; k < 3; ++k) blob(cr, x + 9 + k * 13, h * 0.5 + 11, 3.5, 3.5, col::ink, 0);
            // The two control points lie at 0.95 h, but a curve like this reaches only three
            // quarters of the way to them. On a wall 200 high it hangs from 114, with controls at
            // 190, and its lowest point is 171.
            cairo_move_to(cr, x + 9, h * 0.5 + 14);
            cairo_curve_to(cr, x + 4, h * 0.95, x + 40, h * 0.95, x + 35, h * 0.5 + 14);
            setColor(cr, col::ink);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 3; ++i)  // scorch marks round the sockets
            glow(cr, rng.range(W * 0.4, W), rng.range(h * 0.45, h * 0.7), rng.range(14, 30), {0.05, 0.04, 0.03}, 0.7);
    }
}

// Serves both the whole room and the short pieces inside door openings, so a pattern starts afresh
// at the given corner and does not line up with the room's floor. "tiles", "smalltiles" and "lino"
// are one routine with different sizes and chequering. Unmatched names, "concrete" among them, get
// the mottled surface.
void floorArea(cairo_t* cr, Rng& rng, const RoomSpec& s, double x0, double y0, double x1, double y1) {
    RGB c = s.floorColor;
    if (s.floor == "planks") planks(cr, rng, x0, y0, x1, y1, c, 30, false, false);
    else if (s.floor == "parquet") planks(cr, rng, x0, y0, x1, y1, c, 24, false, true);
    else if (s.floor == "tiles") tiles(cr, rng, x0, y0, x1, y1, c, 44, true);
    else if (s.floor == "smalltiles") tiles(cr, rng, x0, y0, x1, y1, c, 28, false);
    else if (s.floor == "lino") tiles(cr, rng, x0, y0, x1, y1, c, 64, true);
    else if (s.floor == "flags") flags(cr, rng, x0, y0, x1, y1, c);
    else if (s.floor == "grass") grass(cr, rng, x0, y0, x1, y1, c);
    else if (s.floor == "terrazzo") terrazzo(cr, rng, x0, y0, x1, y1, c);
    else if (s.floor == "hex") hexTiles(cr, rng, x0, y0, x1, y1, c);
    else if (s.floor == "runner") runner(cr, rng, x0, y0, x1, y1, c);
    else if (s.floor == "rubber") rubber(cr, rng, x0, y0, x1, y1, c);
    else mottled(cr, rng, x0, y0, x1, y1, c, shade(c, 0.7), 160);
}

void wallTop(cairo_t* cr, double x, double y, double w, double h, RGB c) {
    // A layout whose inner face reaches the sheet's edge leaves no wall to draw, and the early
    // return skips it before the insets below would work on an empty rectangle.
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

// Layers go from the floor up: shadow, fringe, body, borders, wear. The fringe has to come before
// the body, because its threads reach 2 units under the edge and the body hides those ends,
// leaving 6 units showing.
void rug(cairo_t* cr, Rng& rng, double cx, double cy, double w, double h, RGB c) {
    shadow(cr, cx, cy + 4, w * 0.55, h * 0.55, 0.5);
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
        double t = i / 39.0, a = angle + bend * t;
        double px = x + std::cos(a) * len * t, py = y + std::sin(a) * len * t;
        setColor(cr, c, 0.45 * (1 - t) + 0.1);
        ellipsePath(cr, px + rng.range(-1.5, 1.5), py + rng.range(-1.5, 1.5), width * (1 - 0.6 * t), width * 0.7 * (1 - 0.6 * t));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {  // finger streaks in the trail
        // Uses the same bend as the trail so the streaks follow its curve. The offset is applied
        // at right angles to the direction, (-sin a, cos a), and stays within 60 percent of the
        // width to either side.
        double t = rng.range(0.1, 0.7), a = angle + bend * t, off = rng.range(-width, width) * 0.6;
        double px = x + std::cos(a) * len * t - std::sin(a) * off, py = y + std::sin(a) * len * t + std::cos(a) * off;
        line(cr, px, py, px + std::cos(a) * len * 0.2, py + std::sin(a) * len * 0.2, shade(c, 0.6), 1.2, 0.5);
    }
}

void cracks(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n) {
    for (int i = 0; i < n; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1), a = rng.range(0, 2 * kPi);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 6; ++k) {
            // The heading changes by at most 0.7 radians per step, so a crack wanders without
            // doubling back at once. Starting points lie inside the rectangle, but the six steps
            // may lead out of it.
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

// Must run between the floor and the walls: smears and cracks may stray under a wall, and the
// walls painted later hide that part. The room name is the same key specFor uses for materials,
// and top is the sheet position of the back wall's foot, not an offset from the centre.
void decor(cairo_t* cr, Rng& rng, const std::string& room, double W, double H, double top) {
    double cx = W / 2, cy = H / 2;
    if (room == "bedroom") rug(cr, rng, cx, cy + 40, 420, 250, {0.27, 0.10, 0.10});
    if (room == "hall") rug(cr, rng, cx, cy + 30, 520, 260, {0.16, 0.20, 0.24});
    if (room == "entrance") rug(cr, rng, cx, top + 70, 150, 90, {0.28, 0.18, 0.12});
    if (room == "bathroom" || room == "hosptile") {  // a floor drain, rust around it
        glow(cr, cx + 60, cy + 60, 40, col::rust, 0.4);
        blob(cr, cx + 60, cy + 60, 16, 16, col::iron, 2);
        // Five slots from 10 above to 10 below the middle, each 10 to either side. Their corners
        // are about 14.1 from the centre and so stay within the drain's radius of 16.
        for (int k = -2; k <= 2; ++k) line(cr, cx + 50, cy + 60 + k * 5, cx + 70, cy + 60 + k * 5, col::ink, 2);
    }
    if (room == "garden") {  // a trodden path from the gate
        // The path leaves the wall between cx - 40 and cx + 42, the same span as the top opening
        // of the "garden" layout, so it meets the gate. Moving that opening means changing these
        // two ends as well.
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

// Paints from back to front, and the order matters: floor and decor, the back wall with its
// fixtures, side walls over the floor's edges, openings cut into those walls, then dirt and
// shading over everything. The asset's subject selects the layout, its palette the materials and
// its name the special case. The helpers share c.rng by reference, so adding or removing one
// random draw changes what is painted after it.
void drawBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    const double W = c.w, H = c.h, cx = W / 2, cy = H / 2;
    RoomSpec s = specFor(c.asset.subject, c.asset.palette, c.asset.name);
    auto X = [&](double x) { return cx + x; };
    auto Y = [&](double y) { return cy + y; };
    setColor(cr, col::ink);
    cairo_paint(cr);
    // The floor covers the sheet's full width and runs to its bottom edge, as the walls will hide
    // the surplus. It starts 4 units above the foot of the back wall so that no background shows
    // at the join.
    floorArea(cr, c.rng, s, 0, Y(s.top) - 4, W, H);
    decor(cr, c.rng, c.asset.palette, W, H, Y(s.top));
    // the top wall's face, with its doorways
    double faceH = Y(s.top);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, faceH);
    cairo_clip(cr);
    wallFace(cr, c.rng, s, W, faceH);
    std::vector<std::pair<double, double>> doorways;
    // Only top openings cut through the face that carries the fixtures. They are converted to
    // sheet coordinates here because fixtures measures from the left edge of the wall.
    for (const Opening& o : s.doors)
        if (o.side == Top) doorways.push_back({X(o.a), X(o.b)});
    fixtures(cr, c.rng, s, W, faceH, doorways);
    cairo_restore(cr);
    shadow(cr, W / 2, faceH + 4, W * 0.6, 14, 0.6);
    RGB wallTopColor = s.wall == "fence" ? RGB{0.12, 0.16, 0.1} : s.wallColor;
    // side and bottom walls seen from above
    wallTop(cr, -3, faceH - 6, X(s.left) + 3, H - faceH + 9, wallTopColor);
    // The wall starts at the inner face and ends 3 units beyond the sheet, as does the left one in
    // mirror image, so the dark outer border falls outside the picture. Starting 6 above the foot
    // of the face closes the corner with the back wall.
    wallTop(cr, X(s.right), faceH - 6, W - X(s.right) + 3, H - faceH + 9, wallTopColor);
    // Comes after the side walls and spans the full width, so it covers their lower ends and forms
    // both corners.
    wallTop(cr, -3, Y(s.bottom), W + 6, H - Y(s.bottom) + 3, wallTopColor);
    if (s.wall == "fence" || s.floor == "grass") {  // hedges along the garden walls
        // The remainder of i by 3 shares the blobs out, twenty to each side: 0 is left, 1 right
        // and 2 bottom. The single value t places a blob along its wall, as y for the sides and as
        // x for the bottom, and the second draw pushes it outwards from the inner face.
        for (int i = 0; i < 60; ++i) {
            double t = c.rng.uniform();
            double x = i % 3 == 0 ? X(s.left) - c.rng.range(0, 40) : i % 3 == 1 ? X(s.right) + c.rng.range(0, 40) : t * W;
            double y = i % 3 == 2 ? Y(s.bottom) + c.rng.range(0, 30) : faceH + t * (H - faceH);
            blob(cr, x, y, c.rng.range(14, 30), c.rng.range(12, 24), shade(col::leaf, c.rng.range(0.6, 1.1)), 1.5);
        }
    }
    // Openings come after walls and hedges because they are not holes but paint laid on top: each
    // covers its piece of wall with darkness or with floor fading into it.
    for (const Opening& o : s.doors) {
        if (o.side == Top) {
            // The doorway is 110 high, measured up from the floor, but never comes closer than 6
            // to the top of the sheet. A face of 173 puts its top at 63; a face of 100 would give
            // -10 and is held at 6.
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
                // Each panel takes half the door's height less 18. For a height of 110 that is 37,
                // with panels at 10 to 47 and 65 to 102 below the top.
                for (int k = 0; k < 2; ++k) box(cr, x0 + 10, top + 10 + k * (faceH - top) / 2, x1 - x0 - 20, (faceH - top) / 2 - 18, shade(col::darkWood, 1.1), 2, 1.5);
                blob(cr, x1 - 14, (top + faceH) / 2, 5, 5, col::brass);
                glow(cr, (x0 + x1) / 2, top + 20, 30, col::bile, 0.2);
            }
        } else if (o.side == Bottom) {
            // The floor begins 2 units inside the room to cover the wall's dark edge, so it joins
            // the room's floor without a line. The gradient then darkens it from clear at the wall
            // to 0.95 black at the sheet's edge; its rectangle is taller than needed and the sheet
            // cuts it off.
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
            // The gradient must run from the room outwards, so its ends are swapped for the left
            // side: from x1 to x0 there, from x0 to x1 on the right. The passage is already a
            // little dark at the room and fully black at the edge of the sheet.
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
        // The counter is 40 deep, from 45 to 5 above the centre, and the glass stands 110 above
        // that. It runs across the whole sheet, side walls included, and so has to be drawn after
        // them.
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
    // One speck for each 900 square units, so a sheet of 900 by 700 gets 700 and the dirt looks
    // equally dense at any size.
    specks(cr, c.rng, W, H, int(W * H / 900), col::ink, 0.35, 1.6);
    // The inner circle gets the faint tint and the outer one is slightly larger than the half
    // diagonal. On a sheet of 800 by 600 the radii are 90 and 550 while a corner is 500 from the
    // centre, so corners come close to the full 0.8 black without reaching it. Painting this last
    // dims walls, doors and floor together.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy + 20, std::min(W, H) * 0.15, cx, cy, std::hypot(W, H) * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.65, 0.3, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Works from the width alone and puts the centre at (r, r), so the sheet has to be square. The
// paint is laid over what is already there, so the middle stays see-through only on a canvas that
// starts out transparent.
void drawMask(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = c.w / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
    // Pairs of distance and opacity in rising order. With r = 500 the middle is fully clear out to
    // 45 and fully dark from 290. Past the last stop cairo repeats the final colour, which keeps
    // the corners of the square opaque.
    const double stops[][2] = {{0, 0}, {0.09, 0.0}, {0.17, 0.3}, {0.25, 0.64}, {0.34, 0.88}, {0.45, 0.975}, {0.58, 1}, {1, 1}};
    for (auto& s : stops) cairo_pattern_add_color_stop_rgba(p, s[0], 0.01, 0.012, 0.01, s[1]);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Starts with a 0.55 wash, so on a transparent canvas whatever lies beneath the finished sheet
// still shows through between the splashes. The vignette comes last to darken the splashes and
// runs along with the wash.
void drawBloodScreen(Canvas& c) {
    cairo_t* cr = c.cr;
    setColor(cr, col::bloodDark, 0.55);
    cairo_paint(cr);
    for (int i = 0; i < 14; ++i)
        splatter(cr, c.rng, c.rng.range(0, c.w), c.rng.range(0, c.h * 0.8), c.rng.range(60, 200), 30, 0.85);
    for (int i = 0; i < 40; ++i) {  // runs
        double x = c.rng.range(0, c.w), y = c.rng.range(0, c.h * 0.5), len = c.rng.range(80, 400);
        // The run's lower end drifts by up to 4 units while the drop stays at x. The drop is 8
        // wide to each side, so it still covers that end.
        capsule(cr, x, y, x + c.rng.range(-4, 4), y + len, c.rng.range(3, 9), col::blood, 0);
        blob(cr, x, y + len, 8, 10, col::blood, 0);
    }
    vignette(cr, c.w, c.h, 0.3, 0.8);
}

}  // namespace

// The layouts share one drawing function, which works out which of them is meant from the asset's
// subject. These names therefore have to agree with the ones specFor tests.
void registerRooms(Registry& r) {
    for (const char* k : {"four", "fourFront", "garden", "attic", "cellar", "hospPrihogka", "hospOperate", "hospVanna",
                          "hospProhod", "hospReanim", "prisonTalk"})
        r[k] = &drawBackground;
    r["mask"] = &drawMask;
    r["bloodScreen"] = &drawBloodScreen;
}

}  // namespace assetgen
