/*
 * Computes filters on packed pixels or single colours. Both routes share pointwise(), so a picture
 * and a shape under one filter follow the same formula; only the median, which needs neighbouring
 * pixels, has its own pass over the whole picture. filterKey() writes the parameters rounded, so
 * nearly equal settings share one name.
 */
#include "engine/render/filters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// The weights add up to 1, so a grey keeps its value.
float luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Colour channels as 0..1, alpha untouched.
Color pointwise(Color c, const Filter& f) {
  switch (f.type) {
    case Filter::Type::Monotone: {
      // The tint is multiplied by the pixel's luminance, then blended in by k. White under pure
      // red at k = 0.5 gives (1, 0.5, 0.5).
      float l = luminance(c.r, c.g, c.b);
      float k = f.color.a;  // the colour's alpha says how much of the tint replaces the picture
      return {c.r + (l * f.color.r - c.r) * k, c.g + (l * f.color.g - c.g) * k,
              c.b + (l * f.color.b - c.b) * k, c.a};
    }
    case Filter::Type::Brightness:
      return {clamp01(c.r + f.intensity), clamp01(c.g + f.intensity), clamp01(c.b + f.intensity),
              c.a};
    case Filter::Type::Exposure: {
      // Intensity counts in doublings: 1 doubles each channel, -1 halves it, 0 changes nothing.
      float m = std::exp2(f.intensity);
      return {clamp01(c.r * m), clamp01(c.g * m), clamp01(c.b * m), c.a};
    }
    default:
      return c;
  }
}

void median3x3(uint32_t* px, int w, int h, int pitch) {
  // Pixels are overwritten as the window moves, so neighbours are read from this copy. It is
  // packed w to a row, whatever the pitch.
  std::vector<uint32_t> src(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) std::copy_n(px + y * pitch, w, src.begin() + y * w);
  uint8_t win[4][9];
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int n = 0;
      // Edges repeat their border pixels, so the window is always full.
      for (int dy = -1; dy <= 1; ++dy) {
        int yy = std::clamp(y + dy, 0, h - 1);
        for (int dx = -1; dx <= 1; ++dx) {
          int xx = std::clamp(x + dx, 0, w - 1);
          uint32_t p = src[yy * w + xx];
          // Each channel, alpha included, gets its own median, so the result may be a colour none
          // of the nine pixels had.
          for (int ch = 0; ch < 4; ++ch) win[ch][n] = static_cast<uint8_t>(p >> (8 * ch));
          ++n;
        }
      }
      uint32_t out = 0;
      for (int ch = 0; ch < 4; ++ch) {
        // Index 4 is the middle of nine: one white pixel among eight black ones comes out black.
        std::nth_element(win[ch], win[ch] + 4, win[ch] + 9);
        out |= uint32_t(win[ch][4]) << (8 * ch);
      }
      px[y * pitch + x] = out;
    }
  }
}

}  // namespace

void applyFilter(uint32_t* px, int w, int h, int pitch, const Filter& f) {
  if (f.type == Filter::Type::None || w <= 0 || h <= 0) return;
  if (f.type == Filter::Type::Median) {
    median3x3(px, w, h, pitch);
    return;
  }
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px + y * pitch;
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      Color c{((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, 1};
      Color o = pointwise(c, f);
      // Alpha bits are carried over from p untouched; the 1 passed in c is ignored.
      row[x] = (p & 0xff000000u) | (uint32_t(toByte(o.r)) << 16) | (uint32_t(toByte(o.g)) << 8) |
               toByte(o.b);
    }
  }
}

Color filterColor(Color c, const Filter& f) { return pointwise(c, f); }

std::string filterKey(const Filter& f) {
  char buf[96];
  switch (f.type) {
    case Filter::Type::None: return {};
    case Filter::Type::Median: return "median";
    case Filter::Type::Monotone:
      // Bytes, not floats: tints that round to the same bytes share a key.
      std::snprintf(buf, sizeof buf, "monotone %d %d %d %d", toByte(f.color.r), toByte(f.color.g),
                    toByte(f.color.b), toByte(f.color.a));
      return buf;
    case Filter::Type::Brightness:
      // Three decimals: 0.1231 and 0.1234 both give 0.123.
      std::snprintf(buf, sizeof buf, "brightness %.3f", f.intensity);
      return buf;
    case Filter::Type::Exposure:
      std::snprintf(buf, sizeof buf, "exposure %.3f", f.intensity);
      return buf;
  }
  return {};
}

}  // namespace engine
