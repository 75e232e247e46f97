// The deal: a seed pins the deck, the stock's order maps onto the columns as laid down, the cards
// leave the stock in a staggered wave, and a rotation during the deal or at rest re-lays the board.
#include "BoardFixture.h"

#include "platform/engine/SpriteFrameCache.h"
#include "rules/DealString.h"

using namespace board_test;

namespace {
class Deal : public BoardFixture {
protected:
    // Every card of every column lies where the column puts it, and only top cards are face up.
    void expectColumnsAtRest() {
        for (int j = 0; j < 7; ++j) {
            Column* c = column(j);
            EXPECT_TRUE(c->isDealt()) << j;
            for (int i = 0; i < int(c->getCardCount()); ++i) {
                Card* card = c->getCardAt(i);
                EXPECT_EQ(card->getPosition(), c->getCardPosition(i)) << j << ":" << i;
                EXPECT_EQ(card->getLastPosition(), c->getCardPosition(i)) << j << ":" << i;
                EXPECT_EQ(card->isCardFlipped(), i == int(c->getCardCount()) - 1) << j << ":" << i;
            }
            EXPECT_EQ(c->getCardBack()->getPosition(), layout()->getColumnPosition(j));
        }
    }
    bool showsFace(Card* card) const {
        return card->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                   CardUtils::getCardImageFileName(card->get_type(), card->get_value()));
    }
};
} // namespace

TEST_F(Deal, TheSeedPinsTheDeckAndTheStockOrderMapsOntoTheColumns) {
    // Seed 1234: the board's first shuffle takes seed 1234 and the first game's shuffle 1235.
    const std::string golden =
        "6H2DAC4HQS3DAD4D8C9H8S6C7S2CKCKDKHKS3SQH9S5S6SQDAH7C9C6D2HTDASJS5H4S3C9DJC4CTCJH8D5D5CT"
        "H8H7D2S3HTSJDQC7H";
    ASSERT_EQ(board()->getDealString(), golden);
    auto pair = [&](int k) { return golden.substr(size_t(2 * k), 2); };
    // Column j, bottom to top, takes the pairs from 51 - j(j+1)/2 downwards.
    int next = 51;
    for (int j = 0; j < 7; ++j) {
        std::vector<std::string> expected;
        for (int i = 0; i <= j; ++i)
            expected.push_back(pair(next--));
        EXPECT_EQ(codes(column(j)->getCards()), expected) << "column " << j;
    }
    EXPECT_EQ(pair(24), codeOf(column(6)->getLastAvailableCard()));
    std::vector<std::string> stock;
    for (int k = 0; k < 24; ++k)
        stock.push_back(pair(k));
    EXPECT_EQ(codes(deck()->getStockCards()), stock);
    expectColumnsAtRest();

    // The string holds every card once.
    std::set<std::string> unique;
    for (size_t k = 0; k < golden.size(); k += 2)
        unique.insert(golden.substr(k, 2));
    EXPECT_EQ(unique.size(), 52u);
}

TEST_F(Deal, ALayoutOrderStringDealsTheColumnsTopCardFirstAndTheStockInDrawingOrder) {
    Arrangement a;
    a.columns[0] = {"7H"};
    a.columns[1] = {"9D", "2C"};
    a.stock = {"AS", "2S", "3S"};
    std::string deal = a.layoutString();
    ASSERT_EQ(deal.substr(0, 6), "7H2C9D");
    ASSERT_EQ(deal.substr(56, 6), "AS2S3S");
    this->deal(a);
    EXPECT_EQ(board()->getGameType(), 1);
    EXPECT_EQ(board()->getChallengeIndex(), 0);
    EXPECT_EQ(codes(column(0)->getCards()), std::vector<std::string>{"7H"});
    EXPECT_EQ(codes(column(1)->getCards()), (std::vector<std::string>{"9D", "2C"}));
    for (int j = 0; j < 7; ++j) {
        std::vector<std::string> expected;
        for (int i = 0; i <= j; ++i) {
            int p = j == 0 ? 0 : j * (j + 1) / 2 + (j - i);
            expected.push_back(deal.substr(size_t(2 * p), 2));
        }
        EXPECT_EQ(codes(column(j)->getCards()), expected) << "column " << j;
    }
    tapStock();
    EXPECT_EQ(codeOf(deck()->getLastAvailableCard()), "AS");
    tapStock();
    EXPECT_EQ(codeOf(deck()->getLastAvailableCard()), "2S");
    EXPECT_EQ(deck()->getCardBack()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("card_back_dc.png"));

    // The next random deal shows the regular backs again.
    game()->startNewGame(-1, "", false);
    EXPECT_EQ(board()->getGameType(), 0);
    EXPECT_EQ(deck()->getCardBack()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("card_back.png"));
}

