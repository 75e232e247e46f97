// The ads service's callbacks.
#include "game/MyAdMobListener.h"

#include "game/AdMobManager.h"
#include "game/GameManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/plugins/PluginRegistry.h"

namespace {

// Turns ads service callbacks into calls on AdMobManager and GameManager. A loaded banner or
// awaited interstitial is shown only while a board is registered, and a failed load leads to one
// delayed reload. Dismissing the interstitial starts the game that startNewGame stored in
// pendingIndex and pendingDeal.
engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

// The timer's callback captures this listener and must not outlive it.
MyAdMobListener::~MyAdMobListener() {
    scheduler()->unschedule(kRetryKey, this);
}

void MyAdMobListener::onAdReceived(const std::string& name) {
    AdMobManager* manager = AdMobManager::getInstance();
    // Both names count, because the unit is chosen by the screen class at the moment of asking and
    // may differ from the one requested.
    if (name == manager->getBannerAdUnitId() || name == "phone" || name == "tablet")
        manager->setBannerLoaded(true);
    if (GameManager::getInstance()->getBoardHost() == nullptr) {
        showInterstitialWhenLoaded = false;
        return;
    }
    if (name == manager->getBannerAdUnitId()) {
        if (manager->mayShowBanner()) manager->showBannerAd();
        return;
    }
    if (name == manager->getInterstitialAdUnitId() && showInterstitialWhenLoaded) {
        showInterstitialWhenLoaded = false;
        manager->showInterstitialAd();
    }
}

void MyAdMobListener::onAdFailedToReceive(const std::string& name, const std::string& error) {
    engine::log("ad unit %s failed to load: %s", name.c_str(), error.c_str());
    // Failures at 0 and 20 seconds therefore share one reload, at 60.
    if (isRetryScheduled()) return;
    // One call after 60 seconds; whatever failed, the interstitial is what is loaded again.
    scheduler()->schedule(
        [this](float) {
            // Frees the key before loading again; while it is taken, onAdFailedToReceive schedules
            // nothing, so a further failure would get no retry.
            scheduler()->unschedule(kRetryKey, this);
            AdMobManager::getInstance()->cacheInterstitialAd();
        },
        this, kRetryDelaySeconds, 0, kRetryDelaySeconds, false, kRetryKey);
}

bool MyAdMobListener::isRetryScheduled() const {
    return scheduler()->isScheduled(kRetryKey, this);
}

void MyAdMobListener::onAdWillPresentScreen(const std::string& name) {
    AdMobManager* manager = AdMobManager::getInstance();
    if (name == manager->getInterstitialAdUnitId()) manager->setInterstitialOnScreen(true);
}

void MyAdMobListener::onAdDidDismissScreen(const std::string& name) {
    AdMobManager* manager = AdMobManager::getInstance();
    if (name != manager->getInterstitialAdUnitId()) return;
    manager->setInterstitialOnScreen(false);
    manager->runScreenSizeHandler();
    GameManager* game = GameManager::getInstance();
    game->decrementGamesCounter();
    game->startNewGame(pendingIndex, pendingDeal, false);
}
