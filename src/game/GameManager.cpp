// The game manager: new games, the clock, moves, points and the high score, the win check and the
// automatic finish.
#include "game/GameManager.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "game/AdMobManager.h"
#include "game/BoardHost.h"
#include "game/MyAdMobListener.h"
#include "piles/ColumnsContainer.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/plugins/PluginRegistry.h"
#include "rules/DealString.h"
#include "rules/Rules.h"
#include "settings/SettingsManager.h"

#include <algorithm>
#include <cassert>

namespace {
// Runs one game from its start to the win. startNewGame checks the request, may leave it waiting
// behind an interstitial, and otherwise resets phase, history, clock, steps and score before
// gameStarted asks the board to lay out the deal. Score and table live in the move history inside
// userActionManager, so replacing that history discards both. The automatic finish is a chain of
// delayed steps on the board's step runner: an autoComplete call moves one card and schedules the
// next, until endAutoComplete emits gameWon if the table is won. The high score and the games
// counter are kept in UserDefault.
const char* const kClockKey = "clock";
const char* const kGamesCounterKey = SettingsManager::kGamesCounterKey;
const char* const kHighScoreKey = SettingsManager::kHighScoreKey;
// Passed to UserDefault as the default value, so reading it back means that no high score is
// stored.
constexpr int kNoHighScore = 999999;
// The pending step of the automatic finish on the board; a new game stops it.
constexpr int kAutoCompleteActionTag = 3535;
constexpr int kFlyingCardZOrder = 999;
constexpr float kAutoCompleteStep = 0.04f;
// The last card sent home is left a move's time to land before the finish ends.
constexpr float kAutoCompleteEndDelay = CardTiming::kMove;
} // namespace

GameManager* GameManager::getInstance() {
    static GameManager* instance = new GameManager(); // never destroyed
    return instance;
}

void GameManager::startNewGame(int index, const std::string& deal, bool allowInterstitial) {
    // kSameDeal, -2, is the lowest request, so -3 and below are refused before anything is reset.
    if (index < DealRequest::kSameDeal) {
        engine::log("new game %d: no such deal request; no game is started", index);
        skipSolvableToast = false;
        return;
    }
    // Only a challenge has its deal checked: requests -1 and -2 pass with an empty string.
    if (index >= 0 && !rules::DealString::isValidDeal(deal)) {
        engine::log("daily challenge %d: the deal is not 52 card codes (%zu characters); no game "
                    "is started",
                    index, deal.size());
        skipSolvableToast = false; // meant for the start that did not happen
        return;
    }
    // With an interstitial ready, the game waits behind it: the ads manager starts it when the
    // player closes the ad, and until then the board keeps the game it has.
    AdMobManager* adMob = AdMobManager::getInstance();
    // The listener holds the waiting request, so without a listener the game starts at once.
    // skipSolvableToast keeps its value for the later start, which the listener makes with
    // allowInterstitial false; otherwise another loaded ad could postpone the game again.
    if (allowInterstitial &&
        plugins::PluginRegistry::getInstance()->getAds()->isAvailable(
            adMob->getInterstitialAdUnitId()) &&
        adMob->getListener() != nullptr) {
        // Both are set before the ad is shown, because its dismissal reads them.
        adMob->getListener()->pendingIndex = index;
        adMob->getListener()->pendingDeal = deal;
        adMob->showInterstitialAd();
        return;
    }
    // A step left over from an automatic finish would otherwise run autoComplete on the new game.
    if (boardHost) boardHost->getStepRunner()->stopActionByTag(kAutoCompleteActionTag);
    phase = GamePhase::Dealing;
    // Must come before resetScore, which writes into the history created here.
    resetUserActions();
    resetClock();
    resetSteps();
    resetScore();
    drawModeChanged = false;
    adMob->showBannerAd();
    adMob->requestBannerAds();
    if (boardHost) {
        hudChanged.emit();
        gameStarted.emit(GameStart{index, deal, index >= 0 && !skipSolvableToast});
    }
    // The flag serves a single start; the GameStart above has already read it.
    skipSolvableToast = false;
    incrementGamesCounter();
}

void GameManager::resetUserActions() {
    userActionManager = std::make_unique<UserActionManager>();
    // An undo of the old history can no longer finish.
    if (phase == GamePhase::Undoing) phase = GamePhase::Playing;
}

// Stopping changes the phase only while the finish runs, so a Dealing or Won set in the meantime
// stays.
void GameManager::setAutoCompleteRunning(bool running) {
    if (running) {
        phase = GamePhase::AutoCompleting;
        return;
    }
    if (phase == GamePhase::AutoCompleting) phase = GamePhase::Playing;
}

// Does nothing outside Dealing, so a deal that lands late cannot cut short an undo or the
// automatic finish.
void GameManager::dealFinished() {
    if (phase == GamePhase::Dealing) phase = GamePhase::Playing;
}

