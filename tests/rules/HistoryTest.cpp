// The worked examples of scoring and undo as tables of cases, on plain tables: each step applies
// a move or undoes one and gives the score after it; every undo must bring back the table exactly.
#include "RulesFixture.h"

#include "rules/History.h"
#include "rules/Rules.h"

using rules::History;
using rules::Move;
using rules::MoveKind;
using rules::Scoring;
using rules_test::table;

namespace {
// One line of a worked example. Only Apply reads the move; the score is what the test expects
// afterwards, except that SetScore puts it in place and ChangeDrawMode ignores it.
struct Step {
    enum Op { Apply, Undo, SetScore, ChangeDrawMode } op;
    Move move{};
    int score = 0; // after the step (SetScore: the score set)
};

Step apply(Move move, int score) {
    return {Step::Apply, move, score};
}
Step undo(int score) {
    return {Step::Undo, {}, score};
}
Step setScore(int score) {
    return {Step::SetScore, {}, score};
}
// The 0 is a filler: the test skips the score check after this step.
Step changeDrawMode() {
    return {Step::ChangeDrawMode, {}, 0};
}

struct ScoringCase {
    const char* name;
    const char* table;
    int score;
    int drawCount; // the draw mode at the start; a ChangeDrawMode step switches it
    std::vector<Step> steps;
};

// These two stand above kScoringCases because the cases copy them, and objects at namespace scope
// in one file are initialised in the order they are defined.
const Move kRecycle = Move::recycle();
const Move kDraw1 = Move::draw(1);

// Tables are written as stock, waste, seven columns, four foundations; lower case marks a
// face-down card. A charge takes no more than the score holds, and undo returns what was really
// taken: a foundation card brought back costs 15, so 10 falls to 0 and undo gives 10. A recycle
// costs 100 when drawing one, so 150 goes to 50, then to 0 with a charge of 50. When drawing
// three, the first three recycles are free and the fourth costs 25: 100 becomes 75. Once voided, a
// charge is not returned, though the undo still lowers the recycle count.
const ScoringCase kScoringCases[] = {
    {"FoundationToColumnAtTenTakesTenAndGivesBackTen",
     "- - 2S - - - - - - AH - - -",
     10,
     1,
     {apply(Move::of(MoveKind::FoundationToColumn, 0, 0), 0), undo(10)}},
    {"TwoFoundationToColumnChargesComeBackNewestFirst",
     "- - 3S 3C - - - - - AH2H AD2D - -",
     40,
     1,
     {apply(Move::of(MoveKind::FoundationToColumn, 0, 0), 25),
      apply(Move::of(MoveKind::FoundationToColumn, 1, 1), 10), undo(25), undo(40)}},
    {"WasteToFoundationAtThree",
     "- AH - - - - - - - - - - -",
     3,
     1,
     {apply(Move::of(MoveKind::WasteToFoundation, 0, 0), 13), undo(3)}},
    {"WasteToColumnUndoneAtTwoStopsAtZero",
     "- 9H TS - - - - - - - - - -",
     0,
     1,
     {apply(Move::of(MoveKind::WasteToColumn, 0, 0), 5), setScore(2), undo(0)}},
    {"ColumnToFoundationTurningACard",
     "- - - ksAS - - - - - - - - -",
     0,
     1,
     {apply(Move::of(MoveKind::ColumnToFoundation, 1, 0), 15), undo(0)}},
    {"ARunThatTurnsACardUpAndBack",
     "- - - - kc9H8S7H - - TS - - - - -",
     0,
     1,
     {apply(Move::of(MoveKind::ColumnToColumn, 2, 5, 3), 5), undo(0)}},
    {"AMoveExposingAFaceUpCardTurnsNothing",
     "- - - - 9H8S - - 9D - - - - -",
     7,
     1,
     {apply(Move::of(MoveKind::ColumnToColumn, 2, 5, 1), 7), undo(7)}},
    {"AceBetweenFoundationsAndStockTurnsAreFree",
     "AS2H - - - - - - - - AD - - -",
     4,
     1,
     {apply(Move::of(MoveKind::FoundationToFoundation, 0, 3), 4), apply(kDraw1, 4),
      apply(Move::draw(1), 4), undo(4), undo(4), undo(4)}},
    {"DrawOneRecyclesChargeAHundredAndRefundIt",
     "- 5H - - - - - - - - - - -",
     150,
     1,
     {apply(kRecycle, 50), apply(kDraw1, 50), apply(kRecycle, 0), undo(50), undo(50), undo(150)}},
    {"DrawThreeRecyclesAreFreeThreeTimes",
     "- 5H - - - - - - - - - - -",
     20,
     3,
     {apply(kRecycle, 20), apply(kDraw1, 20), apply(kRecycle, 20), apply(kDraw1, 20),
      apply(kRecycle, 20), apply(kDraw1, 20), apply(kRecycle, 0), undo(20),
      apply(kRecycle, 0) /* again the fourth */, undo(20), undo(20), undo(20)}},
    {"AChangeOfDrawModeVoidsEarlierRefunds",
     "- 5H - - - - - - - - - - -",
     150,
     1,
     {apply(kRecycle, 50), changeDrawMode(), undo(50)}},
    {"RecyclesAfterTheChangeAreRefundedAgain",
     "- 5H - - - - - - - - - - -",
     300,
     1,
     {apply(kRecycle, 200), changeDrawMode(), changeDrawMode(), apply(kDraw1, 200),
      apply(kRecycle, 100), undo(200), undo(200), undo(200)}},
    {"DrawThreeBeyondTheAllowanceAfterAChange",
     "- 5H - - - - - - - - - - -",
     100,
     3,
     {apply(kRecycle, 100), apply(kDraw1, 100), apply(kRecycle, 100), apply(kDraw1, 100),
      apply(kRecycle, 100), apply(kDraw1, 100), apply(kRecycle, 75), changeDrawMode(),
      changeDrawMode(), undo(75) /* its charge was voided */,
      apply(kRecycle, 50) /* the allowance count came down: the fourth again */}},
};

// Runs the same test body once for each row of kScoringCases.
class WorkedScoring : public testing::TestWithParam<ScoringCase> {};
} // namespace

