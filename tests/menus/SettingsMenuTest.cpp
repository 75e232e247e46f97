// The settings menu driven by touches: opening and closing, the toggles, the draw-mode warning,
// new games, the leaderboards, the header's easter egg, its layout in every screen class and
// after a rotation.
#include "MenuFixture.h"

#include "layout/MenuMetrics.h"
#include "piles/Deck.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "settings/SettingsManager.h"

#include <functional>

using menu_test::countOf;
using menu_test::eventCount;
using menu_test::kClick;
using menu_test::MenuWorld;
using menu_test::Screen;
using menu_test::showsFrame;

namespace {

// Drives the settings menu by touches in a launched game and checks what they do to the settings,
// the running game, the ads, the leaderboards and the layout. A test builds its own world, opens
// the menu from the HUD, taps targets by name and lets time pass for the fades. It then reads the
// state or drains the effect log, which empties it, so each drain covers only what happened since
// the last. These names feed the layout check, which runs for several screens and again after a
// rotation.
const char* const kTargets[] = {
    "settings.newGame",      "settings.daily",    "settings.leaderboard",
    "settings.autoComplete", "settings.drawMode", "settings.sound",
    "settings.privacy",      "settings.close",    "settings.header"};

// Whether anything below node stands at the easter egg's z-order.
bool showsEasterEgg(const engine::Node* node) {
    // Walks the whole tree below the node, but does not test the node's own z-order.
    for (const auto& child : node->getChildren())
        if (child->getLocalZOrder() == menu_metrics::kEasterEggZOrder ||
            showsEasterEgg(child.get()))
            return true;
    return false;
}

// Looks through the calls recorded since the last clearCalls and is true for one match or more;
// order and number are not considered.
bool hasAdsCall(MenuWorld& m, const std::string& kind, const std::string& unit) {
    const auto& calls = m.ads().getCalls();
    return std::find(calls.begin(), calls.end(), plugins::RecordingAds::Call{kind, unit}) !=
           calls.end();
}

TEST(SettingsMenu, OpensOverTheGameWithoutTheBannerAndClosesWithAClick) {
    MenuWorld m;
    engine::EffectLog::Effects opened = m.openMenu();
    EXPECT_TRUE(m.board()->isScreenOpen());
    EXPECT_EQ(eventCount(opened, "openMenu", "User opened the mnenu"), 1);
    EXPECT_EQ(countOf(opened.sounds, kClick), 1) << "the HUD's menu button clicks";
    EXPECT_TRUE(hasAdsCall(m, "hide", "phone"));
    EXPECT_FALSE(hasAdsCall(m, "show", "phone"));

    // Forgets the calls made at launch and on opening, so that the show found at the end must come
    // from closing.
    m.ads().clearCalls();
    // The short settle stops in the middle of the fade: the board already counts the screen as
    // closed while the menu node is still attached. A further 0.3 seconds completes it.
    m.tap("settings.close", 0.05);
    EXPECT_FALSE(m.board()->isScreenOpen());
    EXPECT_NE(m.menu()->getParent(), nullptr) << "still fading out";
    m.world().seconds(0.3);
    EXPECT_EQ(m.menu()->getParent(), nullptr);
    EXPECT_EQ(countOf(m.drain().sounds, kClick), 1);
    EXPECT_TRUE(hasAdsCall(m, "show", "phone"));
}

TEST(SettingsMenu, EveryCornerOfTheCloseButtonCloses) {
    for (int corner = 0; corner < 4; ++corner) {
        // A new world for each corner, because a successful tap closes the menu.
        MenuWorld m;
        m.openMenu();
        engine::Rect close = m.target("settings.close");
        // The low bit of the corner picks left or right and the next bit bottom or top: corner 2
        // is the left edge at the top. Two points inward keep the tap inside the box.
        float x = corner % 2 ? close.getMaxX() - 2 : close.getMinX() + 2;
        float y = corner / 2 ? close.getMaxY() - 2 : close.getMinY() + 2;
        m.world().tap({x, y});
        m.world().seconds(0.5);
        EXPECT_FALSE(m.board()->isSettingsMenuOpen()) << "corner " << corner;
    }
}

TEST(SettingsMenu, SwallowsEveryTouchWhileOpen) {
    MenuWorld m;
    m.openMenu();
    // Read from the board itself, so the tap lands where the stock would take it if the menu let
    // it through.
    engine::Vec2 stock = m.board()->getDeck()->getCardBack()->getPosition();
    m.world().tap(stock);  // under the menu: the stock must not turn a card
    m.world().tap({5, 5}); // bare menu background
    m.world().seconds(0.5);
    EXPECT_TRUE(m.board()->getDeck()->getShownCards().empty());
    EXPECT_EQ(m.game()->getSteps(), 0);
    EXPECT_TRUE(m.board()->isSettingsMenuOpen());
    // The click of opening was drained by openMenu, so a sound here could come only from the two
    // taps.
    EXPECT_TRUE(m.drain().sounds.empty());
}

TEST(SettingsMenu, TogglesStoreTheSettingAndSwapTheIcon) {
    // Ties a menu row to the getter of its setting, and to the icon and the logged action for each
    // of the two states.
    struct Case {
        const char* target;
        std::function<bool()> get;
        const char* onIcon;
        const char* offIcon;
        const char* onAction;
        const char* offAction;
    };
    const Case cases[] = {
        {"settings.autoComplete", SettingsManager::getAutoCompleteEnabled, "ic_autocomplete_on.png",
         "ic_autocomplete_off.png", "enableAutoComplete", "disableAutoComplete"},
        {"settings.drawMode", SettingsManager::getThreeCardMode, "ic_solutionpile_draw3.png",
         "ic_solutionpile_draw1.png", "enableThreeCardsMode", "disableThreeCardsMode"},
        {"settings.sound", SettingsManager::getSoundEnabled, "ic_speaker_on.png",
         "ic_speaker_off.png", "enableSounds", "disableSounds"},
    };
    MenuWorld m;
    m.openMenu();
    for (const Case& c : cases) {
        // Two rounds run each toggle in both directions, whatever its starting value, and leave
        // the setting as it was found.
        for (int round = 0; round < 2; ++round) {
            bool before = c.get();
            // Empties the log so that the action counted below belongs to this tap alone.
            m.drain();
            m.tap(c.target);
            EXPECT_EQ(c.get(), !before) << c.target;
            // A setting that was on has just been turned off, so the off icon must be visible and
            // the on icon gone; checking both catches icons shown on top of each other.
            EXPECT_TRUE(showsFrame(m.menu(), before ? c.offIcon : c.onIcon)) << c.target;
            EXPECT_FALSE(showsFrame(m.menu(), before ? c.onIcon : c.offIcon)) << c.target;
            EXPECT_EQ(eventCount(m.drain(), before ? c.offAction : c.onAction), 1) << c.target;
        }
    }
    // The draw row says which mode it is in.
    m.tap("settings.drawMode");
    // The two rounds above put the draw mode back to one card, so the first further tap selects
    // three.
    EXPECT_NE(menu_test::findLabel(m.menu(), "Draw 3 Cards"), nullptr);
    m.tap("settings.drawMode");
    EXPECT_NE(menu_test::findLabel(m.menu(), "Draw 1 Card"), nullptr);
}

TEST(SettingsMenu, TurningSoundOffClicksAndTurningItOnIsSilent) {
    MenuWorld m;
    m.openMenu();
    m.tap("settings.sound");
    ASSERT_FALSE(SettingsManager::getSoundEnabled());
    EXPECT_EQ(countOf(m.drain().sounds, kClick), 1);
    m.tap("settings.sound");
    ASSERT_TRUE(SettingsManager::getSoundEnabled());
    // The drain after the first tap emptied the log, so only the tap that turned sound on is
    // judged.
    EXPECT_EQ(countOf(m.drain().sounds, kClick), 0);
}

TEST(SettingsMenu, ChangingTheDrawModeDuringAGameWarnsOnceAndMarksTheGame) {
    MenuWorld m;
    m.openMenu();
    m.tap("settings.drawMode"); // before the first move: no warning, the game is not marked
    EXPECT_TRUE(m.drain().messageBoxes.empty());
    EXPECT_FALSE(m.game()->getDrawModeChanged());
    m.tap("settings.close", 0.5);

    // The menu was given half a second to fade, so this touch reaches the stock again.
    m.world().tap(m.board()->getDeck()->getCardBack()->getPosition()); // one move
    m.world().seconds(0.5);
    // The warning depends on a game being in progress, so the test stops here if the tap did not
    // count as a move.
    ASSERT_EQ(m.game()->getSteps(), 1);
    m.openMenu();
    m.tap("settings.drawMode");
    m.tap("settings.drawMode");
    engine::EffectLog::Effects effects = m.drain();
    // Two changes were made since the menu opened, yet only the first one may bring up the
    // message.
    ASSERT_EQ(effects.messageBoxes.size(), 1u);
    EXPECT_EQ(effects.messageBoxes[0].title, "Attention");
    EXPECT_EQ(effects.messageBoxes[0].text,
              "Changing the card draw mode while a game is in progress, means your score will "
              "not be eligible for the online leaderboard.");
    EXPECT_TRUE(m.game()->getDrawModeChanged());
    EXPECT_TRUE(SettingsManager::getThreeCardMode()); // three toggles in all
}

TEST(SettingsMenu, NewGameClosesTheMenuStartsAGameAndSaysWhetherACardHadMoved) {
    // Both cases are needed because the logged label differs, although the outcome for the board
    // is the same.
    for (bool moved : {false, true}) {
        MenuWorld m;
        if (moved) {
            m.world().tap(m.board()->getDeck()->getCardBack()->getPosition());
            m.world().seconds(0.5);
        }
        // Launching has already dealt a game and the counter is stored, so the test compares with
        // the value before the tap instead of a fixed number.
        int games = engine::UserDefault::getInstance()->getIntegerForKey(
            SettingsManager::kGamesCounterKey, 0);
        m.openMenu();
        m.tap("settings.newGame", 0.5);
        EXPECT_FALSE(m.board()->isSettingsMenuOpen());
        // The board still hands out the menu object after closing, so being gone is tested by its
        // missing parent.
        EXPECT_EQ(m.menu()->getParent(), nullptr);
        EXPECT_EQ(m.game()->getSteps(), 0);
        EXPECT_TRUE(m.board()->getDeck()->getShownCards().empty());
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                      SettingsManager::kGamesCounterKey, 0),
                  games + 1);
        engine::EffectLog::Effects effects = m.drain();
        EXPECT_EQ(eventCount(effects, "StartNewGameFromMenuScreen...",
                             moved ? "User starts a new game from the Menu screen (Moved a Card)"
                                   : "User starts a new game from the Menu screen (Without "
                                     "moving a Card)"),
                  1);
        EXPECT_GE(countOf(effects.sounds, kClick), 1);
    }
}

