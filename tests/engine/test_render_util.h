#pragma once
// Shared by the drawing, text and asset tests: a scratch asset folder with generated
// pictures, an offscreen renderer over it, and pixel reads of the last frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/text_engine.h"

namespace engine::test {

struct Rgba {
  int r, g, b, a;
};

// A folder under the system's temporary directory, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    path_ = std::filesystem::temp_directory_path() /
            ("quov_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes a w × h PNG whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
inline void writePng(const std::string& path, int w, int h,
                     const std::function<uint32_t(int, int)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = colour(x, y);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// The PNG checksum of n bytes of a file from at (a chunk's type and data).
inline uint32_t pngCrc(const std::string& bytes, size_t at, size_t n) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = at; i < at + n; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A real 4 × 4 PNG whose header then declares w × h: a few dozen bytes that a decoder
// would take for a picture of that size. fixCrc: the header's checksum made to match.
inline void writePngDeclaring(const std::string& path, uint32_t w, uint32_t h, bool fixCrc = true) {
  writePng(path, 4, 4, [](int, int) { return 0xff808080u; });
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  put(16, w);  // IHDR: length 12..15, type 12..15 + 4, width, height
  put(20, h);
  if (fixCrc) put(29, pngCrc(bytes, 12, 17));  // over the chunk's type and data (13 bytes)
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Screen metrics of an output whose shape matches the content (no bars).
inline ScreenMetrics plainMetrics(float w = 960, float h = 640) {
  ScreenMetrics m;
  m.contentWidth = m.realWidth = w;
  m.contentHeight = m.realHeight = h;
  return m;
}

struct Frame {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  Rgba at(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

inline Frame drawOnce(Renderer& r, const Group& root, const ScreenMetrics& m) {
  r.beginFrame(m);
  r.drawTree(root);
  r.endFrame();
  Frame f;
  r.readPixels(f.rgba, f.w, f.h);
  return f;
}

// Collects every log line while alive.
class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~LogCapture() { setLogSink(nullptr); }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;
};

}  // namespace engine::test
