// The entrance hall's objects: the coat rack, the cupboard, the hand scanner, the
// grating and its control, the spikes, the coffin, the pupils' cupboard and its
// drawing.
#include <cmath>

#include "tools/assetgen/items.h"
#include "tools/assetgen/props.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

using C = Canvas;

// Frame 1 hangs the icoZont glyph to the right of the coat; any other frame draws the same rack
// and coat without it. Positions are fractions of the canvas, while line thicknesses are fixed
// units.
void veshalka(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    shadow(cr, w / 2, h * 0.96, w * 0.4, 5);
    capsule(cr, w / 2, h * 0.06, w / 2, h * 0.93, 4, col::darkWood);
    // s takes -1 and 1, so one call mirrors the part about the middle: with w = 100 the feet end
    // at x = 20 and x = 80.
    for (int s = -1; s <= 1; s += 2) capsule(cr, w / 2, h * 0.9, w / 2 + s * w * 0.3, h * 0.96, 3, col::darkWood);
    for (int s = -1; s <= 1; s += 2) capsule(cr, w / 2, h * 0.1, w / 2 + s * w * 0.3, h * 0.06, 2.5, col::darkWood);
    // a long coat on one hook
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_curve_to(cr, w * 0.15, h * 0.12, w * 0.08, h * 0.5, w * 0.12, h * 0.62);
    cairo_line_to(cr, w * 0.42, h * 0.64);
    cairo_close_path(cr);
    fillShaded(cr, {0.22, 0.2, 0.2}, h * 0.08, h * 0.64);
    // strokeInk is given no shape, so it inks the path still current after the fill. A new path
    // begun between the two calls would be outlined instead.
    strokeInk(cr, 1.5);
    if (c.frame == 1) itemGlyph(cr, c.rng, "icoZont", w * 0.66, h * 0.3, 70);
}

void prihogkaShkaf(C& c) {
    cairo_t* cr = c.cr;
    cupboard(cr, c.rng, 4, 4, c.w - 8, c.h - 8, {0.30, 0.24, 0.18}, c.frame, "icoKartinaTrubiRight");
    if (c.frame == 1) {  // the board of six eyes on its doors
        box(cr, c.w * 0.38, c.h * 0.14, c.w * 0.24, c.h * 0.76, {0.2, 0.17, 0.13}, 3, 2);
        for (int i = 0; i < 6; ++i) {
            // The six rows run from 0.2 to 0.8 of the height in steps of 0.12, which keeps them
            // inside the board's span of 0.14 to 0.90.
            double y = c.h * (0.2 + i * 0.12);
            ellipsePath(cr, c.w / 2, y, c.w * 0.09, 5);
            setColor(cr, {0.8, 0.8, 0.74});
            cairo_fill(cr);
            // The remainder gives 0, 1, 2, 0, 1, 2, so the pupils sit at -6, 0, 6, -6, 0, 6 from
            // the middle. No random number is drawn, so the pattern is fixed.
            blob(cr, c.w / 2 + ((i * 7) % 3 - 1) * 6, y, 3, 3, col::ink, 0);
        }
    }
}

void handTest(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 3, 3, w - 6, h - 6, col::iron, 6, 2);
    // This one colour drives the glass, the glow, the hand and the lit lamp: green in frame 2, red
    // in frame 3 and a dull grey-green otherwise.
    RGB light = c.frame == 2 ? RGB{0.3, 0.8, 0.3} : c.frame == 3 ? RGB{0.9, 0.2, 0.15} : RGB{0.3, 0.36, 0.34};
    roundRectPath(cr, 10, 10, w - 20, h - 28, 4);
    fillShaded(cr, shade(light, 0.5), 10, h - 18, 1.5, 0.6);
    strokeInk(cr, 1.5);
    glow(cr, w / 2, h * 0.42, w * 0.4, light, c.frame == 1 ? 0.2 : 0.6);
    // a hand outline on the glass
    cairo_save(cr);
    // From here to the restore, coordinates are measured from the middle of the hand. The lamps
    // after it use canvas coordinates again, so they must stay outside the save and restore pair.
    cairo_translate(cr, w / 2, h * 0.44);
    // The outer two fingers get 4 added to their tip's y, which makes them shorter, since y grows
    // downward: their tips stop at -12 where the middle two reach -16.
    for (int i = 0; i < 4; ++i) line(cr, -9 + i * 6, -4, -10 + i * 6.5, -16 + (i == 0 || i == 3 ? 4 : 0), shade(light, 1.6), 2.5, 0.9);
    roundRectPath(cr, -11, -5, 22, 18, 5);
    setColor(cr, shade(light, 1.6), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Lamp i is lit when it equals the frame less one, so frame 1 lights the left lamp, frame 2
    // the middle one and frame 3 the right one; the others stay ink dark.
    for (int i = 0; i < 3; ++i) blob(cr, w * (0.3 + 0.2 * i), h - 10, 3, 3, i == c.frame - 1 ? light : col::ink, 1);
}

