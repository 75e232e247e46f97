// The board scene: set-up, routing of drops, the win screen, deals and re-layout.
#include "screens/GameBoard.h"

#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "cards/DealString.h"
#include "common/SoundManager.h"
#include "daily/DailyChallengeManager.h"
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
#include "screens/DailyChallengeScreen.h"
#include "screens/GameUI.h"
#include "screens/SettingsMenu.h"

#include "screens/WinScreen.h"
#include <cassert>

using engine::RefPtr;

namespace {
constexpr int kTurnedCardPoints = 5;

// The banner ad of the screen class, hidden while a menu covers the board. (The ads manager that
// is to keep the banner's state is not built yet; this calls the ads service directly.)
void setBannerShown(bool shown) {
    plugins::AdsService* ads = plugins::PluginRegistry::getInstance()->getAds();
    const char* unit = ResolutionUtils::getInstance()->isTablet() ? "tablet" : "phone";
    if (shown)
        ads->show(unit);
    else
        ads->hide(unit);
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
    GameManager* game = GameManager::getInstance();
    if (game->getGameBoard() == this) {
        game->setGameBoard(nullptr);
        game->setBoardHost(nullptr);
        CardUtils::setDailyChallengeBack(false);
    }
}

bool GameBoard::init() {
    GameManager* game = GameManager::getInstance();
    game->setGameBoard(this);
    game->setBoardHost(this);
    CardUtils::setDailyChallengeBack(gameType == GameType::kDailyChallenge);
    subscribeToGame();
    setupBackground();
    setupSeperators();
    setupGameElements();
    setupRectangleOverlay();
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

void GameBoard::setGameType(int type) {
    gameType = type;
    CardUtils::setDailyChallengeBack(type == GameType::kDailyChallenge);
}

void GameBoard::setupBackground() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    ResolutionUtils* layout = ResolutionUtils::getInstance();

    if (!background) {
        background = engine::Sprite::create("bg_fill.png");
        if (!background) background = engine::makeRef<engine::Sprite>();
        background->setAnchorPoint({0.5f, 1});
        addChild(background);
    }
    background->setPosition(origin.x + 0.5f * w, origin.y + h);
    engine::Size bg = background->getContentSize();
    if (bg.width > 0 && bg.height > 0) background->setScale(h > w ? h / bg.height : w / bg.width);

    if (!vignette) {
        vignette = engine::Sprite::create("bg_vignette.png");
        if (!vignette) vignette = engine::makeRef<engine::Sprite>();
        vignette->setAnchorPoint({0.5f, 1});
        addChild(vignette);
    }
    vignette->setPosition(0.5f * w, h);
    vignette->setScale(1);
    layout->setVignetteScaling({1, 1});
    engine::Size vg = vignette->getContentSize();
    if (vg.width <= 0 || vg.height <= 0) return;
    if (layout->isTablet() && layout->isAndroid()) {
        float s = w > h ? w / vg.width : h / vg.height;
        vignette->setScale(s);
        layout->setVignetteScaling({s, s});
    } else if (!layout->isTablet()) {
        vignette->setScale(w / vg.width, h / vg.height);
        layout->setVignetteScaling({w / vg.width, h / vg.height});
    }
}

void GameBoard::setupSeperators() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float w = visible.width, h = visible.height;
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    if (layout->isTablet() || layout->isPortrait()) {
        if (leftPanel) leftPanel->setVisible(false);
        if (rightPanel) rightPanel->setVisible(false);
        return;
    }
    if (!leftPanel) {
        leftPanel = engine::LayerColor::create({0, 0, 0, 30});
        leftPanel->setAnchorPoint({0, 0});
        leftPanel->setIgnoreAnchorPointForPosition(false);
        addChild(leftPanel);
        leftSeperator = engine::Sprite::create("bg_seperator_phone.png");
        if (leftSeperator) {
            leftSeperator->setAnchorPoint({1, 0.5f});
            leftPanel->addChild(leftSeperator);
        }
    }
    leftPanel->setContentSize({220, h});
    leftPanel->setVisible(true);
    if (leftSeperator) {
        leftSeperator->setScale(1, h);
        leftSeperator->setPosition(220, 0.5f * h);
    }
    if (!rightPanel) {
        rightPanel = engine::LayerColor::create({0, 0, 0, 0});
        rightPanel->setAnchorPoint({1, 0});
        rightPanel->setIgnoreAnchorPointForPosition(false);
        rightPanel->setOpacity(15);
        rightPanel->setContentSize({220, h});
        addChild(rightPanel);
        rightSeperator = engine::Sprite::create("bg_seperator_phone.png");
        if (rightSeperator) {
            rightSeperator->setAnchorPoint({1, 0.5f});
            rightPanel->addChild(rightSeperator);
        }
    }
    rightPanel->setContentSize({220, h});
    rightPanel->setPosition(w, 0);
    rightPanel->setVisible(true);
    if (rightSeperator) {
        rightSeperator->setPosition(0, 0.5f * h);
        rightSeperator->setScale(-1, h);
    }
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

void GameBoard::setupRectangleOverlay() {
    if (topOverlay) {
        topOverlay->removeFromParent();
        topOverlay = nullptr;
    }
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    if (layout->shouldUseAlternativeLayout()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float cardHeight = layout->getCardSize().height;
    int height =
        int((visible.height - layout->getTopMargin()) + 0.5f * cardHeight + 0.03f * cardHeight);
    topOverlay = engine::LayerColor::create({0, 0, 0, 38}, visible.width, float(height));
    topOverlay->setPosition(origin.x, origin.y + visible.height - float(height));
    addChild(topOverlay);
}

void GameBoard::setupUI() {
    gameUI = GameUI::create();
    addChild(gameUI, 99);
}

void GameBoard::setupScreens() {
    winScreen = WinScreen::create();
    dailyChallengeScreen = DailyChallengeScreen::create();
}

void GameBoard::updateUI() {
    if (gameUI) gameUI->updateUI();
}

bool GameBoard::dropCard(Card* card, std::unique_ptr<UserAction> action, bool isDrag) {
    if (!card || !action) return false;
    int count = -1;
    for (const auto& pile : foundations->getPiles()) {
        if (!pile->dropCard(card, isDrag)) continue;
        action->destinationSolutionPile = pile.get();
        action->destinationType = SOLUTION;
        action->destinationIndex = pile->getColumnIndex();
        count = int(pile->getCardCount());
        break;
    }
    if (count < 0) {
        for (const auto& column : columns->getColumns()) {
            if (!column->dropCard(card, isDrag)) continue;
            action->destinationIndex = column->getColumnIndex();
            action->destinationColumn = column.get();
            action->destinationType = COLUMN;
            count = int(column->getCardCount());
            break;
        }
    }
    if (count < 0) {
        sendBack({card});
        return false;
    }
    action->destinationCardIndex = count - 1;
    registerDrop(std::move(action));
    return true;
}

bool GameBoard::dropCards(const std::vector<Card*>& cards, std::unique_ptr<UserAction> action,
                          bool isDrag) {
    if (cards.empty() || !action) return false;
    for (const auto& column : columns->getColumns()) {
        int before = int(column->getCardCount());
        if (!column->dropCards(cards, isDrag)) continue;
        action->destinationType = COLUMN;
        action->destinationIndex = column->getColumnIndex();
        action->destinationColumn = column.get();
        action->destinationCardIndex = before - 1;
        registerDrop(std::move(action));
        return true;
    }
    sendBack(cards);
    return false;
}

void GameBoard::registerDrop(std::unique_ptr<UserAction> action) {
    GameManager* game = GameManager::getInstance();
    game->getUserActionManager()->registerUserAction(std::move(action));
    if (game->winCheck()) openWinScreen();
}

void GameBoard::sendBack(const std::vector<Card*>& cards) {
    for (Card* card : cards) {
        card->loadZIndex();
        card->moveToLastPosition();
    }
}

void GameBoard::recordMove(std::unique_ptr<UserAction> action) {
    if (UserActionManager* history = GameManager::getInstance()->getUserActionManager())
        history->registerUserAction(std::move(action));
}

void GameBoard::cardTurnedUp() {
    GameManager::getInstance()->addPoints(kTurnedCardPoints);
}

void GameBoard::columnMoveEnded() {
    GameManager* game = GameManager::getInstance();
    if (!game->canAutoComplete()) return;
    game->setAutoCompleteRunning(true);
    game->autoComplete();
}

void GameBoard::stockRecycled(int drawCount) {
    GameManager::getInstance()->removePointsDeckFlip(drawCount);
}

void GameBoard::firstMoveMade() {
    GameManager* game = GameManager::getInstance();
    if (!game->isTimeRunning()) game->startClock();
    game->dealFinished();
}

void GameBoard::columnDealt() {
    for (const auto& column : columns->getColumns())
        if (!column->isDealt()) return;
    GameManager::getInstance()->dealFinished();
}

bool GameBoard::mayTakeInput(PileInput input) const {
    GamePhase phase = GameManager::getInstance()->getPhase();
    switch (input) {
    case PileInput::CardTouch:
        return phase != GamePhase::AutoCompleting;
    case PileInput::StockTap:
        return phase != GamePhase::Undoing;
    }
    return false;
}

void GameBoard::openWinScreen() {
    GameManager* game = GameManager::getInstance();
    // One win per game: a second report of it would score the end score again.
    if (game->getPhase() == GamePhase::Won) return;
    // A won daily challenge is stored first; the win screen keeps the running total from the best
    // result stored before this win.
    Score previous;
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
    screenOpen = true;
}

void GameBoard::closeWinScreen() {
    screenOpen = false;
    winScreen->removeFromParent();
    for (const auto& child : cardLayer->getChildren())
        if (child->getTag() == Card::kTag) child->unscheduleUpdate();
    winTrailLayer->removeAllChildren();
    GameManager::getInstance()->startNewGame(DealRequest::kRandomDeal, "",
                                             gameType == GameType::kRegular);
    winScreen->closeWinScreen();
}

void GameBoard::closeWinScreenToCalendar() {
    // The calendar opens on the month of the challenge just won, with its day selected; the next
    // game starts beneath it.
    openDailyChallengeScreen(true);
    closeWinScreen();
}

void GameBoard::openSettingsScreen() {
    settingsMenu = SettingsMenu::create();
    settingsMenu->show();
    addChild(settingsMenu, kScreenZOrder);
    setBannerShown(false);
    screenOpen = true;
}

void GameBoard::closeSettingsScreen() {
    if (!isSettingsMenuOpen()) return;
    settingsMenu->hide();
    screenOpen = false;
    setBannerShown(true);
}

bool GameBoard::isSettingsMenuOpen() const {
    return settingsMenu && settingsMenu->isOpen() && settingsMenu->getParent() == this;
}

void GameBoard::openDailyChallengeScreen(bool openedAfterWin) {
    // After a win the calendar shows the challenge just won, however it was started.
    if (openedAfterWin) dailyChallengeScreen->setCurrentChallengeIndex(challengeIndex);
    dailyChallengeScreen->show(openedAfterWin);
    if (dailyChallengeScreen->getParent() != this) addChild(dailyChallengeScreen, kScreenZOrder);
    setBannerShown(false);
    calendarShown = true;
}

void GameBoard::closeDailyChallengeScreen() {
    if (!calendarShown) return;
    dailyChallengeScreen->hide();
    calendarShown = false;
    setBannerShown(true);
}

void GameBoard::resetGame() {
    releaseHeldCards();
    setGameType(GameType::kRegular);
    winScreen->setGameType(GameType::kRegular);
    columns->reset();
    foundations->reset();
    deck->reset();
    deck->updateDeckBack();
    dealString = DealString::fromStock(deck->getStockCards());
    columns->addCardsToColumns();
}

void GameBoard::resetGame(bool) {
    releaseHeldCards();
    setGameType(GameType::kRegular);
    winScreen->setGameType(GameType::kRegular);
    dealFromString(dealString, false);
}

void GameBoard::resetGame(int index, const std::string& deal) {
    assert(DealString::isValidDeal(deal) && "the game manager lets only valid deals through");
    releaseHeldCards();
    challengeIndex = index;
    setGameType(GameType::kDailyChallenge);
    winScreen->setGameType(GameType::kDailyChallenge);
    SoundManager::playShuffleSound();
    dealFromString(deal, true);
}

void GameBoard::releaseHeldCards() {
    deck->releaseTouch();
    for (const auto& column : columns->getColumns())
        column->releaseTouch();
    for (const auto& pile : foundations->getPiles())
        pile->releaseTouch();
}

void GameBoard::dealFromString(const std::string& deal, bool layoutOrder) {
    columns->clearColumns();
    foundations->clearPiles();
    deck->clearAllCards();
    deck->updateDeckBack();
    deck->clearDiscardedCards();
    std::vector<int> order;
    if (layoutOrder) {
        order = DealString::layoutOrderPairs(deal.size());
    } else {
        for (int k = 0; k < int(deal.size() / 2); ++k)
            order.push_back(k);
    }
    std::vector<RefPtr<Card>> cards;
    for (int pair : order) {
        CardTypes type = CardUtils::getTypeByChar(deal[size_t(2 * pair + 1)]);
        cards.push_back(Card::create(CardUtils::getValueByChar(deal[size_t(2 * pair)]), type,
                                     CardUtils::getColorByType(type)));
    }
    deck->replaceCards(std::move(cards));
    columns->addCardsToColumns();
}

void GameBoard::applicationScreenSizeChanged() {
    setupBackground();
    setupSeperators();
    deck->applicationScreenSizeChanged();
    columns->applicationScreenSizeChanged();
    foundations->applicationScreenSizeChanged();
    if (winScreen->getParent()) winScreen->applicationScreenSizeChanged();
    if (isSettingsMenuOpen()) settingsMenu->applicationScreenSizeChanged();
    if (calendarShown) dailyChallengeScreen->applicationScreenSizeChanged();
    setupRectangleOverlay();
    if (gameUI) gameUI->applicationScreenSizeChanged();
    // The banner ad follows when it exists.
}
