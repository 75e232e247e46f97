// What a win settles: the end score, the high score and its row, the leaderboard submissions and
// the running total of daily-challenge points.
#include "WinFixture.h"

#include "platform/engine/FileUtils.h"
#include "screens/GameUI.h"

#include <functional>
#include <optional>

using namespace win_test;

namespace {

using Submissions = std::vector<engine::EffectLog::LeaderboardSubmission>;

// Turns the recorded submissions into plain pairs, in the order they were made, so that a test can
// compare the whole list at once.
std::vector<std::pair<std::string, int64_t>> submitted() {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& s : engine::EffectLog::getInstance()->peek().leaderboard)
        out.emplace_back(s.board, s.score);
    return out;
}

// The stored high score before the game, relative to the end score the game will reach.
struct HighScoreCase {
    const char* name;
    std::optional<int> storedOffset; // none: no high score stored yet
    // True only if the end score is strictly above the stored one, or nothing is stored.
    bool newHighScore;
};
void PrintTo(const HighScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class HighScoreRow : public WinFixture, public ::testing::WithParamInterface<HighScoreCase> {};

} // namespace

// Plays up to the last card, stores a high score placed just around the coming end score, then
// plays the card and compares labels, settings and row with it.
TEST_P(HighScoreRow, ShowsTheResultAndEitherTheNewHighScoreOrTheOneToBeat) {
    const HighScoreCase& c = GetParam();
    playToLastCard(GameType::kRegular);
    // Must be worked out before the last card, because it starts from the score and time as they
    // stand now. A score of 500 at 20 seconds gives (500 + 10 - 20) * 10 = 4900.
    const int end = expectedEndScore();
    // An end score of 0 would not show the difference between a new high score and none at all.
    ASSERT_GT(end, 0);
    // Tests whether an offset is present, not whether it is non-zero: the Equalled case has offset
    // 0 and must still store the end score.
    if (c.storedOffset)
        settings()->setIntegerForKey(SettingsManager::kHighScoreKey, end + *c.storedOffset);
    // The last card is a move too, hence the added one. Both values are read before the tap that
    // wins the game.
    const int moves = game()->getSteps() + 1, time = game()->getTime();
    playLastCard();

    const WinScreen::ShownResult& shown = winScreen()->getShownResult();
    EXPECT_EQ(game()->getScore(), end);
    EXPECT_EQ(shown.score, std::to_string(end));
    EXPECT_EQ(shown.moves, std::to_string(moves));
    EXPECT_EQ(shown.time, GameUI::createNiceTimeString(time));
    EXPECT_EQ(winScreen()->isNewHighScoreShown(), c.newHighScore);
    // The offset is read only where no new high score is expected, so a case without a stored
    // score must have newHighScore set.
    const int high = c.newHighScore ? end : end + *c.storedOffset;
    EXPECT_EQ(shown.highScoreLabel, c.newHighScore ? "New High Score!" : "High Score:");
    // The text is filled in both cases, even when the trophy takes the place of the value in the
    // row.
    EXPECT_EQ(shown.highScore, std::to_string(high));
    EXPECT_EQ(settings()->getIntegerForKey(SettingsManager::kHighScoreKey, 0), high);
    // The trophy stands beside a new high score; otherwise the value follows the label.
    std::map<std::string, engine::Rect> boxes;
    for (const auto& [name, box] : winScreen()->getElementBoxes())
        boxes[name] = box;
    // Counted before the boxes are looked up with [], which would add an empty box for a missing
    // name.
    EXPECT_EQ(boxes.count("trophy"), c.newHighScore ? 1u : 0u);
    EXPECT_EQ(boxes.count("highScoreValue"), c.newHighScore ? 0u : 1u);
    if (c.newHighScore)
        EXPECT_GT(boxes["highScoreLabel"].getMinX(), boxes["trophy"].getMaxX());
    else
        EXPECT_GT(boxes["highScoreValue"].getMinX(), boxes["highScoreLabel"].getMaxX());

    // A second report of the same win settles nothing again.
    const Submissions before = effects().leaderboard;
    // Applying the seconds and the factor of ten twice would turn 4900 at 20 seconds into (4900 -
    // 20) * 10 = 48800, so an unchanged score shows that the second call did not settle again.
    board()->openWinScreen();
    EXPECT_EQ(game()->getScore(), end);
    EXPECT_EQ(effects().leaderboard.size(), before.size());
}

