// The restart popup: building and placing it, its answers and the restart itself.
#include "screens/RestartPopup.h"

#include "common/SoundManager.h"
#include "daily/DailyChallengeManager.h"
#include "game/AdMobManager.h"
#include "game/GameManager.h"
#include "game/GameType.h"
#include "layout/HudMetrics.h"
#include "layout/ResolutionUtils.h"
#include "layout/TouchPriorities.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

#include <string>

using engine::RefPtr;

namespace {
// Puts a confirm-or-cancel popup on a host node, logs the answer and restarts the game when
// confirmed. Its nodes are children of the host, looked up by name at each use instead of being
// kept as members, so code here has to allow for one being absent. The open flag guards show(),
// layout() and the button getters, and is cleared as soon as a button is chosen. The listener has
// a fixed priority tied to no node, so close() or the destructor has to remove it.
const char* const kConfirmIdle = "restart_confirm_idle.png";
const char* const kConfirmDown = "restart_confirm_down.png";
const char* const kCancelIdle = "restart_cancel_idle.png";
const char* const kCancelDown = "restart_cancel_down.png";

// Node names on the host.
const char* const kPopupDim = "restartNode";
const char* const kPopupBg = "restartBg";
const char* const kPopupDetail = "restartDetail";
const char* const kPopupCancel = "restartCancel";
const char* const kPopupOk = "restartOk";
const char* const kPopupLabel = "restartLabel";
// close() removes what this list names, so a node added in show() must be listed here too or it
// stays on the host.
const char* const kPopupNodes[] = {kPopupDim,    kPopupBg, kPopupDetail,
                                   kPopupCancel, kPopupOk, kPopupLabel};

void logUserAction(const std::string& action, const std::string& label) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent("USER_ACTIONS", action, label,
                                                                     1);
}

// The banner ad hides behind the popup on a phone.
void setPhoneBannerShown(bool shown) {
    // Does not check the device itself; callers test isTablet() first.
    if (shown)
        AdMobManager::getInstance()->showBannerAd();
    else
        AdMobManager::getInstance()->hideBannerAd();
}

// "Normal Game"/"Daily Challenge" by the board's game type.
bool isDailyChallenge() {
    // Without a board the answer is false, so the log then speaks of a normal game.
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    return board && board->getGameType() == GameType::kDailyChallenge;
}
} // namespace

RestartPopup::RestartPopup(engine::Node& host) : host(host) {}

// The nodes stay with the host. The listener goes, because its callbacks hold this.
RestartPopup::~RestartPopup() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

void RestartPopup::show() {
    if (open) return; // a second popup would be left behind when the first closes
    open = true;
    if (!ResolutionUtils::getInstance()->isTablet()) setPhoneBannerShown(false);
    logUserAction("Restart Popup Opened", isDailyChallenge() ? "Opened while in Daily Challenge"
                                                             : "Opened while in Normal Game");

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    RefPtr<engine::LayerColor> dim =
        engine::LayerColor::create(hud_metrics::kPopupDim, visible.width, visible.height);
    RefPtr<engine::Sprite> panel = imageOrPlaceholder("restart_popup_bg.png");
    RefPtr<engine::Sprite> picture = imageOrPlaceholder("restart_popup_image.png");
    // Anchored at its bottom edge, so layout() sets where the picture's foot stands.
    picture->setAnchorPoint({0.5f, 0});
    RefPtr<SpriteButton> cancel = SpriteButton::create(kCancelIdle, kCancelDown);
    RefPtr<SpriteButton> confirm = SpriteButton::create(kConfirmIdle, kConfirmDown);
    // The width as drawn, from which the question's line width is taken: a panel 600 wide at scale
    // 0.5 with a share of 0.8 wraps at 240. layout() does not work this out again.
    float panelWidth = panel->getContentSize().width * panel->getScale();
    RefPtr<engine::Label> question = engine::Label::createWithTTF(
        "Are you sure you want to\n restart this game?", hud_metrics::kPopupFont,
        hud_metrics::kPopupQuestionFontSize, engine::Size(), engine::TextHAlignment::CENTER);
    question->enableShadow(hud_metrics::kPopupQuestionShadow,
                           hud_metrics::kPopupQuestionShadowOffset);
    question->setMaxLineWidth(panelWidth * hud_metrics::kPopupQuestionWidth);

    // All share z-order 0, so the order of adding decides what is drawn on top: the dimmer first,
    // then the panel, and the rest over it.
    host.addChild(dim, 0, kPopupDim);
    host.addChild(panel, 0, kPopupBg);
    host.addChild(picture, 0, kPopupDetail);
    host.addChild(cancel, 0, kPopupCancel);
    host.addChild(confirm, 0, kPopupOk);
    host.addChild(question, 0, kPopupLabel);
    // Has to follow both the open flag and the addChild() calls, since layout() returns early when
    // the popup is closed or a node is not found.
    layout();

    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // Drops a listener still held, so that two are not registered at once.
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims each touch, on a button or not, to keep it from listeners behind the popup. The
    // buttons are looked up again because this callback outlives the local references of show().
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        SpriteButton* ok = button(kPopupOk);
        SpriteButton* cancelButton = button(kPopupCancel);
        if (ok && ok->hitTest(touch))
            ok->showPressed();
        else if (cancelButton && cancelButton->hitTest(touch))
            cancelButton->showPressed();
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // Either button may have been shown pressed, so both are reset; the popup stays open.
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        for (const char* name : {kPopupOk, kPopupCancel})
            if (SpriteButton* b = button(name)) b->showIdle();
    };
    dispatcher->addEventListenerWithFixedPriority(listener, touch_priorities::kRestartPopup);
}

