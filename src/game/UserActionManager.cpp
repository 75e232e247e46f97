// Move history: registering and scoring moves, and undoing them with the cards flying home.
#include "game/UserActionManager.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "cards/DefaultCardBehaviour.h"
#include "cards/InColumnCardBehaviour.h"
#include "cards/InSolutionPileCardBehaviour.h"
#include "game/BoardHost.h"
#include "game/GameManager.h"
#include "layout/ResolutionUtils.h"
#include "piles/Column.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPile.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Log.h"
#include "platform/plugins/PluginRegistry.h"
#include "settings/SettingsManager.h"

#include <algorithm>

using engine::RefPtr;

namespace {
constexpr int kFlyingCardZOrder = 999;
constexpr float kUndoMove = CardTiming::kMove;
constexpr float kTurnWait = CardTiming::kTurnWait;
// Undo is possible again once a card taken back from a foundation, or the stock turned back by
// an undone recycle, has landed.
constexpr float kSettleWait = CardTiming::kMove;

BoardHost* board() {
    return GameManager::getInstance()->getBoardHost();
}

engine::Node* cardLayer() {
    BoardHost* host = board();
    return host ? host->getCardLayer() : nullptr;
}
} // namespace

UserActionManager::UserActionManager() : lifetime(std::make_shared<UserActionManager*>(this)) {}

UserActionManager::~UserActionManager() = default;

void UserActionManager::registerUserAction(std::unique_ptr<UserAction> action) {
    if (!action) return;
    GameManager* game = GameManager::getInstance();
    game->addStep();
    std::optional<rules::Move> move = action->toMove();
    bool kept = move && history.apply(*move, SettingsManager::getThreeCardMode() ? 3 : 1);
    if (move && !kept)
        engine::log("move history: the rules refuse %s on %s", rules::toString(*move).c_str(),
                    history.table().print().c_str());
    actions.push_back(std::move(action));
    applied.push_back(kept);
    game->scoreChanged();
}

std::vector<int> UserActionManager::getSolutionPenalties() const {
    std::vector<int> added;
    for (const rules::Move& move : history.moves())
        if (move.kind == rules::MoveKind::FoundationToColumn) added.push_back(-move.charge);
    return added;
}

void UserActionManager::undoLastUserAction() {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent("USER_ACTIONS", "undoClicked",
                                                                     "User clicked on Undo", 0);
    GameManager* game = GameManager::getInstance();
    // The automatic finish moves cards without records: nothing may be undone under it.
    if (movingCardGuard() || actions.empty() || doingUndo() || game->isAutoCompleteRunning())
        return;
    if (!board()) return;
    disallowUndo();
    game->addStep();
    currentAction = actions.back().get();
    // The table goes back first, with the points; then the sprites follow the move undone.
    std::optional<rules::Move> undone;
    if (applied.back()) undone = history.undo(SettingsManager::getThreeCardMode());
    game->scoreChanged();
    if (undone)
        showUndone(*undone);
    else
        allowUndo(0); // a record the rules refused changed nothing on the table
    clearLastUserAction();
}

void UserActionManager::showUndone(const rules::Move& move) {
    using rules::MoveKind;
    switch (move.kind) {
    case MoveKind::ColumnToColumn:
    case MoveKind::ColumnToFoundation:
        doDefaultUndoAnimation(logicFromColumn() ? kUndoMove : 0);
        return;
    case MoveKind::FoundationToColumn:
    case MoveKind::FoundationToFoundation:
        logicFromSolutionToSolution();
        return;
    case MoveKind::WasteToColumn:
        logicFromDeckToColumn();
        doDefaultUndoAnimation(0);
        return;
    case MoveKind::WasteToFoundation:
        logicFromDeckToSolutionPile();
        doDefaultUndoAnimation(0);
        return;
    case MoveKind::Draw:
        logicFromDeckToDeck(false);
        doDefaultUndoAnimation(0);
        return;
    case MoveKind::Recycle:
        board()->getDeck()->addDeckCardsToDiscardedCards();
        allowUndo(kSettleWait);
        logicFromDeckToDeck(true);
        doDefaultUndoAnimation(0);
        return;
    }
}

