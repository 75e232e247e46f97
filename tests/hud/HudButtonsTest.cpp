// The HUD's buttons and the restart popup, driven by touches on a phone in portrait.
#include "HudFixture.h"

#include "app/StateDump.h"
#include "piles/Deck.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

#include <nlohmann/json.hpp>

using hud_test::hasEvent;
using hud_test::HudWorld;
using hud_test::soundCount;

namespace {
// Plays the launched game through simulated touches and checks what the HUD and the restart popup
// do with them. Each test builds its own HudWorld, finds buttons through the touch targets the HUD
// reports at that moment, presses and releases, lets game time pass, and then reads sprites,
// counters and recorded effects. Effects pile up until drained, so a test drains before the step
// it wants to measure. The reported targets change when the popup opens or the screen turns, so
// positions are looked up at the right moment.
const char* const kClick = "res/sounds/click.mp3";
const engine::Vec2 kFelt{375, 700}; // bare table between the columns and the buttons

// The HUD sprite occupying a target's box.
engine::Sprite* spriteAt(HudWorld& game, const std::string& target) {
    engine::Rect box = game.target(target);
    for (const auto& child : game.hud()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            sprite && sprite->getBoundingBox() == box)
            return sprite;
    return nullptr;
}

// Images of the texture page share its texture, so the rectangle tells them apart.
bool shows(const engine::Sprite* sprite, const std::string& file) {
    engine::RefPtr<engine::Sprite> image = engine::Sprite::create(file);
    return sprite && image && sprite->getTexture() == image->getTexture() &&
           sprite->getSpriteFrame()->getRect().origin == image->getSpriteFrame()->getRect().origin;
}

// Serves as the trace of a stock tap: 0 on a fresh deal, 1 after one tap, and unchanged when a
// touch never reached the piles.
size_t wasteCount(HudWorld& game) {
    return game.board()->getDeck()->getShownCards().size();
}

engine::Vec2 stockPoint(HudWorld& game) {
    return game.board()->getDeck()->getCardBack()->getPosition();
}

// Looks through the calls recorded since the last clearCalls, ignoring their order and number. The
// unit is fixed to "phone", which fits the portrait phone HudWorld uses by default.
bool hasAdsCall(HudWorld& game, const std::string& kind) {
    for (const auto& call : game.ads().getCalls())
        if (call.kind == kind && call.unit == "phone") return true;
    return false;
}

TEST(HudButtons, PressShowsTheDownImageAndReleasingOffTheButtonDoesNothing) {
    HudWorld game;
    engine::Sprite* restart = spriteAt(game, "hud.restart");
    ASSERT_TRUE(shows(restart, "btn_restart_idle.png"));
    game.press(game.centreOf("hud.restart"));
    EXPECT_TRUE(shows(restart, "btn_restart_down.png"));
    // The press alone has no effect beyond the image; leaving the button before the release
    // restores the idle image and skips both the action and its click.
    game.release(kFelt);
    EXPECT_TRUE(shows(restart, "btn_restart_idle.png"));
    EXPECT_FALSE(game.hud()->isRestartPopupOpen());
    EXPECT_EQ(soundCount(game.drain().sounds, kClick), 0);
}

TEST(HudButtons, PressOnUndoReleasedOnRestartOpensThePopupAndDoesNotUndo) {
    HudWorld game;
    game.world().tap(stockPoint(game)); // one move to undo
    game.world().seconds(0.5);
    ASSERT_EQ(GameManager::getInstance()->getSteps(), 1);
    game.drain();

    game.press(game.centreOf("hud.undo"));
    EXPECT_TRUE(shows(spriteAt(game, "hud.undo"), "btn_undo_down.png"));
    // The button under the release decides the action, not the one first pressed. One click, one
    // step and one waste card together show that restart ran and undo did not.
    game.release(game.centreOf("hud.restart"));
    game.world().seconds(0.5);

    EXPECT_TRUE(game.hud()->isRestartPopupOpen());
    engine::EffectLog::Effects effects = game.drain();
    EXPECT_FALSE(hasEvent(effects.events, "undoClicked"));
    EXPECT_EQ(soundCount(effects.sounds, kClick), 1);
    EXPECT_EQ(GameManager::getInstance()->getSteps(), 1);
    EXPECT_EQ(wasteCount(game), 1u);
}

TEST(HudButtons, PressStartingOffTheButtonsIsNotClaimed) {
    HudWorld game;
    for (const char* target : {"hud.restart", "hud.undo", "hud.menu"}) {
        game.press(kFelt);
        // Sliding onto the button before the release rules out a HUD that claims a touch on a
        // move; a touch has to begin on a button to count.
        game.world().host().touchMove(0, game.centreOf(target));
        game.release(game.centreOf(target));
        EXPECT_FALSE(game.hud()->isRestartPopupOpen()) << target;
        EXPECT_EQ(soundCount(game.drain().sounds, kClick), 0) << target;
    }
}

// A listener asked after the HUD (priority 3) and before the piles (10) sees what they would see.
class ProbeListener {
public:
    ProbeListener() : listener_(engine::EventListenerTouchOneByOne::create()) {
        listener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++began;
            // Returning false leaves the touch unclaimed, so the probe counts it and the
            // dispatcher carries on to later listeners.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener_, 3);
    }
    // The dispatcher belongs to the director, not to the probe, and the callback captures this, so
    // the listener must be taken out before the probe dies. Tests declare the probe after
    // HudWorld, so it is destroyed first, while the game still exists.
    ~ProbeListener() { dispatcher()->removeEventListener(listener_.get()); }
    int began = 0;

private:
    static engine::TouchDispatcher* dispatcher() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

TEST(HudButtons, ClaimingAButtonTouchLeavesItToThePilesToo) {
    HudWorld game;
    ProbeListener probe;
    game.world().frames(1);
    game.tap("hud.undo");
    EXPECT_EQ(probe.began, 1);

    // The open popup swallows every touch.
    game.tap("hud.restart");
    // This tap began before the popup existed, so the probe still sees it and goes from 1 to 2.
    // The next one on the felt is swallowed and leaves the count at 2.
    EXPECT_EQ(probe.began, 2);
    game.world().frames(1);
    game.world().tap(kFelt);
    EXPECT_EQ(probe.began, 2);
}

TEST(RestartPopup, OpensOverTheBoardAndSwallowsEveryTouch) {
    HudWorld game;
    // Read before the popup opens, because the HUD stops reporting its menu button while the popup
    // is up and a later lookup would yield an empty box.
    engine::Vec2 menu = game.centreOf("hud.menu");
    game.tap("hud.restart");
    ASSERT_TRUE(game.hud()->isRestartPopupOpen());
    engine::EffectLog::Effects effects = game.drain();
    EXPECT_TRUE(hasEvent(effects.events, "Restart Popup Opened", "Opened while in Normal Game"));
    EXPECT_TRUE(hasAdsCall(game, "hide"));
    for (const char* name : {"restartNode", "restartBg", "restartDetail", "restartCancel",
                             "restartOk", "restartLabel"})
        EXPECT_NE(game.hud()->getChildByName(name), nullptr) << name;

    // Only the popup's buttons are touch targets now, and they lie on screen.
    std::vector<std::string> names;
    for (const auto& [name, box] : game.hud()->getTargets()) {
        names.push_back(name);
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), 750);
        EXPECT_GE(box.getMinY(), 0);
    }
    // The comparison covers order as well as names: confirm is reported ahead of cancel, and an
    // extra or missing target fails.
    EXPECT_EQ(names, (std::vector<std::string>{"restart.ok", "restart.cancel"}));