TEST(SettingsMenu, TheDailyButtonLeavesTheMenuForTheCalendar) {
    MenuWorld m;
    m.openMenu();
    // Only the way out of the menu is checked here: it must be closed and detached half a second
    // after the tap.
    m.tap("settings.daily", 0.5);
    EXPECT_FALSE(m.board()->isSettingsMenuOpen());
    EXPECT_EQ(m.menu()->getParent(), nullptr);
}

TEST(SettingsMenu, TheLeaderboardRowSignsInWhenNeededThenShowsAllBoards) {
    for (bool signedIn : {true, false}) {
        MenuWorld m;
        // Set before the menu opens, so that the tap meets the chosen sign-in state.
        m.leaderboards().setSignedIn(signedIn);
        m.openMenu();
        m.tap("settings.leaderboard");
        EXPECT_EQ(m.leaderboards().getSignInCount(), signedIn ? 0 : 1);
        // One tap is enough in both cases: a player who is signed out is signed in and shown the
        // boards without tapping again.
        EXPECT_EQ(m.leaderboards().getShowAllCount(), 1);
        EXPECT_EQ(countOf(m.drain().sounds, kClick), 0);
        EXPECT_TRUE(m.board()->isSettingsMenuOpen());
    }
}

TEST(SettingsMenu, TenTapsOnTheHeaderShowTheEasterEggWhateverTheSoundSetting) {
    MenuWorld m;
    // With sound off, the egg's own sound must still be logged at the tenth and twentieth tap.
    SettingsManager::setSoundEnabled(false);
    m.openMenu();
    // Twenty taps show that the count starts again: the egg appears at 10 and at 20, and at none
    // of the taps between.
    for (int tap = 1; tap <= 20; ++tap) {
        // The short settle keeps the check within the time the head is on screen.
        m.tap("settings.header", 0.05);
        engine::EffectLog::Effects effects = m.drain();
        bool shown = tap % 10 == 0;
        EXPECT_EQ(eventCount(effects, "TamsenHeadShown", "User found a Tamsen"), shown ? 1 : 0)
            << "tap " << tap;
        EXPECT_EQ(countOf(effects.sounds, "res/sounds/anda.mp3"), shown ? 1 : 0) << "tap " << tap;
        if (shown) {
            EXPECT_TRUE(showsEasterEgg(m.menu()));
        }
    }
    // The head turns twice and leaves; the menu stays open.
    m.world().seconds(1.2);
    EXPECT_FALSE(showsEasterEgg(m.menu()));
    EXPECT_TRUE(m.board()->isSettingsMenuOpen());
}

