#pragma once
// Text layout and rasterising: the system font through fontconfig, HarfBuzz shaping
// through SDL_ttf, and per-run font fallback so that mixed scripts draw without boxes.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/text.h"

struct SDL_Surface;

namespace engine {

class TextEngine : public TextMeasurer {
 public:
  TextEngine();
  ~TextEngine() override;
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // False when SDL_ttf or the system font could not be set up (logged); text then
  // measures by estimate and draws nothing.
  bool ok() const;

  // Laid-out size in content units (width is the widest line; with a wrap width the
  // box is that wide).
  Point measure(const std::string& text, const Font& font, float wrapWidth) override;
  // The lines after explicit breaks and wrapping.
  std::vector<std::string> lines(const std::string& text, const Font& font, float wrapWidth);

  // White glyphs on transparent, ARGB8888, rasterised at pixelScale output pixels per
  // content unit; the surface is measure() × pixelScale. Nullptr for empty text.
  // The caller frees it.
  SDL_Surface* render(const std::string& text, const Font& font, float wrapWidth, Align align,
                      float pixelScale);

  // Characters seen so far that no installed font has.
  size_t missingGlyphs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
