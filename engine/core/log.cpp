/*
 * Sends a line to stderr unless quiet, then to the sink if one is set. The sink, the quiet flag
 * and the seen keys are function-local statics, built on first use.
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

void log(std::string_view line) {
  if (!quiet()) {
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
  if (sink()) sink()(line);
}

void logOnce(std::string_view key, std::string_view line) {
  auto& keys = seenKeys();
  if (keys.find(key) != keys.end()) return;
  keys.emplace(key);
  log(line);
}

void setLogSink(LogSink s) { sink() = std::move(s); }
void setLogQuiet(bool q) { quiet() = q; }

}  // namespace engine
