// The heads-up display: labels, buttons, banner frame, restart popup and solvable toast.
#include "screens/GameUI.h"

#include "common/SoundManager.h"
#include "daily/DailyChallengeManager.h"
#include "game/GameManager.h"
#include "game/UserActionManager.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

#include <cstdio>

using engine::Color3B;
using engine::Color4B;
using engine::RefPtr;
using engine::Vec2;

namespace {
const char* const kHudFont = "fonts/AvenirNextCondensed-DemiBold.ttf";
const char* const kPopupFont = "fonts/AvenirNext-DemiBold.ttf";

constexpr Color3B kCaptionGreen3{141, 205, 168};
constexpr Color4B kCaptionGreen{141, 205, 168, 255};
constexpr Color4B kEffectGreen{1, 43, 20, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color3B kWhite3{255, 255, 255};

constexpr int kButtonListenerPriority = 2;
constexpr int kPopupListenerPriority = 1;
constexpr float kLabelGap = 10;

const char* const kMenuIdle = "btn_menu_idle.png";
const char* const kMenuDown = "btn_menu_down.png";
const char* const kUndoIdle = "btn_undo_idle.png";
const char* const kUndoDown = "btn_undo_down.png";
const char* const kRestartIdle = "btn_restart_idle.png";
const char* const kRestartDown = "btn_restart_down.png";
const char* const kConfirmIdle = "restart_confirm_idle.png";
const char* const kConfirmDown = "restart_confirm_down.png";
const char* const kCancelIdle = "restart_cancel_idle.png";
const char* const kCancelDown = "restart_cancel_down.png";

// Node names of the popup and the toast on the HUD.
const char* const kPopupDim = "restartNode";
const char* const kPopupBg = "restartBg";
const char* const kPopupDetail = "restartDetail";
const char* const kPopupCancel = "restartCancel";
const char* const kPopupOk = "restartOk";
const char* const kPopupLabel = "restartLabel";
const char* const kPopupNodes[] = {kPopupDim,    kPopupBg, kPopupDetail,
                                   kPopupCancel, kPopupOk, kPopupLabel};
const char* const kToastText = "toastText";
const char* const kToastLeft = "toastLeft";
const char* const kToastRight = "toastRight";
const char* const kToastBg = "toastBg";
const char* const kToastNodes[] = {kToastText, kToastLeft, kToastRight, kToastBg};

const char* const kUserActions = "USER_ACTIONS";

void logUserAction(const std::string& action, const std::string& label) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(kUserActions, action, label,
                                                                     1);
}

// The banner ad hides behind the popup on a phone.
void setPhoneBannerShown(bool shown) {
    plugins::AdsService* ads = plugins::PluginRegistry::getInstance()->getAds();
    if (shown)
        ads->show("phone");
    else
        ads->hide("phone");
}

RefPtr<engine::Sprite> imageOrPlaceholder(const std::string& fileName) {
    RefPtr<engine::Sprite> sprite = engine::Sprite::create(fileName);
    return sprite ? sprite : engine::makeRef<engine::Sprite>();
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
    // The toast's sequence calls back into the HUD; it must not outlive it.
    if (engine::Node* band = getChildByName(kToastBg)) band->stopAllActions();
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (listener) dispatcher->removeEventListener(listener.get());
    if (popupListener) dispatcher->removeEventListener(popupListener.get());
}

bool GameUI::init() {
    setupSprites();
    return true;
}

void GameUI::createIcon(const std::string& fileName, Color3B color, Vec2 anchor,
                        RefPtr<engine::Sprite>& out, bool tint, bool add) {
    out = imageOrPlaceholder(fileName);
    if (tint) out->setColor(color);
    out->setAnchorPoint(anchor);
    if (add) addChild(out);
}

void GameUI::createLabel(const std::string& text, Color4B color, Vec2 anchor,
                         RefPtr<engine::Label>& out) const {
    float size = ResolutionUtils::getInstance()->isTablet() ? 50 : 36;
    out = engine::Label::createWithTTF(text, kHudFont, size, engine::Size(),
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    out->setTextColor(color);
    out->setAnchorPoint(anchor);
}

void GameUI::styleLabel(engine::Label& label) const {
    label.enableOutline(kEffectGreen, ResolutionUtils::getInstance()->isTablet() ? 3 : 2);
    label.enableShadow(kEffectGreen, {0, -2});
}

void GameUI::setupSprites() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    bool alternative = layout->shouldUseAlternativeLayout();

    if (!menuButton) {
        createIcon(kMenuIdle, kWhite3, {0, 0.5f}, menuButton, false, true);
        createIcon(kUndoIdle, kWhite3, {0, 0.5f}, undoButton, false, true);
        createIcon(kRestartIdle, kWhite3, {0, 0.5f}, restartButton, false, true);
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
    undoButton->setPosition(layout->getUndoButtonPosition(int(undoButton->getContentSize().width)));
    restartButton->setPosition(layout->getRestartButtonPosition());

    bool firstRun = !movesCaption;
    if (firstRun) {
        createLabel("Moves:", kCaptionGreen, {0, 0.5f}, movesCaption);
        styleLabel(*movesCaption);
        movesGroup->addChild(movesCaption);
        createLabel("63", kWhite, {0, 0.5f}, movesLabel);
        styleLabel(*movesLabel);
        movesGroup->addChild(movesLabel);
    }
    movesGroup->setAnchorPoint(alternative ? Vec2(0.5f, 0.5f) : Vec2(0, 0.5f));
    movesLabel->setPositionX(movesCaption->getContentSize().width + kLabelGap);
    movesGroup->setIgnoreAnchorPointForPosition(true);
    movesGroup->setPosition(
        layout->getMovesLabelPosition(int(movesGroup->getCascadeBoundingBox().size.width)));

    if (firstRun) {
        addChild(movesGroup);
        createLabel("Score:", kCaptionGreen, {0, 0.5f}, scoreCaption);
        styleLabel(*scoreCaption);
        scoreGroup->addChild(scoreCaption);
        createLabel("123", kWhite, {0, 0.5f}, scoreLabel);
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
        createIcon("ic_timer_youwin.png", kCaptionGreen3, {0, 0.5f}, timerIcon, true, false);
        timeGroup->addChild(timerIcon);
        createLabel("04:56", kWhite, {0, 0.5f}, timeLabel);
        timeLabel->setPositionX(timerIcon->getContentSize().width + kLabelGap);
        styleLabel(*timeLabel);
        timeGroup->addChild(timeLabel);
    }
    timeGroup->setAnchorPoint(alternative ? Vec2(1, 0.5f) : Vec2(0.5f, 0.5f));
    timerIcon->setPositionY(2);
    timeGroup->setIgnoreAnchorPointForPosition(true);
    timeGroup->setPosition(
        layout->getTimeLabelPosition(int(timeGroup->getCascadeBoundingBox().size.width)));
    if (!getChildByTag(kTimeGroupTag)) addChild(timeGroup, 1, kTimeGroupTag);

    setupBannerFrame();
    addListeners();
}

void GameUI::setupBannerFrame() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    if (!layout->isTablet()) {
        engine::Node* frame[] = {bannerSideLeft.get(), bannerSideRight.get(), bannerBand.get()};
        for (engine::Node* node : frame)
            if (node) node->setVisible(false);
        return;
    }
    float w = engine::Director::getInstance()->getVisibleSize().width;
    if (!bannerSideLeft) {
        createIcon(layout->getBannerSideImage(0), kWhite3, {0.5f, 0}, bannerSideLeft, false, true);
        createIcon(layout->getBannerSideImage(1), kWhite3, {0.5f, 0}, bannerSideRight, false, true);
    }
    bannerSideLeft->setVisible(true);
    bannerSideRight->setVisible(true);
    float side = layout->getBannerSideImageOffsetX();
    float bannerHeight = layout->getBannerHeight();
    engine::Size left = bannerSideLeft->getContentSize();
    float bandWidth = 0;
    if (layout->isIpadPro()) {
        bannerSideLeft->setAnchorPoint({0, 0});
        bannerSideRight->setAnchorPoint({1, 0});
        bannerSideLeft->setPosition(0.5f * w - side - 0.25f * left.width, 0);
        bannerSideRight->setPosition(0.5f * w + side + 0.25f * left.width, 0);
        float scale = left.height > 0 ? bannerHeight / left.height : 1;
        bannerSideLeft->setScale(scale);
        bannerSideRight->setScale(scale);
        bandWidth = (w - 2 * bannerSideLeft->getPositionX() - left.width) - 0.51f * left.width;
    } else {
        bannerSideLeft->setAnchorPoint({0.5f, 0});
        bannerSideRight->setAnchorPoint({0.5f, 0});
        bannerSideRight->setPosition(0.5f * w + side, 0);
        bannerSideLeft->setPosition(0.5f * w - side, 0);
        bannerSideLeft->setScale(1);
        bannerSideRight->setScale(1);
        bandWidth = w - 2 * bannerSideLeft->getPositionX() - left.width;
    }
    if (!bannerBand) {
        bannerBand = engine::LayerColor::create({0, 0, 0, 102});
        addChild(bannerBand);
    }
    bannerBand->setVisible(true);
    bannerBand->setContentSize({bandWidth, bannerHeight});
    if (layout->isIpadPro())
        bannerBand->setPositionX(bannerSideLeft->getBoundingBox().getMaxX());
    else
        bannerBand->setPositionX(bannerSideLeft->getPositionX() + 0.5f * left.width);
}

void GameUI::addListeners() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (touchInside(menuButton.get(), touch)) {
            setImage(menuButton.get(), kMenuDown);
            return true;
        }
        if (touchInside(undoButton.get(), touch)) {
            setImage(undoButton.get(), kUndoDown);
            return true;
        }
        if (touchInside(restartButton.get(), touch)) {
            setImage(restartButton.get(), kRestartDown);
            return true;
        }
        return false;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onButtonTouchEnded(touch);
    };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        setImage(menuButton.get(), kMenuIdle);
        setImage(undoButton.get(), kUndoIdle);
        setImage(restartButton.get(), kRestartIdle);
    };
    dispatcher->addEventListenerWithFixedPriority(listener, kButtonListenerPriority);
}

