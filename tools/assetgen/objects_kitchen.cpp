// The kitchen's objects: the pipes picture, the fridge, the cupboard, the tables
// with the grinder and the blades, the stove, the sink and the stool.
#include <cmath>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

// Frame 2 shows the left half of the pipes, frame 3 the right half and frame 4 both. Any other
// number leaves the bare interior with the divider.
void kartinaTrubi(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    pictureFrame(cr, 2, 2, w - 4, h - 4, 9, {0.42, 0.3, 0.14});
    interior(cr, 11, 11, w - 22, h - 22, 1);
    bool left = c.frame == 2 || c.frame == 4, right = c.frame == 3 || c.frame == 4;
    auto half = [&](bool isLeft) {
        // The halves mirror each other about w / 2 and the horizontal pipes run up to that line,
        // so they join in frame 4. With w = 200 the left half spans 11 to 100 with its vertical
        // pipe at 86, and the right half has its own at 114.
        double x0 = isLeft ? 11 : w / 2, x1 = isLeft ? w / 2 : w - 11;
        cairo_rectangle(cr, x0, 11, x1 - x0, h - 22);
        fillShaded(cr, {0.34, 0.36, 0.30}, 11, h - 11);
        // fillShaded keeps its path, so without this the rectangle would be stroked together with
        // the first capsule.
        cairo_new_path(cr);
        capsule(cr, x0 + 4, h * 0.35, x1, h * 0.35, 5, col::rust);
        capsule(cr, isLeft ? x1 - 14 : x0 + 14, h * 0.35, isLeft ? x1 - 14 : x0 + 14, h - 16, 5, col::rust);
        capsule(cr, x0 + 4, h * 0.7, x1, h * 0.7, 4, col::metal);
        blob(cr, isLeft ? x1 - 14 : x0 + 14, h * 0.35, 7, 7, col::brass, 1.5);
    };
    if (left) half(true);
    if (right) half(false);
    if (!left || !right) line(cr, w / 2, 11, w / 2, h - 11, col::ink, 1.5, 0.8);
    if (c.frame == 4) glow(cr, w / 2, h / 2, w * 0.5, col::bile, 0.3);
}

