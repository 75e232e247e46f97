// The program's options, shared by the window and the headless automation run.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    std::string scriptPath;                 // "-" reads standard input
    std::optional<engine::Size> frame;      // pixels
    std::optional<float> dpi;
    std::optional<engine::TargetPlatform> platform;
    std::string dataDir;
    std::string assetsDir;
    std::optional<uint32_t> seed;
    std::string today;                      // YYYY-MM-DD, empty for the system date
    bool simulatedAds = false;
    bool help = false;
    bool version = false;

    // Parses argv[first..]; false with a one-line message in error on bad input.
    static bool parse(int argc, char** argv, int first, CommandLine& out, std::string& error);
    // Parses argv[1..] into out and answers what needs no game: bad input (its message and the
    // usage on standard error, status 2), --help (the usage, 0), --version (the version, 0).
    // Returns that exit status, or nullopt when a game is to run.
    static std::optional<int> parseOrAnswer(int argc, char** argv, CommandLine& out);
    static const char* usage();
    // The program's version, as in the top-level CMakeLists.txt's project().
    static const char* programVersion();
};
