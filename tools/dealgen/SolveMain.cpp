// Stand-alone front end of the solve command, for working on the solver without the game.
#include "solver/SolveCommand.h"

int main(int argc, char** argv) { return solver::runSolveCommand(argc - 1, argv + 1); }
