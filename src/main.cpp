// The korvella program's front. The solve command, the usage text, the version and bad options are
// answered here, by a program that links the solver and the option parser alone and so starts in
// about a millisecond; a game, in a window or headless, is handed over to the game program
// (libexec/korvella beside this program), which links SDL and everything a game needs. It bears
// the same name, so the process, its window class and its messages are named korvella as before.
#include "app/CommandLine.h"
#include "solver/SolveCommand.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kGameProgram = "libexec/korvella";

// The folder this program was started from, "." when it cannot be told.
std::string ownFolder(const char* argv0) {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string self = length > 0 ? std::string(path, size_t(length)) : std::string(argv0 ? argv0 : "");
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : self.substr(0, slash);
}

// Replaces this process with the game program, which parses the same arguments again (the process
// keeps its id, its standard streams and its environment). Returns only when that fails.
int handOverToGame(char** argv) {
    const std::string game = ownFolder(argv[0]) + "/" + kGameProgram;
    ::execv(game.c_str(), argv);
    std::fprintf(stderr, "korvella: cannot start the game program %s: %s\n", game.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "solve") == 0) return solver::runSolveCommand(argc - 2, argv + 2);
    CommandLine options;
    if (const auto answered = CommandLine::parseOrAnswer(argc, argv, options)) return *answered;
    return handOverToGame(argv);
}