TEST_F(Deal, ARestartDealsTheSameLayoutAndStockAgain) {
    std::string dealt = board()->getDealString();
    std::vector<std::vector<std::string>> layoutBefore;
    for (int j = 0; j < 7; ++j)
        layoutBefore.push_back(codes(column(j)->getCards()));
    std::vector<std::string> stockBefore = codes(deck()->getStockCards());
    tapStock();
    game()->startNewGame(-2, "", false);
    world.seconds(1.0);
    EXPECT_EQ(board()->getDealString(), dealt);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(codes(column(j)->getCards()), layoutBefore[size_t(j)]);
    EXPECT_EQ(codes(deck()->getStockCards()), stockBefore);
    EXPECT_EQ(deck()->getAllCards().size(), 52u);
    expectColumnsAtRest();
}

TEST_F(Deal, CardsLeaveTheStockInAStaggeredWave) {
    game()->startNewGame(-1, "", false);
    Card* last = column(6)->getLastAvailableCard();
    Card* first = column(0)->getLastAvailableCard();
    Vec2 stock = deck()->getCardBack()->getPosition();
    world.frames(1);
    EXPECT_NE(first->getPosition(), stock); // card 0 of column 0 leaves at once
    world.frames(20);                       // 0.35 s: the last card (0.36 s) has not left yet
    EXPECT_EQ(last->getPosition(), stock);
    EXPECT_FALSE(column(6)->isDealt());
    world.frames(30); // 0.85 s: still flying
    EXPECT_FALSE(column(6)->isDealt());
    EXPECT_TRUE(column(0)->isDealt());
    world.frames(3); // 0.9 s: landed and turning
    EXPECT_TRUE(column(6)->isDealt());
    EXPECT_TRUE(last->isCardFlipped());
    world.seconds(0.3);
    expectColumnsAtRest();
}

TEST_F(Deal, ARotationDuringTheDealDealsAgainIntoTheNewLayout) {
    game()->startNewGame(-1, "", false);
    world.frames(20);
    world.host().resize(1334, 750);
    ASSERT_TRUE(layout()->shouldUseAlternativeLayout());
    EXPECT_EQ(column(0)->getCardBack()->getPosition(), Vec2(283, 540));
    world.seconds(1.0);
    expectColumnsAtRest();
    EXPECT_EQ(column(1)->getCardPosition(0), Vec2(410, 540));
    EXPECT_EQ(deck()->getCardBack()->getPosition(), Vec2(110, 390));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardBack()->getPosition(), Vec2(1224, 540 - 135 * float(k)))
            << k;
}

TEST_F(Deal, ARotationAtRestPlacesEveryCardAtOnce) {
    Arrangement a;
    a.columns[0] = {"AS"};
    a.stock = {"9H", "TH", "JH"};
    deal(a);
    tapCard("AS");
    tapStock();
    tapStock();
    world.tap(deck()->getCardBack()->getPosition());
    world.frames(3); // the jack is still flying and turning
    ASSERT_TRUE(card("JH")->isAnimating());
    for (auto [w, h] : {std::pair{1334, 750}, std::pair{750, 1334}, std::pair{1334, 750}}) {
        world.host().resize(w, h);
        expectColumnsAtRest();
        std::vector<Card*> shown = deck()->getShownCards();
        for (size_t n = 0; n < shown.size(); ++n) {
            Vec2 slot = layout()->getDeckAvailableCardsPosition(int(shown.size() - 1 - n));
            EXPECT_EQ(shown[n]->getPosition(), slot);
            EXPECT_TRUE(shown[n]->isCardFlipped());
            EXPECT_TRUE(showsFace(shown[n]));
        }
        EXPECT_EQ(card("AS")->getPosition(), layout()->getSolutionPilePosition(0));
        EXPECT_EQ(deck()->getCardBack()->getPosition(), layout()->getDeckPosition());
        world.seconds(0.5);
    }
    // Play goes on in the new layout.
    dragCardTo("JH", foundation(1)->getCardBack()->getPosition());
    EXPECT_EQ(deck()->getLastAvailableCard(), card("JH")); // not an ace: back to the waste
    EXPECT_EQ(card("JH")->getPosition(), layout()->getDeckAvailableCardsPosition(0));
}
