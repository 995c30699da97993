/*
 * Runs the shared consent form with an exit button as its second answer. The handlers are attached
 * in show and taken off in hide, and each answer must pass leaveOnce before it acts.
 */
#include "screens/gdpr2.h"

#include "engine/app/app.h"
#include "engine/device/device.h"
#include "runtime/runtime.h"
#include "screens/gdpr.h"
#include "screens/screen_texts.h"

namespace quov {

void Gdpr2::create(engine::Group& view) {
  addBackground(view, {0.2f, 0.22f, 0.3f, 1}, {0.05f, 0.05f, 0.08f, 1}, false);
  const std::string& code = G().LANGUAGE;
  ConsentTexts t{};
  using namespace texts;
  // Texts are picked for these two codes alone; with another code the form is built from the empty
  // views of t.
  if (code == "en" || code == "ru") {
    t = {pick(kConsentTitle, code), pick(kConsentBody, code), pick(kConsentPrivacy, code),
         pick(kConsentAge, code),   pick(kConsentYes, code),  code == "en" ? kExitEn : kExitRu};
  }
  form_ = buildConsentForm(view, t, "exit", "btnExit");
}

void Gdpr2::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  if (auto* b = form_.privacy.get()) b->onRelease = [](engine::PushButton&) { openPrivacyPolicy(); };
  if (auto* b = form_.yes.get()) {
    b->onRelease = [this](engine::PushButton& pb) {
      if (pb.tip != "yes" || !leaveOnce()) return;
      // Stored before the scene change, so the logo scene starts with the answer in place.
      storeConsent(true);
      app().scenes().gotoScene("logo");
    };
  }
  if (auto* b = form_.second.get()) {
    b->onRelease = [this](engine::PushButton& pb) {
      // Leaving this way stores nothing: an earlier consent value stays as it was.
      if (pb.tip != "exit" || !leaveOnce()) return;
      app().device().quit();
    };
  }
  listenForBackKey();
}

void Gdpr2::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  detachConsentForm(form_);
  stopListeningForKeys();
}

}  // namespace quov
