// The banner's blocking marks, the interstitial that holds a new game back until it is closed,
// the one-minute reload after failed loads, and the share listener's outcomes.
#include "app/StateDump.h"
#include "daily/DailyChallengeManager.h"
#include "e2e_board/BoardFixture.h"
#include "game/AdMobManager.h"
#include "game/MyAdMobListener.h"
#include "game/MyFacebookListener.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingAds.h"
#include "platform/headless/RecordingShare.h"
#include "platform/plugins/DesktopLeaderboards.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/SimulatedAds.h"
#include "screens/AdPlaceholders.h"
#include "screens/LeaderboardScreen.h"
#include "screens/WinScreen.h"
#include "settings/SettingsManager.h"
#include "support/ScreenClasses.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using board_test::BoardFixture;
using Call = plugins::RecordingAds::Call;

// Fixture that replaces the app's ads service with a recording one, so that a test can play the ad
// network's part through the `send...` calls and then read what the manager asked for.
class Ads : public BoardFixture {
protected:
    Ads() {
        // The raw pointer is taken before the move, because the registry owns the service from
        // then on. init() has to follow setAds(), since that is how the manager's listener reaches
        // this service. The log is cleared last, so that the counts in the tests start from zero.
        auto recording = std::make_unique<plugins::RecordingAds>();
        ads = recording.get();
        plugins::PluginRegistry::getInstance()->setAds(std::move(recording));
        manager()->init();
        ads->clearCalls();
    }

    static AdMobManager* manager() { return AdMobManager::getInstance(); }
    static MyAdMobListener* listener() { return manager()->getListener(); }
    // Falls back to 0 when nothing is stored yet. The tests compare it with an earlier reading
    // instead of a fixed number, so they don't depend on how many games the fixture itself
    // started.
    static int gamesCounter() {
        return engine::UserDefault::getInstance()->getIntegerForKey(
            SettingsManager::kGamesCounterKey, 0);
    }
    // Counts the calls equal to `call` in both verb and unit since the last clearCalls(), so
    // {"show", "phone"} and {"show", "interstitial"} are counted apart.
    long countOf(const Call& call) const {
        return std::count(ads->getCalls().begin(), ads->getCalls().end(), call);
    }
    // Delivers what the double queued (it answers from its update, once a frame).
    void pump() { world.seconds(0.05); }

    // Borrowed: the registry holds the service and decides how long it lives.
    plugins::RecordingAds* ads = nullptr;
};

// With the fixture's default screen the banner unit is "phone", the name that the other tests of
// this fixture send and expect.
TEST_F(Ads, TheListenerIsRegisteredAndTheBannerUnitFollowsTheScreenClass) {
    EXPECT_EQ(ads->getListener(), listener());
    EXPECT_EQ(manager()->getBannerAdUnitId(), "phone");
    EXPECT_EQ(manager()->getInterstitialAdUnitId(), "interstitial");
}

// The load arrives while the menu blocks the banner, so it has to be remembered: closing the menu
// shows the banner without another load being sent.
TEST_F(Ads, ABannerLoadedWhileTheMenuIsOpenStaysHiddenUntilItCloses) {
    board()->openSettingsScreen();
    EXPECT_EQ(ads->getCalls(), (std::vector<Call>{{"hide", "phone"}}));
    ads->clearCalls();
    ads->sendAdReceived("phone");
    // Without this the load would still be queued, and the count of zero below would hold for the
    // wrong reason.
    pump();
    EXPECT_EQ(countOf({"show", "phone"}), 0);
    EXPECT_EQ(manager()->getBannerState(), "hidden");

    board()->closeSettingsScreen();
    // Exactly one: the log was cleared after the menu opened, so this show comes from closing it.
    EXPECT_EQ(countOf({"show", "phone"}), 1);
    EXPECT_EQ(manager()->getBannerState(), "shown");
    EXPECT_FALSE(manager()->isBannerHidden());
}

// The two halves send the same load with no screen open. Only the hideBannerAd() call between them
// makes the second one stay hidden.
TEST_F(Ads, ABannerLoadedWithNothingOpenIsShownButNotAfterAnExplicitHide) {
    ads->sendAdReceived("phone");
    pump();
    EXPECT_EQ(countOf({"show", "phone"}), 1);

    manager()->hideBannerAd();
    // Drops the show of the first half, which would otherwise be counted in the second.
    ads->clearCalls();
    ads->sendAdReceived("phone");
    pump();
    EXPECT_EQ(countOf({"show", "phone"}), 0);
    EXPECT_EQ(manager()->getBannerState(), "hidden");
}

