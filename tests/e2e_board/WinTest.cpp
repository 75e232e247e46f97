// A whole game won through touches: the win opens on the 52nd card with the clock stopped, the
// win screen's button starts the next game.
#include "BoardFixture.h"

#include "rules/Rules.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "screens/WinScreen.h"
#include "settings/SettingsManager.h"

using namespace board_test;

namespace {
class Win : public BoardFixture {};
} // namespace

TEST_F(Win, AGameWonByTouchesOpensTheWinScreenOnTheLastCardWithTheClockStopped) {
    // Played to the end by hand: the automatic finish would take over once all is uncovered.
    engine::UserDefault::getInstance()->setBoolForKey(SettingsManager::kAutoCompleteKey, false);
    deal(homeRun());
    for (int i = 0; i < 24; ++i) {
        tapStock();
        tapAt(deck()->getLastAvailableCard()->getPosition());
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardCount(), 6u) << k;
    // Nothing left on the waste: a tap on the empty stock is not a move.
    int steps = game()->getSteps();
    tapStock();
    EXPECT_EQ(game()->getSteps(), steps);
    EXPECT_FALSE(deck()->containsCards());

    int cardsHome = 24;
    while (cardsHome < 51) {
        Card* fits = nullptr;
        for (int j = 0; j < 7 && !fits; ++j) {
            Card* top = column(j)->getLastAvailableCard();
            for (int k = 0; k < 4 && top && !fits; ++k) {
                Card* home = foundation(k)->getLastAvailableCard();
                if (home && rules::Rules::acceptsOnFoundation({home->identity()}, top->identity()))
                    fits = top;
            }
        }
        ASSERT_NE(fits, nullptr) << "no column top fits after " << cardsHome << " cards";
        tapAt(fits->getPosition());
        size_t home = 0;
        for (int k = 0; k < 4; ++k)
            home += foundation(k)->getCardCount();
        ASSERT_EQ(home, size_t(cardsHome + 1));
        ++cardsHome;
        ASSERT_FALSE(board()->isScreenOpen());
    }
    Card* last = nullptr;
    for (int j = 0; j < 7; ++j)
        if (column(j)->getLastAvailableCard()) last = column(j)->getLastAvailableCard();
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(codeOf(last), "KD");
    world.seconds(1.5);
    engine::EffectLog::getInstance()->drain();

    // The drop of the 52nd card opens the win screen at once and stops the clock.
    world.drag(last->getPosition(), foundation(3)->getCardBack()->getPosition());
    int time = game()->getTime();
    EXPECT_GT(time, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardCount(), 13u) << k;
    EXPECT_TRUE(game()->winCheck());
    EXPECT_TRUE(board()->isScreenOpen());
    ASSERT_NE(board()->getWinScreen()->getParent(), nullptr);
    EXPECT_EQ(board()->getWinScreen()->getLocalZOrder(), GameBoard::kScreenZOrder);
    EXPECT_EQ(game()->getSteps(), 24 * 2 + 28);
    auto sounds = engine::EffectLog::getInstance()->peek().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "res/sounds/win2.mp3"), sounds.end());
    world.seconds(3.0);
    EXPECT_EQ(game()->getTime(), time);
    EXPECT_TRUE(game()->isTimeRunning());
    // The kings bounce away, leaving trails; a touch on the board does not reach the piles.
    EXPECT_GT(board()->getWinTrailLayer()->getChildrenCount(), 0u);
    tapStock();
    EXPECT_EQ(game()->getSteps(), 24 * 2 + 28);

    // The button starts the next random game.
    int counter =
        engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0);
    engine::Rect button = board()->getWinScreen()->getMainButtonBox();
    tapAt({button.getMidX(), button.getMidY()}, 1.0);
    EXPECT_FALSE(board()->isScreenOpen());
    EXPECT_EQ(board()->getWinScreen()->getParent(), nullptr);
    EXPECT_EQ(board()->getWinTrailLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(board()->getGameType(), 0);
    EXPECT_EQ(
        engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0),
        counter + 1);
    EXPECT_EQ(game()->getSteps(), 0);
    EXPECT_EQ(deck()->getStockCards().size(), 24u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardCount(), 0u);
    // No card of the new deal is still bouncing.
    world.seconds(0.5);
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < int(column(j)->getCardCount()); ++i)
            EXPECT_EQ(column(j)->getCardAt(i)->getPosition(), column(j)->getCardPosition(i));
}
