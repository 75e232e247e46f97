// Kills at random moments: a child process saves the settings and the completed-challenge store
// in a loop and is killed with SIGKILL; after every kill each file is the old or the new one,
// whole, nothing was set aside as damaged, and temporary files do not pile up.
// KORVELLA_KILL_TEST_KILLS sets the number of kills (40 by default).
#include "engine_services/TempDir.h"

#include "daily/DailyChallengeManager.h"
#include "daily/Score.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The settings value of generation g: its number and 16 KB derived from it, so that a file cut
// short or mixed from two generations cannot pass.
std::string stateOf(long g) {
    std::string text = std::to_string(g) + ":";
    for (int i = 0; i < 16384; ++i)
        text += char('a' + (g * 7 + i) % 26);
    return text;
}
bool isWholeState(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    return text == stateOf(std::stol(text.substr(0, colon)));
}

// Generation g records challenge g % 40 with score g, moves g % 97 and time g % 1009. After its
// first generation the child writes a byte to started, so that the parent kills it only once it
// has made progress, however slow the build (a sanitizer build starts slowly).
[[noreturn]] void saveForever(int started) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->reload();
    long g = 0;
    const std::string stored = settings->getStringForKey("state", "");
    if (!stored.empty()) g = std::stol(stored.substr(0, stored.find(':')));
    for (bool first = true;; first = false) {
        ++g;
        settings->setStringForKey("state", stateOf(g));
        DailyChallengeManager::setCompletedChallenge(int(g % 40), int(g), int(g % 97),
                                                     int(g % 1009), false);
        if (first && ::write(started, "s", 1) != 1) ::_exit(3);
    }
}

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

int temporaries(const TempDir& dir) {
    int count = 0;
    for (const std::string& name : dir.list())
        count += name.find(".tmp.") != std::string::npos;
    return count;
}

// "" when every file is whole; else what is wrong.
std::string checkFiles(const TempDir& dir) {
    for (const std::string& name : dir.list())
        if (name.find(".damaged") != std::string::npos)
            return "a file was set aside as damaged: " + name;
    if (std::filesystem::exists(dir / "settings.json")) {
        nlohmann::json doc = nlohmann::json::parse(readText(dir / "settings.json"), nullptr, false);
        if (!doc.is_object()) return "settings.json is not a whole JSON object";
        if (doc.contains("state") && (!doc["state"].is_string() || !isWholeState(doc["state"])))
            return "settings.json holds a broken state";
    }
    if (std::filesystem::exists(dir / "korvellaFree.sav")) {
        std::istringstream lines(readText(dir / "korvellaFree.sav"));
        std::set<int> seen;
        for (std::string line; std::getline(lines, line);) {
            Score record(line);
            if (!record.isValid()) return "korvellaFree.sav holds a broken line '" + line + "'";
            if (!seen.insert(record.challengeIndex).second)
                return "korvellaFree.sav lists a challenge twice";
            if (record.challengeIndex != record.score % 40 || record.moves != record.score % 97 ||
                record.time != record.score % 1009)
                return "korvellaFree.sav holds a line of no generation: '" + line + "'";
        }
    }
    return "";
}

} // namespace

TEST(KillTest, EveryFileIsOldOrNewWholeAfterEveryKill) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    const long kills = envNumber("KORVELLA_KILL_TEST_KILLS", 40);
    std::mt19937 rng(uint32_t(envNumber("KORVELLA_KILL_TEST_SEED", 1)));
    int mostTemporaries = 0;
    for (long k = 0; k < kills; ++k) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            saveForever(started[1]);
        }
        ::close(started[1]);
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1) << "the saving child never saved";
        ::close(started[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(500, 20000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
        const std::string problem = checkFiles(dir);
        ASSERT_EQ(problem, "") << "after kill " << k + 1;
        mostTemporaries = std::max(mostTemporaries, temporaries(dir));
    }
    // Every child saved before it was killed: the generations went on.
    nlohmann::json doc = nlohmann::json::parse(readText(dir / "settings.json"), nullptr, false);
    const long generations = std::stol(doc["state"].get<std::string>());
    EXPECT_GE(generations, kills);
    // A kill leaves at most the temporary file of each store's save in flight, and a later
    // child's first save of that file clears the ones of the dead: they never pile up.
    EXPECT_LE(mostTemporaries, 4);
    engine::UserDefault::getInstance()->reload();
    engine::UserDefault::getInstance()->setStringForKey("state", stateOf(1));
    // A best score, so that the store is written (an unchanged store is not).
    DailyChallengeManager::setCompletedChallenge(1, 1000000001, 1000000001 % 97, 1000000001 % 1009,
                                                 false);
    EXPECT_EQ(temporaries(dir), 0);
    EXPECT_EQ(checkFiles(dir), "");
    std::printf("kill test: %ld kills clean after %ld saves, at most %d temporary files at once\n",
                kills, generations, mostTemporaries);
    engine::FileUtils::getInstance()->setWritablePath("");
}
