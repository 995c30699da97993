/*
 * Turns an asset into a picture file: a draw routine is looked up, run for the whole sheet or once
 * per frame cell, and the finished cairo surface is written as JPEG or PNG. Nested pictures drawn
 * through drawAssetInto take the same path by way of drawFrame. The manifest pointer and the
 * registry are shared by all of this, so initRenderer has to run first; before that, assets get
 * the generic prop and nested pictures stay empty.
 */
#include "tools/assetgen/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace assetgen {
namespace {

const Manifest* gManifest = nullptr;
Registry gRegistry;

// The subject wins over the kind, so a kind can serve as a shared default for subjects without a
// routine.
DrawFn lookup(const Asset& a) {
    if (auto it = gRegistry.find(a.subject); it != gRegistry.end()) return it->second;
    if (auto it = gRegistry.find(a.kind); it != gRegistry.end()) return it->second;
    return &drawGenericProp;
}

void drawFrame(cairo_t* cr, const Asset& a, int frame, double w, double h) {
    // Seeding from name and frame number makes a cell independent of whatever was drawn before it.
    Canvas c{cr, w, h, frame, a, Rng::forName(a.name, uint64_t(frame))};
    lookup(a)(c);
}

}  // namespace

bool hasOwnRoutine(const Asset& a) { return gRegistry.count(a.subject) || gRegistry.count(a.kind); }

void initRenderer(const Manifest& m) {
    // Only the address is kept, so the manifest must outlive all rendering.
    gManifest = &m;
    gRegistry.clear();
    registerRooms(gRegistry);
    for (auto reg : {registerBedroomObjects, registerHallObjects, registerKitchenObjects, registerBathroomObjects,
                     registerEntranceObjects, registerGardenObjects, registerAtticObjects, registerBasementObjects,
                     registerHospitalObjects})
        reg(gRegistry);
    registerFigures(gRegistry);
    registerUi(gRegistry);
}

void drawAssetInto(cairo_t* cr, const std::string& assetName, int frame, double x, double y, double w, double h) {
    // An unknown name, or a call before initRenderer, draws nothing and reports nothing.
    const Asset* a = gManifest ? gManifest->find(assetName) : nullptr;
    if (!a) return;
    double fw = a->frameWidth, fh = a->frameHeight;
    // The smaller ratio makes both sides fit. A 100 by 200 frame in a 300 by 300 box gets s = 1.5,
    // covers 150 by 300 and is shifted 75 to the right.
    double s = std::min(w / fw, h / fh);
    cairo_save(cr);
    cairo_translate(cr, x + (w - fw * s) / 2, y + (h - fh * s) / 2);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, fw, fh);
    cairo_clip(cr);
    drawFrame(cr, *a, frame, fw, fh);
    cairo_restore(cr);
}

bool renderPicture(const Asset& a, const std::string& path, std::string* error, std::vector<DrawnText>* texts,
                   std::vector<DrawnMark>* marks) {
    // The collectors are switched on for this picture only and reset after drawing, so later
    // drawing cannot write into the caller's vectors.
    collectTexts(texts);
    collectMarks(marks);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // A background is drawn once as frame 0 over the full sheet; other kinds are drawn cell by
    // cell with frames counted from 1.
    bool whole = a.kind == "background";
    if (whole) {
        drawFrame(cr, a, 0, a.width, a.height);
        Rng g = Rng::forName(a.name, 99);
        grain(s, g, 0.06);
    } else {
        for (int f = 0; f < a.frames; ++f) {
            // Cells fill row by row: with 4 columns, f = 5 lands in column 1 of row 1 and is drawn
            // as frame 6.
            int col = f % a.cols, row = f / a.cols;
            double x0 = col * a.frameWidth, y0 = row * a.frameHeight;
            cairo_save(cr);
            cairo_translate(cr, x0, y0);
            cairo_rectangle(cr, 0, 0, a.frameWidth, a.frameHeight);
            // Without the clip, paint running over a cell's edge would show up in the neighbouring
            // frame.
            cairo_clip(cr);
            drawFrame(cr, a, f + 1, a.frameWidth, a.frameHeight);
            cairo_restore(cr);
        }
        if (a.kind == "screen") {
            Rng g = Rng::forName(a.name, 99);
            grain(s, g, 0.05);
        }
    }
    collectTexts(nullptr);
    collectMarks(nullptr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before it is read directly below.
    cairo_surface_flush(s);
    bool ok = true;
    if (path.size() > 4 && path.substr(path.size() - 4) == ".jpg") {
        // SDL borrows cairo's pixels instead of copying them, so the cairo surface is destroyed
        // only after the SDL one. The stride is passed because rows may be padded.
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(s), a.width, a.height, 32, cairo_image_surface_get_stride(s),
            SDL_PIXELFORMAT_ARGB8888);
        ok = sdl && IMG_SaveJPG(sdl, path.c_str(), 90) == 0;
        if (!ok && error) *error = std::string("jpeg: ") + SDL_GetError();
        if (sdl) SDL_FreeSurface(sdl);
    } else {
        ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
        if (!ok && error) *error = "png write failed: " + path;
    }
    cairo_surface_destroy(s);
    return ok;
}

void drawGenericProp(Canvas& c) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    RGB m = c.mat();
    shadow(cr, w / 2, h * 0.9, w * 0.42, h * 0.07);
    // The shade repeats every three frames: frames 1, 2 and 3 get 0.92, 0.84 and 1.0.
    box(cr, w * 0.1, h * 0.12, w * 0.8, h * 0.76, shade(m, 1.0 - 0.08 * (c.frame % 3)), std::min(w, h) * 0.08, 2);
    glow(cr, w * 0.5, h * 0.45, std::min(w, h) * 0.3, col::bile, 0.15);
    text(cr, std::to_string(std::max(1, c.frame)), w / 2, h / 2, std::min(w, h) * 0.3, col::bone);
}

}  // namespace assetgen
