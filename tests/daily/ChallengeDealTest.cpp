// A date's challenge deal: the deal-file line of its index modulo 1000.
#include "DailyFixture.h"

#include "daily/DailyChallengeManager.h"

#include <fstream>
#include <sstream>

namespace {

// Replaces the deal file with 1000 lines that name their own number, so a returned deal tells
// which line was read.
class ChallengeDeal : public daily_test::DailyFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, before the deal file is written through the fixture's
        // helper.
        DailyFixture::SetUp();
        std::string text;
        for (int line = 0; line < 1000; ++line) {
            text += "deal " + std::to_string(line);
            if (line < 999) text += '\n';
        }
        write("res/dailyChallenge3DrawGames.txt", text);
    }
};

TEST_F(ChallengeDeal, ADateGivesTheLineOfItsIndexModuloAThousand) {
    struct Case {
        int dayOfYear, year;
        const char* deal;
    };
    for (const Case& c : {Case{48, 2017, "deal 0"},
                          {318, 2019, "deal 0"},   // challenge 1000
                          {222, 2022, "deal 0"},   // challenge 2000, 11 August 2022
                          {365, 2020, "deal 412"}, // 31 December 2020
                          {-1, 2021, "deal 412"},  // the same day
                          {0, 2021, "deal 413"},
                          {48 + 999, 2017, "deal 999"}, // the last line, without a line feed
                          {47, 2017, "N/A"},
                          // Whole multiples of 1000 days before the base date give line 0.
                          {48 - 1000, 2017, "deal 0"}}) {
        EXPECT_EQ(DailyChallengeManager::getChallengeForDate(c.dayOfYear, c.year), c.deal)
            << "day " << c.dayOfYear << " of " << c.year;
    }
}

TEST(ShippedChallengeDeals, TheLastDayOf2020PlaysLine412OfTheDealFile) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(KORVELLA_TEST_ASSET_DIR);
    files->setSearchPaths({"res", "shared", "phone"});
    std::ifstream in(std::string(KORVELLA_SOURCE_DIR) +
                     "/assets/daily/dailyChallenge3DrawGames.txt");
    std::string line;
    for (int n = 0; n <= 412; ++n)
        ASSERT_TRUE(std::getline(in, line));
    const std::string deal = DailyChallengeManager::getChallengeForDate(365, 2020);
    // The same line reached in two ways: through the engine's search paths and by reading the
    // source file directly.
    EXPECT_EQ(deal, line);
    EXPECT_EQ(deal.size(), 104u);
}

} // namespace
