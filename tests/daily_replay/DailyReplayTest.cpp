// Every daily deal is winnable in the game itself: the certified winning line of each deal line,
// in draw 1 and in draw 3, is played through touches on the board (stock taps, drags of cards
// onto the target pile's top card or slot) and must end with four full foundations.
//
// Which lines are played (0-based lines of the deal file):
//   KORVELLA_FULL_REPLAY=1          every line (2000 games, about 75 s);
//   KORVELLA_REPLAY_LINES=A or A-B  those lines, for chasing one failure;
//   otherwise a sample that rotates daily: the lines k with k % stride == offset, where offset
//   is the number of days since 1970-01-01 (UTC) modulo the stride, or KORVELLA_REPLAY_OFFSET
//   when set. The stride is 10 (every line within 10 days), 200 in sanitizer builds.
// KORVELLA_REPLAY_STOCK_FRAMES=N taps the stock N frames after the previous move instead of
// waiting until the cards rest, as a quick player does.
#include "daily_replay/CertificateFile.h"
#include "daily_replay/TouchReplayer.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

using namespace daily_replay;

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSampleStride = 200; // a game costs about 30 times as much
#else
constexpr int kSampleStride = 10;
#endif

std::string certificatesPath() {
    return std::string(KORVELLA_SOURCE_DIR) + "/assets/daily/dailyChallenge3DrawGames.certificates";
}
std::string sourceDealsPath() {
    return std::string(KORVELLA_SOURCE_DIR) + "/assets/daily/dailyChallenge3DrawGames.txt";
}
// The copy the game reads.
std::string shippedDealsPath() {
    return std::string(KORVELLA_TEST_ASSET_DIR) + "/res/dailyChallenge3DrawGames.txt";
}

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The lines to play, and how they were chosen for the log.
std::vector<int> chooseLines(int count, std::string& why) {
    std::vector<int> lines;
    if (const char* full = env("KORVELLA_FULL_REPLAY"); full && std::string(full) != "0") {
        for (int k = 0; k < count; ++k)
            lines.push_back(k);
        why = "every line (KORVELLA_FULL_REPLAY)";
        return lines;
    }
    if (const char* range = env("KORVELLA_REPLAY_LINES")) {
        int first = 0;
        char dash = 0;
        std::istringstream in(range);
        in >> first;
        int last = first;
        if (in >> dash && dash == '-') in >> last;
        for (int k = std::max(first, 0); k <= last && k < count; ++k)
            lines.push_back(k);
        why = "lines " + std::to_string(first) + " to " + std::to_string(last) +
              " (KORVELLA_REPLAY_LINES)";
        return lines;
    }
    int offset = 0;
    std::string source;
    if (const char* fixed = env("KORVELLA_REPLAY_OFFSET")) {
        offset = ((std::atoi(fixed) % kSampleStride) + kSampleStride) % kSampleStride;
        source = "KORVELLA_REPLAY_OFFSET";
    } else {
        auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())
                        .time_since_epoch()
                        .count();
        offset = int(days % kSampleStride);
        source = "day " + std::to_string(days) + " since 1970-01-01 UTC";
    }
    for (int k = offset; k < count; k += kSampleStride)
        lines.push_back(k);
    why = "every " + std::to_string(kSampleStride) + "th line from line " + std::to_string(offset) +
          " (offset from " + source + "; KORVELLA_REPLAY_OFFSET=" + std::to_string(offset) +
          " repeats this sample, KORVELLA_FULL_REPLAY=1 plays every line)";
    return lines;
}

struct DailyFiles {
    std::vector<std::string> deals;
    std::map<std::pair<int, int>, Certificate> byLineAndDraw;
    std::vector<std::string> problems;
};

DailyFiles loadFiles() {
    DailyFiles files;
    std::string shipped = CertificateFile::readText(shippedDealsPath());
    std::string source = CertificateFile::readText(sourceDealsPath());
    if (shipped.empty()) files.problems.push_back("cannot read " + shippedDealsPath());
    if (shipped != source)
        files.problems.push_back("the shipped deal file differs from " + sourceDealsPath());
    files.deals = CertificateFile::splitDeals(shipped);
    std::string text = CertificateFile::readText(certificatesPath());
    if (text.empty()) files.problems.push_back("cannot read " + certificatesPath());
    for (Certificate& c : CertificateFile::parse(text, files.problems)) {
        auto key = std::make_pair(c.line, c.draw);
        if (files.byLineAndDraw.count(key))
            files.problems.push_back("certificates line " + std::to_string(c.fileLine) +
                                     ": a second record for line " + std::to_string(c.line) +
                                     " draw " + std::to_string(c.draw));
        files.byLineAndDraw[key] = std::move(c);
    }
    return files;
}

