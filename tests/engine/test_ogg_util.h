#pragma once
// Ogg Vorbis fixtures: a sound the build baked, its pages, and the page checksums put
// right after a byte was changed, so that a damaged stream gets past the page checks to
// what it is meant to test.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

// A sound of the game as the build baked it (Ogg Vorbis, mono, 22050 Hz).
inline std::string bakedSound(const std::string& name) {
  std::ifstream in(std::string(QUOV_TEST_ASSETS) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct OggPage {
  size_t offset = 0, length = 0, body = 0;  // body: where its data begins
};

inline std::vector<OggPage> oggPages(const std::string& b) {
  std::vector<OggPage> pages;
  size_t at = 0;
  while (at + 27 <= b.size() && b.compare(at, 4, "OggS") == 0) {
    const size_t segments = static_cast<unsigned char>(b[at + 26]);
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += static_cast<unsigned char>(b[at + 27 + s]);
    pages.push_back({at, 27 + segments + body, at + 27 + segments});
    at += 27 + segments + body;
  }
  return pages;
}

// Puts the checksum of the page right after its bytes were changed.
inline void fixOggChecksum(std::string& b, const OggPage& p) {
  uint32_t table[256];
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t r = n << 24;
    for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[n] = r;
  }
  std::memset(&b[p.offset + 22], 0, 4);
  uint32_t c = 0;
  for (size_t i = 0; i < p.length; ++i) c = (c << 8) ^ table[((c >> 24) ^ static_cast<unsigned char>(b[p.offset + i])) & 0xFF];
  for (int i = 0; i < 4; ++i) b[p.offset + 22 + i] = static_cast<char>((c >> (8 * i)) & 0xFF);
}

inline void setOggGranule(std::string& b, const OggPage& p, int64_t granule) {
  std::memcpy(&b[p.offset + 6], &granule, 8);
  fixOggChecksum(b, p);
}

}  // namespace engine::test
