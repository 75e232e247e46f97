// Card codes, colours and image names.
#include "cards/CardUtils.h"
#include "game/GameManager.h"
#include "screens/GameBoard.h"

#include <gtest/gtest.h>

#include <set>

// One row of the decoding table: a two-character code, value first and suit second, with the card
// it should give.
struct CodeCase {
    const char* code;
    CardValues value;
    CardTypes type;
};

class CardCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CardCodes, DecodeToTheNamedCard) {
    const CodeCase& c = GetParam();
    // The two characters are decoded independently, so a bad one does not spoil the other: "0H" is
    // still a heart, with the value falling back to ace.
    EXPECT_EQ(CardUtils::getValueByChar(c.code[0]), c.value) << c.code;
    EXPECT_EQ(CardUtils::getTypeByChar(c.code[1]), c.type) << c.code;
}

// Decoding is case-sensitive and never reports an error. "th" comes back as the ace of spades, so
// a caller cannot tell a bad code from a real "AS".
INSTANTIATE_TEST_SUITE_P(Codes, CardCodes,
                         ::testing::Values(CodeCase{"AS", ACE, SPADES}, CodeCase{"TH", TEN, HEARTS},
                                           CodeCase{"QC", QUEEN, CLUBS}, CodeCase{"KD", KING, DIAMONDS},
                                           CodeCase{"2S", TWO, SPADES}, CodeCase{"9D", NINE, DIAMONDS},
                                           // unknown characters read as an ace and as spades
                                           CodeCase{"1X", ACE, SPADES}, CodeCase{"as", ACE, SPADES},
                                           CodeCase{"th", ACE, SPADES}, CodeCase{"0H", ACE, HEARTS}));

TEST(CardUtils, EncodingAndDecodingEveryCardRoundTrips) {
    std::set<std::string> codes;
    // Both loops count through the enums as integers, so they need the suits and the values to be
    // consecutive.
    for (int t = SPADES; t <= DIAMONDS; ++t) {
        for (int v = ACE; v <= KING; ++v) {
            std::string code{CardUtils::getCharByValue(v), CardUtils::getCharByType(t)};
            codes.insert(code);
            EXPECT_EQ(CardUtils::getValueByChar(code[0]), v) << code;
            EXPECT_EQ(CardUtils::getTypeByChar(code[1]), t) << code;
        }
    }
    // 4 suits times 13 values. A smaller set would mean that two cards share a code.
    EXPECT_EQ(codes.size(), 52u);
}

TEST(CardUtils, ValueCharactersOutsideTwoToKingAreAces) {
    EXPECT_EQ(CardUtils::getCharByValue(1), 'A');
    EXPECT_EQ(CardUtils::getCharByValue(0), 'A');
    // 14 does not count as a high ace on purpose-built terms; it gets 'A' through the same
    // fallback as 0.
    EXPECT_EQ(CardUtils::getCharByValue(14), 'A');
    EXPECT_EQ(CardUtils::getCharByValue(10), 'T');
    EXPECT_EQ(CardUtils::getCharByValue(13), 'K');
}

TEST(CardUtils, ColoursFollowTheSuit) {
    EXPECT_EQ(CardUtils::getColorByType(SPADES), BLACK);
    EXPECT_EQ(CardUtils::getColorByType(CLUBS), BLACK);
    EXPECT_EQ(CardUtils::getColorByType(HEARTS), RED);
    EXPECT_EQ(CardUtils::getColorByType(DIAMONDS), RED);
}

TEST(CardUtils, ImageNames) {
    // The suit comes first here, the reverse of the codes, and ten is spelled "10" rather than
    // 'T'.
    EXPECT_EQ(CardUtils::getCardImageFileName(HEARTS, TEN), "card_hearts_10.png");
    EXPECT_EQ(CardUtils::getCardImageFileName(DIAMONDS, ACE), "card_diamonds_A.png");
    EXPECT_EQ(CardUtils::getCardImageFileName(SPADES, TWO), "card_spades_2.png");
    EXPECT_EQ(CardUtils::getCardImageFileName(CLUBS, QUEEN), "card_clubs_Q.png");
    EXPECT_EQ(CardUtils::getShadowImageFileName(TOP), "card_shadow_top.png");
    EXPECT_EQ(CardUtils::getShadowImageFileName(BOTTOM), "card_shadow_bottom.png");
    EXPECT_EQ(CardUtils::getShadowImageFileName(LEFT), "card_shadow_left.png");
    // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare pointers.
    EXPECT_STREQ(toString(KING), "KING");
    EXPECT_STREQ(toString(DIAMONDS), "DIAMONDS");
    EXPECT_STREQ(toString(SOLUTION), "SOLUTION");
}

TEST(CardUtils, BackFollowsTheBoardsGameType) {
    // Holds just while no board is registered, so this test makes no TestWorld and needs earlier
    // tests to have left no board behind.
    EXPECT_EQ(CardUtils::getBackCardImage(), "card_back.png"); // no board yet
    // Creating the board is enough for CardUtils to find it. Game type 1 selects the other back,
    // and 0 gives the same one as having no board.
    engine::RefPtr<GameBoard> board = GameBoard::create();
    board->setGameType(1);
    EXPECT_EQ(CardUtils::getBackCardImage(), "card_back_dc.png");
    board->setGameType(0);
    EXPECT_EQ(CardUtils::getBackCardImage(), "card_back.png");
}
