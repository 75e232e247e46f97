// The board scene: set-up, the screens over the game, deals and re-layout. Its half as the
// piles' host is in GameBoardPiles.cpp, the backdrop in BoardBackground.
#include "screens/GameBoard.h"

#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "common/SoundManager.h"
#include "daily/DailyChallengeManager.h"
#include "game/AdMobManager.h"
#include "game/GameManager.h"
#include "layout/ResolutionUtils.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "piles/UserAction.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlatformServices.h"
#include "platform/plugins/PluginRegistry.h"
#include "rules/DealString.h"
#include "screens/DailyChallengeScreen.h"
#include "screens/GameUI.h"
#include "screens/SettingsMenu.h"

#include "screens/WinScreen.h"
#include <cassert>

using engine::RefPtr;

namespace {

// The banner ad, hidden while a screen covers the board; the ads manager keeps the mark that
// blocks it (full-screen screen or calendar) so that a banner loading meanwhile stays hidden.
void setFullScreenOpen(bool open) {
    AdMobManager* ads = AdMobManager::getInstance();
    if (open) {
        ads->hideBannerAd();
        ads->setFullScreenOpen(true);
    } else {
        // The mark is cleared before the banner is asked for, since a standing mark would keep it
        // hidden.
        ads->setFullScreenOpen(false);
        ads->showBannerAd();
    }
}

void setCalendarOpen(bool open) {
    // The calendar has a mark of its own, so the win screen can give up its mark while the open
    // calendar goes on hiding the banner.
    AdMobManager* ads = AdMobManager::getInstance();
    if (open) {
        ads->hideBannerAd();
        ads->setCalendarOpen(true);
    } else {
        ads->setCalendarOpen(false);
        ads->showBannerAd();
    }
}
} // namespace

engine::RefPtr<engine::Scene> GameBoard::createScene() {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<GameBoard> board = create();
    if (!board) return scene;
    board->setName("GameBoard");
    scene->addChild(board);
    return scene;
}

engine::RefPtr<GameBoard> GameBoard::create() {
    RefPtr<GameBoard> board = engine::makeRef<GameBoard>();
    if (!board->init()) return nullptr;
    return board;
}

GameBoard::GameBoard() = default;

GameBoard::~GameBoard() {
    // Cards and piles go with the board: nothing of theirs may run afterwards.
    if (cardLayer) cardLayer->cleanup();
    // Another board may have registered itself by now; its entries in the game manager and its
    // card back must then be left alone.
    GameManager* game = GameManager::getInstance();
    if (game->getGameBoard() == this) {
        game->setGameBoard(nullptr);
        game->setBoardHost(nullptr);
        CardUtils::setDailyChallengeBack(false);
    }
}

// The board registers and subscribes first and asks for the first deal last. That deal comes back
// through gameStarted to onGameStarted, which uses the piles and the win screen without checking
// them, so both must exist by then.
bool GameBoard::init() {
    GameManager* game = GameManager::getInstance();
    game->setGameBoard(this);
    game->setBoardHost(this);
    CardUtils::setDailyChallengeBack(gameType == GameType::kDailyChallenge);
    subscribeToGame();
    backdrop.layoutFelt();
    setupGameElements();
    backdrop.layoutTopBand();
    setupUI();
    setupScreens();
    game->startNewGame(DealRequest::kRandomDeal, "", false);
    return true;
}

void GameBoard::subscribeToGame() {
    GameManager* game = GameManager::getInstance();
    startSubscription =
        game->gameStarted.subscribe([this](const GameStart& start) { onGameStarted(start); });
    winSubscription = game->gameWon.subscribe([this] { openWinScreen(); });
}

// Two special index values ask for a random deal or for the same deal again; any other index is
// taken as a daily challenge and comes with its deal string. Each case has its own resetGame
// overload.
void GameBoard::onGameStarted(const GameStart& start) {
    if (start.index == DealRequest::kRandomDeal) {
        resetGame();
        return;
    }
    if (start.index == DealRequest::kSameDeal) {
        resetGame(true);
        return;
    }
    if (start.showSolvableToast && gameUI) gameUI->showToast();
    resetGame(start.index, start.deal);
}

