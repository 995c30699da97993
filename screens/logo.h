#pragma once
// The logo: reads the consent, starts the advertising service and, a frame later,
// opens the cross-promotion screen. It listens for no keys.
#include "engine/ads/ads.h"
#include "engine/device/preferences.h"
#include "engine/display/image.h"
#include "screens/screen.h"

namespace quov {

class Logo final : public Screen {
 public:
  Logo() { name = "logo"; }
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  engine::Ref<engine::Image> picture_;
};

// The boolean true, the number 1 and the texts "1" and "true" are consent; anything
// else, or no entry, is refusal.
bool consentFrom(const engine::PrefValue& v);
// The advertising service's listener: ready (even with an error) asks for an
// interstitial and a banner; the end of any playback opens the room's hint picture.
void onAdEvent(const engine::AdEvent& e);

}  // namespace quov
