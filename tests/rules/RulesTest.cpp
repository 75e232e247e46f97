// The placement rules, where a tap sends a card, the automatic finish and the win, on plain tables.
#include "RulesFixture.h"

#include "rules/Rules.h"

#include <optional>
#include <vector>

using rules::Move;
using rules::MoveKind;
using rules::Rules;
using rules::Source;
using rules_test::table;

namespace {
// A tap names only where the card lies; the expected move also tells which pile was chosen and how
// many cards go along.
struct TapCase {
    const char* name;
    const char* table;
    // For a column, the numbers are the column and the card's position from its bottom, starting
    // at 0. In kd9H8S, {Column, 0, 1} is the 9H, and 8S on top of it makes a run of two.
    Source source;
    // Empty when the tap should move nothing.
    std::optional<Move> expected;
};

// Field order of the text form: stock, waste, columns 0..6, foundations 0..3.
const TapCase kTapCases[] = {
    {"AnAceGoesToTheFirstEmptyFoundation",
     "- AH - - - - - - - - - - -",
     {Source::Pile::Waste},
     Move::of(MoveKind::WasteToFoundation, 0, 0)},
    {"FoundationsComeBeforeColumns",
     "- 2H 3S - - - - - - - - AH -",
     {Source::Pile::Waste},
     Move::of(MoveKind::WasteToFoundation, 0, 2)},
    {"ThenTheFirstColumnThatTakesIt",
     "- 9H TH - TS TC - - - - - - -",
     {Source::Pile::Waste},
     Move::of(MoveKind::WasteToColumn, 0, 2)},
    {"AKingGoesToTheFirstEmptyColumnButItsOwn",
     "- - KS - - - - - - - - - -",
     {Source::Pile::Column, 0, 0},
     Move::of(MoveKind::ColumnToColumn, 0, 1, 1)},
    {"AColumnTopCardGoesHomeFirst",
     "- - 9H AS TS - - - - - - - -",
     {Source::Pile::Column, 1, 0},
     Move::of(MoveKind::ColumnToFoundation, 1, 0)},
    {"ARunGoesOnlyToColumns",
     "- - AH2S - - - - - - - - - -",
     {Source::Pile::Column, 0, 0},
     std::nullopt},
    {"ARunOfTwoMoves",
     "- - kd9H8S TS - - - - - - - - -",
     {Source::Pile::Column, 0, 1},
     Move::of(MoveKind::ColumnToColumn, 0, 1, 2)},
    {"AFaceDownCardIsNoSource",
     "- - ah2S 3H - - - - - - - - -",
     {Source::Pile::Column, 0, 0},
     std::nullopt},
    {"AnAceOnAFoundationMovesToAnEarlierEmptyOne",
     "- - - - - - - - - - - AD -",
     {Source::Pile::Foundation, 2},
     Move::of(MoveKind::FoundationToFoundation, 2, 0)},
    {"AFoundationCardBackOntoAColumn",
     "- - 3S - - - - - - AH2H - - -",
     {Source::Pile::Foundation, 0},
     Move::of(MoveKind::FoundationToColumn, 0, 0)},
    {"NothingTakesIt", "- 5H 7S - - - - - - - - - -", {Source::Pile::Waste}, std::nullopt},
    {"AnEmptyWasteGivesNothing", "AS - - - - - - - - - - - -", {Source::Pile::Waste}, std::nullopt},
    {"AColumnNeverTakesOnAFaceDownTop",
     "- 9H ts - - - - - - - - - -",
     {Source::Pile::Waste},
     std::nullopt},
};

// Gives each row of kTapCases a test of its own, so one failing row does not hide the others.
class TapOrder : public testing::TestWithParam<TapCase> {};
} // namespace

