// Receives the ads service's callbacks: shows a banner or interstitial that has just loaded when
// the board allows it, retries failed loads once a minute at most, and starts the game that
// waited behind an interstitial when the player closes it.
#pragma once

#include "platform/plugins/AdsListener.h"

#include <string>

class MyAdMobListener final : public plugins::AdsListener {
public:
    // The key of the retry timer, scheduled on the listener.
    static constexpr const char* kRetryKey = "IWantAds";
    static constexpr float kRetryDelaySeconds = 60.0f;

    MyAdMobListener() = default;
    MyAdMobListener(const MyAdMobListener&) = delete;
    MyAdMobListener& operator=(const MyAdMobListener&) = delete;
    ~MyAdMobListener() override;

    void onAdReceived(const std::string& name) override;
    // Schedules one reload of the interstitial in 60 seconds, unless one is already scheduled.
    void onAdFailedToReceive(const std::string& name, const std::string& error) override;
    void onAdWillPresentScreen(const std::string& name) override;
    void onAdWillDismissScreen(const std::string& name) override { (void)name; }
    void onAdWillLeaveApplication(const std::string& name) override { (void)name; }
    // For "interstitial": the screen-size handling, the games counter lowered by one, then the
    // pending game, which offers no second interstitial.
    void onAdDidDismissScreen(const std::string& name) override;

    bool isRetryScheduled() const;

    // The game behind the interstitial (a DealRequest value or a challenge index, and its deal).
    // Overwritten by each request, never cleared.
    int pendingIndex = 0;
    std::string pendingDeal;
    bool showInterstitialWhenLoaded = false;
};
