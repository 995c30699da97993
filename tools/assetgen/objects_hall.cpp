// The hall's objects: the chest, the armchairs, the sofa, the picture, the
// television and its eye, the tall cupboard.
#include <cmath>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

void sunduk(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, top = h * 0.45;
    shadow(cr, w / 2, h * 0.94, w * 0.46, 8);
    if (c.frame >= 2) {  // open: the lid stands up behind
        box(cr, w * 0.06, h * 0.08, w * 0.88, top - h * 0.06, shade(col::wood, 0.8), 8, 2);
        interior(cr, w * 0.1, top, w * 0.8, h * 0.16, 2);
        if (c.frame == 2) itemGlyph(cr, c.rng, "icoRuchkaHolodilnika", w / 2, top + h * 0.08, 50);
    } else {
        cairo_move_to(cr, w * 0.06, top + h * 0.08);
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
        cairo_curve_to(cr, w * 0.6, h * 0.6, w * 0.4, h * 0.74, w * 0.25, h * 0.52);
        setColor(cr, {0.06, 0.05, 0.05});
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) blob(cr, w * rng.range(0.28, 0.72), h * rng.range(0.55, 0.68), 5, 4, {0.75, 0.72, 0.62}, 1);
        if (state == 2) itemGlyph(cr, rng, "icoPodvalKey", w * 0.5, h * 0.6, 44);
    }
}

void kreslo(C& c) { armchair(c.cr, c.rng, c.w, c.h, col::cloth, c.frame); }

void kreslo2(C& c) { armchair(c.cr, c.rng, c.w, c.h, {0.24, 0.22, 0.26}, 1); }

void divan(C& c) {  // a sofa along the wall, seen from above
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h / 2, w * 0.5, h * 0.5, 0.5);
    box(cr, w * 0.02, h * 0.02, w * 0.32, h * 0.96, shade(col::cloth, 0.85), 14, 2);  // back
    box(cr, w * 0.04, h * 0.02, w * 0.94, h * 0.12, shade(col::cloth, 0.9), 12, 2);   // arms
    box(cr, w * 0.04, h * 0.86, w * 0.94, h * 0.12, shade(col::cloth, 0.9), 12, 2);
    for (int i = 0; i < 3; ++i) box(cr, w * 0.3, h * (0.14 + 0.24 * i), w * 0.64, h * 0.23, shade(col::cloth, 1.15), 10, 2);
    glow(cr, w * 0.6, h * 0.6, 20, col::bloodDark, 0.5);
}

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
    cairo_new_path(cr);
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
    if (c.frame >= 4) glow(cr, w / 2, h / 2, w * 0.5 * t, col::ghost, 0.4 * t);
}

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
    roundRectPath(cr, sx, sy, sw, sh, 10);
    if (c.frame == 1) {
        fillShaded(cr, {0.12, 0.14, 0.13}, sy, sy + sh, 1.6, 0.5);
        strokeInk(cr, 2);
    } else {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        setColor(cr, {0.42, 0.5, 0.46});
        cairo_fill(cr);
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
        roundRectPath(cr, sx, sy, sw, sh, 10);
        strokeInk(cr, 2);
    }
    for (int i = 0; i < 2; ++i) blob(cr, w * 0.89, h * (0.3 + 0.12 * i), 5, 5, col::metal, 1.5);
}

