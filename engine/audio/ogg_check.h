#pragma once
// What a sound file is before SDL_mixer decodes it. A sound effect is decoded whole at
// start-up, so it must be an Ogg Vorbis stream, one logical stream of well-formed
// pages (each checksum right), whose length (its samples, counted from the audio
// packets' block sizes, and its last granule position) is within a bound.
//
// The Vorbis setup header is read through as the decoder reads it (codebooks, floors,
// residues, mappings, modes) and refused when it would make the decoder divide by zero
// or never finish: libvorbis accepts a codebook of dimension 0, and a residue that
// classifies with such a book divides by it on the first audio packet (SIGFPE inside
// the decoder). Every codebook must therefore have at least one dimension, and every
// book, floor, residue and mapping a header names must exist.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The longest sound effect the game may decode whole: its longest one lasts a few
// seconds, so a minute leaves plenty of room.
inline constexpr double kMaxSoundEffectSeconds = 60;
// Bytes read of a sound effect's file (a minute of Vorbis at its highest rate is about
// 3.5 MB).
inline constexpr size_t kMaxSoundEffectBytes = 8u << 20;

struct OggCheck {
  std::string fault;  // empty when the stream may be decoded
  int channels = 0;
  uint32_t rate = 0;
  double seconds = 0;  // what the stream holds, when it was read through
  explicit operator bool() const { return fault.empty(); }
};

// A whole Ogg Vorbis file: pages, headers, and a length of at most maxSeconds.
OggCheck checkOggVorbis(std::string_view bytes, double maxSeconds);

// The start of a stream that is played as it is read (the music): the pages that hold
// its three headers are checked as above; the length is not bounded and what follows
// the headers is not looked at. bytes may end anywhere after the headers.
OggCheck checkOggVorbisHeaders(std::string_view bytes);

}  // namespace engine
