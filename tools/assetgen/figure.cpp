/*
 * Draws stylised people with cairo in two ways: a whole figure in side view, built from a pose and
 * an outfit, and a frontal face scaled to given radii. The figure is a chain of joints starting at
 * the hip, where each limb's end is the start of the next, and its parts are painted from far to
 * near so that later ones cover earlier ones. The outfit lookup supplies colours and flags that
 * choose between drawing branches. The face takes its irregular details from a random generator
 * passed in by the caller, so the order of its draws is part of the result.
 */
#include "tools/assetgen/figure.h"

#include <cmath>

namespace assetgen {
namespace {

// Pose angles are in degrees, while std::sin, std::cos and cairo_rotate take radians.
double rad(double d) { return d * kPi / 180; }

struct Pt {
    double x, y;
};
// End of a segment of length l leaving (x, y) at angle a (0 = straight down, + = forward).
Pt limb(Pt from, double a, double l) { return {from.x + std::sin(rad(a)) * l, from.y + std::cos(rad(a)) * l}; }

}  // namespace

// Starts from the defaults of Outfit and overrides only what a palette needs, so a field not set
// in a branch keeps its default. The match is exact, and an unknown or empty name returns the
// plain default outfit.
Outfit outfitFor(std::string_view palette) {
    Outfit o;
    if (palette == "hospital") {
        o.shirt = {0.46, 0.54, 0.54};
        o.trousers = {0.40, 0.47, 0.47};
        o.gown = true;
        o.skin = {0.66, 0.64, 0.58};
    } else if (palette == "prison") {
        o.shirt = {0.42, 0.36, 0.26};
        o.trousers = {0.38, 0.32, 0.24};
        o.stripes = true;
        o.hair = {0.05, 0.05, 0.05};
    } else if (palette == "girl") {
        o.shirt = {0.78, 0.80, 0.76};
        // With a dress, drawFigure paints the legs in the skin colour, so no trousers colour is
        // set here.
        o.dress = true;
        o.longHair = true;
        o.skin = {0.80, 0.82, 0.78};
    } else if (palette == "doctor") {
        o.shirt = {0.66, 0.68, 0.64};
        o.trousers = {0.20, 0.24, 0.24};
        o.gown = true;
        o.mask = true;
        o.hair = {0.35, 0.38, 0.36};
    } else if (palette == "corpse") {
        o.skin = {0.48, 0.52, 0.40};
        o.shirt = {0.30, 0.30, 0.25};
        o.trousers = {0.18, 0.18, 0.16};
    }
    return o;
}

// Works in a frame with the hip at (0, 0) and y pointing down, placed at (p.x, p.y). Lengths below
// are in design units, scaled by p.size / 220: at size 110 the 44-unit thigh is drawn 22 long. The
// size must not be zero, because a zero scale puts the cairo context into an error state. Paint
// order is far leg, far arm, torso, head, near leg, near arm.
void drawFigure(cairo_t* cr, const Pose& p, const Outfit& o) {
    const double k = p.size / 220.0;
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rad(p.rotate));
    cairo_scale(cr, k, k);
    // A translucent figure is painted opaque into a group and blended once at the end. Applying
    // alpha to each part would let the overlaps at the joints show through. The test must stay the
    // same as the one before the pop, or push and pop no longer pair up.
    if (o.alpha < 1) cairo_push_group(cr);
    Pt hip{0, 0};
    const double thigh = 44, shin = 44, upper = 33, fore = 31, torsoL = 62;
    auto leg = [&](double h, double kn, RGB c, bool farSide) {
        // The knee only folds backwards: its bend is subtracted from the hip angle and a negative
        // bend counts as 0. With h = 30 and kn = 50 the shin points to -20, behind the vertical.
        Pt knee = limb(hip, h, thigh), ankle = limb(knee, h - std::max(0.0, kn), shin);
        RGB cc = farSide ? shade(c, 0.7) : c;
        capsule(cr, hip.x, hip.y, knee.x, knee.y, 9, cc);
        capsule(cr, knee.x, knee.y, ankle.x, ankle.y, 8, cc);
        capsule(cr, ankle.x - 2, ankle.y + 4, ankle.x + 13, ankle.y + 5, 5, farSide ? shade(o.shoes, 0.7) : o.shoes);
    };
    if (!o.dress) leg(p.hipFar, p.kneeFar, o.trousers, true);
    else leg(p.hipFar, p.kneeFar, o.skin, true);