void tvGlaz(C& c) {  // the eye on the screen: opening, looking about, blinking
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    static const double open[14] = {0.1, 0.5, 1, 1, 1, 1, 1, 1, 0.6, 0.05, 0.6, 1, 1, 0.5};
    static const double look[14] = {0, 0, 0, -0.5, -1, -1, 0, 1, 1, 1, 0, 0.5, 0, 0};
    double o = open[c.frame - 1], lx = look[c.frame - 1];
    double rx = w * 0.42, ry = h * 0.4 * o + 1;
    glow(cr, w / 2, h / 2, w * 0.5, col::ghost, 0.2);
    cairo_move_to(cr, w / 2 - rx, h / 2);
    cairo_curve_to(cr, w / 2 - rx * 0.5, h / 2 - ry * 1.3, w / 2 + rx * 0.5, h / 2 - ry * 1.3, w / 2 + rx, h / 2);
    cairo_curve_to(cr, w / 2 + rx * 0.5, h / 2 + ry * 1.3, w / 2 - rx * 0.5, h / 2 + ry * 1.3, w / 2 - rx, h / 2);
    cairo_close_path(cr);
    setColor(cr, {0.82, 0.84, 0.78});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    double px = w / 2 + lx * rx * 0.45;
    blob(cr, px, h / 2, h * 0.2, h * 0.2, {0.38, 0.48, 0.22}, 1);
    blob(cr, px, h / 2, h * 0.09, h * 0.09, col::ink, 0);
    for (int i = 0; i < 5; ++i)
        line(cr, w / 2 - rx + i * 4, h / 2 + (i - 2) * 3, w / 2 - rx * 0.5, h / 2 + (i - 2), col::blood, 0.8, 0.7);
    cairo_restore(cr);
    strokeInk(cr, 2);
}

// The hall's tall wardrobe, seen from above like the room. The game anchors it at
// 0.15 of its height, so standing it rises from its feet just above the trap's plate
// to the top of the frame, and the frames below are the room it falls into: the trap
// tips it forward onto the plate, flat on its doors; felled by hand it lies on its side.
void hallShkaf(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w;
    int f = c.frame;
    RGB wood = col::wood;
    const double x0 = 22, cw = 114, foot = 172;  // its width and where it stands
    auto cornice = [&](double x, double y, double wd, double hgt) {
        box(cr, x - 4, y, wd + 8, hgt, shade(wood, 1.15), 2, 2);
        line(cr, x - 2, y + hgt * 0.6, x + wd + 2, y + hgt * 0.6, shade(wood, 0.7), 1.2, 0.8);
    };
    auto standing = [&] {
        shadow(cr, w / 2, foot, cw * 0.62, 9, 0.6);
        legs(cr, x0 + 4, x0 + cw - 4, foot - 14, foot, col::darkWood, 9);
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
        for (int i = 1; i < 5; ++i)
            line(cr, x0 + 4 + i * (cw - 8) / 5, 18, x0 - 8 + i * (cw + 16) / 5, 202, col::ink, 1.2, 0.5);
        cornice(x0 - 8, 200, cw + 16, 22);
        for (int i = 0; i < 3; ++i) line(cr, x0 - 12, 236 + i * 10, x0 + cw + 12, 236 + i * 10, col::bone, 1.5, 0.3);
    } else if (f == 3) {  // fallen flat on its doors, onto whoever stood there: its back
        shadow(cr, w / 2, 150, cw * 0.65, 130, 0.5);
        box(cr, x0, 18, cw, 250, shade(wood, 0.8), 3, 2.5);
        for (int i = 1; i < 5; ++i) line(cr, x0 + i * cw / 5, 22, x0 + i * cw / 5, 264, col::ink, 1.5, 0.6);
        woodGrain(cr, c.rng, x0, 18, cw, 250, wood, 14);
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
        shadow(cr, w / 2, 96, cw * 0.62, 80, 0.5);
        box(cr, x0, 14, cw, 158, shade(wood, 0.9), 3, 2.5);  // its side panel
        box(cr, x0, 14, 16, 158, shade(wood, 1.15), 2, 2);   // the cornice end
        woodGrain(cr, c.rng, x0 + 16, 14, cw - 16, 158, wood, 10);
        for (int i = 1; i < 4; ++i) line(cr, x0 + 16, 14 + i * 158 / 4.0, x0 + cw, 14 + i * 158 / 4.0, col::ink, 1.2, 0.5);
        box(cr, x0 + cw - 10, 30, 10, 126, col::darkWood, 2, 1.5);  // the feet, now sideways
    }
}

}  // namespace

void registerHallObjects(Registry& r) {
    r["sunduk"] = &sunduk;
    r["kreslo"] = &kreslo;
    r["kreslo2"] = &kreslo2;
    r["divan"] = &divan;
    r["hallKartina"] = &hallKartina;
    r["tvset"] = &tvset;
    r["tvGlaz"] = &tvGlaz;
    r["hallShkaf"] = &hallShkaf;
}

}  // namespace assetgen
