// Runs an automation script against the headless host: waits, touches, resizes, lifecycle
// events, simulated ads, screenshots and state dumps.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class HeadlessHost;
}

class AutomationRunner {
public:
    // Script output (dumps) goes to out, problems to err.
    AutomationRunner(engine::HeadlessHost& host, std::ostream& out, std::ostream& err);

    // Splits a script into lines; comments (from '#') and blank lines are dropped later.
    static std::vector<std::string> splitLines(const std::string& script);
    // True when any line takes a screenshot (the host must then draw real pixels).
    static bool needsPixels(const std::vector<std::string>& lines);

    // Runs every line; stops at the first bad line. Returns the process exit status: 0, or 2
    // for a bad line (reported with its number).
    int run(const std::vector<std::string>& lines);
    // The same for lines read from a stream (standard input), each run as soon as it has arrived.
    int run(std::istream& in);
    // Runs one line; false with a message in error when it cannot be understood.
    bool runLine(const std::string& line, std::string& error);

private:
    engine::HeadlessHost& host_;
    std::ostream& out_;
    std::ostream& err_;
};