    // Neither the stock nor the HUD buttons under the dim layer react.
    game.world().tap(stockPoint(game));
    game.world().tap(menu);
    game.world().seconds(0.5);
    EXPECT_EQ(wasteCount(game), 0u);
    EXPECT_EQ(GameManager::getInstance()->getSteps(), 0);
    EXPECT_EQ(soundCount(game.drain().sounds, kClick), 0);
    EXPECT_TRUE(game.hud()->isRestartPopupOpen());
}

TEST(RestartPopup, AskedToOpenWhileOpenItStaysOnePopup) {
    HudWorld game;
    game.tap("hud.restart");
    game.drain();
    // Called directly because the open popup swallows touches, so a second tap could not reach the
    // restart button.
    game.hud()->showRestartPopup();
    long panels = std::count_if(game.hud()->getChildren().begin(), game.hud()->getChildren().end(),
                                [](const auto& child) { return child->getName() == "restartBg"; });
    EXPECT_EQ(panels, 1);
    // With no label given, hasEvent matches on the action alone, so an opening logged from either
    // game type would be caught. The drain above removed the first opening.
    EXPECT_FALSE(hasEvent(game.drain().events, "Restart Popup Opened"));

    // One cancel closes it completely and the board takes touches again.
    game.tap("restart.cancel");
    EXPECT_FALSE(game.hud()->isRestartPopupOpen());
    EXPECT_EQ(game.hud()->getChildByName("restartNode"), nullptr);
    game.world().tap(stockPoint(game));
    game.world().seconds(0.5);
    EXPECT_EQ(wasteCount(game), 1u);
}

