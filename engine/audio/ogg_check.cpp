/*
 * Judges an Ogg Vorbis stream held in memory without decoding its sound. check walks the pages,
 * joins their segments into packets and hands each finished packet on: the first three to the
 * header parsers, later ones to a running count of samples. The setup parser works through a Bits
 * reader in strict order, because each section starts at the bit where the last one ended and
 * refers to counts read earlier. The first fault ends the walk and becomes the result.
 */
#include "engine/audio/ogg_check.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// The Ogg page checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, from 0,
// over the page with its checksum field read as zero.
struct OggCrc {
  // table[n] is the checksum of the single byte n, worked out at compile time by eight shifts from
  // the top bit.
  std::array<uint32_t, 256> table{};
  constexpr OggCrc() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t r = n << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      table[n] = r;
    }
  }
  uint32_t operator()(const unsigned char* p, size_t n) const {
    uint32_t c = 0;
    for (size_t i = 0; i < n; ++i) {
      // p must be the start of a page, since positions 22 to 25, where the page stores its own
      // checksum, are counted from there.
      const unsigned char byte = (i >= 22 && i < 26) ? 0 : p[i];
      c = (c << 8) ^ table[((c >> 24) ^ byte) & 0xFF];
    }
    return c;
  }
};
constexpr OggCrc kOggCrc;

// Built from single bytes, so p needs no alignment.
uint32_t littleEndian32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The number of bits that hold v (0 for 0), as the Vorbis headers count field widths.
int ilog(uint64_t v) {
  int n = 0;
  for (; v; v >>= 1) ++n;
  return n;
}

// Bits of a packet, least significant first. Reading past the end yields zeros and
// marks the reader as overrun.
class Bits {
 public:
  explicit Bits(std::string_view packet)
      : p_(reinterpret_cast<const unsigned char*>(packet.data())), bits_(packet.size() * 8) {}
  // n may be 0, which yields 0, and must not pass 32. From a first byte of 0x05, read(1) gives 1
  // and a following read(3) gives 2. A read that runs out returns 0, not the bits it had gathered,
  // and later reads of one bit or more return 0 too.
  uint32_t read(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      if (at_ >= bits_) {
        over_ = true;
        return 0;
      }
      v |= uint32_t((p_[at_ >> 3] >> (at_ & 7)) & 1) << i;
      ++at_;
    }
    return v;
  }
  bool skip(uint64_t n) {
    // at_ never passes bits_, so the difference cannot wrap, and comparing with it avoids overflow
    // in at_ + n. A refused skip leaves the position alone.
    if (n > bits_ - at_) {
      over_ = true;
      return false;
    }
    at_ += n;
    return true;
  }
  bool overrun() const { return over_; }

 private:
  const unsigned char* p_;
  uint64_t bits_;
  uint64_t at_ = 0;
  bool over_ = false;
};

// The largest r with r^dim <= entries (a lookup-type-1 codebook's values a dimension).
uint64_t lookup1Values(uint64_t entries, uint64_t dim) {
  // For 81 entries and dimension 4 this gives 3, since 3^4 is 81 and 4^4 is 256. The dimension
  // must be at least 1, or the power stays 1 and the loop does not end; codebooks refuses 0 before
  // calling.
  uint64_t r = 0;
  for (;;) {
    uint64_t power = 1;
    bool over = false;
    for (uint64_t d = 0; d < dim && !over; ++d) {
      power *= r + 1;
      over = power > entries;
    }
    if (over) return r;
    ++r;
  }
}

// What the audio packets need from the setup header: a packet's mode number indexes this list to
// find its block size.
struct Setup {
  std::vector<bool> longBlock;  // per mode
};