class DailyReplay : public ::testing::TestWithParam<int> {};
} // namespace

TEST(DailyFiles, EveryShippedDealHasACertificateInBothDrawModes) {
    DailyFiles files = loadFiles();
    for (const std::string& problem : files.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(files.deals.size(), 1000u);
    for (size_t line = 0; line < files.deals.size(); ++line) {
        EXPECT_EQ(files.deals[line].size(), 104u) << "deal line " << line;
        for (int draw : {1, 3})
            EXPECT_TRUE(files.byLineAndDraw.count({int(line), draw}))
                << "deal line " << line << " has no certificate for draw " << draw;
    }
    for (const auto& [key, record] : files.byLineAndDraw)
        EXPECT_LT(size_t(key.first), files.deals.size())
            << "certificates line " << record.fileLine << " names deal line " << key.first;
}

TEST_P(DailyReplay, EveryCertifiedLineEndsWithFourFullFoundations) {
    const int draw = GetParam();
    DailyFiles files = loadFiles();
    ASSERT_FALSE(files.deals.empty()) << "cannot read " << shippedDealsPath();
    std::string why;
    std::vector<int> lines = chooseLines(int(files.deals.size()), why);
    std::cout << "[ replay   ] draw " << draw << ", " << lines.size() << " lines: " << why << "\n";

    testing_support::TestWorld world;
    world.seconds(1.0);
    TouchReplayer replayer(world);
    if (const char* frames = env("KORVELLA_REPLAY_STOCK_FRAMES")) {
        replayer.setStockTapFrames(std::atoi(frames));
        std::cout << "[ replay   ] stock taps " << std::atoi(frames) << " frames apart\n";
    }
    auto started = std::chrono::steady_clock::now();
    int won = 0, failed = 0;
    long long frames = 0;
    for (int line : lines) {
        auto record = files.byLineAndDraw.find({line, draw});
        if (record == files.byLineAndDraw.end()) {
            ADD_FAILURE() << "deal line " << line << " draw " << draw << ": no certificate";
            ++failed;
            continue;
        }
        const Certificate& c = record->second;
        ReplayResult result = replayer.play(line, files.deals[size_t(line)], draw, c.moves);
        frames += result.frames;
        if (result.won) {
            ++won;
            continue;
        }
        ++failed;
        std::string where = "deal line " + std::to_string(line) + " draw " + std::to_string(draw) +
                            " (certificates line " + std::to_string(c.fileLine) + ")";
        if (result.failedMove >= 0) {
            ADD_FAILURE() << where << ": move " << result.failedMove + 1 << " of " << c.moves.size()
                          << " '" << result.failedText << "': " << result.problem;
        } else {
            ADD_FAILURE() << where << ", " << result.movesPlayed << " of " << c.moves.size()
                          << " moves played: " << result.problem;
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ replay   ] draw " << draw << ": " << won << " won, " << failed << " failed, "
              << frames << " frames, " << seconds << " s\n";
    EXPECT_EQ(won, int(lines.size()));
}

// Stock taps 0.1 s apart recycle and turn again a card whose slide off the waste has not finished.
TEST(DailyReplayQuickTaps, CardsTurnedWhileStillSlidingAwayShowTheirFaces) {
    DailyFiles files = loadFiles();
    ASSERT_GE(files.deals.size(), 21u);
    testing_support::TestWorld world;
    world.seconds(1.0);
    TouchReplayer replayer(world);
    replayer.setStockTapFrames(6);
    for (int draw : {1, 3}) {
        for (int line = 0; line <= 20; ++line) {
            auto record = files.byLineAndDraw.find({line, draw});
            ASSERT_NE(record, files.byLineAndDraw.end());
            ReplayResult result = replayer.play(line, files.deals[size_t(line)], draw, record->second.moves);
            EXPECT_TRUE(result.won) << "deal line " << line << " draw " << draw << ": move "
                                    << result.failedMove + 1 << " '" << result.failedText << "': " << result.problem;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, DailyReplay, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Draw" + std::to_string(info.param);
                         });