// Two separate marks are at work: the calendar being open and the banner being hidden.
// showBannerAd() clears the second even when the first keeps it from asking the service for
// anything.
TEST_F(Ads, ShowBannerWithTheCalendarOpenShowsNothingButClearsTheHiddenMark) {
    board()->openDailyChallengeScreen(false);
    ASSERT_TRUE(manager()->isCalendarOpen());
    ASSERT_TRUE(manager()->isBannerHidden());
    // Drops whatever opening the calendar logged, so that an empty log below speaks for
    // showBannerAd() alone.
    ads->clearCalls();
    manager()->showBannerAd();
    EXPECT_TRUE(ads->getCalls().empty());
    EXPECT_FALSE(manager()->isBannerHidden());
    // The other mark is separate: closing the menu does not lift the calendar's.
    manager()->setFullScreenOpen(false);
    manager()->showBannerAd();
    EXPECT_TRUE(ads->getCalls().empty());
    // Lifting the calendar's own mark is what finally lets the banner through, once.
    board()->closeDailyChallengeScreen();
    EXPECT_EQ(countOf({"show", "phone"}), 1);
}

// The wait runs from the first failure. The checks stand at about 59.85 s (0.05 + 30 + 29.8) and
// 60.15 s, on either side of the minute. Had the second failure restarted the wait, the load would
// come only at about 90 s.
TEST_F(Ads, TwoFailuresWithinAMinuteReloadTheInterstitialOnceAfterSixtySeconds) {
    ads->sendAdFailedToReceive("interstitial", "no fill");
    pump();
    ASSERT_TRUE(listener()->isRetryScheduled());
    world.seconds(30);
    // Not pumped: the 29.8 seconds that follow deliver it, about halfway through the wait.
    ads->sendAdFailedToReceive("phone", "no fill");
    world.seconds(29.8);
    EXPECT_EQ(countOf({"cache", "interstitial"}), 0);
    world.seconds(0.3);
    // Whatever failed, the interstitial is what loads again.
    EXPECT_EQ(countOf({"cache", "interstitial"}), 1);
    EXPECT_EQ(countOf({"cache", "phone"}), 0);
    EXPECT_FALSE(listener()->isRetryScheduled());
    // Long enough to reveal a second retry left behind by the second failure, which would fall due
    // at about 90 s.
    world.seconds(120);
    EXPECT_EQ(countOf({"cache", "interstitial"}), 1);

    // The retry removed itself: a later failure schedules a fresh one.
    ads->sendAdFailedToReceive("interstitial", "no fill");
    pump();
    EXPECT_TRUE(listener()->isRetryScheduled());
    // With the pump above this is 60.15 s after the new failure, just past the minute. The total
    // of 2 is one reload for each round.
    world.seconds(60.1);
    EXPECT_EQ(countOf({"cache", "interstitial"}), 2);
}

// The last argument permits an interstitial, but none is available, so the game starts inside the
// call and no time has to pass before the checks.
TEST_F(Ads, WithNoInterstitialReadyANewGameStartsAtOnceAndReloadsTheBanner) {
    // A marker: a new game sets the score to 0, so 77 tells that the old game is still on the
    // board. Other tests here use it the same way.
    game()->setScore(77);
    const int counter = gamesCounter();
    game()->startNewGame(DealRequest::kRandomDeal, "", true);
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_EQ(gamesCounter(), counter + 1);
    EXPECT_EQ(countOf({"show", "interstitial"}), 0);
    EXPECT_EQ(countOf({"show", "phone"}), 1);
    EXPECT_EQ(countOf({"cache", "phone"}), 1);
    EXPECT_FALSE(manager()->isInterstitialOnScreen());
}

// The counterpart of the previous test: one is available, but the last argument is false, so it is
// not asked for.
TEST_F(Ads, ANewGameNotAllowedAnInterstitialStartsAtOnceEvenWithOneReady) {
    ads->setAvailable("interstitial", true);
    game()->setScore(77);
    game()->startNewGame(DealRequest::kRandomDeal, "", false);
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_EQ(countOf({"show", "interstitial"}), 0);
}

// One request for a new game and the kind of game it must lead to. The sign of `index` tells the
// two kinds apart: zero and above is a challenge index.
struct PendingCase {
    const char* name;
    int index; // a DealRequest value or a challenge index
    int gameType;
};

