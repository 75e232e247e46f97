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
#include "random_play/OverlayInvariants.h"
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
using random_play::OverlayInvariants;
using random_play::Services;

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

// One seed's game: its device, its services, and whether it first plays the shipped winning
// script (so that the win screen and what follows it are played at random too).
struct Game {
    uint32_t seed;
    const DeviceProfile& device;
    bool fromWin;
    uint32_t worldSeed;
    Services services;

    static Game forSeed(uint32_t seed) {
        const auto& profiles = random_play::deviceProfiles();
        if (seed % 8 == 7) {
            // The win script was made for a phone in portrait with the deal of seed 7; every
            // other such seed opens the local leaderboards from the win screen.
            return Game{seed, profiles[0], true, 7,
                        (seed / 8) % 2 == 0 ? Services::kAdsAndLocalBoards : Services::kNone};
        }
        // Devices follow the seed, services every fifth: between them every pairing.
        return Game{seed, profiles[seed % profiles.size()], false, seed,
                    Services((seed / profiles.size()) % 3)};
    }
    // The local leaderboards panel exists only in the desktop window and in-process.
    bool replaysInTheGameProgram() const { return services != Services::kAdsAndLocalBoards; }
    std::string options() const {
        std::ostringstream out;
        out << "--seed " << worldSeed << " --today " << kToday << " --frame "
            << int(device.frames[0].width) << "x" << int(device.frames[0].height) << " --dpi "
            << int(device.dpi) << " --platform " << device.platformOption;
        if (services != Services::kNone) out << " --ads simulated";
        return out.str();
    }
    std::string describe() const {
        return std::string(device.name) + ", " + random_play::servicesName(services);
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
    OverlayInvariants::Counts overlays;

    void see(const nlohmann::json& dump) {
        classes.insert(dump["class"].get<std::string>());
        phases.insert(dump["phase"].get<std::string>());
        for (const auto& [name, open] : dump["screens"].items())
            if (open.get<bool>()) screens.insert(name);
        if (dump["ads"]["interstitial"].get<bool>()) screens.insert("interstitial");
        int home = 0;
        for (const auto& foundation : dump["foundations"])
            home += int(foundation.size());
        mostCardsHome = std::max(mostCardsHome, home);
    }
    void add(const OverlayInvariants::Counts& seen) {
        overlays.interstitials += seen.interstitials;
        overlays.dismissals += seen.dismissals;
        overlays.sameDeals += seen.sameDeals;
        overlays.challenges += seen.challenges;
        overlays.coveredTouches += seen.coveredTouches;
        overlays.panels += seen.panels;
        overlays.panelsFromWin += seen.panelsFromWin;
        overlays.panelsTurned += seen.panelsTurned;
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
               "; games started: " + std::to_string(gamesStarted) +
               "\ninterstitials: " + std::to_string(overlays.interstitials) + " shown, " +
               std::to_string(overlays.dismissals) + " dismissed (then " +
               std::to_string(overlays.sameDeals) + " the same deal, " +
               std::to_string(overlays.challenges) +
               " a daily challenge, the rest a new deal); leaderboards panels: " +
               std::to_string(overlays.panels) + " (" + std::to_string(overlays.panelsFromWin) +
               " from the win screen), " + std::to_string(overlays.panelsTurned) +
               " turns while open; touches under a cover: " +
               std::to_string(overlays.coveredTouches);
    }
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

testing_support::WorldOptions worldOptions(const Game& game) {
    testing_support::WorldOptions options;
    options.frame = game.device.frames[0];
    options.dpi = game.device.dpi;
    options.platform = game.device.platform;
    options.seed = game.worldSeed;
    options.today = kToday;
    options.simulatedAds = game.services != Services::kNone;
    options.localLeaderboards = game.services == Services::kAdsAndLocalBoards;
    return options;
}

// One seed's world, running script lines in-process and checking every invariant after each.
class Session {
public:
    explicit Session(const Game& game)
        : world(worldOptions(game)), runner(world.host(), ignoredOut, errors) {
        if (const char* path = std::getenv("KORVELLA_RANDOM_PLAY_TRACE"))
            trace = std::make_unique<std::ofstream>(path);
        dump = current();
    }

    // Runs one line; false once an invariant is broken (see failure).
    bool run(const std::string& line) {
        std::string error;
        script.push_back(line);
        ++events;
        auto started = std::chrono::steady_clock::now();
        if (!runner.runLine(line, error)) {
            failure = "the runner refused its own line '" + line + "': " + error;
            return false;
        }
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
            failure = "line '" + line + "' took more than 20 s";
            return false;
        }
        nlohmann::json before = std::move(dump);
        dump = current();
        if (trace) *trace << dump.dump() << "\n";
        GameBoard* board = GameManager::getInstance()->getGameBoard();
        if (!board) {
            failure = "no board";
            return false;
        }
        failure = random_play::checkInvariants(dump, *board);
        trackFingers(line, fingersDown);
        // The won game's cards bounce off the table on purpose.
        if (failure.empty() && fingersDown.empty() && !world.host().isInBackground() &&
            dump["phase"] != "won" &&
            engine::Director::getInstance()->getActionManager()->getNumberOfRunningActions() == 0)
            failure = random_play::checkSettledLayout(dump);
        if (failure.empty()) failure = overlays.afterLine(line, before, dump);
        return failure.empty();
    }

    long events = 0;     // script lines run
    std::string failure; // "" while every invariant holds
    std::vector<std::string> script;
    nlohmann::json dump; // after the last line, with the covers under "overlay"
    OverlayInvariants overlays;

private:
    static nlohmann::json current() {
        nlohmann::json state = StateDump::build();
        state["overlay"] = random_play::readOverlays();
        return state;
    }

    testing_support::TestWorld world;
    std::ostringstream ignoredOut, errors;
    AutomationRunner runner;
    std::unique_ptr<std::ofstream> trace;
    std::set<int> fingersDown;
};

struct Outcome {
    long events = 0;
    std::string failure;
    std::vector<std::string> script;
    nlohmann::json lastDump;
};

Outcome outcomeOf(const Session& session) {
    return {session.events, session.failure, session.script, session.dump};
}

// Plays one seed for `events` script lines (at least; the last event is finished).
Outcome play(const Game& game, long events, Coverage& coverage) {
    Session session(game);
    random_play::RandomPlayer player(game.seed, game.device, game.services);
    auto run = [&](const std::string& line) {
        const bool held = session.run(line);
        coverage.see(session.dump);
        return held;
    };
    auto done = [&] {
        coverage.add(session.overlays.counts());
        return outcomeOf(session);
    };
    if (game.fromWin) {
        // Between the script's plays only what leaves the positions it taps where they were: a
        // rotation there and back, with time for the cards to settle (a card still moving,
        // scaling or turning refuses a touch), a trip to the background.
        std::mt19937 interleave(game.seed);
        const engine::Size frame = game.device.frames[0];
        for (const std::string& line : winScriptLines()) {
            if (!run(line)) return done();
            switch (std::uniform_int_distribution<int>(0, 19)(interleave)) {
            case 0:
                if (!run("resize " + std::to_string(int(frame.height)) + " " +
                         std::to_string(int(frame.width))) ||
                    !run("resize " + std::to_string(int(frame.width)) + " " +
                         std::to_string(int(frame.height))) ||
                    !run("wait 0.1"))
                    return done();
                break;
            case 1:
                if (!run("background") || !run("foreground")) return done();
                break;
            default:
                break;
            }
        }
        // Rotations and trips to the background change nothing of the game it wins.
        if (!session.dump["screens"]["win"].get<bool>()) {
            session.failure = "the winning script did not win (phase " +
                              session.dump["phase"].get<std::string>() + ")";
            return done();
        }
    }
    long until = session.events + events;
    while (session.events < until) {
        for (const std::string& line : player.nextEvent(session.dump))
            if (!run(line)) return done();
    }
    for (const std::string& line : player.finish())
        if (!run(line)) return done();
    coverage.gamesStarted += session.dump["settings"]["gamesCounter"].get<int>();
    return done();
}

// Runs a recorded script in a fresh world until an invariant breaks.
Outcome replay(const Game& game, const std::vector<std::string>& lines) {
    Session session(game);
    for (const std::string& line : lines)
        if (!session.run(line)) break;
    return outcomeOf(session);
}

// A failure's kind: its words without card codes and numbers, which a shorter script may change.
std::string kindOf(const std::string& failure) {
    std::istringstream in(failure.substr(0, failure.find(" [")));
    std::string kind, word;
    while (in >> word) {
        const bool card = word.size() == 2 &&
                          std::string("A23456789TJQK").find(word[0]) != std::string::npos &&
                          std::string("SHCD").find(word[1]) != std::string::npos;
        if (card || word.find_first_of("0123456789") != std::string::npos) continue;
        kind += word + " ";
    }
    return kind;
}

// Shortens a failing script by removing chunks of lines (delta debugging) while the shorter script
// still breaks the same way; at most `budget` replays.
std::vector<std::string> reduce(const Game& game, std::vector<std::string> lines,
                                const std::string& failure, int budget) {
    const std::string kind = kindOf(failure);
    auto stillFails = [&](const std::vector<std::string>& candidate) {
        --budget;
        const Outcome outcome = replay(game, candidate);
        return !outcome.failure.empty() && kindOf(outcome.failure) == kind;
    };
    size_t chunks = 2;
    while (lines.size() >= 2 && budget > 0) {
        const size_t size = (lines.size() + chunks - 1) / chunks;
        bool removed = false;
        for (size_t start = 0; start < lines.size() && budget > 0; start += size) {
            std::vector<std::string> candidate(lines.begin(), lines.begin() + long(start));
            candidate.insert(candidate.end(),
                             lines.begin() + long(std::min(lines.size(), start + size)),
                             lines.end());
            if (!candidate.empty() && stillFails(candidate)) {
                lines = std::move(candidate);
                chunks = std::max<size_t>(chunks - 1, 2);
                removed = true;
                break;
            }
        }
        if (removed) continue;
        if (chunks >= lines.size()) break;
        chunks = std::min(chunks * 2, lines.size());
    }
    // The replay stops at the failing line: what follows it is not needed.
    const Outcome last = replay(game, lines);
    if (!last.failure.empty()) lines.resize(last.script.size());
    return lines;
}

std::filesystem::path outputDir() {
    const char* dir = std::getenv("KORVELLA_RANDOM_PLAY_OUT");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

std::string replayCommand(const Game& game, const std::filesystem::path& file) {
    if (game.replaysInTheGameProgram())
        return "korvella --headless --script " + file.string() + " " + game.options();
    return "KORVELLA_RANDOM_PLAY_REPLAY=" + file.string() +
           " test_random_play --gtest_filter=RandomPlay.ReplaysAScriptOnDemand";
}

void writeScript(const Game& game, const std::filesystem::path& file, const std::string& failure,
                 const std::vector<std::string>& lines) {
    std::ofstream out(file);
    out << "# Random play, seed " << game.seed << " (" << game.describe() << "): " << failure
        << "\n";
    out << "# " << replayCommand(game, file) << "\n";
    for (const std::string& line : lines)
        out << line << "\n";
    out << "dump\n";
}

// Writes the replay script of a failed seed (and, with KORVELLA_RANDOM_PLAY_REDUCE, a shortened
// one) and returns the message that names it.
std::string report(const Game& game, const Outcome& outcome) {
    const std::filesystem::path file =
        outputDir() / ("korvella-random-play-seed-" + std::to_string(game.seed) + ".txt");
    writeScript(game, file, outcome.failure, outcome.script);
    std::ostringstream message;
    message << "seed " << game.seed << " (" << game.describe() << ") broke after " << outcome.events
            << " events: " << outcome.failure << "\nlast line: " << outcome.script.back()
            << "\nreplay: " << replayCommand(game, file);
    if (std::getenv("KORVELLA_RANDOM_PLAY_REDUCE")) {
        const std::vector<std::string> shorter = reduce(game, outcome.script, outcome.failure, 600);
        const Outcome reduced = replay(game, shorter);
        const std::filesystem::path small =
            outputDir() /
            ("korvella-random-play-seed-" + std::to_string(game.seed) + "-reduced.txt");
        writeScript(game, small, reduced.failure, shorter);
        message << "\nreduced to " << shorter.size() << " lines (" << reduced.failure
                << "): " << replayCommand(game, small);
        if (shorter.size() <= 40)
            for (const std::string& line : shorter)
                message << "\n  " << line;
    }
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
        } else if (std::getenv("KORVELLA_RANDOM_PLAY_KEEP")) {
            writeScript(game,
                        outputDir() / ("korvella-random-play-seed-" + std::to_string(s) + ".txt"),
                        "every invariant held", outcome.script);
        }
    }
    std::printf("random play: %ld seeds from %ld, %ld events, %ld failed\n%s\n", seeds, first,
                total, failed, coverage.summary().c_str());
}

