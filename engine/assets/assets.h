#pragma once
// The asset folder: where a file is, whether it is there, and a picture's pixel size.
// Every answer is cached by file name, so asking each frame costs a map lookup.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace engine {

class Assets {
 public:
  explicit Assets(std::string folder);

  const std::string& folder() const { return folder_; }
  // The file's path in the folder (absolute names are kept as they are).
  std::string path(const std::string& file) const;
  bool exists(const std::string& file) const;
  // The picture's size in file pixels, or nothing when it is missing or unreadable
  // (logged once).
  std::optional<Point> pictureSize(const std::string& file);
  // Decodes a picture; nullptr when it is missing or unreadable (logged once). The
  // caller frees the surface.
  SDL_Surface* loadPicture(const std::string& file);
  // Logs "missing file" for this name the first time only.
  void reportMissing(const std::string& file) const;

 private:
  std::string folder_;
  mutable std::unordered_map<std::string, bool> exists_;
  std::unordered_map<std::string, std::optional<Point>> sizes_;
};

}  // namespace engine
