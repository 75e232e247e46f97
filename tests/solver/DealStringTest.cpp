// Reading deal strings in layout and deck order, rejecting bad ones, and the solve command.
#include "ReplayBoard.h"

#include "solver/Deal.h"
#include "solver/RandomDeal.h"
#include "solver/SolveCommand.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using solver::Deal;

// A string whose pair k is the k-th card of the fresh deck order (AS 2S .. KS AH .. KD).
std::string deckString() {
    std::string text;
    for (int id = 0; id < 52; ++id) text += Deal::cardCode(static_cast<solver::CardId>(id));
    return text;
}

// Two characters make one card, so pair 5 begins at character 10.
std::string pair(const std::string& text, int k) { return text.substr(2 * k, 2); }

// Column j begins at pair j(j+1)/2, so column 6 covers pairs 21 to 27. Columns are stored from the
// bottom up while the text lists them from the top down, which is why pair 21 is found at index 6.
TEST(DealString, LayoutOrderPlacesColumnsTopFirstThenTheStock) {
    const std::string text = deckString();
    const auto deal = Deal::fromLayoutOrder(text, nullptr);
    ASSERT_TRUE(deal);
    EXPECT_EQ(Deal::cardCode(deal->columns[0][0]), pair(text, 0));
    // Column 1: pair 1 is the face-up top card, pair 2 the bottom card.
    EXPECT_EQ(Deal::cardCode(deal->columns[1][1]), pair(text, 1));
    EXPECT_EQ(Deal::cardCode(deal->columns[1][0]), pair(text, 2));
    EXPECT_EQ(Deal::cardCode(deal->columns[6][6]), pair(text, 21));
    EXPECT_EQ(Deal::cardCode(deal->columns[6][0]), pair(text, 27));
    // Index 0 of this stock is turned first, the reverse of a pile whose back is turned first.
    EXPECT_EQ(Deal::cardCode(deal->stock[0]), pair(text, 28));
    EXPECT_EQ(Deal::cardCode(deal->stock[23]), pair(text, 51));
    EXPECT_EQ(deal->toLayoutOrder(), text);
}

// Cards are taken from pair 51 downwards and each column is filled from its bottom: column 1 gets
// 50 and then 49, column 6 gets 30 down to 24. The 24 pairs left over form the stock, again read
// from the end.
TEST(DealString, DeckOrderDealsFromTheEndOfTheList) {
    const std::string text = deckString();
    const auto deal = Deal::fromDeckOrder(text, nullptr);
    ASSERT_TRUE(deal);
    EXPECT_EQ(Deal::cardCode(deal->columns[0][0]), pair(text, 51));
    EXPECT_EQ(Deal::cardCode(deal->columns[1][0]), pair(text, 50));
    EXPECT_EQ(Deal::cardCode(deal->columns[1][1]), pair(text, 49));
    EXPECT_EQ(Deal::cardCode(deal->columns[6][0]), pair(text, 30));
    EXPECT_EQ(Deal::cardCode(deal->columns[6][6]), pair(text, 24));
    EXPECT_EQ(Deal::cardCode(deal->stock[0]), pair(text, 23)); // turned first
    EXPECT_EQ(Deal::cardCode(deal->stock[23]), pair(text, 0));
    EXPECT_EQ(deal->toDeckOrder(), text);
    // The same deal written in layout order reads back to the same piles.
    const auto again = Deal::fromLayoutOrder(deal->toLayoutOrder(), nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->columns, deal->columns);
    EXPECT_EQ(again->stock, deal->stock);
}

TEST(DealString, AgreesWithTheGamesReadingProcedure) {
    for (std::uint64_t i = 0; i < 20; ++i) {
        // The arguments are fixed, so the same twenty deals are compared on every run.
        const std::string text = solver::RandomDeal::make(7, i).toLayoutOrder();
        const auto deal = Deal::fromLayoutOrder(text, nullptr);
        const auto board = ReplayBoard::fromLayoutString(text);
        ASSERT_TRUE(deal && board);
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(board->getColumn(c).size(), deal->columns[c].size());
            for (std::size_t k = 0; k < deal->columns[c].size(); ++k) {
                const auto& got = board->getColumn(c)[k];
                // Ranks start at 1 and the text at 0, so rank 10 picks the character at index 9,
                // the T.
                EXPECT_EQ(std::string({"A23456789TJQK"[got.rank - 1], got.suit}),
                          Deal::cardCode(deal->columns[c][k]));
            }
        }
        const auto& stock = board->getStock(); // the last card is turned first
        for (int k = 0; k < 24; ++k) {
            // The two stocks run in opposite directions: the first card turned is index 23 on the
            // board and index 0 in the deal.
            const auto& got = stock[23 - k];
            EXPECT_EQ(std::string({"A23456789TJQK"[got.rank - 1], got.suit}), Deal::cardCode(deal->stock[k]));
        }
    }
}

