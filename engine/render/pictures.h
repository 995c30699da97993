#pragma once
// Pictures as both renderers load them: the file read once per filter and held by
// whatever the renderer keeps (a texture, premultiplied pixels), found again by name
// without building a key, so a frame's look-ups allocate nothing.
#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/display/display_object.h"

namespace engine {

inline bool sameFilter(const Filter& a, const Filter& b) {
  return a.type == b.type && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a && a.intensity == b.intensity;
}

// The file as ARGB8888 with the filter applied, or nullptr (missing, unreadable,
// logged by the loader). The caller frees it.
SDL_Surface* loadFilteredPicture(Assets& assets, const std::string& file, const Filter& filter);

// True when every pixel of an ARGB8888 surface is opaque.
bool allOpaque(SDL_Surface* s);

// What a renderer holds for each picture, by file and filter.
template <class T>
class PictureShelf {
 public:
  T* find(const std::string& file, const Filter& f) {
    auto it = byFile_.find(file);
    if (it == byFile_.end()) return nullptr;
    for (Entry& e : it->second)
      if (sameFilter(e.filter, f)) return &e.item;
    return nullptr;
  }
  T& add(const std::string& file, const Filter& f, T item) {
    auto& list = byFile_[file];
    list.push_back({f, std::move(item)});
    return list.back().item;
  }
  // Removes (after handing to gone) each item that old(item) says has had its day.
  template <class Old, class Gone>
  void dropIf(Old old, Gone gone) {
    for (auto it = byFile_.begin(); it != byFile_.end();) {
      auto& list = it->second;
      for (size_t i = 0; i < list.size();) {
        if (old(list[i].item)) {
          gone(list[i].item);
          list.erase(list.begin() + long(i));
        } else {
          ++i;
        }
      }
      it = list.empty() ? byFile_.erase(it) : std::next(it);
    }
  }

 private:
  struct Entry {
    Filter filter;
    T item;
  };
  std::unordered_map<std::string, std::vector<Entry>> byFile_;
};

}  // namespace engine
