#pragma once
// Ogg Vorbis fixtures made in the test: a tone encoded with libvorbisenc, its pages, and
// the page checksums put right after a byte was changed, so that a damaged stream gets
// past the page checks to what it is meant to test.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::test {

// seconds of a 440 Hz tone (or silence), mono, at rate.
inline std::string encodeOgg(double seconds, long rate = 22050, bool silent = false) {
  std::string out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) return out;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_page og;
  ogg_packet header, comments, setup;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &setup);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &setup);
  auto append = [&] {
    out.append(reinterpret_cast<const char*>(og.header), og.header_len);
    out.append(reinterpret_cast<const char*>(og.body), og.body_len);
  };
  while (ogg_stream_flush(&os, &og)) append();
  const long total = static_cast<long>(seconds * rate);
  long done = 0;
  for (bool ended = false; !ended;) {
    const long n = std::min<long>(1024, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (long i = 0; i < n; ++i) {
        buffer[0][i] = silent ? 0.0f : 0.3f * std::sin(2 * M_PI * 440 * double(done + i) / rate);
      }
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          append();
          ended = ended || ogg_page_eos(&og);
        }
      }
    }
    if (n <= 0 && !ended) {
      while (ogg_stream_flush(&os, &og)) {
        append();
        ended = ended || ogg_page_eos(&og);
      }
      ended = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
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
