// Placeholders of the simulated ads service.
#include "screens/AdPlaceholders.h"

#include "game/AdMobManager.h"
#include "layout/HudMetrics.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/SimulatedAds.h"

namespace {

// Ahead of every screen: while the interstitial covers the board nothing under it is touched.
constexpr int kInterstitialTouchPriority = -1;
constexpr engine::Color4B kBannerColour{60, 60, 60, 255};
constexpr engine::Color4B kCoverColour{25, 25, 30, 255};
constexpr engine::Color4B kCloseColour{200, 60, 60, 255};
constexpr engine::Color4B kTextColour{255, 255, 255, 255};
// Used for both the drawn button and its touch box, so the two stay the same size.
constexpr float kCloseSize = 110;
constexpr float kRefreshSeconds = 0.1f;
// A phone banner is 50 points high, 100 design points at the phone's 750-point width.
constexpr float kPhoneBannerHeight = 100;

// Looked up afresh at each use. The cast gives null when the registered ads service is not the
// simulated one, and callers then act as if no ad were showing.
plugins::SimulatedAds* simulated() {
    return dynamic_cast<plugins::SimulatedAds*>(plugins::PluginRegistry::getInstance()->getAds());
}

} // namespace

// Construction and setup are separate steps: children and the listener exist only after init, and
// a failed init gives null.
engine::RefPtr<AdPlaceholders> AdPlaceholders::create() {
    engine::RefPtr<AdPlaceholders> node = engine::makeRef<AdPlaceholders>();
    if (!node->init()) return nullptr;
    return node;
}

AdPlaceholders::AdPlaceholders() = default;

// The touch callback holds a plain this, so the listener must leave the dispatcher before the node
// is gone. It is null when init never ran.
AdPlaceholders::~AdPlaceholders() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

bool AdPlaceholders::init() {
    setName(kName);
    // Created without a size; layout sets it once the visible area is known.
    banner = engine::LayerColor::create(kBannerColour);
    bannerLabel = engine::Label::createWithTTF("AD PLACEHOLDER (simulated banner)",
                                               hud_metrics::kPopupFont, 34);
    bannerLabel->setTextColor(kTextColour);
    cover = engine::LayerColor::create(kCoverColour);
    coverLabel = engine::Label::createWithTTF("AD PLACEHOLDER\n(simulated interstitial)",
                                              hud_metrics::kPopupFont, 48, engine::Size(),
                                              engine::TextHAlignment::CENTER);
    coverLabel->setTextColor(kTextColour);
    closeButton = engine::LayerColor::create(kCloseColour, kCloseSize, kCloseSize);
    closeLabel = engine::Label::createWithTTF("X", hud_metrics::kPopupFont, 60);
    closeLabel->setTextColor(kTextColour);
    // The order puts the interstitial cover above the banner and its label, and the close mark
    // above its button.
    addChild(banner, 0);
    addChild(bannerLabel, 1);
    addChild(cover, 2);
    addChild(coverLabel, 3);
    addChild(closeButton, 3);
    addChild(closeLabel, 4);

    listener = engine::EventListenerTouchOneByOne::create();
    // Works together with onTouchBegan: a touch claimed there goes no further, while one it
    // declines passes on to the screens below.
    listener->setSwallowTouches(true);
    // Claims every touch while the interstitial shows; the close button closes it.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
        plugins::SimulatedAds* ads = simulated();
        return ads != nullptr && ads->isInterstitialShowing();
    };
    // Closing happens on release, and the state is asked again because the ad may have gone since
    // the touch began. The nodes are not hidden here; the next refresh does that, about a tenth of
    // a second later at most in normal running.
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        plugins::SimulatedAds* ads = simulated();
        if (ads && ads->isInterstitialShowing() &&
            getCloseButtonBox().containsPoint(touch->getLocation()))
            ads->dismissSimulated();
    };
    engine::Director::getInstance()->getTouchDispatcher()->addEventListenerWithFixedPriority(
        listener, kInterstitialTouchPriority);
    // Sets sizes and visibility at once, without waiting for the first timer tick.
    refresh();
    // A few looks a second, not every frame: an idle window may sleep between them.
    schedule([this](float) { refresh(); }, kRefreshSeconds, "refresh");
    return true;
}

// Gives an empty box while no interstitial shows, so callers need not ask separately whether the
// button is there.
engine::Rect AdPlaceholders::getCloseButtonBox() const {
    plugins::SimulatedAds* ads = simulated();
    if (!ads || !ads->isInterstitialShowing()) return {};
    // The position is the lower left corner of the button, as layout sets it, so it serves
    // directly as the origin of the box.
    const engine::Vec2 p = closeButton->getPosition();
    return {p.x, p.y, kCloseSize, kCloseSize};
}

void AdPlaceholders::layout() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ResolutionUtils* resolution = ResolutionUtils::getInstance();
    // A tablet takes its banner height from the resolution helper, a phone the fixed design
    // height.
    const float height =
        resolution->isTablet() ? resolution->getBannerHeight() : kPhoneBannerHeight;
    banner->setContentSize({visible.width, height});
    banner->setPosition(0, 0);
    bannerLabel->setPosition(0.5f * visible.width, 0.5f * height);
    cover->setContentSize(visible);
    cover->setPosition(0, 0);
    coverLabel->setPosition(0.5f * visible.width, 0.5f * visible.height);
    // Leaves 30 points to the top and right edges. In a visible area of 750 x 1334 the corner lies
    // at 610, 1194.
    closeButton->setPosition(visible.width - kCloseSize - 30, visible.height - kCloseSize - 30);
    // The label is placed by its centre, half a button further in: 665, 1249 in the same area.
    closeLabel->setPosition(visible.width - 0.5f * kCloseSize - 30,
                            visible.height - 0.5f * kCloseSize - 30);
}

// Polls the service instead of being told of changes, then compares the answer with what the nodes
// show now.
void AdPlaceholders::refresh() {
    plugins::SimulatedAds* ads = simulated();
    const bool bannerShown =
        ads != nullptr && ads->isBannerShowing(AdMobManager::getInstance()->getBannerAdUnitId());
    const bool interstitialShown = ads != nullptr && ads->isInterstitialShowing();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Only a change is applied, so an idle board stays idle.
    if (laidOut && visible.width == laidOutSize.width && visible.height == laidOutSize.height &&
        bannerShown == banner->isVisible() && interstitialShown == cover->isVisible())
        return;
    // False until the first pass, which therefore always lays out, whatever visibility the nodes
    // start with.
    laidOut = true;
    laidOutSize = visible;
    layout();
    // The visibility of banner and cover is also the remembered state that the next comparison
    // reads, so both must be set on each pass that gets this far.
    banner->setVisible(bannerShown);
    bannerLabel->setVisible(bannerShown);
    // All four parts switch together, because only the cover is compared above; a part changed on
    // its own would go unnoticed.
    for (engine::Node* node :
         {static_cast<engine::Node*>(cover.get()), static_cast<engine::Node*>(coverLabel.get()),
          static_cast<engine::Node*>(closeButton.get()),
          static_cast<engine::Node*>(closeLabel.get())})
        node->setVisible(interstitialShown);
}
