/*
 * Turns tab-separated manifest text into checked Asset records and looks them up by file name.
 * loadManifest reads the whole file into memory and passes it to parseManifest, which cuts it into
 * lines, splits each into fields and converts the numeric ones with the small parsers above it.
 * The fields are views into that text until they are copied into an Asset, so the text has to
 * outlive the parse. The first bad line ends the parse with no manifest at all, so a caller never
 * gets a partial list.
 */
#include "tools/assetgen/manifest.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// Keeps empty fields, so n tabs always give n + 1 fields: "a\t\tb" yields "a", "" and "b".
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    out.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return out;
}

// The whole field must be a number: "12x", " 12", "+12" and an overflowing value all fail. v may
// already have changed on failure, as "12x" stores 12.
bool parseInt(std::string_view s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& v) {
  // strtod needs a terminated string, which a view into the middle of a line is not.
  std::string tmp(s);
  char* end = nullptr;
  v = std::strtod(tmp.c_str(), &end);
  return !tmp.empty() && end == tmp.c_str() + tmp.size();
}

// "AxB" into two numbers.
template <typename T, typename F>
bool parsePair(std::string_view s, T& a, T& b, F parse) {
  // Splits at the first 'x', so "640x480" gives 640 and 480; a bare "-" has none and fails.
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return parse(s.substr(0, x), a) && parse(s.substr(x + 1), b);
}

}  // namespace

std::string Asset::stem() const {
  std::string s = name;
  size_t dot = s.rfind('.');
  if (dot != std::string::npos) s.resize(dot);
  size_t strip = s.rfind("_strip");
  // At least one digit and nothing but digits must follow the 6 characters of "_strip":
  // "bed_strip2.png" becomes "bed", while "bed_strip" and "bed_strip2b" stay whole.
  if (strip != std::string::npos && strip + 6 < s.size() &&
      s.find_first_not_of("0123456789", strip + 6) == std::string::npos)
    s.resize(strip);
  return s;
}

// A linear search. The pointer leads into assets and is good only until that vector grows.
const Asset* Manifest::find(std::string_view name) const {
  for (const Asset& a : assets)
    if (a.name == name) return &a;
  return nullptr;
}

std::optional<Manifest> parseManifest(std::string_view text, std::string* error) {
  Manifest m;
  int lineNo = 0;
  bool header = true;
  auto fail = [&](const std::string& why) -> std::optional<Manifest> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(
        pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    // Blank and comment lines count too, so the number in an error matches the line in an editor.
    ++lineNo;
    // The file is opened in binary mode, so a CRLF ending still has its '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (header) {  // first non-empty line names the columns
      header = false;
      // Without a heading, this first line falls through and is parsed as an asset.
      if (line.substr(0, 5) == "name\t") continue;
    }
    auto f = splitTabs(line);
    if (f.size() != 10) return fail("expected 10 fields, got " + std::to_string(f.size()));
    Asset a;
    a.name = f[0];
    a.kind = f[1];
    a.subject = f[6];
    a.palette = f[7];
    a.description = f[9];
    if (a.name.empty()) return fail("empty name");
    // The kind must be set before this test. A sound's size, grid and frame fields are never read,
    // so its width and height stay 0.
    if (a.isSound()) {
      if (!parseInt(f[8], a.durationMs) || a.durationMs <= 0)
        return fail("bad duration for " + a.name);
      a.cols = a.rows = a.frames = 0;
    } else {
      if (!parsePair(f[2], a.width, a.height, parseInt) || a.width <= 0 || a.height <= 0)
        return fail("bad size for " + a.name);
      if (f[3] == "-") {
        a.cols = a.rows = a.frames = 1;
      } else {
        if (!parsePair(f[3], a.cols, a.rows, parseInt) || a.cols <= 0 || a.rows <= 0)
          return fail("bad grid for " + a.name);
        // A grid may have spare cells but not too few: 3x2 accepts 5 frames and rejects 7.
        if (!parseInt(f[4], a.frames) || a.frames <= 0 || a.frames > a.cols * a.rows)
          return fail("bad frame count for " + a.name);
      }
      if (!parsePair(f[5], a.frameWidth, a.frameHeight, parseDouble))
        return fail("bad frame size for " + a.name);
    }
    if (m.find(a.name)) return fail("duplicate " + a.name);
    m.assets.push_back(std::move(a));
  }
  return m;
}

std::optional<Manifest> loadManifest(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseManifest(ss.str(), error);
}

}  // namespace assetgen