TEST_P(WorkedScoring, ScoresEachStepAndUndoRestoresTheTable) {
    const ScoringCase& c = GetParam();
    History history(table(c.table));
    // The starting score is set directly, so a case can begin just above or below the size of a
    // charge without playing up to it.
    history.scoring().setScore(c.score);
    int drawCount = c.drawCount;
    std::vector<rules::Table> before; // the table before each kept move
    for (size_t k = 0; k < c.steps.size(); ++k) {
        const Step& step = c.steps[k];
        switch (step.op) {
        case Step::Apply: {
            // Copied before the move, since apply changes the history's own table, and pushed only
            // once the move has succeeded, so that the stack matches the moves that can be undone.
            rules::Table was = history.table();
            ASSERT_TRUE(history.apply(step.move, drawCount)) << "step " << k;
            before.push_back(was);
            break;
        }
        case Step::Undo:
            ASSERT_TRUE(history.undo(drawCount == 3)) << "step " << k;
            // Calling back() on an empty vector is undefined, so a case with one undo too many
            // must stop here.
            ASSERT_FALSE(before.empty());
            EXPECT_EQ(history.table(), before.back()) << "step " << k;
            before.pop_back();
            break;
        // Setting the score is no move and leaves nothing to undo. In the case that sets 2 after a
        // gain of 5, the next undo takes the 5 from 2 and stops at 0.
        case Step::SetScore:
            history.scoring().setScore(step.score);
            break;
        case Step::ChangeDrawMode:
            drawCount = drawCount == 1 ? 3 : 1;
            // The switch of mode and the voiding go together: recycles already made lose their
            // refunds, while later ones can earn new ones.
            history.voidRecycleRefunds();
            // Goes on with the next step of the loop, past the score check, because this step
            // carries no expected score.
            continue;
        }
        EXPECT_EQ(history.scoring().score(), step.score) << "step " << k;
    }
}

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(History, WorkedScoring, testing::ValuesIn(kScoringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(History, MovesRecordTheirFacts) {
    History history(table("- 5H - ks9H8S TS 3S - - - AH2H - - -"));
    history.scoring().setScore(20);
    // Takes 9H and 8S onto TS and uncovers the king, which turns up for 5 points: 20 becomes 25.
    std::optional<Move> run = history.apply(Move::of(MoveKind::ColumnToColumn, 1, 2, 2), 1);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->turnedUp);
    EXPECT_EQ(run->charge, 0);
    // 2H goes back onto 3S. The score of 25 covers the full 15, so charge and refund agree and 10
    // is left.
    std::optional<Move> back = history.apply(Move::of(MoveKind::FoundationToColumn, 0, 3), 1);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->turnedUp);
    EXPECT_EQ(back->charge, 15);
    EXPECT_EQ(back->refund, 15);
    // Drawing one, this would cost 100, but only 10 is left, so 10 is the charge recorded. The
    // count is the one waste card turned over.
    std::optional<Move> recycle = history.apply(Move::recycle(), 1);
    ASSERT_TRUE(recycle);
    EXPECT_EQ(recycle->count, 1);
    EXPECT_EQ(recycle->charge, 10);
    EXPECT_EQ(history.moves().size(), 3u);
    history.voidRecycleRefunds();
    EXPECT_EQ(history.moves().back().refund, 0);
    EXPECT_EQ(history.moves()[1].refund, 15); // only recycles are voided
}

