// The display tree on SDL's renderer. Every object is drawn with SDL_RenderGeometry
// through its full transform, so rotation, mirroring and non-uniform scale cost the
// same as a plain copy: pictures, sprite frames and text are textured quads, shapes
// are triangles with per-vertex colours (which is how vertical gradients come free).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/render/filters.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// A picture not drawn for this many frames goes at the next full collection; long
// enough that walking back into the last few rooms reads no file.
constexpr long long kKeepPictureFrames = 600;
// Rasterised texts are cheap to redo and change often, so they go sooner.
constexpr long long kKeepTextFrames = 120;
// Cached copies at a drawn size go soon after they stop being drawn at that size.
constexpr long long kKeepCachedFrames = 120;

// A cache entry's name: the words that decide its pixels, compared whole. Built on the
// stack each draw, so finding a cached copy allocates nothing.
struct CacheKey {
  static constexpr int kWords = 20;
  uint32_t w[kWords] = {};
  int n = 0;
  CacheKey& add(uint32_t v) {
    w[n++] = v;
    return *this;
  }
  CacheKey& add(int v) { return add(static_cast<uint32_t>(v)); }
  CacheKey& add(float v) {
    if (v == 0) v = 0;  // -0 and +0 name the same pixels
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return add(u);
  }
  CacheKey& add(SDL_Color c) {
    return add(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
  }
  bool operator==(const CacheKey& o) const { return n == o.n && std::memcmp(w, o.w, sizeof w) == 0; }
};
struct CacheKeyHash {
  size_t operator()(const CacheKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < k.n; ++i) h = (h ^ k.w[i]) * 1099511628211ull;
    return size_t(h);
  }
};

// Where an unrotated box lands in whole output pixels. Each edge is floored on its own
// (never an edge and a truncated width), so boxes that share an edge meet on the same
// pixel at every scale; flooring puts a box where SDL's own copies put it. The small
// nudge keeps an edge that falls on a whole pixel (as tiles' edges often do) from
// landing on either side of it by float rounding, one tile's way and its neighbour's
// the other.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the whole box
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // the part inside the output
  bool flipX = false, flipY = false;
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
  int cw() const { return cx1 - cx0; }
  int ch() const { return cy1 - cy0; }
};

// True when the transform neither rotates nor shears (a half turn is a mirror both
// ways); sin(180°) is not quite 0 in floats.
bool axisAligned(const Affine& m) {
  float scale = std::max(std::fabs(m.a), std::fabs(m.d));
  return std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale;
}

constexpr float kEdgeNudge = 1.0f / 128;

// False when nothing of the box shows inside clip.
bool pixelBox(const Bounds& box, const Affine& px, const SDL_Rect& clip, PixelBox& r) {
  float x0 = px.a * box.xMin + px.tx, x1 = px.a * box.xMax + px.tx;
  float y0 = px.d * box.yMin + px.ty, y1 = px.d * box.yMax + px.ty;
  r.flipX = x1 < x0;
  r.flipY = y1 < y0;
  if (r.flipX) std::swap(x0, x1);
  if (r.flipY) std::swap(y0, y1);
  r.x0 = int(std::floor(x0 + kEdgeNudge));
  r.x1 = int(std::floor(x1 + kEdgeNudge));
  r.y0 = int(std::floor(y0 + kEdgeNudge));
  r.y1 = int(std::floor(y1 + kEdgeNudge));
  r.cx0 = std::max(r.x0, clip.x);
  r.cy0 = std::max(r.y0, clip.y);
  r.cx1 = std::min(r.x1, clip.x + clip.w);
  r.cy1 = std::min(r.y1, clip.y + clip.h);
  return r.cx1 > r.cx0 && r.cy1 > r.cy0;
}

// Bilinear taps along one axis: drawn pixel i of n shows source position
// lo + (i + 0.5) · (hi − lo) / n, between the pixels the source span touches.
struct Taps {
  std::vector<int> a, b;
  std::vector<uint32_t> f;  // weight of b, 0..256
  void make(float lo, float hi, int n, int first, int count, bool flip, int size) {
    a.resize(count);
    b.resize(count);
    f.resize(count);
    int minPx = std::clamp(int(std::floor(lo)), 0, size - 1);
    int maxPx = std::clamp(int(std::ceil(hi)) - 1, minPx, size - 1);
    float step = (hi - lo) / float(n);
    for (int k = 0; k < count; ++k) {
      int i = first + k;
      if (flip) i = n - 1 - i;
      float p = std::clamp(lo + (float(i) + 0.5f) * step - 0.5f, float(minPx), float(maxPx));
      int p0 = int(p);
      a[k] = p0;
      b[k] = std::min(p0 + 1, maxPx);
      f[k] = uint32_t(std::lround((p - float(p0)) * 256));
    }
  }
};

// A pixel times a tint (a text's colour): SDL's tinted blend is its slowest path, so
// copies are kept tinted and blended plain.
inline uint32_t tinted(uint32_t p, SDL_Color c) {
  uint32_t r = (p >> 16 & 0xff) * c.r / 255, g = (p >> 8 & 0xff) * c.g / 255, b = (p & 0xff) * c.b / 255;
  return (p & 0xff000000u) | r << 16 | g << 8 | b;
}
inline bool isTinted(SDL_Color c) { return c.r != 255 || c.g != 255 || c.b != 255; }

