// The win screen: its elements, their layout and the win animation. The result and its
// submission are in WinScreenResults.cpp, the buttons in WinScreenInput.cpp.
#include "screens/WinScreen.h"

#include "game/GameManager.h"
#include "layout/GraphicsManager.h"
#include "layout/ResolutionUtils.h"
#include "layout/WinScreenMetrics.h"
#include "platform/engine/Animate.h"
#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"
#include "screens/GameUI.h"

#include <cstdio>

using engine::RefPtr;
using engine::Vec2;

namespace {
// Builds the win overlay on the first win and reuses the same nodes for later ones. setupWinScreen
// drives each win: elements or a fresh listener, then the values, the animation and the layout.
// The layout has to follow the values because it measures the labels with their new texts, lets
// win_metrics compute the positions and applies them. The element pointers are null until setup
// has run, so the public queries check isSetUp or the pointer first. closeWinScreen detaches the
// screen and drops the listener but keeps the elements.
const char* const kBackgroundImage = "img_bg_menu.png";
const char* const kTimerIcon = "ic_timer_youwin.png";
const char* const kTrophyFrame = "trophy.png";
const char* const kFirstFrame = "youwin00.png";
const char* const kPlayAgainIdle = "btn_playagain_idle.png";
const char* const kPlayAgainDown = "btn_playagain_down.png";
const char* const kContinueIdle = "btn_continue_idle.png";
const char* const kContinueDown = "btn_continue_down.png";
const char* const kShareIdle = "btn_share_idle.png";
const char* const kShareDown = "btn_share_down.png";
const char* const kLeaderboardIdle = "btn_leaderboard_idle.png";
const char* const kLeaderboardDown = "btn_leaderboard_down.png";

RefPtr<engine::Label> makeLabel(engine::Node& parent, const std::string& text, float size,
                                engine::Color4B color, Vec2 anchor) {
    RefPtr<engine::Label> label = engine::Label::createWithTTF(text, win_metrics::kFont, size);
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    parent.addChild(label, 1);
    return label;
}

RefPtr<SpriteButton> makeButton(engine::Node& parent, const char* idle, const char* pressed,
                                SpriteButton::Images images) {
    RefPtr<SpriteButton> button = SpriteButton::create(idle, pressed, images);
    parent.addChild(button, 1);
    return button;
}
} // namespace

RefPtr<WinScreen> WinScreen::create() {
    RefPtr<WinScreen> screen = engine::makeRef<WinScreen>();
    if (!screen->init()) return nullptr;
    return screen;
}

WinScreen::WinScreen() = default;

// The listener's handlers hold a plain pointer to this screen, so a listener left registered would
// call into a destroyed object.
WinScreen::~WinScreen() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

// Nothing can fail here, because building the elements waits for setup; the result exists for
// create to test.
bool WinScreen::init() {
    return true;
}

void WinScreen::setGameType(int type) {
    gameType = type;
    // Before the first win there are no buttons to switch. The stored type is applied when setup
    // calls this method again.
    if (!isSetUp) return;
    playAgainButton->setVisible(shownType() == GameType::kRegular);
    continueButton->setVisible(shownType() == GameType::kDailyChallenge);
}

// Any value but kDailyChallenge, the initial -1 included, maps to kRegular, so exactly one of the
// two main buttons is shown.
int WinScreen::shownType() const {
    return gameType == GameType::kDailyChallenge ? GameType::kDailyChallenge : GameType::kRegular;
}

void WinScreen::setupWinScreen(const Score& previous) {
    // setup registers a listener itself. On later wins only the listener has to be made again,
    // since closeWinScreen has dropped it.
    if (!isSetUp)
        setup();
    else
        setupTouchListener();
    // Needs the labels to exist, so it comes after setup, and it changes their widths, so it comes
    // before repositionSprites.
    updateValues(previous);
    setTag(kTag);
    runAnimation();
    // The layout inside setup saw only the placeholder texts; this one measures the real result.
    repositionSprites();
    logWin();
}

