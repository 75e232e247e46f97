// The automation interface end to end: the game program runs the shipped win script headless and
// its final dump shows the game won.
#include "e2e_script/GameProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(ScriptWin, TheWinScriptWinsTheSeededGame) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    std::ifstream in(std::string(KORVELLA_SOURCE_DIR) + "/tests/scripts/win.txt");
    std::stringstream script;
    script << in.rdbuf();
    game_program::Result run =
        game_program::runScript(script.str(), "--frame 750x1334 --platform iphone --seed 7");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.dumps.empty());
    const nlohmann::json& dump = run.dumps.back();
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
    // The win screen shows the game's figures: the end score replaced the points.
    EXPECT_EQ(dump["win"]["moves"], dump["hud"]["moves"]);
    EXPECT_EQ(dump["win"]["time"], dump["hud"]["time"]);
    EXPECT_EQ(dump["win"]["score"], std::to_string(dump["score"].get<int>()));
    EXPECT_EQ(dump["win"]["highScoreLabel"], "New High Score!"); // the first win of a fresh install
    EXPECT_EQ(dump["highScore"], dump["score"]);
    // Each foundation is one suit from ace to king.
    for (const auto& foundation : dump["foundations"]) {
        std::string suit = foundation[0]["code"].get<std::string>().substr(1);
        EXPECT_EQ(foundation[0]["code"], "A" + suit);
        EXPECT_EQ(foundation[12]["code"], "K" + suit);
    }
}
