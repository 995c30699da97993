// The software compositor. Every picture is held premultiplied (a8 when it is shadow
// only, as the darkness masks are) and reaches the surface by one of the routes that
// chooseRoute names: copied 1:1, copied from a kept copy made at its exact drawn
// scale, or sampled from its source through pixman's transform (bilinear where it is
// scaled, nearest where it is 1:1 and for shadows, which are smooth). A copy is made
// for what is drawn alike on two frames running, a band of rows a frame, within the
// budget of KeptCopies. Shapes are filled pixel by pixel once into a base
// copy and copied or scaled from it; plain rectangles are filled straight on. Nothing
// here goes through SDL's renderer, so a frame costs what pixman's blends cost.
//
// Where pixels land: an unturned box covers the pixels between its floored edges
// (pixelBox), and its picture is sampled at its exact scale from the left and top
// pixel edge, so a tile's kept copy is the same wherever the tile moves and whichever
// way a fractional edge rounds; neighbours at whole-unit steps overlap, never part.
#include "engine/render/compositor.h"

#include <SDL2/SDL.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/render/filters.h"
#include "engine/render/kept_copies.h"
#include "engine/render/pictures.h"
#include "engine/render/pixel_box.h"
#include "engine/render/screenshots.h"
#include "engine/render/text_engine.h"
#include "engine/render/tree_walk.h"

namespace engine {

Route chooseRoute(const RouteFacts& f) {
  if (f.plainRect) return Route::Fill;
  if (!f.shape && f.oneToOne) return Route::Plain;
  if (!f.caching) return f.shape ? Route::Rastered : f.tinted ? Route::Tinted : Route::Scaled;
  if (f.kept) return Route::Kept;
  if (f.askedLastFrame && f.fits) return Route::Kept;
  if (f.shape) return f.hasSource ? Route::Scaled : Route::Rastered;
  return f.tinted ? Route::Tinted : Route::Scaled;
}

namespace {

// A picture not drawn for this many frames goes at the next full collection; long
// enough that walking back into the last few rooms reads no file.
constexpr long long kKeepPictureFrames = 600;
// Rasterised texts are cheap to redo and change often, so they go sooner.
constexpr long long kKeepTextFrames = 120;
// A text's raster outlives the object that drew it by this long, within this many
// bytes, so a screen built again (its texts new objects with the same words) finds its
// texts laid out already instead of laying them all out on its first frame.
constexpr long long kKeepSpareTextFrames = 600;
constexpr size_t kSpareTextBytes = size_t(8) << 20;
// A text drawn at a new scale is rasterised at it once the scale holds this long.
constexpr long long kTextSettleFrames = 10;
// Kept copies go soon after they stop being drawn.
constexpr long long kKeepCopyFrames = 120;
// How many pixels of kept copies one frame may make; a larger copy is made a band
// of rows a frame, and drawn from its source until it is whole.
constexpr long kMakePixelsPerFrame = 1L << 20;

using Tint = uint32_t;  // 0xRRGGBB, white for none
constexpr Tint kWhite = 0xffffff;

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
uint32_t premultipliedPixel(Color c, float alpha) {
  uint32_t a = toByte(c.a * alpha);
  auto ch = [&](float v) { return (uint32_t(toByte(v)) * a + 127) / 255; };
  return a << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}
pixman_color_t pixmanColor(uint32_t premul) {
  auto w = [&](int shift) { return uint16_t((premul >> shift & 0xff) * 257); };
  return {w(16), w(8), w(0), w(24)};
}

uint32_t* row32(pixman_image_t* img, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixman_image_get_data(img)) +
                                     size_t(y) * size_t(pixman_image_get_stride(img)));
}

// Premultiplied rows times a tint; alpha stays, so the tinted pixels stay premultiplied.
void tintRows(pixman_image_t* img, int y0, int y1, int w, Tint t) {
  if (t == kWhite || pixman_image_get_format(img) == PIXMAN_a8) return;
  uint32_t tr = t >> 16 & 0xff, tg = t >> 8 & 0xff, tb = t & 0xff;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = row32(img, y);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t r = ((p >> 16 & 0xff) * tr + 127) / 255, g = ((p >> 8 & 0xff) * tg + 127) / 255,
               b = ((p & 0xff) * tb + 127) / 255;
      row[x] = (p & 0xff000000u) | r << 16 | g << 8 | b;
    }
  }
}

pixman_transform_t transformOf(double a, double c, double tx, double b, double d, double ty) {
  pixman_transform_t t;
  auto f = [](double v) { return pixman_double_to_fixed(v); };
  t.matrix[0][0] = f(a);
  t.matrix[0][1] = f(c);
  t.matrix[0][2] = f(tx);
  t.matrix[1][0] = f(b);
  t.matrix[1][1] = f(d);
  t.matrix[1][2] = f(ty);
  t.matrix[2][0] = 0;
  t.matrix[2][1] = 0;
  t.matrix[2][2] = pixman_fixed_1;
  return t;
}

// How a picture's pixels are read through a transform, destination pixel to source.
struct Sampling {
  pixman_transform_t transform;
  pixman_filter_t filter = PIXMAN_FILTER_BILINEAR;
  pixman_repeat_t repeat = PIXMAN_REPEAT_PAD;  // unturned: edge pixels hold to the edge
  // The sampling that reads at point p what this one reads at p + (x, y).
  Sampling shiftedBy(int x, int y) const {
    Sampling s = *this;
    for (int r = 0; r < 2; ++r) {
      double v = pixman_fixed_to_double(transform.matrix[r][2]) +
                 pixman_fixed_to_double(transform.matrix[r][0]) * x +
                 pixman_fixed_to_double(transform.matrix[r][1]) * y;
      s.transform.matrix[r][2] = pixman_double_to_fixed(v);
    }
    return s;
  }
};