// Holds no state of its own: the world can only be built in the test body, where the screen
// parameter is known.
class SettingsMenuLayout : public ::testing::TestWithParam<Screen> {};

// Every element is on screen, none covers the middle of another, the rows run top to bottom in
// their order, and the big buttons stand above the rows in portrait and beside them in landscape.
void expectLaidOut(MenuWorld& m, bool portrait) {
    // Read on each call, so the same checks work after a rotation has changed the visible size.
    engine::Size v = engine::Director::getInstance()->getVisibleSize();
    engine::Rect screen(0, 0, v.width, v.height);
    for (const char* name : kTargets) {
        engine::Rect box = m.target(name);
        // A name that the menu does not report yields an empty box, so its zero area fails here.
        EXPECT_GT(box.size.width * box.size.height, 0) << name;
        EXPECT_TRUE(screen.containsPoint({box.getMidX(), box.getMidY()})) << name;
        for (const char* other : kTargets)
            if (std::string(name) != other) {
                // Only middles are compared, so boxes may touch or overlap at their edges without
                // failing.
                EXPECT_FALSE(m.target(other).containsPoint({box.getMidX(), box.getMidY()}))
                    << other << " covers the middle of " << name;
            }
    }
    // Listed from the top down. The y axis points up, so the upper edge of each row must lie below
    // the lower edge of the row before it.
    const char* rows[] = {"settings.leaderboard", "settings.autoComplete", "settings.drawMode",
                          "settings.sound", "settings.privacy"};
    for (size_t i = 1; i < std::size(rows); ++i)
        EXPECT_LT(m.target(rows[i]).getMaxY(), m.target(rows[i - 1]).getMinY()) << rows[i];
    engine::Rect newGame = m.target("settings.newGame"), first = m.target("settings.leaderboard");
    if (portrait) {
        // Together with the last check, which puts the new game button above the daily one, this
        // places both buttons above the first row.
        EXPECT_GT(m.target("settings.daily").getMinY(), first.getMaxY());
    } else {
        // In landscape the button column stands to the right of the rows.
        EXPECT_GT(newGame.getMinX(), first.getMaxX());
    }
    EXPECT_GE(newGame.getMinY(), m.target("settings.daily").getMaxY());
}