void RestartPopup::layout() {
    if (!open) return;
    engine::Node* dim = host.getChildByName(kPopupDim);
    engine::Node* panel = host.getChildByName(kPopupBg);
    engine::Node* picture = host.getChildByName(kPopupDetail);
    engine::Node* cancel = host.getChildByName(kPopupCancel);
    engine::Node* confirm = host.getChildByName(kPopupOk);
    engine::Node* question = host.getChildByName(kPopupLabel);
    // All or nothing: the lines below use each of these without a further check.
    if (!dim || !panel || !picture || !cancel || !confirm || !question) return;

    bool tablet = ResolutionUtils::getInstance()->isTablet();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float vw = visible.width, vh = visible.height;
    engine::Size panelSize = panel->getContentSize();
    float k = panel->getScale();
    // Sizes as drawn, cut to whole points: 301 at scale 0.5 is 150.5 and becomes 150. Offsets
    // taken from them are cut again.
    int hb = int(panelSize.height * k);
    int wb = int(panelSize.width * k);
    int y = int(vh * hud_metrics::popupCentreY());
    int dx = int(wb * hud_metrics::kPopupButtonOffsetX);
    int dy = int(hb * hud_metrics::popupButtonDrop());
    // On a tablet the question stands level with the panel's position; on a phone it is raised by
    // a share of the panel's height.
    int lift = tablet ? 0 : int(panelSize.height * k * hud_metrics::kPopupQuestionLiftPhone);

    dim->setPosition(0, 0);
    dim->setContentSize(visible);
    panel->setPosition(0.5f * vw, float(y));
    picture->setPosition(0.5f * vw, float(y + int(hb * hud_metrics::kPopupPictureLift)));
    // The buttons stand at equal distances either side of the middle: on a screen 400 wide with dx
    // 75, cancel is at 125 and confirm at 275.
    cancel->setPosition(0.5f * vw - float(dx), float(y - dy));
    confirm->setPosition(0.5f * vw + float(dx), float(y - dy));
    question->setPosition(0.5f * vw, float(y + lift));
}

const SpriteButton* RestartPopup::getConfirmButton() const {
    // Null as soon as an answer is given, even while the nodes are still on the host.
    return open ? button(kPopupOk) : nullptr;
}

const SpriteButton* RestartPopup::getCancelButton() const {
    return open ? button(kPopupCancel) : nullptr;
}

// The cast is unchecked, so name must be one of the two button names. A missing child comes back
// as null.
SpriteButton* RestartPopup::button(const char* name) const {
    return static_cast<SpriteButton*>(host.getChildByName(name));
}

void RestartPopup::onTouchEnded(engine::Touch* touch) {
    SpriteButton* ok = button(kPopupOk);
    SpriteButton* cancel = button(kPopupCancel);
    // Both go idle before the hit tests, so a finger that slid off leaves no button pressed. A
    // release over neither does nothing more and the popup stays open.
    if (ok) ok->showIdle();
    if (cancel) cancel->showIdle();
    bool daily = isDailyChallenge();
    if (ok && ok->hitTest(touch)) {
        // Cleared before the steps below, so that the getters and layout() already treat the popup
        // as gone while they run.
        open = false;
        SoundManager::playMenuClickSound();
        logUserAction("Restart Confirmed...", daily ? "Daily Challenge Restart confirmed."
                                                    : "Normal Game Restart confirmed.");
        // close() still uses the host and the listener afterwards, so a restart must leave this
        // object alive.
        restartGame();
        close();
        // close() has taken the cancel button off the host, so its pointer must not be tested
        // below.
        return;
    }
    if (cancel && cancel->hitTest(touch)) {
        open = false;
        SoundManager::playMenuClickSound();
        close();
        // Undoes the hiding in show(), under the same tablet test.
        if (!ResolutionUtils::getInstance()->isTablet()) setPhoneBannerShown(true);
        logUserAction("Restart Canceled...",
                      daily ? "Daily Challenge Restart Canceled" : "Normal Game Restart Canceled");
    }
}

void RestartPopup::restartGame() {
    GameManager* game = GameManager::getInstance();
    GameBoard* board = game->getGameBoard();
    // A normal game, or no board at all, asks for the same deal by request. A daily challenge has
    // its deal looked up by index and passed on as a string.
    if (!board || board->getGameType() != GameType::kDailyChallenge) {
        game->startNewGame(DealRequest::kSameDeal);
        return;
    }
    int index = board->getChallengeIndex();
    std::string deal = DailyChallengeManager::getChallengeForIndex(index);
    // Set before the start, so that the flag is in place when the new game begins.
    game->setSkipSolvableToast(true);
    game->startNewGame(index, deal, true);
}

void RestartPopup::close() {
    // Nodes already gone are skipped, so a second call finds nothing to do. The open flag is not
    // touched: callers clear it first, or the next show() would return at once.
    for (const char* name : kPopupNodes)
        if (engine::Node* node = host.getChildByName(name)) host.removeChild(node, true);
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
    // Cleared so that neither the destructor nor the next show() removes it a second time.
    listener = nullptr;
}
