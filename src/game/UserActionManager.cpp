// Move history: registering and scoring moves, and undoing them with the cards flying home.
#include "game/UserActionManager.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "cards/DefaultCardBehaviour.h"
#include "cards/InColumnCardBehaviour.h"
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

// A pile of the board, with the sprites it draws and the cards the table puts there.
struct Place {
    enum class Kind { Stock, Waste, Column, Foundation };
    Kind kind = Kind::Stock;
    int index = 0;
    BaseCardContainer* pile = nullptr;
    std::vector<Card*> drawn;
    std::vector<rules::Card> held;
};

std::vector<Place> placesOf(BoardHost* host, const rules::Table& table) {
    using Kind = Place::Kind;
    Deck* deck = host->getDeck();
    std::vector<Place> places{{Kind::Stock, 0, deck, deck->getStockCards(), table.stock},
                              {Kind::Waste, 0, deck, deck->getWasteCards(), table.waste}};
    for (int k = 0; k < rules::Table::kColumns; ++k) {
        Column* column = host->getColumnsContainer()->getColumn(k);
        places.push_back(
            {Kind::Column, k, column, column->getCards(), table.columns[size_t(k)].cards});
    }
    for (int k = 0; k < rules::Table::kFoundations; ++k) {
        SolutionPile* pile = host->getSolutionPilesContainer()->getPile(k);
        places.push_back(
            {Kind::Foundation, k, pile, pile->getCards(), table.foundations[size_t(k)]});
    }
    return places;
}

Card* spriteOf(Deck* deck, rules::Card card) {
    for (const auto& sprite : deck->getAllCards())
        if (sprite->identity() == card) return sprite.get();
    return nullptr;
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
    // The table goes back first, with the points; then the sprites follow it. A record the rules
    // refused changed nothing on the table, and nothing moves.
    if (applied.back()) history.undo(SettingsManager::getThreeCardMode());
    game->scoreChanged();
    followTable();
    clearLastUserAction();
}

void UserActionManager::followTable() {
    using Kind = Place::Kind;
    BoardHost* host = board();
    Deck* deck = host->getDeck();
    // An undo takes cards off one pile (left) and gives them back to another (home).
    std::vector<Place> places = placesOf(host, history.table());
    const Place* home = nullptr;
    const Place* left = nullptr;
    for (const Place& place : places) {
        if (place.held.size() > place.drawn.size()) home = &place;
        if (place.held.size() < place.drawn.size()) left = &place;
    }
    if (!home || !left) {
        allowUndo(0);
        return;
    }
    std::vector<Card*> back; // the cards coming home, as the table orders them there
    for (size_t i = home->drawn.size(); i < home->held.size(); ++i)
        back.push_back(spriteOf(deck, home->held[i]));
    size_t count = left->drawn.size() - left->held.size();
    auto takeOff = [&](bool reorder) {
        for (size_t i = 0; i < count; ++i)
            left->pile->removeCardAt(int(left->pile->getCardCount()) - 1);
        auto* column = left->kind == Kind::Column ? static_cast<Column*>(left->pile) : nullptr;
        if (!column) return;
        if (reorder) column->updateCardZOrder();
        column->updateShadow();
    };
    float total = kUndoMove;
    float wait = 0; // before the cards fly: the turn of the card beneath them
    switch (home->kind) {
    case Kind::Column: {
        auto* column = static_cast<Column*>(home->pile);
        int b = int(home->drawn.size());
        Card* below = column->getCardAt(b - 1);
        if (below && below->isCardFlipped() &&
            b - 1 < history.table().columns[size_t(home->index)].faceDown) {
            below->flipCard();
            wait = kTurnWait;
        }
        for (size_t i = 0; i < back.size(); ++i) {
            column->addCardAt(b + int(i), back[i]);
            back[i]->setCardBehaviour(std::make_unique<InColumnCardBehaviour>());
            back[i]->setShadow(TOP);
            back[i]->setShadow(BOTTOM);
            back[i]->removeShadow(LEFT);
        }
        for (size_t i = 0; i < back.size(); ++i)
            back[i]->setLastPosition(column->getCardPosition(b + int(i)));
        column->updateCardZOrder();
        column->updateCardShadows();
        takeOff(true);
        column->getCardBack()->runAction(engine::Sequence::create(
            {engine::DelayTime::create(CardTiming::kSlowShadowRedraw),
             engine::CallFunc::create([column] { column->updateShadow(); })}));
        // Back at their column's z-orders once they have landed.
        runLater(kUndoMove + wait, [column] { column->updateCardZOrder(); });
        break;
    }
    case Kind::Foundation:
        takeOff(false);
        static_cast<SolutionPile*>(home->pile)->snapToPile(back.front());
        setLastZIndex(back.front());
        allowUndo(kSettleWait);
        return;
    case Kind::Waste:
        if (left->kind == Kind::Stock) { // a recycle undone
            deck->addDeckCardsToDiscardedCards();
            allowUndo(kSettleWait);
            deck->getCardBack()->setVisible(false);
            for (size_t fan = 1; fan <= rules::Table::kShownWaste; ++fan)
                deck->pushLastDiscardedCard(fan);
            return;
        }
        deck->revertCard(back.front());
        takeOff(true);
        back.front()->removeShadow(TOP);
        back.front()->removeShadow(BOTTOM);
        back.front()->setLastPosition(
            ResolutionUtils::getInstance()->getDeckAvailableCardsPosition(0));
        back.front()->setCardBehaviour(std::make_unique<DefaultCardBehaviour>());
        runLater(kUndoMove, [deck] { deck->updateShownZOrder(); });
        break;
    case Kind::Stock:
        // Newest first, each card back into the stock as the next waste card joins the fan.
        for (Card* card : back) {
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
            host->getCardLayer()->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kUndoMove), engine::CallFunc::create([deck, kept] {
                     const std::vector<Card*>& stock = deck->getStockCards();
                     if (std::find(stock.begin(), stock.end(), kept.get()) != stock.end())
                         kept->removeFromParent();
                 })}));
        }
        std::reverse(back.begin(), back.end()); // they fly in the order they were turned
        break;
    }
    for (Card* card : back) {
        if (wait > 0) {
            card->delayedMoveToPosition(kUndoMove, card->getLastPosition(), wait);
            // Looks like one wait per card although the cards wait together; the extra waits
            // are intended: undo stays off a little longer the longer the run taken back.
            total += wait;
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
    actions.pop_back();
    applied.pop_back();
}

void UserActionManager::setLastZIndex(Card* card) {
    if (!card || !card->getParent()) return;
    card->setLocalZOrder(kFlyingCardZOrder);
    card->getParent()->reorderChild(card, kFlyingCardZOrder);
}
