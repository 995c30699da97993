#include "engine/render/text_engine.h"

namespace engine {

struct TextEngine::Impl {};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;
bool TextEngine::ok() const { return false; }
Point TextEngine::measure(const std::string& text, const Font& font, float wrapWidth) {
  return {wrapWidth > 0 ? wrapWidth : 0.5f * font.size * float(text.size()), 1.2f * font.size};
}
std::vector<std::string> TextEngine::lines(const std::string& text, const Font&, float) {
  return {text};
}
SDL_Surface* TextEngine::render(const std::string&, const Font&, float, Align, float) {
  return nullptr;
}
size_t TextEngine::missingGlyphs() const { return 0; }

}  // namespace engine
