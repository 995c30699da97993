#include "engine/device/preferences.h"

namespace engine {
Preferences::Preferences(std::string path) : path_(std::move(path)) {}
PrefValue Preferences::get(const std::string& c, const std::string& k) const {
  auto it = values_.find({c, k});
  return it == values_.end() ? PrefValue{} : it->second;
}
bool Preferences::set(const std::string& c, const std::string& k, PrefValue v) {
  values_[{c, k}] = std::move(v);
  return true;
}
void Preferences::read() {}
bool Preferences::write() const { return true; }
}  // namespace engine
