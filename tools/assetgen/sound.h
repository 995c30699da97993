// Sound synthesis and Ogg Vorbis encoding.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

constexpr int kSoundRate = 22050;

// The samples of a sound asset (mono, kSoundRate, length = durationMs).
std::vector<float> synthesize(const Asset& a);
// Encodes mono samples as Ogg Vorbis (quality ~0.3, serial from the name).
bool writeOgg(const std::vector<float>& samples, int rate, const std::string& name,
              const std::string& path, std::string* error);
bool renderSound(const Asset& a, const std::string& path, std::string* error);

}  // namespace assetgen
