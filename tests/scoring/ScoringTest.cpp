// The points of every kind of move and of its undo, the recycle charges with their refunds, the
// end score and the high score, played through touches on the board.
#include "RulesFixture.h"

#include "app/StateDump.h"
#include "settings/SettingsManager.h"

using namespace rules_test;

namespace {
// One touch of a scripted game: a tap on the stock, or a drag of a card onto a pile.
struct Step {
    enum Kind { TapStock, ToColumn, ToFoundation } kind;
    std::string code;
    int index = 0;
};

struct PointsCase {
    const char* name;
    Arrangement arrangement;
    std::vector<Step> setup; // played before the move under test
    Step move;
    int before, after, afterUndo;
};

Arrangement make(std::array<std::vector<std::string>, 7> columns, std::vector<std::string> stock) {
    Arrangement a;
    a.columns = std::move(columns);
    a.stock = std::move(stock);
    return a;
}

const PointsCase kPointsCases[] = {
    {"WasteToColumn",
     make({{{"TS"}}}, {"9H"}),
     {{Step::TapStock, ""}},
     {Step::ToColumn, "9H", 0},
     0,
     5,
     0},
    {"WasteToFoundation",
     make({}, {"AH"}),
     {{Step::TapStock, ""}},
     {Step::ToFoundation, "AH", 0},
     0,
     10,
     0},
    {"ColumnToFoundation", make({{{"AS"}}}, {}), {}, {Step::ToFoundation, "AS", 0}, 0, 10, 0},
    // The only card of column 0 leaves nothing to turn.
    {"ColumnToColumn", make({{{"9H"}, {"TS"}}}, {}), {}, {Step::ToColumn, "9H", 1}, 0, 0, 0},
    // Column 1's face-down card is turned up: 10 + 5, and both come back.
    {"ColumnToFoundationTurningACard",
     make({{{}, {"AS"}}}, {}),
     {},
     {Step::ToFoundation, "AS", 0},
     0,
     15,
     0},
    {"FoundationToColumnAtTwenty",
     make({{{"2S"}}}, {"AH", "AD"}),
     {{Step::TapStock, ""},
      {Step::ToFoundation, "AH", 0},
      {Step::TapStock, ""},
      {Step::ToFoundation, "AD", 1}},
     {Step::ToColumn, "AH", 0},
     20,
     5,
     20},
    // Score 10: the move takes only what there is, and undo gives back 10, not 15.
    {"FoundationToColumnAtTen",
     make({{{"2S"}}}, {"AH"}),
     {{Step::TapStock, ""}, {Step::ToFoundation, "AH", 0}},
     {Step::ToColumn, "AH", 0},
     10,
     0,
     10},
    {"FoundationToFoundation",
     make({{{"AS"}}}, {}),
     {{Step::ToFoundation, "AS", 0}},
     {Step::ToFoundation, "AS", 1},
     10,
     10,
     10},
    {"StockTurn", make({}, {}), {}, {Step::TapStock, ""}, 0, 0, 0},
};

class PointsTable : public RulesFixture, public ::testing::WithParamInterface<PointsCase> {
protected:
    void play(const Step& step) {
        switch (step.kind) {
        case Step::TapStock:
            tapStock();
            return;
        case Step::ToColumn:
            dragToColumn(step.code, step.index);
            return;
        case Step::ToFoundation:
            dragToFoundation(step.code, step.index);
            return;
        }
    }
};

class Scoring : public RulesFixture {};
} // namespace

TEST_P(PointsTable, EachKindOfMoveScoresAndItsUndoTakesThePointsBack) {
    const PointsCase& c = GetParam();
    deal(c.arrangement);
    for (const Step& step : c.setup)
        play(step);
    ASSERT_EQ(score(), c.before);
    int steps = game()->getSteps();
    size_t records = history()->getActions().size();

    play(c.move);
    ASSERT_EQ(history()->getActions().size(), records + 1) << "the move was not accepted";
    EXPECT_EQ(score(), c.after);
    EXPECT_EQ(hudScore(), std::to_string(c.after));
    EXPECT_EQ(game()->getSteps(), steps + 1);

    undo();
    EXPECT_EQ(score(), c.afterUndo);
    EXPECT_EQ(hudScore(), std::to_string(c.afterUndo));
    EXPECT_EQ(game()->getSteps(), steps + 2); // an undo counts as a move
    EXPECT_EQ(history()->getActions().size(), records);
}