TEST(History, AnIllegalMoveChangesNothing) {
    rules::Table start = table("- 5H TH - - - - - - - - - -");
    History history(start);
    // 5H cannot go on a ten, and the stock has no card to draw. Neither refusal may leave a move
    // behind, so the undo below finds nothing.
    EXPECT_FALSE(history.apply(Move::of(MoveKind::WasteToColumn, 0, 0), 1));
    EXPECT_FALSE(history.apply(Move::draw(1), 1));
    EXPECT_EQ(history.table(), start);
    EXPECT_TRUE(history.moves().empty());
    EXPECT_FALSE(history.undo(false));
}

TEST(History, UndoOfADrawOfThreeRestoresTheFanAndTheNextDraw) {
    // Stock: the last card is turned first.
    History history(table("2C3C4C5C6C7C 8D9DTDJD - - - - - - - - - - -"));
    rules::Table start = history.table();
    // Turns 7C, 6C and 5C in that order, which leaves 5C on top. The waste then holds seven cards:
    // three shown and four under them.
    ASSERT_TRUE(history.apply(Move::draw(3), 3));
    EXPECT_EQ(history.table().waste.back(), (rules::Card{FIVE, CLUBS}));
    EXPECT_EQ(history.table().discardedCount(), 4u);
    ASSERT_TRUE(history.undo(true));
    EXPECT_EQ(history.table(), start);
    // The waste is back to 8D 9D TD JD, and its last three are the ones shown.
    std::vector<rules::Card> fan(start.shownWaste().begin(), start.shownWaste().end());
    EXPECT_EQ(fan, (std::vector<rules::Card>{{NINE, DIAMONDS}, {TEN, DIAMONDS}, {JACK, DIAMONDS}}));
    // Drawing again must give the same three cards, which shows that the undo put them back on the
    // stock in their old order.
    ASSERT_TRUE(history.apply(Move::draw(3), 3));
    EXPECT_EQ(history.table().waste.back(), (rules::Card{FIVE, CLUBS}));
}

TEST(History, ARecycleTurnsTheWasteOverAndItsUndoTurnsItBack) {
    History history(table("- 2C3C4C5C - - - - - - - - - - -"));
    rules::Table start = history.table();
    // The waste is reversed into the stock: 2C, at the bottom of the waste, ends at the back,
    // where the next draw takes it.
    ASSERT_TRUE(history.apply(Move::recycle(), 3));
    EXPECT_TRUE(history.table().waste.empty());
    EXPECT_EQ(history.table().stock.back(), (rules::Card{TWO, CLUBS})); // the oldest comes first
    ASSERT_TRUE(history.apply(Move::draw(1), 3));
    EXPECT_EQ(history.table().waste.back(), (rules::Card{TWO, CLUBS}));
    // The first undo takes back the draw and the second the recycle; newest first is the only
    // order that fits the table.
    ASSERT_TRUE(history.undo(true));
    ASSERT_TRUE(history.undo(true));
    EXPECT_EQ(history.table(), start);
}

// The results fit ten points for each point of score above the seconds, with a floor at 0: (95 -
// 75) * 10 = 200 and (500 - 10) * 10 = 4900, while 60 against 75 gives 0 and not -150.
TEST(Scoring, EndScore) {
    struct Case {
        int score, seconds, end;
    } cases[] = {{95, 75, 200}, {60, 75, 0}, {0, 0, 0}, {75, 75, 0}, {500, 10, 4900}};
    for (const Case& c : cases)
        EXPECT_EQ(Scoring::endScore(c.score, c.seconds), c.end) << c.score << " " << c.seconds;
}
