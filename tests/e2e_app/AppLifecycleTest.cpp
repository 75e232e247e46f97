// Start-up, the user id, background and foreground, and the small helpers of the application.
#include "app/AppDelegate.h"
#include "app/DeviceUtils.h"
#include "app/TextUtils.h"
#include "app/UUIDUtils.h"
#include "game/GameManager.h"
#include "piles/Deck.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/RandomEngine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingAnalytics.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"
#include "support/TestWorld.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace {
// The cast gives null when the registered analytics object is of another type, so the start-up
// test asserts on the result before reading its counters.
plugins::RecordingAnalytics* analytics() {
    return dynamic_cast<plugins::RecordingAnalytics*>(
        plugins::PluginRegistry::getInstance()->getAnalytics());
}
} // namespace

TEST(AppStart, RunsOneBoardSceneAndStartsTheServices) {
    testing_support::TestWorld world;
    engine::Director* director = engine::Director::getInstance();
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-6);
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getName(), "GameBoard");
    EXPECT_EQ(GameManager::getInstance()->getGameBoard(), scene->getChildByName("GameBoard"));
    // The checks below run after three seconds of simulated time, so a second scene or a second
    // analytics initialisation within that time would show up in them.
    world.seconds(3.0);
    EXPECT_EQ(director->getRunningScene(), scene); // no second board replaces the first
    EXPECT_EQ(engine::FileUtils::getInstance()->getMissingAssetCount(), 0);

    ASSERT_NE(analytics(), nullptr);
    EXPECT_EQ(analytics()->getInitCount(), 1);
    EXPECT_EQ(analytics()->getDispatchInterval(), 30);
    EXPECT_FALSE(analytics()->isAdvertisingTrackingEnabled());
    // One id has to appear in three places: in the stored settings, in what analytics was given
    // and in what getUserId returns.
    std::string id = engine::UserDefault::getInstance()->getStringForKey(SettingsManager::kUserIdKey, "");
    EXPECT_EQ(id.size(), 20u);
    EXPECT_EQ(analytics()->getUserId(), id);
    EXPECT_EQ(AppDelegate::getUserId(), id);

    // The first game counts as one game begun.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0), 1);
    const auto& events = engine::EffectLog::getInstance()->peek().events;
    // Calling back() on an empty container is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().category, "GAME_ACTIONS");
    EXPECT_EQ(events.back().action, "totalPlayTime");
    EXPECT_EQ(events.back().label, "User play a new game");
    EXPECT_EQ(events.back().value, 1);
    // Starting another game raises the stored counter from 1 to 2, and the newest event carries
    // the new count. The decrement below then takes the stored counter back to 1.
    GameManager::getInstance()->startNewGame(-1, "", false);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0), 2);
    EXPECT_EQ(engine::EffectLog::getInstance()->peek().events.back().value, 2);
    GameManager::getInstance()->decrementGamesCounter();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0), 1);
}

TEST(AppStart, AStoredUserIdIsKeptAndOnlyAMissingOneIsMade) {
    testing_support::TestWorld world;
    // Start-up has already stored a generated id, so this overwrites it; getUserId must return the
    // stored text whatever its length.
    engine::UserDefault::getInstance()->setStringForKey(SettingsManager::kUserIdKey, "kept-from-before");
    EXPECT_EQ(AppDelegate::getUserId(), "kept-from-before");
    // The value set here counts as missing: the next call makes a 20 character id and stores it
    // under the same key, and the call after that returns the same one.
    engine::UserDefault::getInstance()->setStringForKey(SettingsManager::kUserIdKey, "");
    std::string made = AppDelegate::getUserId();
    EXPECT_EQ(made.size(), 20u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(SettingsManager::kUserIdKey, ""), made);
    EXPECT_EQ(AppDelegate::getUserId(), made);
}

TEST(AppLifecycle, TheBackgroundSendsAnalyticsAndStopsTheClock) {
    testing_support::TestWorld world;
    world.seconds(1.0);
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    // The clock starts with this tap on the stock: the second that passed before it is not
    // counted, so two more seconds read as 2, not 3.
    world.tap(board->getDeck()->getCardBack()->getPosition());
    world.seconds(2.0);
    EXPECT_EQ(GameManager::getInstance()->getTime(), 2);
    // Analytics may have been sent before this point, so the test compares with the count taken
    // here.
    int sent = analytics()->getDispatchNowCount();
    world.host().enterBackground();
    EXPECT_EQ(analytics()->getDispatchNowCount(), sent + 1);
    // Ten seconds in the background add nothing. One second after the return the clock reads 3,
    // where a running clock would read 13.
    world.seconds(10.0);
    EXPECT_EQ(GameManager::getInstance()->getTime(), 2);
    world.host().enterForeground();
    world.seconds(1.0);
    EXPECT_EQ(GameManager::getInstance()->getTime(), 3);
}

