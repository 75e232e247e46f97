// The full-screen settings menu over the game: new game, daily challenge, leaderboards, the
// auto-complete, draw mode and sound toggles, the privacy and contact submenu, close.
#pragma once

#include "layout/MenuMetrics.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "screens/PrivacySettingsMenu.h"
#include "screens/SpriteButton.h"

#include <string>
#include <utility>
#include <vector>

// A plain node the board adds over everything while the menu is open; its listener swallows
// every touch. Owned by the board; the privacy submenu is its child while open.
class SettingsMenu final : public engine::Node {
public:
    static engine::RefPtr<SettingsMenu> create();
    SettingsMenu();
    ~SettingsMenu() override;
    // Loads the menu sheet.
    bool init();

    // Builds the menu, fades it in and logs the opening.
    void show();
    // Stops taking touches and fades out; the menu then leaves its parent by itself.
    void hide();
    // Rebuilds every element for the current screen and settings and listens again. An open
    // privacy submenu is rebuilt with it; the header's tap count survives.
    void setupElements();
    void applicationScreenSizeChanged() { setupElements(); }
    void fadeIn();
    void fadeOut();

    // Between show() and hide().
    bool isOpen() const { return open; }
    bool isPrivacyMenuOpen() const;
    // The touchable elements ("settings.newGame", ..., "settings.header") in the board's
    // coordinates; while the submenu covers the menu, only the submenu's.
    menu_parts::Targets getTargets() const;

private:
    void buildRows();
    void layoutElements();
    void refreshToggles();
    // What fades in and out with the background: the container's children, the buttons, close.
    std::vector<engine::Node*> fadingContent() const;
    void onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void resetPressed();
    // The first element the released touch hits acts; false when none does.
    bool actOnRow(engine::Vec2 inContainer);
    void startNewGame();
    void openDailyChallenge();
    void openPrivacyMenu();
    void toggleDrawMode();
    void showLeaderboards();
    void close();
    void tapHeader();
    void showEasterEgg();

    bool open = false;
    int easterEggCounter = menu_metrics::kEasterEggTaps;
    float rowWidth = 0; // the new game button's width
    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<engine::Sprite> header;
    engine::RefPtr<SpriteButton> newGameButton;
    engine::RefPtr<SpriteButton> dailyButton;
    menu_parts::Row leaderboardRow;
    menu_parts::Row autoCompleteRow;
    menu_parts::Row drawModeRow;
    menu_parts::Row soundRow;
    menu_parts::Row privacyRow;
    menu_parts::CornerGroup closeGroup;
    engine::RefPtr<engine::Sprite> selectionCell;
    engine::RefPtr<engine::Sprite> easterEgg;
    engine::RefPtr<PrivacySettingsMenu> privacyMenu;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