void WinScreen::setup() {
    background = imageOrPlaceholder(kBackgroundImage);
    background->setOpacity(win_metrics::kBackgroundOpacity);
    // The backdrop is at z order 0 and the other direct children are at 1, which keeps them in
    // front of it.
    addChild(background, 0);

    // Starts without an image; the frames come from the action that runAnimation starts.
    animation = engine::makeRef<engine::Sprite>();
    addChild(animation, 1);

    using win_metrics::kCaptionGreen;
    using win_metrics::kValueWhite;
    // A left-anchored label grows to the right from its position. The time is anchored at its
    // right edge and grows to the left instead.
    const Vec2 left{0, 0.5f}, right{1, 0.5f};
    movesCaption = makeLabel(*this, "Moves:", win_metrics::labelFontSize(), kCaptionGreen, left);
    // The value texts given here are placeholders that updateValues replaces at each win.
    movesValue = makeLabel(*this, "0", win_metrics::labelFontSize(), kValueWhite, left);
    scoreCaption = makeLabel(*this, "Score:", win_metrics::labelFontSize(), kCaptionGreen, left);
    scoreValue = makeLabel(*this, "0", win_metrics::labelFontSize(), kValueWhite, left);
    timeValue = makeLabel(*this, "00:00", win_metrics::labelFontSize(), kValueWhite, right);
    timerIcon = imageOrPlaceholder(kTimerIcon);
    timerIcon->setColor(win_metrics::kCaptionGreen3);
    addChild(timerIcon, 1);

    // Groups the trophy, label and value, which are placed in the row's own coordinates, so that
    // repositionSprites can move all three by moving the row.
    highScoreRow = engine::Node::create();
    addChild(highScoreRow, 1);
    trophy = engine::Sprite::createWithSpriteFrameName(kTrophyFrame);
    // An empty sprite stands in when the frame is not found, because later code reads the trophy's
    // size and visibility without a null check.
    if (!trophy) trophy = engine::makeRef<engine::Sprite>();
    trophy->setAnchorPoint(left);
    highScoreRow->addChild(trophy);
    highScoreLabel = makeLabel(*highScoreRow, "New High Score:", win_metrics::highScoreFontSize(),
                               win_metrics::kNewHighScoreGold, left);
    highScoreValue =
        makeLabel(*highScoreRow, "1234", win_metrics::highScoreFontSize(), kValueWhite, left);

    // The main buttons are image files, the others frames of the win screen's sheet.
    using Images = SpriteButton::Images;
    playAgainButton = makeButton(*this, kPlayAgainIdle, kPlayAgainDown, Images::Files);
    continueButton = makeButton(*this, kContinueIdle, kContinueDown, Images::Files);
    shareButton = makeButton(*this, kShareIdle, kShareDown, Images::SheetFrames);
    leaderboardButton = makeButton(*this, kLeaderboardIdle, kLeaderboardDown, Images::SheetFrames);

    // Must be set before the calls below: setGameType and repositionSprites return early while it
    // is false, which would leave both main buttons visible and nothing placed.
    isSetUp = true;
    setGameType(gameType);
    applyClassStyle();
    initAnimation();
    repositionSprites();
    setupTouchListener();
}

// Reads the sizes from win_metrics on every call, so each layout uses the current values. It has
// to run before labels are measured, since font and outline affect their size.
void WinScreen::applyClassStyle() {
    const float size = win_metrics::labelFontSize();
    const float rowSize = win_metrics::highScoreFontSize();
    for (engine::Label* label :
         {movesCaption.get(), movesValue.get(), scoreCaption.get(), scoreValue.get(),
          timeValue.get(), highScoreLabel.get(), highScoreValue.get()}) {
        // The two labels in the high score row take the row's font size, the other five the
        // general one.
        const bool inRow = label == highScoreLabel.get() || label == highScoreValue.get();
        label->setTTFConfig(win_metrics::kFont, inRow ? rowSize : size);
        label->enableShadow(win_metrics::kEffectGreen, win_metrics::kShadowOffset);
        label->enableOutline(win_metrics::kEffectGreen, win_metrics::outlineWidth());
    }
    animation->setScale(win_metrics::animationScale());
}

