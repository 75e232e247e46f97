// The game manager: new games, the clock, moves and the win check.
#include "game/GameManager.h"

#include "piles/SolutionPile.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

namespace {
const char* const kClockKey = "clock";
const char* const kGamesCounterKey = "gamesCounter";
} // namespace

GameManager* GameManager::getInstance() {
    static GameManager* instance = new GameManager(); // never destroyed
    return instance;
}

void GameManager::startNewGame(int index, const std::string& deal, bool allowInterstitial) {
    // An interstitial shown before the game belongs to the ads manager, which does not exist
    // yet: the game starts at once.
    (void)allowInterstitial;
    resetUserActions();
    resetClock();
    resetSteps();
    resetScore();
    recycleCount = 0;
    recyclePenalties.clear();
    drawModeChanged = false;
    if (gameBoard) {
        gameBoard->updateUI();
        if (index == -1)
            gameBoard->resetGame();
        else if (index == -2)
            gameBoard->resetGame(true);
        else
            gameBoard->resetGame(index, deal);
    }
    skipSolvableToast = false;
    incrementGamesCounter();
}

void GameManager::resetUserActions() {
    userActionManager = std::make_unique<UserActionManager>();
}

void GameManager::startClock() {
    stopClock();
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { onClockTick(); }, this, 1.0f, engine::Scheduler::kRepeatForever, 0.0f,
        false, kClockKey);
    timeRunning = true;
}

void GameManager::stopClock() {
    engine::Director::getInstance()->getScheduler()->unschedule(kClockKey, this);
}

void GameManager::resetClock() {
    time = 0;
    timeRunning = false;
    stopClock();
}

void GameManager::onClockTick() {
    ++time;
    if (gameBoard) gameBoard->updateUI();
}

void GameManager::addStep() {
    ++steps;
    if (gameBoard) gameBoard->updateUI();
}

void GameManager::addPoints(int points) {
    (void)points;
}

void GameManager::removePoints(int points) {
    (void)points;
}

void GameManager::removePointsDeckFlip(int drawCount) {
    (void)drawCount;
}

bool GameManager::winCheck() const {
    if (!gameBoard || !gameBoard->getSolutionPilesContainer()) return false;
    for (const auto& pile : gameBoard->getSolutionPilesContainer()->getPiles())
        if (pile->getCardCount() != 13) return false;
    return true;
}

void GameManager::incrementGamesCounter() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    int count = settings->getIntegerForKey(kGamesCounterKey, 0) + 1;
    settings->setIntegerForKey(kGamesCounterKey, count);
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(
        "GAME_ACTIONS", "totalPlayTime", "User play a new game", count);
}

void GameManager::decrementGamesCounter() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kGamesCounterKey,
                               settings->getIntegerForKey(kGamesCounterKey, 0) - 1);
}
