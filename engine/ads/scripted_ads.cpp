#include "engine/ads/ads.h"

namespace engine {

void ScriptedAds::init(const std::string&, bool consent, AdListener listener) {
  noteCall(std::string("init consent=") + (consent ? "1" : "0"));
  setListener(std::move(listener));
}

void ScriptedAds::load(AdKind kind) { noteCall(std::string("load ") + adKindName(kind)); }

void ScriptedAds::show(AdKind kind) {
  noteCall(std::string("show ") + adKindName(kind));
  int k = static_cast<int>(kind);
  if (!loaded_[k]) return;
  if (kind != AdKind::Banner) {
    if (shown_) return;
    loaded_[k] = false;
    shown_ = kind;
  }
  post({.phase = "displayed", .kind = kind});
}

void ScriptedAds::hide(AdKind kind) {
  noteCall(std::string("hide ") + adKindName(kind));
  if (kind == AdKind::Banner && loaded_[static_cast<int>(kind)]) post({.phase = "hidden", .kind = kind});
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
  post({.phase = "playbackEnded", .kind = kind});
  post({.phase = "closed", .kind = kind});
  return true;
}

}  // namespace engine
