// The win screen's buttons through touches: pressed images, the way on, sharing, the
// leaderboards, and the analytics events of a win.
#include "WinFixture.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/plugins/BuildSettings.h"

using namespace win_test;

namespace {

// Whether the sprite shows the image of that name: a frame of a loaded sheet, else a file.
bool shows(const engine::Sprite* sprite, const std::string& name) {
    // A missing sprite, or one without a frame, counts as showing nothing, so the code below can
    // use both without another check.
    if (!sprite || !sprite->getSpriteFrame()) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame(name)) {
        const engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
        // Frames of one sheet share its texture, so the texture alone cannot tell an idle image
        // from a pressed one. The origin of the frame within the sheet decides; its size is not
        // compared.
        return sprite->getTexture() == frame->getTexture() &&
               sprite->getSpriteFrame()->getRect().origin == frame->getRect().origin;
    }
    // For a loose file the match depends on the cache giving back the same texture each time it is
    // asked for the same name.
    return sprite->getTexture() == engine::TextureCache::getInstance()->addImage(name);
}

engine::Vec2 centre(const engine::Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

// True when at least one recorded event matches in all four fields. A repeated event gives the
// same answer, so a test that cares about the number checks the size of the list as well.
bool logged(const std::string& category, const std::string& action, const std::string& label,
            int value) {
    for (const auto& e : engine::EffectLog::getInstance()->peek().events)
        if (e.category == category && e.action == action && e.label == label && e.value == value)
            return true;
    return false;
}

// One way of winning, with the images the main button must show at rest and while held. The name
// becomes the last part of the test's name.
struct TypeCase {
    const char* name;
    int gameType;
    const char* mainIdle;
    const char* mainDown;
};
// GoogleTest finds this overload through the namespace of the argument and prints the case by its
// name; otherwise a failure would show the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class MainButton : public WinFixture, public ::testing::WithParamInterface<TypeCase> {};

} // namespace

// Each button is first pressed and abandoned, which must change images only. Then the main button
// is tapped properly, which must end the win screen and start a game.
TEST_P(MainButton, ShowsPressedImagesAndLeadsToANewRegularGame) {
    const TypeCase& c = GetParam();
    win(c.gameType);
    const WinScreen* screen = winScreen();
    const std::pair<const SpriteButton*, std::pair<std::string, std::string>> buttons[] = {
        {screen->getMainButton(), {c.mainIdle, c.mainDown}},
        {screen->getShareButton(), {"btn_share_idle.png", "btn_share_down.png"}},
        {screen->getLeaderboardButton(), {"btn_leaderboard_idle.png", "btn_leaderboard_down.png"}}};
    // Pressed while held; let go beside every button, nothing happens but the idle image.
    const engine::Vec2 beside{5, 5};
    // The idle image is checked before the touch as well, so that the change to the pressed image
    // is known to come from the touch.
    for (const auto& [button, images] : buttons) {
        ASSERT_TRUE(shows(button, images.first)) << images.first;
        world.host().touchDown(0, centre(button->getBoundingBox()));
        EXPECT_TRUE(shows(button, images.second)) << images.second;
        // The finger leaves the button before it lifts, so the press is given up instead of
        // counting as a tap.
        world.host().touchMove(0, beside);
        world.host().touchUp(0, beside);
        EXPECT_TRUE(shows(button, images.first)) << images.first;
    }
    // Reads the log afresh at each call, so the same question can be put before and after the tap.
    auto startLogged = [] {
        return logged("USER_ACTIONS", "StartNewGameFromWinScreen",
                      "User starts a new game from the Win screen", 1);
    };
    // After three abandoned presses none of the three actions has run. This is also the starting
    // point that gives the checks after the real tap their meaning.
    EXPECT_TRUE(board()->isScreenOpen());
    EXPECT_FALSE(startLogged());
    EXPECT_TRUE(effects().shares.empty());
    EXPECT_TRUE(leaderboards()->getShownLeaderboards().empty());

    tapBox(screen->getMainButtonBox());
    EXPECT_TRUE(startLogged());
    EXPECT_FALSE(board()->isScreenOpen());
    // The board still hands out the screen once it is closed, so being off screen shows as having
    // no parent.
    EXPECT_EQ(winScreen()->getParent(), nullptr);
    // This matters for the daily case: the game that follows a won challenge is a regular one. No
    // steps and a phase other than Won show that it is a new game and not the finished one.
    EXPECT_EQ(board()->getGameType(), GameType::kRegular);
    EXPECT_EQ(game()->getSteps(), 0);
    EXPECT_NE(game()->getPhase(), GamePhase::Won);
}

