/*
 * Both entry points read the renderer's pixels into a temporary RGBA buffer, wrap it as an SDL
 * surface and pass that to an SDL_image encoder. The PNG goes straight to a path, while the JPEG
 * goes through a custom stream into the caller's string.
 */
#include "engine/render/screenshots.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Hands the last drawn frame to encode (SDL_image's 0 or -1); what is the output's name.
template <class Encode>
bool withFrame(Renderer& r, const std::string& what, Encode encode) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!r.readPixels(rgba, w, h)) {
    log("screenshot not written (no frame drawn): " + what);
    return false;
  }
  // The surface borrows rgba's memory, so rgba must outlive it. Rows are tightly packed: 640
  // pixels wide gives a pitch of 2560 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  int rc = encode(s);
  SDL_FreeSurface(s);
  if (rc != 0) log("screenshot not written: " + what + " (" + IMG_GetError() + ")");
  return rc == 0;
}

// An SDL stream that appends whatever is written to bytes (closing frees it).
SDL_RWops* appendingTo(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // Only the address is kept, so the string must outlive the stream.
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only where the end is: the encoder writes straight through.
    auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(out->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool saveFramePng(Renderer& r, const std::string& path) {
  return withFrame(r, path, [&](SDL_Surface* s) { return IMG_SavePNG(s, path.c_str()); });
}

bool encodeFrameJpeg(Renderer& r, int quality, std::string& bytes) {
  // The stream appends, so old contents must go first; with no frame, bytes stays empty.
  bytes.clear();
  return withFrame(r, "a JPEG", [&](SDL_Surface* s) {
    // The 1 makes SDL_image close the stream when done. Quality 0 becomes 1, and 250 becomes 100.
    return IMG_SaveJPG_RW(s, appendingTo(bytes), 1, std::clamp(quality, 1, 100));
  });
}

}  // namespace engine
