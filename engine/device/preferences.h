#pragma once
// The per-application preferences store: values by category and key in a small text
// file, rewritten whole through a temporary file and a rename on every change, so a
// crash leaves either the old file or the new one.
//
// A missing file reads as empty. A damaged file reads as empty too, but is never lost:
// it is renamed aside ("<file>.damaged", then ".damaged-2", ...) with a log line.
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Absent, a boolean, a number or a text: read back without declaring the type.
using PrefValue = std::variant<std::monostate, bool, double, std::string>;

class Preferences {
 public:
  // Reads path now; writes go to the same path.
  explicit Preferences(std::string path);

  PrefValue get(const std::string& category, const std::string& key) const;
  // Stores and writes the file at once; std::monostate removes the entry. Returns
  // false when the file could not be written (the value is kept for this run).
  bool set(const std::string& category, const std::string& key, PrefValue value);

  const std::string& path() const { return path_; }

 private:
  void read();
  bool write() const;
  std::string path_;
  std::map<std::pair<std::string, std::string>, PrefValue> values_;
};

}  // namespace engine
