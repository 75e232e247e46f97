// The game program: the game in a window, or the headless automation run. The korvella front
// hands every game over to it with the arguments it was given.
#include "app/CommandLine.h"
#include "app/GameLauncher.h"

int main(int argc, char** argv) {
    CommandLine options;
    if (const auto answered = CommandLine::parseOrAnswer(argc, argv, options)) return *answered;
    return options.headless ? GameLauncher::runHeadless(options) : GameLauncher::runWindow(options);
}
