// The hero's sheets, the deaths, the ghost, the girl, the doctor, the
// corpse, the tentacles and the screamers' faces.
#include <cmath>

#include "tools/assetgen/figure.h"
#include "tools/assetgen/render.h"

namespace assetgen {
namespace {

// Paints character pictures with cairo, one animation frame per call. registerFigures ties subject
// names to draw functions; each of these takes a Canvas, and the animated ones turn c.frame,
// counted from 1, into joint angles and offsets. Body figures fill in a Pose and pass it with an
// Outfit to drawFigure, while faces, beasts and the ghost are built from paths, blobs and glows.
// Painting order is depth order, so moving a call changes what covers what. The functions at the
// end lend the goat, rat and tentacle to other drawing code.
double rad(double d) { return d * kPi / 180; }
// Turns a frame count into progress: (f - 4) / 7.0 stays 0 through frame 4, climbs from frame 5
// and holds at 1 from frame 11, so callers need no separate tests for before and after a movement.
double clamp01(double v) { return std::max(0.0, std::min(1.0, v)); }

// Pose of the walk cycle: frames 6 and 12 are the footfalls. Frame 11 is also the
// pose he stands in when he stops, so each step reaches its passing pose (the legs
// together under him) on its fifth frame and swings through to the footfall on the
// sixth; frame 11 straightens both knees and lets the arms hang, feet together.
Pose walkPose(double w, double h, int frame) {
    // Frames 1..6 give half 0 and frames 7..12 give half 1, each with step 1..6. Frame 8, for
    // example, is half 1, step 2.
    const int half = (frame - 1) / 6, step = (frame - 1) % 6 + 1;  // 1..6 within each step
    // The first five steps cover only half of the phase, 0.1 to 0.5, and the sixth jumps to 1.0.
    // Frame 5 therefore has phase pi/2 and swing 0 (legs together), while frame 6 has phase pi and
    // swing 26 (legs widest).
    const double u = step <= 5 ? 0.5 * step / 5.0 : 1.0;
    double ph = kPi * (half + u);
    Pose p;
    // Everything is measured in units of a figure 220 high, and k scales those units to the
    // canvas. Offsets such as the 96 below must be multiplied by the same k as p.size, or the feet
    // leave the floor.
    double k = h / 220.0 * 0.98;
    p.size = 220 * k;
    p.x = w * 0.5;
    // p.y is the hip, 96 units above the soles, and the soles rest 8 px above the bottom edge. The
    // sine term raises the body by up to 4 units as the legs pass and by nothing at the footfalls.
    // With h = 220 and k = 0.98, the hip is near 118 at a footfall and near 114 at frame 5.
    p.y = h - 8 - 96 * k - 4 * k * std::abs(std::sin(ph));
    // Starts near -26, reaches +26 at frame 6 and is back at -26 on frame 12, so frame 1 (about
    // -24.7) follows frame 12 without a jump.
    double swing = 26 * std::sin(ph - kPi / 2);
    p.hipNear = swing;
    p.hipFar = -swing;
    // Each max keeps one half of the sine, so only the leg that is swinging forward folds: the
    // near knee in frames 1..5, the far one in frames 7..10. The extra 4 keeps the planted leg
    // from going stiff.
    p.kneeNear = 38 * std::max(0.0, std::sin(ph)) + 4;
    p.kneeFar = 38 * std::max(0.0, -std::sin(ph)) + 4;
    // Arms swing against the leg on their own side, at nine tenths of its angle.
    p.shNear = -swing * 0.9;
    p.shFar = swing * 0.9;
    p.elNear = 18;
    p.elFar = 18;
    p.torso = 5;
    p.head = 2;
    // drawHeroCut, drawHeroDown and drawDoctor also ask for frame 11 as a neutral standing pose
    // and then override parts of it, so a change here moves them too.
    if (frame == 11) {  // standing: upright, knees straight, feet side by side
        p.y = h - 8 - 96 * k;
        p.hipNear = 3;
        p.hipFar = -3;
        p.kneeNear = p.kneeFar = 2;
        p.shNear = 4;
        p.shFar = -3;
        p.elNear = p.elFar = 8;
        p.torso = 2;
        p.head = 0;
    }
    return p;
}

// Sits at h - 8, the same line where walkPose puts the soles; the two must move together.
void floorShadow(Canvas& c, double x, double rx) { shadow(c.cr, x, c.h - 8, rx, 6, 0.5); }

void drawHeroWalk(Canvas& c) {
    Pose p = walkPose(c.w, c.h, c.frame);
    floorShadow(c, c.w * 0.5, c.w * 0.3);
    // The palette picks the clothes, which is how the three walking subjects share this one
    // function.
    drawFigure(c.cr, p, outfitFor(c.asset.palette));
}

// He lies still through frame 5, sits up over frames 6 to 12, and opens his eyes at frame 9. The
// bed is painted first and the blanket last, so he is held between them.
void drawHeroSleep(Canvas& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // the bed: frame, mattress, pillow
    shadow(cr, w / 2, h * 0.92, w * 0.48, 10);
    box(cr, 4, h * 0.62, w - 8, h * 0.26, col::darkWood, 5);
    box(cr, 2, h * 0.35, 16, h * 0.58, shade(col::darkWood, 1.2), 4);
    box(cr, 10, h * 0.56, w - 20, h * 0.12, {0.45, 0.44, 0.40}, 6);
    blob(cr, 44, h * 0.55, 30, 12, {0.62, 0.62, 0.58});
    double s = clamp01((c.frame - 5) / 7.0);  // sitting up over frames 6..12
    Pose p;
    double k = 0.78;
    p.size = 220 * k;
    p.x = 120 + 8 * s;
    p.y = h * 0.54 - 4;
    // The body turns from lying on its back, head towards the pillow on the left, to upright. The
    // hips open by the same amount, so the legs stay flat on the bed: at frame 8, s is 3/7, the
    // turn is about -51 and the hips about 39, and the two always span 90 degrees.
    p.rotate = -90 * (1 - s);
    p.hipNear = p.hipFar = 90 * s;
    p.kneeNear = p.kneeFar = 0;
    p.shNear = 5 + 55 * s;
    p.elNear = 5 + 35 * s;
    p.shFar = 2 + 38 * s;
    p.elFar = 5 + 25 * s;
    p.torso = 6 * s;
    p.head = c.frame >= 10 ? 8 : 0;
    p.eyesOpen = c.frame >= 9;
    // A drift of at most 1.2 px, applied only while he sleeps, so that it doesn't shake the
    // sitting-up movement.
    if (c.frame <= 5) p.y += std::sin(c.frame * 1.2) * 1.2;  // breathing
    drawFigure(cr, p, outfitFor("house"));
    // blanket over the legs
    cairo_move_to(cr, 110, h * 0.52);
    cairo_curve_to(cr, 150, h * 0.44, 200, h * 0.46, w - 10, h * 0.52);
    cairo_line_to(cr, w - 8, h * 0.70);
    cairo_line_to(cr, 100, h * 0.70);
    cairo_close_path(cr);
    fillShaded(cr, {0.26, 0.28, 0.32}, h * 0.44, h * 0.7);
    strokeInk(cr, 2);
    // Appears on the frame the eyes open and follows p.x, which still shifts a few pixels as he
    // sits up.
    if (c.frame >= 9) text(cr, "!", p.x + 18, h * 0.12, 22, col::bile);
}

// Falls about the feet: rotation `a` degrees (negative: backwards).
Pose fallen(double w, double h, double pivotX, double a, double k) {
    Pose p;
    p.size = 220 * k;
    double L = 96 * k;
    // Zero when upright and 14 units when flat, which keeps half the body's thickness from sinking
    // into the floor. With k = 0.88 and a = -90 the hip ends about 84 px left of the pivot and 12
    // px above the foot line.
    double lift = std::abs(std::sin(rad(a))) * 14 * k;
    p.x = pivotX + L * std::sin(rad(a));
    p.y = h - 8 - L * std::cos(rad(a)) - lift;
    p.rotate = a;
    return p;
}

void bloodPool(Canvas& c, double cx, double t) {
    // Without this exit a pool 20 px in radius would already show at t = 0, before any blood
    // should be there.
    if (t <= 0) return;
    cairo_t* cr = c.cr;
    // Spreads from 20 to 90 px sideways but only from 4 to 13 px in height, which makes it look
    // flat on the ground.
    ellipsePath(cr, cx, c.h - 10, 20 + 70 * t, 4 + 9 * t);
    setColor(cr, col::blood, 0.9);
    cairo_fill(cr);
    glow(cr, cx - 10, c.h - 12, 20 * t, {0.8, 0.3, 0.3}, 0.2);
}

// He clutches and buckles through frame 4, then topples backwards until frame 11. The pool starts
// at frame 9, on the frame his eyes close.
void drawHeroDead(Canvas& c) {
    int f = c.frame;
    double t = clamp01((f - 4) / 7.0);
    // Squaring t makes the fall gather speed: about -30 degrees at frame 8 and -92 at frame 11.
    // The pivot is far to the right because the body comes down to the left and needs that width.
    Pose p = fallen(c.w, c.h, c.w * 0.84, -92 * t * t, 0.88);
    p.shNear = f <= 4 ? 120 : 120 - 80 * t;
    p.elNear = f <= 4 ? 100 : 60;
    p.shFar = f <= 4 ? 110 : 60;
    p.elFar = 90;
    // The knees bend 10 degrees a frame to 40 at frame 4, and the second formula also starts from
    // 40, so the two halves join without a jump. The hips take fixed shares of this angle.
    p.kneeNear = f <= 4 ? 10 * f : 40 * (1 - t);
    p.kneeFar = p.kneeNear;
    p.hipNear = p.kneeNear * 0.6;
    p.hipFar = p.kneeNear * 0.4;
    p.torso = f <= 4 ? 12 : 12 * (1 - t);
    p.head = f <= 4 ? -15 : -25 * t;
    p.eyesOpen = f < 9;
    // Drawn before the figure so that the body lies on top of the pool.
    bloodPool(c, c.w * 0.45, clamp01((f - 8) / 4.0));
    drawFigure(c.cr, p, outfitFor(c.asset.palette));
}

void slashes(Canvas& c, int n, double alpha) {
    for (int i = 0; i < n; ++i) {
        double y = c.h * (0.35 + 0.12 * i);
        // A wide bluish stroke with a thin white one on the same line reads as a bright edge with
        // a halo. Each further slash sits 0.12 of the height lower.
        line(c.cr, c.w * 0.1, y - 20, c.w * 0.9, y + 10, {0.9, 0.92, 0.95}, 3, alpha);
        line(c.cr, c.w * 0.1, y - 20, c.w * 0.9, y + 10, {1, 1, 1}, 1, alpha);
    }
}

void drawHeroCut(Canvas& c) {  // the kitchen's blades (and the doctor: heroRazrez2)
    int f = c.frame;
    // The two subjects differ only by this flag: the doctor's cut tilts the upper part to 80
    // degrees instead of 60 and shows one slash instead of three.
    bool doctor = c.asset.subject == "heroRazrez2";
    double t = clamp01((f - 3) / 9.0);
    Pose p = walkPose(c.w, c.h, 11);
    p.x = c.w * 0.45;
    p.shNear = 160 - 100 * t;
    p.shFar = 140 - 90 * t;
    p.elNear = 20;
    // The body is whole for two frames, opens by 10 at frame 3 and reaches 80 at frame 12. The
    // starting 10 makes the cut visible at once, since t is still 0 at frame 3.
    p.split = f >= 3 ? 10 + 70 * t : 0;
    p.splitTilt = (doctor ? 80 : 60) * t;
    p.kneeNear = p.kneeFar = 40 * t;
    p.hipNear = 25 * t;
    p.hipFar = 15 * t;
    p.y += 20 * t;
    p.eyesOpen = f < 7;
    bloodPool(c, c.w * 0.55, clamp01((f - 4) / 8.0));
    drawFigure(c.cr, p, outfitFor(c.asset.palette));
    if (f >= 3) {
        // A local copy is used here, so the splatter's draws do not advance c.rng.
        Rng r = c.rng;
        // The spray follows the gap as it opens, and grows from 14 drops within 18 px to 34 drops
        // within 48 px.
        splatter(c.cr, r, p.x + 10 + p.split * 0.6, p.y - 40 + p.split / 3, 18 + 30 * t, 14 + int(20 * t));
    }
    // The blades fade as the body parts: alpha 1.0, 0.7 and 0.4 on frames 1 to 3.
    if (f <= 3) slashes(c, doctor ? 1 : 3, 1.0 - (f - 1) * 0.3);
}

void drawHeroDown(Canvas& c) {
    cairo_t* cr = c.cr;
    int f = c.frame;
    double floorY = c.h - 12;
    ellipsePath(cr, c.w / 2, floorY, c.w * 0.48, 10);
    setColor(cr, col::ink);
    cairo_fill(cr);
    glow(cr, c.w / 2, floorY, c.w * 0.4, col::bileDark, 0.6);
    Pose p = walkPose(c.w, c.h, 11);
    p.size *= 0.72;
    p.y = c.h - 8 - 96 * 0.72 * 0.98;
    p.x = c.w / 2 - 6;
    // Each frame drops him another 34 px, so by frame 4 he is 102 px down, with his arms still
    // raised.
    p.y += (f - 1) * 34;
    p.shNear = 170;
    p.shFar = 160;
    p.elNear = p.elFar = 10;
    p.eyesOpen = true;
    cairo_save(cr);
    // The clip cuts off whatever has sunk below the floor line, which makes the hole swallow him.
    // It has to be lifted again before the slime is drawn, since the slime hangs over that line.
    cairo_rectangle(cr, 0, 0, c.w, floorY);
    cairo_clip(cr);
    drawFigure(cr, p, outfitFor("house"));
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i)  // slime on the rim
        blob(cr, c.w * (0.25 + 0.25 * i), floorY - 2, 6, 3, col::bileDark, 1);
}

// A tapering tentacle from (x, y) upward, `len` long, swaying by phase.
void tentacle(cairo_t* cr, double x, double y, double len, double phase, double thick, RGB c) {
    const int n = 16;
    double px = x, py = y;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        // The sway is multiplied by t, so the root stays fixed at (x, y) and the tip moves most,
        // up to 14 px each way. The t * t * 8 term adds a steady lean to the right that grows
        // towards the tip.
        pts.push_back({x + std::sin(phase + t * 3.2) * 14 * t + t * t * 8, y - len * t});
    }
    // Sixteen capsules join seventeen points, so pts[i + 1] is valid up to the last segment. The
    // radius shrinks along the way: with thick = 10 it is 10 at the root and about 2 at the last
    // segment.
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n, r = thick * (1 - t * 0.85);
        capsule(cr, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, r, shade(c, 1 - t * 0.3), 1.2);
    }
    // One on every second joint, moved to the right by 0.6 of the radius there, so they stay on
    // the skin as the arm narrows.
    for (int i = 2; i < n; i += 2) {  // suckers
        double t = double(i) / n;
        blob(cr, pts[i].first + thick * (1 - t * 0.85) * 0.6, pts[i].second, 2.2 * (1 - t) + 0.8, 1.8 * (1 - t) + 0.6,
             {0.7, 0.55, 0.55}, 0.8);
    }
    (void)px;
    (void)py;
}

