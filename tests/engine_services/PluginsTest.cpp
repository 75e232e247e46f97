// Plugin layer: desktop analytics file, local leaderboards, desktop share, simulated ads, the
// registry's stand-ins and the effect log's JSON form.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/PlatformServices.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingPlatformServices.h"
#include "platform/headless/RecordingShare.h"
#include "platform/plugins/AdsListener.h"
#include "platform/plugins/DesktopAnalytics.h"
#include "platform/plugins/DesktopLeaderboards.h"
#include "platform/plugins/DesktopShare.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/ShareListener.h"
#include "platform/plugins/SimulatedAds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using engine::EffectLog;
using engine::FileUtils;

namespace {

// Drives the plugins without a real network or desktop: files go to a temporary directory, while
// opened links and message boxes are recorded in EffectLog by the platform services installed
// here. Most results are not delivered inside the call that asks for them, so tests advance the
// plugin with update or dispatchNow and then look at the listener's calls, the log or the file.
// EffectLog and the platform services are process-wide, so the fixture drains and replaces them
// around each test. The ads, registry and EffectLog tests run without the fixture.
class PluginTest : public ::testing::Test {
protected:
    // Draining throws away effects recorded by earlier tests, which would otherwise show up in the
    // first drain here.
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(data.path());
        engine::PlatformServices::set(std::make_unique<engine::RecordingPlatformServices>());
        EffectLog::getInstance()->drain();
    }
    void TearDown() override {
        engine::PlatformServices::set(nullptr);
        FileUtils::getInstance()->setWritablePath("");
        EffectLog::getInstance()->drain();
    }

    // Parsing line by line checks the format as well: an event spread over two lines, or badly
    // escaped, makes parse throw and the test fail.
    std::vector<nlohmann::json> analyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(readText(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempDir data;
};

TEST_F(PluginTest, DesktopAnalyticsAppendsQueuedEventsAsJsonLinesOnDispatch) {
    plugins::DesktopAnalytics analytics("KV-1");
    analytics.init();
    analytics.setUserId("u-123");
    analytics.enableAdvertisingTracking(false);
    // The user id and tracking flag were set beforehand and must turn up in the written line,
    // although logEvent does not take them.
    analytics.logEvent("USER_ACTIONS", "enableSounds", "User enabled the sounds", 1);
    analytics.logEvent("GAME_EVENTS", "quote\"and\\slash", "ü", -2);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(data / "analytics.jsonl"));

    analytics.dispatchNow();
    analytics.logEvent("USER_EVENT", "third", "", 0);
    analytics.dispatchNow();
    analytics.dispatchNow(); // nothing queued: nothing written

    const auto lines = analyticsLines();
    // Two lines come from the first dispatch and one from the second, so the file is appended to,
    // not rewritten. The assertion guards the indexing below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["category"], "USER_ACTIONS");
    EXPECT_EQ(lines[0]["action"], "enableSounds");
    EXPECT_EQ(lines[0]["label"], "User enabled the sounds");
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[0]["userId"], "u-123");
    EXPECT_EQ(lines[0]["trackingId"], "KV-1");
    EXPECT_EQ(lines[0]["advertisingTracking"], false);
    // Quotes and backslashes have to come back unchanged after being escaped for JSON and parsed
    // again.
    EXPECT_EQ(lines[1]["action"], "quote\"and\\slash");
    EXPECT_EQ(lines[1]["value"], -2);
    EXPECT_EQ(lines[2]["action"], "third");
    EXPECT_EQ(analytics.getQueuedCount(), 0u);
}

TEST_F(PluginTest, DesktopAnalyticsDispatchesPeriodicallyOnTheFrameClock) {
    plugins::DesktopAnalytics analytics;
    analytics.dispatchPeriodically(30);
    analytics.logEvent("GAME_EVENTS", "a", "", 0);
    // 29 * 60 frames of 1/60 second make 29 seconds, just short of the 30 second period, so the
    // event must still be queued.
    for (int frame = 0; frame < 29 * 60; ++frame)
        analytics.update(1.0f / 60);
    EXPECT_EQ(analytics.getQueuedCount(), 1u);
    // The total is now 1801 frames, about 30.02 seconds. The one frame beyond 1800 makes up for
    // rounding in the summed float steps.
    for (int frame = 0; frame < 61; ++frame)
        analytics.update(1.0f / 60);
    EXPECT_EQ(analytics.getQueuedCount(), 0u);
    EXPECT_EQ(analyticsLines().size(), 1u);
}