// An empty result means either that the books hold or that the packet ran out; setupHeader asks
// overrun to tell the two apart. The same goes for floors, residues and mappings.
std::string codebooks(Bits& b, uint32_t& count) {
  count = b.read(8) + 1;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string which = "codebook " + std::to_string(i);
    if (b.read(24) != 0x564342) return which + " lacks its sync pattern";
    const uint32_t dim = b.read(16);
    const uint32_t entries = b.read(24);
    // Tested before the values are judged, so a header that is cut here is reported as cut and not
    // as a book without a dimension.
    if (b.overrun()) break;
    // The decoder divides by a book's dimension when it classifies a residue.
    if (dim == 0) return which + " has no dimension";
    if (entries == 0) return which + " has no entries";
    // Dimension 16 takes 5 bits, which leaves 19 for the entries. The limit also keeps entries
    // times dimension below 2^24.
    if (ilog(dim) + ilog(entries) > 24) return which + " is too large";
    // The code lengths must make a whole prefix code: the decoder builds its tree
    // from them, and when that fails it keeps the book emptied (dimension 0) and
    // divides by it at the next packet. Each code of length n takes 2^(32-n) of 2^32.
    uint64_t used = 0, taken = 0;
    if (b.read(1) == 0) {
      const bool sparse = b.read(1) != 0;
      for (uint32_t e = 0; e < entries && !b.overrun(); ++e) {
        // In a sparse book each entry has a flag bit first; an unset one means the entry has no
        // code and no length follows.
        if (sparse && !b.read(1)) continue;
        const uint32_t length = b.read(5) + 1;
        ++used;
        taken += uint64_t{1} << (32 - length);
      }
    } else {
      // Here the lengths are in rising order: each turn reads how many entries share the current
      // length, possibly none, and then moves on to the next length.
      uint32_t length = b.read(5) + 1;
      for (uint32_t e = 0; e < entries && !b.overrun(); ++length) {
        const uint32_t n = b.read(ilog(entries - e));
        // Must come before the shift below, which would be by a negative amount for a length above
        // 32.
        if (n > entries - e || length > 32) return which + " has damaged code lengths";
        e += n;
        used += n;
        taken += uint64_t{n} << (32 - length);
      }
    }
    if (b.overrun()) break;
    // One code alone is the decoder's one exception: it takes no bits at all.
    if (used > 1 && taken != uint64_t{1} << 32) return which + " has code lengths that make no prefix code";
    const uint32_t lookup = b.read(4);
    if (lookup == 1 || lookup == 2) {
      b.read(32);
      b.read(32);
      const uint32_t valueBits = b.read(4) + 1;
      b.read(1);
      // Type 1 stores one short list of values that the dimensions share, while type 2 stores a
      // value for each dimension of each entry.
      const uint64_t values = lookup == 1 ? lookup1Values(entries, dim) : uint64_t{entries} * dim;
      if (!b.skip(values * valueBits)) break;
    } else if (lookup != 0) {
      return which + " has an unknown lookup type";
    }
    if (b.overrun()) break;
  }
  return {};
}

// books is the count that codebooks read; book numbers in a floor must lie below it.
std::string floors(Bits& b, uint32_t books, uint32_t& count) {
  count = b.read(6) + 1;
  for (uint32_t i = 0; i < count && !b.overrun(); ++i) {
    const std::string which = "floor " + std::to_string(i);
    const uint32_t type = b.read(16);
    if (type == 0) {
      const uint32_t order = b.read(8), rate = b.read(16), bark = b.read(16);
      b.read(6);
      b.read(8);
      const uint32_t n = b.read(4) + 1;
      if (order == 0 || rate == 0 || bark == 0) return which + " is damaged";
      for (uint32_t k = 0; k < n; ++k) {
        if (b.read(8) >= books) return which + " names a codebook that does not exist";
      }
    } else if (type == 1) {
      const uint32_t partitions = b.read(5);
      std::vector<uint32_t> classOf(partitions);
      // Stays -1 when there are no partitions, which makes dims below an empty list.
      int maxClass = -1;
      for (auto& c : classOf) {
        c = b.read(4);
        maxClass = std::max(maxClass, static_cast<int>(c));
      }
      std::vector<uint32_t> dims(static_cast<size_t>(maxClass + 1));
      // The stream describes each class from 0 up to the highest one named, including those no
      // partition uses, so all must be read to stay in step.
      for (auto& d : dims) {
        d = b.read(3) + 1;
        const uint32_t sub = b.read(2);
        if (sub && b.read(8) >= books) return which + " names a codebook that does not exist";
        for (uint32_t k = 0; k < (1u << sub); ++k) {
          // Stored one higher than the book's number: 0 becomes -1, meaning no book, and passes
          // the test.
          const int book = static_cast<int>(b.read(8)) - 1;
          if (book >= static_cast<int>(books)) return which + " names a codebook that does not exist";
        }
      }
      b.read(2);
      const int rangeBits = static_cast<int>(b.read(4));
      // The two ends of the range are points as well. The others are read with rangeBits bits, so
      // they can repeat 0 or each other but never reach the far end.
      std::vector<uint32_t> xs = {0, 1u << rangeBits};
      for (uint32_t c : classOf) {
        for (uint32_t k = 0; k < dims[c]; ++k) xs.push_back(b.read(rangeBits));
      }
      // Up to 63 points from the stream plus the two ends.
      if (xs.size() > 65) return which + " has too many points";
      // Two points at the same place make a segment of no width, which the decoder divides by.
      std::sort(xs.begin(), xs.end());
      if (std::adjacent_find(xs.begin(), xs.end()) != xs.end()) return which + " repeats a point";
    } else {
      return which + " is of an unknown type";
    }
  }
  return {};
}

