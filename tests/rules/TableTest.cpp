// Card codes, the table's text form, the deal and the shown waste, on plain data.
#include "rules/Table.h"
#include "rules/DealString.h"

#include <gtest/gtest.h>

using rules::Card;
using rules::Table;

namespace {
// Builds the 52 cards in one fixed order, ace to king of spades, hearts, clubs and then diamonds,
// as known input for the tests. Because that order is also the card index, an expected card
// follows from its position: 23 is 13 + 10, the jack of hearts. The tests go from single card
// codes to a dealt table, its printed and parsed text, the shown part of the waste and the deal
// string. Piles are vectors whose back is the top card or the next one turned.
std::vector<Card> orderedDeck() {
    std::vector<Card> deck;
    for (CardTypes suit : {SPADES, HEARTS, CLUBS, DIAMONDS})
        for (int value = ACE; value <= KING; ++value)
            deck.push_back({CardValues(value), suit});
    return deck;
}
} // namespace

TEST(CardCode, EveryCardRoundTripsThroughItsCode) {
    std::vector<Card> deck = orderedDeck();
    for (size_t k = 0; k < deck.size(); ++k) {
        std::optional<Card> back = Card::parse(deck[k].code());
        // Stops the test here on failure, since dereferencing an empty optional two lines down
        // would be undefined.
        ASSERT_TRUE(back) << deck[k].code();
        EXPECT_EQ(*back, deck[k]);
        // The index is 13 times the suit's place plus the value's place, so the ten of hearts is
        // 13 + 9 = 22.
        EXPECT_EQ(deck[k].index(), int(k));
    }
    EXPECT_EQ((Card{TEN, HEARTS}.code()), "TH");
    EXPECT_EQ((Card{ACE, SPADES}.color()), BLACK);
    EXPECT_EQ((Card{KING, DIAMONDS}.color()), RED);
}

TEST(CardCode, LenientAndStrictReadings) {
    struct Case {
        const char* code;
        Card lenient;
        bool strict;
    } cases[] = {{"QC", {QUEEN, CLUBS}, true},  {"2S", {TWO, SPADES}, true},
                 {"1X", {ACE, SPADES}, false},  {"as", {ACE, SPADES}, false},
                 {"TD", {TEN, DIAMONDS}, true}, {"0H", {ACE, HEARTS}, false}};
    for (const Case& c : cases) {
        // The lenient reading falls back part by part: in 1X both characters are unknown and give
        // ace and spades, while 0H keeps its suit and becomes the ace of hearts. Lower case counts
        // as unknown too.
        EXPECT_EQ(Card::fromChars(c.code[0], c.code[1]), c.lenient) << c.code;
        EXPECT_EQ(Card::parse(c.code).has_value(), c.strict) << c.code;
    }
    EXPECT_FALSE(Card::parse("A"));
    EXPECT_FALSE(Card::parse("ASX"));
}

TEST(Table, TheDealLaysOneToSevenCardsTopFaceUpFromTheEndOfTheStock) {
    Table table = Table::deal(orderedDeck());
    // Column 0 takes the last card (king of diamonds), column 1 the next two, and so on.
    EXPECT_EQ(table.columns[0].cards, (std::vector<Card>{{KING, DIAMONDS}}));
    // Positions 50 and 49 of the deck, in the order they were taken: the front is the bottom card
    // and the back is the face-up top.
    EXPECT_EQ(table.columns[1].cards, (std::vector<Card>{{QUEEN, DIAMONDS}, {JACK, DIAMONDS}}));
    for (int k = 0; k < Table::kColumns; ++k) {
        EXPECT_EQ(table.columns[size_t(k)].cards.size(), size_t(k + 1));
        EXPECT_EQ(table.columns[size_t(k)].faceDown, k);
    }
    // The columns take 1 + 2 + ... + 7 = 28 cards, positions 51 down to 24, which leaves positions
    // 0 to 23.
    EXPECT_EQ(table.stock.size(), 24u);
    EXPECT_EQ(table.stock.back(), (Card{JACK, HEARTS}));
    EXPECT_EQ(table.cardCount(), 52);
    EXPECT_TRUE(table.hasFaceDownCards());
}