TEST(RestartPopup, ReleasedOffItsButtonsItStaysOpen) {
    HudWorld game;
    game.tap("hud.restart");
    // The pointer is kept across the press and the release, which works because the popup, and
    // with it this sprite, stays open throughout.
    engine::Sprite* ok = static_cast<engine::Sprite*>(game.hud()->getChildByName("restartOk"));
    game.press(game.centreOf("restart.ok"));
    EXPECT_TRUE(shows(ok, "restart_confirm_down.png"));
    game.release(kFelt);
    EXPECT_TRUE(shows(ok, "restart_confirm_idle.png"));
    EXPECT_TRUE(game.hud()->isRestartPopupOpen());
    game.press(game.centreOf("restart.cancel"));
    EXPECT_TRUE(shows(static_cast<engine::Sprite*>(game.hud()->getChildByName("restartCancel")),
                      "restart_cancel_down.png"));
    game.release(kFelt);
    EXPECT_TRUE(game.hud()->isRestartPopupOpen());
}

TEST(RestartPopup, CancelClosesItBringsTheBannerBackAndLeavesTheGame) {
    HudWorld game;
    game.world().tap(stockPoint(game));
    game.world().seconds(0.5);
    // Captured after the stock tap, so the comparison below is with the game in progress and not
    // with the fresh deal.
    auto before = game.columnCodes();
    game.tap("hud.restart");
    // Opening the popup has already recorded an ads call and a click. Clearing both logs here
    // makes the "show" call and the single click below belong to the cancel.
    game.ads().clearCalls();
    game.drain();

    game.tap("restart.cancel");
    EXPECT_FALSE(game.hud()->isRestartPopupOpen());
    EXPECT_EQ(game.hud()->getChildByName("restartBg"), nullptr);
    EXPECT_TRUE(hasAdsCall(game, "show"));
    engine::EffectLog::Effects effects = game.drain();
    EXPECT_EQ(soundCount(effects.sounds, kClick), 1);
    EXPECT_FALSE(hasEvent(effects.events, "totalPlayTime")); // no new game
    EXPECT_EQ(GameManager::getInstance()->getSteps(), 1);
    EXPECT_EQ(wasteCount(game), 1u);
    EXPECT_EQ(game.columnCodes(), before);

    // The board and the HUD answer touches again.
    game.tap("hud.restart");
    EXPECT_TRUE(game.hud()->isRestartPopupOpen());
}

