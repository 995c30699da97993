#pragma once
// The console log. One line per call; tests can capture what was written.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A line longer than kMaxLogLine bytes is cut as shown() cuts a name.
void log(std::string_view line);
// Logs a line the first time a given key is seen, never again in this run.
void logOnce(std::string_view key, std::string_view line);

// A name, path or line as a message shows it: up to limit bytes, cut never inside a
// character and followed by its full length, so that a name of megabytes (from a
// script, a damaged file) puts a readable line on the console.
inline constexpr size_t kShownBytes = 100;
inline constexpr size_t kMaxLogLine = 2000;
std::string shown(std::string_view text, size_t limit = kShownBytes);

// Everything logged goes here as well as to stderr; tests install a sink to read it.
using LogSink = std::function<void(std::string_view)>;
void setLogSink(LogSink sink);
// Silences stderr (the sink still receives every line); the harness uses it.
void setLogQuiet(bool quiet);

}  // namespace engine
