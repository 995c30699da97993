/*
 * Builds the advert pictures as display objects under a layer the caller gives: a full-screen
 * overlay or a bottom strip. Everything is placed from the area's origin and size, so an offset
 * area shifts the whole picture. Nothing here keeps state or runs a clock; the caller holds the
 * returned references.
 */
#include "engine/ads/overlay.h"

#include <string>

#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/core/events.h"

namespace engine {
namespace {
constexpr float kBannerHeight = 50;
constexpr float kCloseSize = 56;
}  // namespace

AdOverlay buildAdOverlay(Group& layer, const AdArea& area, AdKind kind, int seconds,
                         std::function<void()> onClose) {
  auto& g = layer.add<Group>();
  g.name = "adOverlay";
  auto& back = g.add<Rect>(area.width, area.height);
  back.name = "adBackdrop";
  back.anchorX = 0;
  back.anchorY = 0;
  back.setPosition(area.originX, area.originY);
  back.fill = Paint::gradient({0.15f, 0.1f, 0.3f, 0.97f}, {0.02f, 0.02f, 0.05f, 0.97f});
  // While an advert is up, nothing beneath it is touched.
  back.setTouchListener([](const TouchEvent&) { return true; });

  const float cx = area.originX + area.width / 2, cy = area.originY + area.height / 2;
  auto& title = g.add<Text>(kind == AdKind::RewardedVideo ? "Rewarded video" : "Advertisement", Font{40, true});
  title.name = "adTitle";
  title.setPosition(cx, cy - 60);
  // Written once with the starting number; the returned countdown reference is how a caller
  // changes it later.
  auto& count = g.add<Text>(std::to_string(seconds), Font{72, true});
  count.name = "adCountdown";
  count.setPosition(cx, cy + 40);

  auto& closeBox = g.add<Rect>(kCloseSize, kCloseSize);
  closeBox.name = "adClose";
  // In the default 960 by 640 area this is (904, 56).
  closeBox.setPosition(area.originX + area.width - kCloseSize, area.originY + kCloseSize);
  closeBox.fill = Paint::solid({1, 1, 1, 0.25f});
  closeBox.strokeColor = {1, 1, 1, 1};
  closeBox.strokeWidth = 3;
  // Each phase is swallowed, but only Ended closes, and an empty onClose is skipped.
  closeBox.setTouchListener([onClose = std::move(onClose)](const TouchEvent& e) {
    if (e.phase == TouchPhase::Ended && onClose) onClose();
    return true;
  });
  auto& x = g.add<Text>("X", Font{36, true});
  x.name = "adCloseLabel";
  x.setPosition(closeBox.x, closeBox.y);
  return {Ref<Group>(g), Ref<Text>(count)};
}

Ref<DisplayObject> buildAdBanner(Group& layer, const AdArea& area) {
  auto& banner = layer.add<Group>();
  banner.name = "adBanner";
  auto& strip = banner.add<Rect>(area.width, kBannerHeight);
  strip.anchorX = 0;
  strip.anchorY = 0;
  // With the anchors at 0 this is the top-left corner: y is 590 in a 640-high area, and the
  // label's y is 615, halfway down the strip.
  strip.setPosition(area.originX, area.originY + area.height - kBannerHeight);
  strip.fill = Paint::solid({0.85f, 0.85f, 0.2f, 1});
  auto& label = banner.add<Text>("Advertisement", Font{24, true});
  label.color = {0.1f, 0.1f, 0.1f, 1};
  label.setPosition(area.originX + area.width / 2, area.originY + area.height - kBannerHeight / 2);
  return Ref<DisplayObject>(banner);
}

}  // namespace engine
