// A jointed side-view figure (the hero, the girl, the doctor, corpses) and
// the horror faces: shared by the hero sheets, the deaths and the screamers.
#pragma once

#include "tools/assetgen/paint.h"

namespace assetgen {

struct Outfit {
    RGB skin = col::paleSkin, shirt{0.30, 0.34, 0.30}, trousers{0.16, 0.16, 0.19}, hair{0.10, 0.08, 0.07},
        shoes{0.08, 0.07, 0.07};
    bool gown = false, stripes = false, dress = false, longHair = false, mask = false;
    double alpha = 1;
};

Outfit outfitFor(std::string_view palette);

// Angles in degrees; 0 means hanging straight down (limbs) or upright (torso,
// head); positive swings forward (towards +x, the way the figure faces).
struct Pose {
    double x = 0, y = 0;   // hip position
    double size = 220;     // full standing height
    double torso = 0, head = 0;
    double hipNear = 0, kneeNear = 0, hipFar = 0, kneeFar = 0;
    double shNear = 0, elNear = 0, shFar = 0, elFar = 0;
    double rotate = 0;     // whole body about the hip, degrees
    bool eyesOpen = true;
    double split = 0;      // > 0: upper body cut off and moved by (split, split/3)
    double splitTilt = 0;
};

void drawFigure(cairo_t* cr, const Pose& p, const Outfit& o);

struct FaceStyle {
    RGB skin = col::paleSkin;
    RGB eyes = col::ink;      // socket colour
    RGB glow = col::bile;     // pupil glow
    double glowAlpha = 0.8;
    double mouthOpen = 0.5;   // 0..1
    bool teeth = true, hair = false, skull = false, veins = true;
    RGB hairColor{0.06, 0.05, 0.05};
};
// A face filling roughly the ellipse (cx, cy, rx, ry).
void drawFace(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, const FaceStyle& f);

// The attic goat's head (eyes: how many are in place) and the rat, shared by the
// objects that hold them and the hint pictures.
void drawGoatHead(cairo_t* cr, Rng& rng, double cx, double cy, double s, int eyes);
void drawRatBody(cairo_t* cr, double x, double y, double s);

}  // namespace assetgen