// A picture's premultiplied pixels, and views of them for sampling through transforms
// (one per sheet frame), so a sheet frame's edge never bleeds its neighbour in.
struct Source {
  pixman_image_t* img = nullptr;  // nullptr: the file is missing or unreadable
  struct View {
    int x0, y0, x1, y1;
    bool scaling;
    pixman_image_t* img;
  };
  std::vector<View> views;
  // A shadow's alpha as black premultiplied pixels, made the first time it is scaled:
  // pixman scales those by its fast bilinear path, and a8 by its slow general one.
  pixman_image_t* black = nullptr;
  int w = 0, h = 0;
  bool opaque = false, shadow = false, nearest = false;
  uint32_t id = 0;  // names the pixels in kept copies' names; never reused
  long long lastFrame = 0;
  size_t bytes() const {
    size_t n = img ? size_t(pixman_image_get_stride(img)) * size_t(h) : 0;
    return black ? n + size_t(pixman_image_get_stride(black)) * size_t(h) : n;
  }
  void release() {
    for (View& v : views) pixman_image_unref(v.img);
    views.clear();
    if (black) pixman_image_unref(black);
    black = nullptr;
    if (img) pixman_image_unref(img);
    img = nullptr;
  }
  // The view of pixels [x0, x1) × [y0, y1), made the first time it is asked for. A
  // view that is one cell of a grid over the whole picture (a sheet's frame) comes
  // with its every neighbour, so a sheet's next frame is drawn with nothing made.
  // scaling: a shadow's view for sampling at a scale other than its copies'.
  pixman_image_t* view(int x0, int y0, int x1, int y1, bool scaling = false) {
    if (scaling && shadow && !black) {
      black = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
      if (black) pixman_image_composite32(PIXMAN_OP_SRC, img, nullptr, black, 0, 0, 0, 0, 0, 0, w, h);
    }
    scaling = scaling && black;
    if (pixman_image_t* v = findView(x0, y0, x1, y1, scaling)) return v;
    int cw = x1 - x0, ch = y1 - y0;
    size_t cells = size_t(w / cw) * size_t(h / ch);
    if (w % cw == 0 && h % ch == 0 && x0 % cw == 0 && y0 % ch == 0 && cells <= kGridViews) {
      views.reserve(views.size() + cells);
      for (int y = 0; y < h; y += ch)
        for (int x = 0; x < w; x += cw)
          if (!findView(x, y, x + cw, y + ch, scaling)) makeView(x, y, x + cw, y + ch, scaling);
      return findView(x0, y0, x1, y1, scaling);
    }
    if (views.empty()) views.reserve(kGridViews);
    return makeView(x0, y0, x1, y1, scaling);
  }

 private:
  // The most views a picture's grid is cut into at once.
  static constexpr size_t kGridViews = 64;
  pixman_image_t* findView(int x0, int y0, int x1, int y1, bool scaling) const {
    for (const View& v : views)
      if (v.x0 == x0 && v.y0 == y0 && v.x1 == x1 && v.y1 == y1 && v.scaling == scaling) return v.img;
    return nullptr;
  }
  pixman_image_t* makeView(int x0, int y0, int x1, int y1, bool scaling) {
    pixman_image_t* from = scaling ? black : img;
    pixman_format_code_t f = pixman_image_get_format(from);
    int stride = pixman_image_get_stride(from);
    auto* base = reinterpret_cast<uint8_t*>(pixman_image_get_data(from)) + size_t(y0) * size_t(stride) +
                 size_t(x0) * size_t(PIXMAN_FORMAT_BPP(f) / 8);
    pixman_image_t* v = pixman_image_create_bits(f, x1 - x0, y1 - y0, reinterpret_cast<uint32_t*>(base), stride);
    if (!v) return nullptr;
    // pixman makes room for a transform the first time one is set: set one now (every
    // sampling sets its own before reading), so drawing through the view never does.
    pixman_transform_t t;
    pixman_transform_init_translate(&t, 1, 0);
    pixman_image_set_transform(v, &t);
    views.push_back({x0, y0, x1, y1, scaling, v});
    return v;
  }
};

// No colour channel above this (of 255) makes a picture of shadow only, as the darkness
// masks are: it is kept as its alpha alone and darkens what lies under it, which
// loses at most this much colour and reads and blends a quarter of the bytes.
constexpr uint32_t kShadowLevel = 8;

// s (ARGB8888, unpremultiplied) as a source; s stays the caller's.
bool makeSource(SDL_Surface* s, Source& out, uint32_t id) {
  bool opaque = allOpaque(s);
  bool shadow = !opaque;
  SDL_LockSurface(s);
  auto srcRow = [&](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
  };
  for (int y = 0; y < s->h && shadow; ++y)
    for (int x = 0; x < s->w; ++x)
      if (uint32_t p = srcRow(y)[x]; (p >> 16 & 0xff) > kShadowLevel || (p >> 8 & 0xff) > kShadowLevel ||
                                        (p & 0xff) > kShadowLevel) {
        shadow = false;
        break;
      }
  pixman_image_t* img = pixman_image_create_bits(shadow ? PIXMAN_a8 : PIXMAN_a8r8g8b8, s->w, s->h, nullptr, 0);
  if (img) {
    for (int y = 0; y < s->h; ++y) {
      const uint32_t* from = srcRow(y);
      if (shadow) {
        auto* to = reinterpret_cast<uint8_t*>(pixman_image_get_data(img)) + size_t(y) * pixman_image_get_stride(img);
        for (int x = 0; x < s->w; ++x) to[x] = uint8_t(from[x] >> 24);
        continue;
      }
      uint32_t* to = row32(img, y);
      for (int x = 0; x < s->w; ++x) {
        uint32_t p = from[x], a = p >> 24;
        auto ch = [&](int shift) { return ((p >> shift & 0xff) * a + 127) / 255 << shift; };
        to[x] = a == 255 ? p : (a << 24 | ch(16) | ch(8) | ch(0));
      }
    }
  }
  SDL_UnlockSurface(s);
  if (!img) return false;
  out.img = img;
  out.w = s->w;
  out.h = s->h;
  out.opaque = opaque;
  out.shadow = shadow;
  out.id = id;
  return true;
}

// The screen is opaque, so its alpha byte (if it has one) is never read nor kept:
// darkening by a shadow's alpha must not make the frame see-through.
pixman_format_code_t pixmanFormatOf(uint32_t sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888: return PIXMAN_x8r8g8b8;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888: return PIXMAN_x8b8g8r8;
    case SDL_PIXELFORMAT_BGRA8888:
    case SDL_PIXELFORMAT_BGRX8888: return PIXMAN_b8g8r8x8;
    case SDL_PIXELFORMAT_RGB565: return PIXMAN_r5g6b5;
    default: return pixman_format_code_t(0);
  }
}

// A shape as the compositor fills it, in its own units around its centre.
struct ShapeSpec {
  float cx = 0, cy = 0, hw = 0, hh = 0, r = 0;
  float sw = 0;  // half the stroke's width (it straddles the edge)
  bool filled = false;
  uint32_t top = 0, bottom = 0, stroke = 0;  // premultiplied ARGB
  float reach() const { return std::max(hw, hh) + sw; }
  CacheKey key(KeyKind kind) const {
    CacheKey k(kind);
    k.add(hw).add(hh).add(r).add(sw).add(filled).add(top).add(bottom).add(stroke);
    return k;
  }
};

