// The automatic finish through the board: what starts it, the order in which the cards go home,
// its 0.04 s steps, its points and the win screen at its end.
#include "scoring/RulesFixture.h"

#include "app/StateDump.h"
#include "rules/Rules.h"
#include "platform/headless/EffectLog.h"

using namespace rules_test;

namespace {
// Foundations by suit (spades, hearts, clubs, diamonds). The stock holds the aces to sixes without
// the six of diamonds, which lies alone in column 0, then the king of diamonds. Above the bottom
// card of columns 1..6 lie, row by row from the top, 6D..QS in rising order; the bottoms are
// KS QH KH QC KC QD. Played home in rising order, everything is uncovered while the king of
// diamonds is still on the waste.
Arrangement lastKingOnTheWaste() {
    Arrangement a;
    for (char value : std::string("A23456"))
        for (char suit : std::string("SHCD"))
            if (std::string{value, suit} != "6D") a.stock.push_back(std::string{value, suit});
    a.stock.push_back("KD");
    std::vector<std::string> rising = {"6D"};
    for (char value : std::string("789TJ"))
        for (char suit : std::string("SHCD"))
            rising.push_back(std::string{value, suit});
    rising.push_back("QS");
    const std::array<std::string, 7> bottoms = {"", "KS", "QH", "KH", "QC", "KC", "QD"};
    std::array<std::vector<std::string>, 7> topDown;
    size_t next = 0;
    topDown[0].push_back(rising[next++]);
    for (int j = 1; j < 7; ++j)
        topDown[size_t(j)].push_back(rising[next++]);
    for (int row = 1; row < 6; ++row)
        for (int j = row + 1; j < 7; ++j)
            topDown[size_t(j)].push_back(rising[next++]);
    for (int j = 0; j < 7; ++j) {
        if (!bottoms[size_t(j)].empty()) a.columns[size_t(j)].push_back(bottoms[size_t(j)]);
        a.columns[size_t(j)].insert(a.columns[size_t(j)].end(), topDown[size_t(j)].rbegin(),
                                    topDown[size_t(j)].rend());
    }
    return a;
}

class AutoComplete : public RulesFixture {
protected:
    size_t cardsHome() const {
        size_t home = 0;
        for (int k = 0; k < 4; ++k)
            home += foundation(k)->getCardCount();
        return home;
    }
    // The first column top that a foundation takes, or null; with spareBottoms the bottom cards
    // of columns 1..6 are left where they are.
    Card* fittingColumnTop(bool spareBottoms = false) const {
        for (int j = 0; j < 7; ++j) {
            Card* top = column(j)->getLastAvailableCard();
            if (!top) continue;
            if (spareBottoms && j > 0 && column(j)->getCardCount() == 1) continue;
            for (int k = 0; k < 4; ++k) {
                Card* home = foundation(k)->getLastAvailableCard();
                std::vector<rules::Card> onTop;
                if (home) onTop = {home->identity()};
                if (rules::Rules::acceptsOnFoundation(onTop, top->identity())) return top;
            }
        }
        return nullptr;
    }
    // Plays the stock home except the king of diamonds, which stays on the waste, then the
    // column cards above the bottoms.
    void uncoverEverything() {
        deal(lastKingOnTheWaste());
        for (size_t i = 0; i + 1 < 24; ++i) {
            tapStock();
            tapAt(deck()->getLastAvailableCard()->getPosition());
        }
        tapStock();
        ASSERT_EQ(codeOf(deck()->getLastAvailableCard()), "KD");
        while (cardsHome() < 45) {
            Card* top = fittingColumnTop(true);
            ASSERT_NE(top, nullptr) << "stuck with " << cardsHome() << " cards home";
            tapAt(top->getPosition());
            ASSERT_FALSE(game()->isAutoCompleteRunning()) << "the waste still holds a card";
        }
        ASSERT_EQ(cardsHome(), 45u);
        for (int j = 0; j < 7; ++j)
            ASSERT_EQ(column(j)->countNonFlippedCard(), 0) << j;
    }
    // Frames until the finish ends, noting each card as it is taken by a foundation.
    std::vector<std::pair<std::string, int>> watchFinish(int maxFrames = 120) {
        std::vector<std::pair<std::string, int>> arrivals;
        std::array<size_t, 4> counts{};
        auto note = [&](int frame) {
            for (int k = 0; k < 4; ++k) {
                size_t n = foundation(k)->getCardCount();
                if (n > counts[size_t(k)])
                    arrivals.push_back({codeOf(foundation(k)->getLastAvailableCard()), frame});
                counts[size_t(k)] = n;
            }
        };
        for (int k = 0; k < 4; ++k)
            counts[size_t(k)] = foundation(k)->getCardCount();
        for (int frame = 1; frame <= maxFrames && game()->isAutoCompleteRunning(); ++frame) {
            world.frames(1);
            note(frame);
        }
        return arrivals;
    }
};
} // namespace

