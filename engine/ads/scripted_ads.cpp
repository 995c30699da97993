#include "engine/ads/ads.h"

namespace engine {
void ScriptedAds::init(const std::string&, bool consent, AdListener l) {
  noteCall(std::string("init consent=") + (consent ? "1" : "0"));
  setListener(std::move(l));
}
void ScriptedAds::load(AdKind k) { noteCall(std::string("load ") + adKindName(k)); }
void ScriptedAds::show(AdKind k) { noteCall(std::string("show ") + adKindName(k)); }
void ScriptedAds::hide(AdKind k) { noteCall(std::string("hide ") + adKindName(k)); }
void ScriptedAds::ready(bool) {}
void ScriptedAds::loaded(AdKind) {}
bool ScriptedAds::end() { return false; }
}  // namespace engine
