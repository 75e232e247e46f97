// The automation interface in the four screen classes: every asset found, the class and visible
// size reported, rotation re-laying the board, and bad script lines refused with their number.
#include "e2e_script/GameProgram.h"

#include <gtest/gtest.h>

namespace {
// One row of the table: the options passed to the program, what its first dump must report, and
// the class expected once width and height are swapped. The options must begin with "--frame WxH",
// since the test cuts the frame out by position.
struct ClassCase {
    const char* options;
    const char* expectedClass;
    float visibleW, visibleH;
    const char* rotatedClass;
};

// Empty fixture that just carries the row to GetParam(); the game runs in its own process, so
// nothing is set up here.
class ScreenClassScript : public ::testing::TestWithParam<ClassCase> {};
} // namespace

TEST_P(ScreenClassScript, ShowsTheBoardWithEveryAssetAndFollowsARotation) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    const ClassCase& c = GetParam();
    // The frame is swapped for the rotation.
    std::string frame = std::string(c.options).substr(8, std::string(c.options).find(' ', 8) - 8);
    // For "--frame 750x1334 --platform iphone" the cut starts after the 8 characters of "--frame "
    // and stops at the next space, which leaves "750x1334". The x is then at index 3 and rotate
    // becomes "resize 1334 750".
    size_t x = frame.find('x');
    std::string rotate = "resize " + frame.substr(x + 1) + " " + frame.substr(0, x);
    game_program::Result run = game_program::runScript("wait 2\ndump\n" + rotate + "\nwait 1\ndump\n", c.options);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Both dumps are indexed below, so a different count has to end the test here. A line that is
    // not valid JSON would still count, because runScript keeps it as a discarded value.
    ASSERT_EQ(run.dumps.size(), 2u);
    const nlohmann::json& before = run.dumps[0];
    EXPECT_EQ(before["class"], c.expectedClass);
    EXPECT_EQ(before["visible"]["w"], c.visibleW);
    EXPECT_EQ(before["visible"]["h"], c.visibleH);
    EXPECT_EQ(before["missingAssets"], 0);
    // Columns of one to seven cards hold 1 + 2 + ... + 7 = 28, and with the 24 left in the stock
    // that makes the full 52.
    int dealt = 0;
    for (const auto& column : before["columns"]) dealt += int(column.size());
    EXPECT_EQ(dealt, 28);
    EXPECT_EQ(before["stock"].size(), 24u);
    for (const char* target : {"hud.menu", "hud.undo"}) EXPECT_TRUE(before["targets"].contains(target)) << target;

    const nlohmann::json& after = run.dumps[1];
    EXPECT_EQ(after["class"], c.rotatedClass);
    EXPECT_EQ(after["missingAssets"], 0);
    // Column 0's slot sits where the metrics of the new class put it, not where it was.
    EXPECT_NE(after["slots"]["columns"][0], before["slots"]["columns"][0]);
    // The last column keeps its seven cards: the resize moves the layout but does not deal again.
    EXPECT_EQ(after["columns"][6].size(), 7u);
}

// The rows come in pairs that are each other's rotation, so both directions are tested for phone
// and tablet. In these rows the visible size equals the frame.
INSTANTIATE_TEST_SUITE_P(
    Classes, ScreenClassScript,
    ::testing::Values(ClassCase{"--frame 750x1334 --platform iphone", "phone-portrait", 750, 1334, "phone-landscape"},
                      ClassCase{"--frame 1334x750 --platform iphone", "phone-landscape", 1334, 750, "phone-portrait"},
                      ClassCase{"--frame 1536x2048 --platform ipad", "tablet-portrait", 1536, 2048, "tablet-landscape"},
                      ClassCase{"--frame 2048x1536 --platform ipad", "tablet-landscape", 2048, 1536, "tablet-portrait"}));

