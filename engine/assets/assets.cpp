/*
 * Resolves names in one asset folder and decodes pictures into SDL surfaces, remembering what it
 * learned under the name the caller used. pictureSize answers from sizes_ and falls back to
 * loadPicture, which reads the whole file, has checkPicture judge the bytes and only then decodes.
 * Entries in exists_ are never refreshed, so a file that appears after it was first asked for
 * stays absent there.
 */
#include "engine/assets/assets.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/assets/picture_header.h"
#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace engine {

Assets::Assets(std::string folder) : folder_(std::move(folder)) {}

// With the folder "assets", "a/b.png" becomes "assets/a/b.png". An empty name comes back empty,
// not as the folder itself.
std::string Assets::path(const std::string& file) const {
  if (file.empty() || file.front() == '/' || folder_.empty()) return file;
  return (std::filesystem::path(folder_) / file).string();
}

bool Assets::exists(const std::string& file) const {
  auto it = exists_.find(file);
  if (it != exists_.end()) return it->second;
  std::error_code ec;
  // The error_code form reports a failed lookup as false instead of throwing, so an unreachable
  // path counts as not there.
  bool found = !file.empty() && std::filesystem::is_regular_file(path(file), ec);
  exists_.emplace(file, found);
  return found;
}

void Assets::reportMissing(const std::string& file) const {
  logOnce("missing-file:" + file, "missing file: " + shown(file));
}

SDL_Surface* Assets::loadPicture(const std::string& file) {
  // Set to nothing before any work, so each early return below leaves a remembered failure and
  // pictureSize does not read the file again.
  sizes_[file] = std::nullopt;
  auto refuse = [&](const std::string& line) {
    logOnce("unreadable-file:" + file, line);
    return nullptr;
  };
  std::string bytes;
  const FileRead read =
      file.empty() ? FileRead{FileRead::Status::Missing, ""} : readRegularFile(path(file), bytes, kMaxPictureFileBytes);
  switch (read.status) {
    case FileRead::Status::Ok: break;
    case FileRead::Status::Missing: reportMissing(file); return nullptr;
    case FileRead::Status::NotAFile:
      return refuse("unreadable picture: " + shown(file) + " is " + read.what + ", not a file");
    case FileRead::Status::TooLarge:
      return refuse("picture too large: " + shown(file) + " has more than " +
                    std::to_string(kMaxPictureFileBytes) + " bytes; not decoded");
    case FileRead::Status::Failed: return refuse("unreadable picture: " + shown(file) + " (" + read.what + ")");
  }
  const PictureCheck check = checkPicture(bytes);
  if (check.format == PictureFormat::Other) {
    return refuse("unreadable picture: " + shown(file) + " (" + check.fault + "); not decoded");
  }
  if (check.size && !isUsablePictureSize(*check.size)) {
    return refuse("picture too large: " + shown(file) + " declares " + std::to_string(check.size->width) +
                  " x " + std::to_string(check.size->height) + " pixels (at most " +
                  std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) +
                  " in all); not decoded");
  }
  // Tested after the size, so a damaged file that also declares too many pixels is reported as too
  // large.
  if (!check.fault.empty()) return refuse("damaged picture: " + shown(file) + " (" + check.fault + "); not decoded");
  // The decoder is the one of the format the first bytes name: a file of another format
  // under a picture's name never reaches a decoder that would take it.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = !rw ? nullptr : check.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The loaders called above leave the stream open, so it is closed here whether decoding worked
  // or not.
  if (rw) SDL_RWclose(rw);
  if (!s) return refuse("unreadable picture: " + shown(file) + " (" + std::string(IMG_GetError()) + ")");
  sizes_[file] = Point{static_cast<float>(s->w), static_cast<float>(s->h)};
  return s;
}

std::optional<Point> Assets::pictureSize(const std::string& file) {
  auto it = sizes_.find(file);
  if (it != sizes_.end()) return it->second;
  // Decoding just for the size is rare (the renderer loads the picture anyway and
  // fills this cache), so the simple way is good enough.
  SDL_Surface* s = loadPicture(file);
  if (s) SDL_FreeSurface(s);
  // loadPicture has written this entry on success and on failure alike.
  return sizes_[file];
}

}  // namespace engine