void GameUI::onButtonTouchEnded(engine::Touch* touch) {
    setImage(menuButton.get(), kMenuIdle);
    setImage(undoButton.get(), kUndoIdle);
    setImage(restartButton.get(), kRestartIdle);
    if (touchInside(menuButton.get(), touch)) {
        SoundManager::playMenuClickSound();
        openSettingsScreen();
        return;
    }
    if (touchInside(undoButton.get(), touch)) {
        SoundManager::playMenuClickSound();
        undoLastUserAction();
        return;
    }
    if (touchInside(restartButton.get(), touch)) {
        SoundManager::playMenuClickSound();
        showRestartPopup();
    }
}

void GameUI::openSettingsScreen() {
    // The board has no settings menu yet.
    engine::log("settings menu requested; the board has none yet");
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
    if (layout->shouldUseAlternativeLayout()) {
        movesGroup->setPosition(
            layout->getMovesLabelPosition(int(movesGroup->getCascadeBoundingBox().size.width)));
        timeGroup->setPosition(
            layout->getTimeLabelPosition(int(timeGroup->getCascadeBoundingBox().size.width)));
    }
    scoreGroup->setPosition(
        layout->getScoreLabelPosition(int(scoreGroup->getCascadeBoundingBox().size.width)));
}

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
    restartPopupOpen = true;
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    if (!layout->isTablet()) setPhoneBannerShown(false);
    logUserAction("Restart Popup Opened", isDailyChallenge() ? "Opened while in Daily Challenge"
                                                             : "Opened while in Normal Game");

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    RefPtr<engine::LayerColor> dim =
        engine::LayerColor::create({0, 0, 0, 102}, visible.width, visible.height);
    RefPtr<engine::Sprite> panel = imageOrPlaceholder("restart_popup_bg.png");
    RefPtr<engine::Sprite> picture = imageOrPlaceholder("restart_popup_image.png");
    picture->setAnchorPoint({0.5f, 0});
    RefPtr<engine::Sprite> cancel = imageOrPlaceholder(kCancelIdle);
    RefPtr<engine::Sprite> confirm = imageOrPlaceholder(kConfirmIdle);
    float panelWidth = panel->getContentSize().width * panel->getScale();
    RefPtr<engine::Label> question =
        engine::Label::createWithTTF("Are you sure you want to\n restart this game?", kPopupFont,
                                     55, engine::Size(), engine::TextHAlignment::CENTER);
    question->enableShadow({0, 0, 0, 255}, {2, -2});
    question->setMaxLineWidth(panelWidth * 0.8f);

    addChild(dim, 0, kPopupDim);
    addChild(panel, 0, kPopupBg);
    addChild(picture, 0, kPopupDetail);
    addChild(cancel, 0, kPopupCancel);
    addChild(confirm, 0, kPopupOk);
    addChild(question, 0, kPopupLabel);
    layoutRestartPopup();

    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (popupListener) dispatcher->removeEventListener(popupListener.get());
    popupListener = engine::EventListenerTouchOneByOne::create();
    popupListener->setSwallowTouches(true);
    popupListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        auto* ok = static_cast<engine::Sprite*>(getChildByName(kPopupOk));
        auto* cancelButton = static_cast<engine::Sprite*>(getChildByName(kPopupCancel));
        if (touchInside(ok, touch))
            setImage(ok, kConfirmDown);
        else if (touchInside(cancelButton, touch))
            setImage(cancelButton, kCancelDown);
        return true;
    };
    popupListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onPopupTouchEnded(touch);
    };
    popupListener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        setImage(static_cast<engine::Sprite*>(getChildByName(kPopupOk)), kConfirmIdle);
        setImage(static_cast<engine::Sprite*>(getChildByName(kPopupCancel)), kCancelIdle);
    };
    dispatcher->addEventListenerWithFixedPriority(popupListener, kPopupListenerPriority);
}