void reshetkaControl(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h / 2;
    box(cr, 4, 4, w - 8, h - 8, col::iron, 5, 2);
    for (double x : {10.0, w - 10})
        for (double y : {10.0, h - 10}) bolt(cr, x, y, 2.5);
    blob(cr, cx, cy, 14, 14, col::metal, 2);
    blob(cr, cx, cy, 5, 5, col::ink, 0);
    // Frame 1 shows the bare hub. The handle appears from frame 2 on.
    if (c.frame >= 2) {
        // Each frame turns the handle a quarter clockwise: frame 2 gives -90 degrees, which points
        // up because y grows downward, frame 3 points right, frame 4 down and frame 5 left.
        double a = (c.frame - 2) * kPi / 2 - kPi / 2;
        double ex = cx + std::cos(a) * 22, ey = cy + std::sin(a) * 22;
        capsule(cr, cx, cy, ex, ey, 3.5, col::metal);
        blob(cr, ex, ey, 5, 5, col::darkWood, 1.5);
    }
}

void reshetka(C& c) {  // the grating over the front door: 1 down ... 5 raised
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The 4.0 keeps the division in floating point; an integer 4 would give no lift before frame
    // 5. Frame 3 lifts by 0.41 of the height and frame 5 by 0.82, so the points still show below
    // the header.
    double lift = (c.frame - 1) / 4.0 * h * 0.82;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.08 + i * 0.14);
        capsule(cr, x, -10, x, h - 10 - lift, 4.5, col::rust);
        // The point starts 2 units above the bar's end, so the two overlap and no gap opens
        // between them at any lift.
        cairo_move_to(cr, x - 5, h - 12 - lift);
        cairo_line_to(cr, x, h - lift);
        cairo_line_to(cr, x + 5, h - 12 - lift);
        setColor(cr, shade(col::rust, 0.8));
        cairo_fill(cr);
    }
    // The crossbars rise with the bars and are skipped once they pass the top. With h = 200, frame
    // 3 lifts by 82: the upper bar would be at -32 and is dropped, the lower one is drawn at 38.
    for (double y : {h * 0.25, h * 0.6})
        if (y - lift > -5) capsule(cr, 4, y - lift, w - 4, y - lift, 3.5, shade(col::rust, 0.9));
    cairo_restore(cr);
    // The header comes last, and after the restore, so that it covers the bars where they pass
    // behind it.
    box(cr, 0, 0, w, 10, col::iron, 2, 2);
}

void piki(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, 4, h * 0.72, w - 8, h * 0.24, col::iron, 4, 2);
    // Spike heights as fractions of the canvas, picked by frame less one, so the frame must be 1,
    // 2 or 3.
    static const double height[3] = {0.12, 0.7, 0.05};
    double hh = height[c.frame - 1] * h;
    for (int i = 0; i < 5; ++i) {
        // The spikes stand at 0.76 of the height, below the plate's top at 0.72. In frame 1 a
        // spike of 0.12 therefore shows just 0.08 above the plate.
        double x = w * (0.14 + 0.18 * i), base = h * 0.76;
        blob(cr, x, base + 4, 7, 3, col::ink, 0);
        cairo_move_to(cr, x - 6, base);
        cairo_line_to(cr, x, base - hh);
        cairo_line_to(cr, x + 6, base);
        cairo_close_path(cr);
        fillShaded(cr, {0.62, 0.64, 0.66}, base - hh, base, 1.6, 0.6);
        strokeInk(cr, 1.5);
        if (c.frame == 2) glow(cr, x, base - hh + 8, 6, col::blood, 0.9);
    }
    if (c.frame == 3) {  // locked: a bar across the holes
        // Drawn after the spikes on purpose: in frame 3 their tips reach 0.71 of the height, and
        // this bar, from 0.70 to 0.78, hides them.
        box(cr, 6, h * 0.7, w - 12, h * 0.08, col::brass, 2, 2);
        padlock(cr, w / 2, h * 0.62, 18, false);
    }
}