// Adds the parameter to Ads, so each case starts with a fresh recording service and an empty log.
class PendingGame : public Ads, public ::testing::WithParamInterface<PendingCase> {};

// Follows a request through its whole life: held in the listener while the ad is up, then started
// by the dismissal and by nothing else.
TEST_P(PendingGame, DismissalStartsExactlyTheGameAskedForWithoutASecondInterstitial) {
    const PendingCase& c = GetParam();
    // A challenge brings its own deal string and a random deal an empty one. The listener has to
    // keep index and deal together until the dismissal.
    const std::string deal =
        c.index >= 0 ? DailyChallengeManager::getChallengeForIndex(c.index) : "";
    ads->setAvailable("interstitial", true);
    game()->setScore(77);
    const int counter = gamesCounter();

    game()->startNewGame(c.index, deal, true);
    // The old game stays on the board behind the ad, uncounted.
    EXPECT_EQ(countOf({"show", "interstitial"}), 1);
    EXPECT_TRUE(manager()->isInterstitialOnScreen());
    EXPECT_EQ(game()->getScore(), 77);
    EXPECT_EQ(gamesCounter(), counter);
    // The request waits in these two fields. They are compared with the arguments, since the
    // dismissal itself names only the ad unit.
    EXPECT_EQ(listener()->pendingIndex, c.index);
    EXPECT_EQ(listener()->pendingDeal, deal);
    // Time alone must not start the pending game.
    world.seconds(5);
    EXPECT_EQ(game()->getScore(), 77);

    // The interstitial is still reported available: the pending game must not ask again.
    ads->sendAdDidDismissScreen("interstitial");
    pump();
    // Leaves time for the started game to be dealt before the board is examined.
    world.seconds(1.0);
    EXPECT_FALSE(manager()->isInterstitialOnScreen());
    EXPECT_EQ(countOf({"show", "interstitial"}), 1);
    EXPECT_EQ(game()->getScore(), 0);
    // The dismissal lowers the counter by one and the game it starts raises it again: from 5 to 4
    // and back to 5. Starting the game twice would end at 6.
    EXPECT_EQ(gamesCounter(), counter);
    EXPECT_EQ(board()->getGameType(), c.gameType);
    // Only a challenge has an index to compare; for the random deal the game type above is enough.
    if (c.index >= 0) {
        EXPECT_EQ(board()->getChallengeIndex(), c.index);
    }
}

// GoogleTest builds the test names from the last argument, so each `name` must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ads, PendingGame,
    ::testing::Values(PendingCase{"RandomDeal", DealRequest::kRandomDeal, GameType::kRegular},
                      PendingCase{"DailyChallenge", 3, GameType::kDailyChallenge}),
    [](const auto& info) { return std::string(info.param.name); });

// The dump describes what the player can see: the banner counts as hidden under the interstitial
// and as shown again afterwards, without the test sending another banner load.
TEST_F(Ads, TheDumpCallsTheBannerHiddenWhileAnInterstitialCoversIt) {
    ads->sendAdReceived("phone");
    pump();
    // Has to hold first, or the "hidden" below would prove nothing about the interstitial.
    ASSERT_EQ(StateDump::build()["ads"]["banner"], "shown");
    ads->setAvailable("interstitial", true);
    game()->startNewGame(DealRequest::kRandomDeal, "", true);
    nlohmann::json dump = StateDump::build();
    EXPECT_EQ(dump["ads"]["interstitial"], true);
    EXPECT_EQ(dump["ads"]["banner"], "hidden");
    // The dump also shows the request that is waiting for the dismissal.
    EXPECT_EQ(dump["ads"]["pendingIndex"], DealRequest::kRandomDeal);

    ads->sendAdDidDismissScreen("interstitial");
    pump();
    dump = StateDump::build();
    EXPECT_EQ(dump["ads"]["interstitial"], false);
    EXPECT_EQ(dump["ads"]["banner"], "shown");
}

// Banner and interstitial dismissals reach the same listener and differ only in the unit name, so
// the listener has to look at that name before it starts a game.
TEST_F(Ads, ABannerDismissalStartsNothing) {
    game()->setScore(77);
    ads->sendAdDidDismissScreen("phone");
    pump();
    EXPECT_EQ(game()->getScore(), 77);
}

