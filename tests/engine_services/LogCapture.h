// Collects log lines for the lifetime of the object instead of printing them.
#pragma once

#include "platform/engine/Log.h"

#include <string>
#include <vector>

// Installs itself as the engine's log sink on construction, keeps the lines for tests to search,
// and restores the previous sink on destruction.
class LogCapture {
public:
    LogCapture() {
        // The sink captures this, so the object must stay in place, hence no copying.
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};