TEST(RestartPopup, ConfirmDealsTheSameRegularGameAgain) {
    HudWorld game;
    // Layout and deal string are taken before the stock is tapped, so they describe the untouched
    // deal that confirming must bring back.
    auto dealt = game.columnCodes();
    std::string deal = game.board()->getDealString();
    game.world().tap(stockPoint(game));
    game.world().seconds(0.5);
    game.tap("hud.restart");
    game.drain();

    game.tap("restart.ok");
    // The same wait HudWorld gives the first deal to land, so the columns are compared once the
    // cards are in place.
    game.world().seconds(1.5);
    EXPECT_FALSE(game.hud()->isRestartPopupOpen());
    EXPECT_EQ(game.hud()->getChildByName("restartNode"), nullptr);
    EXPECT_EQ(game.columnCodes(), dealt);
    EXPECT_EQ(game.board()->getDealString(), deal);
    EXPECT_EQ(wasteCount(game), 0u);
    EXPECT_EQ(game.board()->getGameType(), 0);
    EXPECT_EQ(game.hud()->getMovesText(), "0");
    EXPECT_FALSE(game.hud()->isToastShowing());
    engine::EffectLog::Effects effects = game.drain();
    EXPECT_TRUE(hasEvent(effects.events, "totalPlayTime"));
    // The click that opened the popup was drained earlier, so the one counted here comes from the
    // confirm button.
    EXPECT_EQ(soundCount(effects.sounds, kClick), 1);

    // The popup's listener is gone: the stock takes touches again.
    game.world().tap(stockPoint(game));
    game.world().seconds(0.5);
    EXPECT_EQ(wasteCount(game), 1u);
}

TEST(RestartPopup, ConfirmDealsTheSameDailyChallengeAgainWithoutTheToast) {
    HudWorld game;
    // The fixture skips one line of the challenge file per index, so index 3 plays the fourth
    // deal. Restarting has to keep that index as well as the cards.
    game.startDailyChallenge(3);
    game.world().seconds(8); // the challenge's toast has gone
    auto dealt = game.columnCodes();
    game.world().tap(stockPoint(game));
    game.world().seconds(0.5);
    game.tap("hud.restart");
    game.tap("restart.ok");
    // Far shorter than the 8 seconds allowed for the first toast to go, so a toast shown again by
    // the restart would still be likely to show up below.
    game.world().seconds(1.5);

    EXPECT_FALSE(game.hud()->isToastShowing());
    EXPECT_EQ(game.board()->getGameType(), 1);
    EXPECT_EQ(game.board()->getChallengeIndex(), 3);
    EXPECT_EQ(game.columnCodes(), dealt);
    EXPECT_EQ(wasteCount(game), 0u);
}

// One answer to the popup in one kind of game: daily picks the game, button is the target tapped,
// and opened, action and label are the texts expected in the log. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct AnswerCase {
    const char* name;
    bool daily;
    const char* button;
    const char* opened;
    const char* action;
    const char* label;
};

class RestartPopupEventsTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RestartPopupEventsTest, LogsTheAnswerForTheGameType) {
    const AnswerCase& c = GetParam();
    HudWorld game;
    if (c.daily) {
        game.startDailyChallenge(0);
        game.world().seconds(8);
    }
    game.drain();
    game.tap("hud.restart");
    game.tap(c.button);
    std::vector<hud_test::Event> events = game.drain().events;
    std::vector<hud_test::Event> popupEvents;
    // Events of other categories may be recorded around the popup's own, so they are dropped
    // before the opening and the answer are checked by position.
    for (const auto& e : events)
        if (e.category == "USER_ACTIONS") popupEvents.push_back(e);
    // An ASSERT, because the lines below index both entries and would read past the end if fewer
    // were logged.
    ASSERT_EQ(popupEvents.size(), 2u);
    EXPECT_EQ(popupEvents[0].action, "Restart Popup Opened");
    EXPECT_EQ(popupEvents[0].label, c.opened);
    EXPECT_EQ(popupEvents[1].action, c.action);
    EXPECT_EQ(popupEvents[1].label, c.label);
    for (const auto& e : popupEvents)
        EXPECT_EQ(e.value, 1);
}

