// Minimal printf-style logging for the engine and the game, with a replaceable sink for tests.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Receives one finished log line (prefix included, no trailing newline).
using LogSink = std::function<void(const std::string& line)>;

// Formats and emits one line "[korvella] <message>" to the current sink (stderr by default).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; an empty function restores stderr. Returns the sink that was in place.
LogSink setLogSink(LogSink sink);

} // namespace engine
