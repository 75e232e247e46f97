// A whole session played through touches on the dump's targets, with the analytics stream checked
// event for event after each thing the player does: the menu and its switches, undo, the restart
// popup, a new game behind an interstitial, the contact link, the calendar, a daily challenge won,
// a share, the leaderboard and the way back to the calendar.
#include "app/StateDump.h"
#include "e2e_board/BoardFixture.h"
#include "game/AdMobManager.h"
#include "platform/headless/RecordingAds.h"
#include "platform/headless/RecordingAnalytics.h"
#include "platform/headless/RecordingShare.h"
#include "platform/plugins/PluginRegistry.h"

#include <functional>
#include <tuple>

namespace {

using board_test::BoardFixture;
using board_test::homeRun;

using Event = std::tuple<std::string, std::string, std::string, int>;

// The first game after the launch. The value is the games counter, which the steps below follow
// from 1 up to 6.
const Event kNewGame1{"GAME_ACTIONS", "totalPlayTime", "User play a new game", 1};
// The same event for a later game; only the counter differs, so newGame(1) would equal kNewGame1.
Event newGame(int counter) {
    return {"GAME_ACTIONS", "totalPlayTime", "User play a new game", counter};
}
// The menu and the calendar log the same category, action and value, so only the label tells them
// apart. The texts are compared letter by letter with what the app logs.
const Event kOpenMenu{"USER_ACTIONS", "openMenu", "User opened the mnenu", 1};
const Event kOpenCalendar{"USER_ACTIONS", "openMenu", "User opened the DailyChallenge", 1};

// The app with recording services, and the touches a player would make. Members are public because
// the steps are functions that reach them through a Session&, where protected ones could not be
// used even from a derived test.
class Session : public BoardFixture {
public:
    using BoardFixture::deal;
    using BoardFixture::tapStock;
    using BoardFixture::world;

    // The ads service is registered before init(), so that the manager uses it. Sharing is set to
    // succeed from the start; one later step changes that to a cancel.
    Session() {
        auto recording = std::make_unique<plugins::RecordingAds>();
        ads = recording.get();
        plugins::PluginRegistry::getInstance()->setAds(std::move(recording));
        AdMobManager::getInstance()->init();
        share()->setShareOutcome(plugins::RecordingShare::Outcome::Succeeded);
    }

    static plugins::RecordingShare* share() {
        // Unchecked, like the cast in analytics(): both rely on the fixture having registered the
        // recording services.
        return static_cast<plugins::RecordingShare*>(
            plugins::PluginRegistry::getInstance()->getShare());
    }
    static plugins::RecordingAnalytics* analytics() {
        return static_cast<plugins::RecordingAnalytics*>(
            plugins::PluginRegistry::getInstance()->getAnalytics());
    }

    // A dump, whose events since the previous one join the stream.
    nlohmann::json dump() {
        // Building a dump hands out the events logged since the previous one, so each event
        // appears once. Calling StateDump::build() directly would take events away from `stream`;
        // go through this method instead.
        nlohmann::json state = StateDump::build();
        for (const auto& e : state["events"])
            stream.emplace_back(e[0], e[1], e[2], e[3]);
        return state;
    }
    // Taps the middle of a touchable element of the dump and lets its animations finish.
    void tap(const std::string& target) {
        // The box is x, y, width, height: [100, 40, 60, 20] is tapped at (130, 50). Taking this
        // dump also moves pending events into the stream, so a step with several taps collects
        // them in order.
        const nlohmann::json box = dump()["targets"][target];
        // A target that is not on screen reads as null rather than an array. The ASSERT leaves
        // only tap(), so the step goes on and may fail again on its events.
        ASSERT_TRUE(box.is_array()) << "no target " << target << " on screen";
        tapAt({box[0].get<float>() + 0.5f * box[2].get<float>(),
               box[1].get<float>() + 0.5f * box[3].get<float>()},
              1.0);
    }
    // Plays the home run to the end by taps: the stock's cards home, then the columns' tops.
    void playHomeRunToTheEnd() {
        // One tap in each round. The win opens a screen, which ends the loop; the limit of 200
        // ends it when the game gets stuck.
        for (int taps = 0; taps < 200 && !board()->isScreenOpen(); ++taps) {
            if (deck()->containsCards()) {
                // With no card available from the stock yet, the else branch turns one. Otherwise
                // the available card is tapped, which sends it home in this deal.
                if (Card* top = deck()->getLastAvailableCard())
                    tapAt(top->getPosition());
                else
                    tapStock();
                continue;
            }
            Card* fits = columnTopThatGoesHome();
            // Once the deck is empty some column top always has to fit; null means that the deal
            // or the taps went wrong.
            ASSERT_NE(fits, nullptr) << "no column top fits";
            tapAt(fits->getPosition());
        }
        // Tells a win apart from a loop that ran out of taps.
        ASSERT_TRUE(board()->isScreenOpen()) << "the home run was not won";
    }