std::string residues(Bits& b, uint32_t books, uint32_t& count) {
  count = b.read(6) + 1;
  for (uint32_t i = 0; i < count && !b.overrun(); ++i) {
    const std::string which = "residue " + std::to_string(i);
    if (b.read(16) > 2) return which + " is of an unknown type";
    b.read(24);
    b.read(24);
    b.read(24);
    const uint32_t classes = b.read(6) + 1;
    if (b.read(8) >= books) return which + " names a codebook that does not exist";
    std::vector<uint32_t> cascade(classes);
    for (auto& c : cascade) {
      // Three low bits, then a flag, then five high bits if it is set. Low 5 with high 1 gives 13,
      // whose three set bits mean three book numbers follow.
      c = b.read(3);
      if (b.read(1)) c |= b.read(5) << 3;
    }
    // A separate loop, because the book numbers come only after the masks of all the classes.
    for (uint32_t c : cascade) {
      for (int k = 0; k < 8; ++k) {
        if (((c >> k) & 1) && b.read(8) >= books) return which + " names a codebook that does not exist";
      }
    }
  }
  return {};
}

std::string mappings(Bits& b, int channels, uint32_t floorCount, uint32_t residueCount, uint32_t& count) {
  count = b.read(6) + 1;
  // The width of a channel number: 0 bits for one channel, 1 for two, 3 for six. identification
  // has refused zero channels by now.
  const int channelBits = ilog(static_cast<uint64_t>(channels - 1));
  for (uint32_t i = 0; i < count && !b.overrun(); ++i) {
    const std::string which = "mapping " + std::to_string(i);
    if (b.read(16) != 0) return which + " is of an unknown type";
    const uint32_t submaps = b.read(1) ? b.read(4) + 1 : 1;
    if (b.read(1)) {
      const uint32_t steps = b.read(8) + 1;
      for (uint32_t s = 0; s < steps; ++s) {
        const uint32_t magnitude = b.read(channelBits), angle = b.read(channelBits);
        // With one channel both numbers read as 0 and are equal, so any coupling in a mono stream
        // is refused.
        if (magnitude == angle || magnitude >= uint32_t(channels) || angle >= uint32_t(channels)) {
          return which + " couples channels that do not exist";
        }
      }
    }
    if (b.read(2) != 0) return which + " is damaged";
    // With a single submap the stream stores no number per channel, and reading any would put the
    // rest out of step.
    if (submaps > 1) {
      for (int c = 0; c < channels; ++c) {
        if (b.read(4) >= submaps) return which + " names a submap that does not exist";
      }
    }
    for (uint32_t s = 0; s < submaps; ++s) {
      b.read(8);
      if (b.read(8) >= floorCount) return which + " names a floor that does not exist";
      if (b.read(8) >= residueCount) return which + " names a residue that does not exist";
    }
  }
  return {};
}

// Adds one entry per mode to setup, so it expects an empty one. The sections must be read in this
// order: floors and residues need the book count, mappings need the counts of both, and modes need
// the mapping count.
std::string setupHeader(std::string_view packet, int channels, Setup& setup) {
  if (packet.size() < 7 || packet.compare(0, 7, "\x05vorbis") != 0) return "no Vorbis setup header";
  Bits b(packet.substr(7));
  uint32_t books = 0, floorCount = 0, residueCount = 0, mappingCount = 0;
  std::string fault = codebooks(b, books);
  if (fault.empty() && !b.overrun()) {
    const uint32_t transforms = b.read(6) + 1;
    for (uint32_t i = 0; i < transforms; ++i) {
      if (b.read(16) != 0) fault = "a time transform of an unknown type";
    }
  }
  if (fault.empty() && !b.overrun()) fault = floors(b, books, floorCount);
  if (fault.empty() && !b.overrun()) fault = residues(b, books, residueCount);
  if (fault.empty() && !b.overrun()) fault = mappings(b, channels, floorCount, residueCount, mappingCount);
  if (fault.empty() && !b.overrun()) {
    const uint32_t modes = b.read(6) + 1;
    for (uint32_t i = 0; i < modes && fault.empty(); ++i) {
      setup.longBlock.push_back(b.read(1) != 0);
      if (b.read(16) != 0 || b.read(16) != 0) fault = "mode " + std::to_string(i) + " is damaged";
      if (b.read(8) >= mappingCount) fault = "mode " + std::to_string(i) + " names a mapping that does not exist";
    }
    if (fault.empty() && b.read(1) != 1) fault = "the setup header lacks its framing bit";
  }
  // Asked last, so a fault found before the bits ran out keeps its own message.
  if (fault.empty() && b.overrun()) fault = "the setup header is cut short";
  return fault.empty() ? fault : "damaged setup header: " + fault;
}

