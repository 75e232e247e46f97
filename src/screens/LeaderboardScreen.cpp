// The local leaderboards screen.
#include "screens/LeaderboardScreen.h"

#include "common/SoundManager.h"
#include "layout/HudMetrics.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

constexpr int kZOrder = 900;
// Ahead of the board's screens, behind the ads placeholder's interstitial.
constexpr int kTouchPriority = -1;
constexpr engine::Color4B kPanelColour{20, 70, 40, 255};

} // namespace

void LeaderboardScreen::present(const std::string& title, const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (LeaderboardScreen* shown = getShown()) shown->close();
    engine::RefPtr<LeaderboardScreen> screen = engine::makeRef<LeaderboardScreen>();
    if (!screen->init(title, text)) return;
    scene->addChild(screen, kZOrder);
}

LeaderboardScreen* LeaderboardScreen::getShown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? static_cast<LeaderboardScreen*>(scene->getChildByName(kName)) : nullptr;
}

LeaderboardScreen::~LeaderboardScreen() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

bool LeaderboardScreen::init(const std::string& titleText, const std::string& boards) {
    setName(kName);
    text = boards;
    dim = engine::LayerColor::create(hud_metrics::kPopupDim);
    panel = engine::LayerColor::create(kPanelColour);
    const float scale = hud_metrics::leaderboardScale();
    title = engine::Label::createWithTTF(titleText, hud_metrics::kPopupFont,
                                         hud_metrics::kLeaderboardTitleFontSize * scale);
    lines = engine::Label::createWithTTF(boards, hud_metrics::kPopupFont,
                                         hud_metrics::kLeaderboardLinesFontSize * scale,
                                         engine::Size(), engine::TextHAlignment::CENTER);
    hint = engine::Label::createWithTTF("Tap to close", hud_metrics::kPopupFont,
                                        hud_metrics::kLeaderboardHintFontSize * scale);
    for (engine::Node* node :
         {static_cast<engine::Node*>(dim.get()), static_cast<engine::Node*>(panel.get()),
          static_cast<engine::Node*>(title.get()), static_cast<engine::Node*>(lines.get()),
          static_cast<engine::Node*>(hint.get())})
        addChild(node);
    layout();

    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        SoundManager::playMenuClickSound();
        close();
    };
    engine::Director::getInstance()->getTouchDispatcher()->addEventListenerWithFixedPriority(
        listener, kTouchPriority);
    return true;
}

void LeaderboardScreen::layout() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    dim->setContentSize(visible);
    const float w = visible.width * 0.86f;
    const float h = visible.height * 0.4f;
    panel->setContentSize({w, h});
    panel->setPosition(0.5f * (visible.width - w), 0.5f * (visible.height - h));
    const float scale = hud_metrics::leaderboardScale();
    title->setPosition(0.5f * visible.width,
                       0.5f * (visible.height + h) - hud_metrics::kLeaderboardTitleInset * scale);
    lines->setMaxLineWidth(w * 0.9f);
    lines->setPosition(0.5f * visible.width, 0.5f * visible.height);
    hint->setPosition(0.5f * visible.width,
                      0.5f * (visible.height - h) + hud_metrics::kLeaderboardHintInset * scale);
}

void LeaderboardScreen::applicationScreenSizeChanged() {
    layout();
}

engine::Rect LeaderboardScreen::getPanelBox() const {
    const engine::Vec2 p = panel->getPosition();
    const engine::Size size = panel->getContentSize();
    return {p.x, p.y, size.width, size.height};
}

void LeaderboardScreen::close() {
    if (listener) {
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
        listener = nullptr;
    }
    removeFromParent();
}
