// Automation script interpreter.
#include "app/AutomationRunner.h"

#include "app/StateDump.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/SimulatedAds.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace {
// The first '#' starts a comment wherever it stands, so no argument can contain one, a screenshot
// path included. Carriage returns are trimmed with the blanks, which lets scripts with Windows
// line endings run: "tap 10 20 # deal\r" becomes "tap 10 20". A line with nothing left gives an
// empty string.
std::string stripComment(const std::string& line) {
    size_t hash = line.find('#');
    std::string body = hash == std::string::npos ? line : line.substr(0, hash);
    size_t a = body.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = body.find_last_not_of(" \t\r");
    return body.substr(a, b - a + 1);
}

// Reads exactly `count` numbers, then up to `optional` more; nothing may follow.
bool readNumbers(std::istringstream& in, size_t count, size_t optional, std::vector<double>& values) {
    double v;
    // The size is tested before reading, so a number too many stays in the stream for the check at
    // the end: "tap 1 2 3" stops after 2 and is refused because of the 3.
    while (values.size() < count + optional && in >> v) {
        // The callers' range tests have the form v < 0 || v > max, which a NaN would pass since
        // both comparisons are false.
        if (!std::isfinite(v)) return false;
        values.push_back(v);
    }
    if (values.size() < count) return false;
    // A failed or exhausted read leaves the stream in a failed state. Without this reset the next
    // read would fail too, and "down 10 20 x" would pass as if nothing followed the 20.
    in.clear();
    std::string rest;
    return !(in >> rest);
}

// The largest values a line takes: a day of waiting, an hour of dragging, a point a billion
// design points away (a frame 1 pixel wide and 16384 high is 12 million points high), a hundred
// fingers, a frame of the size --frame takes. Beyond them a value is a mistake, and would
// overflow the frame count or the integer it becomes.
constexpr double kMaxWait = 86400;
constexpr double kMaxDrag = 3600;
constexpr double kMaxCoordinate = 1e9;
constexpr double kMaxFinger = 99;
constexpr double kMaxFrameSide = 16384;

bool isPoint(double x, double y) {
    return std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate;
}

// Sets the message of a refused line; always false, so a check can return it.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Null when another ads service is registered, such as NoAds; the ad verbs then refuse their line.
plugins::SimulatedAds* simulatedAds() {
    return dynamic_cast<plugins::SimulatedAds*>(plugins::PluginRegistry::getInstance()->getAds());
}
} // namespace

// The host and both streams are held by reference, so they must outlive the runner.
AutomationRunner::AutomationRunner(engine::HeadlessHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

// Blank and comment lines keep their place in the list, so index + 1 is the line number that run
// reports.
std::vector<std::string> AutomationRunner::splitLines(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Can be asked before a host exists, since whether to draw pixels is part of the host's
// configuration. It strips comments as runLine does, so a commented-out screenshot does not count.
bool AutomationRunner::needsPixels(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::istringstream in(stripComment(line));
        std::string word;
        if (in >> word && word == "screenshot") return true;
    }
    return false;
}

int AutomationRunner::run(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        if (!runLine(lines[i], error)) {
            err_ << "script line " << (i + 1) << ": " << error << "\n";
            return 2;
        }
    }
    out_.flush();
    return 0;
}

int AutomationRunner::run(std::istream& in) {
    // Counts the lines already finished, so the line being run is number + 1.
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        std::string error;
        if (!runLine(line, error)) {
            err_ << "script line " << (number + 1) << ": " << error << "\n";
            return 2;
        }
        ++number;
    }
    out_.flush();
    return 0;
}

