// Score records, their text form, and the save file of completed challenges: best results kept,
// damaged lines tolerated and dropped, and a rewrite that never duplicates or loses lines.
#include "DailyFixture.h"

#include "daily/DailyChallengeManager.h"
#include "daily/Score.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The save file holds one line per challenge, each ending in a line feed.
const char* const kSave = "korvellaFree.sav";
// A save writes this file first and then puts it in the place of the save file, so an interrupted
// save can leave it behind.
const char* const kBackup = "backupScoreList.sav";

// 37 days from challenge 100 on: its date is day 148 of 2017.
constexpr int kDay100 = 148;

// Keeps order and duplicates, so a comparison checks both and not just which challenges are
// present.
std::vector<int> indices(const std::vector<Score>& scores) {
    std::vector<int> out;
    for (const Score& s : scores)
        out.push_back(s.challengeIndex);
    return out;
}

TEST(ScoreText, WritesIndexScoreMovesTimeAndReadsThemBack) {
    // The constructor takes moves before score, but the text has score before moves: 131 and 1730
    // change places in the line below.
    const Score won(412, 131, 1730, 236);
    EXPECT_EQ(won.toString(), "412-1730-131-236-");
    const Score back(won.toString());
    EXPECT_EQ(back.challengeIndex, 412);
    EXPECT_EQ(back.score, 1730);
    EXPECT_EQ(back.moves, 131);
    EXPECT_EQ(back.time, 236);
    // A default record has -1 in its fields and counts as invalid; the setter returns such a
    // record when a challenge had no earlier result.
    EXPECT_FALSE(Score().isValid());
    EXPECT_EQ(Score().score, -1);
}

TEST(ScoreText, OnlyFourNumbersParse) {
    struct Case {
        const char* text;
        int index;
    };
    // Parsing is all or nothing: a line that fails leaves the index at -1. A leading '-' makes an
    // empty first piece, a trailing "\r" is an extra piece, and 99999999999 does not fit a 32-bit
    // int.
    for (const Case& c : {Case{"7-850-120-310-", 7},
                          {"7-850-120-310", 7},    // the last '-' lost
                          {"007-850-120-310-", 7}, // leading zeros are still numbers
                          {"!", -1},               // the first-save marker
                          {"", -1},
                          {"7-850-120-", -1},       // three numbers
                          {"7-850-120-310-5-", -1}, // five
                          {"x-y-z-w-", -1},         // not numbers; must not pass for challenge 0
                          {"7--120-310-", -1},      // an empty piece
                          {"7-850-12a-310-", -1},
                          {"-7-850-120-310-", -1},
                          {"7-850-120-310-\r", -1},
                          {"7-850-120-99999999999-", -1}}) {
        EXPECT_EQ(Score(c.text).challengeIndex, c.index) << '"' << c.text << '"';
    }
}

// Splitting is lenient where the record's parser is strict. Text without leading digits or an
// empty piece reads as 0 and "12b" as 12, so "x-y-z-w-" would give four zeros. A final separator
// adds no empty piece.
TEST(ScoreText, ExplodeReadsEveryPieceAsAStreamWould) {
    EXPECT_EQ(Score::explode("1-2-3-", '-'), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Score::explode("1-2-3", '-'), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Score::explode("a-12b-", '-'), (std::vector<int>{0, 12}));
    EXPECT_EQ(Score::explode("5,,6", ','), (std::vector<int>{5, 0, 6}));
    EXPECT_TRUE(Score::explode("", '-').empty());
}

using CompletedChallenges = daily_test::DailyFixture;