// Fills the channels and rate in out and turns the two block exponents into sizes. The other
// parsers and the length limit rely on its refusing zero channels and a zero rate.
std::string identification(std::string_view packet, OggCheck& out, int blocks[2]) {
  const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
  if (packet.size() < 30 || packet.compare(0, 7, "\x01vorbis") != 0) return "not an Ogg Vorbis stream";
  if (littleEndian32(p + 7) != 0) return "a Vorbis version the game does not know";
  out.channels = p[11];
  out.rate = littleEndian32(p + 12);
  // One byte holds both exponents, the short block in the low half: 0xB8 gives 8 and 11, so blocks
  // of 256 and 2048 samples.
  blocks[0] = p[28] & 0x0F;
  blocks[1] = p[28] >> 4;
  if (out.channels == 0 || out.rate == 0 || blocks[0] < 6 || blocks[1] > 13 || blocks[0] > blocks[1] ||
      (p[29] & 1) == 0) {
    return "a damaged identification header";
  }
  blocks[0] = 1 << blocks[0];
  blocks[1] = 1 << blocks[1];
  return {};
}

std::string comments(std::string_view packet) {
  if (packet.size() < 7 || packet.compare(0, 7, "\x03vorbis") != 0) return "no Vorbis comment header";
  const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
  size_t at = 7;
  auto field = [&](uint32_t& v) {
    // at never passes the packet's end, because each length is checked against what remains before
    // it is added.
    if (packet.size() - at < 4) return false;
    v = littleEndian32(p + at);
    at += 4;
    return true;
  };
  uint32_t length = 0, count = 0;
  if (!field(length) || length > packet.size() - at) return "a damaged comment header";
  at += length;
  if (!field(count)) return "a damaged comment header";
  // count may be any 32-bit number, but each turn uses up at least four bytes or returns, so the
  // packet's size bounds the loop.
  for (uint32_t i = 0; i < count; ++i) {
    if (!field(length) || length > packet.size() - at) return "a damaged comment header";
    at += length;
  }
  if (at >= packet.size() || (p[at] & 1) == 0) return "a damaged comment header";
  return {};
}