void WinScreen::initAnimation() {
    // Starts from an empty list, so a repeated call does not add the frames twice.
    winFrames.clear();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The first frame stands for the whole sheet: if it is cached, the sheet is taken as loaded.
    if (!cache->hasSpriteFrame(kFirstFrame)) GraphicsManager::loadWinScreenGraphics();
    for (int i = 0; i < win_metrics::kAnimationFrames; ++i) {
        // A name such as youwin07.png needs 13 bytes with its terminator, and even a ten-digit
        // index would need only 21.
        char name[24];
        std::snprintf(name, sizeof name, "youwin%02d.png", i);
        // A frame that is not found is skipped, which shortens the animation. The RefPtr in
        // winFrames keeps each found frame alive independently of the cache.
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            winFrames.emplace_back(frame);
    }
}

void WinScreen::runAnimation() {
    // Tries the loading once more if setup found no frames. If there are still none, the win is
    // shown without the animation.
    if (winFrames.empty()) initAnimation();
    if (winFrames.empty()) return;
    // Ends a run left over from an earlier win, so that two actions never change the sprite's
    // frame at once.
    animation->stopAllActions();
    animation->runAction(engine::Animate::create(
        engine::Animation::create(winFrames, win_metrics::kAnimationFrameDelay)));
}

// The placement depends on the trophy's visibility and the label's width, so this must run again
// after either changes, as updateValues does.
void WinScreen::placeHighScoreRow() {
    win_metrics::HighScoreRowPlacement row =
        win_metrics::placeHighScoreRow(trophy->isVisible(), highScoreLabel->getContentSize().width,
                                       trophy->getContentSize().width);
    trophy->setPosition(row.trophy);
    highScoreLabel->setPosition(row.label);
    highScoreValue->setPosition(row.value);
}

void WinScreen::placeBackground() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    background->setScale(win_metrics::backgroundScale(visible, background->getContentSize()));
    // Half the visible size is the middle of the screen: 800 by 480 gives (400, 240).
    background->setPosition(0.5f * visible.width, 0.5f * visible.height);
}

// Works in three stages: style and place the parts whose sizes matter, measure everything into m,
// then apply the placement computed from it. Measuring earlier would use outdated widths.
void WinScreen::repositionSprites() {
    if (!isSetUp) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(kFirstFrame)) GraphicsManager::loadWinScreenGraphics();
    engine::SpriteFrame* first = cache->getSpriteFrameByName(kFirstFrame);

    // With anchor and position at the origin, the children's coordinates count from the parent's
    // origin.
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    applyClassStyle();
    placeBackground();
    // Has to precede the measuring of the row below, whose box depends on where its three children
    // stand.
    placeHighScoreRow();

    ResolutionUtils* layout = ResolutionUtils::getInstance();
    win_metrics::WinScreenMeasures m;
    m.visible = engine::Director::getInstance()->getVisibleSize();
    m.tablet = layout->isTablet();
    m.portrait = layout->isPortrait();
    // The frame can still be missing after the loading attempt; a height of 0 is then passed on.
    m.frameHeight = first ? first->getOriginalSize().height : 0;
    m.movesHeight = movesCaption->getContentSize().height;
    // The row is a bare node without a size of its own, so the box spanning its children is taken.
    m.highScoreRow = highScoreRow->getCascadeBoundingBox().size;
    m.trophyWidth = trophy->getContentSize().width;
    m.movesCaptionWidth = movesCaption->getContentSize().width;
    m.scoreCaptionWidth = scoreCaption->getContentSize().width;
    m.movesValueWidth = movesValue->getContentSize().width;
    m.scoreValueWidth = scoreValue->getContentSize().width;
    m.timeWidth = timeValue->getContentSize().width;
    m.timerIconWidth = timerIcon->getContentSize().width;
    m.mainButtonWidth = mainButton()->getContentSize().width;
    win_metrics::WinScreenPlacement p = win_metrics::placeWinScreen(m);

    animation->setPosition(p.animation);
    highScoreRow->setPosition(p.highScoreRow);
    // Both main buttons get the same place because only one is visible; the width measured above
    // is that of the visible one.
    playAgainButton->setPosition(p.mainButton);
    continueButton->setPosition(p.mainButton);
    shareButton->setPosition(p.shareButton);
    leaderboardButton->setPosition(p.leaderboardButton);
    movesCaption->setPosition(p.movesCaption);
    movesValue->setPosition(p.movesValue);
    scoreCaption->setPosition(p.scoreCaption);
    scoreValue->setPosition(p.scoreValue);
    timeValue->setPosition(p.timeValue);
    timerIcon->setPosition(p.timerIcon);
}

