#include <algorithm>
#include <cmath>

#include "engine/ads/ads.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/events.h"

namespace engine {
namespace {
constexpr float kBannerHeight = 50;
constexpr float kCloseSize = 56;
int index(AdKind k) { return static_cast<int>(k); }
}  // namespace

struct StandInAds::State {
  Ref<Group> layer;
  float originX = 0, originY = 0, width = 960, height = 640;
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

StandInAds::~StandInAds() {
  removeOverlay();
  if (auto* b = s_->banner.get()) b->removeSelf();
}

void StandInAds::setLayer(Group& layer, float originX, float originY, float width, float height) {
  s_->layer = Ref<Group>(layer);
  s_->originX = originX;
  s_->originY = originY;
  s_->width = width;
  s_->height = height;
}

void StandInAds::init(const std::string& appKey, bool consent, AdListener listener) {
  // The key is a secret of the publisher's account: it goes nowhere, not even the log.
  (void)appKey;
  noteCall(std::string("init consent=") + (consent ? "1" : "0"));
  setListener(std::move(listener));
  s_->readyAt = clock().nowMs() + kReadyMs;
}

void StandInAds::load(AdKind kind) {
  noteCall(std::string("load ") + adKindName(kind));
  int k = index(kind);
  if (s_->loaded[k] || s_->loadDueAt[k] >= 0) return;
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
    if (auto* layer = s_->layer.get()) {
      auto& banner = layer->add<Group>();
      banner.name = "adBanner";
      auto& strip = banner.add<Rect>(s_->width, kBannerHeight);
      strip.anchorX = 0;
      strip.anchorY = 0;
      strip.setPosition(s_->originX, s_->originY + s_->height - kBannerHeight);
      strip.fill = Paint::solid({0.85f, 0.85f, 0.2f, 1});
      auto& label = banner.add<Text>("Advertisement", Font{24, true});
      label.color = {0.1f, 0.1f, 0.1f, 1};
      label.setPosition(s_->originX + s_->width / 2, s_->originY + s_->height - kBannerHeight / 2);
      s_->banner = Ref<DisplayObject>(banner);
    }
    post({.phase = "displayed", .kind = kind});
    return;
  }
  if (showing_) return;
  s_->loaded[k] = false;
  showing_ = kind;
  s_->shownAt = clock().nowMs();
  s_->duration = kind == AdKind::RewardedVideo ? kVideoMs : kInterstitialMs;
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
    double left = s_->shownAt + s_->duration - nowMs;
    if (left <= 0) {
      endShowing(false);
    } else if (auto* t = s_->countdown.get()) {
      std::string text = std::to_string(static_cast<int>(std::ceil(left / 1000.0)));
      if (t->text() != text) t->setText(text);
    }
  }
  deliver();
}

void StandInAds::close() {
  if (showing_) endShowing(true);
}

void StandInAds::endShowing(bool early) {
  AdKind kind = *showing_;
  showing_.reset();
  removeOverlay();
  // Closed early or not, the playback has ended: that is what the game listens for.
  post({.phase = "playbackEnded", .kind = kind});
  post({.phase = "closed", .kind = kind});
  if (kind == AdKind::RewardedVideo) {
    // Internal reload: not a call the game made.
    s_->loadDueAt[index(kind)] = clock().nowMs() + kLoadMs;
  }
  (void)early;
}

void StandInAds::buildOverlay(AdKind kind) {
  Group* layer = s_->layer.get();
  if (!layer) return;
  auto& g = layer->add<Group>();
  g.name = "adOverlay";
  auto& back = g.add<Rect>(s_->width, s_->height);
  back.name = "adBackdrop";
  back.anchorX = 0;
  back.anchorY = 0;
  back.setPosition(s_->originX, s_->originY);
  back.fill = Paint::gradient({0.15f, 0.1f, 0.3f, 0.97f}, {0.02f, 0.02f, 0.05f, 0.97f});
  // While an advert is up, nothing beneath it is touched.
  back.setTouchListener([](const TouchEvent&) { return true; });

  const float cx = s_->originX + s_->width / 2, cy = s_->originY + s_->height / 2;
  auto& title = g.add<Text>(kind == AdKind::RewardedVideo ? "Rewarded video" : "Advertisement", Font{40, true});
  title.name = "adTitle";
  title.setPosition(cx, cy - 60);
  auto& count = g.add<Text>(std::to_string(static_cast<int>(std::ceil(s_->duration / 1000.0))), Font{72, true});
  count.name = "adCountdown";
  count.setPosition(cx, cy + 40);
  s_->countdown = Ref<Text>(count);

  auto& closeBox = g.add<Rect>(kCloseSize, kCloseSize);
  closeBox.name = "adClose";
  closeBox.setPosition(s_->originX + s_->width - kCloseSize, s_->originY + kCloseSize);
  closeBox.fill = Paint::solid({1, 1, 1, 0.25f});
  closeBox.strokeColor = {1, 1, 1, 1};
  closeBox.strokeWidth = 3;
  closeBox.setTouchListener([this](const TouchEvent& e) {
    if (e.phase == TouchPhase::Ended) close();
    return true;
  });
  auto& x = g.add<Text>("X", Font{36, true});
  x.name = "adCloseLabel";
  x.setPosition(closeBox.x, closeBox.y);
  s_->overlay = Ref<Group>(g);
}

void StandInAds::removeOverlay() {
  if (auto* g = s_->overlay.get()) g->removeSelf();
  s_->overlay.reset();
  s_->countdown.reset();
}

}  // namespace engine
