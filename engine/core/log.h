#pragma once
// The console log. One line per call; tests can capture what was written.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(std::string_view line);
// Logs a line the first time a given key is seen, never again in this run.
void logOnce(std::string_view key, std::string_view line);

// Everything logged goes here as well as to stderr; tests install a sink to read it.
using LogSink = std::function<void(std::string_view)>;
void setLogSink(LogSink sink);
// Silences stderr (the sink still receives every line); the harness uses it.
void setLogQuiet(bool quiet);

}  // namespace engine