void drawTentacles(Canvas& c) {
    int f = c.frame;
    // Frames 1 to 6 push the tentacles out of the floor, a sixth of their length at a time.
    double grow = f <= 6 ? f / 6.0 : 1.0;
    // From frame 7 on, seven frames make one full turn of the phase: frame 14 would equal frame 7,
    // so frames 7 to 13 can repeat without a seam.
    double phase = f <= 6 ? f * 0.4 : (f - 7) * 2 * kPi / 7;
    RGB skin{0.36, 0.40, 0.30};
    shadow(c.cr, c.w / 2, c.h - 6, c.w * 0.45, 6, 0.7);
    // The two side arms are shorter, darker and painted first, so they stand behind the middle
    // one. Their phase offsets keep the three from swaying in step.
    tentacle(c.cr, c.w * 0.25, c.h - 4, c.h * 0.62 * grow, phase + 1.0, 7, shade(skin, 0.8));
    tentacle(c.cr, c.w * 0.78, c.h - 4, c.h * 0.55 * grow, phase + 2.4, 7, shade(skin, 0.8));
    tentacle(c.cr, c.w * 0.5, c.h - 2, c.h * 0.9 * grow, phase, 10, skin);
}

void drawHeroSoska(Canvas& c) {
    int f = c.frame;
    double t = clamp01((f - 6) / 6.0);
    Pose p = fallen(c.w, c.h, c.w * 0.8, -90 * t * t, 0.95);
    // Shakes the raised arms by up to 20 degrees in opposite directions. It is used only before
    // frame 7, while he is still on his feet.
    double struggle = std::sin(f * 1.7) * 20;
    p.shNear = f < 7 ? 170 + struggle : 170 - 100 * t;
    p.shFar = f < 7 ? 160 - struggle : 150 - 90 * t;
    p.elNear = p.elFar = 30;
    p.kneeNear = p.kneeFar = f < 7 ? 5 * f : 30 * (1 - t);
    p.eyesOpen = f < 8;
    drawFigure(c.cr, p, outfitFor("hospital"));
    // the leech clamped on the head
    double L = 96 * 0.95, head = 100 * 0.95;
    double a = rad(p.rotate);
    // Moves from the hip along the turned body to the head: straight up when p.rotate is 0,
    // straight left when it is -90. This keeps the leech attached during the fall.
    double hx = p.x + std::sin(a) * head, hy = p.y - std::cos(a) * head;
    // On the first frame it is still 30 px above him, about to land.
    if (f == 1) hy -= 30;
    // Five overlapping segments, each smaller and darker than the one before, stacked upwards from
    // the head.
    for (int i = 0; i < 5; ++i)
        blob(c.cr, hx - 4 * i * std::cos(a), hy - 10 - 8 * i + 4 * std::sin(a) * i, 20 - 2 * i, 14 - i,
             shade({0.34, 0.18, 0.20}, 1 - 0.08 * i), 1.5);
    glow(c.cr, hx, hy, 25, col::blood, 0.3 + 0.05 * f);
    (void)L;
}