bool UserActionManager::logicFromColumn() {
    BoardHost* gameBoard = board();
    Column* source = gameBoard->getColumnsContainer()->getColumn(currentAction->sourceIndex);
    if (!source) return false;
    int b = currentAction->sourceCardIndex;
    bool turned = false;
    Card* below = source->getCardAt(b - 1);
    if (below && !currentAction->underCardWasFlipped && below->isCardFlipped()) {
        below->flipCard();
        turned = true;
    }
    for (size_t i = 0; i < currentAction->cards.size(); ++i) {
        Card* card = currentAction->cards[i];
        int index = b + int(i);
        source->addCardAt(index, card);
        card->setCardBehaviour(std::make_unique<InColumnCardBehaviour>());
        card->setShadow(TOP);
        card->setShadow(BOTTOM);
        card->removeShadow(LEFT);
    }
    for (size_t i = 0; i < currentAction->cards.size(); ++i)
        currentAction->cards[i]->setLastPosition(source->getCardPosition(b + int(i)));
    source->updateCardZOrder();
    source->updateCardShadows();

    if (currentAction->destinationType == COLUMN) {
        if (Column* destination = currentAction->destinationColumn) {
            for (size_t i = 0; i < currentAction->cards.size(); ++i)
                destination->removeCardAt(int(destination->getCardCount()) - 1);
            destination->updateShadow();
            destination->updateCardZOrder();
        }
    } else if (currentAction->destinationType == SOLUTION) {
        if (SolutionPile* destination = currentAction->destinationSolutionPile)
            destination->removeCardAt(int(destination->getCardCount()) - 1);
    }
    source->getCardBack()->runAction(
        engine::Sequence::create({engine::DelayTime::create(CardTiming::kSlowShadowRedraw),
                                  engine::CallFunc::create([source] { source->updateShadow(); })}));
    // Back at their column's z-orders once they have landed.
    float landed = kUndoMove + (turned ? kTurnWait : 0);
    runLater(landed, [source] { source->updateCardZOrder(); });
    return turned;
}

void UserActionManager::logicFromSolutionToSolution() {
    BoardHost* gameBoard = board();
    if (currentAction->cards.empty()) {
        allowUndo(0);
        return;
    }
    Card* card = currentAction->cards.front();
    card->setLastPosition(
        ResolutionUtils::getInstance()->getSolutionPilePosition(currentAction->sourceIndex));
    if (currentAction->destinationType == SOLUTION) {
        SolutionPile* pile =
            gameBoard->getSolutionPilesContainer()->getPile(currentAction->destinationIndex);
        if (pile) pile->removeCardAt(int(pile->getCardCount()) - 1);
    } else {
        Column* column =
            gameBoard->getColumnsContainer()->getColumn(currentAction->destinationIndex);
        if (column) {
            column->removeCardAt(int(column->getCardCount()) - 1);
            column->updateShadow();
        }
    }
    SolutionPile* source =
        gameBoard->getSolutionPilesContainer()->getPile(currentAction->sourceIndex);
    card->setCardBehaviour(std::make_unique<InSolutionPileCardBehaviour>(
        currentAction->sourceIndex,
        source ? engine::RefPtr<engine::Node>(source->getCardBack()) : nullptr));
    doSolutionUndoAnimation();
}

void UserActionManager::doSolutionUndoAnimation() {
    Card* card = currentAction->cards.front();
    SolutionPile* pile = board()->getSolutionPilesContainer()->getPile(currentAction->sourceIndex);
    if (pile) pile->snapToPile(card);
    setLastZIndex(card);
    allowUndo(kSettleWait);
}

void UserActionManager::logicFromDeckToColumn() {
    if (currentAction->cards.empty()) return;
    Card* card = currentAction->cards.front();
    Deck* deck = board()->getDeck();
    deck->revertCard(card);
    if (Column* column = currentAction->destinationColumn) {
        column->removeCardAt(currentAction->destinationCardIndex);
        column->updateCardZOrder();
        column->updateShadow();
    }
    card->removeShadow(TOP);
    card->removeShadow(BOTTOM);
    card->setLastPosition(ResolutionUtils::getInstance()->getDeckAvailableCardsPosition(0));
    card->setCardBehaviour(std::make_unique<DefaultCardBehaviour>());
    runLater(kUndoMove, [deck] { deck->updateShownZOrder(); });
}