void grob(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // Only builds a closed six-cornered path; the caller fills and strokes it. The left end is 0.4
    // of the full height, the right end 0.7, and the widest point lies 0.28 along from the left.
    auto coffinPath = [&](double x0, double y0, double x1, double y1) {
        double mh = (y1 - y0);
        cairo_move_to(cr, x0, y0 + mh * 0.3);
        cairo_line_to(cr, x0 + (x1 - x0) * 0.28, y0);
        cairo_line_to(cr, x1, y0 + mh * 0.15);
        cairo_line_to(cr, x1, y1 - mh * 0.15);
        cairo_line_to(cr, x0 + (x1 - x0) * 0.28, y1);
        cairo_line_to(cr, x0, y1 - mh * 0.3);
        cairo_close_path(cr);
    };
    shadow(cr, w / 2, h * 0.9, w * 0.48, h * 0.1);
    coffinPath(w * 0.03, h * 0.2, w * 0.97, h * 0.88);
    fillShaded(cr, col::darkWood, h * 0.2, h * 0.88, 1.4, 0.5);
    strokeInk(cr, 2.5);
    if (c.frame <= 2) {
        // The closed lid ends at 0.80 of the height while the body ends at 0.88, so a strip of the
        // body stays visible below it.
        coffinPath(w * 0.05, h * 0.14, w * 0.95, h * 0.8);
        fillShaded(cr, shade(col::darkWood, 1.3), h * 0.14, h * 0.8, 1.4, 0.6);
        strokeInk(cr, 2);
        woodGrain(cr, c.rng, w * 0.1, h * 0.2, w * 0.8, h * 0.5, col::darkWood, 8);
        if (c.frame == 1) {  // the sign's empty place
            cairo_rectangle(cr, w * 0.45, h * 0.32, w * 0.1, h * 0.34);
            setColor(cr, col::ink, 0.6);
            cairo_fill(cr);
        } else {
            itemGlyph(cr, c.rng, "icoZnakGrob", w * 0.5, h * 0.48, h * 0.45);
        }
    } else {
        coffinPath(w * 0.08, h * 0.28, w * 0.92, h * 0.8);
        setColor(cr, {0.28, 0.08, 0.1});
        // The fill keeps the path, because the ink line that follows needs the same outline.
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.5);
        glow(cr, w / 2, h * 0.55, w * 0.3, col::bloodDark, 0.6);
        skullGlyph(cr, w * 0.2, h * 0.52, h * 0.32);
        // The eye belongs to frame 3 alone; a later frame shows the open coffin with just the
        // skull.
        if (c.frame == 3) eyeGlyph(cr, w * 0.55, h * 0.54, h * 0.3, true);
        // the lid leant behind
        coffinPath(w * 0.06, 0, w * 0.94, h * 0.22);
        fillShaded(cr, shade(col::darkWood, 1.3), 0, h * 0.22, 1.4, 0.6);
        strokeInk(cr, 2);
    }
}