TEST(AppHelpers, UserIdsAreTwentyCharactersOfTheAlphabetAndDifferBetweenInstallations) {
    const std::string_view alphabet = UUIDUtils::kAlphabet;
    ASSERT_EQ(alphabet.size(), 70u);
    // Two first starts with the same seed are two installations: their ids differ.
    std::string ids[2];
    for (std::string& id : ids) {
        // Each world is destroyed at the end of its pass, before the next one starts; the ids are
        // kept outside the loop so that they can be compared afterwards.
        testing_support::TestWorld world;
        id = engine::UserDefault::getInstance()->getStringForKey(SettingsManager::kUserIdKey, "");
        ASSERT_EQ(id.size(), 20u);
        for (char c : id) EXPECT_NE(alphabet.find(c), std::string_view::npos) << id;
    }
    EXPECT_NE(ids[0], ids[1]);
    // Making an id leaves the shared engine, and so every seeded pick after it, where it was.
    engine::RandomEngine::getInstance()->seed(42);
    UUIDUtils::generate();
    // Both engines start from 42. Had generate() drawn from the shared one, its next number would
    // be a later one of the sequence and not the reference's first.
    std::mt19937 reference(42);
    EXPECT_EQ(engine::RandomEngine::getInstance()->engine()(), reference());
}

TEST(AppHelpers, ReplaceChangesOnlyTheFirstOccurrenceInPlace) {
    std::string text = "a b c";
    // The text has two spaces and the second stays. The result is returned and also written into
    // the argument, which the next line checks.
    EXPECT_EQ(TextUtils::replace(text, " ", "%20"), "a%20b c");
    EXPECT_EQ(text, "a%20b c");
    std::string mail = "Version: VERSION VERSION";
    // The search is case-sensitive: "Version" at the start is passed over, the first "VERSION"
    // becomes 1.0 and the second stays.
    TextUtils::replace(mail, "VERSION", "1.0");
    EXPECT_EQ(mail, "Version: 1.0 VERSION");
}

TEST(AppHelpers, FormatReturnsTheWholeResultHoweverLong) {
    // The zero is a literal part of the format, not padding: 5 gives 12:05, but 12 in its place
    // would give 12:012.
    EXPECT_EQ(TextUtils::format2("%i:0%i", 12, 5), "12:05");
    std::string long600(600, 'x');
    std::string formatted = TextUtils::format2("%s", long600.c_str());
    EXPECT_EQ(formatted.size(), 600u);
    EXPECT_EQ(formatted, long600);
    // With the terminator, 511 characters take exactly 512 bytes and 512 characters take one more,
    // so these two lines test both sides of that size.
    EXPECT_EQ(TextUtils::format2("%s", std::string(511, 'y').c_str()).size(), 511u);
    EXPECT_EQ(TextUtils::format2("%s", std::string(512, 'y').c_str()).size(), 512u);
}

TEST(AppHelpers, ThePlatformVersionComesFromThePlatformSide) {
    testing_support::TestWorld world;
    engine::PlatformServices::get()->setOsVersion("14.2");
    EXPECT_EQ(DeviceUtils::getPlatformVersion(), "14.2");
    // A second value shows that the version is read anew and not remembered from the first call.
    engine::PlatformServices::get()->setOsVersion("");
    EXPECT_EQ(DeviceUtils::getPlatformVersion(), "");
}

TEST(AppStart, ADamagedSettingsFileIsSetAsideAndThePlayerTold) {
    // The JSON breaks off in the middle of a value, so it cannot be parsed.
    testing_support::TestWorld world({.settingsFile = std::string("{\"soundsEnabled\": fal")});
    const auto& boxes = engine::EffectLog::getInstance()->peek().messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("damaged"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(world.dataDir() + "/settings.json.damaged"));
    // The broken text was about to say false, so reading true shows that the fragment was not
    // taken over.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsManager::kSoundsKey, true)); // the default
}