TEST_F(PluginTest, UnwritableAnalyticsStayQueued) {
    plugins::DesktopAnalytics analytics;
    analytics.logEvent("GAME_EVENTS", "a", "", 0);
    // A plain file stands where the writable directory should be, so the analytics file cannot be
    // created below it.
    const std::string blocked = data.write("blocked", "file, not a directory");
    FileUtils::getInstance()->setWritablePath(blocked);
    LogCapture logs;
    analytics.dispatchNow();
    EXPECT_EQ(analytics.getQueuedCount(), 1u);
    FileUtils::getInstance()->setWritablePath(data.path());
    analytics.dispatchNow();
    // After the path is put back, the same event is written once: the failed dispatch neither lost
    // nor duplicated it.
    EXPECT_EQ(analyticsLines().size(), 1u);
}

TEST_F(PluginTest, LeaderboardsKeepTheBestScorePerBoardAcrossRestarts) {
    {
        // The inner scope destroys this object before the next one is made, so the values read
        // later must come from disk.
        plugins::DesktopLeaderboards boards;
        boards.init();
        boards.submitScore("korvella_regular_best_score", 500);
        boards.submitScore("korvella_regular_best_score", 300);
        boards.submitScore("korvella_regular_best_score_3carddraw", 20);
        // This score is larger than any 32-bit integer can hold, so it checks that scores stay
        // 64-bit in memory, in the file and in the message text.
        boards.submitScore("korvella_regular_best_score_3carddraw", 7000000000LL);
        EXPECT_EQ(boards.getBest("korvella_regular_best_score"), 500);
    }
    plugins::DesktopLeaderboards restarted;
    restarted.init();
    EXPECT_EQ(restarted.getBest("korvella_regular_best_score"), 500);
    EXPECT_EQ(restarted.getBest("korvella_regular_best_score_3carddraw"), 7000000000LL);
    // A board without a submitted score gives nullopt, which keeps it apart from a real score of
    // 0.
    EXPECT_EQ(restarted.getBest("korvella_dailychallenge_numbercompleted"), std::nullopt);
    EXPECT_TRUE(restarted.isSignedIn());

    restarted.showLeaderboard("korvella_regular_best_score");
    restarted.showAllLeaderboards();
    // On the desktop a leaderboard is shown as a message box, which the recording services turn
    // into an EffectLog entry.
    const auto boxes = EffectLog::getInstance()->drain().messageBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Best score, draw one: 500");
    // The full list names boards by title, not id, and includes those without a score.
    EXPECT_EQ(boxes[1].text, "Best score, draw one: 500\nBest score, draw three: 7000000000\n"
                             "Daily challenge points: no score yet");
}

TEST_F(PluginTest, DamagedLeaderboardsFileIsSetAsideAndANewOneStarted) {
    // The first text is an unfinished array. The second is well-formed JSON, but nested 5000
    // arrays deep, and must be refused like the first.
    for (const std::string& damaged :
         {std::string("[not an object"),
          "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}"}) {
        // The copy set aside in the first round is removed so that the second round gets the plain
        // .damaged name again, which is read below.
        std::filesystem::remove(data / "leaderboards.json.damaged");
        data.write("leaderboards.json", damaged);
        LogCapture logs;
        plugins::DesktopLeaderboards boards;
        boards.init();
        EXPECT_TRUE(logs.contains("leaderboards file"));
        EXPECT_TRUE(logs.contains("moved it to"));
        // The scores the damaged file may still hold are kept aside, not written over.
        EXPECT_EQ(readText(data / "leaderboards.json.damaged"), damaged);
        boards.submitScore("korvella_regular_best_score", 10);
        // The new file holds just the score submitted after the reset, with nothing carried over
        // from the damaged one.
        EXPECT_EQ(nlohmann::json::parse(readText(data / "leaderboards.json")),
                  nlohmann::json({{"korvella_regular_best_score", 10}}));
    }
}

// Writes callbacks down as short words in order of arrival and ignores their message texts, so
// tests compare the sequence alone.
struct ShareEvents : plugins::ShareListener {
    void onLoginResult(bool success, const std::string&) override {
        calls.push_back(success ? "login ok" : "login failed");
    }
    void onShareSucceeded(const std::string&) override { calls.push_back("succeeded"); }
    void onShareFailed(const std::string&) override { calls.push_back("failed"); }
    void onShareCancelled() override { calls.push_back("cancelled"); }
    std::vector<std::string> calls;
};