// Replays a script that a failure wrote (KORVELLA_RANDOM_PLAY_REPLAY=FILE) in-process with the
// world of its seed (from its first line, or KORVELLA_RANDOM_PLAY_SEED), checking every line.
TEST(RandomPlay, ReplaysAScriptOnDemand) {
    const char* path = std::getenv("KORVELLA_RANDOM_PLAY_REPLAY");
    if (!path || !*path) GTEST_SKIP() << "KORVELLA_RANDOM_PLAY_REPLAY is not set";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    long seed = -1;
    for (std::string line; std::getline(in, line);) {
        if (seed < 0 && line.rfind("# Random play, seed ", 0) == 0)
            seed = std::strtol(line.c_str() + 20, nullptr, 10);
        if (line.empty() || line[0] == '#' || line == "dump") continue;
        lines.push_back(line);
    }
    seed = envNumber("KORVELLA_RANDOM_PLAY_SEED", seed);
    ASSERT_GE(seed, 0) << "no seed: name it with KORVELLA_RANDOM_PLAY_SEED";
    const Game game = Game::forSeed(uint32_t(seed));
    const Outcome outcome = replay(game, lines);
    EXPECT_EQ(outcome.failure, "")
        << "seed " << seed << " (" << game.describe() << "), line " << outcome.events << " of "
        << lines.size() << ": " << outcome.script.back();
    std::printf("%s\n", outcome.lastDump.dump().c_str());
}

TEST(RandomPlay, ASeedsScriptReplaysInTheGameProgram) {
    const char* binary = std::getenv("KORVELLA_BINARY");
    if (!binary || !*binary) GTEST_SKIP() << "KORVELLA_BINARY is not set";
    // A random game, one that starts from the winning script, and one with simulated ads.
    for (uint32_t seed : {3u, 15u, 6u}) {
        const Game game = Game::forSeed(seed);
        ASSERT_TRUE(game.replaysInTheGameProgram()) << seed;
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
