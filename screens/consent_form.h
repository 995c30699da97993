#pragma once
// The content both consent screens share: title, body, privacy link, age note and two
// answer buttons in one centred column as wide as the screen.
#include <string_view>

#include "engine/display/push_button.h"
#include "engine/display/text.h"

namespace quov {

struct ConsentTexts {
  std::string_view title, body, privacy, age, yes, second;
};

struct ConsentForm {
  engine::Ref<engine::PushButton> privacy, yes, second;
};

ConsentForm buildConsentForm(engine::Group& view, const ConsentTexts& t,
                             std::string_view secondTip, const char* secondName);

// The consent preference: category "app", key "gdpr_result".
inline constexpr const char* kConsentCategory = "app";
inline constexpr const char* kConsentKey = "gdpr_result";
void storeConsent(bool agreed);

}  // namespace quov
