#pragma once
// A picture's size as its file's header declares it, read before anything is decoded,
// so that a file declaring more pixels than the game can use is refused at the cost of
// a few bytes read instead of gigabytes allocated.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DeclaredSize {
  uint32_t width = 0, height = 0;
};

// The largest picture the game draws: the widest real one is about 2000 pixels and the
// largest about a million (990 × 990). 8192 a side is what graphics chips commonly take
// as one texture, and 4096 × 4096 pixels (64 MiB decoded) leaves an artist room for
// pictures at four times the size of today's.
inline constexpr uint32_t kMaxPictureSide = 8192;
inline constexpr uint64_t kMaxPicturePixels = 4096ull * 4096;

// The width and height in a PNG's IHDR or a JPEG's start-of-frame; nothing for other
// formats or a header that cannot be read (the decoder then has its say).
std::optional<DeclaredSize> declaredPictureSize(const std::string& path);

// Whether a picture of that size may be decoded.
inline bool isUsablePictureSize(DeclaredSize s) {
  return s.width <= kMaxPictureSide && s.height <= kMaxPictureSide &&
         uint64_t{s.width} * s.height <= kMaxPicturePixels;
}

}  // namespace engine
