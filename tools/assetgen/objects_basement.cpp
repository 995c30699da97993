// The basement's objects: the skeleton, the box of tiles and its close-up, the
// stairs.
#include <cmath>
#include <string>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

void skelet(C& c) {
    cairo_t* cr = c.cr;
    // The body lies on its side: y is the line of the spine, and the other bones are placed
    // relative to it.
    double w = c.w, h = c.h, y = h * 0.6;
    shadow(cr, w / 2, h * 0.85, w * 0.45, 8);
    capsule(cr, w * 0.3, y, w * 0.62, y, 3, col::bone);  // spine
    for (int i = 0; i < 5; ++i) {
        double x = w * (0.34 + 0.05 * i);
        // Cairo's angles grow towards positive y, so this arc from 18 to 162 degrees hangs below
        // the spine.
        cairo_arc(cr, x, y, 12, kPi * 0.1, kPi * 0.9);
        setColor(cr, col::ink);
        cairo_set_line_width(cr, 4.5);
        // The path is kept for a second, narrower stroke: 4.5 of ink under 2.5 of bone leaves a 1
        // pixel outline on each side.
        cairo_stroke_preserve(cr);
        setColor(cr, col::bone);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    blob(cr, w * 0.66, y, 8, 10, col::bone, 1.5);  // pelvis
    capsule(cr, w * 0.68, y - 4, w * 0.9, y - 12, 2.5, col::bone);
    capsule(cr, w * 0.68, y + 4, w * 0.92, y + 10, 2.5, col::bone);
    capsule(cr, w * 0.35, y - 6, w * 0.28, y - 26, 2.2, col::bone);
    capsule(cr, w * 0.35, y + 6, w * 0.45, y + 28, 2.2, col::bone);
    // Only frame 1 has the skull; otherwise a dark smudge marks its place.
    if (c.frame == 1) skullGlyph(cr, w * 0.2, y - 4, 40);
    else glow(cr, w * 0.2, y, 12, col::ink, 0.6);
}

void kvadratPuzzle(C& c) {  // tile faces 1..5: pips and a numeral
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 4, 4, w - 8, h - 8, col::stone, 8, 2.5);
    roundRectPath(cr, 12, 12, w - 24, h - 24, 5);
    fillShaded(cr, shade(col::stone, 0.8), 12, h - 12, 0.8, 1.2);
    strokeInk(cr, 1.5);
    static const char* roman[5] = {"I", "II", "III", "IV", "V"};
    // The frame number indexes the table directly, so it must be 1 to 5.
    text(cr, roman[c.frame - 1], w / 2, h * 0.38, 30, col::bone, true, true);
    // Centres the row whatever the count: 2 pips lie at -7 and 7, 3 pips at -14, 0 and 14.
    for (int i = 0; i < c.frame; ++i) blob(cr, w / 2 + (i - (c.frame - 1) / 2.0) * 14, h * 0.72, 4.5, 4.5, col::blood, 1);
}

void puzzlePodvalSmall(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.92, w * 0.45, 6);
    box(cr, w * 0.05, h * 0.35, w * 0.9, h * 0.55, col::wood, 4, 2);
    woodGrain(cr, c.rng, w * 0.05, h * 0.35, w * 0.9, h * 0.55, col::wood, 6);
    // Frame 1 is the locked box, frame 2 the open one with the eye inside, and any other frame the
    // open box left empty.
    if (c.frame == 1) {
        box(cr, w * 0.04, h * 0.22, w * 0.92, h * 0.16, shade(col::wood, 1.1), 4, 2);  // lid
        // Each tile is 0.1 of the width on a pitch of 0.15, which leaves gaps of 0.05.
        for (int i = 0; i < 5; ++i) box(cr, w * (0.15 + 0.15 * i), h * 0.48, w * 0.1, h * 0.22, col::stone, 2, 1.5);
        padlock(cr, w / 2, h * 0.82, 14, false);
    } else {
        interior(cr, w * 0.1, h * 0.38, w * 0.8, h * 0.18, 2);
        box(cr, w * 0.05, 0, w * 0.9, h * 0.3, shade(col::wood, 0.9), 4, 2);  // lid open
        if (c.frame == 2) eyeGlyph(cr, w / 2, h * 0.44, 40, true);
    }
}

void podvalLestnica(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.4, 5);
    capsule(cr, w * 0.22, 2, w * 0.22, h * 0.97, 5, col::wood);
    capsule(cr, w * 0.78, 2, w * 0.78, h * 0.97, 5, col::wood);
    // Spacing is in pixels, so a taller picture gets more rungs, not wider gaps. With h = 100 they
    // fall at 16, 40, 64 and 88; the limit keeps the last one off the bottom edge.
    for (double y = 16; y < h - 6; y += 24) capsule(cr, w * 0.22, y, w * 0.78, y, 3.5, shade(col::wood, 1.1));
    glow(cr, w / 2, 0, w * 0.6, {0.6, 0.6, 0.5}, 0.25);
}

// Reads no frame number, so every frame comes out with the same layout.
void puzzlePodval(C& c) {  // the box's close-up with the five tile places
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 6, 6, w - 12, h - 12, col::wood, 18, 4);
    woodGrain(cr, c.rng, 6, 6, w - 12, h - 12, col::wood, 30);
    box(cr, 30, 30, w - 60, h - 60, shade(col::wood, 0.8), 10, 2);
    // Pixel offsets from the picture's centre, which do not scale with its size. Places 1 to 5 run
    // left to right, with 2 and 4 raised 161 pixels above the others.
    const double pos[5][2] = {{-225, 162}, {-100, 1}, {-1, 162}, {100, 1}, {225, 162}};
    for (int i = 0; i < 5; ++i) {
        double x = w / 2 + pos[i][0], y = h / 2 + pos[i][1];
        // The hole is 92 by 100, so subtracting half of each centres it on the place. The numeral
        // at y - 62 then sits 12 pixels above its upper edge.
        interior(cr, x - 46, y - 50, 92, 100, 6);
        text(cr, std::to_string(i + 1), x, y - 62, 16, col::bone, true, true, 0.8);
    }
    text(cr, "I", w / 2 - 62, 70, 34, col::bile, true, true);  // the order: I, then on to V
    arrow(cr, w / 2 - 36, 70, w / 2 + 36, 70, col::bile, 4);
    text(cr, "V", w / 2 + 62, 70, 34, col::bile, true, true);
    // The two loops pair up into the four corners, 40 pixels in from each side.
    for (double x : {40.0, w - 40})
        for (double y : {40.0, h - 40}) bolt(cr, x, y, 7);
}

}  // namespace

// The first tile key is longer than its function's name, so searching for one will not always find
// the other.
void registerBasementObjects(Registry& r) {
    r["skelet"] = &skelet;
    r["kvadratPuzzlePodval"] = &kvadratPuzzle;
    r["puzzlePodvalSmall"] = &puzzlePodvalSmall;
    r["podvalLestnica"] = &podvalLestnica;
    r["puzzlePodval"] = &puzzlePodval;
}

}  // namespace assetgen
