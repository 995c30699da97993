/*
 * Loads a picture as 32-bit pixels with its filter already applied, and tests whether a surface
 * has any see-through pixel.
 */
#include "engine/render/pictures.h"

#include "engine/core/log.h"
#include "engine/render/filters.h"

namespace engine {

SDL_Surface* loadFilteredPicture(Assets& assets, const std::string& file, const Filter& filter) {
  SDL_Surface* s = assets.loadPicture(file);
  if (!s) return nullptr;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The loaded surface is freed whether or not the conversion worked, so at most one is left for
    // the caller.
    SDL_FreeSurface(s);
    if (!c) {
      log(std::string("picture not converted: ") + SDL_GetError());
      return nullptr;
    }
    s = c;
  }
  if (filter.type != Filter::Type::None) {
    SDL_LockSurface(s);
    // The pitch is in bytes, so a quarter of it is the row length in pixels.
    applyFilter(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, filter);
    SDL_UnlockSurface(s);
  }
  return s;
}

bool allOpaque(SDL_Surface* s) {
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace engine