    plugins::RecordingAds* ads = nullptr;
    // Events gathered by dump() and not yet compared. The test empties it after each step.
    std::vector<Event> stream;
};

// One thing the player does and the complete list of events it must log, in order. An empty list
// means that it must log nothing.
struct Step {
    const char* what;
    std::function<void(Session&)> play;
    std::vector<Event> events;
};

TEST_F(Session, EveryThingThePlayerDoesLogsExactlyItsEvents) {
    // The launch's first game.
    dump();
    EXPECT_EQ(stream, std::vector<Event>{kNewGame1});
    stream.clear();

    // The steps form one session and cannot be reordered or left out: each begins on the screen,
    // with the settings and with the games counter that the one before it left.
    const std::vector<Step> steps = {
        {"opens the menu", [](Session& s) { s.tap("hud.menu"); }, {kOpenMenu}},
        {"turns sound off",
         [](Session& s) { s.tap("settings.sound"); },
         {{"USER_ACTIONS", "disableSounds", "User disabled the sounds", 0}}},
        {"turns draw three on",
         [](Session& s) { s.tap("settings.drawMode"); },
         {{"USER_ACTIONS", "enableThreeCardsMode", "User enabled the three cards mode", 1}}},
        {"turns draw three off again",
         [](Session& s) { s.tap("settings.drawMode"); },
         {{"USER_ACTIONS", "disableThreeCardsMode", "User disabled the three cards mode", 0}}},
        {"turns the automatic finish off",
         [](Session& s) { s.tap("settings.autoComplete"); },
         {{"USER_ACTIONS", "disableAutoComplete", "User disabled autoComplete", 0}}},
        {"closes the menu", [](Session& s) { s.tap("settings.close"); }, {}},
        {"turns a card from the stock", [](Session& s) { s.tapStock(); }, {}},
        {"undoes it",
         [](Session& s) { s.tap("hud.undo"); },
         {{"USER_ACTIONS", "undoClicked", "User clicked on Undo", 0}}},
        {"opens the restart popup and cancels",
         [](Session& s) {
             // The first tap opens the popup, which brings its buttons into the dump's targets.
             // The second can find its button only because tap() takes a new dump.
             s.tap("hud.restart");
             s.tap("restart.cancel");
         },
         {{"USER_ACTIONS", "Restart Popup Opened", "Opened while in Normal Game", 1},
          {"USER_ACTIONS", "Restart Canceled...", "Normal Game Restart Canceled", 1}}},
        {"restarts the game",
         [](Session& s) {
             // A confirmed restart counts as a new game, so the counter goes from 1 to 2.
             s.tap("hud.restart");
             s.tap("restart.ok");
         },
         {{"USER_ACTIONS", "Restart Popup Opened", "Opened while in Normal Game", 1},
          {"USER_ACTIONS", "Restart Confirmed...", "Normal Game Restart confirmed.", 1},
          newGame(2)}},
        {"asks for a new game from the menu while an interstitial is ready",
         [](Session& s) {
             // Set before the request, so the new game is held back behind the ad. That is why
             // this step expects no new game event.
             s.ads->setAvailable("interstitial", true);
             s.tap("hud.menu");
             s.tap("settings.newGame");
         },
         {kOpenMenu,
          {"USER_ACTIONS", "StartNewGameFromMenuScreen...",
           "User starts a new game from the Menu screen (Without moving a Card)", 1}}},
        // The game behind the ad was not counted; its start leaves the counter where it was.
        {"closes the interstitial",
         [](Session& s) {
             // Withdrawn before the dismissal, so that the next new game from the menu starts at
             // once. The dismissal is only queued by the call after it, and the second that
             // follows delivers it.
             s.ads->setAvailable("interstitial", false);
             s.ads->sendAdDidDismissScreen("interstitial");
             s.world.seconds(1.0);
         },
         {newGame(2)}},
        {"moves a card and starts a new game from the menu",
         [](Session& s) {
             // Turning a card from the stock is enough for the label to say that a card was moved;
             // the earlier request, made right after a restart, says the opposite.
             s.tapStock();
             s.tap("hud.menu");
             s.tap("settings.newGame");
         },
         {kOpenMenu,
          {"USER_ACTIONS", "StartNewGameFromMenuScreen...",
           "User starts a new game from the Menu screen (Moved a Card)", 1},
          newGame(3)}},
        {"opens the contact mail from the privacy menu",
         [](Session& s) {
             // Five taps and two events: entering and leaving the privacy page and closing the
             // menu log nothing.
             s.tap("hud.menu");
             s.tap("settings.privacy");
             s.tap("privacy.contact");
             s.tap("privacy.back");
             s.tap("settings.close");
         },
         {kOpenMenu, {"USER_ACTIONS", "openContactLink", "User opened the contact link", 1}}},
        {"opens the calendar and plays today's challenge",
         [](Session& s) {
             s.tap("hud.menu");
             s.tap("settings.daily");
             s.tap("daily.play");
         },
         // The game starts, then its start is logged.
         {kOpenMenu,
          kOpenCalendar,
          newGame(4),
          {"USER_ACTIONS", "StartDailyChallenge", "User started a Daily Challenge", 1}}},
        // The home run stands in for a challenge the player can win by taps alone.
        {"is dealt challenge 0", [](Session& s) { s.deal(homeRun()); }, {newGame(5)}},
        {"wins it",
         [](Session& s) { s.playHomeRunToTheEnd(); },
         {{"GAME_EVENTS", "WinScreen",
           "User won the Daily Challenge within amount of time in minutes", 0}}},
        {"shares the score after logging in",
         [](Session& s) { s.tap("win.share"); },
         {{"USER_EVENT", "User pressed the Share button...",
           "User has shared a HighScore on Facebook! (SUCCESS)", 0}}},
        {"shares it again and cancels",
         [](Session& s) {
             // Changed before the tap, because the outcome is reported in answer to it. This
             // second share logs only the cancel.
             s.share()->setShareOutcome(plugins::RecordingShare::Outcome::Cancelled);
             s.tap("win.share");
         },
         {{"USER_EVENT", "User pressed the Share button...",
           "User has not shared a HighScore on Facebook! (FAILED: USER CANCELLED)", 0}}},
        {"opens the leaderboard", [](Session& s) { s.tap("win.leaderboard"); }, {}},
        {"continues to the calendar",
         [](Session& s) { s.tap("win.main"); },
         {{"USER_ACTIONS", "StartNewGameFromWinScreen",
           "User starts a new game from the Win screen", 1},
          kOpenCalendar,
          newGame(6)}},
        {"closes the calendar and goes to the background",
         [](Session& s) {
             // Closing the calendar and leaving the app log nothing themselves; the visit to the
             // background is there for the dispatch check at the end.
             s.tap("daily.close");
             s.world.host().enterBackground();
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.play(*this);
        // Fetches what the last tap logged, which would otherwise be counted in the next step.
        dump();
        // Compares the whole list, so an extra event or a changed order fails as well. As an
        // EXPECT it lets the session go on, and the clear() below keeps one step's difference out
        // of the next.
        EXPECT_EQ(stream, step.events);
        stream.clear();
    }
    // The queue goes out on the way to the background.
    EXPECT_GE(analytics()->getDispatchNowCount(), 1);
}

} // namespace