// An ads service that notes, at each show request, whether the listener would show an
// interstitial that loads during the request.
class FlagProbe final : public plugins::AdsService {
public:
    void init() override {}
    // The listener is not kept: this service never answers, and show() reads the flag through the
    // manager.
    void setListener(plugins::AdsListener*) override {}
    void cache(const std::string&) override {}
    // The flag has to be read during the call, because it is already down again once
    // showInterstitialAd() returns.
    void show(const std::string&) override {
        seen.push_back(AdMobManager::getInstance()->getListener()->showInterstitialWhenLoaded);
    }
    void hide(const std::string&) override {}
    // Nothing is ever ready, which is the case the flag exists for: the interstitial could only
    // load after the request.
    bool isAvailable(const std::string&) override { return false; }

    // One entry for each show request, so its length also tells how often the manager asked.
    std::vector<bool> seen;
};

// A platform and the value the flag must have there while the request is being made.
struct PlatformCase {
    const char* name;
    engine::TargetPlatform platform;
    bool showWhenLoaded;
};

class InterstitialRequest : public BoardFixture, public ::testing::WithParamInterface<PlatformCase> {
protected:
    // The platform has to be known when BoardFixture is built. GetParam() is static and its value
    // is set before the fixture is constructed, so it can be used here although the parameter base
    // comes second.
    InterstitialRequest() : BoardFixture({.platform = GetParam().platform}) {}
};

