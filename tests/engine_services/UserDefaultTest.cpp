// Stored settings: persistence across restarts, damaged files, type mismatches, crash safety.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

using engine::FileUtils;
using engine::UserDefault;

namespace {

// Checks the settings store by writing through it, or by placing a settings.json by hand, and then
// reading back through the store or straight from the file. UserDefault is a process-wide
// singleton that keeps its values in memory, so reload stands in for a restart: it drops them and
// reads the file in the current writable directory. The writable directory therefore has to be set
// before reload.
class UserDefaultTest : public ::testing::Test {
protected:
    // Without the reload the store could still hold values, or a load problem, from the previous
    // test.
    void SetUp() override {
        FileUtils::getInstance()->setWritablePath(dir.path());
        store()->reload();
    }
    void TearDown() override { FileUtils::getInstance()->setWritablePath(""); }

    static UserDefault* store() { return UserDefault::getInstance(); }
    std::string settingsFile() const { return dir / "settings.json"; }

    TempDir dir;
};

TEST_F(UserDefaultTest, FreshStoreReadsDefaults) {
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("soundsEnabled", true));
    EXPECT_EQ(store()->getStringForKey("userId", "none"), "none");
    EXPECT_EQ(store()->getLoadProblem(), "");
}

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    store()->setIntegerForKey("KORVELLA_HIGHSCORE", 4321);
    store()->setBoolForKey("threeCardModeEnabled", true);
    store()->setStringForKey("userId", "a\"b\\c ü");
    store()->setIntegerForKey("dailyChallengeTotalScore", -5);

    // Everything below has to come from disk, including the escaped quote and backslash, the
    // non-ASCII letter and the negative number.
    store()->reload();

    EXPECT_EQ(store()->getIntegerForKey("KORVELLA_HIGHSCORE", 0), 4321);
    EXPECT_TRUE(store()->getBoolForKey("threeCardModeEnabled", false));
    EXPECT_EQ(store()->getStringForKey("userId", ""), "a\"b\\c ü");
    EXPECT_EQ(store()->getIntegerForKey("dailyChallengeTotalScore", 0), -5);
}

TEST_F(UserDefaultTest, EverySetIsOnDiskWhenItReturns) {
    store()->setIntegerForKey("gamesCounter", 3);
    // The file is read directly, without flush or reload, so a value held back in memory would be
    // noticed.
    const auto doc = nlohmann::json::parse(readText(settingsFile()));
    EXPECT_EQ(doc.at("gamesCounter"), 3);
    // Only the settings file is left: the temporary file was renamed over it.
    EXPECT_EQ(dir.list(), (std::set<std::string>{"settings.json"}));
}

TEST_F(UserDefaultTest, NothingIsLostWhenTheProcessIsKilledAfterASet) {
    // The child inherits the writable path and so saves into the same directory as the parent.
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save anything.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault::getInstance()->setIntegerForKey("gamesCounter", 99);
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal and did not get as far as _exit(1).
    ASSERT_TRUE(WIFSIGNALED(status));

    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 99);
}

// problem is a fragment that the reported load problem has to contain; name becomes the suffix of
// the test's name.
struct DamagedCase {
    const char* name;
    const char* content;
    const char* problem;
};

class DamagedSettingsTest : public UserDefaultTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, IsSetAsideReportedAndReplacedByDefaults) {
    const DamagedCase& c = GetParam();
    // The file must be in place before reload, which is the call that finds the damage and moves
    // it aside.
    dir.write("settings.json", c.content);
    LogCapture logs;

    store()->reload();

    EXPECT_TRUE(store()->getBoolForKey("soundsEnabled", true));
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 0);
    const std::string& problem = store()->getLoadProblem();
    // The message has to name both the file and the cause, and the same text must reach the log.
    EXPECT_NE(problem.find(settingsFile()), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_TRUE(logs.contains(problem));
    EXPECT_EQ(readText(dir / "settings.json.damaged"), c.content);

    // The next save writes a good file, and the damaged copy stays untouched.
    store()->setIntegerForKey("gamesCounter", 1);
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 1);
    EXPECT_EQ(store()->getLoadProblem(), "");
    EXPECT_EQ(readText(dir / "settings.json.damaged"), c.content);
}