TEST_P(TapOrder, SendsTheCardToTheFirstPileThatTakesIt) {
    const TapCase& c = GetParam();
    std::optional<Move> move = Rules::tapMove(table(c.table), c.source);
    // Both must hold a move or both be empty. Stopping here on a difference keeps the comparison
    // below from reading an expected move that is not there.
    ASSERT_EQ(move.has_value(), c.expected.has_value()) << (move ? toString(*move) : "none");
    if (move) {
        EXPECT_TRUE(move->sameAs(*c.expected)) << toString(*move);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, TapOrder, testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// A column of one card, face up or down, or none: an empty column.
rules::Column columnOf(std::optional<rules::Card> top, bool faceUp = true) {
    rules::Column column;
    if (top) column.cards = {*top};
    // The count of face-down cards stays 0 without a card, whatever faceUp says, since a column
    // cannot have more cards face down than it holds.
    column.faceDown = top && !faceUp ? 1 : 0;
    return column;
}
} // namespace

TEST(Rules, AColumnTakesOneLowerOfTheOtherColourOrAKingWhenEmpty) {
    // The refused rows mostly break one condition at a time: the colour, the distance, the
    // direction or the face-down top. The last row checks that ranks do not wrap round from ace to
    // king.
    const struct {
        const char* name;
        rules::Column column;
        rules::Card first;
        bool accepted;
    } cases[] = {
        {"red 7 on black 8", columnOf(rules::Card{EIGHT, SPADES}), {SEVEN, HEARTS}, true},
        {"black 7 on red 8", columnOf(rules::Card{EIGHT, DIAMONDS}), {SEVEN, CLUBS}, true},
        {"same colour", columnOf(rules::Card{EIGHT, SPADES}), {SEVEN, CLUBS}, false},
        {"two lower", columnOf(rules::Card{NINE, SPADES}), {SEVEN, HEARTS}, false},
        {"one higher", columnOf(rules::Card{SIX, SPADES}), {SEVEN, HEARTS}, false},
        {"face-down top", columnOf(rules::Card{EIGHT, SPADES}, false), {SEVEN, HEARTS}, false},
        {"king on empty", columnOf(std::nullopt), {KING, HEARTS}, true},
        {"queen on empty", columnOf(std::nullopt), {QUEEN, SPADES}, false},
        {"ace on a two", columnOf(rules::Card{TWO, CLUBS}), {ACE, DIAMONDS}, true},
        {"king on an ace", columnOf(rules::Card{ACE, CLUBS}), {KING, DIAMONDS}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::acceptsOnColumn(c.column, c.first), c.accepted) << c.name;
}

TEST(Rules, AFoundationTakesTheNextOfItsSuitOrAnAceWhenEmpty) {
    for (CardTypes suit : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        // An empty foundation belongs to no suit yet, so an ace of any suit may open it and no
        // other card may.
        EXPECT_TRUE(Rules::acceptsOnFoundation({}, {ACE, suit}));
        for (int v = TWO; v <= KING; ++v)
            EXPECT_FALSE(Rules::acceptsOnFoundation({}, {CardValues(v), suit}));
    }
    // With ace to five of hearts in place, all 52 cards are tried and 6H alone may be accepted.
    // That also rules out a card already there and the six of another suit.
    const std::vector<rules::Card> upToFiveOfHearts{
        {ACE, HEARTS}, {TWO, HEARTS}, {THREE, HEARTS}, {FOUR, HEARTS}, {FIVE, HEARTS}};
    for (CardTypes suit : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        for (int v = ACE; v <= KING; ++v) {
            const bool expected = suit == HEARTS && v == SIX;
            EXPECT_EQ(Rules::acceptsOnFoundation(upToFiveOfHearts, {CardValues(v), suit}), expected)
                << v << " of suit " << suit;
        }
    }
}

TEST(Rules, IllegalMovesAreRefused) {
    // Two cards in the stock, an empty waste, a face-down king under 9H and 8S in column 0, and TS
    // alone in column 1. The moves below are judged against this one table, which isLegal does not
    // change.
    rules::Table t = table("AS2S - kh9H8S TS - - - - - - - - -");
    EXPECT_TRUE(Rules::isLegal(t, Move::draw(1)));
    EXPECT_TRUE(Rules::isLegal(t, Move::draw(2))); // what is left of a draw of three
    // The stock holds two cards, so a draw of three is refused outright and not cut down to two.
    EXPECT_FALSE(Rules::isLegal(t, Move::draw(3)));
    EXPECT_FALSE(Rules::isLegal(t, Move::recycle())); // the stock is not empty
    EXPECT_FALSE(
        Rules::isLegal(t, Move::of(MoveKind::ColumnToColumn, 0, 1, 3))); // a face-down card
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::ColumnToColumn, 0, 1, 1))); // 8S on TS
    // The run is judged by its lowest card: 9H fits on TS, though 8S alone, tried just above, does
    // not.
    EXPECT_TRUE(Rules::isLegal(t, Move::of(MoveKind::ColumnToColumn, 0, 1, 2)));
    // A column is no target for its own cards, and the next line names column 7 when the last one
    // is 6.
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::ColumnToColumn, 0, 0, 2)));
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::ColumnToColumn, 0, 7, 2)));
    // Nothing lies in the waste, and on the next line nothing on foundation 0, so there is no card
    // to move.
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::WasteToColumn, 0, 2)));
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::FoundationToColumn, 0, 2)));
    // A foundation takes one card at a time, so a count of two is refused.
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::ColumnToFoundation, 0, 0, 2)));
    // An index below the first column must give a plain refusal, so the range has to be checked
    // before the column is read.
    EXPECT_FALSE(Rules::isLegal(t, Move::of(MoveKind::ColumnToFoundation, -1, 0)));
}

