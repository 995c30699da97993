/*
 * Imitates an advertising service with deadlines on the app clock. init() and load() only set due
 * times; update() compares them with the current time, marks what has become ready and queues the
 * events. show() works only for a loaded kind, and a full-screen advert then runs until update()
 * finds its time over or close() is called, both ending in endShowing(). The banner is kept apart
 * from showing_, so it can be up together with a full-screen advert.
 */
#include <algorithm>
#include <cmath>

#include "engine/ads/ads.h"
#include "engine/ads/overlay.h"
#include "engine/display/display_object.h"
#include "engine/display/text.h"

namespace engine {
namespace {
int index(AdKind k) { return static_cast<int>(k); }
}  // namespace

// A negative readyAt or loadDueAt means nothing is pending. shownAt and duration have meaning only
// while showing_ is set.
struct StandInAds::State {
  Ref<Group> layer;
  AdArea area;
  bool initialised = false;
  double readyAt = -1;
  bool loaded[3] = {false, false, false};
  double loadDueAt[3] = {-1, -1, -1};
  double shownAt = 0, duration = 0;
  Ref<Group> overlay;
  Ref<Text> countdown;
  Ref<DisplayObject> banner;
  bool bannerShown = false;
};

StandInAds::StandInAds(const Clock& clock) : AdService(clock), s_(std::make_unique<State>()) {}

// The overlay's close callback holds this object, so nothing drawn may stay behind in the layer.
StandInAds::~StandInAds() {
  removeOverlay();
  if (auto* b = s_->banner.get()) b->removeSelf();
}

void StandInAds::setLayer(Group& layer, float originX, float originY, float width, float height) {
  s_->layer = Ref<Group>(layer);
  s_->area = {originX, originY, width, height};
}

void StandInAds::init(const std::string& appKey, bool consent, AdListener listener) {
  // The key is a secret of the publisher's account: it goes nowhere, not even the log.
  (void)appKey;
  noteCall(std::string("init consent=") + (consent ? "1" : "0"));
  setListener(std::move(listener));
  // A second init() before this moment pushes it back.
  s_->readyAt = clock().nowMs() + kReadyMs;
}

void StandInAds::load(AdKind kind) {
  noteCall(std::string("load ") + adKindName(kind));
  int k = index(kind);
  // A kind already loaded or on its way keeps its state, so repeated calls do not postpone the
  // load.
  if (s_->loaded[k] || s_->loadDueAt[k] >= 0) return;
  // A load asked before the service is ready counts from readiness: init at 1000 and load at 1100
  // give 1300 + 500 = 1800.
  double from = s_->initialised ? clock().nowMs() : std::max(clock().nowMs(), s_->readyAt);
  s_->loadDueAt[k] = from + kLoadMs;
}

bool StandInAds::isLoaded(AdKind kind) const { return s_->loaded[index(kind)]; }

void StandInAds::show(AdKind kind) {
  noteCall(std::string("show ") + adKindName(kind));
  int k = index(kind);
  if (!s_->loaded[k]) return;
  if (kind == AdKind::Banner) {
    if (s_->bannerShown) return;
    s_->bannerShown = true;
    if (auto* layer = s_->layer.get()) s_->banner = buildAdBanner(*layer, s_->area);
    post({.phase = "displayed", .kind = kind});
    return;
  }
  // This comes before the flag is cleared, so a refused advert stays loaded for later.
  if (showing_) return;
  s_->loaded[k] = false;
  showing_ = kind;
  s_->shownAt = clock().nowMs();
  s_->duration = kind == AdKind::RewardedVideo ? kVideoMs : kInterstitialMs;
  // Without a layer nothing is drawn, but the advert still runs its time and sends its events.
  buildOverlay(kind);
  post({.phase = "displayed", .kind = kind});
  if (kind == AdKind::RewardedVideo) post({.phase = "playbackBegan", .kind = kind});
}

void StandInAds::hide(AdKind kind) {
  noteCall(std::string("hide ") + adKindName(kind));
  if (kind != AdKind::Banner) return;
  bool wasShown = s_->bannerShown;
  s_->bannerShown = false;
  if (auto* b = s_->banner.get()) b->removeSelf();
  s_->banner.reset();
  if (wasShown) post({.phase = "hidden", .kind = kind});
}

void StandInAds::update(double nowMs) {
  // Readiness is handled before the loads, so after a long frame in which both fell due, "init"
  // still goes out before "loaded".
  if (s_->readyAt >= 0 && nowMs >= s_->readyAt) {
    s_->readyAt = -1;
    s_->initialised = true;
    post({.phase = "init"});
    // The game never asks for a rewarded video, only whether one is there.
    load(AdKind::RewardedVideo);
  }
  for (AdKind kind : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo}) {
    int k = index(kind);
    if (s_->loadDueAt[k] >= 0 && nowMs >= s_->loadDueAt[k]) {
      s_->loadDueAt[k] = -1;
      s_->loaded[k] = true;
      post({.phase = "loaded", .kind = kind});
    }
  }
  if (showing_) {
    // Rounded up, 4200 ms left reads 5 and 1 stays until the end; the text is set only when the
    // number changes.
    double left = s_->shownAt + s_->duration - nowMs;
    if (left <= 0) {
      endShowing(false);
    } else if (auto* t = s_->countdown.get()) {
      std::string text = std::to_string(static_cast<int>(std::ceil(left / 1000.0)));
      if (t->text() != text) t->setText(text);
    }
  }
  // Last, so events queued above, the end of an advert included, arrive in this same update.
  deliver();
}

void StandInAds::close() {
  if (showing_) endShowing(true);
}

void StandInAds::endShowing(bool early) {
  // Callers check showing_ first, since it is read here without a test.
  AdKind kind = *showing_;
  showing_.reset();
  removeOverlay();
  // Closed early or not, the playback has ended: that is what the game listens for.
  post({.phase = "playbackEnded", .kind = kind});
  post({.phase = "closed", .kind = kind});
  // An interstitial is not renewed here; it needs another load().
  if (kind == AdKind::RewardedVideo) {
    // Internal reload: not a call the game made.
    s_->loadDueAt[index(kind)] = clock().nowMs() + kLoadMs;
  }
  (void)early;
}

void StandInAds::buildOverlay(AdKind kind) {
  Group* layer = s_->layer.get();
  if (!layer) return;
  int seconds = static_cast<int>(std::ceil(s_->duration / 1000.0));
  AdOverlay o = buildAdOverlay(*layer, s_->area, kind, seconds, [this] { close(); });
  s_->overlay = o.group;
  s_->countdown = o.countdown;
}

void StandInAds::removeOverlay() {
  if (auto* g = s_->overlay.get()) g->removeSelf();
  s_->overlay.reset();
  s_->countdown.reset();
}

}  // namespace engine