// With an end score of 4900 the stored values are none, 4899, 4900 and 4901. Equalling the high
// score does not count as a new one.
INSTANTIATE_TEST_SUITE_P(Win, HighScoreRow,
                         ::testing::Values(HighScoreCase{"NoneStored", std::nullopt, true},
                                           HighScoreCase{"Beaten", -1, true},
                                           HighScoreCase{"Equalled", 0, false},
                                           HighScoreCase{"NotReached", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The draw mode of a regular game, whether it changed on the way, and the board that receives the
// score.
struct BoardCase {
    const char* name;
    bool threeCards;
    bool drawModeChanged;
    const char* board; // null: nothing submitted
};
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

class RegularSubmission : public WinFixture, public ::testing::WithParamInterface<BoardCase> {};
} // namespace

TEST_P(RegularSubmission, GoesToTheBoardOfTheDrawModeUnlessTheModeChangedDuringTheGame) {
    const BoardCase& c = GetParam();
    settings()->setBoolForKey(SettingsManager::kThreeCardModeKey, c.threeCards);
    playToLastCard(GameType::kRegular);
    // Set by hand rather than by switching modes in play. It has to be in place before the last
    // card, since the win is settled inside that tap.
    game()->setDrawModeChanged(c.drawModeChanged);
    const int end = expectedEndScore();
    playLastCard();

    // The whole list is compared, so a second submission or one to another board fails as well.
    if (c.board)
        EXPECT_EQ(submitted(), (std::vector<std::pair<std::string, int64_t>>{{c.board, end}}));
    else
        EXPECT_TRUE(submitted().empty());
    // The labels and the high score are settled either way.
    EXPECT_EQ(winScreen()->getShownResult().score, std::to_string(end));
    // No high score was stored before this game, so the end score becomes the high score.
    EXPECT_EQ(settings()->getIntegerForKey(SettingsManager::kHighScoreKey, 0), end);
}

INSTANTIATE_TEST_SUITE_P(
    Win, RegularSubmission,
    ::testing::Values(BoardCase{"DrawOne", false, false, WinScreen::kDrawOneBoard},
                      BoardCase{"DrawThree", true, false, WinScreen::kDrawThreeBoard},
                      BoardCase{"DrawModeChanged", true, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// The save file and the total before a win of challenge 0, and what the win leaves, given the
// end score it reaches.
struct DailyCase {
    const char* name;
    const char* savedLine; // the stored record of challenge 0, or null
    int totalBefore;
    bool drawModeChanged;
    // A function, because the end score is known only once the game has been played up to its last
    // card.
    std::function<int(int end)> totalAfter;
    // Whether the total goes to the daily board; this can be so even when the total has not moved.
    bool submits;
};
void PrintTo(const DailyCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyTotal : public WinFixture, public ::testing::WithParamInterface<DailyCase> {};
} // namespace

TEST_P(DailyTotal, FollowsTheBestResultOfEachChallenge) {
    const DailyCase& c = GetParam();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The file holds one record to a line, hence the added line break. Without a saved line the
    // challenge counts as never completed.
    if (c.savedLine) files->writeStringToFile(std::string(c.savedLine) + "\n", saveFile());
    settings()->setIntegerForKey(SettingsManager::kDailyChallengeTotalScoreKey, c.totalBefore);
    playToLastCard(GameType::kDailyChallenge);
    game()->setDrawModeChanged(c.drawModeChanged);
    const int end = expectedEndScore();
    playLastCard();

    const int total = c.totalAfter(end);
    // The fallback of -1 equals none of the expected totals, so a missing key cannot pass.
    EXPECT_EQ(settings()->getIntegerForKey(SettingsManager::kDailyChallengeTotalScoreKey, -1),
              total);
    if (c.submits)
        EXPECT_EQ(submitted(),
                  (std::vector<std::pair<std::string, int64_t>>{{WinScreen::kDailyBoard, total}}));
    else
        EXPECT_TRUE(submitted().empty());
    // The record is stored whatever happens to the total.
    const std::string saved = files->getStringFromFile(saveFile());
    const Score stored(saved.substr(0, saved.find('\n')));
    // The only line break is the last character, so there is exactly one record: the win replaced
    // the old line instead of adding another.
    EXPECT_EQ(saved.find('\n'), saved.size() - 1) << saved;
    EXPECT_EQ(stored.challengeIndex, 0);
    // The better of the two results is kept: a stored 900000 survives a lower end score, while a
    // stored 10 gives way to a higher one.
    EXPECT_EQ(stored.score, std::max(end, c.savedLine ? Score(c.savedLine).score : 0));
}

// With an end score of 4900 the totals are 100 + 4900 = 5000 for a first completion, 1000 - 10 +
// 4900 = 5890 for a better result, then 1000 and 100 unchanged. The third case still submits its
// total; the last does not.
INSTANTIATE_TEST_SUITE_P(
    Win, DailyTotal,
    ::testing::Values(DailyCase{"FirstCompletionAddsTheScore", nullptr, 100, false,
                                [](int end) { return 100 + end; }, true},
                      DailyCase{"ABetterResultAddsTheDifference", "0-10-5-5-", 1000, false,
                                [](int end) { return 1000 - 10 + end; }, true},
                      DailyCase{"ANoBetterResultKeepsTheTotal", "0-900000-5-5-", 1000, false,
                                [](int) { return 1000; }, true},
                      DailyCase{"AChangeOfDrawModeLeavesTheTotal", nullptr, 100, true,
                                [](int) { return 100; }, false}),
    [](const auto& info) { return std::string(info.param.name); });
