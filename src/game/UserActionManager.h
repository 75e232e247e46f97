// The move history of the game in progress: owns the registered move records, newest last.
#pragma once

#include "game/UserAction.h"

#include <memory>
#include <vector>

class UserActionManager final {
public:
    // Counts the move (GameManager::addStep) and keeps the record; a null record is ignored.
    void registerUserAction(std::unique_ptr<UserAction> action);

    // True while an undo animation runs; the stock refuses touches meanwhile.
    bool doingUndo() const { return !undoAllowed_; }

    // The registered records, oldest first.
    const std::vector<std::unique_ptr<UserAction>>& getActions() const { return actions_; }

private:
    std::vector<std::unique_ptr<UserAction>> actions_;
    bool undoAllowed_ = true;
};
