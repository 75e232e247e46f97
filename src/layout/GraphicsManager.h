// Loads the game's sprite sheets into the engine's sprite frame cache.
#pragma once

#include <string>

// Names the sheets of each part of the game and adds them to the sprite frame cache. Each sheet
// is a frame list and its texture, found through the search paths, so the same name gives the
// phone or the tablet artwork. Loading a sheet already in the cache changes nothing.
class GraphicsManager final {
public:
    // Card faces, card utilities (slots, shadows, masks) and card backs.
    static void loadSprites();
    static void loadDailyChallengeGraphics();
    // The win screen and its animation sheets (four on a tablet, two on a phone).
    static void loadWinScreenGraphics();
    static void loadMenuGraphics();

private:
    // Adds name.plist with its texture name.png; a missing sheet is reported by the cache.
    static void loadSheet(const std::string& name);
};
