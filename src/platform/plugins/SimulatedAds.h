// Ads service of the "simulated" mode: placeholder ads that load after a delay, show and are
// dismissed on request, so the pending-game flow can be played without an ad network.
#pragma once

#include "platform/plugins/AdsService.h"
#include "platform/plugins/CallbackQueue.h"

#include <map>
#include <string>

namespace plugins {

// Like a real service it keeps an interstitial cached: init() starts loading one and another
// starts loading when the shown one is dismissed. Banners ("phone", "tablet") always load; the
// interstitial loads only while the simulated network has availability (setSimulatedAvailability),
// otherwise its load fails with onAdFailedToReceive. Callbacks are delivered from update().
class SimulatedAds final : public AdsService {
public:
    explicit SimulatedAds(float loadDelaySeconds = 1.0f) : loadDelay_(loadDelaySeconds) {}

    void init() override;
    void setListener(AdsListener* listener) override { listener_ = listener; }
    void cache(const std::string& unitName) override;
    void show(const std::string& unitName) override;
    void hide(const std::string& unitName) override;
    bool isAvailable(const std::string& unitName) override;
    void update(float dt) override;

    // The player closes the interstitial on screen ("ad-dismiss"); nothing if none is shown or
    // it is already closing. It leaves the screen with the callbacks, at the next update.
    void dismissSimulated();
    // Turns the interstitial's fill on or off ("ad-available on|off"). On: an interstitial is
    // loaded at once unless one is on screen. Off: a loaded one is dropped.
    void setSimulatedAvailability(bool available);
    bool getSimulatedAvailability() const { return available_; }

    // What a back end draws as placeholders.
    bool isInterstitialShowing() const { return interstitialShowing_; }
    bool isBannerShowing(const std::string& unitName) const;

private:
    struct Unit {
        bool loaded = false;
        bool loading = false;
        float loadRemaining = 0.0f;
        bool bannerVisible = false;
    };

    static bool isInterstitial(const std::string& unitName);
    void finishLoading(const std::string& unitName, Unit& unit);
    void post(void (*call)(AdsListener&, const std::string&), const std::string& unitName);

    std::map<std::string, Unit> units_;
    CallbackQueue callbacks_;
    AdsListener* listener_ = nullptr;
    float loadDelay_ = 1.0f;
    bool available_ = true;
    bool interstitialShowing_ = false;
    bool dismissing_ = false; // closed by the player, callbacks not yet delivered
};

} // namespace plugins
