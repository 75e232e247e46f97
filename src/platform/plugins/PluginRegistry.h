// The one place the game reaches the plugin services through; tests swap in their own.
#pragma once

#include "platform/plugins/AdsService.h"
#include "platform/plugins/AnalyticsService.h"
#include "platform/plugins/LeaderboardService.h"
#include "platform/plugins/ShareService.h"

#include <memory>

namespace plugins {

// Holds one instance of each service. Until one is installed, a getter returns a silent stand-in
// (no ads available, events dropped, never logged in or signed in), so a getter is never null.
// Replace services only between frames, never from inside one of their callbacks.
class PluginRegistry final {
public:
    static PluginRegistry* getInstance();

    AdsService* getAds();
    AnalyticsService* getAnalytics();
    ShareService* getShare();
    LeaderboardService* getLeaderboards();

    void setAds(std::unique_ptr<AdsService> service);
    void setAnalytics(std::unique_ptr<AnalyticsService> service);
    void setShare(std::unique_ptr<ShareService> service);
    void setLeaderboards(std::unique_ptr<LeaderboardService> service);

    // Pumps every service (timers, queued callbacks); the app calls it once per frame.
    void update(float dt);
    // Drops every installed service, back to the stand-ins.
    void reset();

private:
    PluginRegistry() = default;

    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<ShareService> share_;
    std::unique_ptr<LeaderboardService> leaderboards_;
};

} // namespace plugins
