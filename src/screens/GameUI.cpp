// The heads-up display: the label groups, the buttons and their listener, and the automation
// getters; the popup, the toast and the banner frame are its parts.
#include "screens/GameUI.h"

#include "common/SoundManager.h"
#include "game/GameManager.h"
#include "game/UserActionManager.h"
#include "layout/HudMetrics.h"
#include "layout/ResolutionUtils.h"
#include "layout/TouchPriorities.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchDispatcher.h"
#include "screens/GameBoard.h"

#include <cstdio>

using engine::Color4B;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Builds the display once, places it again on every screen size change, and turns button touches
// into calls on the board, the move history or the restart popup. init() runs setupSprites()
// before subscribing to hudChanged, because updateUI() writes to the labels without checking that
// they exist. From then on each hudChanged signal pulls moves, time and score from the game
// manager. The display holds no game values of its own, only their text.
const char* const kMenuIdle = "btn_menu_idle.png";
const char* const kMenuDown = "btn_menu_down.png";
const char* const kUndoIdle = "btn_undo_idle.png";
const char* const kUndoDown = "btn_undo_down.png";
const char* const kRestartIdle = "btn_restart_idle.png";
const char* const kRestartDown = "btn_restart_down.png";

RefPtr<SpriteButton> addButton(engine::Node& hud, const char* idle, const char* pressed) {
    RefPtr<SpriteButton> button = SpriteButton::create(idle, pressed);
    button->setAnchorPoint({0, 0.5f});
    hud.addChild(button);
    return button;
}
} // namespace

RefPtr<GameUI> GameUI::create() {
    RefPtr<GameUI> hud = engine::makeRef<GameUI>();
    if (!hud->init()) return nullptr;
    return hud;
}

GameUI::GameUI()
    : movesGroup(engine::Node::create()), timeGroup(engine::Node::create()),
      scoreGroup(engine::Node::create()) {}

