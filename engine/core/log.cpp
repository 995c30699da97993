/*
 * Sends each line, shortened if too long, to stderr unless quiet and then to the sink if one is
 * set. The shared state sits in function-local statics, so it is built on first use, even during
 * static initialisation.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
bool& quiet() {
  static bool q = false;
  return q;
}
std::set<std::string, std::less<>>& seenKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
}  // namespace

std::string shown(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // With limit 100 and a three-byte character at bytes 99 to 101, cut steps back from 100 to 99.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void log(std::string_view whole) {
  std::string cut;
  std::string_view line = whole;
  if (whole.size() > kMaxLogLine) {
    cut = shown(whole, kMaxLogLine);
    line = cut;
  }
  if (!quiet()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
  if (sink()) sink()(line);
}

void logOnce(std::string_view key, std::string_view line) {
  auto& keys = seenKeys();
  if (keys.find(key) != keys.end()) return;
  // Stored before logging, so a sink that logs this key again returns at once.
  keys.emplace(key);
  log(line);
}

void setLogSink(LogSink s) { sink() = std::move(s); }
void setLogQuiet(bool q) { quiet() = q; }

}  // namespace engine