TEST_F(PluginTest, DesktopShareOpensTheLinkAndReportsLater) {
    plugins::DesktopShare share;
    ShareEvents events;
    share.setListener(&events);
    EXPECT_FALSE(share.isLoggedIn());
    // The login succeeds without asking the user, but the result is held back until update.
    share.login();
    EXPECT_TRUE(events.calls.empty()); // never from inside the call
    share.update(0.016f);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"login ok"}));
    EXPECT_TRUE(share.isLoggedIn());

    plugins::ShareRecord record;
    record.link = "http://www.korvella.example/apps/Korvella?score=1234";
    share.share(record);
    share.update(0.016f);
    EXPECT_EQ(EffectLog::getInstance()->drain().urls, (std::vector<std::string>{record.link}));
    // An opened link is no proof of a post: no success is reported.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"login ok"}));

    // The cast is valid because SetUp installed this very type. From here on, opening a link
    // reports failure.
    static_cast<engine::RecordingPlatformServices*>(engine::PlatformServices::get())
        ->setOpenResult(false);
    share.share(record);
    share.update(0.016f);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"login ok", "failed"}));
}

TEST_F(PluginTest, RecordingShareRecordsAndPlaysTheScriptedOutcome) {
    plugins::RecordingShare share;
    ShareEvents events;
    share.setListener(&events);
    // The outcome is chosen before login, and update(0) is enough to deliver it: the recorder
    // waits for the next update, not for time to pass.
    share.setLoginSucceeds(false);
    share.login();
    share.update(0);
    EXPECT_FALSE(share.isLoggedIn());

    // The fields are kind, link, title, text and picture address, in that order, as the JSON below
    // shows.
    plugins::ShareRecord record{plugins::ShareKind::Link, "http://l", "I got a score of 5", "t",
                                "https://p"};
    share.setShareOutcome(plugins::RecordingShare::Outcome::Cancelled);
    share.share(record);
    share.update(0);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"login failed", "cancelled"}));

    const auto json = EffectLog::toJson(EffectLog::getInstance()->drain());
    // The share is recorded although its outcome was a cancellation: the log tells what the game
    // asked for, not what came of it.
    EXPECT_EQ(json["shares"], nlohmann::json::parse(R"([{"kind":"link","link":"http://l",
        "title":"I got a score of 5","text":"t","pictureAddress":"https://p"}])"));
}

TEST(EffectLog, DrainReturnsEverythingSinceTheLastDrainInDumpForm) {
    auto* log = EffectLog::getInstance();
    // There is no fixture here, so records left by earlier tests are cleared first.
    log->drain();
    log->recordEvent("USER_ACTIONS", "enableSounds", "User enabled the sounds", 1);
    log->recordSound("res/sounds/click.mp3");
    log->recordUrl("mailto:support@korvella.example");
    log->recordMessageBox("text", "title");
    log->recordLeaderboard("korvella_regular_best_score", 1234);

    const auto json = EffectLog::toJson(log->drain());
    // The whole object is compared, so kinds without entries must still be present as empty
    // arrays, as shares is here.
    EXPECT_EQ(json, nlohmann::json::parse(R"({
        "events": [["USER_ACTIONS", "enableSounds", "User enabled the sounds", 1]],
        "sounds": ["res/sounds/click.mp3"],
        "urls": ["mailto:support@korvella.example"],
        "messageBoxes": [["text", "title"]],
        "leaderboard": [["korvella_regular_best_score", 1234]],
        "shares": []})"));
    EXPECT_EQ(EffectLog::toJson(log->drain()), nlohmann::json::parse(R"({"events": [],
        "sounds": [], "urls": [], "messageBoxes": [], "leaderboard": [], "shares": []})"));
}

// Records callbacks and, like the game's ads listener, may call back into the service.
struct AdEvents : plugins::AdsListener {
    explicit AdEvents(plugins::AdsService& ads) : ads(ads) {}
    void onAdReceived(const std::string& n) override { calls.push_back("received " + n); }
    void onAdFailedToReceive(const std::string& n, const std::string&) override {
        calls.push_back("failed " + n);
    }
    void onAdWillPresentScreen(const std::string& n) override { calls.push_back("present " + n); }
    void onAdWillDismissScreen(const std::string& n) override { calls.push_back("dismiss " + n); }
    void onAdWillLeaveApplication(const std::string& n) override { calls.push_back("leave " + n); }
    // This is the last of the three callbacks for a closed interstitial, so the service has to
    // cope with show and cache while it is still delivering.
    void onAdDidDismissScreen(const std::string& n) override {
        calls.push_back("dismissed " + n);
        // The pending game starts and asks for the banner again from inside the callback.
        ads.show("phone");
        ads.cache("phone");
    }
    plugins::AdsService& ads;
    std::vector<std::string> calls;
};

