#pragma once
// What the advertising stand-ins draw: a full-screen overlay with a countdown and a
// close control, and a banner strip. Shared by the desktop stand-in and the scripted
// fake, so a harness screenshot shows what a desktop run shows.
#include <functional>

#include "engine/ads/ads.h"
#include "engine/core/object.h"

namespace engine {

class Group;
class Text;
class DisplayObject;

struct AdArea {
  float originX = 0, originY = 0, width = 960, height = 640;
};

struct AdOverlay {
  Ref<Group> group;
  Ref<Text> countdown;
};

// The overlay swallows every touch; a release on its close control calls onClose.
AdOverlay buildAdOverlay(Group& layer, const AdArea& area, AdKind kind, int seconds,
                         std::function<void()> onClose);
Ref<DisplayObject> buildAdBanner(Group& layer, const AdArea& area);

}  // namespace engine
