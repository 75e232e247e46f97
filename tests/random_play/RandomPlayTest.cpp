// Random play: seeded random players drive the headless game through real touches and events and
// the board's invariants are checked after every script line. A short set of seeds runs with the
// suite; KORVELLA_RANDOM_PLAY_SEEDS (and _FIRST_SEED, _EVENTS) run a long one on demand. A broken
// invariant prints its seed and writes the script that replays it with the game program.
#include "app/AutomationRunner.h"
#include "app/StateDump.h"
#include "game/GameManager.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "random_play/BoardInvariants.h"
#include "random_play/RandomPlayer.h"
#include "screens/GameBoard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

using random_play::DeviceProfile;

constexpr const char* kToday = "2024-03-15"; // the test world's date

// The suite's share, about 3 s plain and 20 s under the sanitizers (some twenty times slower).
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSuiteSeeds = 8, kSuiteEvents = 300, kReplayEvents = 80;
#else
constexpr long kSuiteSeeds = 16, kSuiteEvents = 600, kReplayEvents = 300;
#endif

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0 ? value : fallback;
}

// One seed's game: its device, and whether it first plays the shipped winning script (so that
// the win screen and what follows it are played at random too).
struct Game {
    uint32_t seed;
    const DeviceProfile& device;
    bool fromWin;
    uint32_t worldSeed;

    static Game forSeed(uint32_t seed) {
        const auto& profiles = random_play::deviceProfiles();
        bool fromWin = seed % 8 == 7;
        // The win script was made for a phone in portrait with the deal of seed 7.
        return fromWin ? Game{seed, profiles[0], true, 7}
                       : Game{seed, profiles[seed % profiles.size()], false, seed};
    }
    std::string options() const {
        std::ostringstream out;
        out << "--seed " << worldSeed << " --today " << kToday << " --frame "
            << int(device.frames[0].width) << "x" << int(device.frames[0].height) << " --dpi "
            << int(device.dpi) << " --platform " << device.platformOption;
        return out.str();
    }
};

std::vector<std::string> winScriptLines() {
    std::ifstream in(std::string(KORVELLA_SOURCE_DIR) + "/tests/scripts/win.txt");
    std::stringstream text;
    text << in.rdbuf();
    return AutomationRunner::splitLines(text.str());
}

// What the players reached, to tell a player that plays from one stuck in a corner.
struct Coverage {
    std::set<std::string> classes, screens, phases;
    int mostCardsHome = 0;
    int gamesStarted = 0;

    void see(const nlohmann::json& dump) {
        classes.insert(dump["class"].get<std::string>());
        phases.insert(dump["phase"].get<std::string>());
        for (const auto& [name, open] : dump["screens"].items())
            if (open.get<bool>()) screens.insert(name);
        int home = 0;
        for (const auto& foundation : dump["foundations"])
            home += int(foundation.size());
        mostCardsHome = std::max(mostCardsHome, home);
    }
    std::string summary() const {
        auto join = [](const std::set<std::string>& names) {
            std::string text;
            for (const std::string& name : names)
                text += (text.empty() ? "" : " ") + name;
            return text;
        };
        return "classes: " + join(classes) + "; screens: " + join(screens) +
               "; phases: " + join(phases) + "; most cards home: " + std::to_string(mostCardsHome) +
               "; games started: " + std::to_string(gamesStarted);
    }
};

struct Outcome {
    long events = 0;     // script lines run
    std::string failure; // "" when every invariant held
    std::vector<std::string> script;
    nlohmann::json lastDump;
};

// Fingers down after a script line: "down X Y [F]" puts F down, "up X Y [F]" lifts it.
void trackFingers(const std::string& line, std::set<int>& down) {
    std::istringstream in(line);
    std::string verb;
    double x = 0, y = 0;
    int finger = 0;
    in >> verb >> x >> y >> finger;
    if (verb == "down") down.insert(finger);
    if (verb == "up") down.erase(finger);
}

