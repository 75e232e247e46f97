// Log line formatting and the process-wide sink.
#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Formats each message by printf rules, then hands the line to one process-wide sink, or to stderr
// while that sink is empty.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

} // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, and it uses up its argument list; it works on a copy so that args
    // is intact for the second pass.
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        // One byte more for the terminating null, which assign() leaves out.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        message.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);

    const std::string line = "[korvella] " + message;
    if (const LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace engine