void shkafTablo(C& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, cx = w / 2, cy = h / 2;
    box(cr, 4, 4, w - 8, h - 8, {0.24, 0.19, 0.14}, 14, 4);
    woodGrain(cr, c.rng, 4, 4, w - 8, h - 8, {0.24, 0.19, 0.14}, 20);
    // Row offsets from the canvas centre in fixed units, not fractions and not quite evenly
    // spaced. A canvas of another size would not scale them, so it must leave room for the lowest
    // eye, about 201 below the centre.
    const double rows[6] = {-139, -77, -17, 47, 107, 169};
    for (int i = 0; i < 6; ++i) {
        double y = cy + rows[i];
        cairo_move_to(cr, cx - 150, y);
        // A curve with both control points 42 away rises three quarters of that, so each lid
        // stands 31.5 above or below its row.
        cairo_curve_to(cr, cx - 80, y - 42, cx + 80, y - 42, cx + 150, y);
        cairo_curve_to(cr, cx + 80, y + 42, cx - 80, y + 42, cx - 150, y);
        cairo_close_path(cr);
        setColor(cr, {0.80, 0.80, 0.74});
        cairo_fill_preserve(cr);
        strokeInk(cr, 3);
        roundRectPath(cr, cx - 118, y - 6, 236, 12, 6);  // the pupil's slot
        setColor(cr, {0.3, 0.25, 0.2}, 0.7);
        cairo_fill(cr);
        // The studs sit at -111, 0 and 111 from the centre, inside the slot, which reaches 118 to
        // either side.
        for (int k = -1; k <= 1; ++k) blob(cr, cx + k * 111, y, 4, 4, shade(col::brass, 0.8), 1);
        for (int v = 0; v < 3; ++v)
            line(cr, cx - 150 + v * 8, y + (v - 1) * 4, cx - 110, y + (v - 1) * 2, col::blood, 1, 0.7);
    }
}

void shkafZrachok(C& c) {
    // Painted from the back forward: the coloured disc, the dark centre, then the highlight up and
    // to the left. Swapping the calls would bury the smaller shapes.
    blob(c.cr, c.w / 2, c.h / 2, c.w * 0.44, c.h * 0.44, {0.30, 0.38, 0.18}, 2);
    blob(c.cr, c.w / 2, c.h / 2, c.w * 0.22, c.h * 0.22, col::ink, 0);
    blob(c.cr, c.w * 0.4, c.h * 0.38, c.w * 0.08, c.h * 0.07, {1, 1, 1}, 0);
}

void risunok1(C& c) {  // the drawing with the pupils' pattern: right, left, left, right, right, left
    drawingPaper(c);
    cairo_t* cr = c.cr;
    // Each letter sets both the pupil's side and the arrow's direction through dir, so the two
    // cannot disagree. Row 0 is R: dir is 1 and the pupil lands at x = 190; an L puts it at 110.
    const char* p = "RLLRRL";
    for (int i = 0; i < 6; ++i) {
        double y = 40 + i * 40, cx = 150, dir = p[i] == 'R' ? 1 : -1;
        ellipsePath(cr, cx, y, 60, 15);
        setColor(cr, {0.95, 0.93, 0.85}, 0.8);
        cairo_fill_preserve(cr);
        setColor(cr, {0.12, 0.12, 0.3});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        blob(cr, cx + dir * 40, y, 10, 10, {0.1, 0.1, 0.12}, 0);
        // The marked box is the eye's 60 by 15 half size with 2 units of margin, which takes in
        // the outline.
        markSeen(cr, "eye", cx - 62, y - 17, cx + 62, y + 17);
        // the arrow beside the eye, clear of it whichever way it points
        const double a0 = 252, a1 = 292;
        // Both directions use the same span and just swap its ends, so the single box marked below
        // fits either arrow.
        arrow(cr, dir > 0 ? a0 : a1, y, dir > 0 ? a1 : a0, y, {0.35, 0.08, 0.06}, 4);
        markSeen(cr, "arrow", a0 - 5, y - 10, a1 + 5, y + 10);
    }
    crayonStick(cr, 340, 230, 50, {0.35, 0.08, 0.06});
}

}  // namespace

// The drawing functions are local to this source file, so other code reaches them through the
// pointers stored here under their subject names.
void registerEntranceObjects(Registry& r) {
    r["veshalka"] = &veshalka;
    r["prihogkaShkaf"] = &prihogkaShkaf;
    r["handTest"] = &handTest;
    r["reshetkaControl"] = &reshetkaControl;
    r["reshetka"] = &reshetka;
    r["piki"] = &piki;
    r["grob"] = &grob;
    r["shkafTablo"] = &shkafTablo;
    r["shkafZrachok"] = &shkafZrachok;
    r["risunok1"] = &risunok1;
}

}  // namespace assetgen
