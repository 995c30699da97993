// The bathroom's objects: the toilet, the bath, the blood pool and the sink.
#include <cmath>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

void unitaz(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.95, w * 0.45, 6);
    box(cr, w * 0.12, h * 0.03, w * 0.76, h * 0.3, col::porcelain, 6, 2);  // tank
    blob(cr, w * 0.5, h * 0.1, 6, 3, col::metal, 1);
    blob(cr, w / 2, h * 0.6, w * 0.42, h * 0.3, col::porcelain, 2);       // seat
    // Clogged, murky water until it is flushed clear enough to show the key.
    bool murky = c.frame == 1;
    // This outline serves both the fill and the ink stroke after it, so no other path may be
    // started between them.
    ellipsePath(cr, w / 2, h * 0.6, w * 0.28, h * 0.2);
    fillShaded(cr, murky ? RGB{0.28, 0.30, 0.22} : RGB{0.36, 0.44, 0.42}, h * 0.4, h * 0.8, 0.5, 1.2);
    strokeInk(cr, 1.5);
    glow(cr, w / 2, h * 0.62, w * 0.25, murky ? col::bileDark : RGB{0.2, 0.3, 0.3}, 0.6);
    if (murky) {
        // A separate generator made from the asset's name and a fixed number, so the specks take
        // nothing from c.rng.
        Rng r = Rng::forName(c.asset.name, 7);
        for (int i = 0; i < 7; ++i)
            blob(cr, w / 2 + r.range(-0.18, 0.18) * w, h * 0.6 + r.range(-0.1, 0.1) * h, r.range(2, 4), r.range(1.5, 2.5),
                 {0.36, 0.38, 0.20}, 0.6);
    } else {  // ripples on the clear water
        // Both rings are scaled copies of the bowl's ellipse, at 0.4 and 0.7 of its radii, so they
        // stay inside it.
        for (double k : {0.4, 0.7}) {
            ellipsePath(cr, w / 2, h * 0.62, w * 0.28 * k, h * 0.2 * k);
            setColor(cr, {0.7, 0.8, 0.8}, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // Frame 2 alone shows the key. It comes after the water and ripples so that they do not cover
    // it; later frames have clear water and no key.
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
    // Frame 1 is still water. From frame 2 on there are 4 plus the frame number of bubbles: 6 in
    // frame 2, 7 in frame 3.
    if (c.frame >= 2) {
        // The frame number goes into the generator, so each frame has its own scatter of bubbles
        // and the water seems to boil when they are played in turn.
        Rng r = Rng::forName(c.asset.name, uint64_t(c.frame));
        for (int i = 0; i < 4 + c.frame; ++i) {
            // Initialisers in one declaration run left to right, so the random values are always
            // taken in the order x, y, s.
            double x = r.range(w * 0.2, w * 0.8), y = r.range(h * 0.25, h * 0.75), s = r.range(3, 9);
            blob(cr, x, y, s, s, {0.45, 0.2, 0.18}, 1);
            // The highlight sits up and left inside the bubble: for s = 9 it is 2.7 pixels off on
            // both axes with a radius of 2.25.
            blob(cr, x - s * 0.3, y - s * 0.3, s * 0.25, s * 0.25, {0.8, 0.6, 0.6}, 0);
        }
    }
}

void bloodPol(C& c) {
    cairo_t* cr = c.cr;
    // No frame number goes in here, so the drops keep their places from frame to frame and only
    // the doll comes or goes.
    Rng r = Rng::forName(c.asset.name);
    ellipsePath(cr, c.w / 2, c.h / 2, c.w * 0.46, c.h * 0.42);
    setColor(cr, col::blood, 0.95);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) blob(cr, c.w * r.range(0.1, 0.9), c.h * r.range(0.15, 0.85), r.range(4, 10), r.range(3, 7), col::blood, 0);
    glow(cr, c.w * 0.4, c.h * 0.4, c.w * 0.2, {0.8, 0.3, 0.3}, 0.25);
    // Drawn last so that the doll lies on top of the blood; frames other than 1 show the bare
    // pool.
    if (c.frame == 1) dollGlyph(cr, c.rng, c.w / 2, c.h / 2, c.h * 0.85, true);
}

void rakovina(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.4, 5);
    // The pedestal starts at 0.45 of the height, inside the basin's 0.18 to 0.52, so the basin
    // must be drawn afterwards to hide its top.
    capsule(cr, w / 2, h * 0.45, w / 2, h * 0.95, 8, col::porcelain);  // pedestal
    box(cr, w * 0.04, h * 0.18, w * 0.92, h * 0.34, col::porcelain, 12, 2);
    roundRectPath(cr, w * 0.14, h * 0.24, w * 0.72, h * 0.22, 9);
    // Frame 4 is the bloody sink, and the splatter at the end belongs to the same frame.
    RGB basin = c.frame == 4 ? col::blood : RGB{0.36, 0.38, 0.36};
    fillShaded(cr, basin, h * 0.24, h * 0.46, 0.7, 1.3);
    strokeInk(cr, 1.5);
    capsule(cr, w / 2, h * 0.08, w / 2, h * 0.2, 3, col::metal);
    capsule(cr, w / 2, h * 0.08, w * 0.62, h * 0.08, 3, col::metal);
    if (c.frame == 2 || c.frame == 3) {  // water running
        // The same 0.62 of the width at which the tap's arm ends, so moving one means moving the
        // other.
        double x = w * 0.62;
        // The foot of the stream leans 1 pixel left in frame 2 and 1 pixel right in frame 3, so
        // alternating them makes the water waver.
        line(cr, x, h * 0.1, x + (c.frame == 3 ? 1 : -1), h * 0.36, {0.6, 0.7, 0.72}, 3, 0.8);
        blob(cr, x, h * 0.36, 7, 2.5, {0.7, 0.8, 0.82}, 0);
    }
    if (c.frame == 4) splatter(cr, c.rng, w / 2, h * 0.3, 20, 10, 0.9);
}

}  // namespace

void registerBathroomObjects(Registry& r) {
    r["unitaz"] = &unitaz;
    r["vanna"] = &vanna;
    r["bloodPol"] = &bloodPol;
    r["rakovina"] = &rakovina;
}

}  // namespace assetgen