// The card back is a setting of CardUtils, outside the board, so it is set along with the type.
// Each resetGame calls this before it deals.
void GameBoard::setGameType(int type) {
    gameType = type;
    CardUtils::setDailyChallengeBack(type == GameType::kDailyChallenge);
}

void GameBoard::setupGameElements() {
    cardLayer = engine::Node::create();
    deck = std::make_unique<Deck>(cardLayer.get());
    columns = std::make_unique<ColumnsContainer>(cardLayer.get());
    foundations = std::make_unique<SolutionPilesContainer>(cardLayer.get());
    deck->setHost(this);
    columns->setHost(this);
    foundations->setHost(this);
    addChild(cardLayer, 1);
    winTrailLayer = engine::Node::create();
    winTrailLayer->setName(Card::kWinTrailLayerName);
    addChild(winTrailLayer, 1);
}

void GameBoard::setupUI() {
    gameUI = GameUI::create();
    addChild(gameUI, 99);
}

// Both screens are made once and put in the tree only when opened, whereas the settings menu is
// made anew at each opening.
void GameBoard::setupScreens() {
    winScreen = WinScreen::create();
    dailyChallengeScreen = DailyChallengeScreen::create();
}

void GameBoard::updateUI() {
    if (gameUI) gameUI->updateUI();
}

void GameBoard::openWinScreen() {
    GameManager* game = GameManager::getInstance();
    // One win per game: a second report of it would score the end score again.
    if (game->getPhase() == GamePhase::Won) return;
    // A won daily challenge is stored first; the win screen keeps the running total from the best
    // result stored before this win.
    Score previous;
    // The type is tested besides the index because a random deal leaves the last challenge's index
    // in place. In a regular game previous stays a default Score.
    if (gameType == GameType::kDailyChallenge && challengeIndex != -1)
        previous = DailyChallengeManager::setCompletedChallenge(
            challengeIndex, game->getEndScore(), game->getSteps(), game->getTime(), false);
    updateUI();
    SoundManager::playWinSound();
    game->setPhase(GamePhase::Won);
    game->stopClock();
    for (const auto& pile : foundations->getPiles())
        if (Card* top = pile->getLastAvailableCard()) top->startWinAnimation();
    if (!winScreen->getParent()) addChild(winScreen, kScreenZOrder);
    winScreen->setupWinScreen(previous);
    setFullScreenOpen(true);
    screenOpen = true;
}

void GameBoard::closeWinScreen() {
    screenOpen = false;
    setFullScreenOpen(false);
    winScreen->removeFromParent();
    for (const auto& child : cardLayer->getChildren())
        if (child->getTag() == Card::kTag) child->unscheduleUpdate();
    winTrailLayer->removeAllChildren();
    // The type is read before the new deal sets it to regular: the last argument is true after a
    // regular game and false after a challenge.
    GameManager::getInstance()->startNewGame(DealRequest::kRandomDeal, "",
                                             gameType == GameType::kRegular);
    winScreen->closeWinScreen();
}

void GameBoard::closeWinScreenToCalendar() {
    // The calendar opens on the month of the challenge just won, with its day selected; the next
    // game starts beneath it.
    openDailyChallengeScreen(true);
    // Comes second so that the calendar's mark is already set when closing the win screen asks for
    // the banner; the other way round the banner could show beneath the opening calendar.
    closeWinScreen();
}

void GameBoard::openSettingsScreen() {
    settingsMenu = SettingsMenu::create();
    settingsMenu->show();
    addChild(settingsMenu, kScreenZOrder);
    setFullScreenOpen(true);
    screenOpen = true;
}

void GameBoard::closeSettingsScreen() {
    if (!isSettingsMenuOpen()) return;
    settingsMenu->hide();
    screenOpen = false;
    setFullScreenOpen(false);
}

// The pointer is kept after a close, so the menu's own state and its parent have to be asked as
// well.
bool GameBoard::isSettingsMenuOpen() const {
    return settingsMenu && settingsMenu->isOpen() && settingsMenu->getParent() == this;
}

void GameBoard::openDailyChallengeScreen(bool openedAfterWin) {
    // After a win the calendar shows the challenge just won, however it was started.
    if (openedAfterWin) dailyChallengeScreen->setCurrentChallengeIndex(challengeIndex);
    dailyChallengeScreen->show(openedAfterWin);
    // While an earlier close is still fading, the screen is still a child of the board and must
    // not be added twice.
    if (dailyChallengeScreen->getParent() != this) addChild(dailyChallengeScreen, kScreenZOrder);
    setCalendarOpen(true);
    calendarShown = true;
}