GameUI::~GameUI() {
    // The listener's callbacks capture this, so it has to leave the dispatcher before the HUD is
    // gone.
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

bool GameUI::init() {
    setupSprites();
    // The callback captures this as well. The subscription is the last member declared, so it is
    // destroyed before the labels that the callback uses.
    hudSubscription = GameManager::getInstance()->hudChanged.subscribe([this] { updateUI(); });
    return true;
}

void GameUI::createLabel(const std::string& text, Color4B color, Vec2 anchor,
                         RefPtr<engine::Label>& out) const {
    out = engine::Label::createWithTTF(text, hud_metrics::kHudFont, hud_metrics::labelFontSize(),
                                       engine::Size(), engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    out->setTextColor(color);
    out->setAnchorPoint(anchor);
}

void GameUI::styleLabel(engine::Label& label) const {
    label.enableOutline(hud_metrics::kEffectGreen, hud_metrics::labelOutlineWidth());
    label.enableShadow(hud_metrics::kEffectGreen, hud_metrics::kLabelShadowOffset);
}

void GameUI::setupSprites() {
    using hud_metrics::kCaptionGreen;
    using hud_metrics::kLabelGap;
    using hud_metrics::kValueWhite;
    // The layout choice is read again on each call, since a size change can switch it. Anchors and
    // positions below are therefore set every time, while the elements are made only once.
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    bool alternative = layout->shouldUseAlternativeLayout();

    // The menu button stands for all three: they are created together, so one test is enough.
    if (!menuButton) {
        menuButton = addButton(*this, kMenuIdle, kMenuDown);
        undoButton = addButton(*this, kUndoIdle, kUndoDown);
        restartButton = addButton(*this, kRestartIdle, kRestartDown);
    }
    if (alternative) {
        menuButton->setAnchorPoint({0.5f, 0.5f});
        undoButton->setAnchorPoint({0.5f, 0.5f});
        restartButton->setAnchorPoint({0.5f, 0.5f});
    } else {
        menuButton->setAnchorPoint({0, 0.5f});
        undoButton->setAnchorPoint({1, 0.5f});
        restartButton->setAnchorPoint({0.5f, 0.5f});
    }
    menuButton->setPosition(layout->getMenuButtonPosition());
    // The undo position depends on the button's own width, so the button must exist before this
    // line.
    undoButton->setPosition(layout->getUndoButtonPosition(int(undoButton->getContentSize().width)));
    restartButton->setPosition(layout->getRestartButtonPosition());

    // Kept in a variable because the block below fills movesCaption. Testing the caption again
    // further down would skip the score and time elements on the first run.
    bool firstRun = !movesCaption;
    if (firstRun) {
        createLabel("Moves:", kCaptionGreen, {0, 0.5f}, movesCaption);
        styleLabel(*movesCaption);
        movesGroup->addChild(movesCaption);
        // The number is only a starting text that gives the group a width to be placed by;
        // updateUI() replaces it.
        createLabel("63", kValueWhite, {0, 0.5f}, movesLabel);
        styleLabel(*movesLabel);
        movesGroup->addChild(movesLabel);
    }
    movesGroup->setAnchorPoint(alternative ? Vec2(0.5f, 0.5f) : Vec2(0, 0.5f));
    // The value starts where the caption ends: a caption 90 wide puts it at 90 + kLabelGap. This
    // comes before the group is measured, because the measured box spans both labels.
    movesLabel->setPositionX(movesCaption->getContentSize().width + kLabelGap);
    // With the anchor ignored for positioning, alignment comes from the position itself, which is
    // why the layout is given the group's measured width.
    movesGroup->setIgnoreAnchorPointForPosition(true);
    movesGroup->setPosition(
        layout->getMovesLabelPosition(int(movesGroup->getCascadeBoundingBox().size.width)));

    // A node can have only one parent, so the group is added on the first run and merely moved on
    // later ones.
    if (firstRun) {
        addChild(movesGroup);
        createLabel("Score:", kCaptionGreen, {0, 0.5f}, scoreCaption);
        styleLabel(*scoreCaption);
        scoreGroup->addChild(scoreCaption);
        createLabel("123", kValueWhite, {0, 0.5f}, scoreLabel);
        styleLabel(*scoreLabel);
        scoreGroup->addChild(scoreLabel);
    }
    scoreGroup->setAnchorPoint(alternative ? Vec2(0.5f, 0.5f) : Vec2(1, 0.5f));
    scoreLabel->setPositionX(scoreCaption->getContentSize().width + kLabelGap);
    scoreGroup->setIgnoreAnchorPointForPosition(true);
    scoreGroup->setPosition(
        layout->getScoreLabelPosition(int(scoreGroup->getCascadeBoundingBox().size.width)));

    if (firstRun) {
        addChild(scoreGroup);
        // The icon takes the place that a caption has in the other two groups, and the time text
        // is offset by its width.
        timerIcon = imageOrPlaceholder("ic_timer_youwin.png");
        timerIcon->setColor(hud_metrics::kCaptionGreen3);
        timerIcon->setAnchorPoint({0, 0.5f});
        timeGroup->addChild(timerIcon);
        createLabel("04:56", kValueWhite, {0, 0.5f}, timeLabel);
        timeLabel->setPositionX(timerIcon->getContentSize().width + kLabelGap);
        styleLabel(*timeLabel);
        timeGroup->addChild(timeLabel);
    }
    timeGroup->setAnchorPoint(alternative ? Vec2(1, 0.5f) : Vec2(0.5f, 0.5f));
    timerIcon->setPositionY(hud_metrics::kTimerIconLift);
    timeGroup->setIgnoreAnchorPointForPosition(true);
    timeGroup->setPosition(
        layout->getTimeLabelPosition(int(timeGroup->getCascadeBoundingBox().size.width)));
    // The tag lookup tells whether the group is already a child, so a later call does not add it
    // twice.
    if (!getChildByTag(kTimeGroupTag)) addChild(timeGroup, 1, kTimeGroupTag);

    bannerFrame.layout();
    // Runs on every call, so each size change also replaces the touch listener.
    addListeners();
}

// Null until setupSprites() has made the buttons. The touch callbacks use the pointers unchecked,
// which holds because the listener is registered only after that.
std::vector<SpriteButton*> GameUI::buttons() const {
    return {menuButton.get(), undoButton.get(), restartButton.get()};
}

void GameUI::addListeners() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // Without this removal, a second setup would leave two listeners registered and one tap would
    // act twice.
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // A touch is claimed only when it begins on a button; the first one hit shows its pressed
    // image and ends the search.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        for (SpriteButton* button : buttons()) {
            if (button->hitTest(touch)) {
                button->showPressed();
                return true;
            }
        }
        return false;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onButtonTouchEnded(touch);
    };
    // A cancelled touch only restores the idle images and triggers no action.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        for (SpriteButton* button : buttons())
            button->showIdle();
    };
    dispatcher->addEventListenerWithFixedPriority(listener, touch_priorities::kHudButtons);
}

