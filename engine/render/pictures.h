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
#include "engine/display/text.h"
#include "engine/render/text_engine.h"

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

// A text's raster as a renderer holds it (Pic: a texture, or premultiplied pixels).
template <class Pic>
struct TextRaster {
  Pic pic;
  unsigned revision = 0;
  std::string text;
  float pixelScale = 0;
  Point size;  // laid out, content units
  Font font;
  float wrapWidth = 0;
  Align align = Align::Center;
  long long lastFrame = 0;
  bool sameText(const Text& t) const { return revision == t.revision() && text == t.text(); }
  // True when t laid out at ps would give this very raster, whichever object drew it.
  bool sameLayout(const Text& t, float ps) const {
    return pixelScale == ps && text == t.text() && font.size == t.font().size && font.bold == t.font().bold &&
           wrapWidth == t.wrapWidth() && align == t.align();
  }
  // Lays t out again at ps output pixels per unit: the new raster (the caller frees
  // it), or nullptr.
  SDL_Surface* redraw(TextEngine& engine, const Text& t, float ps) {
    revision = t.revision();
    text = t.text();
    pixelScale = ps;
    font = t.font();
    wrapWidth = t.wrapWidth();
    align = t.align();
    size = engine.measure(t.text(), t.font(), t.wrapWidth());
    return engine.render(t.text(), t.font(), t.wrapWidth(), t.align(), ps);
  }
  // Where a raster of w × h pixels stands, in the text's own units.
  Bounds box(const Text& t, int w, int h) const {
    float x0 = -t.anchorX * size.x, y0 = -t.anchorY * size.y;
    return {x0, y0, x0 + float(w) / pixelScale, y0 + float(h) / pixelScale};
  }
};

// Erases each entry of m (texts by handle) not drawn for age frames, handing its value
// to gone first.
template <class Map, class Gone>
void dropUnused(Map& m, long long now, long long age, Gone gone) {
  for (auto it = m.begin(); it != m.end();) {
    if (now - it->second.lastFrame >= age) {
      gone(it->second);
      it = m.erase(it);
    } else {
      ++it;
    }
  }
}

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