// Reached from the calendar's close button and when a challenge is started from it. calendarShown
// is cleared at once, though the screen stays in the tree until its fade ends, so a second call
// does nothing.
void GameBoard::closeDailyChallengeScreen() {
    if (!calendarShown) return;
    dailyChallengeScreen->hide();
    calendarShown = false;
    setCalendarOpen(false);
}

void GameBoard::resetGame() {
    releaseHeldCards();
    setGameType(GameType::kRegular);
    winScreen->setGameType(GameType::kRegular);
    columns->reset();
    foundations->reset();
    deck->reset();
    deck->updateDeckBack();
    dealStock();
}

// Deals the last stock again from dealString; the parameter only picks this overload. A repeated
// challenge is played as a regular game, so its win is not stored as a completed day.
void GameBoard::resetGame(bool) {
    releaseHeldCards();
    setGameType(GameType::kRegular);
    winScreen->setGameType(GameType::kRegular);
    dealFromString(dealString, false);
}

void GameBoard::resetGame(int index, const std::string& deal) {
    assert(rules::DealString::isValidDeal(deal) &&
           "the game manager lets only valid deals through");
    releaseHeldCards();
    challengeIndex = index;
    setGameType(GameType::kDailyChallenge);
    winScreen->setGameType(GameType::kDailyChallenge);
    SoundManager::playShuffleSound();
    dealFromString(deal, true);
}

// Each resetGame calls this before it touches the piles, so that none still holds a dragged card
// when the cards are replaced.
void GameBoard::releaseHeldCards() {
    deck->releaseTouch();
    for (const auto& column : columns->getColumns())
        column->releaseTouch();
    for (const auto& pile : foundations->getPiles())
        pile->releaseTouch();
}

// A challenge's string is in layout order, while dealString, written by dealStock, is in deck
// order; toStock turns either into a stock. With the wrong flag the same string would give another
// deal. The old cards leave all the piles before the new ones are made.
void GameBoard::dealFromString(const std::string& deal, bool layoutOrder) {
    columns->clearColumns();
    foundations->clearPiles();
    deck->clearAllCards();
    deck->updateDeckBack();
    std::vector<RefPtr<Card>> cards;
    using Order = rules::DealString::Order;
    for (const rules::Card& card :
         rules::DealString::toStock(deal, layoutOrder ? Order::Layout : Order::Deck))
        cards.push_back(Card::create(card.value, card.suit, CardUtils::getColorByType(card.suit)));
    deck->replaceCards(std::move(cards));
    dealStock();
}

// The common end of every deal. The stock is read before any card moves to the columns, the string
// for a repeat is written from it, and the user action manager starts from a table dealt from the
// same cards. The string has to be written before stock is moved into that table.
void GameBoard::dealStock() {
    std::vector<rules::Card> stock;
    for (Card* card : deck->getStockCards())
        stock.push_back(card->identity());
    dealString = rules::DealString::fromStock(stock);
    GameManager::getInstance()->getUserActionManager()->startFrom(
        rules::Table::deal(std::move(stock)));
    columns->addCardsToColumns();
}

void GameBoard::applicationScreenSizeChanged() {
    backdrop.layoutFelt();
    deck->applicationScreenSizeChanged();
    columns->applicationScreenSizeChanged();
    foundations->applicationScreenSizeChanged();
    if (winScreen->getParent()) winScreen->applicationScreenSizeChanged();
    if (isSettingsMenuOpen()) settingsMenu->applicationScreenSizeChanged();
    // The flag is asked, not the parent: a calendar that is fading out is still in the tree but
    // needs no new layout, as its next opening rebuilds it.
    if (calendarShown) dailyChallengeScreen->applicationScreenSizeChanged();
    backdrop.layoutTopBand();
    if (gameUI) gameUI->applicationScreenSizeChanged();
    // The banner of the new size: hidden, loaded again and shown (unless a screen covers it).
    AdMobManager* ads = AdMobManager::getInstance();
    ads->hideBannerAd();
    ads->requestBannerAds();
    ads->showBannerAd();
}