// The button under the finger at release decides, not the one first pressed: a touch that begins
// on undo and ends on restart opens the popup. All buttons go idle first, since the pressed one
// may not be the one released on. Released elsewhere, the touch does nothing.
void GameUI::onButtonTouchEnded(engine::Touch* touch) {
    for (SpriteButton* button : buttons())
        button->showIdle();
    if (menuButton->hitTest(touch)) {
        SoundManager::playMenuClickSound();
        openSettingsScreen();
        return;
    }
    if (undoButton->hitTest(touch)) {
        SoundManager::playMenuClickSound();
        undoLastUserAction();
        return;
    }
    if (restartButton->hitTest(touch)) {
        SoundManager::playMenuClickSound();
        showRestartPopup();
    }
}

void GameUI::openSettingsScreen() {
    // Without a board the tap has no effect beyond its click sound.
    if (GameBoard* board = GameManager::getInstance()->getGameBoard()) board->openSettingsScreen();
}

void GameUI::undoLastUserAction() {
    if (UserActionManager* history = GameManager::getInstance()->getUserActionManager())
        history->undoLastUserAction();
}

void GameUI::updateUI() {
    GameManager* game = GameManager::getInstance();
    movesLabel->setString(std::to_string(game->getSteps()));
    timeLabel->setString(createNiceTimeString(game->getTime()));
    scoreLabel->setString(std::to_string(game->getScore()));
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    // New text can change a group's width, for example when moves go from 9 to 10, so groups
    // placed by width must be placed again. In the other layout the moves and time groups keep the
    // position setupSprites() gave them, and only the score is moved each time.
    if (layout->shouldUseAlternativeLayout()) {
        movesGroup->setPosition(
            layout->getMovesLabelPosition(int(movesGroup->getCascadeBoundingBox().size.width)));
        timeGroup->setPosition(
            layout->getTimeLabelPosition(int(timeGroup->getCascadeBoundingBox().size.width)));
    }
    scoreGroup->setPosition(
        layout->getScoreLabelPosition(int(scoreGroup->getCascadeBoundingBox().size.width)));
}

// Minutes are not split into hours, so 3600 gives "60:00". Each branch adds the leading zeros its
// values need: 65 is m = 1 and s = 5, giving "01:05". The largest 32-bit int gives "35791394:07",
// well within the buffer.
std::string GameUI::createNiceTimeString(int seconds) {
    int m = seconds / 60;
    int s = seconds % 60;
    char text[32];
    if (m == 0) {
        if (s < 10)
            std::snprintf(text, sizeof text, "00:0%i", s);
        else
            std::snprintf(text, sizeof text, "00:%i", s);
    } else if (m < 10) {
        if (s < 10)
            std::snprintf(text, sizeof text, "0%i:0%i", m, s);
        else
            std::snprintf(text, sizeof text, "0%i:%i", m, s);
    } else {
        if (s < 10)
            std::snprintf(text, sizeof text, "%i:0%i", m, s);
        else
            std::snprintf(text, sizeof text, "%i:%i", m, s);
    }
    return text;
}

void GameUI::showRestartPopup() {
    restartPopup.show();
}

void GameUI::showToast() {
    toast.show();
}

void GameUI::repositionSprites() {
    restartPopup.layout();
    toast.restart();
}

void GameUI::applicationScreenSizeChanged() {
    setupSprites();
    repositionSprites();
}

// The three text getters return an empty string while their label has not been made yet.
std::string GameUI::getMovesText() const {
    return movesLabel ? movesLabel->getString() : "";
}

std::string GameUI::getTimeText() const {
    return timeLabel ? timeLabel->getString() : "";
}

std::string GameUI::getScoreText() const {
    return scoreLabel ? scoreLabel->getString() : "";
}

std::vector<std::pair<std::string, engine::Rect>> GameUI::getTargets() const {
    // An open popup replaces the whole list, so the HUD buttons are not reported as targets behind
    // it. A popup button that does not exist is left out rather than listed with an empty box.
    if (restartPopup.isOpen()) {
        std::vector<std::pair<std::string, engine::Rect>> targets;
        if (const SpriteButton* ok = restartPopup.getConfirmButton())
            targets.emplace_back("restart.ok", boxInParent(ok));
        if (const SpriteButton* cancel = restartPopup.getCancelButton())
            targets.emplace_back("restart.cancel", boxInParent(cancel));
        return targets;
    }
    return {{"hud.menu", boxInParent(menuButton.get())},
            {"hud.undo", boxInParent(undoButton.get())},
            {"hud.restart", boxInParent(restartButton.get())}};
}

engine::Rect GameUI::boxInParent(const engine::Node* node) const {
    if (!node) return {};
    // A bounding box is in the coordinates of the node's parent. For the HUD's direct children
    // that is the HUD, so applying the HUD's own transform once brings the box into board
    // coordinates. A null node gives an empty rectangle.
    return getNodeToParentTransform().applyToRect(node->getBoundingBox());
}