TEST(Table, TheTextFormRoundTripsAndMarksFaceDownCardsInLowerCase) {
    Table table = Table::deal(orderedDeck());
    table.waste = {table.stock.back()};
    table.stock.pop_back();
    // This ace also lies face down in column 6 (deck position 26), so the table holds it twice;
    // the round trip below therefore needs a parser that does not insist on distinct cards.
    table.foundations[2] = {{ACE, CLUBS}};
    std::string text = table.print();
    // The last four fields are the foundations, with a dash for an empty one.
    EXPECT_EQ(text.substr(text.size() - 8), "- - AC -");
    EXPECT_NE(text.find(" JH "), std::string::npos);   // the waste
    EXPECT_NE(text.find(" qdJD "), std::string::npos); // column 1: one face down
    std::optional<Table> back = Table::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, table);
    EXPECT_EQ(back->print(), text);

    Table empty;
    EXPECT_EQ(empty.print(), "- - - - - - - - - - - - -");
    // Comparing the optional with a table holds only if parsing succeeded and the tables are
    // equal.
    EXPECT_EQ(Table::parse(empty.print()), empty);
}

TEST(Table, ParseRefusesWhatPrintNeverWrites) {
    // A valid text has thirteen fields parted by single spaces: stock, waste, seven columns, four
    // foundations. Each entry breaks one rule of that form.
    const char* bad[] = {
        "",                            // no fields
        "- - - - - - - - - - - -",     // twelve fields
        "- - - - - - - - - - - - - -", // fourteen
        "-  - - - - - - - - - - -",    // an empty field
        "AS - - - - - - - - - - - X",  // half a card
        "as - - - - - - - - - - - -",  // lower case outside a column
        "- - KSqh - - - - - - - - -",  // a face-down card above a face-up one
        "- - kS - - - - - - - - -",    // mixed case in one card
        "- - 1S - - - - - - - - -",    // not a value character
        "- - - - - - - - - - - - - ",  // a trailing space
    };
    for (const char* text : bad)
        EXPECT_FALSE(Table::parse(text)) << '"' << text << '"';
}

TEST(Table, TheShownWasteIsTheNewestThree) {
    Table table;
    std::vector<Card> deck = orderedDeck();
    for (size_t n = 0; n <= 5; ++n) {
        table.waste.assign(deck.begin(), deck.begin() + long(n));
        // With five cards in the waste, three are shown and two count as discarded; with two
        // cards, both are shown and none is discarded.
        size_t shown = std::min<size_t>(n, 3);
        ASSERT_EQ(table.shownWaste().size(), shown);
        EXPECT_EQ(table.discardedCount(), n - shown);
        if (n > 0) {
            EXPECT_EQ(table.shownWaste().back(), deck[n - 1]);
        }
    }
}

TEST(DealString, DeckOrderAndLayoutOrderReadBackIntoTheDeal) {
    std::vector<Card> deck = orderedDeck();
    std::string deal = rules::DealString::fromStock(deck);
    ASSERT_TRUE(rules::DealString::isValidDeal(deal));
    EXPECT_EQ(deal.substr(0, 6), "AS2S3S");
    EXPECT_EQ(rules::DealString::toStock(deal, rules::DealString::Order::Deck), deck);

    // Layout order: column j lists its cards from the top down from pair j(j+1)/2; the stock
    // follows from pair 28, the next card turned first.
    Table dealt = Table::deal(rules::DealString::toStock(deal, rules::DealString::Order::Layout));
    auto pair = [&](int k) { return deck[size_t(k)]; };
    EXPECT_EQ(dealt.columns[0].cards, (std::vector<Card>{pair(0)}));
    EXPECT_EQ(dealt.columns[1].cards, (std::vector<Card>{pair(2), pair(1)}));
    EXPECT_EQ(dealt.columns[6].cards.back(), pair(21));
    EXPECT_EQ(dealt.columns[6].cards.front(), pair(27));
    EXPECT_EQ(dealt.stock.back(), pair(28));
    EXPECT_EQ(dealt.stock.front(), pair(51));
    EXPECT_FALSE(rules::DealString::isValidDeal(deal.substr(2)));
    // Still 104 characters long, so it is the lower-case code that must be refused and not the
    // length.
    EXPECT_FALSE(rules::DealString::isValidDeal("as" + deal.substr(2)));
}
