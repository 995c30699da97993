/*
 * Plays adverts only when a test says so, with no timing of its own. load() merely notes the
 * request; loaded() sets the flag that show() needs, and end() finishes a video or an
 * interstitial. Events are only queued by these steps and reach the listener at the next update(),
 * so a test must call that before expecting a reaction.
 */
#include "engine/ads/ads.h"
#include "engine/ads/overlay.h"
#include "engine/display/display_object.h"

namespace engine {

// The overlay's close callback holds this object, so the overlay must leave the layer before the
// object goes.
ScriptedAds::~ScriptedAds() {
  undraw(overlay_);
  undraw(banner_);
}

void ScriptedAds::setLayer(Group& layer, float originX, float originY, float width, float height) {
  layer_ = Ref<Group>(layer);
  area_[0] = originX;
  area_[1] = originY;
  area_[2] = width;
  area_[3] = height;
}

void ScriptedAds::undraw(Ref<DisplayObject>& what) {
  if (auto* o = what.get()) o->removeSelf();
  what.reset();
}

void ScriptedAds::init(const std::string&, bool consent, AdListener listener) {
  noteCall(std::string("init consent=") + (consent ? "1" : "0"));
  setListener(std::move(listener));
}

void ScriptedAds::load(AdKind kind) { noteCall(std::string("load ") + adKindName(kind)); }

void ScriptedAds::show(AdKind kind) {
  noteCall(std::string("show ") + adKindName(kind));
  int k = static_cast<int>(kind);
  // Asking for a kind that is not loaded is noted but queues no event.
  if (!loaded_[k]) return;
  const AdArea area{area_[0], area_[1], area_[2], area_[3]};
  if (kind == AdKind::Banner) {
    if (bannerShown_) return;
    bannerShown_ = true;
    if (auto* layer = layer_.get()) banner_ = buildAdBanner(*layer, area);
  } else {
    if (shown_) return;
    // A full-screen advert uses up its load, so showing it again takes another loaded(); a banner
    // keeps its flag and can return after hide().
    loaded_[k] = false;
    shown_ = kind;
    if (auto* layer = layer_.get()) {
      overlay_ = Ref<DisplayObject>(buildAdOverlay(*layer, area, kind, 5, [this] { end(); }).group);
    }
  }
  post({.phase = "displayed", .kind = kind});
}

void ScriptedAds::hide(AdKind kind) {
  noteCall(std::string("hide ") + adKindName(kind));
  if (kind != AdKind::Banner || !bannerShown_) return;
  bannerShown_ = false;
  undraw(banner_);
  post({.phase = "hidden", .kind = kind});
}

void ScriptedAds::ready(bool isError) {
  initialised_ = true;
  post({.phase = "init", .isError = isError});
}

void ScriptedAds::loaded(AdKind kind) {
  loaded_[static_cast<int>(kind)] = true;
  post({.phase = "loaded", .kind = kind});
}

bool ScriptedAds::end() {
  if (!shown_) return false;
  AdKind kind = *shown_;
  shown_.reset();
  undraw(overlay_);
  post({.phase = "playbackEnded", .kind = kind});
  post({.phase = "closed", .kind = kind});
  return true;
}

}  // namespace engine
