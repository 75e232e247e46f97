// The move history of the game in progress: owns the registered move records, newest last, keeps
// the table and its score as the rules see them, and undoes moves one at a time with the cards
// flying home.
#pragma once

#include "piles/UserAction.h"
#include "rules/History.h"

#include <functional>
#include <memory>
#include <vector>

class Card;

// The game manager owns one and replaces it at every new game. While an undo animation runs,
// further undo requests are ignored; the delayed re-enabling dies with the history that
// scheduled it.
class UserActionManager final {
public:
    UserActionManager();
    ~UserActionManager();
    UserActionManager(const UserActionManager&) = delete;
    UserActionManager& operator=(const UserActionManager&) = delete;

    // The table just dealt: the history starts from it with no moves and no points.
    void startFrom(rules::Table deal) { history = rules::History(std::move(deal)); }
    // The table, the score and the moves as the rules see them.
    const rules::History& getHistory() const { return history; }
    rules::History& getHistory() { return history; }

    // Counts the move (GameManager::addStep), keeps the record and applies its move to the
    // table, which scores it; a null record is ignored. A record the rules refuse is kept
    // (undo takes it off) but changes neither table nor score.
    void registerUserAction(std::unique_ptr<UserAction> action);
    // Undoes the newest move; an undo counts as a move. Logged for every request; does nothing
    // more while a card moves, while the previous undo still runs, or with no moves.
    void undoLastUserAction();

    // True while an undo animation runs (the game is in its Undoing phase); the stock refuses
    // touches meanwhile.
    bool doingUndo() const;
    // Undo becomes possible again after delay seconds (at once for 0 or less): the Undoing
    // phase gives way to Playing, unless another phase has begun meanwhile.
    void allowUndo(float delay);
    void disallowUndo();
    // True while any card on the card layer, or a waste card, is animating.
    bool movingCardGuard() const;
    // Drops the top record.
    void clearLastUserAction();
    // Lifts the card above every other card (z-order 999) while it flies home.
    static void setLastZIndex(Card* card);

    // The registered records, oldest first.
    const std::vector<std::unique_ptr<UserAction>>& getActions() const { return actions; }
    // The amounts added (0 or negative) by moves from a foundation back to a column, newest last.
    std::vector<int> getSolutionPenalties() const;

private:
    // The sprites follow the table the history has just put back: every card whose pile the
    // table changed flies from where it is drawn to where the table now puts it.
    void followTable();
    // Runs call on the card layer after delay seconds, unless this history is gone by then.
    void runLater(float delay, std::function<void()> call);

    std::vector<std::unique_ptr<UserAction>> actions;
    std::vector<bool> applied; // per record: its move is in the history
    rules::History history;
    // Delayed calls hold a weak reference: they do nothing once this history is destroyed.
    std::shared_ptr<UserActionManager*> lifetime;
};