// The ghost: a drowned girl in a torn shroud, long black hair over a grey
// face, hollow eyes; she hovers, lunges (attack) or fades into light.
void drawGhostBody(cairo_t* cr, double w, double h, int frame, bool attack, double alpha) {
    double bob = std::sin(frame * 2.1) * 6;
    double cx = w * 0.5 + (attack ? w * 0.02 : 0), top = h * 0.08 + bob;
    double wave = frame * 1.3;
    // All the layers go into a group that is painted once at the end with `alpha`. Fading each
    // shape separately would let the hair and shroud show through the face.
    cairo_push_group(cr);
    // the shroud, fading out towards a ragged hem
    cairo_move_to(cr, cx - w * 0.16, top + h * 0.2);
    cairo_curve_to(cr, cx - w * 0.3, top + h * 0.4, cx - w * 0.26, top + h * 0.62, cx - w * 0.2 + std::sin(wave) * 5, h * 0.97);
    for (int i = 0; i < 7; ++i) {
        double x = cx - w * 0.2 + (i + 1) * w * 0.057;
        // Odd points go up to 0.82 of the height and even ones down to 0.97, which gives the torn
        // hem. The seventh point is about 0.2 w right of the centre, where the mirrored right side
        // takes over.
        cairo_line_to(cr, x + std::sin(wave + i * 1.7) * 5, h * (i % 2 ? 0.82 : 0.97));
    }
    cairo_curve_to(cr, cx + w * 0.26, top + h * 0.62, cx + w * 0.3, top + h * 0.4, cx + w * 0.16, top + h * 0.2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.70, 0.78, 0.76, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 0.42, 0.52, 0.50, 0.7);
    // Zero alpha at the bottom lets the cloth dissolve, so she has no feet and seems to hover.
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.28, 0.28, 0.0);
    cairo_set_source(cr, p);
    // Keeps the path, because the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, col::ink, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {  // folds
        double x = cx - w * 0.12 + i * w * 0.08;
        line(cr, x, top + h * 0.3, x + std::sin(wave + i) * 6, h * 0.85, {0.3, 0.38, 0.38}, 1.5, 0.5);
    }
    // long thin arms with bony fingers
    for (int s = -1; s <= 1; s += 2) {
        double sx = cx + s * w * 0.13, sy = top + h * 0.24;
        double ex = attack ? cx + s * w * 0.46 : cx + s * w * 0.24, ey = attack ? top + h * 0.08 : top + h * 0.6;
        // The elbow is the midpoint between shoulder and hand, pushed outwards by 0.06 w so the
        // arm bends.
        double mx = (sx + ex) / 2 + s * w * 0.06, my = (sy + ey) / 2;
        capsule(cr, sx, sy, mx, my, 3.5, {0.58, 0.66, 0.64}, 1);
        capsule(cr, mx, my, ex, ey, 3, {0.58, 0.66, 0.64}, 1);
        for (int k = -2; k <= 2; ++k) {
            double fx = ex + s * (attack ? 12 : 4) + k * 2.5, fy = ey + (attack ? -10 : 14) + std::abs(k) * 2;
            // A wide dark line under a thin pale one gives each finger an outline. The fingers
            // point up in an attack and hang down otherwise.
            line(cr, ex, ey, fx, fy, col::ink, 2.2);
            line(cr, ex, ey, fx, fy, {0.62, 0.7, 0.68}, 1);
        }
    }
    // hair behind the face: long wet strands down over the shoulders
    double fy = top + h * 0.12;
    ellipsePath(cr, cx, fy - h * 0.01, w * 0.1, h * 0.1);
    setColor(cr, {0.04, 0.04, 0.05});
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // t runs from 0 to 1 over the 14 strands, and the (t - 0.5) terms below bend the left ones
        // left and the right ones right, so the hair fans out from the crown.
        double t = i / 13.0, x0 = cx - w * 0.095 + t * w * 0.19;
        double len = h * (0.22 + 0.1 * std::sin(i * 2.3));
        cairo_move_to(cr, x0, fy - h * 0.06);
        cairo_curve_to(cr, x0 + (t - 0.5) * w * 0.1, fy + len * 0.4, x0 + std::sin(wave + i) * 5, fy + len * 0.7,
                       x0 + (t - 0.5) * w * 0.08 + std::sin(wave + i) * 3, fy + len);
        setColor(cr, {0.04, 0.04, 0.05}, 0.95);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    ellipsePath(cr, cx, fy + h * 0.02, w * 0.07, h * 0.08);
    fillRound(cr, {0.66, 0.72, 0.70}, cx, fy, w * 0.08, 1.2, 0.5);
    strokeInk(cr, 1.2);
    for (int s = -1; s <= 1; s += 2) {  // hollow eyes that weep black
        double ex = cx + s * w * 0.03, ey = fy - h * 0.005;
        ellipsePath(cr, ex, ey, w * 0.022, h * 0.018);
        setColor(cr, col::ink);
        cairo_fill(cr);
        capsule(cr, ex, ey, ex + s * 1, ey + h * 0.06, 1, col::ink, 0);
        glow(cr, ex, ey, w * 0.03, attack ? RGB{0.95, 0.1, 0.1} : col::bile, 0.9);
    }
    ellipsePath(cr, cx, fy + h * 0.05, w * (attack ? 0.035 : 0.015), h * (attack ? 0.04 : 0.015));
    setColor(cr, col::ink);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {  // strands over the face
        double x = cx - w * 0.07 + i * w * 0.023;
        line(cr, x, fy - h * 0.08, x + std::sin(wave + i) * 2, fy + h * (0.04 + 0.02 * (i % 3)), {0.04, 0.04, 0.05}, 1.6, 0.9);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void drawGhost(Canvas& c) {
    int f = c.frame;
    glow(c.cr, c.w / 2, c.h * 0.4, c.w * 0.5, col::ghost, f == 5 ? 0.5 : 0.18);
    // Frame 4 is the lunge. On frame 5 she drops to 0.35 alpha while the glow rises to 0.5, and
    // the twelve rays that follow, 30 degrees apart, are laid over her.
    drawGhostBody(c.cr, c.w, c.h, f, f == 4, f == 5 ? 0.35 : 0.92);
    if (f == 5)
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            line(c.cr, c.w / 2, c.h * 0.4, c.w / 2 + std::cos(a) * c.w * 0.5, c.h * 0.4 + std::sin(a) * c.h * 0.5,
                 {0.9, 0.95, 0.85}, 2, 0.35);
        }
}

