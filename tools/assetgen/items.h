// The items' glyphs: drawn on the item icons, inside the objects that hold
// them and on the hint pictures.
#pragma once

#include <string_view>

#include "tools/assetgen/paint.h"

namespace assetgen {

// Draws item `name` (an item name such as "icoPodvalKey") centred on
// (cx, cy), about s pixels across.
void itemGlyph(cairo_t* cr, Rng& rng, std::string_view name, double cx, double cy, double s);

// Shared small pieces.
void keyGlyph(cairo_t* cr, double cx, double cy, double s, RGB c, bool ornate);
void potGlyph(cairo_t* cr, double cx, double cy, double s, RGB contents, bool filled);
// A clock hand from its pivot (x0, y0) to its tip, wd wide: a spade tip (the hour
// hand) or a lozenge and a point (the minute hand).
void clockHandGlyph(cairo_t* cr, double x0, double y0, double x1, double y1, double wd, bool spade);
void handGlyph(cairo_t* cr, double cx, double cy, double s, RGB skin, bool severed);
void dollGlyph(cairo_t* cr, Rng& rng, double cx, double cy, double s, bool bloody);
void eyeGlyph(cairo_t* cr, double cx, double cy, double s, bool goat);
void candleGlyph(cairo_t* cr, double cx, double cy, double s, bool lit, int flicker);
void skullGlyph(cairo_t* cr, double cx, double cy, double s);
void elementGlyph(cairo_t* cr, std::string_view element, double cx, double cy, double s);
// An element panel tile's face, radius r: a stone disc, its sunken centre and
// the element's glyph ("fire", "water", "air", "earth").
void elementFace(cairo_t* cr, std::string_view element, double cx, double cy, double r);

}  // namespace assetgen
