// The board as its piles' host: routing dropped and tapped cards, and what the piles tell the
// game (moves to record, cards turned up, recycles, the first move, the deal's end).
#include "screens/GameBoard.h"

#include "cards/Card.h"
#include "game/GameManager.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "piles/UserAction.h"

// Turns a dropped or tapped card into a recorded move and passes pile events on to the game
// manager. A drop asks the piles in order, reading a pile's size before asking it, so a card
// landing on a pile of five is recorded at index 5. The accepting pile completes the record, which
// registerDrop puts in the history before it tests for a win. With no taker, sendBack returns the
// card. Table, phase and clock are all read from the game manager.
bool GameBoard::dropCard(Card* card, std::unique_ptr<UserAction> action, bool isDrag) {
    if (!card || !action) return false;
    const rules::Table& held = table();
    for (const auto& pile : foundations->getPiles()) {
        int index = pile->getColumnIndex();
        int count = int(held.foundations[size_t(index)].size());
        if (!pile->dropCard(card, isDrag)) continue;
        action->destinationSolutionPile = pile.get();
        action->destinationType = SOLUTION;
        action->destinationIndex = index;
        action->destinationCardIndex = count;
        registerDrop(std::move(action));
        return true;
    }
    for (const auto& column : columns->getColumns()) {
        int index = column->getColumnIndex();
        int count = int(held.columns[size_t(index)].cards.size());
        if (!column->dropCard(card, isDrag)) continue;
        action->destinationIndex = index;
        action->destinationColumn = column.get();
        action->destinationType = COLUMN;
        action->destinationCardIndex = count;
        registerDrop(std::move(action));
        return true;
    }
    sendBack({card});
    return false;
}

// The record is moved out only after a column accepts, so a refusal leaves it intact for the next
// column. An empty run or a missing record returns false without sendBack, leaving the cards where
// they are.
bool GameBoard::dropCards(const std::vector<Card*>& cards, std::unique_ptr<UserAction> action,
                          bool isDrag) {
    if (cards.empty() || !action) return false;
    for (const auto& column : columns->getColumns()) {
        int index = column->getColumnIndex();
        int before = int(table().columns[size_t(index)].cards.size());
        if (!column->dropCards(cards, isDrag)) continue;
        action->destinationType = COLUMN;
        action->destinationIndex = index;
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
    // Tested after registration, so the winning move is already in the history when the win screen
    // opens.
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

void GameBoard::columnMoveEnded() {
    GameManager* game = GameManager::getInstance();
    if (!game->canAutoComplete()) return;
    // Raised before autoComplete() starts, so whatever that call sets off already finds the flag
    // up.
    game->setAutoCompleteRunning(true);
    game->autoComplete();
}

void GameBoard::firstMoveMade() {
    GameManager* game = GameManager::getInstance();
    // A clock that is already running is left alone, while dealFinished() is called either way.
    if (!game->isTimeRunning()) game->startClock();
    game->dealFinished();
}

void GameBoard::columnDealt() {
    // One column still being dealt ends the call: after six of seven nothing happens, and the
    // report that finds all seven dealt goes through.
    for (const auto& column : columns->getColumns())
        if (!column->isDealt()) return;
    GameManager::getInstance()->dealFinished();
}

// Each input is barred in one phase only: undoing does not block a card touch here, and
// auto-completing does not block a stock tap.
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

const rules::Table& GameBoard::table() const {
    return GameManager::getInstance()->getTable();
}
