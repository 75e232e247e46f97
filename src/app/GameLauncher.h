// Sets up the services for a run of the game (window or headless) from the command line, and runs it.
#pragma once

#include "app/CommandLine.h"

class GameLauncher {
public:
    // Returns the process exit status.
    static int runWindow(const CommandLine& options);
    static int runHeadless(const CommandLine& options);

private:
    // Asset root, writable directory, random seeds.
    static bool prepareEngine(const CommandLine& options);
    // Desktop services for the window; recording ones for the headless run.
    static void installPlugins(const CommandLine& options);
};
