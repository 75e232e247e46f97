// A missing or short daily-deal file: the day has no deal ("N/A"), the log names the file and
// the line, and no game starts from it; the game on the table goes on.
#include "engine_services/LogCapture.h"
#include "engine_services/TempDir.h"

#include "daily/DailyChallengeManager.h"
#include "game/GameManager.h"
#include "game/GameType.h"
#include "platform/engine/FileUtils.h"
#include "screens/GameBoard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

TEST(DailyDealFile, MissingOrShortGivesNoDealAndStartsNoGame) {
    testing_support::TestWorld world;
    world.seconds(1);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string shipped = files->getAssetRoot();
    TempDir assets;
    files->setAssetRoot(assets.path());
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        int index;
        const char* logged;
    } cases[] = {
        {"missing", nullptr, 3, "dailyChallenge3DrawGames.txt could not be read"},
        {"empty", "", 0, "dailyChallenge3DrawGames.txt could not be read"},
        {"short", "KSQH\nAS2S\n", 5, "dailyChallenge3DrawGames.txt has no line 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(assets / "res/dailyChallenge3DrawGames.txt");
        if (c.content) assets.write("res/dailyChallenge3DrawGames.txt", c.content);
        LogCapture logs;
        const std::string deal = DailyChallengeManager::getChallengeForIndex(c.index);
        EXPECT_EQ(deal, "N/A");
        EXPECT_TRUE(logs.contains(c.logged));
        GameBoard* board = GameManager::getInstance()->getGameBoard();
        const std::string onTable = board->getDealString();
        GameManager::getInstance()->startNewGame(c.index, deal, false);
        EXPECT_TRUE(logs.contains("no game is started"));
        EXPECT_EQ(board->getDealString(), onTable);
        EXPECT_EQ(board->getGameType(), GameType::kRegular);
    }
    files->setAssetRoot(shipped);
}