void GameUI::layoutRestartPopup() {
    auto* dim = getChildByName(kPopupDim);
    auto* panel = getChildByName(kPopupBg);
    auto* picture = getChildByName(kPopupDetail);
    auto* cancel = getChildByName(kPopupCancel);
    auto* confirm = getChildByName(kPopupOk);
    auto* question = getChildByName(kPopupLabel);
    if (!dim || !panel || !picture || !cancel || !confirm || !question) return;

    bool tablet = ResolutionUtils::getInstance()->isTablet();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float vw = visible.width, vh = visible.height;
    engine::Size panelSize = panel->getContentSize();
    float k = panel->getScale();
    int hb = int(panelSize.height * k);
    int wb = int(panelSize.width * k);
    int y = tablet ? int(vh * 0.5f) : int(vh * 0.1f);
    int dx = int(wb * 0.17f);
    int dy = tablet ? int(hb * 0.25f) : int(hb * 0.05f);
    int lift = tablet ? 0 : int(panelSize.height * k * 0.1f);

    dim->setPosition(0, 0);
    dim->setContentSize(visible);
    panel->setPosition(0.5f * vw, float(y));
    picture->setPosition(0.5f * vw, float(y + int(hb * 0.15f)));
    cancel->setPosition(0.5f * vw - float(dx), float(y - dy));
    confirm->setPosition(0.5f * vw + float(dx), float(y - dy));
    question->setPosition(0.5f * vw, float(y + lift));
}

