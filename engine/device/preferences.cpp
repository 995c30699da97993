#include "engine/device/preferences.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/device/folder_file.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
constexpr const char* kHeader = "# quovand preferences 1";
// The game keeps a handful of short values here; a file of more bytes was not written by it.
constexpr size_t kMaxPreferencesBytes = 64 * 1024;

// Tabs part the fields and newlines part the entries, so neither may appear raw inside a text. The
// backslash is doubled so that a literal backslash followed by "t" does not come back as a tab.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Gives nothing for a backslash at the end or before an unknown letter; read() takes that as
// damage.
std::optional<std::string> unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// A line as written on any system: a file saved with Windows line ends reads the same.
// Our own writer escapes every carriage return inside a value, so a bare one can only
// be a line end.
bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    // Empty fields are kept, so an empty text value still yields four parts. On the last field tab
    // is npos, and the length runs past the end, which substr cuts to fit.
    parts.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

std::optional<PrefValue> parseValue(const std::string& type, const std::string& text) {
  if (type == "b") {
    if (text == "1") return PrefValue{true};
    if (text == "0") return PrefValue{false};
    return std::nullopt;
  }
  if (type == "n") {
    // strtod would turn an empty text into 0 with end on the final zero byte, so the check below
    // would let it through.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    // "12x" stops at the x and is refused, as are numbers out of range, infinities and NaN.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
    return PrefValue{d};
  }
  if (type == "s") {
    auto s = unescape(text);
    if (!s) return std::nullopt;
    return PrefValue{*s};
  }
  return std::nullopt;
}

// The first free "<file>.damaged", "<file>.damaged-2", ...: an earlier damaged file
// is evidence too, so it is never overwritten.
fs::path asideName(const fs::path& p) {
  fs::path aside = p.string() + ".damaged";
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = p.string() + ".damaged-" + std::to_string(n);
  return aside;
}
}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) { read(); }

PrefValue Preferences::get(const std::string& category, const std::string& key) const {
  auto it = values_.find({category, key});
  return it == values_.end() ? PrefValue{} : it->second;
}

bool Preferences::set(const std::string& category, const std::string& key, PrefValue value) {
  // Storing "absent" removes the entry, so write() never meets a value without a type letter.
  if (std::holds_alternative<std::monostate>(value)) {
    values_.erase({category, key});
  } else {
    values_[{category, key}] = std::move(value);
  }
  return write();
}

void Preferences::read() {
  values_.clear();
  std::string bytes;
  const FileRead file = readRegularFile(path_, bytes, kMaxPreferencesBytes, Links::Refuse);
  if (file.status == FileRead::Status::Missing) return;  // no file yet: empty
  if (file.status == FileRead::Status::Failed) {
    log("preferences: cannot read " + path_ + " (" + file.what + "); starting empty");
    return;
  }
  // A pipe, a device, a folder or a link under the name, or more than the game ever
  // writes, is no file of ours: damaged.
  std::istringstream in(bytes);
  std::string line;
  bool damaged = !file || !readLine(in, line) || line != kHeader;
  std::map<std::pair<std::string, std::string>, PrefValue> found;
  while (!damaged && readLine(in, line)) {
    if (line.empty()) continue;
    auto f = splitTabs(line);
    std::optional<std::string> cat, key;
    std::optional<PrefValue> value;
    if (f.size() == 4) {
      cat = unescape(f[0]);
      key = unescape(f[1]);
      value = parseValue(f[2], f[3]);
    }
    if (!cat || !key || !value) {
      damaged = true;
      break;
    }
    found[{*cat, *key}] = *value;
  }

  if (!damaged) {
    values_ = std::move(found);
    return;
  }
  // Reading half of a damaged file could bring back a stale value; start empty and keep
  // the file for whoever wants to look at it.
  const std::string what = file.status == FileRead::Status::NotAFile ? " is " + file.what + ", not a file"
                           : file.status == FileRead::Status::TooLarge
                               ? " holds more than " + std::to_string(kMaxPreferencesBytes) + " bytes"
                               : " is damaged";
  fs::path aside = asideName(path_);
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    log("preferences: " + path_ + what + " and could not be moved aside (" + ec.message() +
        "); starting empty");
  } else {
    log("preferences: " + path_ + what + "; kept as " + aside.string() + ", starting empty");
  }
}

bool Preferences::write() const {
  std::ostringstream text;
  text << kHeader << '\n';
  for (const auto& [ck, v] : values_) {
    text << escape(ck.first) << '\t' << escape(ck.second) << '\t';
    if (auto* b = std::get_if<bool>(&v)) {
      text << "b\t" << (*b ? "1" : "0");
    } else if (auto* d = std::get_if<double>(&v)) {
      char buf[32];
      // Seventeen significant digits bring any finite double back exactly. The longest such text,
      // like -1.7976931348623157e+308, has 24 characters and fits the buffer.
      std::snprintf(buf, sizeof buf, "%.17g", *d);
      text << "n\t" << buf;
    } else if (auto* s = std::get_if<std::string>(&v)) {
      text << "s\t" << escape(*s);
    }
    text << '\n';
  }
  const std::string data = text.str();

  fs::path target(path_);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string error;
  // A bare file name has an empty parent, which replaceFolderFile takes as the current folder.
  // Mode 0600 lets only the owner read or write the file.
  if (!replaceFolderFile(target.parent_path().string(), target.filename().string(), data, 0600, error)) {
    log("preferences: cannot write " + path_ + " (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace engine
