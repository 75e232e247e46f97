// A board that a test wins by taps: aces to sixes come from the stock, sevens to kings lie in the
// columns so that each column's top card can always go home. The automatic finish is off, so the
// last card (the king of diamonds) is the test's own move and the win opens inside that tap.
#pragma once

#include "e2e_board/BoardFixture.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingLeaderboards.h"
#include "platform/headless/RecordingShare.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/WinScreen.h"
#include "settings/SettingsManager.h"

namespace win_test {

using namespace board_test;

class WinFixture : public BoardFixture {
protected:
    explicit WinFixture(testing_support::WorldOptions options = {}) : BoardFixture(options) {
        settings()->setBoolForKey(SettingsManager::kAutoCompleteKey, false);
    }

    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
    static plugins::RecordingShare* share() {
        return static_cast<plugins::RecordingShare*>(
            plugins::PluginRegistry::getInstance()->getShare());
    }
    static plugins::RecordingLeaderboards* leaderboards() {
        return static_cast<plugins::RecordingLeaderboards*>(
            plugins::PluginRegistry::getInstance()->getLeaderboards());
    }
    WinScreen* winScreen() const { return board()->getWinScreen(); }
    std::string saveFile() const { return world.dataDir() + "/korvellaFree.sav"; }

    // Deals the home run as challenge 0, or as a regular game with the same cards, and plays every
    // card home but the king of diamonds.
    void playToLastCard(int gameType) {
        deal(homeRun());
        if (gameType == GameType::kRegular) {
            board()->setGameType(GameType::kRegular);
            winScreen()->setGameType(GameType::kRegular);
        }
        // 24 cards home, each turned and tapped once (a stuck deal fails instead of looping).
        for (int taps = 0; deck()->containsCards(); ++taps) {
            ASSERT_LT(taps, 48) << "the stock and the waste do not empty";
            if (Card* top = deck()->getLastAvailableCard())
                tapAt(top->getPosition());
            else
                tapStock();
        }
        for (int home = 24; home < 51; ++home) {
            Card* fits = columnTopThatGoesHome();
            ASSERT_NE(fits, nullptr) << "no column top fits after " << home << " cards";
            tapAt(fits->getPosition());
        }
        ASSERT_FALSE(board()->isScreenOpen());
        engine::EffectLog::getInstance()->drain();
    }
    // The end score the last card will give: its 10 points, less the seconds, times ten.
    int expectedEndScore() const {
        return std::max(0, (game()->getScore() + 10 - game()->getTime()) * 10);
    }
    // Taps the king of diamonds home; the win screen opens at once.
    void playLastCard() {
        world.tap(card("KD")->getPosition());
        ASSERT_TRUE(board()->isScreenOpen());
    }
    void win(int gameType) {
        playToLastCard(gameType);
        playLastCard();
    }

    void tapBox(const engine::Rect& box) { tapAt({box.getMidX(), box.getMidY()}); }
    const engine::EffectLog::Effects& effects() const {
        return engine::EffectLog::getInstance()->peek();
    }
};

} // namespace win_test