void GameUI::onPopupTouchEnded(engine::Touch* touch) {
    auto* ok = static_cast<engine::Sprite*>(getChildByName(kPopupOk));
    auto* cancel = static_cast<engine::Sprite*>(getChildByName(kPopupCancel));
    setImage(ok, kConfirmIdle);
    setImage(cancel, kCancelIdle);
    bool daily = isDailyChallenge();
    if (touchInside(ok, touch)) {
        restartPopupOpen = false;
        SoundManager::playMenuClickSound();
        logUserAction("Restart Confirmed...", daily ? "Daily Challenge Restart confirmed."
                                                    : "Normal Game Restart confirmed.");
        restartGame();
        closeRestartPopup();
        return;
    }
    if (touchInside(cancel, touch)) {
        restartPopupOpen = false;
        SoundManager::playMenuClickSound();
        closeRestartPopup();
        if (!ResolutionUtils::getInstance()->isTablet()) setPhoneBannerShown(true);
        logUserAction("Restart Canceled...",
                      daily ? "Daily Challenge Restart Canceled" : "Normal Game Restart Canceled");
    }
}

void GameUI::restartGame() {
    GameManager* game = GameManager::getInstance();
    GameBoard* board = game->getGameBoard();
    if (!board || board->getGameType() != 1) {
        game->startNewGame(-2);
        return;
    }
    int index = board->getChallengeIndex();
    std::string deal = DailyChallengeManager::getChallengeForIndex(index);
    game->setSkipSolvableToast(true);
    game->startNewGame(index, deal, true);
}

