#include "engine/ads/ads.h"

namespace engine {
struct StandInAds::State {};
StandInAds::StandInAds(const Clock& clock) : AdService(clock), s_(std::make_unique<State>()) {}
StandInAds::~StandInAds() = default;
void StandInAds::setLayer(Group&, float, float, float, float) {}
void StandInAds::init(const std::string&, bool, AdListener l) { setListener(std::move(l)); }
void StandInAds::load(AdKind) {}
bool StandInAds::isLoaded(AdKind) const { return false; }
void StandInAds::show(AdKind) {}
void StandInAds::hide(AdKind) {}
void StandInAds::update(double) { deliver(); }
void StandInAds::close() {}
void StandInAds::buildOverlay(AdKind) {}
void StandInAds::removeOverlay() {}
void StandInAds::endShowing(bool) {}
}  // namespace engine