// Covers both game types with both answers. The opening label depends on the game type, the action
// on the answer, and the final label on both.
INSTANTIATE_TEST_SUITE_P(
    Answers, RestartPopupEventsTest,
    ::testing::Values(
        AnswerCase{"NormalConfirm", false, "restart.ok", "Opened while in Normal Game",
                   "Restart Confirmed...", "Normal Game Restart confirmed."},
        AnswerCase{"NormalCancel", false, "restart.cancel", "Opened while in Normal Game",
                   "Restart Canceled...", "Normal Game Restart Canceled"},
        AnswerCase{"DailyConfirm", true, "restart.ok", "Opened while in Daily Challenge",
                   "Restart Confirmed...", "Daily Challenge Restart confirmed."},
        AnswerCase{"DailyCancel", true, "restart.cancel", "Opened while in Daily Challenge",
                   "Restart Canceled...", "Daily Challenge Restart Canceled"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(RestartPopup, FollowsARotationWhileOpen) {
    HudWorld game;
    game.tap("hud.restart");
    game.world().host().resize(1334, 750);
    game.world().frames(1);
    ASSERT_TRUE(game.hud()->isRestartPopupOpen());
    engine::Node* dim = game.hud()->getChildByName("restartNode");
    EXPECT_EQ(dim->getContentSize(), engine::Size(1334, 750));
    engine::Rect ok = game.target("restart.ok"), cancel = game.target("restart.cancel");
    // The midpoint between the two buttons must be the middle of the new width, 1334 / 2 = 667,
    // which shows that the pair was centred again and not left at its portrait position.
    EXPECT_NEAR(0.5f * (ok.getMidX() + cancel.getMidX()), 667, 0.01);
    // The tap looks the button up afresh, so it also checks that the rotated target is where
    // touches are accepted.
    game.tap("restart.cancel");
    EXPECT_FALSE(game.hud()->isRestartPopupOpen());
}

TEST(HudDump, ReportsTextsScreensAndTargets) {
    HudWorld game;
    game.world().tap(stockPoint(game));
    // HudWorld has already run 1.5 seconds, so a clock counting since launch would have passed 2
    // by now. Reading 00:01 shows that this earlier time is not included.
    game.world().seconds(1.2);
    nlohmann::json dump = StateDump::build();
    EXPECT_EQ(dump["hud"]["moves"], "1");
    EXPECT_EQ(dump["hud"]["time"], "00:01");
    EXPECT_EQ(dump["hud"]["score"], game.hud()->getScoreText());
    EXPECT_EQ(dump["screens"]["restartPopup"], false);
    EXPECT_EQ(dump["screens"]["toast"], false);
    engine::Rect undo = game.target("hud.undo");
    EXPECT_EQ(
        dump["targets"]["hud.undo"],
        nlohmann::json::array({undo.origin.x, undo.origin.y, undo.size.width, undo.size.height}));
    EXPECT_TRUE(dump["targets"].contains("hud.menu"));
    EXPECT_TRUE(dump["targets"].contains("hud.restart"));

    game.tap("hud.restart");
    // A dump is a snapshot, so it has to be built again after each change to the screen.
    dump = StateDump::build();
    EXPECT_EQ(dump["screens"]["restartPopup"], true);
    EXPECT_FALSE(dump["targets"].contains("hud.undo"));
    ASSERT_TRUE(dump["targets"].contains("restart.ok"));
    ASSERT_TRUE(dump["targets"].contains("restart.cancel"));

    game.tap("restart.cancel");
    game.startDailyChallenge(1);
    // Checked without letting time pass, since the toast disappears by itself after a while.
    EXPECT_EQ(StateDump::build()["screens"]["toast"], true);
}
} // namespace