// Plays one seed for `events` script lines (at least; the last event is finished).
Outcome play(const Game& game, long events, Coverage& coverage) {
    testing_support::WorldOptions options;
    options.frame = game.device.frames[0];
    options.dpi = game.device.dpi;
    options.platform = game.device.platform;
    options.seed = game.worldSeed;
    options.today = kToday;
    testing_support::TestWorld world(options);
    std::ostringstream ignoredOut, errors;
    AutomationRunner runner(world.host(), ignoredOut, errors);
    random_play::RandomPlayer player(game.seed, game.device);
    std::unique_ptr<std::ofstream> trace;
    if (const char* path = std::getenv("KORVELLA_RANDOM_PLAY_TRACE"))
        trace = std::make_unique<std::ofstream>(path);

    Outcome outcome;
    std::set<int> fingersDown;
    auto run = [&](const std::string& line) {
        std::string error;
        outcome.script.push_back(line);
        ++outcome.events;
        auto started = std::chrono::steady_clock::now();
        if (!runner.runLine(line, error)) {
            outcome.failure = "the runner refused its own line '" + line + "': " + error;
            return false;
        }
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
            outcome.failure = "line '" + line + "' took more than 20 s";
            return false;
        }
        outcome.lastDump = StateDump::build();
        if (trace) *trace << outcome.lastDump.dump() << "\n";
        GameBoard* board = GameManager::getInstance()->getGameBoard();
        if (!board) {
            outcome.failure = "no board";
            return false;
        }
        outcome.failure = random_play::checkInvariants(outcome.lastDump, *board);
        trackFingers(line, fingersDown);
        // The won game's cards bounce off the table on purpose.
        if (outcome.failure.empty() && fingersDown.empty() && !world.host().isInBackground() &&
            outcome.lastDump["phase"] != "won" &&
            engine::Director::getInstance()->getActionManager()->getNumberOfRunningActions() == 0)
            outcome.failure = random_play::checkSettledLayout(outcome.lastDump);
        coverage.see(outcome.lastDump);
        return outcome.failure.empty();
    };
    if (game.fromWin) {
        // Between the script's plays only what leaves the positions it taps where they were: a
        // rotation there and back, a trip to the background, a moment's wait.
        std::mt19937 interleave(game.seed);
        const engine::Size frame = game.device.frames[0];
        for (const std::string& line : winScriptLines()) {
            if (!run(line)) return outcome;
            switch (std::uniform_int_distribution<int>(0, 19)(interleave)) {
            case 0:
                if (!run("resize " + std::to_string(int(frame.height)) + " " +
                         std::to_string(int(frame.width))) ||
                    !run("resize " + std::to_string(int(frame.width)) + " " +
                         std::to_string(int(frame.height))))
                    return outcome;
                break;
            case 1:
                if (!run("background") || !run("foreground")) return outcome;
                break;
            default:
                break;
            }
        }
    }
    long until = outcome.events + events;
    while (outcome.events < until) {
        for (const std::string& line :
             player.nextEvent(outcome.lastDump.is_null() ? StateDump::build() : outcome.lastDump))
            if (!run(line)) return outcome;
    }
    for (const std::string& line : player.finish())
        if (!run(line)) return outcome;
    coverage.gamesStarted += outcome.lastDump["settings"]["gamesCounter"].get<int>();
    return outcome;
}

// Writes the replay script of a failed seed and returns the message that names it.
std::string report(const Game& game, const Outcome& outcome) {
    std::filesystem::path dir = std::getenv("KORVELLA_RANDOM_PLAY_OUT")
                                    ? std::getenv("KORVELLA_RANDOM_PLAY_OUT")
                                    : std::filesystem::temp_directory_path().string();
    std::filesystem::path file =
        dir / ("korvella-random-play-seed-" + std::to_string(game.seed) + ".txt");
    std::ofstream out(file);
    out << "# Random play, seed " << game.seed << " (" << game.device.name
        << "): " << outcome.failure << "\n";
    out << "# korvella --headless --script " << file.string() << " " << game.options() << "\n";
    for (const std::string& line : outcome.script)
        out << line << "\n";
    out << "dump\n";
    std::ostringstream message;
    message << "seed " << game.seed << " (" << game.device.name << ") broke after "
            << outcome.events << " events: " << outcome.failure
            << "\nlast line: " << outcome.script.back() << "\nreplay: korvella --headless --script "
            << file.string() << " " << game.options();
    return message.str();
}

} // namespace

TEST(RandomPlay, EveryInvariantHoldsAfterEveryEvent) {
    const long seeds = envNumber("KORVELLA_RANDOM_PLAY_SEEDS", kSuiteSeeds);
    const long first = envNumber("KORVELLA_RANDOM_PLAY_FIRST_SEED", 1);
    const long events = envNumber("KORVELLA_RANDOM_PLAY_EVENTS", kSuiteEvents);
    long total = 0, failed = 0;
    Coverage coverage;
    for (long s = first; s < first + seeds; ++s) {
        const Game game = Game::forSeed(uint32_t(s));
        Outcome outcome = play(game, events, coverage);
        total += outcome.events;
        if (!outcome.failure.empty()) {
            ++failed;
            ADD_FAILURE() << report(game, outcome);
        }
    }
    std::printf("random play: %ld seeds from %ld, %ld events, %ld failed\n%s\n", seeds, first,
                total, failed, coverage.summary().c_str());
}

TEST(RandomPlay, ASeedsScriptReplaysInTheGameProgram) {
    const char* binary = std::getenv("KORVELLA_BINARY");
    if (!binary || !*binary) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    for (uint32_t seed : {3u, 7u}) { // a random game, and one that starts from the winning script
        const Game game = Game::forSeed(seed);
        Coverage ignored;
        Outcome outcome = play(game, kReplayEvents, ignored);
        ASSERT_EQ(outcome.failure, "");
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("korvella-replay-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::create_directories(dir / "data");
        {
            std::ofstream script(dir / "script.txt");
            for (const std::string& line : outcome.script)
                script << line << "\n";
            script << "dump\n";
        }
        std::string command = std::string("'") + binary + "' --headless --script '" +
                              (dir / "script.txt").string() + "' --data-dir '" +
                              (dir / "data").string() +
                              "' --assets '" KORVELLA_TEST_ASSET_DIR "' " + game.options() +
                              " > '" + (dir / "out.txt").string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "out.txt");
        std::string last, line;
        while (std::getline(out, line))
            last = line;
        nlohmann::json replayed = nlohmann::json::parse(last, nullptr, false);
        ASSERT_TRUE(replayed.is_object()) << last;
        for (const char* key : {"stock", "waste", "discarded", "columns", "foundations", "score",
                                "steps", "phase", "class", "screens", "dealString"})
            EXPECT_EQ(replayed[key], outcome.lastDump[key]) << "seed " << seed << ": " << key;
        std::filesystem::remove_all(dir);
    }
}