void GameManager::startClock() {
    // Removing the old timer first keeps a single one under the key when the clock is started
    // twice.
    stopClock();
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { onClockTick(); }, this, 1.0f, engine::Scheduler::kRepeatForever, 0.0f,
        false, kClockKey);
    timeRunning = true;
}

// time keeps its value, so a later startClock counts on from it; resetClock is what returns it to
// 0.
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
    hudChanged.emit();
}

void GameManager::addStep() {
    ++steps;
    hudChanged.emit();
}

int GameManager::getEndScore() const {
    return rules::Scoring::endScore(getScore(), time);
}

// Overwrites the score that getEndScore reads, so it must run once per game: 200 points at 120
// seconds become 800, and a second call would turn those into 6800.
void GameManager::calculateEndScore() {
    setScore(getEndScore());
}

int GameManager::saveAndGetHighScore() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    int stored = settings->getIntegerForKey(kHighScoreKey, kNoHighScore);
    // The sentinel is ruled out first, because 999999 would otherwise pass for a record that
    // ordinary scores cannot beat. A tie returns the stored value without writing.
    if (stored != kNoHighScore && stored >= getScore()) return stored;
    settings->setIntegerForKey(kHighScoreKey, getScore());
    return getScore();
}

int GameManager::getHighScore() const {
    return engine::UserDefault::getInstance()->getIntegerForKey(kHighScoreKey, getScore());
}

// Ask this before saveAndGetHighScore: once that has stored a new best, both values are equal and
// the answer is false.
bool GameManager::isCurrentScoreHighScore() const {
    int stored = engine::UserDefault::getInstance()->getIntegerForKey(kHighScoreKey, kNoHighScore);
    return stored == kNoHighScore || stored < getScore();
}

bool GameManager::winCheck() const {
    return boardHost && rules::Rules::isWon(getTable());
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

bool GameManager::canAutoComplete() const {
    if (!SettingsManager::getAutoCompleteEnabled()) return false;
    if (isAutoCompleteRunning() || !boardHost) return false;
    return rules::Rules::canAutoComplete(getTable());
}

// The caller enters AutoCompleting before the first step. With three cards left, moves come at
// about 0, 0.04 and 0.08 s, the call at 0.12 s finds none, and the finish ends near 0.37 s.
void GameManager::autoComplete() {
    assert(phase == GamePhase::AutoCompleting && "a step of the automatic finish outside it");
    // Without a board no further step can be scheduled, so the phase has to be left here.
    if (!boardHost) {
        setAutoCompleteRunning(false);
        return;
    }
    std::optional<rules::Move> step = rules::Rules::autoCompleteMove(getTable());
    if (!step) {
        scheduleOnBoard(kAutoCompleteEndDelay, &GameManager::endAutoComplete);
        return;
    }
    // The card flies home as a foundation's drop; the finish's steps are not undoable.
    Column* column = boardHost->getColumnsContainer()->getColumn(step->from);
    Card* top = column->getLastAvailableCard();
    boardHost->getSolutionPilesContainer()->getPile(step->to)->snapToPile(top);
    // Updates the rules table from which the next step picks its move; without this the same card
    // would be chosen again. It also precedes scoreChanged, so subscribers read the new score.
    userActionManager->getHistory().applyUnrecorded(*step, 1);
    scoreChanged();
    if (engine::Node* parent = top->getParent()) parent->reorderChild(top, kFlyingCardZOrder);
    column->removeWithoutAdditionalActions(top);
    scheduleOnBoard(kAutoCompleteStep, &GameManager::autoComplete);
}

// The phase is back to Playing before gameWon goes out, so a subscriber can set Won without it
// being overwritten here.
void GameManager::endAutoComplete() {
    setAutoCompleteRunning(false);
    if (boardHost && winCheck()) gameWon.emit();
}

// Needs a board host, which autoComplete has checked before it calls this. The tag is what lets
// startNewGame find and stop the pending step.
void GameManager::scheduleOnBoard(float delay, void (GameManager::*step)()) {
    engine::Action* action = boardHost->getStepRunner()->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay),
                                  engine::CallFunc::create([this, step] { (this->*step)(); })}));
    if (action) action->setTag(kAutoCompleteActionTag);
}

const char* toString(GamePhase phase) {
    switch (phase) {
    case GamePhase::Dealing:
        return "dealing";
    case GamePhase::Playing:
        return "playing";
    case GamePhase::Undoing:
        return "undoing";
    case GamePhase::AutoCompleting:
        return "autoCompleting";
    case GamePhase::Won:
        return "won";
    }
    // Reached only by a value outside the enum. The switch has no default label, so compilers can
    // warn when a new phase lacks a name.
    return "";
}
