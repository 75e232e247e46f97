// Analytics double: every logged event goes to the EffectLog; the set-up calls are kept for tests.
#pragma once

#include "platform/plugins/AnalyticsService.h"

#include <string>

namespace plugins {

// Keeps set-up state in the object while events bypass it, so draining the EffectLog leaves the
// counters and settings untouched.
class RecordingAnalytics final : public AnalyticsService {
public:
    // Counted rather than flagged, so a test can tell a repeated init from a single one.
    void init() override { ++initCount_; }
    void dispatchPeriodically(int seconds) override { dispatchInterval_ = seconds; }
    void setUserId(const std::string& userId) override { userId_ = userId; }
    void enableAdvertisingTracking(bool enabled) override { advertisingTracking_ = enabled; }
    void dispatchNow() override { ++dispatchNowCount_; }
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;

    int getInitCount() const { return initCount_; }
    int getDispatchInterval() const { return dispatchInterval_; }
    const std::string& getUserId() const { return userId_; }
    bool isAdvertisingTrackingEnabled() const { return advertisingTracking_; }
    int getDispatchNowCount() const { return dispatchNowCount_; }

private:
    std::string userId_;
    int initCount_ = 0;
    // Holds the latest interval; 0 until dispatchPeriodically is called.
    int dispatchInterval_ = 0;
    int dispatchNowCount_ = 0;
    // Starts true, so false shows that tracking was explicitly turned off.
    bool advertisingTracking_ = true;
};

} // namespace plugins