// Steps the service at 60 frames a second. Summing floats can add or drop a frame at the end, so
// the tests stay about 0.1 second away from the load time.
void runFrames(plugins::AdsService& ads, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
        ads.update(1.0f / 60);
}

TEST(SimulatedAds, InterstitialLoadsShowsAndIsDismissedByThePlayer) {
    plugins::SimulatedAds ads(0.5f);
    AdEvents events(ads);
    ads.setListener(&events);
    ads.init();
    EXPECT_FALSE(ads.isAvailable("interstitial"));
    // Loading takes 0.5 seconds: after 0.4 nothing is there yet, and the further 0.2 bring the
    // total to 0.6.
    runFrames(ads, 0.4f);
    EXPECT_FALSE(ads.isAvailable("interstitial"));
    runFrames(ads, 0.2f);
    EXPECT_TRUE(ads.isAvailable("interstitial"));
    EXPECT_EQ(events.calls, (std::vector<std::string>{"received interstitial"}));

    // Showing uses up the loaded interstitial, so it is on screen at once but no longer available.
    ads.show("interstitial");
    EXPECT_TRUE(ads.isInterstitialShowing());
    EXPECT_FALSE(ads.isAvailable("interstitial"));
    ads.dismissSimulated();
    EXPECT_EQ(events.calls.size(), 1u); // callbacks wait for the next frame
    ads.update(1.0f / 60);
    EXPECT_FALSE(ads.isInterstitialShowing());
    // The present callback from show had also been waiting, so a single update delivers all three
    // new calls in order.
    EXPECT_EQ(events.calls,
              (std::vector<std::string>{"received interstitial", "present interstitial",
                                        "dismiss interstitial", "dismissed interstitial"}));

    // A new interstitial is loaded after the dismissal, and the banner asked for during it too.
    runFrames(ads, 0.6f);
    EXPECT_TRUE(ads.isAvailable("interstitial"));
    EXPECT_TRUE(ads.isBannerShowing("phone"));
    ads.hide("phone");
    EXPECT_FALSE(ads.isBannerShowing("phone"));
    const size_t before = events.calls.size();
    ads.dismissSimulated(); // nothing on screen: no callbacks
    ads.update(1.0f / 60);
    EXPECT_EQ(events.calls.size(), before);
}

TEST(SimulatedAds, AvailabilityIsSwitchedByTheScript) {
    plugins::SimulatedAds ads(0.5f);
    AdEvents events(ads);
    ads.setListener(&events);
    ads.setSimulatedAvailability(false);
    ads.init();
    // One second is twice the load time, yet a single failure is reported.
    runFrames(ads, 1.0f);
    EXPECT_FALSE(ads.isAvailable("interstitial"));
    EXPECT_EQ(events.calls, (std::vector<std::string>{"failed interstitial"}));
    ads.show("interstitial"); // nothing loaded: nothing shows
    EXPECT_FALSE(ads.isInterstitialShowing());

    ads.setSimulatedAvailability(true);
    EXPECT_TRUE(ads.isAvailable("interstitial")); // at once, for the next script line
    ads.setSimulatedAvailability(false);
    EXPECT_FALSE(ads.isAvailable("interstitial"));
    // Banners do not depend on it.
    ads.cache("tablet");
    runFrames(ads, 0.6f);
    EXPECT_TRUE(ads.isAvailable("tablet"));
}

TEST(PluginRegistry, StandInsAnswerUntilServicesAreInstalled) {
    auto* registry = plugins::PluginRegistry::getInstance();
    registry->reset();
    EXPECT_FALSE(registry->getAds()->isAvailable("interstitial"));
    EXPECT_FALSE(registry->getShare()->isLoggedIn());
    EXPECT_FALSE(registry->getLeaderboards()->isSignedIn());
    registry->getAnalytics()->logEvent("GAME_EVENTS", "x", "", 0);

    auto ads = std::make_unique<plugins::SimulatedAds>(0.0f);
    // The raw pointer is taken before the move, since the registry owns the service afterwards. It
    // is not used again after reset.
    auto* simulated = ads.get();
    registry->setAds(std::move(ads));
    simulated->setSimulatedAvailability(true);
    EXPECT_TRUE(registry->getAds()->isAvailable("interstitial"));
    registry->update(1.0f / 60);
    registry->reset();
    EXPECT_FALSE(registry->getAds()->isAvailable("interstitial"));
}

} // namespace
