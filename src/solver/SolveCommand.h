// Command-line front end of the solver: korvella solve [--draw 1|3] [--budget SECONDS]
// [--threads N] [--deck-order] DEAL, or korvella solve --help.
#pragma once

namespace solver {

// `argv` holds the arguments after the word "solve". Prints the verdict, a line of search
// figures and, when solvable, one move a line. Returns 0 for every verdict, 2 for bad input
// (with a one-line message on standard error); --help prints the usage text and returns 0.
int runSolveCommand(int argc, char** argv);

} // namespace solver