void WinScreen::closeWinScreen() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
    // Cleared so that neither a second close nor the destructor removes the same listener again.
    listener = nullptr;
    // Comes last because leaving the parent may release the final reference to this screen.
    if (getParent()) removeFromParent();
}

void WinScreen::applicationScreenSizeChanged() {
    // Before the first win there is nothing to move; setup will lay out with the size valid then.
    if (!isSetUp) return;
    placeBackground();
    repositionSprites();
}

bool WinScreen::isNewHighScoreShown() const {
    return trophy && trophy->isVisible();
}

// Valid only for direct children of the screen, whose bounding boxes are in its coordinates. While
// the screen is detached, the box is returned in those coordinates.
engine::Rect WinScreen::boxOnBoard(const engine::Node* node) const {
    if (!node) return {};
    engine::Rect box = node->getBoundingBox();
    return getParent() ? getNodeToParentTransform().applyToRect(box) : box;
}

engine::Rect WinScreen::getMainButtonBox() const {
    return isSetUp ? boxOnBoard(mainButton()) : engine::Rect();
}

engine::Rect WinScreen::getShareButtonBox() const {
    return boxOnBoard(shareButton.get());
}

engine::Rect WinScreen::getLeaderboardButtonBox() const {
    return boxOnBoard(leaderboardButton.get());
}

std::vector<std::pair<std::string, engine::Rect>> WinScreen::getElementBoxes() const {
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    if (!isSetUp) return boxes;
    auto add = [this, &boxes](const char* name, const engine::Node* node, const engine::Node* in) {
        // Hidden elements are left out. After a new high score the list therefore has the trophy
        // but not highScoreValue, otherwise the reverse.
        if (!node->isVisible()) return;
        engine::Rect box = node->getBoundingBox();
        // Children of the high score row need one more step, from the row's coordinates to the
        // screen's, before the step to the board.
        if (in != this) box = in->getNodeToParentTransform().applyToRect(box);
        boxes.emplace_back(name, getParent() ? getNodeToParentTransform().applyToRect(box) : box);
    };
    add("movesCaption", movesCaption.get(), this);
    add("movesValue", movesValue.get(), this);
    add("scoreCaption", scoreCaption.get(), this);
    add("scoreValue", scoreValue.get(), this);
    add("timeValue", timeValue.get(), this);
    add("timerIcon", timerIcon.get(), this);
    add("trophy", trophy.get(), highScoreRow.get());
    add("highScoreLabel", highScoreLabel.get(), highScoreRow.get());
    add("highScoreValue", highScoreValue.get(), highScoreRow.get());
    add("main", mainButton(), this);
    add("share", shareButton.get(), this);
    add("leaderboard", leaderboardButton.get(), this);
    return boxes;
}
