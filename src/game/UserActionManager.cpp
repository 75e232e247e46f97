// Move history: registering moves.
#include "game/UserActionManager.h"

#include "game/GameManager.h"

void UserActionManager::registerUserAction(std::unique_ptr<UserAction> action) {
    if (!action) return;
    GameManager::getInstance()->addStep();
    actions_.push_back(std::move(action));
}
