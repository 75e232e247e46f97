// Parses the solve command's arguments, runs the solver and prints its answer.
#include "solver/SolveCommand.h"

#include "solver/Deal.h"
#include "solver/Position.h"
#include "solver/SolutionText.h"
#include "solver/Solver.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace solver {
namespace {

// Appended to messages that badInput prints, so it has neither the "solve: " prefix nor a line end
// of its own.
constexpr const char* kUsage = "usage: solve [--draw 1|3] [--budget SECONDS] [--threads N] [--deck-order] DEAL";

constexpr const char* kHelp =
    "usage: korvella solve [--draw 1|3] [--budget SECONDS] [--threads N] [--deck-order] DEAL\n"
    "Decides whether a deal can be won and prints the verdict, the search figures and, when it\n"
    "can, one move a line.\n"
    "options:\n"
    "  --draw 1|3           cards turned from the stock at a time (default 1)\n"
    "  --budget SECONDS     time allowed for the search (default 60)\n"
    "  --threads N          search threads, 1 to 256 (default 1)\n"
    "  --deck-order         DEAL is in deck order rather than layout order\n"
    "  -h, --help           print this text and exit\n";
// Returns the exit status, so a caller can report and leave in one statement. The calls all come
// before the first result is printed, which keeps standard output empty on bad input.
int badInput(const std::string& message) {
    std::fprintf(stderr, "solve: %s\n", message.c_str());
    return 2;
}

} // namespace

int runSolveCommand(int argc, char** argv) {
    int drawCount = 1;
    double budget = 60.0;
    int threads = 1;
    bool deckOrder = false;
    std::optional<std::string> dealText;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Acts as soon as it is reached: later arguments are not looked at, but a bad one before
        // it is reported instead. As an option's value it is not seen here, so "--draw --help"
        // fails as a bad draw count.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--draw") {
            if (i + 1 >= argc) return badInput("--draw needs 1 or 3");
            const std::string value = argv[++i];
            if (value != "1" && value != "3") return badInput("--draw must be 1 or 3, not '" + value + "'");
            drawCount = value == "1" ? 1 : 3;
        } else if (arg == "--budget") {
            if (i + 1 >= argc) return badInput("--budget needs a number of seconds");
            const std::string value = argv[++i];
            char* end = nullptr;
            budget = std::strtod(value.c_str(), &end);
            // The end test refuses trailing text such as "10s"; an empty value would pass it,
            // hence its own test. Written as !(budget > 0), the check also refuses NaN, and it
            // keeps out 0, which SolverLimits takes as no time limit. The upper bound refuses
            // infinity and keeps the solver's deadline in range: 1e9 seconds are 1e18 nanoseconds,
            // which fit in 64 bits.
            if (value.empty() || *end != '\0' || !(budget > 0) || budget > 1e9) {
                return badInput("--budget must be a positive number of seconds, not '" + value + "'");
            }
        } else if (arg == "--threads") {
            if (i + 1 >= argc) return badInput("--threads needs a count");
            const std::string value = argv[++i];
            char* end = nullptr;
            const long count = std::strtol(value.c_str(), &end, 10);
            // strtol clamps a number too large for long to its limits, so the range test catches
            // overflow too and the cast to int below loses nothing.
            if (value.empty() || *end != '\0' || count < 1 || count > 256) {
                return badInput("--threads must be a count from 1 to 256, not '" + value + "'");
            }
            threads = static_cast<int>(count);
        } else if (arg == "--deck-order") {
            deckOrder = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return badInput("unknown option '" + arg + "'; " + kUsage);
        } else if (dealText) {
            return badInput(std::string("more than one deal given; ") + kUsage);
        } else {
            dealText = arg;
        }
    }
    if (!dealText) return badInput(std::string("no deal given; ") + kUsage);

    std::string error;
    // Read only after the loop, so --deck-order works on either side of DEAL.
    const auto deal = deckOrder ? Deal::fromDeckOrder(*dealText, &error)
                                : Deal::fromLayoutOrder(*dealText, &error);
    if (!deal) return badInput(error);

    SolverLimits limits;
    limits.maxSeconds = budget;
    limits.threads = threads;
    const Position position = Position::fromDeal(*deal);
    const SolveResult result = Solver::solve(position, drawCount, limits);

    std::printf("%s\n", verdictName(result.verdict));
    // The last two strings are empty unless the verdict is undecided, so the stop reason appears
    // only then.
    std::printf("draw %d nodes %llu states %zu seconds %.3f peak_mib %.1f%s%s\n", drawCount,
                static_cast<unsigned long long>(result.nodes), result.states, result.seconds,
                static_cast<double>(result.peakBytes) / (1024.0 * 1024.0),
                result.verdict == Verdict::Undecided ? " stopped_by " : "",
                result.verdict == Verdict::Undecided ? result.stopReason.c_str() : "");
    if (result.verdict == Verdict::Solvable) {
        // Starts from the same position as the solve, since the moves only make sense from there.
        // A talon move with 2 taps gives three lines: "stock" twice, then the play.
        for (const std::string& line : SolutionText::describe(position, result.moves)) {
            std::printf("%s\n", line.c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}

} // namespace solver
