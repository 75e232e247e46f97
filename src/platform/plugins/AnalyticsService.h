// Analytics events (category, action, label, integer value), queued and sent in batches.
#pragma once

#include <string>

namespace plugins {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void init() = 0;
    // Send queued events every `seconds` (0 or less: only on dispatchNow).
    virtual void dispatchPeriodically(int seconds) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void enableAdvertisingTracking(bool enabled) = 0;
    virtual void dispatchNow() = 0;
    virtual void logEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) = 0;

    // Main-thread pump, called by the app every frame: drives the periodic dispatch.
    virtual void update(float dt) { (void)dt; }
};

} // namespace plugins