TEST_F(AutoComplete, StartsWithTheFirstColumnMoveAfterAllIsUncoveredAndFinishesInOrder) {
    uncoverEverything();
    // The last waste card onto a column: all is uncovered now, but a waste move does not ask.
    dragCardTo("KD", column(0)->getCardBack()->getPosition());
    ASSERT_EQ(codeOf(column(0)->getLastAvailableCard()), "KD");
    EXPECT_FALSE(game()->isAutoCompleteRunning());
    world.seconds(1.0);
    EXPECT_EQ(cardsHome(), 45u);

    int steps = game()->getSteps();
    int points = score();
    engine::EffectLog::getInstance()->drain();
    world.tap(card("KS")->getPosition()); // a column move: the finish starts with it
    ASSERT_TRUE(game()->isAutoCompleteRunning());
    EXPECT_EQ(cardsHome(), 47u); // KS by the tap, QH by the first step at once
    EXPECT_EQ(StateDump::build()["autoCompleteRunning"], true);
    // No touch reaches the piles meanwhile.
    world.tap(card("KC")->getPosition());
    world.tap(deck()->getCardBack()->getPosition());

    auto arrivals = watchFinish();
    std::vector<std::string> order;
    for (const auto& [code, frame] : arrivals)
        order.push_back(code);
    // Column 0's king waits for its queen; each step searches from column 0 again.
    EXPECT_EQ(order, (std::vector<std::string>{"KH", "QC", "KC", "QD", "KD"}));
    // 0.04 s apart (2 or 3 frames of 1/60 s), and 0.25 s after the last card the finish ends.
    int previous = 0;
    for (const auto& [code, frame] : arrivals) {
        EXPECT_GE(frame - previous, 2) << code;
        EXPECT_LE(frame - previous, 3) << code;
        previous = frame;
    }
    EXPECT_FALSE(game()->isAutoCompleteRunning());
    EXPECT_EQ(cardsHome(), 52u);
    EXPECT_TRUE(board()->isScreenOpen());
    // KS by hand and six cards by the finish, then the win screen makes it the end score.
    EXPECT_EQ(score(), std::max(0, (points + 10 + 6 * 10 - game()->getTime()) * 10));
    EXPECT_EQ(game()->getSteps(), steps + 1); // only the player's move counts
    auto effects = engine::EffectLog::getInstance()->drain();
    EXPECT_NE(std::find(effects.sounds.begin(), effects.sounds.end(), "res/sounds/win2.mp3"),
              effects.sounds.end());
}

TEST_F(AutoComplete, TheFinishTakesAsLongAsItsStepsAndTheClosingWait) {
    uncoverEverything();
    dragCardTo("KD", column(0)->getCardBack()->getPosition());
    world.tap(card("KS")->getPosition());
    ASSERT_TRUE(game()->isAutoCompleteRunning());
    // Five more cards 0.04 s apart, an empty step 0.04 s later, then 0.25 s: 0.49 s in all.
    world.seconds(0.45);
    EXPECT_TRUE(game()->isAutoCompleteRunning());
    EXPECT_EQ(cardsHome(), 52u);
    EXPECT_FALSE(board()->isScreenOpen());
    world.seconds(0.12);
    EXPECT_FALSE(game()->isAutoCompleteRunning());
    EXPECT_TRUE(board()->isScreenOpen());
}

TEST_F(AutoComplete, WithTheSettingOffTheGameIsFinishedByHand) {
    setAutoComplete(false);
    uncoverEverything();
    dragCardTo("KD", column(0)->getCardBack()->getPosition());
    tapCard("KS");
    EXPECT_FALSE(game()->isAutoCompleteRunning());
    world.seconds(1.0);
    EXPECT_EQ(cardsHome(), 46u);
    for (const char* code : {"QH", "KH", "QC", "KC", "QD"}) {
        tapCard(code);
        EXPECT_FALSE(board()->isScreenOpen()) << code;
    }
    dragToFoundation("KD", 3);
    EXPECT_EQ(cardsHome(), 52u);
    EXPECT_TRUE(board()->isScreenOpen());
}

TEST_F(AutoComplete, AFinishThatFindsNothingEndsAfterAQuarterSecond) {
    // Not reachable by play (the conditions guarantee a card to move): started on a fresh deal,
    // it moves nothing, scores nothing and gives the game back to the player.
    Arrangement a;
    a.columns[0] = {"KS"};
    deal(a);
    game()->setAutoCompleteRunning(true);
    game()->autoComplete();
    world.seconds(0.2);
    EXPECT_TRUE(game()->isAutoCompleteRunning());
    world.seconds(0.1);
    EXPECT_FALSE(game()->isAutoCompleteRunning());
    EXPECT_EQ(cardsHome(), 0u);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(board()->isScreenOpen());
    tapStock();
    EXPECT_EQ(game()->getSteps(), 1);
}

TEST_F(AutoComplete, ANewGameStopsARunningFinish) {
    uncoverEverything();
    dragCardTo("KD", column(0)->getCardBack()->getPosition());
    world.tap(card("KS")->getPosition());
    ASSERT_TRUE(game()->isAutoCompleteRunning());
    game()->startNewGame(-1, "", false);
    EXPECT_FALSE(game()->isAutoCompleteRunning());
    world.seconds(1.5);
    EXPECT_EQ(cardsHome(), 0u);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(board()->isScreenOpen());
}
