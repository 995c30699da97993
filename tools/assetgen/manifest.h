// The asset manifest (assets/manifest.tsv): one line per file the game loads.
// Columns, tab-separated, header line first:
//   name  kind  size  grid  frames  frame  subject  palette  duration_ms  description
// kind is one of background, sheet, picture, icon, hint, button, screen, hero
// (pictures) or sound, music (Ogg Vorbis). "-" marks a field that does not
// apply (grid and frames of a single picture, size of a sound, ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct Asset {
  std::string name;  // file name, e.g. "bed_strip2.png"
  std::string kind;  // see above
  int width = 0;     // file size in pixels (0 for sounds)
  int height = 0;
  int cols = 1;  // frame grid; 1 x 1 for single pictures
  int rows = 1;
  int frames = 1;         // frames in the grid (may leave trailing cells empty)
  double frameWidth = 0;  // frame size in pixels; fractional for some backgrounds
  double frameHeight = 0;
  std::string subject;      // drawing or synthesis routine keyword
  std::string palette;      // material / colour keyword
  int durationMs = 0;       // sounds only
  std::string description;  // what each frame shows

  bool isSound() const { return kind == "sound" || kind == "music"; }
  bool isSheet() const { return frames > 1 || cols > 1 || rows > 1; }
  // Name without extension and without a trailing "_stripN".
  std::string stem() const;
};

struct Manifest {
  std::vector<Asset> assets;
  const Asset* find(std::string_view name) const;
};

// Parses manifest text. On a malformed line returns nullopt and sets *error
// to "line N: reason".
std::optional<Manifest> parseManifest(std::string_view text, std::string* error = nullptr);
// Reads and parses a manifest file.
std::optional<Manifest> loadManifest(const std::string& path, std::string* error = nullptr);

}  // namespace assetgen