TEST(Rules, TheAutomaticFinishNeedsAnOpenTableAndTakesColumnsInOrder) {
    // One thing at a time keeps the table closed: a card in the stock, then one in the waste, then
    // a face-down card in a column.
    EXPECT_FALSE(Rules::canAutoComplete(table("AS - - - - - - - - - - - -")));
    EXPECT_FALSE(Rules::canAutoComplete(table("- AS - - - - - - - - - - -")));
    EXPECT_FALSE(Rules::canAutoComplete(table("- - as2S - - - - - - - - - -")));
    rules::Table open = table("- - 2H AH - AS - - - - - - -");
    EXPECT_TRUE(Rules::canAutoComplete(open));
    // Column 0 comes first, but 2H has no ace to go on, so the step is AH from column 1 to
    // foundation 0. AS could go too, but it waits in column 3.
    std::optional<Move> step = Rules::autoCompleteMove(open);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->sameAs(Move::of(MoveKind::ColumnToFoundation, 1, 0)));
    // An open table does not promise a step: 2H is the only card here, and no foundation can take
    // it.
    EXPECT_FALSE(Rules::autoCompleteMove(table("- - 2H - - - - - - - - - -")));
}

TEST(Rules, AGameIsWonWithThirteenCardsOnEveryFoundation) {
    // Builds the text of four full suits, ace to king, at two characters a card: 26 characters
    // each.
    std::string all[4];
    const char* suits = "SHCD";
    for (int s = 0; s < 4; ++s)
        for (char v : std::string("A23456789TJQK"))
            all[s] += std::string{v, suits[s]};
    std::string won = "- - - - - - - - - " + all[0] + " " + all[1] + " " + all[2] + " " + all[3];
    EXPECT_TRUE(Rules::isWon(table(won.c_str())));
    // Cutting the last suit to 24 characters drops KD, which is put in column 0 instead. The deck
    // is still whole, and one card short of home must not count as won.
    std::string almost =
        "- - KD - - - - - - " + all[0] + " " + all[1] + " " + all[2] + " " + all[3].substr(0, 24);
    EXPECT_FALSE(Rules::isWon(table(almost.c_str())));
}