inline uint32_t mix(uint32_t p, uint32_t q, uint32_t f) {
  // Each of the four 8-bit channels of p and q weighted (256 − f) : f.
  uint32_t rb = ((p & 0x00ff00ffu) * (256 - f) + (q & 0x00ff00ffu) * f) >> 8 & 0x00ff00ffu;
  uint32_t ag = ((p >> 8 & 0x00ff00ffu) * (256 - f) + (q >> 8 & 0x00ff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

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

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, Assets& assets,
              TextEngine& text)
      : window_(window), sdl_(renderer), surface_(surface), assets_(assets), text_(text) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    // A window draws into a target texture that survives the present, so a screenshot
    // can be taken of the last frame at any time.
    useTarget_ = window_ && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    // A GPU scales and blends for free; the software renderer scales through temporary
    // surfaces, so it keeps pictures ready at their drawn size instead.
    software_ = info.flags & SDL_RENDERER_SOFTWARE;
  }

  ~SdlRenderer() override {
    for (auto& [k, t] : pictures_) forget(t);
    for (auto& [k, t] : texts_) forget(t.pic);
    for (auto& [k, c] : cache_) forget(c);
    forget(scratch_);
    destroy(placeholder_);
    destroy(target_);
    if (surfaceImage_) pixman_image_unref(surfaceImage_);
    for (pixman_image_t* m : fades_)
      if (m) pixman_image_unref(m);
    SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
  }

  void beginFrame(const ScreenMetrics& m) override {
    ++frame_;
    Point out = outputSize();
    if (useTarget_) ensureTarget(int(out.x), int(out.y));
    // The screen scaled evenly into the output and centred; the same fit maps touches.
    ScreenMetrics fit = m.fitTo(out.x, out.y);
    float s = fit.scale;
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    float ox = fit.offsetX - m.originX * s;
    float oy = fit.offsetY - m.originY * s;
    scale_ = s;
    outW_ = out.x;
    outH_ = out.y;
    view_ = {s, 0, 0, s, ox, oy};
    // Nothing is drawn past the screen: where a resized window's shape differs from the
    // screen's, the bars stay black whatever lies beyond the screen's edges.
    auto edge = [](float v) { return int(std::floor(v + kEdgeNudge)); };
    int x0 = std::max(0, edge(fit.offsetX)), y0 = std::max(0, edge(fit.offsetY));
    int x1 = std::min(int(out.x), edge(fit.offsetX + m.realWidth * s));
    int y1 = std::min(int(out.y), edge(fit.offsetY + m.realHeight * s));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    bool whole = x0 == 0 && y0 == 0 && x1 == int(out.x) && y1 == int(out.y);
    SDL_RenderSetClipRect(sdl_, whole ? nullptr : &clip_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);  // the whole output, bars included
    // Untextured triangles blend by the draw mode, so shapes need it on.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    drawn_ = true;
  }

  void drawTree(const Group& root) override { drawObject(root, Affine{}, 1.0f); }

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
    } else if (window_) {
      SDL_RenderPresent(sdl_);
    }
    if (frame_ % kKeepTextFrames == 0) dropTexts(kKeepTextFrames);
    if (frame_ % kKeepCachedFrames == 0) dropCached(kKeepCachedFrames);
  }

  bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    if (!drawn_ || (window_ && !useTarget_)) return false;
    if (surface_) {
      w = surface_->w;
      h = surface_->h;
      rgba.resize(size_t(w) * h * 4);
      return SDL_ConvertPixels(w, h, surface_->format->format, surface_->pixels, surface_->pitch,
                               SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    }
    if (!target_) return false;
    SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
    rgba.resize(size_t(w) * h * 4);
    return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  }

  bool savePng(const std::string& path) override {
    return withFrame(path, [&](SDL_Surface* s) { return IMG_SavePNG(s, path.c_str()); });
  }
  bool encodeJpeg(int quality, std::string& bytes) override {
    bytes.clear();
    return withFrame("a JPEG", [&](SDL_Surface* s) {
      return IMG_SaveJPG_RW(s, appendingTo(bytes), 1, std::clamp(quality, 1, 100));
    });
  }

  Point outputSize() override {
    int w = 0, h = 0;
    if (surface_) {
      w = surface_->w;
      h = surface_->h;
    } else {
      // While a target texture is set SDL reports the target's size, which is the
      // window's size of the last frame, not its size now.
      SDL_Texture* target = SDL_GetRenderTarget(sdl_);
      if (target) SDL_SetRenderTarget(sdl_, nullptr);
      if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
      if (target) SDL_SetRenderTarget(sdl_, target);
    }
    return {float(w), float(h)};
  }

  size_t textureMemoryBytes() const override { return textureBytes_; }

  void releaseUnused() override {
    filtered_.clear();  // points into pictures_
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      if (frame_ - it->second.lastFrame > kKeepPictureFrames) {
        forget(it->second);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
    }
    dropTexts(2);
    dropCached(2);
    forget(scratch_);
    scratch_ = {};
  }

  void setCaching(bool on) override {
    caching_ = on;
    if (!on) dropCached(0);
  }

  SDL_Window* window() override { return window_; }

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;  // nullptr: the file is missing or unreadable
    // The software renderer keeps the pixels (ARGB8888) to scale cached copies from.
    SDL_Surface* pixels = nullptr;
    // Offscreen, the pixels premultiplied, which pixman blends onto the surface far
    // faster than SDL's blit. Made with a kept copy, or at a picture's first blend.
    mutable pixman_image_t* premul = nullptr;
    int w = 0, h = 0;
    bool opaque = false;
    uint32_t id = 0;  // names the pixels in cache keys; never reused
    long long lastFrame = 0;
  };
  struct TextTex {
    Tex pic;
    unsigned revision = 0;
    std::string text;
    float pixelScale = 0;
    Point size;  // laid out, content units
    long long lastFrame = 0;
  };

  static void destroy(SDL_Texture* t) {
    if (t) SDL_DestroyTexture(t);
  }
  void forget(Tex& t) {
    if (t.tex) textureBytes_ -= size_t(t.w) * t.h * 4;
    if (t.pixels) textureBytes_ -= size_t(t.w) * t.h * 4;
    if (t.premul) {
      textureBytes_ -= size_t(t.w) * t.h * 4;
      pixman_image_unref(t.premul);
    }
    destroy(t.tex);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t.tex = nullptr;
    t.pixels = nullptr;
    t.premul = nullptr;
  }

  void dropTexts(long long age) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.lastFrame >= age) {
        forget(it->second.pic);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Cached copies not drawn for `age` frames.
  void dropCached(long long age) {
    for (auto it = cache_.begin(); it != cache_.end();) {
      if (frame_ - it->second.lastFrame >= age) {
        forget(it->second);
        it = cache_.erase(it);
      } else {
        ++it;
      }
    }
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
    destroy(target_);
    target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
      logOnce("render-target", std::string("no render target, screenshots disabled: ") +
                                   SDL_GetError());
      useTarget_ = false;
      return;
    }
    SDL_SetRenderTarget(sdl_, target_);
  }

  // Hands the last drawn frame to encode (SDL_image's 0 or -1); what is the output's name.
  template <class Encode>
  bool withFrame(const std::string& what, Encode encode) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
      log("screenshot not written (no frame drawn): " + what);
      return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = encode(s);
    SDL_FreeSurface(s);
    if (rc != 0) log("screenshot not written: " + what + " (" + IMG_GetError() + ")");
    return rc == 0;
  }

  // An SDL stream that appends whatever is written to bytes (closing frees it).
  static SDL_RWops* appendingTo(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
      return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
      // Only where the end is: the encoder writes straight through.
      auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
      return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(out->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
      static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
      return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
      SDL_FreeRW(self);
      return 0;
    };
    return rw;
  }

  // --- textures -----------------------------------------------------------------

  // Makes t's texture from s, which it takes over. Pictures go up in the target's own
  // pixel format, so blending them never swaps channels.
  bool upload(SDL_Surface* s, Tex& t) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = c;
      if (!s) {
        log(std::string("picture not converted: ") + SDL_GetError());
        return false;
      }
    }
    t.opaque = isOpaque(s);
    t.tex = SDL_CreateTextureFromSurface(sdl_, s);
    if (!t.tex) {
      log(std::string("texture not created: ") + SDL_GetError());
      SDL_FreeSurface(s);
      return false;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    t.w = s->w;
    t.h = s->h;
    t.id = ++nextId_;
    textureBytes_ += size_t(t.w) * t.h * 4;
    if (software_) {
      t.pixels = s;
      textureBytes_ += size_t(t.w) * t.h * 4;
    } else {
      SDL_FreeSurface(s);
    }
    return true;
  }

  // The picture's texture, or nullptr when it is missing. Filtered variants are their
  // own cache entries, computed once from the file.
  Tex* picture(const std::string& file, const Filter& filter) {
    // The plain picture is found by its name without building a key, so a steady
    // frame allocates nothing.
    if (filter.type == Filter::Type::None) {
      auto it = pictures_.find(file);
      if (it != pictures_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
      }
    }
    // A filtered one through a memo named by the file's hash and the filter's fields,
    // checked against the entry's own name.
    CacheKey fkey;
    if (filter.type != Filter::Type::None) {
      uint64_t h = std::hash<std::string>{}(file);
      fkey.add(uint32_t(h)).add(uint32_t(h >> 32)).add(int(filter.type)).add(filter.color.r).add(filter.color.g);
      fkey.add(filter.color.b).add(filter.color.a).add(filter.intensity);
      auto m = filtered_.find(fkey);
      if (m != filtered_.end() && m->second->first.compare(0, file.size(), file) == 0 &&
          m->second->first.size() > file.size() && m->second->first[file.size()] == '\n') {
        m->second->second.lastFrame = frame_;
        return &m->second->second;
      }
    }
    std::string fk = filterKey(filter);
    std::string key = fk.empty() ? file : file + '\n' + fk;
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
      Tex t;
      if (SDL_Surface* s = assets_.loadPicture(file)) {
        if (!fk.empty()) {
          SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(s);
          s = c;
          if (s) {
            SDL_LockSurface(s);
            applyFilter(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, filter);
            SDL_UnlockSurface(s);
          }
        }
        if (s) upload(s, t);
      }
      it = pictures_.emplace(key, t).first;
    }
    if (!fk.empty()) filtered_[fkey] = &*it;
    it->second.lastFrame = frame_;
    return &it->second;
  }

  static bool isOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return !SDL_HasColorKey(s) && !s->format->palette;
    if (s->format->BytesPerPixel != 4) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & s->format->Amask) != s->format->Amask) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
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

  // --- cached copies (software) ---------------------------------------------------

  // The entry for k, or nullptr while it is not worth making: something seen the first
  // time is drawn from its source, and made into a copy only when the next frame asks
  // for it again, so what changes size every frame (a pulse, a zoom) never fills the
  // cache. `steady` says the object kept its drawn size since the last frame (a sprite
  // stepping through its frames), which is reason enough at once. `make` says the
  // entry is new and must be filled now.
  Tex* cached(const CacheKey& k, bool steady, bool& make) {
    make = false;
    auto it = cache_.find(k);
    if (it != cache_.end() && it->second.tex) {
      it->second.lastFrame = frame_;
      return &it->second;
    }
    if (!seenLately(k) && !steady) return nullptr;
    Tex& c = cache_[k];
    c.lastFrame = frame_;
    make = true;
    return &c;
  }

  // Whether k was asked for on the last frame (or already on this one). Remembered in
  // a fixed table, not the cache, so what changes every frame allocates nothing. A name
  // has a set of a few slots and takes the stalest, so names that share a set do not
  // keep pushing each other out.
  bool seenLately(const CacheKey& k) {
    Recent* set = &recent_[CacheKeyHash{}(k) % (recent_.size() / kRecentWays) * kRecentWays];
    Recent* stalest = set;
    for (int i = 0; i < kRecentWays; ++i) {
      if (set[i].key == k) {
        bool seen = set[i].frame >= frame_ - 1;
        set[i].frame = frame_;
        return seen;
      }
      if (set[i].frame < stalest->frame) stalest = &set[i];
    }
    stalest->key = k;
    stalest->frame = frame_;
    return false;
  }

  // Whether the same picture was drawn at this size, mirror and cut on the last frame
  // (or already on this one).
  bool steadySize(uint32_t id, const PixelBox& r) {
    CacheKey k;
    k.add(3).add(id).add(r.w()).add(r.h()).add(r.cw()).add(r.ch()).add(int(r.flipX) | int(r.flipY) << 1);
    return seenLately(k);
  }

  // Fills the top-left w × h of a streaming texture by fill(row pointer, row index);
  // false when it cannot be locked. opaque says whether every pixel filled is.
  template <class Fill>
  static bool fillTexture(SDL_Texture* tex, int w, int h, bool& opaque, Fill fill) {
    SDL_Rect area{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &area, &pixels, &pitch) != 0) return false;
    uint32_t all = 0xff000000u;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * pitch);
      fill(row, y);
      for (int x = 0; x < w; ++x) all &= row[x];
    }
    SDL_UnlockTexture(tex);
    opaque = (all & 0xff000000u) == 0xff000000u;
    return true;
  }

  // A streaming texture of w × h filled by fill(row pointer, row index), kept as c.
  template <class Fill>
  bool makeCached(Tex& c, int w, int h, Fill fill) {
    c.tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!c.tex) return false;
    c.w = w;
    c.h = h;
    textureBytes_ += size_t(w) * h * 4;
    pixman_image_t* pm = surface_ ? premultipliedImage(w, h) : nullptr;
    auto both = [&](uint32_t* row, int y) {
      fill(row, y);
      if (pm) premultiply(row, premultipliedRow(pm, y), w);
    };
    if (!fillTexture(c.tex, w, h, c.opaque, both)) {
      if (pm) pixman_image_unref(pm);
      forget(c);
      return false;
    }
    // An opaque copy is copied plain at full alpha; faded, SDL blends it.
    if (pm && c.opaque) {
      pixman_image_unref(pm);
      pm = nullptr;
    }
    if (pm) textureBytes_ += size_t(w) * h * 4;
    c.premul = pm;
    return true;
  }

  // --- blending kept copies (offscreen) -------------------------------------------

  // An empty w × h premultiplied image, or nullptr.
  static pixman_image_t* premultipliedImage(int w, int h) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
  }
  static uint32_t* premultipliedRow(pixman_image_t* pm, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixman_image_get_data(pm)) +
                                       size_t(y) * pixman_image_get_stride(pm));
  }
  // Each channel times alpha, rounded down as SDL's own blend does, so a blended copy
  // lands where SDL would put it but for a rounding step of pixman's.
  static void premultiply(const uint32_t* from, uint32_t* to, int w) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = from[x], a = p >> 24;
      auto ch = [&](int shift) { return (p >> shift & 0xff) * a / 255 << shift; };
      to[x] = a << 24 | ch(16) | ch(8) | ch(0);
    }
  }

  // The premultiplied pixels of t, made now for a picture that has its own.
  pixman_image_t* premultiplied(const Tex& t) {
    if (t.premul || !t.pixels || t.opaque) return t.premul;
    pixman_image_t* pm = premultipliedImage(t.w, t.h);
    if (!pm) return nullptr;
    SDL_LockSurface(t.pixels);
    const auto* src = static_cast<const uint8_t*>(t.pixels->pixels);
    for (int y = 0; y < t.h; ++y)
      premultiply(reinterpret_cast<const uint32_t*>(src + size_t(y) * t.pixels->pitch), premultipliedRow(pm, y), t.w);
    SDL_UnlockSurface(t.pixels);
    textureBytes_ += size_t(t.w) * t.h * 4;
    t.premul = pm;
    return pm;
  }

  // Blends the from part of t 1:1 onto the offscreen surface at to, times alpha, inside
  // the renderer's clip: what SDL's blit does, only faster. False when t cannot be
  // blended so (no premultiplied pixels, a window, a scaled copy).
  // The solid mask of one alpha, made the first time it is asked for and kept, so a
  // fading picture allocates nothing frame to frame.
  pixman_image_t* fade(Uint8 alpha) {
    pixman_image_t*& m = fades_[alpha];
    if (!m) {
      pixman_color_t c{0, 0, 0, uint16_t(alpha * 257)};
      m = pixman_image_create_solid_fill(&c);
    }
    return m;
  }

  bool blendOnSurface(const Tex& t, SDL_Rect from, SDL_Rect to, Uint8 alpha) {
    if (!surface_ || from.w != to.w || from.h != to.h) return false;
    pixman_image_t* src = premultiplied(t);
    if (!src) return false;
    if (!surfaceImage_) {
      surfaceImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, surface_->w, surface_->h,
                                               static_cast<uint32_t*>(surface_->pixels), surface_->pitch);
      if (!surfaceImage_) return false;
    }
    SDL_Rect area{0, 0, surface_->w, surface_->h};
    if (SDL_RenderIsClipEnabled(sdl_)) {
      SDL_Rect clip;
      SDL_RenderGetClipRect(sdl_, &clip);
      if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_Rect cut;
    if (!SDL_IntersectRect(&to, &area, &cut)) return true;
    from.x += cut.x - to.x;
    from.y += cut.y - to.y;
    if (alpha == 0) return true;
    // What SDL has queued lands first, so the order of drawing holds.
    SDL_RenderFlush(sdl_);
    pixman_image_t* mask = alpha == 255 ? nullptr : fade(alpha);
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, surfaceImage_, from.x, from.y, 0, 0, cut.x,
                             cut.y, cut.w, cut.h);
    return true;
  }

  // The scratch texture, at least w × h: what is scaled afresh each frame is filled
  // into it and copied from it, so it costs no texture of its own. It only grows.
  SDL_Texture* scratch(int w, int h) {
    if (scratch_.tex && scratch_.w >= w && scratch_.h >= h) return scratch_.tex;
    int nw = std::max(w, scratch_.w), nh = std::max(h, scratch_.h);
    forget(scratch_);
    scratch_.tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, nw, nh);
    if (!scratch_.tex) return nullptr;
    SDL_SetTextureScaleMode(scratch_.tex, SDL_ScaleModeNearest);
    scratch_.w = nw;
    scratch_.h = nh;
    textureBytes_ += size_t(nw) * nh * 4;
    // Offscreen it is filled premultiplied and blended by pixman instead.
    if (surface_ && (scratch_.premul = premultipliedImage(nw, nh))) textureBytes_ += size_t(nw) * nh * 4;
    return scratch_.tex;
  }

  // Whether the object has held its drawn size lately. One that keeps changing it in
  // small steps (an idle jitter, a slow zoom) would make a copy for each size and let
  // it go again, frame after frame; it is scaled into the scratch texture instead
  // until it holds a size for a second. A press or a single resize still gets its
  // copy. Remembered in a fixed table by the object's handle, so the check allocates
  // nothing; two objects on one slot start each other afresh, which only lets them be
  // kept as before.
  bool settled(uint64_t owner, const PixelBox& r) {
    SizeTrack& s = sizes_[size_t(owner % sizes_.size())];
    if (s.owner != owner) {
      s = {owner, r.w(), r.h(), 0, frame_};
      return true;
    }
    if (frame_ - s.changed > kSettleFrames) s.changes = 0;
    if (s.w != r.w() || s.h != r.h()) {
      s.w = r.w();
      s.h = r.h();
      s.changed = frame_;
      ++s.changes;
    }
    return s.changes < kUnsettledChanges;
  }

  // One unscaled copy: opaque at full alpha is a plain copy, anything else a blend.
  void copy(const Tex& c, const SDL_Rect& from, const SDL_Rect& to, SDL_Color col, bool opaque) {
    bool plain = opaque && col.a == 255 && col.r == 255 && col.g == 255 && col.b == 255;
    if (!plain && !isTinted(col) && blendOnSurface(c, from, to, col.a)) return;
    SDL_Texture* t = c.tex;
    SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopy(sdl_, t, &from, &to);
  }

  // A picture (or a sheet frame, or a text) through its transform: unrotated ones on
  // the software renderer as a copy of the picture at its drawn size and mirror, made
  // once; the rest as geometry.
  void drawTextured(const Tex& t, Bounds box, Bounds uv, const Affine& px, SDL_Color col,
                    uint64_t owner) {
    if (!(caching_ && t.pixels)) {
      quad(t.tex, box, uv, px, col, t.opaque);
      return;
    }
    if (!axisAligned(px)) {
      if (!drawTurned(t, box, uv, px, col)) quad(t.tex, box, uv, px, col, t.opaque);
      return;
    }
    PixelBox r;
    if (!pixelBox(box, px, clip_, r)) return;
    float sx0 = uv.xMin * t.w, sx1 = uv.xMax * t.w, sy0 = uv.yMin * t.h, sy1 = uv.yMax * t.h;
    if (sx1 < sx0) std::swap(sx0, sx1);
    if (sy1 < sy0) std::swap(sy0, sy1);
    SDL_Rect to{r.cx0, r.cy0, r.cw(), r.ch()};
    // Drawn at its own size and untinted: the picture itself, no copy needed.
    bool tint = isTinted(col);
    if (!tint && !r.flipX && !r.flipY && float(r.w()) == sx1 - sx0 && float(r.h()) == sy1 - sy0 &&
        sx0 == std::floor(sx0) && sy0 == std::floor(sy0)) {
      SDL_Rect from{int(sx0) + r.cx0 - r.x0, int(sy0) + r.cy0 - r.y0, r.cw(), r.ch()};
      copy(t, from, to, col, t.opaque);
      return;
    }
    // Drawn pixel (x, y) of the cut, bilinear between the source pixels around it.
    auto scaled = [&](int w, int h) {
      xTaps_.make(sx0, sx1, r.w(), r.cx0 - r.x0, w, r.flipX, t.w);
      yTaps_.make(sy0, sy1, r.h(), r.cy0 - r.y0, h, r.flipY, t.h);
      const auto* src = static_cast<const uint8_t*>(t.pixels->pixels);
      int pitch = t.pixels->pitch;
      return [&, src, pitch, w](uint32_t* row, int y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(src + size_t(yTaps_.a[y]) * pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(src + size_t(yTaps_.b[y]) * pitch);
        uint32_t fy = yTaps_.f[y];
        for (int x = 0; x < w; ++x) {
          uint32_t top = mix(ra[xTaps_.a[x]], ra[xTaps_.b[x]], xTaps_.f[x]);
          uint32_t bottom = mix(rb[xTaps_.a[x]], rb[xTaps_.b[x]], xTaps_.f[x]);
          row[x] = mix(top, bottom, fy);
        }
        if (tint)
          for (int x = 0; x < w; ++x) row[x] = tinted(row[x], col);
      };
    };
    if (!settled(owner, r)) {
      bool opaque = false;
      SDL_Texture* s = scratch(r.cw(), r.ch());
      if (s && scratch_.premul) {
        auto fill = scaled(r.cw(), r.ch());
        for (int y = 0; y < r.ch(); ++y) {
          uint32_t* row = premultipliedRow(scratch_.premul, y);
          fill(row, y);
          premultiply(row, row, r.cw());
        }
        if (blendOnSurface(scratch_, {0, 0, r.cw(), r.ch()}, to, col.a)) return;
      } else if (s && fillTexture(s, r.cw(), r.ch(), opaque, scaled(r.cw(), r.ch()))) {
        copy(scratch_, {0, 0, r.cw(), r.ch()}, to, {255, 255, 255, col.a}, opaque || t.opaque);
        return;
      }
      quad(t.tex, box, uv, px, col, t.opaque);
      return;
    }
    CacheKey k;
    k.add(1).add(t.id).add(sx0).add(sy0).add(sx1).add(sy1).add(r.w()).add(r.h());
    k.add(r.cx0 - r.x0).add(r.cy0 - r.y0).add(r.cw()).add(r.ch()).add(int(r.flipX) | int(r.flipY) << 1);
    k.add(SDL_Color{col.r, col.g, col.b, 255});
    bool make;
    Tex* c = cached(k, steadySize(t.id, r), make);
    if (!c) {
      quad(t.tex, box, uv, px, col, t.opaque);
      return;
    }
    if (make) {
      if (!makeCached(*c, r.cw(), r.ch(), scaled(r.cw(), r.ch()))) {
        quad(t.tex, box, uv, px, col, t.opaque);
        return;
      }
      c->opaque = c->opaque || t.opaque;
    }
    copy(*c, {0, 0, c->w, c->h}, to, {255, 255, 255, col.a}, c->opaque);
  }

  // A turned picture that stays put (a prop set at an angle) as a copy of it turned
  // once; one that keeps turning is never seen twice alike and is drawn as geometry.
  // False when it is not (yet) kept.
  bool drawTurned(const Tex& t, const Bounds& box, const Bounds& uv, const Affine& px, SDL_Color col) {
    Affine inv;
    if (!px.invert(inv)) return true;
    Bounds out = boundsOf(px, box);
    PixelBox pb;
    if (!pixelBox(out, {1, 0, 0, 1, 0, 0}, clip_, pb)) return true;
    float ox = px.tx - float(pb.cx0), oy = px.ty - float(pb.cy0);
    CacheKey k;
    k.add(4).add(t.id).add(px.a).add(px.b).add(px.c).add(px.d).add(ox).add(oy);
    k.add(box.xMin).add(box.yMin).add(box.xMax).add(box.yMax).add(uv.xMin).add(uv.yMin).add(uv.xMax).add(uv.yMax);
    k.add(pb.cw()).add(pb.ch()).add(SDL_Color{col.r, col.g, col.b, 255});
    bool make;
    Tex* e = cached(k, false, make);
    if (!e) return false;
    if (make) {
      // Each pixel centre back into the box, then into the picture between the pixels
      // its rectangle touches; outside the box is clear.
      float su = (uv.xMax - uv.xMin) * t.w / (box.xMax - box.xMin);
      float sv = (uv.yMax - uv.yMin) * t.h / (box.yMax - box.yMin);
      float lo[2] = {std::min(uv.xMin, uv.xMax) * t.w, std::min(uv.yMin, uv.yMax) * t.h};
      float hi[2] = {std::max(uv.xMin, uv.xMax) * t.w, std::max(uv.yMin, uv.yMax) * t.h};
      int minPx[2], maxPx[2], size[2] = {t.w, t.h};
      for (int a = 0; a < 2; ++a) {
        minPx[a] = std::clamp(int(std::floor(lo[a])), 0, size[a] - 1);
        maxPx[a] = std::clamp(int(std::ceil(hi[a])) - 1, minPx[a], size[a] - 1);
      }
      const auto* src = static_cast<const uint8_t*>(t.pixels->pixels);
      int pitch = t.pixels->pitch;
      auto texel = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(src + size_t(y) * pitch)[x];
      };
      Affine back = inv;
      back.tx += back.a * float(pb.cx0) + back.c * float(pb.cy0);
      back.ty += back.b * float(pb.cx0) + back.d * float(pb.cy0);
      bool made = makeCached(*e, pb.cw(), pb.ch(), [&](uint32_t* row, int y) {
        for (int x = 0; x < pb.cw(); ++x) {
          Point l = back.apply({float(x) + 0.5f, float(y) + 0.5f});
          if (l.x < box.xMin || l.x >= box.xMax || l.y < box.yMin || l.y >= box.yMax) {
            row[x] = 0;
            continue;
          }
          float fx = std::clamp(uv.xMin * t.w + (l.x - box.xMin) * su - 0.5f, float(minPx[0]), float(maxPx[0]));
          float fy = std::clamp(uv.yMin * t.h + (l.y - box.yMin) * sv - 0.5f, float(minPx[1]), float(maxPx[1]));
          int x0 = int(fx), y0 = int(fy);
          int x1 = std::min(x0 + 1, maxPx[0]), y1 = std::min(y0 + 1, maxPx[1]);
          uint32_t wx = uint32_t(std::lround((fx - float(x0)) * 256)), wy = uint32_t(std::lround((fy - float(y0)) * 256));
          row[x] = tinted(mix(mix(texel(x0, y0), texel(x1, y0), wx), mix(texel(x0, y1), texel(x1, y1), wx), wy), col);
        }
      });
      if (!made) return false;
    }
    copy(*e, {0, 0, e->w, e->h}, {pb.cx0, pb.cy0, pb.cw(), pb.ch()}, {255, 255, 255, col.a}, e->opaque);
    return true;
  }

  // An unrotated shape on the software renderer, filled once into a texture at its
  // drawn size and copied after: a full-screen gradient costs a copy, not a fill.
  // Pixels whose centre lies inside the shape take its colour, as the triangles do.
  bool drawShapeCached(const Shape& s, Color top, Color bottom, float r, const Affine& px,
                       float alpha) {
    if (!(caching_ && software_ && axisAligned(px))) return false;
    Bounds b = s.localBounds();
    float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    float hw = (b.xMax - b.xMin) / 2, hh = (b.yMax - b.yMin) / 2;
    bool filled = s.fill.type != Paint::Type::None && hw > 0 && hh > 0;
    float sw = s.strokeWidth > 0 ? s.strokeWidth / 2 : 0;
    if (!filled && sw <= 0) return true;
    // A pixel wider each way than the shape, so the box holds every pixel whose centre
    // lies inside it, the last one past a fractional edge too.
    float padX = 1 / std::fabs(px.a), padY = 1 / std::fabs(px.d);
    Bounds outer{cx - hw - sw - padX, cy - hh - sw - padY, cx + hw + sw + padX, cy + hh + sw + padY};
    PixelBox pb;
    if (!pixelBox(outer, px, clip_, pb)) return true;
    // The box's pixels from the exact edges, so the shape sits where the triangles put
    // it; the fraction of its offset is part of the name.
    float ox = px.tx - float(pb.cx0), oy = px.ty - float(pb.cy0);
    SDL_Color fillTop = toSdl(top, 1), fillBottom = toSdl(bottom, 1), stroke = toSdl(s.strokeColor, 1);
    CacheKey k;
    k.add(2).add(px.a).add(px.d).add(ox).add(oy).add(cx).add(cy).add(hw).add(hh).add(r).add(sw);
    k.add(filled ? 1 : 0).add(fillTop).add(fillBottom).add(stroke).add(pb.cw()).add(pb.ch());
    bool make;
    Tex* c = cached(k, false, make);
    if (!c) return false;
    if (make) {
      float rr = std::clamp(r, 0.0f, std::min(hw, hh));
      float ia = 1 / std::fabs(px.a), id = 1 / std::fabs(px.d);
      // The centre in the box's pixels; one that falls on a pixel edge or centre (but
      // for float rounding) is put there exactly, so pixels mirrored about it measure
      // the same distances and the halves of the shape mirror each other exactly.
      auto onHalfPixel = [](float v) {
        float h = std::round(v * 2) / 2;
        return std::fabs(v - h) < kEdgeNudge ? h : v;
      };
      float pcx = onHalfPixel(px.a * cx + px.tx) - float(pb.cx0);
      float pcy = onHalfPixel(px.d * cy + px.ty) - float(pb.cy0);
      bool made = makeCached(*c, pb.cw(), pb.ch(), [&](uint32_t* row, int y) {
        float ly = cy + ((float(y) + 0.5f) - pcy) / px.d;
        float t = std::clamp((ly - (cy - hh)) / (2 * hh), 0.0f, 1.0f);
        SDL_Color f = toSdl(lerp(top, bottom, t), 1);
        uint32_t fillPx = uint32_t(f.a) << 24 | uint32_t(f.r) << 16 | uint32_t(f.g) << 8 | f.b;
        uint32_t strokePx =
            uint32_t(stroke.a) << 24 | uint32_t(stroke.r) << 16 | uint32_t(stroke.g) << 8 | stroke.b;
        float qy = std::fabs((float(y) + 0.5f) - pcy) * id;
        for (int x = 0; x < pb.cw(); ++x) {
          float qx = std::fabs((float(x) + 0.5f) - pcx) * ia;
          // Signed distance to the rounded rectangle's edge (negative inside).
          float dx = qx - (hw - rr), dy = qy - (hh - rr);
          float d = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - rr;
          uint32_t v = 0;
          if (filled && d <= 0) v = fillPx;
          if (sw > 0 && std::fabs(d) <= sw) v = strokePx;
          row[x] = v;
        }
      });
      if (!made) return false;
    }
    copy(*c, {0, 0, c->w, c->h}, {pb.cx0, pb.cy0, pb.cw(), pb.ch()}, toSdl({1, 1, 1, 1}, alpha),
         c->opaque);
    return true;
  }

  // --- drawing ------------------------------------------------------------------

  void drawObject(const DisplayObject& o, const Affine& parent, float parentAlpha) {
    if (!o.isVisible) return;
    float alpha = parentAlpha * o.alpha;
    if (alpha <= 0) return;
    Affine m = o.localTransform().then(parent);
    if (o.kind() == Kind::Group) {
      const auto& g = static_cast<const Group&>(o);
      for (size_t i = 0; i < g.numChildren(); ++i) drawObject(*g.child(i), m, alpha);
      return;
    }
    // A zero scale collapses the object to a line or a point: nothing to see.
    if (std::fabs(m.det()) < 1e-12f) return;
    Affine px = m.then(view_);
    switch (o.kind()) {
      case Kind::Image: {
        const auto& img = static_cast<const Image&>(o);
        drawPicture(img.file(), o.localBounds(), {0, 0, 1, 1}, px, alpha, o.filter, o.handle().pack());
        break;
      }
      case Kind::Sprite: {
        const auto& sp = static_cast<const Sprite&>(o);
        const ImageSheet& sh = sp.sheet();
        Bounds r = sh.frameRect(sp.sheetFrame());
        // UVs are fractions of the sheet's content size, so the file's resolution never
        // matters and fractional frames sample their exact rectangle.
        float sw = sh.sheetWidth() > 0 ? sh.sheetWidth() : 1;
        float shh = sh.sheetHeight() > 0 ? sh.sheetHeight() : 1;
        drawPicture(sh.file(), o.localBounds(), {r.xMin / sw, r.yMin / shh, r.xMax / sw, r.yMax / shh},
                    px, alpha, o.filter, o.handle().pack());
        break;
      }
      case Kind::Rect:
      case Kind::RoundedRect:
      case Kind::Circle:
        drawShape(static_cast<const Shape&>(o), px, alpha);
        break;
      case Kind::Text:
        drawText(static_cast<const Text&>(o), m, px, alpha);
        break;
      case Kind::Group:
        break;
    }
  }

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
    // Unturned edges on whole pixels, as the kept copies place them: SDL would cut
    // the position and the size each on its own, and neighbours would part by a pixel.
    if (unturned)
      for (Point& p : c) p = {std::floor(p.x + kEdgeNudge), std::floor(p.y + kEdgeNudge)};
    float u[4] = {uv.xMin, uv.xMax, uv.xMax, uv.xMin};
    float v[4] = {uv.yMin, uv.yMin, uv.yMax, uv.yMax};
    SDL_Vertex vs[4];
    for (int i = 0; i < 4; ++i) vs[i] = {{c[i].x, c[i].y}, col, {u[i], v[i]}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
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

  void drawPicture(const std::string& file, const Bounds& box, const Bounds& uv, const Affine& px,
                   float alpha, const Filter& filter, uint64_t owner) {
    Tex* t = picture(file, filter);
    if (t->tex) {
      drawTextured(*t, box, uv, px, toSdl({1, 1, 1, 1}, alpha), owner);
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

  void drawShape(const Shape& s, const Affine& px, float alpha) {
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
    if (drawShapeCached(s, top, bottom, r, px, alpha)) return;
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

  void drawText(const Text& t, const Affine& m, const Affine& px, float alpha) {
    if (t.text().empty()) return;
    // Rasterise at the pixels the text covers, in steps of a quarter octave of its
    // own scale so that a pulsing text does not re-rasterise every frame.
    float own = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    float q = std::exp2(std::round(std::log2(std::clamp(own, 0.125f, 8.0f)) * 4) / 4);
    float ps = scale_ * q;
    TextTex& e = texts_[t.handle().pack()];
    if (!e.pic.tex || e.revision != t.revision() || e.pixelScale != ps || e.text != t.text()) {
      forget(e.pic);
      e.revision = t.revision();
      e.text = t.text();
      e.pixelScale = ps;
      e.size = text_.measure(t.text(), t.font(), t.wrapWidth());
      if (SDL_Surface* s = text_.render(t.text(), t.font(), t.wrapWidth(), t.align(), ps)) {
        upload(s, e.pic);
        e.pic.opaque = false;  // glyphs are tinted and blended, never copied
      }
    }
    e.lastFrame = frame_;
    if (!e.pic.tex) return;
    float x0 = -t.anchorX * e.size.x, y0 = -t.anchorY * e.size.y;
    Bounds box{x0, y0, x0 + e.pic.w / ps, y0 + e.pic.h / ps};
    drawTextured(e.pic, box, {0, 0, 1, 1}, px, toSdl(t.color, alpha), t.handle().pack());
  }

  SDL_Window* window_;
  SDL_Renderer* sdl_;
  SDL_Surface* surface_;
  pixman_image_t* surfaceImage_ = nullptr;  // surface_'s pixels, for pixman to blend onto
  std::array<pixman_image_t*, 256> fades_{};  // solid masks by alpha, made when first used
  Assets& assets_;
  TextEngine& text_;
  bool useTarget_ = false;
  bool software_ = false;
  bool caching_ = true;
  uint32_t nextId_ = 0;
  std::unordered_map<CacheKey, Tex, CacheKeyHash> cache_;
  struct Recent {
    CacheKey key;
    long long frame = -2;
  };
  static constexpr int kRecentWays = 4;
  struct SizeTrack {
    uint64_t owner = 0;
    int w = 0, h = 0;
    int changes = 0;  // size changes, each within kSettleFrames of the one before
    long long changed = 0;
  };
  static constexpr long long kSettleFrames = 60;
  static constexpr int kUnsettledChanges = 3;
  std::array<SizeTrack, 1024> sizes_{};
  Tex scratch_;
  std::array<Recent, 1024> recent_{};
  Taps xTaps_, yTaps_;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* placeholder_ = nullptr;
  std::unordered_map<std::string, Tex> pictures_;
  std::unordered_map<CacheKey, std::pair<const std::string, Tex>*, CacheKeyHash> filtered_;
  std::unordered_map<uint64_t, TextTex> texts_;
  size_t textureBytes_ = 0;
  long long frame_ = 0;
  bool drawn_ = false;
  float scale_ = 1;
  float outW_ = 0, outH_ = 0;
  SDL_Rect clip_{0, 0, 0, 0};  // the screen in output pixels
  Affine view_;
  std::vector<Point> outerPts_, innerPts_;
  std::vector<SDL_FPoint> linePts_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(const WindowSpec& desc, Assets& assets,
                                             TextEngine& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log(std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
  if (!w) {
    log(std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    log(std::string("no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(w, r, nullptr, assets, text);
}

std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height, Assets& assets,
                                                TextEngine& text) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    log(std::string("no offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    log(std::string("no software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(nullptr, r, s, assets, text);
}

}  // namespace engine