void drawGirl(Canvas& c) {
    glow(c.cr, c.w / 2, c.h * 0.5, c.w * 0.8, col::ghost, 0.25);
    Pose p;
    double k = c.h / 220.0 * 1.05;
    p.size = 220 * k;
    p.x = c.w * 0.5;
    // The figure is 1.05 times as tall in units as the canvas, and the hip is set from the same k,
    // so the soles stay 6 px above the bottom edge.
    p.y = c.h - 6 - 96 * k;
    p.shNear = 8;
    p.shFar = -6;
    p.elNear = 10;
    p.head = -6;
    Outfit o = outfitFor("girl");
    o.alpha = 0.92;
    drawFigure(c.cr, p, o);
}

// A chop in five frames: the arm rises to 185 degrees at frame 3 and comes down at frame 4 as the
// body leans in.
void drawDoctor(Canvas& c) {
    int f = c.frame;
    // One shoulder angle for each frame, read as arm[f - 1], so f must stay within 1..5 and a
    // longer animation needs more entries.
    static const double arm[] = {25, 150, 185, 95, 35};
    Pose p = walkPose(c.w, c.h, 11);
    p.size *= 0.8;
    // walkPose set the hip for a full-size body. The smaller one has shorter legs, so the hip is
    // worked out again with the same 0.8 to keep the soles at h - 8.
    p.y = c.h - 8 - 96 * 0.8 * c.h / 220 * 0.98;
    p.x = c.w * 0.4;
    p.shNear = arm[f - 1];
    p.elNear = f == 3 ? 40 : 10;
    p.torso = f >= 4 ? 18 : 0;
    p.hipNear = f >= 4 ? 20 : 0;
    floorShadow(c, p.x, 40);
    drawFigure(c.cr, p, outfitFor("doctor"));
    // the cleaver in the near hand
    double k = p.size / 220;
    // Follows the near arm from hip to shoulder, elbow and hand, so that the cleaver sits in the
    // fist. The lengths 62, 33 and 31 are in the figure's units and must agree with the arm that
    // drawFigure paints.
    double sx = p.x + std::sin(rad(p.torso)) * 62 * k, sy = p.y - std::cos(rad(p.torso)) * 62 * k + 6 * k;
    // Angles count from straight down, and the elbow adds to the shoulder. At frame 4 that is 95
    // and 105 degrees, an arm held out forwards with the forearm slightly raised.
    double a = rad(p.shNear), a2 = rad(p.shNear + p.elNear);
    double ex = sx + std::sin(a) * 33 * k, ey = sy + std::cos(a) * 33 * k;
    double hx = ex + std::sin(a2) * 31 * k, hy = ey + std::cos(a2) * 31 * k;
    cairo_save(c.cr);
    cairo_translate(c.cr, hx, hy);
    // Turning by -a2 makes the local downward axis run along the forearm, so the handle (0 to 14)
    // and the blade (14 to 42) simply continue the arm.
    cairo_rotate(c.cr, -a2);
    box(c.cr, -3, 0, 6, 14, col::darkWood, 1, 1);
    cairo_move_to(c.cr, -4, 14);
    cairo_line_to(c.cr, 18, 14);
    cairo_line_to(c.cr, 18, 42);
    cairo_line_to(c.cr, -4, 38);
    cairo_close_path(c.cr);
    fillShaded(c.cr, col::metal, 14, 42, 1.6, 0.6);
    strokeInk(c.cr, 1.5);
    glow(c.cr, 10, 34, 10, col::blood, 0.7);
    cairo_restore(c.cr);
    // a bloody coat
    Rng r = c.rng;
    splatter(c.cr, r, p.x + 4, p.y - 30 * k, 14, 10, 0.7);
    // The trail of the blow is strong on frame 4 and faint on frame 5.
    if (f == 4 || f == 5) line(c.cr, c.w * 0.5, c.h * 0.2, c.w * 0.95, c.h * 0.7, {0.9, 0.9, 0.95}, 3, f == 4 ? 0.9 : 0.4);
}