TEST_F(CompletedChallenges, TheBestResultOfAChallengeIsKeptAndThePreviousOneReturned) {
    // The arguments are index, score, moves and time, the order of the text and not that of the
    // Score constructor.
    Score previous = DailyChallengeManager::setCompletedChallenge(7, 850, 120, 310, false);
    EXPECT_FALSE(previous.isValid());
    EXPECT_EQ(read(kSave), "7-850-120-310-\n");

    previous = DailyChallengeManager::setCompletedChallenge(7, 900, 100, 200, false);
    EXPECT_EQ(previous.challengeIndex, 7);
    EXPECT_EQ(previous.score, 850);
    EXPECT_EQ(previous.moves, 120);
    EXPECT_EQ(previous.time, 310);
    EXPECT_EQ(read(kSave), "7-900-100-200-\n");

    // A tie or a lower score keeps the stored line with its moves and time.
    for (int score : {900, 400}) {
        previous = DailyChallengeManager::setCompletedChallenge(7, score, 50, 60, false);
        EXPECT_EQ(previous.score, 900);
        EXPECT_EQ(previous.moves, 100);
        EXPECT_EQ(read(kSave), "7-900-100-200-\n");
    }
    EXPECT_EQ(files(), std::vector<std::string>{kSave}); // no temporary or backup file left
}

TEST_F(CompletedChallenges, LinesStayInOrderOfFirstCompletionAndAreReplacedInPlace) {
    DailyChallengeManager::setCompletedChallenge(405, 1210, 150, 300, false);
    DailyChallengeManager::setCompletedChallenge(412, 1100, 140, 250, false);
    DailyChallengeManager::setCompletedChallenge(418, 990, 170, 412, false);
    // The better result for 412 takes over its old line between 405 and 418 instead of moving to
    // the end.
    DailyChallengeManager::setCompletedChallenge(412, 1730, 131, 236, false);
    EXPECT_EQ(read(kSave), "405-1210-150-300-\n412-1730-131-236-\n418-990-170-412-\n");
}

TEST_F(CompletedChallenges, DamagedLinesAreIgnoredByReadersAndDroppedAtTheNextSave) {
    // The last line has no line feed but is complete, so it counts as valid.
    write(kSave, "!\n405-1210-150-300-\ngarbage\n7-850-120-\n\nx-y-z-w-\n412-1730-131-236-");
    // The first cell is day 148 + 305 = 453 of 2017, which is challenge 453 - 48 = 405. The month
    // therefore covers 405 to 441, and a day past the end of its year is accepted.
    EXPECT_EQ(indices(DailyChallengeManager::getCompletedChallengeStats(kDay100 + 305, 2017)),
              (std::vector<int>{405, 412}));
    DailyChallengeManager::setCompletedChallenge(418, 990, 170, 412, false);
    EXPECT_EQ(read(kSave), "405-1210-150-300-\n412-1730-131-236-\n418-990-170-412-\n");
}

TEST_F(CompletedChallenges, AStaleBackupFromAnInterruptedSaveAddsNoLines) {
    write(kSave, "405-1210-150-300-\n412-1730-131-236-\n");
    // While the save file exists it is the one that counts. The old backup has to be overwritten,
    // since appending to it would list 405 twice.
    write(kBackup, "405-1210-150-300-\n"); // a partial copy: the save stopped while writing it
    DailyChallengeManager::setCompletedChallenge(418, 990, 170, 412, false);
    EXPECT_EQ(read(kSave), "405-1210-150-300-\n412-1730-131-236-\n418-990-170-412-\n");
    EXPECT_EQ(files(), std::vector<std::string>{kSave});
}

TEST_F(CompletedChallenges, AFinishedBackupWhoseSaveFileWasAlreadyRemovedIsTakenUp) {
    // The save stopped between removing the save file and renaming the backup over it.
    write(kBackup, "405-1210-150-300-\n412-1730-131-236-\n");
    // Readers look at the save file alone, so nothing is found until the next save takes up the
    // backup.
    EXPECT_TRUE(DailyChallengeManager::getCompletedChallengeStats(kDay100 + 305, 2017).empty());
    DailyChallengeManager::setCompletedChallenge(418, 990, 170, 412, false);
    EXPECT_EQ(read(kSave), "405-1210-150-300-\n412-1730-131-236-\n418-990-170-412-\n");
    EXPECT_EQ(files(), std::vector<std::string>{kSave});
}

