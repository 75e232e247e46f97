// Sets up the services for a run of the game (window or headless) from the command line, and runs it.
#pragma once

#include "app/CommandLine.h"

#include <string>

class GameLauncher {
public:
    // Returns the process exit status.
    static int runWindow(const CommandLine& options);
    static int runHeadless(const CommandLine& options);

private:
    // Asset root, writable directory, random seeds.
    static bool prepareEngine(const CommandLine& options);
    // Whether dir holds the game's asset tree with every font readable; else false with a
    // one-line message naming the folder or file and what is wrong.
    static bool checkAssetTree(const std::string& dir, std::string& problem);
    // Desktop services for the window; recording ones for the headless run.
    static void installPlugins(const CommandLine& options);
};