// x is the back of the bowl, floorY the line it stands on and s the scale. The rim lies 45 * s
// above the floor.
void toilet(cairo_t* cr, double x, double floorY, double s) {
    box(cr, x - 6 * s, floorY - 95 * s, 20 * s, 60 * s, col::porcelain, 4 * s);  // tank
    cairo_move_to(cr, x, floorY - 45 * s);
    cairo_line_to(cr, x + 50 * s, floorY - 45 * s);
    cairo_curve_to(cr, x + 50 * s, floorY - 20 * s, x + 35 * s, floorY - 15 * s, x + 30 * s, floorY);
    cairo_line_to(cr, x + 8 * s, floorY);
    cairo_close_path(cr);
    fillShaded(cr, col::porcelain, floorY - 45 * s, floorY);
    strokeInk(cr, 2);
}

void drawUnitazCorpse(Canvas& c) {
    int f = c.frame;
    double floorY = c.h - 6;
    toilet(c.cr, 4, floorY, 0.9);
    // He sits slumped through frame 4 and then rises until t reaches 1 at frame 13. The value is
    // not clamped, so a frame beyond 13 would carry the pose further.
    double t = f >= 4 ? (f - 4) / 9.0 : 0;
    Pose p;
    double k = 0.62;
    p.size = 220 * k;
    p.x = 24 + 8 * t;
    // At s = 0.9 the rim is 40.5 px above the floor, so the hip at 44 px rests just over it and
    // then climbs 24 px.
    p.y = floorY - 44 - 24 * t;
    p.hipNear = p.hipFar = 80 - 50 * t;
    p.kneeNear = p.kneeFar = 80 - 50 * t;
    p.torso = 15 + 20 * t;
    p.head = 30 - 45 * t;
    p.shNear = 10 + 90 * t;
    p.shFar = 5 + 80 * t;
    p.elNear = 20 - 15 * t;
    p.eyesOpen = f >= 5;
    drawFigure(c.cr, p, outfitFor("corpse"));
    if (f <= 3) {  // something moving under the skin
        // The lump moves 5 px up and 2 px right with each frame and swells at the same time.
        double bx = p.x + 10 * k + f * 2, by = p.y - 30 * k - f * 5;
        blob(c.cr, bx, by, 7, 5 + f, col::bileDark, 1);
    }
    if (f >= 5) glow(c.cr, p.x + 30, p.y - 70 * k, 18, {0.9, 0.1, 0.1}, 0.5);
}

// `spikes` acts as a switch: 0 draws the bare seat, and any other value adds all five spikes.
void throne(cairo_t* cr, double w, double h, int spikes) {
    double fy = h - 8;
    shadow(cr, w / 2, fy, w * 0.4, 8);
    box(cr, w * 0.58, h * 0.12, w * 0.14, fy - h * 0.12, col::iron, 4);  // back
    for (int i = 0; i < 3; ++i) {  // crown of spikes on the back
        double x = w * (0.59 + 0.05 * i);
        cairo_move_to(cr, x, h * 0.12);
        cairo_line_to(cr, x + w * 0.02, h * 0.04);
        cairo_line_to(cr, x + w * 0.04, h * 0.12);
        cairo_close_path(cr);
        fillShaded(cr, col::metal, h * 0.04, h * 0.12);
        strokeInk(cr, 1.5);
    }
    box(cr, w * 0.22, h * 0.58, w * 0.5, h * 0.08, shade(col::iron, 1.2), 3);  // seat
    box(cr, w * 0.24, h * 0.66, w * 0.06, fy - h * 0.66, col::iron, 2);
    box(cr, w * 0.62, h * 0.66, w * 0.06, fy - h * 0.66, col::iron, 2);
    glow(cr, w * 0.65, h * 0.3, w * 0.1, col::blood, 0.35);
    if (spikes)
        for (int i = 0; i < 5; ++i) {
            double x = w * (0.26 + 0.09 * i);
            cairo_move_to(cr, x - 4, h * 0.58);
            // The spikes grow from the seat's top edge at 0.58 h and alternate between 30 and 36
            // px.
            cairo_line_to(cr, x, h * 0.58 - 30 - 6 * (i % 2));
            cairo_line_to(cr, x + 4, h * 0.58);
            cairo_close_path(cr);
            fillShaded(cr, col::metal, h * 0.3, h * 0.58, 1.7, 0.7);
            strokeInk(cr, 1);
        }
}

