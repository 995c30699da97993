/*
 * Asks for consent in the current language and stores the answer before moving on. create builds
 * the shared form, show attaches the button handlers and hide removes them. Both answers go
 * through answer, while the privacy button just opens a link and leaves the screen in place. The
 * two free functions also serve the other consent screen.
 */
#include "screens/gdpr.h"

#include "engine/app/app.h"
#include "engine/device/device.h"
#include "runtime/config.h"
#include "runtime/runtime.h"
#include "screens/screen_texts.h"

namespace quov {

void openPrivacyPolicy() { app().device().openLink(std::string(config::LINK_PRIVACY)); }

void detachConsentForm(const ConsentForm& f) {
  // A reference whose button is gone gives null and is skipped, so this also works on a form that
  // was never built.
  for (const auto& r : {f.privacy, f.yes, f.second}) {
    if (engine::PushButton* b = r.get()) b->onRelease = nullptr;
  }
}

void Gdpr::create(engine::Group& view) {
  addBackground(view, {0.2f, 0.22f, 0.3f, 1}, {0.05f, 0.05f, 0.08f, 1}, false);
  const std::string& code = G().LANGUAGE;
  using namespace texts;
  form_ = buildConsentForm(view,
                           {pick(kConsentTitle, code), pick(kConsentBody, code),
                            pick(kConsentPrivacy, code), pick(kConsentAge, code),
                            pick(kConsentYes, code), pick(kConsentNo, code)},
                           "no", "btnNo");
}

void Gdpr::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  removePreviousScene();
  if (auto* b = form_.privacy.get()) b->onRelease = [](engine::PushButton&) { openPrivacyPolicy(); };
  if (auto* b = form_.yes.get())
    b->onRelease = [this](engine::PushButton& pb) { answer(pb, "yes", true); };
  if (auto* b = form_.second.get())
    b->onRelease = [this](engine::PushButton& pb) { answer(pb, "no", false); };
  listenForBackKey();
}

void Gdpr::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  detachConsentForm(form_);
  stopListeningForKeys();
}

void Gdpr::answer(engine::PushButton& b, std::string_view tip, bool agreed) {
  // The tip is tested first: a mismatch returns without calling leaveOnce, so it does not use up
  // the one permitted departure.
  if (b.tip != tip || !leaveOnce()) return;
  storeConsent(agreed);
  handOverTo("logo");
}

}  // namespace quov
