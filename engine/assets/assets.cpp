/*
 * Finds files in the asset folder and decodes pictures, remembering what it learned under the name
 * the caller gave. loadPicture does the real work and records a size or a failure on every way
 * out; pictureSize relies on that and decodes only when a name has no entry yet.
 */
#include "engine/assets/assets.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/assets/picture_header.h"
#include "engine/core/log.h"

namespace engine {

Assets::Assets(std::string folder) : folder_(std::move(folder)) {}

std::string Assets::path(const std::string& file) const {
  if (file.empty() || file.front() == '/' || folder_.empty()) return file;
  return (std::filesystem::path(folder_) / file).string();
}

bool Assets::exists(const std::string& file) const {
  // Absence is remembered too, so a file that appears after the first question is still reported
  // as missing by this object.
  auto it = exists_.find(file);
  if (it != exists_.end()) return it->second;
  std::error_code ec;
  bool found = !file.empty() && std::filesystem::is_regular_file(path(file), ec);
  exists_.emplace(file, found);
  return found;
}

void Assets::reportMissing(const std::string& file) const {
  logOnce("missing-file:" + file, "missing file: " + file);
}

SDL_Surface* Assets::loadPicture(const std::string& file) {
  if (!exists(file)) {
    reportMissing(file);
    sizes_[file] = std::nullopt;
    return nullptr;
  }
  // The header is checked before IMG_Load allocates for the pixels. Where no declared size can be
  // read, the picture goes on to the decoder.
  if (auto declared = declaredPictureSize(path(file)); declared && !isUsablePictureSize(*declared)) {
    logOnce("unreadable-file:" + file,
            "picture too large: " + file + " declares " + std::to_string(declared->width) + " x " +
                std::to_string(declared->height) + " pixels (at most " +
                std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) +
                " in all); not decoded");
    sizes_[file] = std::nullopt;
    return nullptr;
  }
  SDL_Surface* s = IMG_Load(path(file).c_str());
  if (!s) {
    logOnce("unreadable-file:" + file,
            "unreadable picture: " + file + " (" + std::string(IMG_GetError()) + ")");
    sizes_[file] = std::nullopt;
    return nullptr;
  }
  sizes_[file] = Point{static_cast<float>(s->w), static_cast<float>(s->h)};
  return s;
}

std::optional<Point> Assets::pictureSize(const std::string& file) {
  auto it = sizes_.find(file);
  // An entry holding nothing is also an answer: it marks an earlier failure and prevents another
  // decode.
  if (it != sizes_.end()) return it->second;
  // Decoding just for the size is rare (the renderer loads the picture anyway and
  // fills this cache), so the simple way is good enough.
  SDL_Surface* s = loadPicture(file);
  if (s) SDL_FreeSurface(s);
  // loadPicture has just written this entry, so the lookup does not invent one.
  return sizes_[file];
}

}  // namespace engine