void drawThrone(Canvas& c) {
    int f = c.frame;
    throne(c.cr, c.w, c.h, 0);
    // The first frame shows the empty throne.
    if (f >= 2) {
        Pose p;
        double k = 0.72;
        p.size = 220 * k;
        p.x = c.w * 0.5;
        p.y = c.h * 0.58 - 4;
        p.hipNear = p.hipFar = -85;  // facing left, sitting
        p.kneeNear = p.kneeFar = 0;
        cairo_save(c.cr);
        // Together with the scale by -1 this maps x to 2 * p.x - x. He is mirrored to face left
        // while p.x itself stays put, and the joint angles can be written as for a figure facing
        // right.
        cairo_translate(c.cr, 2 * p.x, 0);
        cairo_scale(c.cr, -1, 1);
        p.hipNear = p.hipFar = 85;
        p.kneeNear = p.kneeFar = 85;
        p.torso = f >= 4 ? -5 + 6 * (f - 4) : -5;
        p.head = f >= 4 ? 10 * (f - 3) : 0;
        p.shNear = f >= 3 ? 60 : 40;
        p.elNear = 30;
        p.eyesOpen = f < 5;
        drawFigure(c.cr, p, outfitFor("house"));
        // Ends the mirroring; without it the throne and the blood below would be flipped too.
        cairo_restore(c.cr);
    }
    if (f >= 3) {
        // The whole throne is painted a second time, over the figure, so that the spikes come up
        // in front of him.
        throne(c.cr, c.w, c.h, 1);
        Rng r = c.rng;
        splatter(c.cr, r, c.w * 0.45, c.h * 0.5, 12 + 6 * (f - 3), 10 + 4 * f);
    }
    if (f >= 4) {
        // Two drips at frame 4, with one more each frame, and all of them get longer together.
        for (int i = 0; i < f - 2; ++i)
            capsule(c.cr, c.w * (0.3 + 0.08 * i), c.h * 0.64, c.w * (0.3 + 0.08 * i), c.h * (0.66 + 0.04 * (f - 3)), 2.5,
                    col::blood, 0);
    }
}

// ---- close-up faces ------------------------------------------------------

void darkBack(Canvas& c, double alpha = 1) {
    // The shade fades to nothing at 0.6 of the longer side. In a square picture the middle of each
    // edge still gets about 0.13 of alpha.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.w / 2, c.h / 2, 0, c.w / 2, c.h / 2, std::max(c.w, c.h) * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.14, 0.1, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(c.cr, p);
    cairo_paint(c.cr);
    cairo_pattern_destroy(p);
}

void drawScaryFaceHero(Canvas& c) {
    darkBack(c);
    // Fields that are not set here keep FaceStyle's own defaults; the other faces work the same
    // way.
    FaceStyle f;
    f.skin = {0.50, 0.54, 0.44};
    f.mouthOpen = 0.9;
    drawFace(c.cr, c.rng, c.w / 2, c.h * 0.5, c.w * 0.4, c.h * 0.42, f);
}

void drawScaryFaceGirl(Canvas& c) {
    darkBack(c);
    FaceStyle f;
    f.skin = {0.74, 0.76, 0.72};
    f.mouthOpen = 1.0;
    f.hair = true;
    f.glow = {0.9, 0.9, 0.8};
    f.glowAlpha = 0.4;
    drawFace(c.cr, c.rng, c.w / 2, c.h * 0.52, c.w * 0.3, c.h * 0.38, f);
}

void drawBigGhost(Canvas& c) {
    glow(c.cr, c.w / 2, c.h * 0.45, c.w * 0.6, col::ghost, 0.3);
    FaceStyle f;
    f.skin = {0.66, 0.78, 0.76};
    f.mouthOpen = 1.0;
    f.teeth = false;
    f.veins = false;
    f.hair = true;
    // Face and shroud are grouped so that the final 0.9 applies to them as one picture.
    cairo_push_group(c.cr);
    drawFace(c.cr, c.rng, c.w / 2, c.h * 0.4, c.w * 0.38, c.h * 0.32, f);
    // a shroud falling away below the face
    cairo_move_to(c.cr, c.w * 0.12, c.h * 0.5);
    cairo_curve_to(c.cr, c.w * 0.05, c.h * 0.8, c.w * 0.2, c.h * 0.95, c.w * 0.3, c.h);
    cairo_line_to(c.cr, c.w * 0.7, c.h);
    cairo_curve_to(c.cr, c.w * 0.8, c.h * 0.95, c.w * 0.95, c.h * 0.8, c.w * 0.88, c.h * 0.5);
    cairo_curve_to(c.cr, c.w * 0.7, c.h * 0.75, c.w * 0.3, c.h * 0.75, c.w * 0.12, c.h * 0.5);
    cairo_set_source_rgba(c.cr, 0.5, 0.62, 0.6, 0.6);
    cairo_fill(c.cr);
    cairo_pop_group_to_source(c.cr);
    cairo_paint_with_alpha(c.cr, 0.9);
}

void drawBigSkull(Canvas& c) {
    darkBack(c);
    FaceStyle f;
    f.skin = col::bone;
    f.skull = true;
    f.veins = false;
    f.mouthOpen = 0.45;
    f.eyes = col::ink;
    drawFace(c.cr, c.rng, c.w / 2, c.h * 0.45, c.w * 0.42, c.h * 0.4, f);
    for (int i = 0; i < 6; ++i) {  // cracks
        double x = c.w * c.rng.range(0.3, 0.7), y = c.h * c.rng.range(0.12, 0.3);
        cairo_move_to(c.cr, x, y);
        // Each step goes 2 to 14 px down, so a crack never turns back up; five of them make it 10
        // to 70 px deep.
        for (int s = 0; s < 5; ++s) cairo_rel_line_to(c.cr, c.rng.range(-12, 12), c.rng.range(2, 14));
        setColor(c.cr, col::ink, 0.7);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
    }
}

void horns(cairo_t* cr, double cx, double cy, double s) {
    // Multiplying every x offset by side draws the left horn as a mirror image of the right one.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * s * 0.2, cy);
        cairo_curve_to(cr, cx + side * s * 0.6, cy - s * 0.5, cx + side * s * 1.0, cy - s * 0.3, cx + side * s * 0.95, cy + s * 0.1);
        cairo_curve_to(cr, cx + side * s * 0.85, cy - s * 0.15, cx + side * s * 0.55, cy - s * 0.2, cx + side * s * 0.35, cy + s * 0.12);
        cairo_close_path(cr);
        fillShaded(cr, {0.32, 0.28, 0.22}, cy - s * 0.5, cy + s * 0.1, 1.5, 0.5);
        strokeInk(cr, 2);
    }
}

