/*
 * Reads a picture's width and height from the first bytes of a PNG or by stepping through the
 * segments of a JPEG, without decoding pixels. declaredPictureSize tells the formats apart by
 * their leading bytes and passes the open stream on; a short read or an unexpected byte gives
 * nothing.
 */
#include "engine/assets/picture_header.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Most significant byte first: 0x05 0x00 gives 5 * 256 = 1280. At most four bytes fit the result.
uint32_t bigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

std::optional<DeclaredSize> pngSize(std::istream& in) {
  // Signature (8), the first chunk's length (4) and type "IHDR" (4), width, height.
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
  if (std::memcmp(h.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return DeclaredSize{bigEndian(h.data() + 16, 4), bigEndian(h.data() + 20, 4)};
}

// Walks the JPEG's segments up to the first start-of-frame.
std::optional<DeclaredSize> jpegSize(std::istream& in) {
  // Skips the two-byte start marker that the caller has already matched.
  in.seekg(2);
  // The cap bounds the work on a file with an endless run of segments.
  for (int segments = 0; segments < 1000; ++segments) {
    int c = in.get();
    if (c != 0xFF) return std::nullopt;
    while (c == 0xFF) c = in.get();  // fill bytes
    if (c == EOF) return std::nullopt;
    const int marker = c;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;            // no frame before the data
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
    const uint32_t length = bigEndian(len, 2);
    if (length < 2) return std::nullopt;
    // 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame, so their bytes must not
    // be read as a size.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                              marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Precision (1), height (2), width (2).
      unsigned char f[5];
      // Seven is the two length bytes plus the five read here.
      if (length < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
      // Height is stored before width, hence the swapped offsets.
      return DeclaredSize{bigEndian(f + 3, 2), bigEndian(f + 1, 2)};
    }
    // The length counts its own two bytes, already read, so a length of 16 skips 14 more.
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> declaredPictureSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char magic[8] = {};
  if (!in.read(reinterpret_cast<char*>(magic), sizeof magic)) return std::nullopt;
  // pngSize reads from the start of the file, signature included.
  in.seekg(0);
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(magic, kPng, 8) == 0) return pngSize(in);
  if (magic[0] == 0xFF && magic[1] == 0xD8) return jpegSize(in);
  return std::nullopt;
}

}  // namespace engine
