// Plugin registry and its silent stand-ins.
#include "platform/plugins/PluginRegistry.h"

#include "platform/plugins/NoAds.h"

namespace plugins {

namespace {

class SilentAnalytics final : public AnalyticsService {
public:
    void init() override {}
    void dispatchPeriodically(int) override {}
    void setUserId(const std::string&) override {}
    void enableAdvertisingTracking(bool) override {}
    void dispatchNow() override {}
    void logEvent(const std::string&, const std::string&, const std::string&, int) override {}
};

class SilentShare final : public ShareService {
public:
    void init() override {}
    void setListener(ShareListener*) override {}
    bool isLoggedIn() override { return false; }
    void login() override {}
    void share(const ShareRecord&) override {}
};

class SilentLeaderboards final : public LeaderboardService {
public:
    void init() override {}
    void setListener(LeaderboardListener*) override {}
    bool isSignedIn() override { return false; }
    void signIn() override {}
    void submitScore(const std::string&, int64_t) override {}
    void showLeaderboard(const std::string&) override {}
    void showAllLeaderboards() override {}
};

} // namespace

PluginRegistry* PluginRegistry::getInstance() {
    static PluginRegistry instance;
    return &instance;
}

AdsService* PluginRegistry::getAds() {
    if (!ads_) ads_ = std::make_unique<NoAds>();
    return ads_.get();
}

AnalyticsService* PluginRegistry::getAnalytics() {
    if (!analytics_) analytics_ = std::make_unique<SilentAnalytics>();
    return analytics_.get();
}

ShareService* PluginRegistry::getShare() {
    if (!share_) share_ = std::make_unique<SilentShare>();
    return share_.get();
}

LeaderboardService* PluginRegistry::getLeaderboards() {
    if (!leaderboards_) leaderboards_ = std::make_unique<SilentLeaderboards>();
    return leaderboards_.get();
}

void PluginRegistry::setAds(std::unique_ptr<AdsService> service) {
    ads_ = std::move(service);
}

void PluginRegistry::setAnalytics(std::unique_ptr<AnalyticsService> service) {
    analytics_ = std::move(service);
}

void PluginRegistry::setShare(std::unique_ptr<ShareService> service) {
    share_ = std::move(service);
}

void PluginRegistry::setLeaderboards(std::unique_ptr<LeaderboardService> service) {
    leaderboards_ = std::move(service);
}

void PluginRegistry::update(float dt) {
    getAds()->update(dt);
    getAnalytics()->update(dt);
    getShare()->update(dt);
    getLeaderboards()->update(dt);
}

void PluginRegistry::reset() {
    ads_.reset();
    analytics_.reset();
    share_.reset();
    leaderboards_.reset();
}

} // namespace plugins