// `eyes` is a bit mask: 1 lights the left eye in the picture, 2 the right one, 3 both and 0 none.
// An unlit eye becomes a dark socket. All sizes are fractions of s.
void goatHead(cairo_t* cr, Rng& rng, double cx, double cy, double s, RGB skin, int eyes, bool scream) {
    // Horns and ears come before the skull so that their roots are hidden behind it.
    horns(cr, cx, cy - s * 0.35, s);
    for (int side = -1; side <= 1; side += 2) {  // ears
        ellipsePath(cr, cx + side * s * 0.5, cy - s * 0.12, s * 0.22, s * 0.08);
        fillRound(cr, shade(skin, 0.9), cx + side * s * 0.5, cy - s * 0.12, s * 0.22);
        strokeInk(cr, 2);
    }
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
    cairo_curve_to(cr, cx - s * 0.42, cy, cx - s * 0.2, cy + s * 0.55, cx - s * 0.12, cy + s * 0.7);
    cairo_curve_to(cr, cx - s * 0.05, cy + s * 0.78, cx + s * 0.05, cy + s * 0.78, cx + s * 0.12, cy + s * 0.7);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.55, cx + s * 0.42, cy, cx + s * 0.32, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.5, cx - s * 0.15, cy - s * 0.5, cx - s * 0.32, cy - s * 0.4);
    cairo_close_path(cr);
    fillRound(cr, skin, cx, cy, s * 0.6, 1.3, 0.4);
    // The outline is 2 px up to s = 120 and then grows with the head, reaching 4 px at s = 240.
    strokeInk(cr, std::max(2.0, s / 60));
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * s * 0.2, ey = cy - s * 0.12;
        bool has = side < 0 ? (eyes & 1) : (eyes & 2);
        ellipsePath(cr, ex, ey, s * 0.085, s * 0.06);
        setColor(cr, has ? RGB{0.8, 0.7, 0.2} : col::ink);
        cairo_fill(cr);
        if (has) {
            line(cr, ex - s * 0.05, ey, ex + s * 0.05, ey, col::ink, s * 0.025);
            glow(cr, ex, ey, s * 0.12, {0.9, 0.75, 0.2}, 0.5);
        } else {
            glow(cr, ex, ey, s * 0.1, col::ink, 0.8);
        }
    }
    blob(cr, cx - s * 0.06, cy + s * 0.6, s * 0.03, s * 0.02, col::ink, 0);
    blob(cr, cx + s * 0.06, cy + s * 0.6, s * 0.03, s * 0.02, col::ink, 0);
    if (scream) {
        ellipsePath(cr, cx, cy + s * 0.72, s * 0.12, s * 0.1);
        setColor(cr, {0.2, 0.02, 0.02});
        cairo_fill(cr);
    }
    // beard
    cairo_move_to(cr, cx - s * 0.08, cy + s * 0.76);
    cairo_line_to(cr, cx, cy + s * 1.0);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.76);
    setColor(cr, shade(skin, 0.6));
    cairo_fill(cr);
    (void)rng;
}

void drawBigKozel(Canvas& c) {
    darkBack(c);
    goatHead(c.cr, c.rng, c.w / 2, c.h * 0.42, std::min(c.w, c.h) * 0.55, {0.42, 0.38, 0.32}, 3, true);
    glow(c.cr, c.w / 2, c.h * 0.35, c.w * 0.2, col::blood, 0.2);
}

void maw(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int rowsOfTeeth) {
    ellipsePath(cr, cx, cy, rx * 1.15, ry * 1.15);
    fillRound(cr, {0.42, 0.2, 0.22}, cx, cy, rx * 1.15, 1.2, 0.4);
    strokeInk(cr, 3);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgb(p, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.12, 0.02, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.08, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int r = 0; r < rowsOfTeeth; ++r) {
        // Each row lies 0.22 further in. Teeth run from k to 0.72 * k, so the second row starts at
        // 0.78, just outside the first row's tips, and overlaps them. k is still 0.12 in a fifth
        // row and negative in a sixth.
        double k = 1 - r * 0.22;
        int n = 18 + r * 2;
        for (int i = 0; i < n; ++i) {
            // The extra 0.2 radians per row turns the rows against each other.
            double a = 2 * kPi * i / n + r * 0.2;
            double bx = cx + std::cos(a) * rx * k, by = cy + std::sin(a) * ry * k;
            double tx = cx + std::cos(a) * rx * k * 0.72, ty = cy + std::sin(a) * ry * k * 0.72;
            // Half the width of the tooth's base, measured along the rim, so each tooth points to
            // the centre.
            double nx = -std::sin(a) * rx * 0.06, ny = std::cos(a) * ry * 0.06;
            cairo_move_to(cr, bx - nx, by - ny);
            cairo_line_to(cr, tx, ty);
            cairo_line_to(cr, bx + nx, by + ny);
            cairo_close_path(cr);
            // The extra 1 keeps the shading range from being empty: the first tooth lies level,
            // with by and ty both equal to cy.
            fillShaded(cr, shade(col::bone, rng.range(0.7, 1.0)), std::min(by, ty), std::max(by, ty) + 1);
            strokeInk(cr, 1);
        }
    }
}

// The teeth window's monster, drawn over the ten teeth: its mouth is a
// hole where the teeth (and the black backdrop behind them) show.
void drawFearMonster(Canvas& c) {
    cairo_t* cr = c.cr;
    darkBack(c);
    blob(cr, c.w / 2, c.h / 2, c.w * 0.48, c.h * 0.47, {0.30, 0.26, 0.24}, 3);
    for (int i = 0; i < 30; ++i)
        blob(cr, c.rng.range(c.w * 0.1, c.w * 0.9), c.rng.range(c.h * 0.1, c.h * 0.9), c.rng.range(3, 9), c.rng.range(2, 6),
             {0.24, 0.2, 0.19}, 0);
    for (int s = -1; s <= 1; s += 2) {
        blob(cr, c.w / 2 + s * c.w * 0.3, c.h * 0.16, c.w * 0.07, c.h * 0.06, {0.8, 0.75, 0.3}, 2);
        blob(cr, c.w / 2 + s * c.w * 0.3, c.h * 0.16, c.w * 0.015, c.h * 0.05, col::ink, 0);
        glow(cr, c.w / 2 + s * c.w * 0.3, c.h * 0.16, c.w * 0.1, col::bile, 0.3);
    }
    // lips and gums around the opening (teeth sit from y -17 to +131 px about the centre)
    double mx = c.w / 2, my = c.h / 2 + 57, rx = 110, ry = 100;
    blob(cr, mx, my, rx + 34, ry + 30, {0.45, 0.18, 0.2}, 3);
    blob(cr, mx, my, rx + 14, ry + 12, {0.55, 0.25, 0.27}, 2);
    cairo_save(cr);
    ellipsePath(cr, mx, my, rx, ry);
    // CLEAR erases down to transparency, through the lips, the body and the dark backdrop. It must
    // come after all of them, and the restore brings back the normal operator for the lip line.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill used up the path, so the ellipse is built again for the outline.
    ellipsePath(cr, mx, my, rx, ry);
    strokeInk(cr, 4);
}

void drawFearMonsterSmall(Canvas& c) {
    shadow(c.cr, c.w / 2, c.h - 8, c.w * 0.4, 8);
    blob(c.cr, c.w / 2, c.h * 0.58, c.w * 0.36, c.h * 0.36, {0.30, 0.26, 0.24}, 2);
    for (int s = -1; s <= 1; s += 2) {
        capsule(c.cr, c.w / 2 + s * c.w * 0.2, c.h * 0.3, c.w / 2 + s * c.w * 0.32, c.h * 0.08, 5, {0.3, 0.26, 0.24});
        blob(c.cr, c.w / 2 + s * c.w * 0.13, c.h * 0.45, 12, 10, {0.8, 0.75, 0.3}, 1.5);
        blob(c.cr, c.w / 2 + s * c.w * 0.13, c.h * 0.45, 3, 8, col::ink, 0);
    }
    maw(c.cr, c.rng, c.w / 2, c.h * 0.7, c.w * 0.2, c.h * 0.14, 1);
}

