#pragma once
// The advert consent screen: Yes or No is stored as the consent preference and leads
// through the transit scene to the logo.
#include "screens/consent_form.h"
#include "screens/screen.h"

namespace quov {

class Gdpr final : public Screen {
 public:
  Gdpr() { name = "gdpr"; }
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  void answer(engine::PushButton& b, std::string_view tip, bool agreed);
  ConsentForm form_;
};

// Opens the privacy policy; the consent screens stay as they are.
void openPrivacyPolicy();
// Takes the buttons' handlers off again.
void detachConsentForm(const ConsentForm& f);

}  // namespace quov