void GameUI::closeRestartPopup() {
    for (const char* name : kPopupNodes)
        if (engine::Node* node = getChildByName(name)) removeChild(node, true);
    if (popupListener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(
            popupListener.get());
    popupListener = nullptr;
}

bool GameUI::isDailyChallenge() const {
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    return board && board->getGameType() == 1;
}

void GameUI::showToast() {
    if (toastShowing) return;
    toastShowing = true;

    bool tablet = ResolutionUtils::getInstance()->isTablet();
    float w = engine::Director::getInstance()->getVisibleSize().width;
    RefPtr<engine::Sprite> left = imageOrPlaceholder("shared/banner_side_left.png");
    RefPtr<engine::Sprite> right = imageOrPlaceholder("shared/banner_side_right.png");
    float c = tablet ? 1.0f : 0.7f;
    left->setScale(c);
    float g = float(int(left->getContentSize().height * c));
    Vec2 centre(float(int(0.5f * w)), 3 * g);
    toastCentre = centre;

    RefPtr<engine::LayerColor> band = engine::LayerColor::create({0, 0, 0, 76}, 0, g);
    band->setAnchorPoint({0.5f, 0.5f});
    band->setIgnoreAnchorPointForPosition(false);
    band->setPosition(centre);

    float xL = float(tablet ? int(0.2f * w) : int(0.15f * w));
    float xR = float(tablet ? int(0.8f * w) : int(0.85f * w));
    RefPtr<engine::Label> text = engine::Label::createWithTTF(
        "This game is solvable in\n 1 and 3 card draw", kHudFont, tablet ? 50 : 38, engine::Size(),
        engine::TextHAlignment::CENTER);
    text->setMaxLineWidth((xR - 0.1f * w) - (0.1f * w + xL));
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(centre);
    text->setTextColor(kWhite);
    text->setOpacity(0);

    left->setAnchorPoint({1, 0.5f});
    left->setScale(0);
    left->setPosition(centre);
    right->setPosition(centre);
    right->setAnchorPoint({0, 0.5f});
    right->setScale(0);

    addChild(text, 999, kToastText);
    addChild(left, 0, kToastLeft);
    addChild(right, 0, kToastRight);
    addChild(band, 0, kToastBg);

    // Each step lasts as long as its wait; the animations inside it run meanwhile. The text is
    // readable from 3 s to 6 s and the toast is gone at 7 s.
    using engine::DelayTime;
    using engine::Spawn;
    using engine::TargetedAction;
    Vec2 home(0.5f * w, centre.y);
    band->runAction(engine::Sequence::create({
        DelayTime::create(2.0f),
        Spawn::create({TargetedAction::create(left, engine::ScaleTo::create(0.3f, c)),
                       TargetedAction::create(right, engine::ScaleTo::create(0.3f, c)),
                       DelayTime::create(0.5f)}),
        Spawn::create({TargetedAction::create(left, engine::MoveTo::create(0.5f, {xL, centre.y})),
                       TargetedAction::create(right, engine::MoveTo::create(0.5f, {xR, centre.y})),
                       engine::ResizeTo::create(0.5f, {xR - xL, g})}),
        Spawn::create(
            {TargetedAction::create(text, engine::FadeIn::create(0.25f)), DelayTime::create(3.0f)}),
        Spawn::create({TargetedAction::create(left, engine::MoveTo::create(0.5f, home)),
                       TargetedAction::create(right, engine::MoveTo::create(0.5f, home)),
                       TargetedAction::create(text, engine::FadeOut::create(0.25f)),
                       engine::ResizeTo::create(0.5f, {0, g})}),
        Spawn::create({TargetedAction::create(left, engine::ScaleTo::create(0.3f, 0)),
                       TargetedAction::create(right, engine::ScaleTo::create(0.3f, 0)),
                       DelayTime::create(0.5f)}),
        engine::CallFunc::create([this] {
            toastShowing = false;
            removeToast();
        }),
    }));
}

void GameUI::removeToast() {
    for (const char* name : kToastNodes)
        if (engine::Node* node = getChildByName(name)) removeChild(node, true);
}

void GameUI::repositionSprites() {
    if (restartPopupOpen) layoutRestartPopup();
    if (toastShowing) {
        removeToast();
        toastShowing = false;
        showToast();
    }
}

void GameUI::applicationScreenSizeChanged() {
    setupSprites();
    repositionSprites();
}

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
    if (restartPopupOpen) {
        std::vector<std::pair<std::string, engine::Rect>> targets;
        if (const engine::Node* ok = getChildByName(kPopupOk))
            targets.emplace_back("restart.ok", boxInParent(ok));
        if (const engine::Node* cancel = getChildByName(kPopupCancel))
            targets.emplace_back("restart.cancel", boxInParent(cancel));
        return targets;
    }
    return {{"hud.menu", boxInParent(menuButton.get())},
            {"hud.undo", boxInParent(undoButton.get())},
            {"hud.restart", boxInParent(restartButton.get())}};
}

engine::Rect GameUI::boxInParent(const engine::Node* node) const {
    if (!node) return {};
    return getNodeToParentTransform().applyToRect(node->getBoundingBox());
}

bool GameUI::touchInside(const engine::Sprite* sprite, engine::Touch* touch) const {
    if (!sprite || !touch || !sprite->isVisible()) return false;
    return sprite->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

void GameUI::setImage(engine::Sprite* sprite, const std::string& fileName) {
    if (!sprite) return;
    RefPtr<engine::Sprite> image = engine::Sprite::create(fileName);
    if (!image || !image->getSpriteFrame()) return;
    sprite->setSpriteFrame(image->getSpriteFrame());
}
