// Desktop entry point: the game in a window, the headless automation run, or the solver.
#include "app/CommandLine.h"
#include "app/GameLauncher.h"
#include "solver/SolveCommand.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "solve") == 0) return solver::runSolveCommand(argc - 2, argv + 2);
    CommandLine options;
    std::string error;
    if (!CommandLine::parse(argc, argv, 1, options, error)) {
        std::cerr << "korvella: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "korvella " << CommandLine::programVersion() << "\n";
        return 0;
    }
    return options.headless ? GameLauncher::runHeadless(options) : GameLauncher::runWindow(options);
}
