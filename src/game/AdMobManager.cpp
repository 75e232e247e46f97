// Banner and interstitial requests over the ads service.
#include "game/AdMobManager.h"

#include "game/MyAdMobListener.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/plugins/PluginRegistry.h"

namespace {

plugins::AdsService* ads() {
    return plugins::PluginRegistry::getInstance()->getAds();
}

} // namespace

AdMobManager* AdMobManager::getInstance() {
    static AdMobManager* instance = new AdMobManager(); // never destroyed
    return instance;
}

AdMobManager::AdMobManager() = default;
AdMobManager::~AdMobManager() = default;

void AdMobManager::init() {
    fullScreenOpen = false;
    calendarOpen = false;
    // A service that starts now has nothing loaded and nothing on screen.
    bannerLoaded = false;
    bannerRequestedShown = false;
    interstitialOnScreen = false;
    plugins::AdsService* service = ads();
    service->init();
    if (!listener) listener = std::make_unique<MyAdMobListener>();
    service->setListener(listener.get());
}

std::string AdMobManager::getBannerAdUnitId() const {
    return ResolutionUtils::getInstance()->isTablet() ? "tablet" : "phone";
}

void AdMobManager::askServiceToShowBanner() {
    bannerRequestedShown = true;
    ads()->show(getBannerAdUnitId());
}

void AdMobManager::showBannerAd() {
    bannerHidden = false;
    if (fullScreenOpen || calendarOpen) return;
    askServiceToShowBanner();
}

void AdMobManager::hideBannerAd() {
    bannerHidden = true;
    bannerRequestedShown = false;
    ads()->hide(getBannerAdUnitId());
}

void AdMobManager::requestBannerAds() {
    ads()->cache(getBannerAdUnitId());
}

void AdMobManager::cacheInterstitialAd() {
    ads()->cache(getInterstitialAdUnitId());
}

void AdMobManager::showInterstitialAd() {
    plugins::AdsService* service = ads();
    const std::string unit = getInterstitialAdUnitId();
    if (service->isAvailable(unit)) interstitialOnScreen = true;
    // Off Android a service that cannot show at once may report the load during the request; the
    // interstitial is then shown as it arrives. Android's service shows a loaded one or nothing.
    const bool showWhenLoaded = listener && !ResolutionUtils::getInstance()->isAndroid();
    if (showWhenLoaded) listener->showInterstitialWhenLoaded = true;
    service->show(unit);
    if (showWhenLoaded) listener->showInterstitialWhenLoaded = false;
}

void AdMobManager::runScreenSizeHandler() const {
    if (!screenSizeHandler) return;
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    screenSizeHandler(int(frame.width), int(frame.height));
}

std::string AdMobManager::getBannerState() const {
    if (!bannerLoaded) return "none";
    // An interstitial covers the whole screen, the banner with it: the player cannot see it.
    if (interstitialOnScreen) return "hidden";
    return bannerRequestedShown ? "shown" : "hidden";
}