INSTANTIATE_TEST_SUITE_P(Moves, PointsTable, ::testing::ValuesIn(kPointsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scoring, FoundationToColumnDeductionsComeBackNewestFirst) {
    Arrangement a;
    a.columns[0] = {"2S"};
    a.columns[1] = {"2C"};
    a.stock = {"AH", "AD", "AS", "AC"};
    deal(a);
    for (const char* ace : {"AH", "AD", "AS", "AC"}) {
        tapStock();
        tapCard(ace);
    }
    ASSERT_EQ(score(), 40);
    dragCardTo("AH", columnTop(0));
    EXPECT_EQ(score(), 25);
    dragCardTo("AD", columnTop(1));
    EXPECT_EQ(score(), 10);
    EXPECT_EQ(history()->getSolutionPenalties(), (std::vector<int>{-15, -15}));
    undo();
    EXPECT_EQ(score(), 25);
    EXPECT_EQ(codeOf(foundation(1)->getLastAvailableCard()), "AD");
    undo();
    EXPECT_EQ(score(), 40);
    EXPECT_EQ(codeOf(foundation(0)->getLastAvailableCard()), "AH");
    EXPECT_TRUE(history()->getSolutionPenalties().empty());
}

TEST_F(Scoring, TheScoreNeverGoesBelowZero) {
    Arrangement a;
    a.columns[0] = {"TS"};
    a.stock = {"AH", "9H"};
    deal(a);
    game()->setScore(3);
    tapStock();
    tapCard("AH");
    EXPECT_EQ(score(), 13);
    undo();
    EXPECT_EQ(score(), 3);

    // Waste to column (+5), then the score drops to 2 (as after other charges): undo gives 0.
    tapCard("AH"); // back home, 13
    tapStock();
    dragToColumn("9H", 0);
    EXPECT_EQ(score(), 18);
    game()->setScore(2);
    undo();
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(hudScore(), "0");
}

TEST_F(Scoring, DrawOneRecyclesCostAHundredOrWhatIsLeftAndUndoRefundsExactly) {
    deal(Arrangement{});
    game()->setScore(150);
    turnWholeStock();
    tapStock(); // recycle
    EXPECT_EQ(score(), 50);
    EXPECT_EQ(hudScore(), "50");
    const UserAction* recycle = lastAction();
    EXPECT_TRUE(recycle->cards.empty());
    turnWholeStock();
    tapStock();
    EXPECT_EQ(score(), 0);

    undo(); // the second recycle
    EXPECT_EQ(score(), 50);
    EXPECT_TRUE(deck()->getStockCards().empty());
    for (int i = 0; i < 24; ++i)
        undo(0.4);
    EXPECT_EQ(score(), 50);
    EXPECT_EQ(deck()->getStockCards().size(), 24u);
    undo(); // the first recycle
    EXPECT_EQ(score(), 150);
    EXPECT_EQ(hudScore(), "150");
    EXPECT_EQ(game()->getSteps(), 24 + 1 + 24 + 1 + 26);
}

TEST_F(Scoring, DrawThreeRecyclesAreFreeThreeTimesThenCostTwentyFive) {
    setThreeCardMode(true);
    deal(Arrangement{});
    game()->setScore(20);
    for (int pass = 0; pass < 3; ++pass) {
        turnWholeStock();
        tapStock();
        EXPECT_EQ(score(), 20) << "recycle " << pass + 1;
    }
    turnWholeStock();
    tapStock(); // the fourth
    EXPECT_EQ(score(), 0);
    undo();
    EXPECT_EQ(score(), 20);
    // The count went down with the undo: the next recycle is the fourth again.
    tapStock();
    EXPECT_EQ(score(), 0);
    // The undo of a free recycle refunds nothing and counts it back too.
    undo();
    for (int i = 0; i < 8; ++i)
        undo(0.4);
    undo(); // the third, free
    EXPECT_EQ(score(), 20);
    game()->setScore(30);
    turnWholeStock();
    tapStock(); // the third again: free
    EXPECT_EQ(score(), 30);
}

TEST_F(Scoring, AfterTheDrawModeChangedEarlierRecyclesAreNotRefunded) {
    deal(Arrangement{});
    game()->setScore(150);
    turnWholeStock();
    tapStock();
    ASSERT_EQ(score(), 50);
    // What the settings menu does when the player switches the draw mode during the game.
    SettingsManager::setThreeCardMode(true);
    game()->voidNegativeUndoMoves();
    game()->setDrawModeChanged(true);
    undo();
    EXPECT_EQ(score(), 50);
    // The stock is back as before the recycle all the same.
    EXPECT_TRUE(deck()->getStockCards().empty());
    EXPECT_EQ(deck()->getShownCards().size(), 3u);
}

TEST_F(Scoring, TheEndScoreIsTenTimesThePointsLeftAfterTheSeconds) {
    deal(Arrangement{});
    tapStock(); // starts the clock
    game()->setScore(95);
    world.seconds(74.7); // 75.1 s after the tap that started the clock
    ASSERT_EQ(game()->getTime(), 75);
    EXPECT_EQ(game()->getEndScore(), 200);
    EXPECT_EQ(score(), 95); // only computed
    game()->calculateEndScore();
    EXPECT_EQ(score(), 200);

    struct {
        int points, seconds, end;
    } const cases[] = {{60, 75, 0}, {75, 75, 0}, {0, 0, 0}, {10, 3, 70}, {1, 0, 10}};
    for (const auto& c : cases) {
        game()->setScore(c.points);
        game()->setTime(c.seconds);
        game()->calculateEndScore();
        EXPECT_EQ(score(), c.end) << c.points << " points in " << c.seconds << " s";
    }
}

TEST_F(Scoring, TheHighScoreIsStoredWhenNoneIsOrWhenBeaten) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // None stored: the current score stands in for it, and even 0 is a new high score.
    game()->setScore(0);
    EXPECT_EQ(game()->getHighScore(), 0);
    EXPECT_TRUE(game()->isCurrentScoreHighScore());
    EXPECT_EQ(game()->saveAndGetHighScore(), 0);
    EXPECT_EQ(settings->getIntegerForKey(SettingsManager::kHighScoreKey, -1), 0);

    struct {
        int stored, score;
        bool newHigh;
        int kept;
    } const cases[] = {{500, 500, false, 500}, {500, 499, false, 500}, {500, 501, true, 501}};
    for (const auto& c : cases) {
        settings->setIntegerForKey(SettingsManager::kHighScoreKey, c.stored);
        game()->setScore(c.score);
        EXPECT_EQ(game()->isCurrentScoreHighScore(), c.newHigh) << c.stored << " vs " << c.score;
        EXPECT_EQ(game()->saveAndGetHighScore(), c.kept);
        EXPECT_EQ(settings->getIntegerForKey(SettingsManager::kHighScoreKey, -1), c.kept);
        EXPECT_EQ(game()->getHighScore(), c.kept);
    }
    nlohmann::json dump = StateDump::build();
    EXPECT_EQ(dump["highScore"], 501);
    EXPECT_EQ(dump["score"], 501);
}
