// The in-game heads-up display: moves, clock, score, the menu, undo and restart buttons, the
// restart confirmation popup, the solvable toast and, on tablets, the frame around the banner ad.
#pragma once

#include "game/Signal.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "screens/BannerFrame.h"
#include "screens/RestartPopup.h"
#include "screens/SolvableToast.h"
#include "screens/SpriteButton.h"

#include <string>
#include <utility>
#include <vector>

// A layer the board adds over the cards. Its button listener does not swallow, so the piles still
// see every touch; the open popup's listener, asked first, swallows all (layout/TouchPriorities.h).
class GameUI final : public engine::Node {
public:
    // Tag of the time group among the HUD's children.
    static constexpr int kTimeGroupTag = 12345;

    // A new, initialised HUD.
    static engine::RefPtr<GameUI> create();
    GameUI();
    ~GameUI() override;
    bool init();

    // Makes the elements the first time and places them every time, then replaces the listener.
    void setupSprites();
    void addListeners();
    // Move count, clock and score from the game manager.
    void updateUI();

    // The restart confirmation popup.
    void showRestartPopup();
    // The band telling that a daily deal is solvable; ignored while one is showing.
    void showToast();
    // Lays the open popup out again and restarts a showing toast for the new screen size.
    void repositionSprites();
    // setupSprites() then repositionSprites().
    void applicationScreenSizeChanged();

    // Minutes and seconds, each with at least two digits: 754 gives "12:34", 6005 "100:05".
    static std::string createNiceTimeString(int seconds);

    // What the player sees, for the automation dump and tests.
    bool isRestartPopupOpen() const { return restartPopup.isOpen(); }
    bool isToastShowing() const { return toast.isShowing(); }
    std::string getMovesText() const;
    std::string getTimeText() const;
    std::string getScoreText() const;
    // The touchable elements with their automation names ("hud.menu", "hud.undo" and, except
    // in the phone landscape layout, "hud.restart"; while the popup is open only "restart.ok"
    // and "restart.cancel"), as bounding boxes in the coordinates of the HUD's parent (the board).
    std::vector<std::pair<std::string, engine::Rect>> getTargets() const;

private:
    void createLabel(const std::string& text, engine::Color4B color, engine::Vec2 anchor,
                     engine::RefPtr<engine::Label>& out) const;
    // Outline and shadow in the effect green.
    void styleLabel(engine::Label& label) const;
    engine::Rect boxInParent(const engine::Node* node) const;
    // The menu, undo and restart buttons, in the order a touch is tested against them.
    std::vector<SpriteButton*> buttons() const;

    void onButtonTouchEnded(engine::Touch* touch);
    // The settings menu and undo live outside the HUD.
    void openSettingsScreen();
    void undoLastUserAction();

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    engine::RefPtr<engine::Node> movesGroup;
    engine::RefPtr<engine::Node> timeGroup;
    engine::RefPtr<engine::Node> scoreGroup;
    engine::RefPtr<SpriteButton> menuButton;
    engine::RefPtr<SpriteButton> undoButton;
    engine::RefPtr<SpriteButton> restartButton;
    engine::RefPtr<engine::Sprite> timerIcon;
    engine::RefPtr<engine::Label> movesCaption;
    engine::RefPtr<engine::Label> movesLabel;
    engine::RefPtr<engine::Label> timeLabel;
    engine::RefPtr<engine::Label> scoreCaption;
    engine::RefPtr<engine::Label> scoreLabel;
    BannerFrame bannerFrame{*this};
    RestartPopup restartPopup{*this};
    SolvableToast toast{*this};
    // The game manager's hudChanged news refreshes the labels.
    Signal<>::Subscription hudSubscription;
};
