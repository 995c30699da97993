/*
 * Maps advert kinds to names and back, and keeps the base service's call log and event queue.
 */
#include "engine/ads/ads.h"

namespace engine {

const char* adKindName(AdKind k) {
  switch (k) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Banner: return "banner";
    case AdKind::RewardedVideo: return "rewardedVideo";
  }
  return "?";
}

std::optional<AdKind> adKindFromName(const std::string& name) {
  for (AdKind k : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo}) {
    if (name == adKindName(k)) return k;
  }
  return std::nullopt;
}

void AdService::noteCall(std::string line) {
  // At 1024 lines the oldest 512 go first.
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
  calls_.push_back(std::move(line));
}

void AdService::deliver() {
  // Emptied before any call, so an event the listener posts waits for the next deliver().
  auto batch = std::move(queue_);
  queue_.clear();
  for (const AdEvent& e : batch) {
    noteCall("event " + e.phase + (e.phase == "init" ? "" : std::string(" ") + adKindName(e.kind)) +
             (e.isError ? " error" : ""));
    if (listener_) {
      // A copy, since the handler may replace listener_ while it runs.
      AdListener keep = listener_;
      keep(e);
    }
  }
}

}  // namespace engine
