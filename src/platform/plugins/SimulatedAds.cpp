// Simulated ad network: timed loads, on-screen state and deferred listener callbacks.
#include "platform/plugins/SimulatedAds.h"

#include "platform/plugins/AdsListener.h"

namespace plugins {

namespace {

// Keeps one Unit record per ad name and moves it from loading to loaded as update() counts down
// frame time. Loads, shows and dismissals queue their listener calls instead of making them on the
// spot; update() runs the queue after the countdowns, so a finished load is reported by the update
// that finished it. The interstitial's name has its own rules for availability and being on
// screen, and other names are handled as banners.
constexpr const char* kInterstitial = "interstitial";

} // namespace

bool SimulatedAds::isInterstitial(const std::string& unitName) {
    return unitName == kInterstitial;
}

void SimulatedAds::init() {
    cache(kInterstitial);
}

void SimulatedAds::post(void (*call)(AdsListener&, const std::string&),
                        const std::string& unitName) {
    // The name is copied into the closure, but listener_ is read at delivery: a listener set in
    // between gets the call, and with none set the call is dropped.
    callbacks_.post([this, call, unitName] {
        if (listener_ != nullptr) call(*listener_, unitName);
    });
}

void SimulatedAds::cache(const std::string& unitName) {
    Unit& unit = units_[unitName];
    if (unit.loaded || unit.loading) return;
    // While an interstitial is up no other is loaded, except once it is closing:
    // dismissSimulated() sets dismissing_ before it calls cache().
    if (isInterstitial(unitName) && interstitialShowing_ && !dismissing_) return;
    unit.loading = true;
    unit.loadRemaining = loadDelay_;
}

void SimulatedAds::finishLoading(const std::string& unitName, Unit& unit) {
    unit.loading = false;
    if (isInterstitial(unitName) && !available_) {
        // Queued directly because post() only takes calls whose sole argument is the unit name.
        callbacks_.post([this, unitName] {
            if (listener_ != nullptr)
                listener_->onAdFailedToReceive(unitName, "no fill (simulated)");
        });
        return;
    }
    unit.loaded = true;
    post([](AdsListener& l, const std::string& n) { l.onAdReceived(n); }, unitName);
}

void SimulatedAds::show(const std::string& unitName) {
    Unit& unit = units_[unitName];
    if (!isInterstitial(unitName)) {
        // Set even before the banner has loaded; isBannerShowing() also asks for loaded, so the
        // banner appears when its load ends.
        unit.bannerVisible = true;
        return;
    }
    if (!isAvailable(unitName)) return;
    unit.loaded = false;
    interstitialShowing_ = true;
    post([](AdsListener& l, const std::string& n) { l.onAdWillPresentScreen(n); }, unitName);
}

void SimulatedAds::hide(const std::string& unitName) {
    if (isInterstitial(unitName)) return;
    units_[unitName].bannerVisible = false;
}

bool SimulatedAds::isAvailable(const std::string& unitName) {
    const auto it = units_.find(unitName);
    if (it == units_.end() || !it->second.loaded) return false;
    if (isInterstitial(unitName)) return available_ && !interstitialShowing_;
    return true;
}

bool SimulatedAds::isBannerShowing(const std::string& unitName) const {
    const auto it = units_.find(unitName);
    return it != units_.end() && it->second.loaded && it->second.bannerVisible;
}

void SimulatedAds::update(float dt) {
    for (auto& [name, unit] : units_) {
        if (!unit.loading) continue;
        // With a delay of 1.0 and steps of 0.25 the load ends in the fourth update.
        unit.loadRemaining -= dt;
        if (unit.loadRemaining <= 0.0f) finishLoading(name, unit);
    }
    callbacks_.run();
}

void SimulatedAds::dismissSimulated() {
    if (!interstitialShowing_ || dismissing_) return;
    // The ad stays on screen, taking the touches, until the game hears that it closed: a touch in
    // between would otherwise reach the game that the ad still holds back.
    dismissing_ = true;
    callbacks_.post([this] {
        interstitialShowing_ = false;
        dismissing_ = false;
        if (listener_ != nullptr) listener_->onAdWillDismissScreen(kInterstitial);
    });
    post([](AdsListener& l, const std::string& n) { l.onAdDidDismissScreen(n); }, kInterstitial);
    cache(kInterstitial);
}

void SimulatedAds::setSimulatedAvailability(bool available) {
    available_ = available;
    Unit& unit = units_[kInterstitial];
    if (!available) {
        // A load under way is left running and fails in finishLoading() if availability is still
        // off by then.
        unit.loaded = false;
        return;
    }
    if (unit.loaded || interstitialShowing_) return;
    // Cancels a load under way, which would otherwise report the same ad a second time.
    unit.loading = false;
    unit.loaded = true;
    post([](AdsListener& l, const std::string& n) { l.onAdReceived(n); }, kInterstitial);
}

} // namespace plugins