void UserActionManager::logicFromDeckToSolutionPile() {
    if (currentAction->cards.empty()) return;
    Card* card = currentAction->cards.front();
    Deck* deck = board()->getDeck();
    deck->revertCard(card);
    if (SolutionPile* pile = currentAction->destinationSolutionPile)
        pile->removeCardAt(currentAction->destinationCardIndex);
    card->setLastPosition(ResolutionUtils::getInstance()->getDeckAvailableCardsPosition(0));
    card->setCardBehaviour(std::make_unique<DefaultCardBehaviour>());
    runLater(kUndoMove, [deck] { deck->updateShownZOrder(); });
}

void UserActionManager::logicFromDeckToDeck(bool recycle) {
    Deck* deck = board()->getDeck();
    if (recycle) {
        deck->getCardBack()->setVisible(false);
        for (size_t fan = 1; fan <= rules::Table::kShownWaste; ++fan)
            deck->pushLastDiscardedCard(fan);
        return;
    }
    const std::vector<Card*>& drawn = currentAction->cards;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Card* card = *it;
        deck->addCard(card);
        deck->takeBackTopCard();
        deck->pushLastDiscardedCard(rules::Table::kShownWaste);
        card->setLastPosition(ResolutionUtils::getInstance()->getDeckPosition());
        card->setFlipState(true);
        card->removeAllShadows();
        card->flipCard();
        // The stock draws its own back: the card leaves the layer once it is there, unless it
        // has been turned again meanwhile. This outlives the history (a new game may start
        // meanwhile): the stock, whose card it is, lives as long as the layer that runs it.
        RefPtr<Card> kept(card);
        board()->getCardLayer()->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kUndoMove), engine::CallFunc::create([deck, kept] {
                 const std::vector<Card*>& stock = deck->getStockCards();
                 if (std::find(stock.begin(), stock.end(), kept.get()) != stock.end())
                     kept->removeFromParent();
             })}));
    }
}

void UserActionManager::doDefaultUndoAnimation(float delay) {
    float total = kUndoMove;
    for (Card* card : currentAction->cards) {
        if (delay > 0) {
            card->delayedMoveToPosition(kUndoMove, card->getLastPosition(), kTurnWait);
            // Looks like one wait per card although the cards wait together; the extra waits
            // are intended: undo stays off a little longer the longer the run taken back.
            total += kTurnWait;
        } else {
            card->moveToPosition(kUndoMove, card->getLastPosition());
        }
        setLastZIndex(card);
    }
    allowUndo(total);
}

bool UserActionManager::doingUndo() const {
    return GameManager::getInstance()->getPhase() == GamePhase::Undoing;
}

void UserActionManager::disallowUndo() {
    GameManager::getInstance()->setPhase(GamePhase::Undoing);
}

void UserActionManager::allowUndo(float delay) {
    auto reEnable = [] {
        GameManager* game = GameManager::getInstance();
        if (game->getPhase() == GamePhase::Undoing) game->setPhase(GamePhase::Playing);
    };
    if (delay <= 0) {
        reEnable();
        return;
    }
    runLater(delay, reEnable);
}

void UserActionManager::runLater(float delay, std::function<void()> call) {
    engine::Node* layer = cardLayer();
    if (!layer) {
        call();
        return;
    }
    std::weak_ptr<UserActionManager*> alive = lifetime;
    layer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([alive, call] {
             if (!alive.expired()) call();
         })}));
}

bool UserActionManager::movingCardGuard() const {
    BoardHost* gameBoard = board();
    if (!gameBoard) return false;
    for (const auto& child : gameBoard->getCardLayer()->getChildren()) {
        if (child->getTag() == Card::kTag && child->getNumberOfRunningActions() > 0) return true;
    }
    return gameBoard->getDeck()->hasAnimatedCard();
}

void UserActionManager::clearLastUserAction() {
    if (actions.empty()) return;
    actions.pop_back(); // deletes the record; currentAction pointed to it
    applied.pop_back();
    currentAction = nullptr;
}

void UserActionManager::setLastZIndex(Card* card) {
    if (!card || !card->getParent()) return;
    card->setLocalZOrder(kFlyingCardZOrder);
    card->getParent()->reorderChild(card, kFlyingCardZOrder);
}