// Frames 1 and 2 are the closed door without and with its handle. From frame 3 on the door stands
// open, and the item lies inside in frame 3 alone.
void holodilnik(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    double bx = w * 0.3, bw = w * 0.45, by = h * 0.04, bh = h * 0.92;
    shadow(cr, bx + bw / 2, h * 0.96, bw * 0.6, 6);
    box(cr, bx, by, bw, bh, col::enamel, 12, 2.5);
    if (c.frame <= 2) {
        line(cr, bx + 4, by + bh * 0.35, bx + bw - 4, by + bh * 0.35, col::ink, 2);
        box(cr, bx + bw * 0.3, by + bh * 0.1, bw * 0.4, 8, shade(col::enamel, 1.3), 3, 1);  // badge
        // Without the handle, two ink dots mark the spots where its ends sit, so both cases must
        // use the same heights, 0.42 and 0.7 of bh.
        if (c.frame == 2) capsule(cr, bx + bw - 12, by + bh * 0.42, bx + bw - 12, by + bh * 0.7, 4, {0.72, 0.74, 0.74});
        else for (double y : {by + bh * 0.42, by + bh * 0.7}) blob(cr, bx + bw - 12, y, 3, 3, col::ink, 0);
        glow(cr, bx + bw * 0.5, by + bh * 0.6, 20, {0.4, 0.3, 0.1}, 0.4);  // rust stain
    } else {
        // Painted over the closed body drawn above, inset by 6 so that a rim of enamel stays
        // visible around the opening.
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

void kitchenShkaf(C& c) { cupboard(c.cr, c.rng, 4, 4, c.w - 8, c.h - 8, {0.34, 0.28, 0.2}, c.frame, "icoWaterKey"); }

// Order matters: the top is drawn last and reaches from topY - 0.1h to topY + 0.04h, which hides
// the upper ends of the legs starting at topY.
void table(cairo_t* cr, double w, double h, double topY, RGB wood) {
    shadow(cr, w / 2, h * 0.96, w * 0.46, 7);
    legs(cr, w * 0.08, w * 0.92, topY, h * 0.95, wood, 10);
    box(cr, w * 0.02, topY - h * 0.1, w * 0.96, h * 0.14, wood, 3, 2);
}

void stolMeat(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    table(cr, w, h, h * 0.55, col::wood);
    glow(cr, w * 0.3, h * 0.5, 30, col::bloodDark, 0.6);
    // the meat grinder, clamped to the table
    double gx = w * 0.55, gy = h * 0.3;
    box(cr, gx - 20, gy + 28, 40, 20, col::iron, 3, 2);                  // clamp
    blob(cr, gx, gy, 30, 24, col::metal, 2);                              // body
    // No new path is started here. This relies on the blob above ending in strokeInk, which leaves
    // the path empty.
    cairo_move_to(cr, gx - 18, gy - 20);
    cairo_line_to(cr, gx - 28, gy - 48);
    cairo_line_to(cr, gx + 28, gy - 48);
    cairo_line_to(cr, gx + 18, gy - 20);
    cairo_close_path(cr);
    fillShaded(cr, col::metal, gy - 48, gy - 20);                         // hopper
    strokeInk(cr, 2);
    blob(cr, gx - 36, gy + 4, 12, 12, col::metal, 2);                     // mouth plate
    // Integer division splits the five holes into two rows: i = 0 to 2 fall 3 above the plate's
    // centre, and i = 3 and 4 fall 3 below it.
    for (int i = 0; i < 5; ++i) blob(cr, gx - 36 + (i % 3 - 1) * 5, gy + 4 + (i / 3 - 0.5) * 6, 1.5, 1.5, col::ink, 0);
    capsule(cr, gx - 48, gy + 8, gx - 52, gy + 30, 4, {0.55, 0.2, 0.2}, 1);  // mince worming out
    // Frame 1 has the handle in place; later frames show a bare stub on the right edge of the
    // body, whose radius is 30.
    if (c.frame == 1) itemGlyph(cr, c.rng, "icoMyasorubkaRuchka", gx + 40, gy - 6, 60);
    else blob(cr, gx + 30, gy, 6, 6, col::iron, 1.5);
}

void kitchenStol(C& c) {  // a table whose blades strike up out of slots
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    table(cr, w, h, h * 0.7, {0.32, 0.3, 0.28});
    // Share of the full blade height for frames 1 to 6. The frame number indexes this table
    // directly, so it must stay in that range, and more frames need more entries.
    static const double up[6] = {0, 0.3, 0.8, 1, 0.7, 0.2};
    double u = up[c.frame - 1];
    for (int i = 0; i < 4; ++i) {
        double x = w * (0.18 + 0.21 * i), base = h * 0.62;
        line(cr, x - 12, base, x + 12, base, col::ink, 3);
        if (u > 0) {
            // Full height is 0.55h above the slot at 0.62h: frame 3 (0.8) puts the tip at 0.18h,
            // frame 4 (1) at 0.07h.
            double top = base - h * 0.55 * u;
            cairo_move_to(cr, x - 10, base);
            cairo_line_to(cr, x - 8, top + 8);
            cairo_line_to(cr, x + 2, top);
            cairo_line_to(cr, x + 10, base);
            cairo_close_path(cr);
            fillShaded(cr, {0.65, 0.68, 0.7}, top, base, 1.6, 0.6);
            strokeInk(cr, 1.5);
            // Blood appears at the peak and stays on the blades while they sink back in frames 5
            // and 6.
            if (c.frame >= 4) glow(cr, x, top + 10, 8, col::blood, 0.9);
        }
    }
}

// Does not read the frame number, so the stove looks the same in every frame.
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
    // Centred on the pot, which spans 0.58w to 0.78w, and drawn after it so that the light lies
    // over the rim.
    glow(cr, w * 0.68, h * 0.04, 16, col::bile, 0.5);
}

void kitchenRakovina(C& c) {  // a counter with a sink, seen from above, along a wall
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // Centred on the object rather than near its foot, because the view is from above and the
    // shadow has to show round the edges.
    shadow(cr, w / 2, h / 2, w * 0.55, h * 0.52, 0.4);
    box(cr, w * 0.04, h * 0.01, w * 0.92, h * 0.98, {0.34, 0.3, 0.26}, 4, 2);
    woodGrain(cr, c.rng, w * 0.04, h * 0.01, w * 0.92, h * 0.98, {0.34, 0.3, 0.26}, 10);
    box(cr, w * 0.14, h * 0.32, w * 0.72, h * 0.36, col::metal, 10, 2);
    roundRectPath(cr, w * 0.2, h * 0.35, w * 0.6, h * 0.3, 8);
    // Light and dark factors are swapped against the usual lighting: 0.6 darkens the top and 1.3
    // brightens the bottom, so the basin reads as sunk in.
    fillShaded(cr, {0.2, 0.22, 0.22}, h * 0.35, h * 0.65, 0.6, 1.3);
    strokeInk(cr, 1.5);
    blob(cr, w * 0.5, h * 0.6, 4, 4, col::ink, 0);
    // The spout ends at 0.35w, past the basin's left edge at 0.2w, and is drawn after the basin to
    // lie over it.
    capsule(cr, w * 0.1, h * 0.5, w * 0.35, h * 0.5, 4, col::metal);  // tap
    blob(cr, w * 0.1, h * 0.5, 7, 7, col::metal, 1.5);
    glow(cr, w * 0.5, h * 0.5, 20, col::bileDark, 0.5);
    for (int i = 0; i < 2; ++i) blob(cr, w * 0.5, h * (0.12 + 0.08 * i), 14, 10, col::porcelain, 1.5);  // dirty plates
}

// The seat goes last: it covers 0.14h to 0.38h and so hides the tops of the legs at 0.3h.
void taburet(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.42, 5);
    legs(cr, w * 0.14, w * 0.86, h * 0.3, h * 0.95, col::wood, 8);
    capsule(cr, w * 0.2, h * 0.7, w * 0.8, h * 0.7, 2.5, col::wood);
    blob(cr, w / 2, h * 0.26, w * 0.44, h * 0.12, shade(col::wood, 1.1), 2);
}

}  // namespace

// The drawing functions are local to this source file, so other code reaches them through these
// entries. A new object needs its own line here.
void registerKitchenObjects(Registry& r) {
    r["kartinaTrubi"] = &kartinaTrubi;
    r["holodilnik"] = &holodilnik;
    r["kitchenShkaf"] = &kitchenShkaf;
    r["stolMeat"] = &stolMeat;
    r["kitchenStol"] = &kitchenStol;
    r["kitchenPlita"] = &kitchenPlita;
    r["kitchenRakovina"] = &kitchenRakovina;
    r["taburet"] = &taburet;
}

}  // namespace assetgen
