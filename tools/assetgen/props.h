// Furniture pieces shared by the object routines.
#pragma once

#include "tools/assetgen/paint.h"

namespace assetgen {

void woodGrain(cairo_t* cr, Rng& rng, double x, double y, double w, double h, RGB c, int lines);
// A dark inside (an open cupboard, a hole) with depth shading.
void interior(cairo_t* cr, double x, double y, double w, double h, double r = 3);
// A panelled door leaf with a knob.
void doorLeaf(cairo_t* cr, double x, double y, double w, double h, RGB c, bool knobRight);
// A door leaf swung open, seen edge-on as a narrowing trapezoid.
void openLeaf(cairo_t* cr, double hingeX, double y, double h, double depth, RGB c);
void padlock(cairo_t* cr, double cx, double cy, double s, bool open);
void legs(cairo_t* cr, double x0, double x1, double top, double bottom, RGB c, double thick);
// A dark-wood picture frame around (x, y, w, h) with an inside of `inner`.
void pictureFrame(cairo_t* cr, double x, double y, double w, double h, double t, RGB wood);
void bolt(cairo_t* cr, double cx, double cy, double r);
// A sheet of paper, a little askew, filling the canvas: the children's drawings.
void drawingPaper(Canvas& c);
// A child's crayon figure, about s high, standing on (x, y).
void crayonStick(cairo_t* cr, double x, double y, double s, RGB k);
// A cupboard with two doors: 1 shut, 2 open with `item` on its shelf, 3 open and emptied.
void cupboard(cairo_t* cr, Rng& rng, double x, double y, double w, double h, RGB wood, int state, const char* item);

}  // namespace assetgen
