/*
 * Shows a centred logo, passes the stored consent to the advertising service and moves on by
 * itself. create() builds the picture and starts the service; show() gives the picture its link
 * and starts a tween whose completion opens info5; hide() takes the link away again. Advertising
 * events arrive at onAdEvent, which needs no scene object.
 */
#include "screens/logo.h"

#include "engine/anim/tweens.h"
#include "engine/app/app.h"
#include "engine/device/device.h"
#include "runtime/config.h"
#include "runtime/hints.h"
#include "runtime/runtime.h"
#include "screens/consent_form.h"

namespace quov {

// The match is exact: the number 2 and the text "TRUE" both come out as false.
bool consentFrom(const engine::PrefValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const double* d = std::get_if<double>(&v)) return *d == 1;
  if (const std::string* s = std::get_if<std::string>(&v)) return *s == "1" || *s == "true";
  return false;
}

void onAdEvent(const engine::AdEvent& e) {
  auto& ads = app().ads();
  if (e.phase == "init") {
    ads.load(engine::AdKind::Interstitial);
    ads.load(engine::AdKind::Banner);
  } else if (e.phase == "playbackEnded") {
    videoEnded();
  }
}

void Logo::create(engine::Group& view) {
  const Metrics& m = M();
  auto& pic = view.add<engine::Image>("logo.jpg", 750, 530);
  pic.name = "logo";
  pic.setPosition(static_cast<float>(m.WIDTH / 2), static_cast<float>(m.HEIGHT / 2));
  pic.setScale(0.8f);
  // Kept as a checked reference, so show() and hide() can test that the picture still exists
  // before using it.
  picture_ = engine::Ref<engine::Image>(pic);

  // Read before the service starts, because init() takes the answer as an argument.
  const bool consent = consentFrom(app().device().preferences().get(kConsentCategory, kConsentKey));
  app().ads().init(std::string(config::AD_APP_KEY), consent, &onAdEvent);
}

void Logo::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  if (auto* pic = picture_.get()) {
    pic->setTouchListener([](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Began) app().device().openLink(std::string(config::LINK_SITE));
      return true;
    });
  }
  // Stays for the one frame this takes, then fades out in a millisecond.
  app().tweens().to(view(), {.time = 1,
                             .onComplete = [] {
                               // The callback captures nothing and works through app(), so it does
                               // not depend on the scene's members.
                               auto& scenes = app().scenes();
                               scenes.preload("info5");
                               scenes.gotoScene("info5", engine::Effect::Fade, 1);
                             },
                             .owner = engine::Ref<engine::Object>(*this)});
}

void Logo::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  if (auto* pic = picture_.get()) pic->clearTouchListener();
}

}  // namespace quov