TEST_F(CompletedChallenges, AChallengeListedTwiceIsReadTwiceAndKeepsItsBestLineAtTheNextSave) {
    write(kSave, "412-1000-1-1-\n405-1210-150-300-\n412-1730-131-236-\n");
    EXPECT_EQ(indices(DailyChallengeManager::getCompletedChallengeStats(kDay100 + 305, 2017)),
              (std::vector<int>{412, 405, 412}));
    // 1500 beats the first line for 412 but not the later one with 1730. The better line is the
    // previous result, and it moves up to where 412 first appeared.
    const Score previous = DailyChallengeManager::setCompletedChallenge(412, 1500, 90, 90, false);
    EXPECT_EQ(previous.score, 1730);
    EXPECT_EQ(read(kSave), "412-1730-131-236-\n405-1210-150-300-\n");
}

TEST_F(CompletedChallenges, AResultWithANegativeFieldIsNotWritten) {
    // Each record has exactly one negative field, so every field is checked by itself.
    for (const Score& bad : {Score(-1, 10, 10, 10), Score(3, -1, 10, 10), Score(3, 10, -1, 10),
                             Score(3, 10, 10, -1)}) {
        EXPECT_FALSE(DailyChallengeManager::setCompletedChallenge(bad.challengeIndex, bad.score,
                                                                  bad.moves, bad.time, false)
                         .isValid());
        // A rejected result does not even create the file.
        EXPECT_EQ(read(kSave), "<missing>");
    }
}

TEST_F(CompletedChallenges, ASaveFileThatCannotBeReadIsNotOverwritten) {
    // The superuser can read a file with mode 0, so the test would prove nothing there.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    write(kSave, "405-1210-150-300-\n");
    ASSERT_EQ(chmod(path(kSave).c_str(), 0), 0);
    // An unreadable file must not be taken for an empty one, or this save would replace the stored
    // 405 with 418 alone.
    DailyChallengeManager::setCompletedChallenge(418, 990, 170, 412, false);
    EXPECT_TRUE(DailyChallengeManager::getCompletedChallengeStats(kDay100 + 305, 2017).empty());
    // Makes the file readable again so that its contents can be checked.
    ASSERT_EQ(chmod(path(kSave).c_str(), 0644), 0);
    EXPECT_EQ(read(kSave), "405-1210-150-300-\n");
}

TEST_F(CompletedChallenges, AMonthHoldsTheThirtySevenChallengesFromItsFirstCellInFileOrder) {
    EXPECT_TRUE(DailyChallengeManager::getCompletedChallengeStats(kDay100, 2017).empty());
    // 99 and 137 lie just outside the 37 challenges from 100 to 136, and both ends of that range
    // are saved too. Saving out of order shows that the result follows the file and is not sorted.
    for (int index : {99, 136, 100, 137, 120})
        DailyChallengeManager::setCompletedChallenge(index, 500, 80, 90, false);
    const std::vector<Score> month =
        DailyChallengeManager::getCompletedChallengeStats(kDay100, 2017);
    EXPECT_EQ(indices(month), (std::vector<int>{136, 100, 120}));
    EXPECT_EQ(month[0].score, 500);
    EXPECT_EQ(month[0].moves, 80);
    EXPECT_EQ(month[0].time, 90);
    // The first cell given as a day outside its year: day -5 of 2018 is challenge 312.
    DailyChallengeManager::setCompletedChallenge(312, 500, 80, 90, false);
    // Day -5 of 2018 is -5 - 48 + 365 = 312 days after the base date. The earlier results lie
    // below 312, so just the new one is found.
    EXPECT_EQ(indices(DailyChallengeManager::getCompletedChallengeStats(-5, 2018)),
              (std::vector<int>{312}));
}

} // namespace
