// The command line as users expect it: --version, --help for the game and for solve, and usage
// texts that list every option the parsers take.
#include "e2e_script/GameProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace {
std::string here() {
    return std::filesystem::temp_directory_path().string();
}
} // namespace

TEST(CommandLineProgram, VersionIsTheProjectVersion) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    std::string cmake =
        game_program::readFile(std::string(KORVELLA_SOURCE_DIR) + "/CMakeLists.txt");
    std::smatch project;
    ASSERT_TRUE(
        std::regex_search(cmake, project, std::regex(R"(project\(Korvella VERSION ([0-9.]+))")));
    game_program::Output out = game_program::runProgram("--version", here());
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.out, "korvella " + project[1].str() + "\n");
}

TEST(CommandLineProgram, HelpListsEveryOptionOfTheGameAndOfSolve) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    struct Case {
        const char* arguments;
        std::vector<const char*> options;
    } cases[] = {
        {"--help",
         {"--headless", "--script", "--frame", "--dpi", "--platform", "--data-dir", "--assets",
          "--seed", "--today", "--ads", "--version", "--help", "solve", "--threads", "--draw",
          "--budget", "--deck-order"}},
        {"-h", {"--headless", "--script"}},
        {"solve --help", {"--draw", "--budget", "--threads", "--deck-order", "--help"}},
        {"solve -h", {"--threads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        game_program::Output out = game_program::runProgram(c.arguments, here());
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.out.rfind("usage: ", 0), 0u) << out.out;
        for (const char* option : c.options)
            EXPECT_NE(out.out.find(option), std::string::npos) << option;
    }
    // Every option the usage text names is one the parser takes (with its value, if any).
    game_program::Output usage = game_program::runProgram("--help", here());
    std::string values =
        "--frame 10x10 --dpi 100 --platform iphone --data-dir d --assets a --seed 1 "
        "--today 2020-01-01 --ads none --script s";
    std::istringstream lines(usage.out);
    const std::regex optionLine(R"(^  (--[a-z-]+))");
    std::smatch match;
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_search(line, match, optionLine)) continue;
        ++checked;
        std::string option = match[1].str();
        if (option == "--help" || option == "--version") continue;
        std::string arguments =
            values.find(option) != std::string::npos ? values : option + " " + values;
        // The value-less ones are accepted here; a bad value would be refused with status 2.
        game_program::Output out = game_program::runProgram(arguments + " --help", here());
        EXPECT_EQ(out.status, 0) << option << ": " << out.err;
    }
    EXPECT_GE(checked, 10); // the loop did read the option lines
}

TEST(CommandLineProgram, SolveRefusesBadInputWithItsUsage) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    for (const char* arguments :
         {"solve", "solve --threads 0 X", "solve --draw 2 X", "solve --bogus"}) {
        SCOPED_TRACE(arguments);
        game_program::Output out = game_program::runProgram(arguments, here());
        EXPECT_EQ(out.status, 2);
        EXPECT_EQ(out.err.rfind("solve: ", 0), 0u) << out.err;
    }
}