void drawBigSoska(Canvas& c) {
    darkBack(c);
    RGB skin{0.36, 0.20, 0.22};
    // Counts down so that the lowest, narrowest and darkest segment is painted first and each one
    // above overlaps it. The mouth then covers the top one.
    for (int i = 5; i >= 0; --i)
        blob(c.cr, c.w / 2 + std::sin(i * 0.9) * 20, c.h * (0.45 + i * 0.09), c.w * (0.42 - i * 0.03), c.h * 0.14,
             shade(skin, 0.7 + 0.06 * (5 - i)), 2);
    maw(c.cr, c.rng, c.w / 2, c.h * 0.36, c.w * 0.34, c.h * 0.26, 3);
    glow(c.cr, c.w / 2, c.h * 0.36, c.w * 0.12, col::blood, 0.4);
}

// (x, y) is a point in the head, with the body centred 0.55 * s to its left; all sizes are
// fractions of s. `closeUp` tucks in the tail, shortens the whiskers and adds the teeth.
void ratHead(cairo_t* cr, double x, double y, double s, bool closeUp) {
    RGB fur = col::fur;
    // body
    blob(cr, x - s * 0.55, y + s * 0.1, s * 0.62, s * 0.42, fur, 2);
    // tail: out behind; the close-up curls it back under the body to stay in its frame
    cairo_move_to(cr, x - s * 1.1, y + s * 0.2);
    if (closeUp)
        cairo_curve_to(cr, x - s * 1.55, y + s * 0.15, x - s * 1.5, y + s * 0.62, x - s * 0.95, y + s * 0.58);
    else
        cairo_curve_to(cr, x - s * 1.5, y + s * 0.1, x - s * 1.6, y + s * 0.5, x - s * 1.9, y + s * 0.45);
    setColor(cr, {0.6, 0.45, 0.45});
    // Saves the line cap and width so that the tail's thick round stroke doesn't affect later
    // lines. cairo does not save the path with this state, so the curve above is still there to be
    // stroked.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    // head
    cairo_move_to(cr, x - s * 0.1, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.4, y - s * 0.35, x + s * 0.7, y - s * 0.05, x + s * 0.78, y + s * 0.1);
    cairo_curve_to(cr, x + s * 0.6, y + s * 0.3, x + s * 0.1, y + s * 0.35, x - s * 0.1, y + s * 0.3);
    cairo_close_path(cr);
    fillRound(cr, fur, x + s * 0.2, y, s * 0.5);
    strokeInk(cr, 2);
    blob(cr, x + s * 0.05, y - s * 0.35, s * 0.15, s * 0.13, {0.6, 0.45, 0.45}, 2);  // ear
    blob(cr, x + s * 0.38, y - s * 0.12, s * 0.055, s * 0.05, {0.85, 0.1, 0.1}, 1.5);
    glow(cr, x + s * 0.38, y - s * 0.12, s * 0.1, {0.9, 0.1, 0.1}, 0.5);
    blob(cr, x + s * 0.78, y + s * 0.1, s * 0.04, s * 0.035, {0.5, 0.3, 0.3}, 1);
    double whisker = closeUp ? 0.2 : 0.3;
    for (int i = -1; i <= 1; ++i)
        line(cr, x + s * 0.7, y + s * 0.12, x + s * (0.7 + whisker), y + s * (0.1 + 0.06 * i), col::bone, 1, 0.7);
    if (closeUp) {  // teeth
        cairo_rectangle(cr, x + s * 0.62, y + s * 0.2, s * 0.05, s * 0.1);
        setColor(cr, {0.8, 0.7, 0.4});
        cairo_fill(cr);
    }
}

// The close-up floats over the room, so its shade fades out before the
// picture's edges, and the rat, tail and whiskers, stays inside them. The
// room writes the code's digits across the body, left of the middle.
void drawRat(Canvas& c) {
    cairo_t* cr = c.cr;
    softBack(cr, c.w, c.h, {0.08, 0.09, 0.07}, 0.8);
    // Puts the body, not the head, near the middle: ratHead centres it at x - 0.55 * s, which
    // gives 15 px left of the centre line. Likewise the y passed below brings the body to 0.62 of
    // the height.
    double s = c.h * 0.6, x = c.w * 0.5 - 15 + s * 0.55;
    ratHead(cr, x, c.h * 0.62 - s * 0.1, s, true);
}

}  // namespace

// The names sharing a function are told apart inside it: the walking heroes by palette, the two
// cut ones by subject. drawHeroCut compares against "heroRazrez2", so that name must stay the same
// in both places.
void registerFigures(Registry& r) {
    r["hero"] = &drawHeroWalk;
    r["heroHospital"] = &drawHeroWalk;
    r["heroPrison"] = &drawHeroWalk;
    r["heroSleep"] = &drawHeroSleep;
    r["heroDead"] = &drawHeroDead;
    r["heroDeadRazrez"] = &drawHeroCut;
    r["heroRazrez2"] = &drawHeroCut;
    r["heroDown"] = &drawHeroDown;
    r["shupalci"] = &drawTentacles;
    r["heroSoska"] = &drawHeroSoska;
    r["ghost"] = &drawGhost;
    r["girl"] = &drawGirl;
    r["doctor"] = &drawDoctor;
    r["heroUnitazDead"] = &drawUnitazCorpse;
    r["heroDeathTron"] = &drawThrone;
    r["scaryFaceHero"] = &drawScaryFaceHero;
    r["scaryFaceGirl"] = &drawScaryFaceGirl;
    r["bigGhost"] = &drawBigGhost;
    r["bigSkull"] = &drawBigSkull;
    r["bigKozel"] = &drawBigKozel;
    r["fearMonster"] = &drawFearMonster;
    r["fearMonsterSmall"] = &drawFearMonsterSmall;
    r["bigSoska"] = &drawBigSoska;
    r["rat"] = &drawRat;
}

// Used by other drawing files.
void drawGoatHead(cairo_t* cr, Rng& rng, double cx, double cy, double s, int eyes) {
    goatHead(cr, rng, cx, cy, s, {0.42, 0.40, 0.36}, eyes, false);
}
// Uses the long tail, which reaches 1.9 * s to the left of x, and whiskers up to 1.0 * s to the
// right, so the caller must leave that much room.
void drawRatBody(cairo_t* cr, double x, double y, double s) { ratHead(cr, x, y, s, false); }
void drawTentacle(cairo_t* cr, double x, double y, double len, double phase, double thick) {
    // The same skin colour as in drawTentacles. Stepping `phase` by equal parts of 2 * kPi gives a
    // sway that repeats smoothly.
    tentacle(cr, x, y, len, phase, thick, {0.36, 0.40, 0.30});
}

}  // namespace assetgen