// Arguments are checked before the host is called, so a malformed line leaves the game as it was.
// Lines run earlier keep their effect.
bool AutomationRunner::runLine(const std::string& raw, std::string& error) {
    std::string line = stripComment(raw);
    if (line.empty()) return true;
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::vector<double> n;
    // Reads n when called, so it is used only after readNumbers has filled it. An omitted finger
    // is finger 0.
    auto finger = [&](size_t at) { return n.size() > at ? int(n[at]) : 0; };

    if (verb == "wait") {
        if (!readNumbers(in, 1, 0, n) || n[0] < 0 || n[0] > kMaxWait)
            return fail(error, "expected: wait SECONDS (0 to 86400)");
        host_.advance(n[0]);
    } else if (verb == "down" || verb == "move" || verb == "up") {
        // readNumbers comes first because the later tests index n, and n[2] exists only if a third
        // number was given. The floor test refuses a finger such as 1.5, which the cast would turn
        // into 1.
        if (!readNumbers(in, 2, 1, n) || !isPoint(n[0], n[1]) ||
            (n.size() > 2 && (n[2] < 0 || n[2] > kMaxFinger || n[2] != std::floor(n[2]))))
            return fail(error, "expected: " + verb + " X Y [FINGER] (a finger is 0 to 99)");
        engine::Vec2 p{float(n[0]), float(n[1])};
        if (verb == "down") host_.touchDown(finger(2), p);
        else if (verb == "move") host_.touchMove(finger(2), p);
        else host_.touchUp(finger(2), p);
    } else if (verb == "tap") {
        if (!readNumbers(in, 2, 0, n) || !isPoint(n[0], n[1]))
            return fail(error, "expected: tap X Y");
        engine::Vec2 p{float(n[0]), float(n[1])};
        // No frame is stepped between press and release; a script that needs time to pass adds a
        // wait.
        host_.touchDown(0, p);
        host_.touchUp(0, p);
    } else if (verb == "drag") {
        if (!readNumbers(in, 4, 1, n) || !isPoint(n[0], n[1]) || !isPoint(n[2], n[3]) ||
            (n.size() > 4 && (n[4] < 0 || n[4] > kMaxDrag)))
            return fail(error, "expected: drag X1 Y1 X2 Y2 [SECONDS]");
        engine::Vec2 from{float(n[0]), float(n[1])}, to{float(n[2]), float(n[3])};
        double seconds = n.size() > 4 ? n[4] : 0.2;
        // At least one frame, so a drag of 0 seconds still moves and the division below never has
        // a zero divisor.
        long long frames = std::max(1LL, std::llround(seconds / engine::HeadlessHost::kFrameSeconds));
        host_.touchDown(0, from);
        // Each step lets a frame pass and then moves the finger, counting from 1 so that the last
        // move reaches the end: with 4 frames, t is 0.25, 0.5, 0.75 and 1.
        for (long long f = 1; f <= frames; ++f) {
            host_.stepFrame();
            float t = float(f) / float(frames);
            host_.touchMove(0, from + (to - from) * t);
        }
        // Releases at the end point itself rather than at the interpolated one, which may carry
        // rounding.
        host_.touchUp(0, to);
    } else if (verb == "resize") {
        // The lower bound is 1, not just above 0, because the cast drops fractions: 0.5 would
        // become a side of 0 pixels.
        if (!readNumbers(in, 2, 0, n) || n[0] < 1 || n[1] < 1 || n[0] > kMaxFrameSide ||
            n[1] > kMaxFrameSide)
            return fail(error, "expected: resize W H (1 to 16384 pixels)");
        host_.resize(int(n[0]), int(n[1]));
    } else if (verb == "background" || verb == "foreground") {
        if (!readNumbers(in, 0, 0, n)) return fail(error, "expected: " + verb);
        if (verb == "background") host_.enterBackground();
        else host_.enterForeground();
    } else if (verb == "ad-available") {
        std::string state, rest;
        in >> state;
        if ((state != "on" && state != "off") || (in >> rest)) return fail(error, "expected: ad-available on|off");
        if (auto* ads = simulatedAds()) ads->setSimulatedAvailability(state == "on");
        else return fail(error, "ad-available needs --ads simulated");
    } else if (verb == "ad-dismiss") {
        if (!readNumbers(in, 0, 0, n)) return fail(error, "expected: ad-dismiss");
        if (auto* ads = simulatedAds()) ads->dismissSimulated();
        else return fail(error, "ad-dismiss needs --ads simulated");
    } else if (verb == "screenshot") {
        std::string path;
        // Takes the rest of the line, not one word, so a path may contain spaces.
        std::getline(in >> std::ws, path);
        if (path.empty()) return fail(error, "expected: screenshot PATH");
        if (!host_.screenshot(path)) return fail(error, "cannot write screenshot " + path);
    } else if (verb == "dump") {
        if (!readNumbers(in, 0, 0, n)) return fail(error, "expected: dump");
        // Flushed at once: a program reading a piped run sees each dump as it is made.
        out_ << StateDump::build().dump() << "\n" << std::flush;
    } else {
        return fail(error, "unknown command '" + verb + "'");
    }
    return true;
}