TEST(ScriptLines, ABadLineStopsTheRunWithItsNumber) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    struct Case {
        const char* line;
        const char* message;
    };
    // The rows cover an unknown command, too few arguments, a negative last number, an extra
    // argument, and a command that depends on an option this run does not pass.
    for (const Case& c : {Case{"jump 1 2", "unknown command 'jump'"}, Case{"wait", "expected: wait SECONDS"},
                          Case{"tap 1", "expected: tap X Y"}, Case{"drag 1 2 3 4 -1", "expected: drag"},
                          Case{"dump now", "expected: dump"}, Case{"ad-dismiss", "needs --ads simulated"}}) {
        // The bad line is the fourth: the comment and the blank line before it do nothing but
        // still count in the reported number. The dumps on either side show where the run stopped.
        game_program::Result run = game_program::runScript(std::string("# a comment\n\ndump\n") + c.line + "\ndump\n", "");
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.dumps.size(), 1u) << c.line; // the line before ran, the one after did not
        EXPECT_NE(run.errors.find("script line 4: "), std::string::npos) << run.errors;
        // A substring search, so "expected: drag" matches without fixing the rest of the usage
        // text.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(ScriptLines, TapOnTheStockTurnsACardAndEffectsAreReportedOnce) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    // A first run just to learn where the stock is drawn. The second run has the same options, so
    // the coordinates still hold there.
    game_program::Result first = game_program::runScript("wait 2\ndump\n", "--seed 3");
    ASSERT_EQ(first.status, 0) << first.errors;
    auto stock = first.dumps[0]["slots"]["stock"];
    std::string tap = "tap " + std::to_string(stock[0].get<float>()) + " " + std::to_string(stock[1].get<float>());
    // No wait stands between the last two dumps, so any difference in their sounds comes from the
    // reporting itself and not from time passing.
    game_program::Result run = game_program::runScript("wait 2\ndump\n" + tap + "\nwait 1\ndump\ndump\n", "--seed 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[1]["stock"].size(), 23u);
    EXPECT_EQ(run.dumps[1]["waste"].size(), 1u);
    EXPECT_FALSE(run.dumps[1]["sounds"].empty()); // the draw sound
    EXPECT_TRUE(run.dumps[2]["sounds"].empty());  // reported once, by the dump after it
    EXPECT_EQ(run.dumps[0]["dealString"], first.dumps[0]["dealString"]); // the seed pins the deal
}

TEST(ScriptLines, TheUndoButtonTakesBackAStockTurn) {
    if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    game_program::Result first = game_program::runScript("wait 2\ndump\n", "--seed 3");
    ASSERT_EQ(first.status, 0) << first.errors;
    // Turns a slot, whose first two numbers are x and y, into the "X Y" text that tap expects.
    auto at = [](const nlohmann::json& p) {
        return std::to_string(p[0].get<float>()) + " " + std::to_string(p[1].get<float>());
    };
    // A target is a rectangle of x, y, width and height, so the tap needs its centre: 10, 20, 40,
    // 30 would give 30, 35.
    const nlohmann::json& undo = first.dumps[0]["targets"]["hud.undo"];
    std::string undoCentre = std::to_string(undo[0].get<float>() + undo[2].get<float>() / 2) + " " +
                             std::to_string(undo[1].get<float>() + undo[3].get<float>() / 2);
    std::string script = "wait 2\ntap " + at(first.dumps[0]["slots"]["stock"]) + "\nwait 1\ndump\ntap " + undoCentre +
                         "\nwait 1\ndump\n";
    game_program::Result run = game_program::runScript(script, "--seed 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["waste"].size(), 1u);
    EXPECT_EQ(run.dumps[1]["waste"].size(), 0u);
    EXPECT_EQ(run.dumps[1]["stock"].size(), 24u);
    // Undo puts the card back but does not take the count back: it adds a step of its own, and the
    // HUD shows the same number as text.
    EXPECT_EQ(run.dumps[1]["steps"], 2); // the turn and its undo
    EXPECT_EQ(run.dumps[1]["hud"]["moves"], "2");
}