uint32_t lerpPixel(uint32_t p, uint32_t q, float t) {
  uint32_t f = uint32_t(std::lround(std::clamp(t, 0.0f, 1.0f) * 256));
  uint32_t rb = ((p & 0x00ff00ffu) * (256 - f) + (q & 0x00ff00ffu) * f) >> 8 & 0x00ff00ffu;
  uint32_t ag = ((p >> 8 & 0x00ff00ffu) * (256 - f) + (q >> 8 & 0x00ff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

// Fills w pixels of row y: a pixel whose centre, taken back into the shape's units by
// toLocal, lies inside the shape takes its colour (the stroke's within its band).
void rasterRow(const ShapeSpec& s, const Affine& toLocal, int y, int w, uint32_t* row) {
  float rr = std::clamp(s.r, 0.0f, std::min(s.hw, s.hh));
  for (int x = 0; x < w; ++x) {
    Point l = toLocal.apply({float(x) + 0.5f, float(y) + 0.5f});
    float qx = std::fabs(l.x - s.cx), qy = std::fabs(l.y - s.cy);
    // Signed distance to the rounded rectangle's edge (negative inside).
    float dx = qx - (s.hw - rr), dy = qy - (s.hh - rr);
    float d = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - rr;
    uint32_t v = 0;
    if (s.filled && d <= 0) v = s.top == s.bottom ? s.top : lerpPixel(s.top, s.bottom, (l.y - (s.cy - s.hh)) / (2 * s.hh));
    if (s.sw > 0 && std::fabs(d) <= s.sw) v = s.stroke;
    row[x] = v;
  }
}

class Compositor final : public Renderer {
 public:
  Compositor(SDL_Window* window, SDL_Surface* own, Assets& assets, TextEngine& text)
      : window_(window), own_(own), assets_(assets), text_(text) {
    if (own_) attach(own_);
  }

  ~Compositor() override {
    shelf_.dropIf([](Source&) { return true; }, [](Source& s) { s.release(); });
    for (auto& [k, t] : texts_) t.pic.release();
    for (TextEntry& t : spareTexts_) t.pic.release();
    placeholder_.release();
    kept_.clear();
    if (scratch_) pixman_image_unref(scratch_);
    if (dst_) pixman_image_unref(dst_);
    for (pixman_image_t* m : fades_)
      if (m) pixman_image_unref(m);
    for (Solid& s : solids_)
      if (s.img) pixman_image_unref(s.img);
    if (own_) SDL_FreeSurface(own_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool ready() const { return dst_ != nullptr; }

  void beginFrame(const ScreenMetrics& m) override {
    ++frame_;
    kept_.beginFrame(frame_);
    makeLeft_ = kMakePixelsPerFrame;
    if (window_ && !attachWindow()) return;
    float outW = float(surface_->w), outH = float(surface_->h);
    // The screen scaled evenly into the output and centred; the same fit maps touches.
    ScreenMetrics fit = m.fitTo(outW, outH);
    float s = fit.scale;
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    scale_ = s;
    view_ = {s, 0, 0, s, fit.offsetX - m.originX * s, fit.offsetY - m.originY * s};
    // Nothing is drawn past the screen: where a resized window's shape differs from the
    // screen's, the bars stay black whatever lies beyond the screen's edges.
    output_ = {0, 0, surface_->w, surface_->h};
    clip_ = PixelRect{pixelEdge(fit.offsetX), pixelEdge(fit.offsetY), pixelEdge(fit.offsetX + m.realWidth * s),
                      pixelEdge(fit.offsetY + m.realHeight * s)}
                .cut(output_);
    if (clip_.empty()) clip_ = {0, 0, 0, 0};
    // The clear waits for the first drawing: where that covers the screen opaquely (a
    // room's background), only the bars are cleared.
    pendingClear_ = true;
    drawn_ = true;
  }

  void drawTree(const Group& root) override {
    if (dst_ && !clip_.empty()) walkTree(root, Affine{}, 1.0f, view_, *this);
  }

  void drawOutlines(const std::vector<std::vector<Point>>& loops, Color c) override {
    if (!dst_) return;
    settleClear(nullptr);
    uint32_t colour = premultipliedPixel(c, 1);
    // One box for a straight run, a box a pixel along a slanted one, each filled on
    // its own so no list of boxes is built.
    auto fill = [&](int x0, int y0, int x1, int y1) {
      PixelRect r = PixelRect{x0, y0, x1, y1}.cut(clip_);
      if (r.empty()) return;
      if (colour >> 24 == 255) {
        pixman_color_t col = pixmanColor(colour);
        pixman_box32_t b{r.x0, r.y0, r.x1, r.y1};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &col, 1, &b);
      } else {
        pixman_image_composite32(PIXMAN_OP_OVER, solid(colour), nullptr, dst_, 0, 0, 0, 0, r.x0, r.y0, r.w(), r.h());
      }
    };
    for (const auto& loop : loops) {
      if (loop.size() < 2) continue;
      for (size_t i = 0; i < loop.size(); ++i) {
        Point a = view_.apply(loop[i]), b = view_.apply(loop[(i + 1) % loop.size()]);
        int ax = int(std::floor(a.x)), ay = int(std::floor(a.y)), bx = int(std::floor(b.x)), by = int(std::floor(b.y));
        if (ax == bx || ay == by) {
          fill(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1);
          continue;
        }
        int n = std::max(std::abs(bx - ax), std::abs(by - ay));
        for (int k = 0; k <= n; ++k) {
          float t = float(k) / float(n);
          int x = int(std::floor(a.x + (b.x - a.x) * t)), y = int(std::floor(a.y + (b.y - a.y) * t));
          fill(x, y, x + 1, y + 1);
        }
      }
    }
  }

  void endFrame() override {
    if (dst_) settleClear(nullptr);
    if (window_ && surface_) {
      if (own_) SDL_BlitSurface(own_, nullptr, SDL_GetWindowSurface(window_), nullptr);
      SDL_UpdateWindowSurface(window_);
    }
    if (frame_ % kKeepTextFrames == 0) dropTexts(kKeepTextFrames);
    if (frame_ % kKeepCopyFrames == 0) kept_.dropOlderThan(kKeepCopyFrames);
  }

  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    if (!drawn_ || !surface_) return false;
    w = surface_->w;
    h = surface_->h;
    rgba.resize(size_t(w) * h * 4);
    // Read as opaque: the frame's alpha byte is not kept (see pixmanFormatOf).
    uint32_t f = surface_->format->format;
    if (f == SDL_PIXELFORMAT_ARGB8888) f = SDL_PIXELFORMAT_RGB888;
    if (f == SDL_PIXELFORMAT_ABGR8888) f = SDL_PIXELFORMAT_BGR888;
    if (f == SDL_PIXELFORMAT_BGRA8888) f = SDL_PIXELFORMAT_BGRX8888;
    return SDL_ConvertPixels(w, h, f, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             w * 4) == 0;
  }
  bool savePng(const std::string& path) override { return saveFramePng(*this, path); }
  bool encodeJpeg(int quality, std::string& bytes) override { return encodeFrameJpeg(*this, quality, bytes); }

  Point outputSize() override {
    if (!window_) return {float(surface_->w), float(surface_->h)};
    int w = 0, h = 0;
    if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
      w = s->w;
      h = s->h;
    } else {
      SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return {float(w), float(h)};
  }

  size_t textureMemoryBytes() const override {
    return sourceBytes_ + kept_.bytes() + scratchBytes();
  }
  size_t keptBytes() const override { return kept_.bytes(); }
  size_t keptPeakBytes() const override { return kept_.peakBytes(); }
  RouteCounts routeCounts() const override { return routes_; }

  void releaseUnused() override {
    shelf_.dropIf([&](Source& s) { return frame_ - s.lastFrame > kKeepPictureFrames; },
                  [&](Source& s) { forget(s); });
    // Spare rasters too: what a room's load lets go is what nothing holds any more.
    dropTexts(2);
    dropSpareTexts(0, 0);
    kept_.dropOlderThan(2);
    if (scratch_) pixman_image_unref(scratch_);
    scratch_ = nullptr;
  }

  void setCaching(bool on) override {
    caching_ = on;
    if (!on) kept_.clear();
  }

  SDL_Window* window() override { return window_; }

 private:
  template <class To>
  friend void engine::walkTree(const DisplayObject&, const Affine&, float, const Affine&, To&);

  struct TextEntry : TextRaster<Source> {
    float nextScale = 0;  // the scale asked for since nextSince, while it differs
    long long nextSince = 0;
  };
  struct Solid {
    uint32_t colour = 0;
    pixman_image_t* img = nullptr;
  };

  // --- the surface ----------------------------------------------------------------

  void attach(SDL_Surface* s) {
    if (dst_) pixman_image_unref(dst_);
    dst_ = nullptr;
    surface_ = s;
    pixman_format_code_t f = pixmanFormatOf(s->format->format);
    if (f) dst_ = pixman_image_create_bits(f, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch);
    attachedPixels_ = s->pixels;
  }

  // The window's surface, taken again after a resize. A window whose surface pixman
  // cannot write is drawn on a surface of ours and blitted across at present.
  bool attachWindow() {
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (!ws) {
      logOnce("window-surface", std::string("no window surface: ") + SDL_GetError());
      return false;
    }
    bool ours = own_ != nullptr;
    if (!ours && !pixmanFormatOf(ws->format->format)) {
      logOnce("window-format", std::string("window surface format drawn through a copy: ") +
                                   SDL_GetPixelFormatName(ws->format->format));
      ours = true;
    }
    if (ours) {
      if (!own_ || own_->w != ws->w || own_->h != ws->h) {
        if (dst_) pixman_image_unref(dst_);
        dst_ = nullptr;
        if (own_) SDL_FreeSurface(own_);
        own_ = SDL_CreateRGBSurfaceWithFormat(0, ws->w, ws->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!own_) return false;
        attach(own_);
      }
      return dst_ != nullptr;
    }
    if (ws != surface_ || ws->pixels != attachedPixels_ || !dst_ ||
        pixman_image_get_width(dst_) != ws->w || pixman_image_get_height(dst_) != ws->h)
      attach(ws);
    return dst_ != nullptr;
  }

  // Clears to black what the frame's first drawing does not cover.
  void settleClear(const PixelRect* covered) {
    if (!pendingClear_) return;
    pendingClear_ = false;
    pixman_color_t black{0, 0, 0, 0xffff};
    if (covered && covered->covers(clip_)) {
      // The bars around the screen only.
      pixman_box32_t bars[4] = {{0, 0, output_.x1, clip_.y0},
                                {0, clip_.y1, output_.x1, output_.y1},
                                {0, clip_.y0, clip_.x0, clip_.y1},
                                {clip_.x1, clip_.y0, output_.x1, clip_.y1}};
      for (const pixman_box32_t& b : bars)
        if (b.x2 > b.x1 && b.y2 > b.y1) pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &black, 1, &b);
      return;
    }
    pixman_box32_t all{0, 0, output_.x1, output_.y1};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &black, 1, &all);
  }

  // The solid mask of one alpha, made the first time it is asked for and kept, so a
  // fading picture allocates nothing frame to frame.
  pixman_image_t* fade(uint8_t alpha) {
    pixman_image_t*& m = fades_[alpha];
    if (!m) {
      pixman_color_t c{0, 0, 0, uint16_t(alpha * 257)};
      m = pixman_image_create_solid_fill(&c);
    }
    return m;
  }

  // A solid source of a premultiplied colour, from a few kept by colour.
  pixman_image_t* solid(uint32_t colour) {
    for (Solid& s : solids_)
      if (s.img && s.colour == colour) return s.img;
    Solid& s = solids_[nextSolid_++ % solids_.size()];
    if (s.img) pixman_image_unref(s.img);
    pixman_color_t c = pixmanColor(colour);
    s = {colour, pixman_image_create_solid_fill(&c)};
    return s.img;
  }

  // The scratch, at least w × h: what is drawn for one frame only is made in it.
  pixman_image_t* scratch(int w, int h) {
    if (scratch_ && pixman_image_get_width(scratch_) >= w && pixman_image_get_height(scratch_) >= h) return scratch_;
    int nw = std::max(w, scratch_ ? pixman_image_get_width(scratch_) : 0);
    int nh = std::max(h, scratch_ ? pixman_image_get_height(scratch_) : 0);
    if (scratch_) pixman_image_unref(scratch_);
    scratch_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, nw, nh, nullptr, 0);
    return scratch_;
  }
  size_t scratchBytes() const {
    return scratch_ ? size_t(pixman_image_get_stride(scratch_)) * size_t(pixman_image_get_height(scratch_)) : 0;
  }

  // src (premultiplied, at (sx, sy)) onto the rectangle to, times alpha. An opaque
  // picture at full alpha is a plain copy; one of shadow only darkens what is under it.
  void blend(pixman_image_t* src, bool opaque, bool shadow, uint8_t alpha, int sx, int sy, const PixelRect& to) {
    bool plain = opaque && alpha == 255 && !shadow;
    settleClear(plain ? &to : nullptr);
    pixman_op_t op = shadow ? PIXMAN_OP_OUT_REVERSE : plain ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_image_composite32(op, src, alpha == 255 ? nullptr : fade(alpha), dst_, sx, sy, 0, 0, to.x0, to.y0,
                             to.w(), to.h());
  }

  // Samples view through s into rows of to (or the surface), destination pixel (x, y)
  // of `at` read at s(x, y).
  void sample(pixman_image_t* view, const Sampling& s, pixman_op_t op, pixman_image_t* mask,
              pixman_image_t* to, int toX, int toY, const PixelRect& at) {
    // pixman lets go of a transform set to the identity and allocates one again for
    // the next, so the identity is moved by the least step it has (1/65536 pixel),
    // which samples the very same pixels.
    pixman_transform_t t = s.transform;
    pixman_transform_t id;
    pixman_transform_init_identity(&id);
    if (std::memcmp(&t, &id, sizeof t) == 0) t.matrix[0][2] += 1;
    pixman_image_set_transform(view, &t);
    pixman_image_set_filter(view, s.filter, nullptr, 0);
    pixman_image_set_repeat(view, s.repeat);
    pixman_image_composite32(op, view, mask, to, at.x0, at.y0, 0, 0, toX, toY, at.w(), at.h());
  }

  void count(Route r) { ++routes_[size_t(r)]; }

  // --- pictures -------------------------------------------------------------------

  void forget(Source& s) {
    sourceBytes_ -= s.bytes();
    s.release();
  }

  // The picture under a filter, or one whose img is nullptr when it is missing.
  Source* loaded(const std::string& file, const Filter& filter) {
    Source* s = shelf_.find(file, filter);
    if (!s) {
      Source made;
      if (SDL_Surface* surf = loadFilteredPicture(assets_, file, filter)) {
        if (makeSource(surf, made, ++nextId_)) sourceBytes_ += made.bytes();
        SDL_FreeSurface(surf);
      }
      s = &shelf_.add(file, filter, std::move(made));
    }
    s->lastFrame = frame_;
    return s;
  }

  Source& placeholder() {
    if (placeholder_.img) return placeholder_;
    // A 4 × 4 magenta and black checker, stretched over the object's box.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return placeholder_;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) px[y * (s->pitch / 4) + x] = ((x + y) & 1) ? 0xff000000u : 0xffff00ffu;
    makeSource(s, placeholder_, ++nextId_);
    placeholder_.nearest = true;
    SDL_FreeSurface(s);
    return placeholder_;
  }

  void picture(const std::string& file, const Bounds& box, const Bounds& uv, const Affine& px,
                       float alpha, const Filter& filter) {
    Source* s = loaded(file, filter);
    if (s->img) {
      drawSource(*s, box, uv, px, alpha, kWhite);
      return;
    }
    // Missing: a checker of the asked size with a yellow frame, so it is seen and
    // its extent is plain. The load already logged the name once.
    Source& ph = placeholder();
    if (ph.img) drawSource(ph, box, {0, 0, 1, 1}, px, alpha, kWhite);
    float line = 2 / std::max(scale_, 1e-3f);
    ShapeSpec frame;
    frame.cx = (box.xMin + box.xMax) / 2;
    frame.cy = (box.yMin + box.yMax) / 2;
    frame.hw = std::max(0.0f, (box.xMax - box.xMin) / 2 - line / 2);
    frame.hh = std::max(0.0f, (box.yMax - box.yMin) / 2 - line / 2);
    frame.sw = line / 2;
    frame.stroke = premultipliedPixel({1, 1, 0, 1}, alpha);
    drawShapeSpec(frame, px, 1, false);
  }

  // A picture's pixels [sx0, sx1) × [sy0, sy1) (fractional for sheet frames) over box
  // through px, times alpha and a tint.
  void drawSource(Source& s, const Bounds& box, const Bounds& uv, const Affine& px, float alpha, Tint tint) {
    uint8_t a = toByte(alpha);
    if (a == 0) return;
    float ux0 = uv.xMin * float(s.w), ux1 = uv.xMax * float(s.w);
    float uy0 = uv.yMin * float(s.h), uy1 = uv.yMax * float(s.h);
    float sx0 = std::min(ux0, ux1), sx1 = std::max(ux0, ux1), sy0 = std::min(uy0, uy1), sy1 = std::max(uy0, uy1);
    // The whole pixels the span touches, as a view of their own.
    int fx0 = std::clamp(int(std::floor(sx0)), 0, s.w - 1), fy0 = std::clamp(int(std::floor(sy0)), 0, s.h - 1);
    int fx1 = std::clamp(int(std::ceil(sx1)), fx0 + 1, s.w), fy1 = std::clamp(int(std::ceil(sy1)), fy0 + 1, s.h);
    pixman_image_t* view = s.view(fx0, fy0, fx1, fy1);
    if (!view) return;
    if (s.shadow) tint = kWhite;  // black times any colour is black
    if (!axisAligned(px)) {
      drawTurned(s, view, box, {ux0 - float(fx0), uy0 - float(fy0), ux1 - float(fx0), uy1 - float(fy0)}, px, a, tint);
      return;
    }
    PixelBox r;
    if (!pixelBox(box, px, clip_, r)) return;
    bool flipX = r.flipX != (ux1 < ux0), flipY = r.flipY != (uy1 < uy0);
    double stepX = double(sx1 - sx0) / r.extentX, stepY = double(sy1 - sy0) / r.extentY;
    RouteFacts f;
    f.tinted = tint != kWhite;
    f.caching = caching_;
    f.oneToOne = !f.tinted && !flipX && !flipY && r.extentX == sx1 - sx0 && r.extentY == sy1 - sy0 &&
                 sx0 == std::floor(sx0) && sy0 == std::floor(sy0) && r.box.w() == int(sx1 - sx0) &&
                 r.box.h() == int(sy1 - sy0);
    // Pixel i of the drawn box reads the source at its exact scale from the box's left
    // edge; bilinear but where each pixel lands on one source pixel.
    double lx0 = sx0 - fx0, lx1 = sx1 - fx0, ly0 = sy0 - fy0, ly1 = sy1 - fy0;
    Sampling sm;
    bool whole = stepX == 1 && stepY == 1 && (flipX ? lx1 : lx0) == std::floor(flipX ? lx1 : lx0) &&
                 (flipY ? ly1 : ly0) == std::floor(flipY ? ly1 : ly0);
    sm.filter = whole || s.nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR;
    sm.transform = transformOf(flipX ? -stepX : stepX, 0, flipX ? lx1 : lx0, 0, flipY ? -stepY : stepY,
                               flipY ? ly1 : ly0);
    int copyW = std::max(1, int(std::ceil(r.extentX))), copyH = std::max(1, int(std::ceil(r.extentY)));
    CacheKey k(KeyKind::Picture);
    k.add(s.id).add(sx0).add(sy0).add(sx1).add(sy1).add(r.extentX).add(r.extentY).add(flipX).add(flipY).add(tint);
    KeptCopy* c = nullptr;
    bool keepable = caching_ && !f.oneToOne && r.box.w() <= copyW && r.box.h() <= copyH;
    Route route = pictureRoute(k, f, keepable, s, view, sm, copyW, copyH, tint, s.opaque, c);
    const PixelRect& to = r.shown;
    switch (route) {
      case Route::Plain:
        blend(s.img, s.opaque, s.shadow, a, int(sx0) + to.x0 - r.box.x0, int(sy0) + to.y0 - r.box.y0, to);
        return;
      case Route::Kept:
        blend(c->image, c->opaque, c->shadow, a, to.x0 - r.box.x0, to.y0 - r.box.y0, to);
        return;
      case Route::Tinted:
        drawTinted(view, sm.shiftedBy(-r.box.x0, -r.box.y0), to, a, tint);
        return;
      default: {
        bool plain = s.opaque && a == 255;
        settleClear(plain ? &to : nullptr);
        pixman_op_t op = plain ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        if (s.shadow) {
          // A shadow is smooth, with no edge for bilinear sampling to soften: the
          // nearest pixel reads the same at a third of the cost, which a zoom's
          // full-screen darkness needs.
          sm.filter = PIXMAN_FILTER_NEAREST;
          size_t before = s.bytes();
          view = s.view(fx0, fy0, fx1, fy1, true);
          sourceBytes_ += s.bytes() - before;
          if (!view) return;
        }
        Sampling at = sm.shiftedBy(-r.box.x0, -r.box.y0);
        sample(view, at, op, a == 255 ? nullptr : fade(a), dst_, to.x0, to.y0, to);
        return;
      }
    }
  }

  // The route of a picture whose kept copy would be k (w × h, sampled from view by
  // copySampling), counted; c is the copy when the route is Kept. keepable: a copy may
  // be kept at all. A copy is made (or its making goes on) here.
  Route pictureRoute(const CacheKey& k, RouteFacts& f, bool keepable, const Source& s, pixman_image_t* view,
                     const Sampling& copySampling, int w, int h, Tint tint, bool opaque, KeptCopy*& c) {
    c = keepable ? kept_.find(k) : nullptr;
    if (c && !c->ready()) makeRows(*c, view, copySampling, tint, opaque);
    f.kept = c && c->ready();
    if (keepable && !c) {
      f.askedLastFrame = kept_.askedLastFrame(k);
      f.fits = makeLeft_ > 0 && size_t(w) * size_t(h) * (s.shadow ? 1 : 4) <= KeptCopies::kLargestBytes;
    }
    Route route = chooseRoute(f);
    if (route == Route::Kept && !c) {
      c = kept_.make(k, w, h, s.shadow ? PIXMAN_a8 : PIXMAN_a8r8g8b8);
      if (c) makeRows(*c, view, copySampling, tint, opaque);
    }
    if (route == Route::Kept && !(c && c->ready())) route = f.tinted ? Route::Tinted : Route::Scaled;
    count(route);
    return route;
  }

  // Fills the next rows of a kept copy from view through s (the copy's own pixels),
  // within what this frame may still make.
  void makeRows(KeptCopy& c, pixman_image_t* view, const Sampling& s, Tint tint, bool opaque) {
    if (makeLeft_ <= 0 || c.ready()) return;
    int rows = int(std::clamp<long>(makeLeft_ / c.w, 1, c.h - c.rowsMade));
    PixelRect band{0, c.rowsMade, c.w, c.rowsMade + rows};
    sample(view, s, PIXMAN_OP_SRC, nullptr, c.image, 0, band.y0, band);
    tintRows(c.image, band.y0, band.y1, c.w, tint);
    c.rowsMade += rows;
    c.opaque = opaque && s.repeat == PIXMAN_REPEAT_PAD;
    makeLeft_ -= long(rows) * c.w;
  }

  // Sampled into the scratch, tinted there, blended from it.
  void drawTinted(pixman_image_t* view, const Sampling& s, const PixelRect& to, uint8_t a, Tint tint) {
    pixman_image_t* sc = scratch(to.w(), to.h());
    if (!sc) return;
    sample(view, s, PIXMAN_OP_SRC, nullptr, sc, 0, 0, to);
    tintRows(sc, 0, to.h(), to.w(), tint);
    blend(sc, false, false, a, 0, 0, to);
  }

  // A turned picture. uv is in the view's pixels.
  void drawTurned(Source& s, pixman_image_t* view, const Bounds& box, const Bounds& uv, const Affine& px,
                  uint8_t a, Tint tint) {
    Affine inv;
    if (!px.invert(inv)) return;
    // Destination point back into the box, then into the view's pixels.
    double ku = double(uv.xMax - uv.xMin) / (box.xMax - box.xMin), kv = double(uv.yMax - uv.yMin) / (box.yMax - box.yMin);
    Sampling sm;
    sm.repeat = PIXMAN_REPEAT_NONE;  // outside the box is clear
    sm.transform = transformOf(ku * inv.a, ku * inv.c, ku * (double(inv.tx) - box.xMin) + uv.xMin,
                               kv * inv.b, kv * inv.d, kv * (double(inv.ty) - box.yMin) + uv.yMin);
    if (s.nearest) sm.filter = PIXMAN_FILTER_NEAREST;
    // The kept copy holds the turned box at the fraction of its offset; the whole
    // pixels of the offset only say where it is copied to.
    float ix = std::floor(px.tx), iy = std::floor(px.ty);
    Affine local = px;
    local.tx -= ix;
    local.ty -= iy;
    Bounds lb = boundsOf(local, box);
    int bx0 = int(std::floor(lb.xMin)), by0 = int(std::floor(lb.yMin));
    int copyW = int(std::ceil(lb.xMax)) - bx0, copyH = int(std::ceil(lb.yMax)) - by0;
    PixelRect whole{int(ix) + bx0, int(iy) + by0, int(ix) + bx0 + copyW, int(iy) + by0 + copyH};
    PixelRect to = whole.cut(clip_);
    if (to.empty()) return;
    CacheKey k(KeyKind::Turned);
    k.add(s.id).add(uv.xMin).add(uv.yMin).add(uv.xMax).add(uv.yMax).add(box.xMin).add(box.yMin).add(box.xMax);
    k.add(box.yMax).add(px.a).add(px.b).add(px.c).add(px.d).add(local.tx).add(local.ty).add(tint);
    RouteFacts f;
    f.tinted = tint != kWhite;
    f.caching = caching_;
    KeptCopy* c = nullptr;
    Route route = pictureRoute(k, f, caching_, s, view, sm.shiftedBy(whole.x0, whole.y0), copyW, copyH, tint, false, c);
    if (route == Route::Kept) {
      blend(c->image, false, c->shadow, a, to.x0 - whole.x0, to.y0 - whole.y0, to);
    } else if (route == Route::Tinted) {
      drawTinted(view, sm, to, a, tint);
    } else {
      settleClear(nullptr);
      sample(view, sm, s.shadow ? PIXMAN_OP_OUT_REVERSE : PIXMAN_OP_OVER, a == 255 ? nullptr : fade(a), dst_, to.x0,
             to.y0, to);
    }
  }

  // --- shapes ---------------------------------------------------------------------

  void shape(const Shape& s, const Affine& px, float alpha) {
    Bounds b = s.localBounds();
    ShapeSpec sp;
    sp.cx = (b.xMin + b.xMax) / 2;
    sp.cy = (b.yMin + b.yMax) / 2;
    sp.hw = (b.xMax - b.xMin) / 2;
    sp.hh = (b.yMax - b.yMin) / 2;
    if (s.kind() == Kind::RoundedRect) sp.r = static_cast<const RoundedRect&>(s).cornerRadius;
    if (s.kind() == Kind::Circle) sp.r = std::min(sp.hw, sp.hh);
    sp.r = std::clamp(sp.r, 0.0f, std::min(sp.hw, sp.hh));
    sp.filled = s.fill.type != Paint::Type::None && sp.hw > 0 && sp.hh > 0;
    Color top = filterColor(s.fill.top, s.filter);
    Color bottom = s.fill.type == Paint::Type::Gradient ? filterColor(s.fill.bottom, s.filter) : top;
    sp.top = sp.filled ? premultipliedPixel(top, 1) : 0;
    sp.bottom = sp.filled ? premultipliedPixel(bottom, 1) : 0;
    sp.sw = s.strokeWidth > 0 ? s.strokeWidth / 2 : 0;
    sp.stroke = sp.sw > 0 ? premultipliedPixel(s.strokeColor, 1) : 0;
    if (!sp.filled && sp.sw <= 0) return;
    drawShapeSpec(sp, px, alpha, sp.r == 0 && sp.sw == 0 && sp.top == sp.bottom);
  }

  void drawShapeSpec(const ShapeSpec& sp, const Affine& px, float alpha, bool rectangle) {
    uint8_t a = toByte(alpha);
    if (a == 0) return;
    RouteFacts f;
    f.shape = true;
    f.caching = caching_;
    bool unturned = axisAligned(px);
    f.plainRect = rectangle && unturned;
    if (f.plainRect) {
      // Pixels whose centre lies inside the rectangle.
      auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
      float x0 = px.a * (sp.cx - sp.hw) + px.tx, x1 = px.a * (sp.cx + sp.hw) + px.tx;
      float y0 = px.d * (sp.cy - sp.hh) + px.ty, y1 = px.d * (sp.cy + sp.hh) + px.ty;
      PixelRect to = PixelRect{edge(std::min(x0, x1)), edge(std::min(y0, y1)), edge(std::max(x0, x1)),
                               edge(std::max(y0, y1))}
                         .cut(clip_);
      if (to.empty()) return;
      count(Route::Fill);
      uint32_t colour = sp.top;
      if (a != 255) colour = lerpPixel(0, colour, a / 255.0f);
      if (colour >> 24 == 0) return;
      if (colour >> 24 == 255) {
        settleClear(&to);
        pixman_color_t c = pixmanColor(colour);
        pixman_box32_t box{to.x0, to.y0, to.x1, to.y1};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &c, 1, &box);
      } else {
        settleClear(nullptr);
        pixman_image_composite32(PIXMAN_OP_OVER, solid(colour), nullptr, dst_, 0, 0, 0, 0, to.x0, to.y0, to.w(),
                                 to.h());
      }
      return;
    }
    // The shape's box a pixel wider each way, so it holds every pixel whose centre lies
    // inside the shape, the last one past a fractional edge too.
    float pad = 1 / std::max(scale_, 1e-3f);
    Bounds outer{sp.cx - sp.hw - sp.sw - pad, sp.cy - sp.hh - sp.sw - pad, sp.cx + sp.hw + sp.sw + pad,
                 sp.cy + sp.hh + sp.sw + pad};
    Bounds ob = boundsOf(px, outer);
    PixelRect to = PixelRect{int(std::floor(ob.xMin)), int(std::floor(ob.yMin)), int(std::ceil(ob.xMax)),
                             int(std::ceil(ob.yMax))}
                       .cut(clip_);
    if (to.empty()) return;
    Affine inv;
    if (!px.invert(inv)) return;
    // The base copy: the shape filled once at the scale it was drawn at (signed when
    // unturned, so a mirrored gradient stays mirrored), centred in its pixels so its
    // halves mirror each other exactly. Unturned, its centre is copied to the nearest
    // half pixel of the shape's, so the copy's width is even or odd to suit: the two
    // ways a moving shape can fall are its two copies.
    float bsx = unturned ? px.a : std::hypot(px.a, px.b), bsy = unturned ? px.d : std::hypot(px.c, px.d);
    float hx = std::round((px.a * sp.cx + px.tx) * 2) / 2, hy = std::round((px.d * sp.cy + px.ty) * 2) / 2;
    int oddX = unturned && hx != std::floor(hx), oddY = unturned && hy != std::floor(hy);
    CacheKey kb = sp.key(KeyKind::ShapeBase);
    kb.add(oddX).add(oddY);
    KeptCopy* base = caching_ ? kept_.find(kb) : nullptr;
    bool sameScale = base && base->scaleX == bsx && base->scaleY == bsy;
    int baseW = 2 * int(std::ceil((sp.hw + sp.sw) * std::fabs(bsx))) + 2 + oddX;
    int baseH = 2 * int(std::ceil((sp.hh + sp.sw) * std::fabs(bsy))) + 2 + oddY;
    if (base && !base->ready()) makeShapeRows(*base, sp);
    f.kept = sameScale && unturned && base->ready();
    f.hasSource = base && base->ready();
    if (caching_ && !sameScale && !(base && !base->ready())) {
      CacheKey ke = sp.key(KeyKind::Shape);
      ke.add(oddX).add(oddY).add(bsx).add(bsy);
      // A new shape is filled at once; one whose scale holds again gets a new base.
      f.askedLastFrame = !base || kept_.askedLastFrame(ke);
      f.fits = makeLeft_ > 0 && size_t(baseW) * size_t(baseH) * 4 <= KeptCopies::kLargestBytes;
    }
    Route route = chooseRoute(f);
    if (route == Route::Kept && !f.kept) {
      base = kept_.make(kb, baseW, baseH, PIXMAN_a8r8g8b8);
      if (base) {
        base->scaleX = bsx;
        base->scaleY = bsy;
        makeShapeRows(*base, sp);
      }
      if (!(base && base->ready())) route = Route::Rastered;
      else if (!unturned) route = Route::Scaled;
    }
    count(route);
    if (route == Route::Kept) {
      // Copied 1:1 with its centre on the nearest half pixel to the shape's.
      int ox = int(hx - float(base->w) / 2), oy = int(hy - float(base->h) / 2);
      PixelRect at = PixelRect{ox, oy, ox + base->w, oy + base->h}.cut(clip_);
      if (!at.empty()) blend(base->image, false, false, a, at.x0 - ox, at.y0 - oy, at);
      return;
    }
    if (route == Route::Scaled) {
      // Destination point back into the shape's units, then into the base's pixels.
      double bx = base->scaleX, by = base->scaleY, pcx = base->w / 2.0, pcy = base->h / 2.0;
      Sampling sm;
      sm.repeat = PIXMAN_REPEAT_NONE;
      sm.transform = transformOf(bx * inv.a, bx * inv.c, bx * (double(inv.tx) - sp.cx) + pcx, by * inv.b,
                                 by * inv.d, by * (double(inv.ty) - sp.cy) + pcy);
      if (!base->sampler)
        base->sampler = pixman_image_create_bits(PIXMAN_a8r8g8b8, base->w, base->h, pixman_image_get_data(base->image),
                                                 pixman_image_get_stride(base->image));
      if (!base->sampler) return;
      settleClear(nullptr);
      sample(base->sampler, sm, PIXMAN_OP_OVER, a == 255 ? nullptr : fade(a), dst_, to.x0, to.y0, to);
      return;
    }
    // Rastered: filled at its exact place into the scratch for this frame.
    pixman_image_t* sc = scratch(to.w(), to.h());
    if (!sc) return;
    Affine toLocal = inv;
    toLocal.tx += inv.a * float(to.x0) + inv.c * float(to.y0);
    toLocal.ty += inv.b * float(to.x0) + inv.d * float(to.y0);
    for (int y = 0; y < to.h(); ++y) rasterRow(sp, toLocal, y, to.w(), row32(sc, y));
    blend(sc, false, false, a, 0, 0, to);
  }

  void makeShapeRows(KeptCopy& c, const ShapeSpec& sp) {
    if (makeLeft_ <= 0 || c.ready()) return;
    int rows = int(std::clamp<long>(makeLeft_ / c.w, 1, c.h - c.rowsMade));
    float pcx = float(c.w) / 2, pcy = float(c.h) / 2;
    Affine toLocal{1 / c.scaleX, 0, 0, 1 / c.scaleY, sp.cx - pcx / c.scaleX, sp.cy - pcy / c.scaleY};
    for (int y = c.rowsMade; y < c.rowsMade + rows; ++y) rasterRow(sp, toLocal, y, c.w, row32(c.image, y));
    c.rowsMade += rows;
    makeLeft_ -= long(rows) * c.w;
  }

  // --- texts ----------------------------------------------------------------------

  // Texts not drawn for age frames go; their rasters are kept as spares a while.
  void dropTexts(long long age) {
    dropUnused(texts_, frame_, age, [&](TextEntry& t) {
      if (!t.pic.img) return;
      spareTexts_.push_back(std::move(t));
      spareBytes_ += spareTexts_.back().pic.bytes();
      t.pic = {};
    });
    dropSpareTexts(kKeepSpareTextFrames, kSpareTextBytes);
  }

  // Spares not drawn for age frames go, and the least recently drawn beyond bytes.
  void dropSpareTexts(long long age, size_t bytes) {
    auto gone = [&](size_t i) {
      spareBytes_ -= spareTexts_[i].pic.bytes();
      forget(spareTexts_[i].pic);
      spareTexts_[i] = std::move(spareTexts_.back());
      spareTexts_.pop_back();
    };
    for (size_t i = 0; i < spareTexts_.size();)
      if (frame_ - spareTexts_[i].lastFrame >= age) gone(i);
      else ++i;
    while (spareBytes_ > bytes && !spareTexts_.empty()) {
      size_t oldest = 0;
      for (size_t i = 1; i < spareTexts_.size(); ++i)
        if (spareTexts_[i].lastFrame < spareTexts_[oldest].lastFrame) oldest = i;
      gone(oldest);
    }
  }

  // Takes a raster that t would lay out again at ps into e: a spare's, or one of a
  // text not drawn yet on this frame (its object is most likely gone, as when a screen
  // is built again; were it still there, it lays itself out again, which is what t
  // would have cost); false when there is none.
  bool adoptSpare(TextEntry& e, const Text& t, float ps) {
    for (auto it = texts_.begin(); it != texts_.end(); ++it) {
      TextEntry& o = it->second;
      if (&o == &e || o.lastFrame >= frame_ || !o.pic.img || !o.sameLayout(t, ps)) continue;
      forget(e.pic);
      e = std::move(o);
      e.revision = t.revision();
      e.nextScale = 0;
      o.pic = {};
      texts_.erase(it);
      return true;
    }
    for (size_t i = 0; i < spareTexts_.size(); ++i) {
      if (!spareTexts_[i].sameLayout(t, ps)) continue;
      forget(e.pic);
      spareBytes_ -= spareTexts_[i].pic.bytes();
      e = std::move(spareTexts_[i]);
      e.revision = t.revision();
      e.nextScale = 0;
      spareTexts_[i] = std::move(spareTexts_.back());
      spareTexts_.pop_back();
      return true;
    }
    return false;
  }

  void text(const Text& t, const Affine& m, const Affine& px, float alpha) {
    if (t.text().empty()) return;
    float ps = textPixelScale(m, scale_);
    TextEntry& e = texts_[t.handle().pack()];
    // A text whose scale moves on (a zoom) is scaled from its last raster, and drawn
    // anew once its scale holds for a while, or sooner when the raster would be
    // stretched past an octave and read blurred.
    bool rescaled = e.pixelScale != ps;
    if (rescaled && e.pic.img && e.sameText(t)) {
      if (e.nextScale != ps) {
        e.nextScale = ps;
        e.nextSince = frame_;
      }
      rescaled = ps > 2 * e.pixelScale || frame_ - e.nextSince >= kTextSettleFrames;
    }
    if ((!e.pic.img || !e.sameText(t) || rescaled) && !adoptSpare(e, t, ps)) {
      forget(e.pic);
      if (SDL_Surface* s = e.redraw(text_, t, ps)) {
        if (makeSource(s, e.pic, ++nextId_)) sourceBytes_ += e.pic.bytes();
        e.pic.shadow = false;  // glyphs are tinted by the text's colour
        SDL_FreeSurface(s);
      }
    }
    e.lastFrame = frame_;
    if (!e.pic.img) return;
    Bounds box = e.box(t, e.pic.w, e.pic.h);
    Tint tint = uint32_t(toByte(t.color.r)) << 16 | uint32_t(toByte(t.color.g)) << 8 | toByte(t.color.b);
    drawSource(e.pic, box, {0, 0, 1, 1}, px, alpha * t.color.a, tint);
  }

  // --- the tree -------------------------------------------------------------------


  SDL_Window* window_;
  SDL_Surface* own_;              // ours: offscreen, or a window whose format pixman lacks
  SDL_Surface* surface_ = nullptr;  // what is drawn on: own_ or the window's surface
  void* attachedPixels_ = nullptr;
  pixman_image_t* dst_ = nullptr;   // surface_'s pixels for pixman
  Assets& assets_;
  TextEngine& text_;
  PictureShelf<Source> shelf_;
  std::unordered_map<uint64_t, TextEntry> texts_;
  std::vector<TextEntry> spareTexts_;  // rasters of texts gone, for the same words again
  size_t spareBytes_ = 0;
  Source placeholder_;
  KeptCopies kept_;
  pixman_image_t* scratch_ = nullptr;
  std::array<pixman_image_t*, 256> fades_{};
  std::array<Solid, 16> solids_{};
  size_t nextSolid_ = 0;
  RouteCounts routes_{};
  size_t sourceBytes_ = 0;
  uint32_t nextId_ = 0;
  long long frame_ = 0;
  long makeLeft_ = 0;
  bool caching_ = true;
  bool drawn_ = false;
  bool pendingClear_ = false;
  float scale_ = 1;
  Affine view_;
  PixelRect output_, clip_;
};

}  // namespace

std::unique_ptr<Renderer> makeCompositor(SDL_Window* window, Assets& assets, TextEngine& text) {
  auto c = std::make_unique<Compositor>(window, nullptr, assets, text);
  return c;
}

std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height, Assets& assets, TextEngine& text) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                  SDL_PIXELFORMAT_RGB888);
  if (!s) {
    log(std::string("no offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  auto c = std::make_unique<Compositor>(nullptr, s, assets, text);
  if (!c->ready()) {
    log("no offscreen drawing surface");
    return nullptr;
  }
  return c;
}

}  // namespace engine
