// Automation scripts: any text is run or refused line by line against the running game. Waits
// and drags are held to a few seconds here (the program takes a day) so that an input runs
// quickly; screenshots are refused, this run having no pixels.
#include "FuzzWorld.h"

#include "app/AutomationRunner.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/HeadlessHost.h"

#include <sstream>

namespace {
// Lines that would spend more than a few seconds of the clock are left out.
bool quick(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    double values[5] = {};
    int count = 0;
    while (count < 5 && in >> values[count])
        ++count;
    if (verb == "wait") return count == 0 || values[0] <= 3;
    if (verb == "drag") return count < 5 || values[4] <= 3;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::HeadlessHost& host = fuzz::game();
    std::ostringstream out, err;
    AutomationRunner runner(host, out, err);
    const std::vector<std::string> lines =
        AutomationRunner::splitLines(std::string(reinterpret_cast<const char*>(data), size));
    int run = 0;
    for (const std::string& line : lines) {
        if (!quick(line)) continue;
        std::string error;
        runner.runLine(line, error);
        if (++run == 64) break;
    }
    if (host.isInBackground()) host.enterForeground();
    // What the game sent outwards waits for a dump; the inputs that make none would pile it up.
    engine::EffectLog::getInstance()->drain();
    return 0;
}
