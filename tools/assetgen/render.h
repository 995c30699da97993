// Picture rendering: the routine registry and the per-file driver.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

// Draws one frame (or a whole background sheet) into Canvas::cr, with the
// frame cell at the origin.
using DrawFn = void (*)(Canvas&);
using Registry = std::map<std::string, DrawFn>;

// Each drawing file adds its routines by subject keyword.
void registerRooms(Registry& r);
void registerBedroomObjects(Registry& r);
void registerHallObjects(Registry& r);
void registerKitchenObjects(Registry& r);
void registerBathroomObjects(Registry& r);
void registerEntranceObjects(Registry& r);
void registerGardenObjects(Registry& r);
void registerAtticObjects(Registry& r);
void registerBasementObjects(Registry& r);
void registerHospitalObjects(Registry& r);
void registerFigures(Registry& r);
void registerUi(Registry& r);

// Set once before any rendering; read-only afterwards.
void initRenderer(const Manifest& m);

// Draws frame `frame` of `asset` fitted into the box (x, y, w, h), keeping
// the aspect ratio: used by hint pictures to show objects and items.
void drawAssetInto(cairo_t* cr, const std::string& assetName, int frame, double x, double y, double w, double h);

// Whether a picture has a routine of its own (not the generic prop).
bool hasOwnRoutine(const Asset& a);

// The generic routine for a subject without its own (a labelled shaded prop).
void drawGenericProp(Canvas& c);

// Renders one picture file; returns false and sets *error on failure. With
// `texts`, every line of text drawn into the picture is appended to it; with
// `marks`, every must-see part (texts included) with its box.
bool renderPicture(const Asset& a, const std::string& path, std::string* error,
                   std::vector<DrawnText>* texts = nullptr, std::vector<DrawnMark>* marks = nullptr);

}  // namespace assetgen
