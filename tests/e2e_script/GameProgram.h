// Runs the built game program headless on a script and reads its dumps.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace game_program {

inline std::string shellQuoted(const std::string& text) { return "'" + text + "'"; }

struct Result {
    int status = -1;
    std::vector<nlohmann::json> dumps; // one per dump line, in order
    std::string errors;                // standard error
};

// Writes the script to a file, runs `korvella --headless` with the extra options, and parses
// every line of standard output as a dump. Empty binary() means the test should be skipped.
inline const char* binary() {
    const char* path = std::getenv("KORVELLA_BINARY");
    return path && *path ? path : nullptr;
}

inline Result runScript(const std::string& script, const std::string& options) {
    Result result;
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("korvella-script-" + std::to_string(std::rand()) + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path scriptFile = dir / "script.txt", errFile = dir / "stderr.txt";
    {
        FILE* f = std::fopen(scriptFile.c_str(), "w");
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
    }
    std::string command = shellQuoted(binary()) + " --headless " + options + " --assets " +
                          shellQuoted(KORVELLA_TEST_ASSET_DIR) + " --data-dir " + shellQuoted((dir / "data").string()) +
                          " --script " + shellQuoted(scriptFile.string()) + " 2>" + shellQuoted(errFile.string());
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (end > start) result.dumps.push_back(nlohmann::json::parse(output.substr(start, end - start), nullptr, false));
        start = end + 1;
    }
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) result.errors.append(buffer.data(), n);
        std::fclose(f);
    }
    std::filesystem::remove_all(dir);
    return result;
}

// What one run of the program gave: its exit status (or the signal that ended it), and its two
// output streams.
struct Output {
    int status = -1; // exit status; -1 when it did not exit normally
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0)
            text.append(buffer.data(), n);
        std::fclose(f);
    }
    return text;
}

// Runs the program as `env ENVIRONMENT korvella ARGUMENTS` in the folder cwd (the arguments and
// the environment are shell text, quoted by the caller), with standard input from stdinText.
inline Output runProgram(const std::string& arguments, const std::string& cwd,
                         const std::string& environment = "", const std::string& stdinText = "") {
    Output result;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("korvella-run-" + std::to_string(std::rand()) + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path in = dir / "stdin.txt", out = dir / "stdout.txt",
                          err = dir / "stderr.txt";
    if (FILE* f = std::fopen(in.c_str(), "w")) {
        std::fwrite(stdinText.data(), 1, stdinText.size(), f);
        std::fclose(f);
    }
    // exec: the shell becomes the program, so a signal that ends it is seen here as a signal.
    std::string command = "cd " + shellQuoted(cwd) + " && exec env " + environment + " " +
                          shellQuoted(binary()) + " " + arguments + " <" +
                          shellQuoted(in.string()) + " >" + shellQuoted(out.string()) + " 2>" +
                          shellQuoted(err.string());
    int status = std::system(command.c_str());
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = readFile(out);
    result.err = readFile(err);
    std::filesystem::remove_all(dir);
    return result;
}

} // namespace game_program
