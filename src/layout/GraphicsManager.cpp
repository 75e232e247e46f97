// Sprite sheet loading.
#include "layout/GraphicsManager.h"

#include "layout/ResolutionUtils.h"
#include "platform/engine/SpriteFrameCache.h"

// Each loader hands base names to loadSheet, which appends the two extensions, so a frame list and
// its texture must share one name.
void GraphicsManager::loadSheet(const std::string& name) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist",
                                                                     name + ".png");
}

void GraphicsManager::loadSprites() {
    loadSheet("cards_front");
    loadSheet("cards_utility");
    loadSheet("cards_back");
}

void GraphicsManager::loadDailyChallengeGraphics() {
    loadSheet("dailyChallenge");
}

void GraphicsManager::loadWinScreenGraphics() {
    loadSheet("winScreen");
    int animationSheets = ResolutionUtils::getInstance()->isTablet() ? 4 : 2;
    // Numbering starts at 0: a phone stops after winAnimation-1, a tablet after winAnimation-3, so
    // a higher count needs files numbered without a gap.
    for (int i = 0; i < animationSheets; ++i)
        loadSheet("winAnimation-" + std::to_string(i));
}

void GraphicsManager::loadMenuGraphics() {
    loadSheet("mainMenu");
}
