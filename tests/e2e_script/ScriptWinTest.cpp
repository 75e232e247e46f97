// The automation interface end to end: the game program runs the shipped win script headless and
// its final dump shows the game won.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string shellQuoted(const std::string& text) {
    return "'" + text + "'";
}

// Runs the command and returns its standard output; status receives the exit status.
std::string run(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    status = pclose(pipe);
    return output;
}

nlohmann::json lastDump(const std::string& output) {
    size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    size_t start = output.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return nlohmann::json::parse(output.substr(start, end - start + 1), nullptr, false);
}
} // namespace

TEST(ScriptWin, TheWinScriptWinsTheSeededGame) {
    const char* binary = std::getenv("KORVELLA_BINARY");
    if (!binary || !*binary) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "korvella-script-win";
    std::filesystem::remove_all(dataDir);
    std::string script = std::string(KORVELLA_SOURCE_DIR) + "/tests/scripts/win.txt";
    std::string command =
        shellQuoted(binary) + " --headless --frame 750x1334 --platform iphone --seed 7 --assets " +
        shellQuoted(KORVELLA_TEST_ASSET_DIR) + " --data-dir " + shellQuoted(dataDir.string()) +
        " --script " + shellQuoted(script) + " 2>/dev/null";
    int status = -1;
    nlohmann::json dump = lastDump(run(command, status));
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(dump.is_object());

    ASSERT_EQ(dump["foundations"].size(), 4u);
    for (const auto& foundation : dump["foundations"])
        EXPECT_EQ(foundation.size(), 13u);
    for (const auto& column : dump["columns"])
        EXPECT_TRUE(column.empty());
    EXPECT_TRUE(dump["stock"].empty());
    EXPECT_TRUE(dump["waste"].empty());
    EXPECT_TRUE(dump["discarded"].empty());
    EXPECT_EQ(dump["screens"]["win"], true);
    EXPECT_TRUE(dump["targets"].contains("win.main"));
    EXPECT_EQ(dump["timeRunning"], true);
    EXPECT_EQ(dump["missingAssets"], 0);
    // Each foundation is one suit from ace to king.
    for (const auto& foundation : dump["foundations"]) {
        std::string suit = foundation[0]["code"].get<std::string>().substr(1);
        EXPECT_EQ(foundation[0]["code"], "A" + suit);
        EXPECT_EQ(foundation[12]["code"], "K" + suit);
    }
}
