// Callbacks of the ads service, delivered on the main thread; `name` is the ad unit name.
#pragma once

#include <string>

namespace plugins {

class AdsListener {
public:
    virtual ~AdsListener() = default;

    virtual void onAdReceived(const std::string& name) = 0;
    virtual void onAdFailedToReceive(const std::string& name, const std::string& error) = 0;
    virtual void onAdWillPresentScreen(const std::string& name) = 0;
    virtual void onAdWillDismissScreen(const std::string& name) = 0;
    virtual void onAdWillLeaveApplication(const std::string& name) = 0;
    // For "interstitial": the player closed it.
    virtual void onAdDidDismissScreen(const std::string& name) = 0;
};

} // namespace plugins