TEST(DealString, RejectsMalformedStrings) {
    const std::string good = deckString();
    struct Case {
        std::string text;
        std::string messagePart;
    };
    std::string lower = good;
    lower[0] = 'a';
    lower[1] = 's';
    std::string unknown = good;
    // Characters 10 and 11 are the whole of pair 5, so the message must name the place where the
    // bad code begins.
    unknown[10] = '1';
    unknown[11] = 'X';
    std::string duplicate = good;
    // Overwrites pair 1, the two of spades. The length and all codes stay valid, and only the
    // repeated ace is left to refuse.
    duplicate.replace(2, 2, "AS");
    const std::vector<Case> cases = {
        {good.substr(0, 102), "expected 104 characters, got 102"},
        {good + "AS", "got 106"},
        {"", "got 0"},
        {lower, "unknown card code 'as'"},
        {unknown, "'1X' at character 10"},
        {duplicate, "AS appears twice"},
    };
    for (const auto& c : cases) {
        // Both readers must refuse the same texts with the same message, whatever the order of the
        // cards.
        for (bool layout : {true, false}) {
            std::string error;
            const auto deal = layout ? Deal::fromLayoutOrder(c.text, &error) : Deal::fromDeckOrder(c.text, &error);
            EXPECT_FALSE(deal) << c.text;
            EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
            // The error has to fit on one line, as the solve command's tests expect of its error
            // output.
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

struct CommandRun {
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;
};

// Runs the solve command in this process and collects what it prints. The arguments are taken by
// value because argv needs writable characters; the pointers stay valid as long as args is not
// changed. There is no program name in front, so an empty list means an argument count of zero.
CommandRun runSolve(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Capturing has to begin before the command runs and end through the matching Get calls below;
    // a stream left captured would make the next capture abort.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandRun run;
    run.status = solver::runSolveCommand(static_cast<int>(argv.size()), argv.data());
    std::istringstream out(testing::internal::GetCapturedStdout());
    run.errors = testing::internal::GetCapturedStderr();
    for (std::string line; std::getline(out, line);) run.lines.push_back(line);
    return run;
}

TEST(SolveCommand, BadInputExitsWithTwoAndOneLine) {
    const std::string deal = solver::RandomDeal::make(1, 0).toLayoutOrder();
    // The cases cover no deal, a draw mode other than 1 or 3, options without a value, zero or
    // unreadable numbers, an unknown option, two deals, and a deal cut to 50 cards.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--draw", "2", deal},
        {"--draw"},
        {"--budget", "0", deal},
        {"--budget", "x", deal},
        {"--threads", "0", deal},
        {"--threads"},
        {"--fast", deal},
        {deal, deal},
        {deal.substr(0, 100)},
    };
    for (const auto& args : cases) {
        const auto run = runSolve(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty());
        // Needed for the next check: with empty text both find and size() - 1 give the largest
        // size value, and the comparison would hold.
        ASSERT_FALSE(run.errors.empty());
        // The first newline is also the last character, so there is exactly one finished line.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

TEST(SolveCommand, PrintsVerdictFiguresAndAReplayableSolution) {
    int solvedRuns = 0;
    // Deals of the series that take under a hundred nodes in both modes: a search of hundreds
    // of thousands would outlast any budget in the unoptimised sanitizer build.
    for (std::uint64_t i : {2, 3, 5, 6}) {
        const Deal deal = solver::RandomDeal::make(11, i);
        for (const char* draw : {"1", "3"}) {
            // One thread searches node for node alike in both orders, and the budget is far above
            // what these deals need, so a loaded machine changes no verdict.
            const auto layout =
                runSolve({"--draw", draw, "--threads", "1", "--budget", "30", deal.toLayoutOrder()});
            const auto deck = runSolve({"--deck-order", "--draw", draw, "--threads", "1", "--budget",
                                        "30", deal.toDeckOrder()});
            ASSERT_EQ(layout.status, 0);
            ASSERT_GE(layout.lines.size(), 2u);
            const std::string verdict = layout.lines[0];
            EXPECT_TRUE(verdict == "solvable" || verdict == "unsolvable" || verdict == "undecided");
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(layout.lines[1].rfind(std::string("draw ") + draw + " nodes ", 0), 0u) << layout.lines[1];
            // Drops the second line, whose figures may differ between two runs of the same search;
            // the verdict and the moves must be equal. It works on a copy, so the figures line
            // stays in the originals.
            auto withoutFigures = [](std::vector<std::string> lines) {
                if (lines.size() > 1) lines.erase(lines.begin() + 1);
                return lines;
            };
            EXPECT_EQ(withoutFigures(deck.lines), withoutFigures(layout.lines))
                << "deck order and layout order of one deal";
            // Without a solution there is nothing after the verdict and the figures, and nothing
            // to replay.
            if (verdict != "solvable") {
                EXPECT_EQ(layout.lines.size(), 2u);
                continue;
            }
            ++solvedRuns;
            auto board = ReplayBoard::fromLayoutString(deal.toLayoutOrder());
            ASSERT_TRUE(board);
            // Moves start at the third line, one per line. The digit character minus '0' gives the
            // draw count as a number, 3 for "3".
            for (std::size_t k = 2; k < layout.lines.size(); ++k) {
                std::string why;
                ASSERT_TRUE(board->play(layout.lines[k], *draw - '0', &why)) << why;
            }
            EXPECT_TRUE(board->isWon());
        }
    }
    // The verdict check above accepts any of the three words; this count is what demands a
    // solution in each run, and it must change along with the list of deals.
    EXPECT_EQ(solvedRuns, 8); // each of the four deals is won in both modes
}

} // namespace
