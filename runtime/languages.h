#pragma once
// The twelve languages, always in this order wherever a text is chosen.
#include <array>
#include <string_view>

namespace quov {

inline constexpr std::array<std::string_view, 12> kLanguages = {
    "en", "ru", "ge", "sp", "fr", "hi", "ja", "ko", "it", "po", "ch", "ta"};

// Index of a language code in kLanguages; English for an empty or unknown code.
constexpr size_t languageIndex(std::string_view code) {
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i] == code) return i;
  }
  return 0;
}

constexpr bool isLanguage(std::string_view code) {
  for (auto l : kLanguages) {
    if (l == code) return true;
  }
  return false;
}

// A text in every language, in the order of kLanguages.
using Texts = std::array<std::string_view, 12>;

constexpr std::string_view pick(const Texts& texts, std::string_view code) {
  return texts[languageIndex(code)];
}

}  // namespace quov