    // the upper body, possibly cut off and moved
    cairo_save(cr);
    // The rotation comes after the shift, so the cut-off part tilts about its own moved hip. A
    // split of 30 moves it 30 forward and 10 down, while the legs stay in place.
    if (p.split > 0) {
        cairo_translate(cr, p.split, p.split / 3);
        cairo_rotate(cr, rad(p.splitTilt));
    }
    // Angle 0 points down, so 180 is straight up, and subtracting the torso angle leans it
    // forward. At p.torso = 20 the neck lies about 21 ahead of the hip and 58 above it.
    Pt neck = limb(hip, 180 - p.torso, torsoL);
    Pt sh{neck.x + 0, neck.y + 6};
    auto arm = [&](double s, double e, bool farSide) {
        // The elbow bend is added, the reverse of the knee, so the forearm folds forward only.
        Pt elbow = limb(sh, s, upper), hand = limb(elbow, s + std::max(0.0, e), fore);
        RGB c = farSide ? shade(o.shirt, 0.7) : o.shirt;
        capsule(cr, sh.x, sh.y, elbow.x, elbow.y, 7, c);
        capsule(cr, elbow.x, elbow.y, hand.x, hand.y, 6, farSide ? shade(o.skin, 0.7) : mix(c, o.skin, 0.5));
        blob(cr, hand.x, hand.y, 6, 6, farSide ? shade(o.skin, 0.7) : o.skin, 1.5);
    };
    arm(p.shFar, p.elFar, true);
    // torso
    {
        cairo_save(cr);
        cairo_translate(cr, hip.x, hip.y);
        // Turns the frame so that the torso can be drawn upright. The neck computed above falls at
        // (0, -torsoL) here, which keeps the outline joined to the head and arms.
        cairo_rotate(cr, rad(p.torso));
        // The garment sets how far the outline hangs below the hip: bottom comes to 57 for a
        // dress, 32 for a gown and 8 otherwise. Dress wins if both flags are set.
        double len = o.gown || o.dress ? torsoL + (o.dress ? 55 : 30) : torsoL + 6;
        double top = -torsoL - 4, bottom = len - torsoL + 2;
        cairo_move_to(cr, -13, top + 6);
        cairo_curve_to(cr, -16, top + 30, -15, bottom - 20, o.dress ? -26 : -14, bottom);
        cairo_line_to(cr, o.dress ? 26 : 15, bottom);
        cairo_curve_to(cr, 16, bottom - 20, 17, top + 30, 13, top + 6);
        cairo_curve_to(cr, 8, top - 2, -8, top - 2, -13, top + 6);
        cairo_close_path(cr);
        fillShaded(cr, o.shirt, top, bottom, 1.3, 0.55);
        strokeInk(cr, 2);
        if (o.stripes)
            for (double y = top + 10; y < bottom; y += 12) line(cr, -14, y, 14, y, shade(o.shirt, 0.6), 4, 0.7);
        if (o.gown) line(cr, 3, top + 4, 3, bottom - 2, shade(o.shirt, 0.7), 1.5, 0.8);
        // collar
        cairo_move_to(cr, -9, top + 3);
        cairo_line_to(cr, 4, top + 14);
        cairo_line_to(cr, 11, top + 3);
        setColor(cr, shade(o.shirt, 0.55));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The belt sits at hip height, which a gown or dress covers.
        if (!o.gown && !o.dress) {  // belt and buckle
            cairo_rectangle(cr, -15, -2, 30, 6);
            setColor(cr, {0.1, 0.08, 0.07});
            cairo_fill(cr);
            cairo_rectangle(cr, 8, -2, 5, 6);
            setColor(cr, col::brass);
            cairo_fill(cr);
        }
        // rim light along the back
        cairo_move_to(cr, -12, top + 10);
        cairo_curve_to(cr, -15, top + 30, -14, bottom - 20, -13, bottom - 4);
        setColor(cr, col::bile, 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // head
    {
        // Torso and head angles add up, so p.head is relative to the torso. In the rotated frame
        // below, the neck joint lies at (0, 14), where the neck capsule starts, and the face looks
        // towards +x.
        Pt hc = limb(neck, 180 - p.torso - p.head, 14);
        cairo_save(cr);
        cairo_translate(cr, hc.x, hc.y);
        cairo_rotate(cr, rad(p.torso + p.head));
        capsule(cr, 0, 14, 0, 4, 5, shade(o.skin, 0.8), 1);
        // Painted before the skull so that the long hair falls behind the face.
        if (o.longHair) {
            cairo_move_to(cr, -16, -8);
            cairo_curve_to(cr, -22, 20, -18, 40, -10, 48);
            cairo_line_to(cr, 8, 44);
            cairo_curve_to(cr, 4, 20, 14, 0, 10, -14);
            cairo_close_path(cr);
            setColor(cr, o.hair);
            cairo_fill_preserve(cr);
            strokeInk(cr, 1.5);
        }
        ellipsePath(cr, 0, -8, 15, 18);
        fillRound(cr, o.skin, 0, -8, 18);
        strokeInk(cr, 2);
        // jaw and chin, a little forward
        cairo_move_to(cr, -6, 6);
        cairo_curve_to(cr, 2, 12, 10, 10, 14, 2);
        setColor(cr, shade(o.skin, 0.6), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // hair: a cap with a ragged fringe and the back of the head
        cairo_move_to(cr, -15, -2);
        cairo_curve_to(cr, -19, -30, 8, -36, 15, -16);
        cairo_line_to(cr, 12, -13);
        cairo_line_to(cr, 9, -17);
        cairo_line_to(cr, 5, -13);
        cairo_line_to(cr, 1, -17);
        cairo_curve_to(cr, -4, -14, -7, -10, -8, -2);
        cairo_close_path(cr);
        fillShaded(cr, o.hair, -34, 0, 1.8, 0.6);
        strokeInk(cr, 1.5);
        blob(cr, -4, -6, 2.6, 4, shade(o.skin, 0.9), 0.8);  // ear
        // the eye in a tired socket, large enough to read when the figure is small
        glow(cr, 8, -8.5, 10, {0.2, 0.12, 0.12}, 0.6);
        if (p.eyesOpen) {
            ellipsePath(cr, 8.2, -8.5, 6.2, 4.9);  // a flat white, so that it reads small
            setColor(cr, {0.94, 0.93, 0.88});
            cairo_fill_preserve(cr);
            strokeInk(cr, 1.2);
            setColor(cr, col::ink);
            cairo_arc(cr, 9.6, -8.3, 2.5, 0, 2 * kPi);
            cairo_fill(cr);
            setColor(cr, {1, 1, 1}, 0.85);
            cairo_arc(cr, 8.9, -9.2, 0.8, 0, 2 * kPi);
            cairo_fill(cr);
        } else {
            line(cr, 4, -8, 13, -8, col::ink, 2.2);
        }
        line(cr, 3, -15, 14, -14, shade(o.hair, 1.3), 2.4, 0.95);  // brow
        cairo_move_to(cr, 14, -7);  // nose
        cairo_line_to(cr, 17.5, -1.5);
        cairo_line_to(cr, 13.5, -0.5);
        setColor(cr, shade(o.skin, 0.55));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        // The mask is painted over the nose and takes the place of the mouth line.
        if (o.mask) {
            roundRectPath(cr, 2, -4, 15, 12, 3);
            setColor(cr, {0.55, 0.64, 0.62});
            cairo_fill_preserve(cr);
            strokeInk(cr, 1);
        } else {
            line(cr, 8, 4, 12, 4, shade(o.skin, 0.5), 1.3);
        }
        shadow(cr, 2, 0, 16, 18, 0.15);
        cairo_restore(cr);
    }
    cairo_restore(cr);  // upper body
    if (!o.dress) leg(p.hipNear, p.kneeNear, o.trousers, false);
    else leg(p.hipNear, p.kneeNear, o.skin, false);
    // near arm last, over the body
    cairo_save(cr);
    // The near leg had to be painted without the split, so the earlier restore dropped it and it
    // is applied again here. Both blocks must stay identical, or the near arm comes away from the
    // body.
    if (p.split > 0) {
        cairo_translate(cr, p.split, p.split / 3);
        cairo_rotate(cr, rad(p.splitTilt));
    }
    {
        // Same neck and 6-unit drop as for the far arm, so both arms hang from one shoulder point.
        Pt n = limb(hip, 180 - p.torso, torsoL);
        Pt s{n.x, n.y + 6};
        Pt elbow = limb(s, p.shNear, upper), hand = limb(elbow, p.shNear + std::max(0.0, p.elNear), fore);
        capsule(cr, s.x, s.y, elbow.x, elbow.y, 7.5, o.shirt);
        capsule(cr, elbow.x, elbow.y, hand.x, hand.y, 6.5, o.dress || o.gown ? o.skin : o.shirt);
        blob(cr, hand.x, hand.y, 6.5, 6.5, o.skin, 1.5);
    }
    cairo_restore(cr);
    if (o.alpha < 1) {
        // Popping also restores the state saved by the push, so the final restore still matches
        // the save at the top of the function.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, o.alpha);
    }
    cairo_restore(cr);
}

// Most measures are fractions of rx and ry about the centre (cx, cy). The hair, veins and teeth
// branches each draw numbers from rng, so switching one on or off, or reordering them, changes the
// random details that follow, and also what the caller draws next from the same generator.
void drawFace(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, const FaceStyle& f) {
    cairo_save(cr);
    if (f.hair) {  // long wet hair behind the face, ragged at its ends
        cairo_move_to(cr, cx - rx * 1.25, cy + ry * 1.3);
        cairo_curve_to(cr, cx - rx * 1.5, cy - ry * 0.6, cx - rx * 0.8, cy - ry * 1.35, cx, cy - ry * 1.2);
        cairo_curve_to(cr, cx + rx * 0.8, cy - ry * 1.35, cx + rx * 1.5, cy - ry * 0.6, cx + rx * 1.25, cy + ry * 1.3);
        // Walks the lower edge from right to left in twelfths of the width, alternating between
        // 1.1 and 1.4 ry to form points. Step 6 lands on cx; step 12 would be the starting point,
        // which closing the path reaches.
        for (int i = 1; i < 12; ++i)
            cairo_line_to(cr, cx + rx * 1.25 - i * rx * 2.5 / 12, cy + ry * (i % 2 ? 1.1 : 1.4) + rng.range(-8, 8));
        cairo_close_path(cr);
        setColor(cr, f.hairColor);
        cairo_fill(cr);
    }
    // head shape: narrower jaw
    auto headPath = [&] {
        cairo_move_to(cr, cx, cy - ry);
        cairo_curve_to(cr, cx + rx * 1.05, cy - ry, cx + rx * 1.05, cy + ry * 0.2, cx + rx * 0.55, cy + ry * 0.8);
        cairo_curve_to(cr, cx + rx * 0.3, cy + ry * 1.02, cx - rx * 0.3, cy + ry * 1.02, cx - rx * 0.55, cy + ry * 0.8);
        cairo_curve_to(cr, cx - rx * 1.05, cy + ry * 0.2, cx - rx * 1.05, cy - ry, cx, cy - ry);
        cairo_close_path(cr);
    };
    headPath();
    fillRound(cr, f.skin, cx, cy, std::max(rx, ry), 1.3, 0.35);
    strokeInk(cr, std::max(2.0, rx / 30));
    if (f.hair) {  // wet strands over the forehead, uneven
        for (int i = 0; i < 26; ++i) {
            // The 26 strands spread evenly from -0.95 rx to +0.95 rx before the jitter. Their
            // roots are drawn in to 0.35 of that offset, so they fan out from the crown. They end
            // between 0.45 ry above the centre and 0.25 ry below it.
            double x = cx - rx * 0.95 + i * rx * 0.076 + rng.range(-3, 3);
            double end = cy - ry * rng.range(-0.25, 0.45), drift = rng.range(-rx * 0.08, rx * 0.08);
            cairo_move_to(cr, cx + (x - cx) * 0.35, cy - ry * 1.05);
            cairo_curve_to(cr, x, cy - ry * 0.75, x + drift, cy - ry * 0.3, x + drift * 1.5, end);
            setColor(cr, f.hairColor, rng.range(0.8, 1.0));
            cairo_set_line_width(cr, rx * rng.range(0.025, 0.07));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_save(cr);
    // The outline is built again as a clip because veins start up to 0.8 rx from the centre,
    // beyond the jaw at 0.55 rx. The restore after the loop lifts the clip for the features that
    // follow.
    headPath();
    cairo_clip(cr);
    if (f.veins)
        for (int i = 0; i < 18; ++i) {
            double x = cx + rng.range(-rx * 0.8, rx * 0.8), y = cy + rng.range(-ry * 0.8, ry * 0.6);
            cairo_move_to(cr, x, y);
            for (int s = 0; s < 4; ++s) cairo_rel_line_to(cr, rng.range(-rx * 0.08, rx * 0.08), rng.range(-ry * 0.06, ry * 0.06));
            // Every third vein, starting with the first, takes the bile colour: 6 of the 18.
            setColor(cr, i % 3 ? RGB{0.25, 0.12, 0.14} : col::bileDark, 0.45);
            cairo_set_line_width(cr, rx * 0.012 + 0.5);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    // eye sockets
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * rx * 0.38, ey = cy - ry * 0.18;
        // Layers go from large to small: dark socket, eyeball, glow, then a bright point in the
        // centre. They come after the strands, so hair does not cover the eyes.
        glow(cr, ex, ey, rx * 0.42, col::ink, 0.7);
        ellipsePath(cr, ex, ey, rx * 0.2, ry * (f.skull ? 0.16 : 0.12));
        setColor(cr, f.eyes);
        cairo_fill(cr);
        glow(cr, ex, ey, rx * 0.12, f.glow, f.glowAlpha);
        setColor(cr, shade(f.glow, 1.5), f.glowAlpha);
        cairo_arc(cr, ex, ey, rx * 0.03, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // nose
    if (f.skull) {
        cairo_move_to(cr, cx, cy + ry * 0.02);
        cairo_line_to(cr, cx - rx * 0.1, cy + ry * 0.25);
        cairo_line_to(cr, cx + rx * 0.1, cy + ry * 0.25);
        cairo_close_path(cr);
        setColor(cr, col::ink);
        cairo_fill(cr);
    } else {
        line(cr, cx - rx * 0.05, cy + ry * 0.05, cx - rx * 0.1, cy + ry * 0.25, shade(f.skin, 0.5), rx * 0.03);
    }
    // mouth
    double my = cy + ry * 0.52, mw = rx * (0.3 + 0.15 * f.mouthOpen), mh = ry * (0.05 + 0.28 * f.mouthOpen);
    ellipsePath(cr, cx, my, mw, mh);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, my, 0, cx, my, mw);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.0, 0.0, 0.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.03, 0.03);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // cairo_set_source holds its own reference to the pattern, so this releases only the one from
    // its creation.
    cairo_pattern_destroy(p);
    strokeInk(cr, rx * 0.02 + 1);
    if (f.teeth) {
        int n = 9;
        for (int i = 0; i < n; ++i) {
            double t = (i + 0.5) / n, x = cx - mw + 2 * mw * t;
            // Height of the lip ellipse at this tooth, so the roots follow the curve. The middle
            // tooth (i = 4, t = 0.5) gets the full mh, the outer ones about 0.46 mh. The clamp
            // keeps the square root from a negative argument.
            double yo = std::sqrt(std::max(0.0, 1 - std::pow(2 * t - 1, 2))) * mh;
            // One tooth on the upper lip and one on the lower, each pointing inwards by 0.25 to
            // 0.5 mh. Bases are 1.6 mw / n wide on a spacing of 2 mw / n, which leaves gaps.
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, x - mw / n * 0.8, my + s * yo);
                cairo_line_to(cr, x, my + s * (yo - mh * rng.range(0.25, 0.5)));
                cairo_line_to(cr, x + mw / n * 0.8, my + s * yo);
                cairo_close_path(cr);
                setColor(cr, shade(col::bone, rng.range(0.7, 1.0)));
                cairo_fill(cr);
            }
        }
    }
    // blood from the eyes and the mouth
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * rx * 0.38;
        // Each streak starts just inside the lower edge of the eye and runs down to between 0.25
        // and 0.5 ry below the face centre. The added 1 keeps it visible on a small face.
        capsule(cr, ex, cy - ry * 0.08, ex + rng.range(-3, 3), cy + ry * rng.range(0.25, 0.5), rx * 0.02 + 1, col::blood, 0);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
