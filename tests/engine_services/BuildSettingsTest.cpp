// The shipped build settings are complete and neutral; missing keys and bad files are reported.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/plugins/BuildSettings.h"

#include <gtest/gtest.h>

namespace {

// The path is built from the source tree, so the test reads the real configuration file and not a
// copy made for it.
const std::string kShipped = std::string(KORVELLA_SOURCE_DIR) + "/config/build-settings.json";

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length check has to come first: for a text shorter than the suffix the unsigned
    // subtraction would wrap to a huge position, and compare would throw std::out_of_range.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(BuildSettings, TheShippedFileHasEveryIdentifierTheGameNeeds) {
    // The settings object is a singleton that keeps what was loaded last, so each test loads its
    // own file before reading values.
    auto* settings = plugins::BuildSettings::getInstance();
    LogCapture logs;
    ASSERT_TRUE(settings->load(kShipped)) << settings->getLoadError();

    EXPECT_TRUE(endsWith(settings->getWebPageHost(), "korvella.example"));
    EXPECT_TRUE(endsWith(settings->getSharePictureHost(), "korvella.example"));
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(settings->getTermsUrl().rfind("https://", 0), 0u);
    EXPECT_EQ(settings->getPrivacyUrl().rfind("https://", 0), 0u);
    EXPECT_TRUE(endsWith(settings->getSupportMailAddress(), "@korvella.example"));
    EXPECT_NE(settings->getAnalyticsTrackingId(), "");
    for (const char* unit : {"phone", "tablet", "interstitial"}) {
        EXPECT_NE(settings->getAdUnitId(unit), "") << unit;
    }
    for (const char* plugin : {"ads", "analytics", "share", "leaderboards"}) {
        EXPECT_NE(settings->getPluginKey(plugin), "") << plugin;
    }
    for (const char* board :
         {"korvella_regular_best_score", "korvella_regular_best_score_3carddraw",
          "korvella_dailychallenge_numbercompleted"}) {
        EXPECT_NE(settings->getLeaderboardId(board), "") << board;
    }
    // Reading a missing key logs a line, so an empty log confirms that none of the reads above
    // fell back to an empty value. The message is evaluated only when the check fails, and then
    // front() has a line to return.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

TEST(BuildSettings, AMissingKeyReadsEmptyAndIsLoggedOnceByName) {
    TempDir dir;
    auto* settings = plugins::BuildSettings::getInstance();
    // The file has the adUnits group but only its phone entry, so the tablet lookup fails inside a
    // group that exists.
    ASSERT_TRUE(settings->load(dir.write("s.json", R"({"adUnits": {"phone": "p"}})")));
    LogCapture logs;
    EXPECT_EQ(settings->getAdUnitId("phone"), "p");
    EXPECT_EQ(settings->getAdUnitId("tablet"), "");
    EXPECT_EQ(settings->getAdUnitId("tablet"), "");
    // Two reads of the tablet unit give one line, and the successful read of the phone unit gives
    // none. The line must name the key by its dotted path and the file it was looked for in.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("'adUnits.tablet'"), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find(dir / "s.json"), std::string::npos) << logs.lines[0];
}

TEST(BuildSettings, UnusableFilesAreRejectedWithTheReason) {
    TempDir dir;
    struct Case {
        std::string path;
        const char* reason;
    };
    // Each file fails at a later stage than the one before: it is absent, does not parse, parses
    // to an array, or is an object with a number where a string belongs.
    const Case cases[] = {
        {dir / "absent.json", "not found"},
        {dir.write("broken.json", "{\"termsUrl\": "), "not valid JSON"},
        {dir.write("list.json", "[]"), "not a JSON object"},
        {dir.write("number.json", R"({"adUnits": {"phone": 5}})"),
         "'adUnits.phone' is not a string"},
    };
    auto* settings = plugins::BuildSettings::getInstance();
    for (const auto& c : cases) {
        LogCapture logs;
        EXPECT_FALSE(settings->load(c.path)) << c.path;
        EXPECT_NE(settings->getLoadError().find(c.reason), std::string::npos)
            << settings->getLoadError();
        EXPECT_NE(settings->getLoadError().find(c.path), std::string::npos);
        EXPECT_TRUE(logs.contains(c.reason));
        // A failed load must leave no value behind, neither the number from the rejected file nor
        // the "p" that the test above loads when it runs earlier in the same process.
        EXPECT_FALSE(settings->has("adUnits.phone"));
    }
}

} // namespace
