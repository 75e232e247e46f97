// The game manager singleton.
#include "game/GameManager.h"

GameManager* GameManager::getInstance() {
    static GameManager* instance = new GameManager(); // never destroyed
    return instance;
}
