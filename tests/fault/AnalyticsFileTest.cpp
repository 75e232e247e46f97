// The desktop analytics file under damage and kills: a damaged file (cut short, garbage,
// unreadable, a directory in its place) neither stops the game nor costs a later event, and a
// process killed at a random moment has lost at most the events of its last 30 seconds.
// KORVELLA_ANALYTICS_KILLS sets the number of kills (8 by default).
#include "engine_services/TempDir.h"

#include "game/GameManager.h"
#include "piles/Deck.h"
#include "screens/GameBoard.h"
#include "settings/SettingsManager.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One event as it stands in the file: "action value".
using Event = std::string;

struct FileContents {
    std::vector<Event> events;       // of the lines that are whole events, in file order
    std::vector<std::string> broken; // the other lines
};

FileContents readEvents(const std::string& path) {
    FileContents contents;
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("action") && event.contains("value"))
            contents.events.push_back(event["action"].get<std::string>() + " " +
                                      std::to_string(event["value"].get<int>()));
        else
            contents.broken.push_back(line);
    }
    return contents;
}

bool isFile(const std::string& path) {
    std::error_code unreadable;
    return fs::is_regular_file(path, unreadable);
}

std::vector<Event> lastOf(const std::vector<Event>& events, size_t count) {
    if (events.size() < count) return events;
    return {events.end() - long(count), events.end()};
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    // What the damaged file held that must still be there afterwards ("" for nothing).
    const char* keptEvent;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const std::string kOldLine =
    R"({"category":"GAME_ACTIONS","action":"totalPlayTime","label":"User play a new game","value":7})";

std::vector<Damage> damages() {
    return {
        {"CutShort",
         [](const std::string& path) {
             std::ofstream(path) << kOldLine << "\n"
                                 << R"({"time":"2026-12-2)";
         },
         "totalPlayTime 7"},
        {"Garbage",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary)
                 << std::string("\0\xff\x13{{{garbage\n\x7f\x80", 17);
         },
         ""},
        {"Unreadable",
         [](const std::string& path) {
             std::ofstream(path) << kOldLine << "\n";
             ::chmod(path.c_str(), 0);
         },
         ""},
        // Unreadable even for root: a link to itself cannot be opened.
        {"LinkToItself", [](const std::string& path) { fs::create_symlink(path, path); }, ""},
        {"Directory",
         [](const std::string& path) {
             fs::create_directory(path);
             std::ofstream(path + "/inside") << "x";
         },
         ""},
    };
}

class DamagedAnalyticsFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedAnalyticsFile, NeitherStopsTheGameNorCostsALaterEvent) {
    testing_support::TestWorld world({.desktopAnalytics = true});
    const std::string path = world.dataDir() + "/analytics.jsonl";
    GetParam().make(path);
    const size_t brokenBefore = isFile(path) ? readEvents(path).broken.size() : 0;
    GameManager* game = GameManager::getInstance();

    world.seconds(0.5);
    game->startNewGame(DealRequest::kRandomDeal, "", false);
    world.host().enterBackground(); // sends the queue
    world.host().enterForeground();
    ASSERT_TRUE(isFile(path));
    EXPECT_EQ(lastOf(readEvents(path).events, 2),
              (std::vector<Event>{"totalPlayTime 1", "totalPlayTime 2"}));

    // The game goes on, and the next dispatch, 30 s on, adds its events after the first ones.
    world.seconds(1.0);
    world.tap(game->getGameBoard()->getDeck()->getCardBack()->getPosition());
    SettingsManager::setSoundEnabled(false);
    world.seconds(31.0);
    EXPECT_GT(game->getSteps(), 0);
    EXPECT_GT(game->getTime(), 20);
    const FileContents after = readEvents(path);
    EXPECT_EQ(lastOf(after.events, 3),
              (std::vector<Event>{"totalPlayTime 1", "totalPlayTime 2", "disableSounds 0"}));
    // Only the lines the damage cut short or made are broken; every line written since is whole.
    EXPECT_EQ(after.broken.size(), brokenBefore);
    if (*GetParam().keptEvent) {
        ASSERT_FALSE(after.events.empty());
        EXPECT_EQ(after.events.front(), GetParam().keptEvent);
    }
    if (std::string(GetParam().name) == "Directory") {
        // What stood in the way is kept aside, not thrown away.
        EXPECT_TRUE(isFile(path + ".damaged/inside"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fault, DamagedAnalyticsFile, ::testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The child plays one new game a second on the game's clock, each logging its number as the value
// of "totalPlayTime", and reports first its data folder, then each number once logged.
[[noreturn]] void playForever(int out) {
    testing_support::TestWorld world({.desktopAnalytics = true});
    std::string line = world.dataDir() + "\n1\n";
    if (::write(out, line.data(), line.size()) != ssize_t(line.size())) ::_exit(3);
    for (int game = 2;; ++game) {
        world.seconds(1.0);
        GameManager::getInstance()->startNewGame(DealRequest::kRandomDeal, "", false);
        line = std::to_string(game) + "\n";
        if (::write(out, line.data(), line.size()) != ssize_t(line.size())) ::_exit(3);
    }
}

} // namespace

TEST(AnalyticsKill, AKilledGameLosesAtMostItsLastThirtySecondsOfEvents) {
    const long kills = envNumber("KORVELLA_ANALYTICS_KILLS", 8);
    std::mt19937 rng(uint32_t(envNumber("KORVELLA_KILL_TEST_SEED", 1)));
    for (long k = 0; k < kills; ++k) {
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            playForever(reports[1]);
        }
        ::close(reports[1]);
        std::FILE* in = ::fdopen(reports[0], "r");
        ASSERT_NE(in, nullptr);
        char buffer[4096];
        ASSERT_NE(std::fgets(buffer, sizeof buffer, in), nullptr) << "the child never started";
        std::string dir = buffer;
        dir.pop_back();
        // Killed some way into its second half-minute or later, mid-second.
        const int killAfter = std::uniform_int_distribution<int>(35, 75)(rng);
        long last = 0;
        while (last < killAfter && std::fgets(buffer, sizeof buffer, in))
            last = std::atol(buffer);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        while (std::fgets(buffer, sizeof buffer, in))
            last = std::atol(buffer);
        std::fclose(in);

        const FileContents file = readEvents(dir + "/analytics.jsonl");
        // Game g was logged at second g - 1 and the kill came before second `last`: every game
        // logged more than 30 s (and a frame) before it is in the file, once, in order.
        std::vector<Event> expected;
        for (long g = 1; g <= long(file.events.size()); ++g)
            expected.push_back("totalPlayTime " + std::to_string(g));
        EXPECT_EQ(file.events, expected) << "after kill " << k + 1;
        EXPECT_GE(long(file.events.size()), last - 31)
            << "after kill " << k + 1 << " at game " << last;
        EXPECT_LE(long(file.events.size()), last);
        // A kill in the middle of a dispatch can cut its last line short, nothing more.
        EXPECT_LE(file.broken.size(), 1u);
        std::printf("analytics kill %ld: killed at game %ld, %zu events in the file\n", k + 1, last,
                    file.events.size());
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
}
