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

// The front answers these itself, so they must not load the game's libraries (SDL and what it
// pulls in cost tens of milliseconds a start); a game is handed over to the game program, and the
// front alone says so when that program is not there.
TEST(CommandLineProgram, TheFrontAnswersWithoutTheGameAndHandsGamesOver) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    const std::string deal =
        "3H3D9H6D6CAH7CTS8DTD9S4C2HKHJH2SKDAC9C7DTC8C5C4S7S6H7HAS2D9DJS5SKC3S4D4H2CQDQC8HQSJC5H6SAD8SJDQH3CKSTH5D";
    struct Case {
        const char* arguments;
        int status;
    } cases[] = {{"--version", 0}, {"--help", 0}, {"--bogus", 2}, {"solve --help", 0}, {"solve --bogus", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        game_program::Output out = game_program::runProgram(c.arguments, here(), "LD_DEBUG=libs");
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.err.find("libSDL2"), std::string::npos) << out.err;
    }
    game_program::Output solved = game_program::runProgram("solve " + deal, here(), "LD_DEBUG=libs");
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.out.rfind("solvable\n", 0), 0u) << solved.out;
    EXPECT_EQ(solved.err.find("libSDL2"), std::string::npos) << solved.err;

    // A copy of the front without the game program beside it still solves, and refuses a game.
    const std::filesystem::path alone = std::filesystem::temp_directory_path() /
                                        ("korvella-front-" + std::to_string(::getpid()));
    std::filesystem::create_directories(alone);
    const std::filesystem::path copy = alone / "korvella";
    std::filesystem::copy_file(game_program::binary(), copy, std::filesystem::copy_options::overwrite_existing);
    const std::string quoted = game_program::shellQuoted(copy.string());
    const auto run = [&](const std::string& arguments) {
        const std::string command = quoted + " " + arguments + " >/dev/null 2>" +
                                    game_program::shellQuoted((alone / "err.txt").string());
        const int status = std::system(command.c_str());
        return std::pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                         game_program::readFile(alone / "err.txt"));
    };
    EXPECT_EQ(run("solve " + deal).first, 0);
    const auto [status, err] = run("--headless --script -");
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("korvella: cannot start the game program " + (alone / "libexec/korvella").string()),
              std::string::npos)
        << err;
    std::filesystem::remove_all(alone);
}

// SDL2_image and SDL2_mixer (with some forty libraries behind them) are loaded when first needed:
// a headless run without pictures needs neither, a screenshot needs the image library.
TEST(CommandLineProgram, AHeadlessRunLoadsTheImageLibraryForPicturesOnlyAndNeverTheMixer) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("korvella-lazy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string options = "--headless --script - --assets " +
                                game_program::shellQuoted(KORVELLA_TEST_ASSET_DIR) + " --data-dir " +
                                game_program::shellQuoted((dir / "data").string());
    const std::string picture = (dir / "board.png").string();
    struct Case {
        std::string script;
        bool loadsImages;
    } cases[] = {{"tap 100 100\nwait 1\ndump\n", false}, {"screenshot " + picture + "\ndump\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        game_program::Output out = game_program::runProgram(options, here(), "LD_DEBUG=libs", c.script);
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(nlohmann::json::parse(out.out, nullptr, false).value("missingAssets", -1), 0) << out.out;
        EXPECT_NE(out.err.find("libSDL2_ttf"), std::string::npos); // LD_DEBUG did report the loading
        EXPECT_EQ(out.err.find("libSDL2_mixer"), std::string::npos);
        EXPECT_EQ(out.err.find("libSDL2_image") != std::string::npos, c.loadsImages);
    }
    EXPECT_TRUE(std::filesystem::exists(picture));
    std::filesystem::remove_all(dir);
}
