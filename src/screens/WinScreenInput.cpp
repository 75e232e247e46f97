// The win screen's buttons: the swallowing listener, pressed images, and what each button does.
#include "screens/WinScreen.h"

#include "game/GameManager.h"
#include "layout/TouchPriorities.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

// Turns touches on the win screen into button actions. One listener takes every touch, shows the
// pressed image when the finger lands and runs an action when it lifts. The action depends on
// where the finger lifts, not on where it landed, and buttonAt answers both questions. An earlier
// listener is removed first, so at most one is registered for this screen.
void WinScreen::setupTouchListener() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        Button which = Button::Main;
        if (SpriteButton* button = buttonAt(touch, which)) button->showPressed();
        // Claims the touch even beside the buttons. Returning false would pass it on to what lies
        // beneath and keep the ended and cancelled handlers from running for it.
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // Comes before the action, which may close the screen, and also covers a finger that slid
        // off the pressed button.
        releaseButtons();
        Button which = Button::Main;
        if (!buttonAt(touch, which)) return;
        switch (which) {
        case Button::Main:
            onMainButton();
            return;
        case Button::Share:
            onShareButton();
            return;
        case Button::Leaderboard:
            onLeaderboardButton();
            return;
        }
    };
    // A cancelled touch only restores the images; no action runs.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { releaseButtons(); };
    // A full-screen screen takes every touch before the popup, the HUD and the piles.
    if constexpr (touch_priorities::kScreens == 0)
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    else
        dispatcher->addEventListenerWithFixedPriority(listener, touch_priorities::kScreens);
}

SpriteButton* WinScreen::mainButton() const {
    return shownType() == GameType::kDailyChallenge ? continueButton.get() : playAgainButton.get();
}

// Writes which only on a hit, so callers must test the returned pointer before using it.
SpriteButton* WinScreen::buttonAt(const engine::Touch* touch, Button& which) const {
    if (!isSetUp) return nullptr;
    const std::pair<SpriteButton*, Button> buttons[] = {
        {mainButton(), Button::Main},
        {shareButton.get(), Button::Share},
        {leaderboardButton.get(), Button::Leaderboard}};
    for (const auto& [button, kind] : buttons) {
        if (!button->hitTest(touch)) continue;
        which = kind;
        return button;
    }
    return nullptr;
}

// Resets all four buttons, the hidden main button included, so none reappears with its pressed
// image after a change of game type.
void WinScreen::releaseButtons() {
    if (!isSetUp) return;
    for (SpriteButton* button :
         {playAgainButton.get(), continueButton.get(), shareButton.get(), leaderboardButton.get()})
        button->showIdle();
}

void WinScreen::onMainButton() {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(
        "USER_ACTIONS", "StartNewGameFromWinScreen", "User starts a new game from the Win screen",
        1);
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    // The event above is logged even when there is no board to act on.
    if (!board) return;
    if (shownType() == GameType::kDailyChallenge)
        board->closeWinScreenToCalendar();
    else
        board->closeWinScreen();
}

void WinScreen::onShareButton() {
    plugins::ShareService* share = plugins::PluginRegistry::getInstance()->getShare();
    // Not logged in: the log-in comes instead, and its listener opens the dialog on success.
    if (!share->isLoggedIn()) {
        share->login();
        return;
    }
    // The game's score is already the end score here, because updateValues has run
    // calculateEndScore.
    share->share(makeShareRecord(GameManager::getInstance()->getScore()));
}

void WinScreen::onLeaderboardButton() {
    plugins::LeaderboardService* boards = plugins::PluginRegistry::getInstance()->getLeaderboards();
    if (!boards->isSignedIn()) boards->signIn();
    boards->showLeaderboard(leaderboardFor(shownType()));
}