TEST_P(SettingsMenuLayout, EveryElementIsOnScreenInItsPlace) {
    MenuWorld m(GetParam());
    m.openMenu();
    // Equal sides count as portrait, matching the rule the screen class tests expect of
    // isPortrait.
    expectLaidOut(m, GetParam().frame.width <= GetParam().frame.height);
    // Catches an image that is absent for this one screen class, which the geometry checks would
    // not notice.
    EXPECT_EQ(engine::FileUtils::getInstance()->getMissingAssetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsMenuLayout,
                         ::testing::Values(menu_test::kPhonePortrait, menu_test::kPhoneLandscape,
                                           testing_support::kWidePhoneLandscape,
                                           menu_test::kTabletPortrait, menu_test::kTabletLandscape),
                         menu_test::screenName);

TEST(SettingsMenu, ARotationRebuildsTheMenuForTheNewOrientationWithTheCurrentSettings) {
    MenuWorld m;
    m.openMenu();
    // Sound is turned off before the rotation, so the off icon found later proves that the rebuilt
    // menu read the stored setting and did not fall back to the initial one.
    m.tap("settings.sound");
    m.world().host().resize(1334, 750);
    m.world().seconds(0.6);
    ASSERT_TRUE(m.board()->isSettingsMenuOpen());
    // The frame is now wider than it is high, so the landscape arrangement is expected.
    expectLaidOut(m, false);
    EXPECT_TRUE(showsFrame(m.menu(), "ic_speaker_off.png"));
    m.tap("settings.sound"); // the rebuilt menu takes touches
    EXPECT_TRUE(SettingsManager::getSoundEnabled());
}

TEST(SettingsMenu, OnAnIPhone4ClassScreenTheCloseButtonIsTheIconAlone) {
    MenuWorld m(menu_test::kIPhone4);
    m.openMenu();
    // The 640 x 960 frame of this world is the size recognised as an iPhone 4. The caption is left
    // out there, but the target is still reported and must close the menu.
    EXPECT_EQ(menu_test::findLabel(m.menu(), "Close"), nullptr);
    m.tap("settings.close", 0.5);
    EXPECT_FALSE(m.board()->isSettingsMenuOpen());
}

} // namespace
