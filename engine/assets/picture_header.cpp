/*
 * Tells PNG from JPEG by the first bytes and walks the file's structure without decoding a pixel.
 * checkPicture picks the walker, and the walker fills one PictureCheck: the size as soon as the
 * header is met, and a fault at the first thing that does not hold. An empty fault at the end
 * therefore means the walk reached the closing chunk or marker. Both walkers keep their position
 * at or below the file's size, so the subtractions that measure the remaining bytes cannot wrap.
 */
#include "engine/assets/picture_header.h"

#include <array>
#include <cstring>

#include "engine/core/read_file.h"

namespace engine {
namespace {

// Takes at most four bytes, the first being the most significant: 00 00 01 02 gives 258.
uint32_t bigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// The PNG checksum (CRC-32 of ISO 3309, as zlib computes it), eight bytes a step.
struct Crc32 {
  // table[t][n] is what byte n contributes once t zero bytes have followed it; table[0] is the
  // ordinary one-byte table.
  std::array<std::array<uint32_t, 256>, 8> table{};
  constexpr Crc32() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n) {
      // Each further table pushes the previous one's entry through one more zero byte, so table[0]
      // must be complete first.
      for (int t = 1; t < 8; ++t) table[t][n] = (table[t - 1][n] >> 8) ^ table[0][table[t - 1][n] & 0xFF];
    }
  }
  uint32_t operator()(const unsigned char* p, size_t n) const {
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; n -= 8, p += 8) {
      // The running checksum is folded into the first four bytes. They are joined by shifts, so
      // the result does not depend on the machine's byte order.
      const uint32_t lo = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
      // The first byte has seven more after it in this step and so uses table 7; the last has none
      // and uses table 0.
      c = table[7][lo & 0xFF] ^ table[6][(lo >> 8) & 0xFF] ^ table[5][(lo >> 16) & 0xFF] ^ table[4][lo >> 24] ^
          table[3][p[4]] ^ table[2][p[5]] ^ table[1][p[6]] ^ table[0][p[7]];
    }
    // The remaining zero to seven bytes go one at a time.
    for (; n > 0; --n, ++p) c = table[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
  }
};
constexpr Crc32 kCrc32;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isChunkType(const unsigned char* t) {
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = t[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Needs at least the eight signature bytes, which checkPicture has compared before calling.
void walkPng(const unsigned char* b, size_t size, PictureCheck& out) {
  auto at = [](size_t pos) { return " at byte " + std::to_string(pos); };
  size_t pos = sizeof kPngSignature;
  for (bool first = true;; first = false) {
    // Twelve bytes are the least a chunk takes: length, type and checksum, four each, with no
    // data.
    if (size - pos < 12) {
      out.fault = pos == size ? "the file ends without its IEND chunk" : "the file is cut inside a chunk" + at(pos);
      return;
    }
    const uint32_t length = bigEndian(b + pos, 4);
    const unsigned char* type = b + pos + 4;
    if (!isChunkType(type)) {
      out.fault = "no chunk" + at(pos);
      return;
    }
    const std::string name(reinterpret_cast<const char*>(type), 4);
    // The length is compared with what remains rather than added to pos, so a huge declared length
    // cannot overflow the sum.
    if (length > size - pos - 12) {
      out.fault = "the " + name + " chunk" + at(pos) + " runs past the end of the file";
      return;
    }
    if (first) {
      if (name != "IHDR" || length != 13) {
        out.fault = "the file does not begin with its IHDR chunk";
        return;
      }
      // Stored before the checksum is tested, so a damaged file can still report the size it
      // declares.
      out.size = DeclaredSize{bigEndian(type + 4, 4), bigEndian(type + 8, 4)};
    } else if (name == "IHDR") {
      out.fault = "a second IHDR chunk" + at(pos);
      return;
    }
    // The checksum covers the type and the data but not the length field, hence the four extra
    // bytes.
    if (kCrc32(type, 4 + size_t{length}) != bigEndian(type + 4 + length, 4)) {
      out.fault = "the " + name + " chunk" + at(pos) + " fails its checksum";
      return;
    }
    // The walk ends here with no fault; bytes after this chunk are not looked at.
    if (name == "IEND") return;
    // The IHDR chunk at byte 8 has 13 data bytes, so the next chunk starts at 8 + 12 + 13 = 33.
    pos += 12 + size_t{length};
  }
}

// The three values left out lie in the same range but mark tables or a reserved code, not a frame.
bool isStartOfFrame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments up to the end-of-image marker; the image data after each start-of-scan is
// passed over up to the next marker that is not a stuffed byte or a restart.
void walkJpeg(const unsigned char* b, size_t size, PictureCheck& out) {
  auto at = [](size_t pos) { return " at byte " + std::to_string(pos); };
  size_t pos = 2;
  bool frame = false;
  for (;;) {
    if (pos >= size) {
      out.fault = "the file ends without its end-of-image marker";
      return;
    }
    if (b[pos] != 0xFF) {
      out.fault = "no marker" + at(pos);
      return;
    }
    const size_t start = pos;
    while (pos < size && b[pos] == 0xFF) ++pos;  // fill bytes
    // Only fill bytes were left; the test at the top of the loop then reports the missing end
    // marker.
    if (pos == size) continue;
    const int marker = b[pos++];
    if (marker == 0xD9) {
      if (!frame) out.fault = "no frame header before the end of the image";
      return;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0x00 || marker == 0xD8) {
      out.fault = "a misplaced marker" + at(start);
      return;
    }
    if (size - pos < 2) {
      out.fault = "the file is cut inside a segment" + at(start);
      return;
    }
    const uint32_t length = bigEndian(b + pos, 2);
    // The length counts its own two bytes. A value below 2 is refused, since the walk would
    // otherwise resume inside the length field.
    if (length < 2 || length > size - pos) {
      out.fault = "the segment" + at(start) + " runs past the end of the file";
      return;
    }
    if (isStartOfFrame(marker)) {
      // Precision (1), height (2), width (2), components (1).
      if (length < 8 || frame) {
        out.fault = "a damaged frame header" + at(start);
        return;
      }
      frame = true;
      // Height is stored before width, so the later field is read first.
      out.size = DeclaredSize{bigEndian(b + pos + 5, 2), bigEndian(b + pos + 3, 2)};
      if (out.size->width == 0 || out.size->height == 0) {
        out.fault = "the frame header declares no pixels";
        return;
      }
    }
    pos += length;
    if (marker != 0xDA) continue;
    if (!frame) {
      out.fault = "image data before the frame header" + at(start);
      return;
    }
    // On leaving this loop pos stands on the 0xFF of the next marker, which the outer loop then
    // reads. A file with several scans comes through here once for each.
    for (;;) {
      const void* ff = pos < size ? std::memchr(b + pos, 0xFF, size - pos) : nullptr;
      if (!ff) {
        out.fault = "the file ends inside its image data";
        return;
      }
      pos = static_cast<size_t>(static_cast<const unsigned char*>(ff) - b);
      if (pos + 1 >= size) {
        out.fault = "the file ends inside its image data";
        return;
      }
      const int next = b[pos + 1];
      // In image data 0xFF 0x00 stands for a plain 0xFF byte, and restart markers carry no length,
      // so both are stepped over as two bytes.
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        pos += 2;
        continue;
      }
      break;
    }
  }
}

}  // namespace

PictureCheck checkPicture(std::string_view bytes) {
  PictureCheck out;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size >= sizeof kPngSignature && std::memcmp(b, kPngSignature, sizeof kPngSignature) == 0) {
    out.format = PictureFormat::Png;
    walkPng(b, size, out);
  } else if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
    out.format = PictureFormat::Jpeg;
    walkJpeg(b, size, out);
  } else {
    out.fault = "not a PNG or JPEG file";
  }
  return out;
}

std::optional<DeclaredSize> declaredPictureSize(const std::string& path) {
  std::string bytes;
  // The whole file is read and walked, and nothing is cached, so each call costs the same again.
  if (!readRegularFile(path, bytes, kMaxPictureFileBytes)) return std::nullopt;
  return checkPicture(bytes).size;
}

}  // namespace engine
