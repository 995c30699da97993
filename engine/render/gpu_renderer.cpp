// The display tree on a real GPU, through SDL's renderer. Every object is drawn with
// SDL_RenderGeometry through its full transform, so rotation, mirroring and non-uniform
// scale cost the same as a plain copy: pictures, sprite frames and text are textured
// quads, shapes are triangles with per-vertex colours (which is how vertical gradients
// come free). The frame is drawn into a target texture that survives the present, so a
// screenshot can be taken of the last frame at any time. Where the window has no real
// GPU, makeWindowRenderer hands it to the software compositor instead.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/render/compositor.h"
#include "engine/render/filters.h"
#include "engine/render/pictures.h"
#include "engine/render/pixel_box.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshots.h"
#include "engine/render/text_engine.h"
#include "engine/render/tree_walk.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// A picture not drawn for this many frames goes at the next full collection; long
// enough that walking back into the last few rooms reads no file.
constexpr long long kKeepPictureFrames = 600;
// Rasterised texts are cheap to redo and change often, so they go sooner.
constexpr long long kKeepTextFrames = 120;

SDL_Color toSdl(Color c, float alpha) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// A rounded rectangle's outline around (cx, cy), clockwise on screen from the top-left
// corner's arc; radius 0 gives the four corners. Circles are rounded squares whose
// radius is half the side.
void roundedOutline(float cx, float cy, float hw, float hh, float r, int perCorner,
                    std::vector<Point>& out) {
  out.clear();
  r = std::clamp(r, 0.0f, std::min(hw, hh));
  if (r <= 0) perCorner = 0;
  const float cxs[4] = {cx - hw + r, cx + hw - r, cx + hw - r, cx - hw + r};
  const float cys[4] = {cy - hh + r, cy - hh + r, cy + hh - r, cy + hh - r};
  for (int k = 0; k < 4; ++k) {
    float a0 = kPi + k * kPi / 2;  // top-left arc starts pointing left
    for (int i = 0; i <= perCorner; ++i) {
      float a = perCorner ? a0 + (kPi / 2) * i / perCorner : a0;
      out.push_back({cxs[k] + r * std::cos(a), cys[k] + r * std::sin(a)});
    }
  }
}