// The last argument builds the test names from the cases, which end in /Regular and /Daily.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Win, MainButton,
    ::testing::Values(TypeCase{"Regular", GameType::kRegular, "btn_playagain_idle.png",
                               "btn_playagain_down.png"},
                      TypeCase{"Daily", GameType::kDailyChallenge, "btn_continue_idle.png",
                               "btn_continue_down.png"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// Adds nothing to the fixture; it gives the TEST_F cases below a suite name of their own.
class Buttons : public WinFixture {};
} // namespace

TEST_F(Buttons, ASecondWinBringsTheScreenBackWithItsButtonsAnswering) {
    win(GameType::kRegular);
    tapBox(winScreen()->getMainButtonBox());
    ASSERT_FALSE(board()->isScreenOpen());
    win(GameType::kRegular);
    EXPECT_EQ(winScreen()->getParent(), board());
    EXPECT_TRUE(shows(winScreen()->getMainButton(), "btn_playagain_idle.png"));
    // One tap must give exactly one entry. If reopening the screen attached the button's listener
    // a second time, the list would hold two.
    tapBox(winScreen()->getLeaderboardButtonBox());
    EXPECT_EQ(leaderboards()->getShownLeaderboards().size(), 1u);
    tapBox(winScreen()->getMainButtonBox());
    EXPECT_FALSE(board()->isScreenOpen());
}

TEST_F(Buttons, ShareLogsInFirstThenOpensTheDialogWithTheScore) {
    win(GameType::kRegular);
    // Read after the win, so it is the settled end score, the one that the link and the title must
    // carry.
    const int score = game()->getScore();
    share()->setLoggedIn(false);
    tapBox(winScreen()->getShareButtonBox());
    EXPECT_EQ(share()->getLoginCount(), 1);
    // The log-in succeeded: its listener opens the dialog with the score.
    ASSERT_EQ(effects().shares.size(), 1u);

    // Logged in now, the next tap opens the dialog itself with its own record, to the same link.
    tapBox(winScreen()->getShareButtonBox());
    // Still one log-in: the second tap finds the player logged in and goes straight to the dialog.
    EXPECT_EQ(share()->getLoginCount(), 1);
    ASSERT_EQ(effects().shares.size(), 2u);
    EXPECT_EQ(effects().shares.back().link, effects().shares.front().link);
    const plugins::ShareRecord& record = effects().shares.front();
    const plugins::BuildSettings* hosts = plugins::BuildSettings::getInstance();
    // With an empty host the comparison below could agree on a link that leads nowhere, so the
    // test stops here first.
    ASSERT_FALSE(hosts->getWebPageHost().empty());
    EXPECT_EQ(record.kind, plugins::ShareKind::Link);
    EXPECT_EQ(record.link, "http://" + hosts->getWebPageHost() +
                               "/apps/Korvella?utm_source=facebook&utm_campaign=korvella_facebook_"
                               "share&utm_medium=social&utm_content=korvella_score_share&score=" +
                               std::to_string(score));
    EXPECT_EQ(record.title, "I got a score of " + std::to_string(score));
    // The share after the log-in has the share listener's text, the win screen's own share its own.
    EXPECT_EQ(record.text, "Try to get a better score in Korvella⁺!");
    EXPECT_EQ(effects().shares.back().text, "Try to get a better score in Korvella Free!");
    EXPECT_EQ(record.pictureAddress, "https://" + hosts->getSharePictureHost() +
                                         "/images/share/korvella-facebook-share.jpg");
    EXPECT_TRUE(board()->isScreenOpen());
}

namespace {
// The draw mode and game type of a win, and the leaderboard its button must open.
struct LeaderboardCase {
    const char* name;
    int gameType;
    bool threeCards;
    const char* board;
};
void PrintTo(const LeaderboardCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaderboardButton : public WinFixture,
                          public ::testing::WithParamInterface<LeaderboardCase> {};
} // namespace

TEST_P(LeaderboardButton, SignsInWhenNeededAndShowsTheBoardOfTheGame) {
    const LeaderboardCase& c = GetParam();
    settings()->setBoolForKey(SettingsManager::kThreeCardModeKey, c.threeCards);
    win(c.gameType);
    // Signed out only after the win, so that the first tap on the button is the one that has to
    // sign in.
    leaderboards()->setSignedIn(false);
    tapBox(winScreen()->getLeaderboardButtonBox());
    EXPECT_EQ(leaderboards()->getSignInCount(), 1);
    tapBox(winScreen()->getLeaderboardButtonBox());
    EXPECT_EQ(leaderboards()->getSignInCount(), 1);
    // The board appears twice because the first tap goes on to show it once signed in, and the
    // second shows it directly.
    EXPECT_EQ(leaderboards()->getShownLeaderboards(), (std::vector<std::string>{c.board, c.board}));
    EXPECT_TRUE(board()->isScreenOpen());
}

// The daily case has three-card mode on, yet expects the daily board: the game type takes
// precedence over the draw mode.
INSTANTIATE_TEST_SUITE_P(Win, LeaderboardButton,
                         ::testing::Values(LeaderboardCase{"DrawOne", GameType::kRegular, false,
                                                           WinScreen::kDrawOneBoard},
                                           LeaderboardCase{"DrawThree", GameType::kRegular, true,
                                                           WinScreen::kDrawThreeBoard},
                                           LeaderboardCase{"Daily", GameType::kDailyChallenge, true,
                                                           WinScreen::kDailyBoard}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct MinutesCase {
    const char* name;
    int gameType;
    int seconds;
    const char* label;
    int minutes;
};
void PrintTo(const MinutesCase& c, std::ostream* os) {
    *os << c.name;
}

class WinEvent : public WinFixture, public ::testing::WithParamInterface<MinutesCase> {};
} // namespace

TEST_P(WinEvent, CarriesTheWholeMinutesOnTheClock) {
    const MinutesCase& c = GetParam();
    playToLastCard(c.gameType);
    // The clock is set between the last two cards. The win opens inside the tap of the last one,
    // so this is the time the event is made from.
    game()->setTime(c.seconds);
    playLastCard();
    // playToLastCard drained the log, so the only event left to count is the one from the win
    // itself.
    EXPECT_EQ(effects().events.size(), 1u);
    EXPECT_TRUE(logged("GAME_EVENTS", "WinScreen", c.label, c.minutes));
}

// Minutes are rounded down: 125 seconds give 125 / 60 = 2, and 59 seconds give 0 rather than 1.
INSTANTIATE_TEST_SUITE_P(
    Win, WinEvent,
    ::testing::Values(MinutesCase{"Regular", GameType::kRegular, 125,
                                  "User won the game within amount of time in minutes", 2},
                      MinutesCase{"Daily", GameType::kDailyChallenge, 59,
                                  "User won the Daily Challenge within amount of time in minutes",
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });
