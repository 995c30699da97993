#pragma once
// What a picture file is before anything is decoded: its format, taken from its first
// bytes (PNG and JPEG are the only ones the game ships and the only ones decoded), the
// size its header declares, and whether its structure holds together. A PNG's chunks
// must each lie within the file with the right checksum, IHDR first and IEND last; a
// JPEG's segments must each lie within the file, with a frame header before the image
// data and an end-of-image marker after it. A file that fails is never handed to a
// decoder, which may read a damaged file forever or allocate gigabytes for it.
//
// The walk reads bytes already in memory once (a checksum over each PNG chunk), so it
// costs a small part of what decoding the same picture does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// No picture file needs more bytes than its largest picture has decoded (the pixels
// stored with no compression at all, plus room for the headers).
inline constexpr size_t kMaxPictureFileBytes = kMaxPicturePixels * 4 + (1u << 20);

enum class PictureFormat { Png, Jpeg, Other };

struct PictureCheck {
  PictureFormat format = PictureFormat::Other;
  // The width and height in a PNG's IHDR or a JPEG's start-of-frame, when its header
  // could be read (even if the rest of the file is damaged).
  std::optional<DeclaredSize> size;
  // Why the file may not be decoded ("the bKGD chunk at byte 33 runs past the end of
  // the file"); empty when its structure holds. Always set for another format.
  std::string fault;
};

PictureCheck checkPicture(std::string_view bytes);

// The size the header of the file at path declares; nothing for another format or a
// header that cannot be read.
std::optional<DeclaredSize> declaredPictureSize(const std::string& path);

// Whether a picture of that size may be decoded.
inline bool isUsablePictureSize(DeclaredSize s) {
  return s.width <= kMaxPictureSide && s.height <= kMaxPictureSide &&
         uint64_t{s.width} * s.height <= kMaxPicturePixels;
}

}  // namespace engine