// Every value the game stores is flat; parsing or writing back a value nested this deep recursed
// once per level and overflowed the stack.
const std::string kDeeplyNested =
    "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(DamagedCase{"truncated", "{\"gamesCounter\": 4", "not valid JSON"},
                      DamagedCase{"garbage", "\x01\x02 not json", "not valid JSON"},
                      DamagedCase{"array", "[1, 2, 3]", "JSON object"},
                      DamagedCase{"number", "42", "JSON object"}, DamagedCase{"empty", "", "empty"},
                      DamagedCase{"deeplyNested", kDeeplyNested.c_str(),
                                  "nested more than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// An earlier damaged copy is not overwritten; the new one takes the next free name, and the
// reported problem mentions it.
TEST_F(UserDefaultTest, ASecondDamagedFileGetsANumberedName) {
    dir.write("settings.json.damaged", "older");
    dir.write("settings.json", "{oops");
    LogCapture logs;

    store()->reload();

    EXPECT_EQ(readText(dir / "settings.json.damaged"), "older");
    EXPECT_EQ(readText(dir / "settings.json.damaged.1"), "{oops");
    EXPECT_NE(store()->getLoadProblem().find("settings.json.damaged.1"), std::string::npos);
}

// Numbers and booleans convert into each other: 5 reads as true, 0 as false and true as 1. Other
// mismatches give the caller's default, so the string "7" is not parsed and the number 5 is not
// turned into text.
TEST_F(UserDefaultTest, ValuesOfAnotherTypeConvertOnlyWhereObvious) {
    dir.write("settings.json", R"({"i": 5, "zero": 0, "b": true, "s": "7", "big": 9000000000,
                                   "f": 1.5, "list": [1]})");
    store()->reload();

    EXPECT_TRUE(store()->getBoolForKey("i", false));
    EXPECT_FALSE(store()->getBoolForKey("zero", true));
    EXPECT_EQ(store()->getIntegerForKey("b", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("s", -1), -1);
    EXPECT_EQ(store()->getStringForKey("i", "d"), "d");
    // 9000000000 does not fit a 32-bit int, so the default is returned instead of a cut-off value;
    // likewise 1.5 is not rounded.
    EXPECT_EQ(store()->getIntegerForKey("big", -1), -1);
    EXPECT_EQ(store()->getIntegerForKey("f", -1), -1);

    // Values the store does not use are written back unchanged.
    store()->setIntegerForKey("i", 6);
    const auto doc = nlohmann::json::parse(readText(settingsFile()));
    EXPECT_EQ(doc.at("f"), 1.5);
    EXPECT_EQ(doc.at("list"), nlohmann::json::array({1}));
    EXPECT_EQ(doc.at("big"), 9000000000LL);
}

TEST_F(UserDefaultTest, ChangingTheWritableDirectoryReadsTheStoreThere) {
    store()->setIntegerForKey("gamesCounter", 1);
    TempDir other;
    other.write("settings.json", R"({"gamesCounter": 2})");

    // No reload is called here: the store has to notice by itself that the writable directory
    // changed. Going back must show 1 again, so the two stores do not mix.
    FileUtils::getInstance()->setWritablePath(other.path());
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 2);
    FileUtils::getInstance()->setWritablePath(dir.path());
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 1);
}

TEST_F(UserDefaultTest, AFailedSaveIsRetriedByFlush) {
    // A plain file where the writable directory should be makes every save fail.
    const std::string blocked = dir.write("blocked", "not a directory");
    LogCapture logs;
    FileUtils::getInstance()->setWritablePath(blocked);
    store()->setIntegerForKey("gamesCounter", 8);
    EXPECT_TRUE(logs.contains("settings not saved"));
    // The failed save does not undo the set, and the value stays readable from memory.
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 8);

    // Swapping the plain file for a folder of the same name makes the unchanged writable path
    // usable.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    store()->flush();
    // Reload discards the value in memory, so the 8 below proves that flush wrote it.
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("gamesCounter", 0), 8);
}

} // namespace