class GpuRenderer final : public Renderer {
 public:
  GpuRenderer(SDL_Window* window, SDL_Renderer* renderer, Assets& assets, TextEngine& text)
      : window_(window), sdl_(renderer), assets_(assets), text_(text) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    useTarget_ = info.flags & SDL_RENDERER_TARGETTEXTURE;
  }

  ~GpuRenderer() override {
    pictures_.dropIf([](Tex&) { return true; }, [&](Tex& t) { forget(t); });
    for (auto& [k, t] : texts_) forget(t.pic);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
  }

  void beginFrame(const ScreenMetrics& m) override {
    ++frame_;
    Point out = outputSize();
    if (useTarget_) ensureTarget(int(out.x), int(out.y));
    // The screen scaled evenly into the output and centred; the same fit maps touches.
    ScreenMetrics fit = m.fitTo(out.x, out.y);
    float s = fit.scale;
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    scale_ = s;
    outW_ = out.x;
    outH_ = out.y;
    view_ = {s, 0, 0, s, fit.offsetX - m.originX * s, fit.offsetY - m.originY * s};
    // Nothing is drawn past the screen: where a resized window's shape differs from the
    // screen's, the bars stay black whatever lies beyond the screen's edges.
    int x0 = std::max(0, pixelEdge(fit.offsetX)), y0 = std::max(0, pixelEdge(fit.offsetY));
    int x1 = std::min(int(out.x), pixelEdge(fit.offsetX + m.realWidth * s));
    int y1 = std::min(int(out.y), pixelEdge(fit.offsetY + m.realHeight * s));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    bool whole = x0 == 0 && y0 == 0 && x1 == int(out.x) && y1 == int(out.y);
    SDL_RenderSetClipRect(sdl_, whole ? nullptr : &clip);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);  // the whole output, bars included
    // Untextured triangles blend by the draw mode, so shapes need it on.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    drawn_ = true;
  }

  void drawTree(const Group& root) override { walkTree(root, Affine{}, 1.0f, view_, *this); }

  void drawOutlines(const std::vector<std::vector<Point>>& loops, Color c) override {
    SDL_Color col = toSdl(c, 1);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
    std::vector<SDL_FPoint>& pts = linePts_;  // kept, so a frame allocates nothing
    for (const auto& loop : loops) {
      if (loop.size() < 2) continue;
      pts.clear();
      for (Point p : loop) {
        Point q = view_.apply(p);
        pts.push_back({q.x, q.y});
      }
      pts.push_back(pts.front());
      SDL_RenderDrawLinesF(sdl_, pts.data(), static_cast<int>(pts.size()));
    }
  }

  void endFrame() override {
    if (useTarget_ && target_) {
      SDL_SetRenderTarget(sdl_, nullptr);
      SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
      SDL_RenderPresent(sdl_);
      SDL_SetRenderTarget(sdl_, target_);
    } else {
      SDL_RenderPresent(sdl_);
    }
    if (frame_ % kKeepTextFrames == 0) dropTexts(kKeepTextFrames);
  }

  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    if (!drawn_ || !useTarget_ || !target_) return false;
    SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
    rgba.resize(size_t(w) * h * 4);
    return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  }
  bool savePng(const std::string& path) override { return saveFramePng(*this, path); }
  bool encodeJpeg(int quality, std::string& bytes) override { return encodeFrameJpeg(*this, quality, bytes); }

  Point outputSize() override {
    int w = 0, h = 0;
    // While a target texture is set SDL reports the target's size, which is the
    // window's size of the last frame, not its size now.
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (target) SDL_SetRenderTarget(sdl_, nullptr);
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    if (target) SDL_SetRenderTarget(sdl_, target);
    return {float(w), float(h)};
  }

  size_t textureMemoryBytes() const override { return textureBytes_; }
  RouteCounts routeCounts() const override { return routes_; }

  void releaseUnused() override {
    pictures_.dropIf([&](Tex& t) { return frame_ - t.lastFrame > kKeepPictureFrames; },
                     [&](Tex& t) { forget(t); });
    dropTexts(2);
  }

  SDL_Window* window() override { return window_; }

 private:
  template <class To>
  friend void engine::walkTree(const DisplayObject&, const Affine&, float, const Affine&, To&);

  struct Tex {
    SDL_Texture* tex = nullptr;  // nullptr: the file is missing or unreadable
    int w = 0, h = 0;
    bool opaque = false;
    long long lastFrame = 0;
  };
  using TextTex = TextRaster<Tex>;

  void forget(Tex& t) {
    if (t.tex) {
      textureBytes_ -= size_t(t.w) * t.h * 4;
      SDL_DestroyTexture(t.tex);
    }
    t.tex = nullptr;
  }

  void dropTexts(long long age) {
    dropUnused(texts_, frame_, age, [&](auto& t) { forget(t.pic); });
  }

  void ensureTarget(int w, int h) {
    if (w <= 0 || h <= 0) return;
    int tw = 0, th = 0;
    if (target_) SDL_QueryTexture(target_, nullptr, nullptr, &tw, &th);
    if (target_ && tw == w && th == h) {
      SDL_SetRenderTarget(sdl_, target_);
      return;
    }
    SDL_SetRenderTarget(sdl_, nullptr);
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
      logOnce("render-target", std::string("no render target, screenshots disabled: ") +
                                   SDL_GetError());
      useTarget_ = false;
      return;
    }
    SDL_SetRenderTarget(sdl_, target_);
  }

  // Makes t's texture from s (ARGB8888), which it frees.
  bool upload(SDL_Surface* s, Tex& t) {
    t.opaque = allOpaque(s);
    t.tex = SDL_CreateTextureFromSurface(sdl_, s);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    if (!t.tex) {
      log(std::string("texture not created: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    textureBytes_ += size_t(t.w) * t.h * 4;
    return true;
  }

  // The picture's texture under a filter; its tex is nullptr when the file is missing.
  Tex* loaded(const std::string& file, const Filter& filter) {
    Tex* t = pictures_.find(file, filter);
    if (!t) {
      Tex made;
      if (SDL_Surface* s = loadFilteredPicture(assets_, file, filter)) upload(s, made);
      t = &pictures_.add(file, filter, made);
    }
    t->lastFrame = frame_;
    return t;
  }

  SDL_Texture* placeholder() {
    if (placeholder_) return placeholder_;
    // A 4 × 4 magenta and black checker, stretched over the object's box.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) px[y * (s->pitch / 4) + x] = ((x + y) & 1) ? 0xff000000u : 0xffff00ffu;
    placeholder_ = SDL_CreateTextureFromSurface(sdl_, s);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    SDL_FreeSurface(s);
    return placeholder_;
  }

  // --- drawing ------------------------------------------------------------------


  void quad(SDL_Texture* tex, Bounds box, Bounds uv, const Affine& px, SDL_Color col,
            bool opaque = false) {
    if (tex) {
      // An opaque picture drawn at full alpha is a plain copy, which the software
      // renderer does far faster than a blend. The tint is the vertices' alone.
      SDL_SetTextureBlendMode(tex, opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    }
    bool unturned = px.b == 0 && px.c == 0;
    if (unturned && !clipAxisAligned(box, uv, px)) return;
    Point c[4] = {px.apply({box.xMin, box.yMin}), px.apply({box.xMax, box.yMin}),
                  px.apply({box.xMax, box.yMax}), px.apply({box.xMin, box.yMax})};
    // Unturned edges on whole pixels, as the software compositor places them: SDL would
    // cut the position and the size each on its own, and neighbours would part by a pixel.
    if (unturned)
      for (Point& p : c) p = {float(pixelEdge(p.x)), float(pixelEdge(p.y))};
    float u[4] = {uv.xMin, uv.xMax, uv.xMax, uv.xMin};
    float v[4] = {uv.yMin, uv.yMin, uv.yMax, uv.yMax};
    SDL_Vertex vs[4];
    for (int i = 0; i < 4; ++i) vs[i] = {{c[i].x, c[i].y}, col, {u[i], v[i]}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    ++routes_[size_t(Route::Geometry)];
    SDL_RenderGeometry(sdl_, tex, vs, 4, idx, 6);
  }

  // Cuts an unrotated quad to the output, moving its UVs with it: a full-screen mask
  // at twice the screen's size then costs one screen of pixels, not four. False when
  // nothing is left.
  bool clipAxisAligned(Bounds& box, Bounds& uv, const Affine& px) const {
    auto clipAxis = [](float& lo, float& hi, float& ulo, float& uhi, float a, float t, float limit) {
      // Output coordinate of local x is a * x + t; keep it within [0, limit].
      float p0 = a * lo + t, p1 = a * hi + t;
      float pmin = std::min(p0, p1), pmax = std::max(p0, p1);
      if (pmax <= 0 || pmin >= limit) return false;
      if (pmin >= 0 && pmax <= limit) return true;
      float cmin = std::max(pmin, 0.0f), cmax = std::min(pmax, limit);
      float l0 = (cmin - t) / a, l1 = (cmax - t) / a;
      float nlo = std::min(l0, l1), nhi = std::max(l0, l1);
      float du = (uhi - ulo) / (hi - lo);
      float nulo = ulo + (nlo - lo) * du, nuhi = ulo + (nhi - lo) * du;
      lo = nlo;
      hi = nhi;
      ulo = nulo;
      uhi = nuhi;
      return true;
    };
    if (box.xMax == box.xMin || box.yMax == box.yMin) return false;
    return clipAxis(box.xMin, box.xMax, uv.xMin, uv.xMax, px.a, px.tx, outW_) &&
           clipAxis(box.yMin, box.yMax, uv.yMin, uv.yMax, px.d, px.ty, outH_);
  }

  void picture(const std::string& file, const Bounds& box, const Bounds& uv, const Affine& px,
                   float alpha, const Filter& filter) {
    Tex* t = loaded(file, filter);
    if (t->tex) {
      quad(t->tex, box, uv, px, toSdl({1, 1, 1, 1}, alpha), t->opaque);
      return;
    }
    // Missing: a checker of the asked size with a yellow frame, so it is seen and
    // its extent is plain. The load already logged the name once.
    if (SDL_Texture* ph = placeholder()) quad(ph, box, {0, 0, 1, 1}, px, toSdl({1, 1, 1, 1}, alpha));
    float hw = (box.xMax - box.xMin) / 2, hh = (box.yMax - box.yMin) / 2;
    float line = 2 / std::max(scale_, 1e-3f);
    roundedOutline((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2, hw, hh, 0, 0, outerPts_);
    roundedOutline((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2, std::max(0.0f, hw - line),
                   std::max(0.0f, hh - line), 0, 0, innerPts_);
    strokeStrip(outerPts_, innerPts_, px, toSdl({1, 1, 0, 1}, alpha));
  }

  void shape(const Shape& s, const Affine& px, float alpha) {
    ++routes_[size_t(Route::Geometry)];
    Bounds b = s.localBounds();
    float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    float hw = (b.xMax - b.xMin) / 2, hh = (b.yMax - b.yMin) / 2;
    float r = 0;
    if (s.kind() == Kind::RoundedRect) r = static_cast<const RoundedRect&>(s).cornerRadius;
    if (s.kind() == Kind::Circle) r = std::min(hw, hh);
    // Enough segments that an arc's chords stay under about a pixel off the curve.
    float rPx = r * std::sqrt(std::fabs(px.det()));
    int perCorner = r > 0 ? std::clamp(int(std::ceil(std::sqrt(std::max(rPx, 1.0f)) * 1.5f)), 2, 32) : 0;

    Color top = filterColor(s.fill.top, s.filter);
    Color bottom = s.fill.type == Paint::Type::Gradient ? filterColor(s.fill.bottom, s.filter) : top;
    if (s.fill.type != Paint::Type::None && hw > 0 && hh > 0) {
      // Horizontal bands between the left and right edges, row by row down the
      // outline: each triangle is small (a fan from the centre makes long thin ones
      // that the software rasteriser scans box by box), and colour is linear in y so
      // each band interpolates the gradient exactly.
      verts_.clear();
      indices_.clear();
      float rr = std::clamp(r, 0.0f, std::min(hw, hh));
      int n = rr > 0 ? perCorner : 0;
      auto row = [&](float y, float half) {
        float t = std::clamp((y - (cy - hh)) / (2 * hh), 0.0f, 1.0f);
        SDL_Color col = toSdl(lerp(top, bottom, t), alpha);
        Point l = px.apply({cx - half, y}), rt = px.apply({cx + half, y});
        verts_.push_back({{l.x, l.y}, col, {0, 0}});
        verts_.push_back({{rt.x, rt.y}, col, {0, 0}});
      };
      for (int i = 0; i <= n; ++i) {  // top arcs, from the top edge down
        float a = n ? (kPi / 2) * i / n : kPi / 2;
        row(cy - hh + rr - rr * std::cos(a), hw - rr + rr * std::sin(a));
      }
      for (int i = n; i >= 0; --i) {  // bottom arcs, down to the bottom edge
        float a = n ? (kPi / 2) * i / n : kPi / 2;
        row(cy + hh - rr + rr * std::cos(a), hw - rr + rr * std::sin(a));
      }
      int rows = int(verts_.size() / 2);
      for (int k = 0; k + 1 < rows; ++k) {
        int l0 = 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        indices_.insert(indices_.end(), {l0, r0, r1, l0, r1, l1});
      }
      SDL_RenderGeometry(sdl_, nullptr, verts_.data(), int(verts_.size()), indices_.data(),
                         int(indices_.size()));
    }
    if (s.strokeWidth > 0) {
      // Centred on the edge: half inside, half outside.
      float h = s.strokeWidth / 2;
      roundedOutline(cx, cy, hw + h, hh + h, r + h, perCorner, outerPts_);
      roundedOutline(cx, cy, std::max(0.0f, hw - h), std::max(0.0f, hh - h), std::max(0.0f, r - h),
                     perCorner, innerPts_);
      strokeStrip(outerPts_, innerPts_, px, toSdl(s.strokeColor, alpha));
    }
  }

  // The band between two outlines of equal point count.
  void strokeStrip(const std::vector<Point>& outer, const std::vector<Point>& inner,
                   const Affine& px, SDL_Color col) {
    size_t n = std::min(outer.size(), inner.size());
    verts_.clear();
    indices_.clear();
    for (size_t i = 0; i < n; ++i) {
      Point a = px.apply(outer[i]), b = px.apply(inner[i]);
      verts_.push_back({{a.x, a.y}, col, {0, 0}});
      verts_.push_back({{b.x, b.y}, col, {0, 0}});
    }
    for (size_t i = 0; i < n; ++i) {
      int o0 = int(2 * i), i0 = o0 + 1, o1 = int(2 * ((i + 1) % n)), i1 = o1 + 1;
      indices_.insert(indices_.end(), {o0, o1, i0, i0, o1, i1});
    }
    SDL_RenderGeometry(sdl_, nullptr, verts_.data(), int(verts_.size()), indices_.data(),
                       int(indices_.size()));
  }

  void text(const Text& t, const Affine& m, const Affine& px, float alpha) {
    if (t.text().empty()) return;
    float ps = textPixelScale(m, scale_);
    TextTex& e = texts_[t.handle().pack()];
    if (!e.pic.tex || !e.sameText(t) || e.pixelScale != ps) {
      forget(e.pic);
      if (SDL_Surface* s = e.redraw(text_, t, ps)) {
        upload(s, e.pic);
        e.pic.opaque = false;  // glyphs are tinted and blended, never copied
      }
    }
    e.lastFrame = frame_;
    if (!e.pic.tex) return;
    quad(e.pic.tex, e.box(t, e.pic.w, e.pic.h), {0, 0, 1, 1}, px, toSdl(t.color, alpha));
  }

  SDL_Window* window_;
  SDL_Renderer* sdl_;
  Assets& assets_;
  TextEngine& text_;
  bool useTarget_ = false;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* placeholder_ = nullptr;
  PictureShelf<Tex> pictures_;
  std::unordered_map<uint64_t, TextTex> texts_;
  RouteCounts routes_{};
  size_t textureBytes_ = 0;
  long long frame_ = 0;
  bool drawn_ = false;
  float scale_ = 1;
  float outW_ = 0, outH_ = 0;
  Affine view_;
  std::vector<Point> outerPts_, innerPts_;
  std::vector<SDL_FPoint> linePts_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

// True when the renderer draws through OpenGL on one of Mesa's software rasterisers,
// which SDL counts as accelerated: the compositor is far cheaper there. what names the
// renderer (and its GL renderer string) for the start-up log.
bool softwareRasteriser(SDL_Renderer* r, std::string& what) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0) return false;
  what = info.name ? info.name : "?";
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  what += std::string(" on ") + name;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(const WindowSpec& desc, Assets& assets,
                                             TextEngine& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log(std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  // The window's own surface goes straight to the screen (X shared memory where there
  // is one), never through a texture of another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
  if (!w) {
    log(std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  // Said once at start-up, so a slow window can be told from a slow machine.
  if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
    std::string what;
    if (!softwareRasteriser(r, what)) {
      log("window drawn by the GPU (" + what + ")");
      return std::make_unique<GpuRenderer>(w, r, assets, text);
    }
    log("window drawn in software: the GPU renderer (" + what + ") is a software rasteriser");
    SDL_DestroyRenderer(r);
  } else {
    log(std::string("window drawn in software: no accelerated renderer (") + SDL_GetError() + ")");
  }
  if (!SDL_GetWindowSurface(w)) {
    log(std::string("no window surface: ") + SDL_GetError());
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return makeCompositor(w, assets, text);
}

}  // namespace engine
