// Option parsing for the game program.
#include "app/CommandLine.h"

#include "daily/CalendarUtils.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {
// Accepts the text only if all of it is a number: "12x" stops before the x and is refused. Empty
// text, a leading blank or plus sign, and a value too large for long long fail as well. A minus
// sign is accepted, so callers check the range themselves.
bool parseNumber(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

// Plain text that nothing ties to parse: an option added or changed there has to be edited here
// too.
const char* CommandLine::usage() {
    return "usage: korvella [options]\n"
           "       korvella --headless --script FILE [options]\n"
           "       korvella solve [--draw 1|3] [--budget SECONDS] [--threads N] [--deck-order] "
           "DEAL\n"
           "       korvella --version | --help | solve --help\n"
           "options:\n"
           "  --headless           no window: run the automation script given with --script\n"
           "  --script FILE        the script of a headless run (- reads standard input)\n"
           "  --frame WxH          window or screen size in pixels (e.g. 750x1334)\n"
           "  --dpi N              screen density in dots per inch\n"
           "  --platform P         android, iphone, ipad or desktop\n"
           "  --data-dir DIR       where settings and saves are kept\n"
           "  --assets DIR         the asset tree (res/, shared/, phone/, tablet/)\n"
           "  --seed N             seed the random engine and the shuffles (N, N+1, ...)\n"
           "  --today YYYY-MM-DD   the local date the calendar uses\n"
           "  --ads none|simulated advertising service\n"
           "  --version            print the version and exit\n"
           "  -h, --help           print this text and exit\n";
}

const char* CommandLine::programVersion() {
    return "0.1.0";
}

// Errors are answered first, so a bad option gives status 2 even beside --help. With both --help
// and --version, only the usage is printed.
std::optional<int> CommandLine::parseOrAnswer(int argc, char** argv, CommandLine& out) {
    std::string error;
    if (!parse(argc, argv, 1, out, error)) {
        std::fprintf(stderr, "korvella: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (out.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (out.version) {
        std::printf("korvella %s\n", programVersion());
        return 0;
    }
    return std::nullopt;
}

// Options are stored as they are met, so a repeated one takes its last value, and after a failure
// out may be partly filled. Callers should use out only when this returns true.
bool CommandLine::parse(int argc, char** argv, int first, CommandLine& out, std::string& error) {
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i onto the value, so the loop's own increment then goes on to the next option. The
        // next argument is taken whatever it looks like, which is what lets "--script -" work.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            into = argv[++i];
            return true;
        };
        // A folder or file option given as "" would silently mean the default.
        auto nonEmptyValue = [&](std::string& into, const char* what) {
            // The message for a missing value is already set here and is kept.
            if (!value(into)) return false;
            if (into.empty()) {
                error = "empty " + arg + ", expected " + what;
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--script") {
            if (!nonEmptyValue(out.scriptPath, "a file, or - for standard input")) return false;
        } else if (arg == "--frame") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // The missing 'x' has to be ruled out first, as the substrings depend on its position.
            // The split is at the first 'x': "750x1334" gives 750 and 1334, while "750x1334x2"
            // leaves "1334x2", which parseNumber refuses. The limit of 16384 matches the script's
            // resize command.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = "bad --frame '" + v + "', expected WxH in pixels";
                return false;
            }
            out.frame = engine::Size(float(w), float(h));
        } else if (arg == "--dpi") {
            long long dpi = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, dpi) || dpi <= 0 || dpi > 2000) {
                error = "bad --dpi '" + v + "'";
                return false;
            }
            out.dpi = float(dpi);
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            // The result is empty for an unknown name, which is how the next test recognises a bad
            // value.
            out.platform = engine::parseTargetPlatform(v);
            if (!out.platform) {
                error = "bad --platform '" + v + "', expected android, iphone, ipad or desktop";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!nonEmptyValue(out.dataDir, "a folder")) return false;
        } else if (arg == "--assets") {
            if (!nonEmptyValue(out.assetsDir, "a folder")) return false;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!value(v)) return false;
            // The range is checked while the number is still 64 bits wide; cast first, 4294967296
            // would wrap to 0 and pass. Zero is a valid seed, distinct from no seed because the
            // field is optional.
            if (!parseNumber(v, seed) || seed < 0 || seed > 0xffffffffLL) {
                error = "bad --seed '" + v + "', expected 0..4294967295";
                return false;
            }
            out.seed = uint32_t(seed);
        } else if (arg == "--today") {
            if (!value(out.today)) return false;
            // Only checks the date here; the text is what is stored, and
            // GameLauncher::prepareEngine parses it again to fix the calendar's day.
            if (!CalendarUtils::parseDate(out.today)) {
                error = "bad --today '" + out.today + "', expected YYYY-MM-DD";
                return false;
            }
        } else if (arg == "--ads") {
            if (!value(v)) return false;
            if (v != "none" && v != "simulated") {
                error = "bad --ads '" + v + "', expected none or simulated";
                return false;
            }
            // Assigned both ways, so a later "--ads none" undoes an earlier "--ads simulated".
            out.simulatedAds = v == "simulated";
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop because --script may come before or after --headless. Help and
    // version are exempt, as they are answered without running a script.
    if (out.headless && out.scriptPath.empty() && !out.help && !out.version) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}
