// Desktop analytics: queues events and appends them as JSON lines to "analytics.jsonl" in the
// writable directory, periodically (driven by update) and on dispatchNow.
#pragma once

#include "platform/plugins/AnalyticsService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plugins {

// One line per event: {"time", "trackingId", "userId", "advertisingTracking", "category",
// "action", "label", "value"}. Events that cannot be written stay queued for the next dispatch
// (at most kMaxQueued; the oldest are dropped beyond that). A file whose last line was cut short
// gets the next event on a line of its own; a path that takes no lines (a directory, a file that
// cannot be opened) is set aside as "analytics.jsonl.damaged" and a new file started.
class DesktopAnalytics final : public AnalyticsService {
public:
    static constexpr size_t kMaxQueued = 10000;

    explicit DesktopAnalytics(std::string trackingId = "") : trackingId_(std::move(trackingId)) {}

    void init() override {}
    void dispatchPeriodically(int seconds) override;
    void setUserId(const std::string& userId) override { userId_ = userId; }
    void enableAdvertisingTracking(bool enabled) override { advertisingTracking_ = enabled; }
    void dispatchNow() override;
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;
    void update(float dt) override;

    size_t getQueuedCount() const { return queued_.size(); }
    std::string getFilePath() const;

private:
    std::vector<std::string> queued_; // finished JSON lines
    std::string trackingId_;
    std::string userId_;
    float interval_ = 0.0f;
    float elapsed_ = 0.0f;
    bool advertisingTracking_ = false;
};

} // namespace plugins