TEST_P(InterstitialRequest, ShowsOneThatLoadsMeanwhileOnlyOffAndroid) {
    auto service = std::make_unique<FlagProbe>();
    FlagProbe* probe = service.get();
    plugins::PluginRegistry::getInstance()->setAds(std::move(service));
    AdMobManager::getInstance()->init();
    AdMobManager::getInstance()->showInterstitialAd();
    // The braces make a vector of one element, so this checks the flag's value and also that
    // show() was called exactly once.
    EXPECT_EQ(probe->seen, std::vector<bool>{GetParam().showWhenLoaded});
    // Down on both platforms afterwards, so the permission covers only the request itself.
    EXPECT_FALSE(AdMobManager::getInstance()->getListener()->showInterstitialWhenLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialRequest,
    ::testing::Values(PlatformCase{"Android", engine::TargetPlatform::Android, false},
                      PlatformCase{"IPhone", engine::TargetPlatform::IPhone, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The share listener the app registered with the share service.
class Share : public BoardFixture {
protected:
    // The cast is unchecked: it relies on the fixture having registered a RecordingShare.
    static plugins::RecordingShare* share() {
        return static_cast<plugins::RecordingShare*>(
            plugins::PluginRegistry::getInstance()->getShare());
    }
    // Looks at the log without emptying it, so several expectations can read the same records. The
    // tests call drain() when they want to start from an empty log.
    static const engine::EffectLog::Effects& effects() {
        return engine::EffectLog::getInstance()->peek();
    }
};

// Goes through the listener's path: login() succeeds, the listener hears of it a little later and
// opens the dialog by itself, with the score read from the game.
TEST_F(Share, ASuccessfulLogInOpensTheDialogWithTheCurrentScore) {
    ASSERT_NE(share()->getListener(), nullptr);
    game()->setScore(1234);
    engine::EffectLog::getInstance()->drain();
    // Keeps the dialog from reporting an outcome, so that only its opening is examined.
    share()->setShareOutcome(plugins::RecordingShare::Outcome::NoAnswer);
    share()->login();
    world.seconds(0.1);
    ASSERT_EQ(effects().shares.size(), 1u);
    const plugins::ShareRecord& record = effects().shares.front();
    EXPECT_EQ(record.title, "I got a score of 1234");
    EXPECT_TRUE(record.link.ends_with("&score=1234")) << record.link;
    EXPECT_EQ(record.kind, plugins::ShareKind::Link);
    EXPECT_EQ(record.text, "Try to get a better score in Korvella⁺!");
    // The link and the picture are those of the win screen's own share.
    const plugins::ShareRecord own = WinScreen::makeShareRecord(1234);
    EXPECT_EQ(record.link, own.link);
    EXPECT_EQ(record.pictureAddress, own.pictureAddress);
}

// The log is emptied first, so the two empty lists cover just the failed log-in.
TEST_F(Share, AFailedLogInOpensNothingAndLogsNothing) {
    engine::EffectLog::getInstance()->drain();
    share()->setLoginSucceeds(false);
    share()->login();
    world.seconds(0.1);
    EXPECT_TRUE(effects().shares.empty());
    EXPECT_TRUE(effects().events.empty());
}

// An outcome of the share dialog and the exact label under which it must be logged.
struct OutcomeCase {
    const char* name;
    plugins::RecordingShare::Outcome outcome;
    const char* label;
};

class ShareOutcome : public Share, public ::testing::WithParamInterface<OutcomeCase> {};

// Category, action and value are the same for the three outcomes; only the label tells them apart.
TEST_P(ShareOutcome, LogsOneEventWithItsLabel) {
    share()->setShareOutcome(GetParam().outcome);
    // Already logged in, so the single event can only come from the share's outcome.
    share()->setLoggedIn(true);
    engine::EffectLog::getInstance()->drain();
    share()->share(WinScreen::makeShareRecord(10));
    world.seconds(0.1);
    // Stops here when nothing was logged, since front() on an empty list is undefined.
    ASSERT_EQ(effects().events.size(), 1u);
    const auto& event = effects().events.front();
    EXPECT_EQ(event.category, "USER_EVENT");
    EXPECT_EQ(event.action, "User pressed the Share button...");
    EXPECT_EQ(event.label, GetParam().label);
    EXPECT_EQ(event.value, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Share, ShareOutcome,
    ::testing::Values(OutcomeCase{"Succeeded", plugins::RecordingShare::Outcome::Succeeded,
                                  "User has shared a HighScore on Facebook! (SUCCESS)"},
                      OutcomeCase{"Failed", plugins::RecordingShare::Outcome::Failed,
                                  "User has not shared a HighScore on Facebook! (FAILED: ERROR)"},
                      OutcomeCase{
                          "Cancelled", plugins::RecordingShare::Outcome::Cancelled,
                          "User has not shared a HighScore on Facebook! (FAILED: USER CANCELLED)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The simulated service's placeholders: the interstitial covers the board and swallows its
// touches until its close button is tapped; only then does the requested game start.
class Placeholders : public BoardFixture {
protected:
    // The service is registered before init(), as the manager talks to whichever one the registry
    // holds. The final second lets the requested banner load, and the first test relies on it
    // being up.
    Placeholders() {
        auto service = std::make_unique<plugins::SimulatedAds>(0.5f);
        ads = service.get();
        plugins::PluginRegistry::getInstance()->setAds(std::move(service));
        AdMobManager::getInstance()->init();
        placeholders = AdPlaceholders::create();
        engine::Director::getInstance()->getRunningScene()->addChild(placeholders, 1000);
        AdMobManager::getInstance()->requestBannerAds();
        world.seconds(1.0);
    }

    plugins::SimulatedAds* ads = nullptr;
    // Holds a reference of its own, so the node can be examined for as long as the fixture lives.
    engine::RefPtr<AdPlaceholders> placeholders;
};

TEST_F(Placeholders, TheGameStartsOnlyWhenTheCloseButtonIsTapped) {
    ASSERT_TRUE(ads->isBannerShowing("phone"));
    EXPECT_EQ(AdMobManager::getInstance()->getBannerState(), "shown");
    game()->setScore(77);
    game()->startNewGame(DealRequest::kRandomDeal, "", true);
    world.seconds(0.5);
    ASSERT_TRUE(ads->isInterstitialShowing());
    // The box has a width only while an interstitial is up; after the close it is 0, as the last
    // check shows. The taps are aimed from it, so it must not be empty here.
    const engine::Rect close = placeholders->getCloseButtonBox();
    ASSERT_GT(close.size.width, 0);

    // A tap elsewhere is swallowed: the ad stays and the old game with it.
    world.tap({close.origin.x - 300, close.origin.y - 500});
    world.seconds(0.5);
    EXPECT_TRUE(ads->isInterstitialShowing());
    EXPECT_EQ(game()->getScore(), 77);

    world.tap({close.getMidX(), close.getMidY()});
    // The dismissal reaches the game on a later frame, so the new game needs a moment to replace
    // the old one.
    world.seconds(0.5);
    EXPECT_FALSE(ads->isInterstitialShowing());
    EXPECT_FALSE(AdMobManager::getInstance()->isInterstitialOnScreen());
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_EQ(placeholders->getCloseButtonBox().size.width, 0);
}

// Closing the ad and touching the board before the next frame: until the game hears of the
// dismissal the ad is on screen and takes the touch, which would otherwise play the old game.
TEST_F(Placeholders, TheAdTakesTheTouchesUntilTheGameHearsItClosed) {
    game()->startNewGame(DealRequest::kRandomDeal, "", true);
    world.seconds(0.5);
    ASSERT_TRUE(ads->isInterstitialShowing());
    // Taken before the taps: a touch that got through to the deck would turn a card and lower it.
    const size_t stock = deck()->getStockCards().size();
    const engine::Rect close = placeholders->getCloseButtonBox();
    world.tap({close.getMidX(), close.getMidY()});
    ads->dismissSimulated(); // and `ad-dismiss` in the same frame: still one dismissal
    // Aimed at the card back, where a tap normally turns the stock. No time has passed since the
    // close, so the dismissal is not delivered yet and the ad must still take it.
    world.tap(deck()->getCardBack()->getPosition());
    EXPECT_EQ(deck()->getStockCards().size(), stock);
    EXPECT_EQ(game()->getSteps(), 0);
    EXPECT_TRUE(ads->isInterstitialShowing());
    EXPECT_TRUE(AdMobManager::getInstance()->isInterstitialOnScreen());
    // Read again after the dismissal, hence a function. This fixture does not derive from Ads,
    // which has one of its own.
    auto gamesCounter = [] {
        return engine::UserDefault::getInstance()->getIntegerForKey(
            SettingsManager::kGamesCounterKey, 0);
    };
    const int counter = gamesCounter();

    world.seconds(0.5);
    EXPECT_FALSE(ads->isInterstitialShowing());
    EXPECT_FALSE(AdMobManager::getInstance()->isInterstitialOnScreen());
    // One dismissal: the games counter lowered once and raised once by the game it started.
    EXPECT_EQ(gamesCounter(), counter);
    // Now that the ad is gone a tap on the stock counts as a step again, which shows that the
    // earlier one was blocked and did not simply miss.
    tapStock();
    EXPECT_EQ(game()->getSteps(), 1);
}

} // namespace

namespace {

// The local boards keep the best score in the writable directory and show it on the game's own
// screen, which a tap closes.
class LocalBoards : public BoardFixture {};

TEST_F(LocalBoards, TheBestScoreIsKeptAndShownOnTheGamesOwnScreen) {
    auto service = std::make_unique<plugins::DesktopLeaderboards>();
    plugins::DesktopLeaderboards* boards = service.get();
    plugins::PluginRegistry::getInstance()->setLeaderboards(std::move(service));
    boards->init();
    // The presenter is what turns a request for a board into the game's own screen; the empty list
    // of message boxes below confirms that this route was taken.
    boards->setPresenter(&LeaderboardScreen::present);
    engine::EffectLog::getInstance()->drain();

    boards->submitScore("korvella_regular_best_score", 4200);
    boards->submitScore("korvella_regular_best_score", 900); // not better: kept out
    // 900 came last but is lower, so 4200 stays.
    EXPECT_EQ(boards->getBest("korvella_regular_best_score"), 4200);
    EXPECT_TRUE(std::filesystem::exists(boards->getFilePath()));

    boards->showLeaderboard("korvella_regular_best_score");
    LeaderboardScreen* screen = LeaderboardScreen::getShown();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getText().find("4200"), std::string::npos) << screen->getText();
    EXPECT_TRUE(engine::EffectLog::getInstance()->peek().messageBoxes.empty());
    EXPECT_EQ(StateDump::build()["screens"]["leaderboard"], true);

    // A second board replaces the first; a tap closes it and reaches nothing beneath.
    boards->showAllLeaderboards();
    // Asked for again, because the new board replaced the first screen and the old pointer must
    // not be used any more.
    screen = LeaderboardScreen::getShown();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getText().find("Daily challenge points: no score yet"), std::string::npos);
    // The stock lies beneath the screen. The tap closes the screen, and the unchanged step count
    // shows that it went no further.
    const int steps = game()->getSteps();
    tapStock();
    EXPECT_EQ(LeaderboardScreen::getShown(), nullptr);
    EXPECT_EQ(StateDump::build()["screens"]["leaderboard"], false);
    EXPECT_EQ(game()->getSteps(), steps);
}

} // namespace

namespace {

using testing_support::Screen;

// The local boards' panel in each screen class, and after a turn to the other orientation: centred
// on the visible area, inside it, with its title, scores and hint inside the panel.
class LocalBoardsOnScreen : public ::testing::TestWithParam<Screen>,
                            private board_test::FreshSpriteSheets {
protected:
    // The sprite sheets are a base class and therefore set up before `world`, which is built for
    // the parameter's frame, density and platform, and torn down after it.
    LocalBoardsOnScreen()
        : world(
              {.frame = GetParam().frame, .dpi = GetParam().dpi, .platform = GetParam().platform}) {
        world.seconds(0.5);
    }

    // `when` is added to each failure message, since one test calls this three times. An ASSERT
    // here leaves only this function, and the test goes on.
    void expectLaidOutOnTheVisibleArea(const char* when) {
        SCOPED_TRACE(when);
        LeaderboardScreen* screen = LeaderboardScreen::getShown();
        ASSERT_NE(screen, nullptr);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Rect panel = screen->getPanelBox();
        EXPECT_NEAR(panel.getMidX(), 0.5f * visible.width, 1);
        EXPECT_NEAR(panel.getMidY(), 0.5f * visible.height, 1);
        // As large as it may be on one side: 0.86 of the width or 0.6 of the height.
        EXPECT_LE(panel.size.width, 0.86f * visible.width + 1);
        EXPECT_LE(panel.size.height, 0.6f * visible.height + 1);
        // At least one limit must be reached. For a visible area of 1000 x 2000 the limits are 860
        // and 1200: a panel of 860 x 700 passes, while 800 x 700 fits but fails here.
        EXPECT_TRUE(std::abs(panel.size.width - 0.86f * visible.width) < 1 ||
                    std::abs(panel.size.height - 0.6f * visible.height) < 1)
            << panel.size.width << " x " << panel.size.height;
        const auto& children = screen->getChildren();
        // Ten in all. An ASSERT, because the checks below pick children by index.
        ASSERT_EQ(children.size(), 4u + 2 * 3); // three boards, a name and a value each
        // The dim covers the whole visible area.
        EXPECT_EQ(children[0]->getContentSize().width, visible.width);
        EXPECT_EQ(children[0]->getContentSize().height, visible.height);
        // Starts at 2, leaving out the dim at index 0, which is larger than the panel. The eight
        // children from 2 to 9 must lie within it.
        for (size_t i = 2; i < children.size(); ++i) {
            const engine::Rect box = children[i]->getBoundingBox();
            EXPECT_GE(box.getMinX(), panel.getMinX()) << "child " << i;
            EXPECT_LE(box.getMaxX(), panel.getMaxX()) << "child " << i;
            EXPECT_GE(box.getMinY(), panel.getMinY()) << "child " << i;
            EXPECT_LE(box.getMaxY(), panel.getMaxY()) << "child " << i;
        }
    }

    testing_support::TestWorld world;
};

TEST_P(LocalBoardsOnScreen, ThePanelFitsTheScreenAndFollowsARotation) {
    auto service = std::make_unique<plugins::DesktopLeaderboards>();
    plugins::DesktopLeaderboards* boards = service.get();
    plugins::PluginRegistry::getInstance()->setLeaderboards(std::move(service));
    boards->init();
    boards->setPresenter(&LeaderboardScreen::present);
    // Two of the three boards get a score and one stays without, so both kinds of row are laid
    // out.
    boards->submitScore("korvella_regular_best_score", 4200);
    boards->submitScore("korvella_dailychallenge_numbercompleted", 31000);
    boards->showAllLeaderboards();
    expectLaidOutOnTheVisibleArea("as opened");

    const engine::Size frame = GetParam().frame;
    // Width and height are swapped to turn the screen. `frame` is a copy of the parameter, so the
    // second resize restores the original size exactly.
    world.host().resize(int(frame.height), int(frame.width));
    world.seconds(0.1);
    expectLaidOutOnTheVisibleArea("turned");
    world.host().resize(int(frame.width), int(frame.height));
    world.seconds(0.1);
    expectLaidOutOnTheVisibleArea("turned back");
}

// Phones and tablets in both orientations. As the test also turns each one, every class is checked
// in its other orientation too.
INSTANTIATE_TEST_SUITE_P(Ads, LocalBoardsOnScreen,
                         ::testing::Values(testing_support::kPhonePortrait,
                                           testing_support::kPhoneLandscape,
                                           testing_support::kWidePhoneLandscape,
                                           testing_support::kTabletPortrait,
                                           testing_support::kTabletLandscape),
                         testing_support::screenName);

} // namespace