OggCheck check(std::string_view bytes, double maxSeconds, bool headersOnly) {
  OggCheck out;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 4 || bytes.compare(0, 4, "OggS") != 0) {
    out.fault = "not an Ogg Vorbis stream";
    return out;
  }
  int blocks[2] = {0, 0};
  Setup setup;
  std::string packet;
  size_t packets = 0;
  uint64_t samples = 0;
  int64_t lastGranule = 0;
  int previousBlock = 0;
  uint32_t serial = 0;
  uint64_t maxSamples = 0;
  auto fault = [&](std::string why) {
    out.fault = std::move(why);
    return out;
  };
  auto lasting = [&](uint64_t n) {
    return "it lasts " + std::to_string(n / out.rate) + " s, more than " +
           std::to_string(static_cast<int>(maxSeconds)) + " s";
  };
  // One finished packet: the three headers in turn, then audio.
  auto take = [&]() -> std::string {
    const size_t index = packets++;
    if (index == 0) {
      std::string f = identification(packet, out, blocks);
      // Can be set only now that the rate is known. At 44100 samples a second a limit of 10
      // seconds is 441000 samples.
      maxSamples = static_cast<uint64_t>(maxSeconds * out.rate);
      return f;
    }
    if (index == 1) return comments(packet);
    if (index == 2) return setupHeader(packet, out.channels, setup);
    if (packet.empty()) return {};
    Bits a(packet);
    if (a.read(1) != 0) return {};  // not an audio packet: the decoder skips it
    // One mode needs no bits and two need one. The list is not empty here, since a setup header
    // that passed has at least one mode.
    const uint32_t mode = a.read(ilog(setup.longBlock.size() - 1));
    // Such a packet adds no time and does not make the file faulty.
    if (a.overrun() || mode >= setup.longBlock.size()) return {};
    const int block = blocks[setup.longBlock[mode] ? 1 : 0];
    // Neighbouring blocks overlap, so a packet yields a quarter of the previous block plus a
    // quarter of its own, and the first one yields nothing. A block of 256 followed by one of 2048
    // gives 64 + 512 = 576 samples.
    if (previousBlock) samples += previousBlock / 4 + block / 4;
    previousBlock = block;
    if (samples > maxSamples) return lasting(samples);
    return {};
  };
  size_t pos = 0;
  for (size_t page = 0; pos < size; ++page) {
    const std::string at = " at byte " + std::to_string(pos);
    // 27 bytes is the fixed part of a page header; the segment lengths follow it, one byte each.
    if (size - pos < 27) return fault("the file is cut inside the page" + at);
    if (bytes.compare(pos, 4, "OggS") != 0) return fault("no page" + at);
    const unsigned char* h = b + pos;
    const size_t segments = h[26];
    if (size - pos < 27 + segments) return fault("the file is cut inside the page" + at);
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += h[27 + s];
    const size_t length = 27 + segments + body;
    if (size - pos < length) return fault("the file is cut inside the page" + at);
    if (h[4] != 0) return fault("the page" + at + " is of an unknown version");
    // The length has to be checked against the file before this, since the checksum reads the
    // whole page.
    if (kOggCrc(h, length) != littleEndian32(h + 22)) return fault("the page" + at + " fails its checksum");
    const bool first = page == 0;
    if (first) serial = littleEndian32(h + 14);
    if (first && (h[5] & 0x02) == 0) return fault("the first page begins no stream");
    // The 0x02 flag marks the first page of a stream, so on a later page it means another stream,
    // as does a different serial number.
    if ((!first && (h[5] & 0x02) != 0) || littleEndian32(h + 14) != serial) {
      return fault("more than one stream (a second one begins" + at + ")");
    }
    // The 0x01 flag says that the page goes on with the last page's packet; only then are the
    // bytes gathered so far kept.
    if ((h[5] & 0x01) == 0) packet.clear();  // a fresh packet, whatever was left over
    const unsigned char* data = h + 27 + segments;
    for (size_t s = 0; s < segments; ++s) {
      packet.append(reinterpret_cast<const char*>(data), h[27 + s]);
      data += h[27 + s];
      // A full segment of 255 means the packet continues, perhaps on the next page. 600 bytes are
      // stored as 255, 255 and 90, and a packet of exactly 255 bytes ends with an empty segment.
      if (h[27 + s] == 255) continue;
      if (std::string f = take(); !f.empty()) return fault(std::move(f));
      packet.clear();
      // Lets a caller pass just the start of a file, provided the page on which the third header
      // ends is complete.
      if (headersOnly && packets == 3) return out;
    }
    int64_t granule = 0;
    std::memcpy(&granule, h + 6, 8);  // little-endian, as the machines the game runs on
    // A page on which no packet ends carries -1 here; the signed comparison passes over it.
    if (granule > lastGranule) lastGranule = granule;
    // Waits for the three headers, because both the limit and the message depend on the rate.
    if (!headersOnly && packets >= 3 && static_cast<uint64_t>(lastGranule) > maxSamples) {
      return fault(lasting(static_cast<uint64_t>(lastGranule)));
    }
    pos += length;
  }
  if (packets < 3) return fault("the stream ends before its headers");
  // Takes the larger of the counted samples and the position the pages claim, so neither one alone
  // can make the sound look shorter.
  out.seconds = static_cast<double>(std::max<uint64_t>(samples, static_cast<uint64_t>(lastGranule))) / out.rate;
  return out;
}

}  // namespace

OggCheck checkOggVorbis(std::string_view bytes, double maxSeconds) { return check(bytes, maxSeconds, false); }

// The limit of 0 has no effect, since check returns at the third header, before any audio is
// counted; seconds is not worked out.
OggCheck checkOggVorbisHeaders(std::string_view bytes) { return check(bytes, 0, true); }

}  // namespace engine
