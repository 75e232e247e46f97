// The stock and the waste through taps: the fanned display in draw-1 and draw-3, the refill from
// behind, recycling in the order of the previous pass, and what a tap on an empty stock does.
#include "BoardFixture.h"

#include "platform/engine/UserDefault.h"
#include "settings/SettingsManager.h"

using namespace board_test;

namespace {
// Adds to the fixture a switch for the draw mode and short forms for waste slots and stock codes,
// so each test reads as taps followed by the expected piles.
class Stock : public BoardFixture {
protected:
    // Writes the stored setting straight away instead of going through a settings screen. A change
    // made in mid-game counts from the next stock tap, which the draw-three test relies on.
    void setThreeCardMode(bool on) {
        engine::UserDefault::getInstance()->setBoolForKey(SettingsManager::kThreeCardModeKey, on);
    }
    // Slot 0 holds the newest waste card. With three cards shown, the oldest lies in slot 2.
    Vec2 slot(int k) const { return layout()->getDeckAvailableCardsPosition(k); }
    // Codes in the stock's own order, where the last entry is the next card turned.
    std::vector<std::string> stockCodes() const { return codes(deck()->getStockCards()); }
};
} // namespace

TEST_F(Stock, DrawOneFansThreeCardsRetiresTheOldestAndRefillsFromBehind) {
    Arrangement a;
    a.columns[6] = {"5C"};
    a.stock = {"7D", "8D", "9D", "AS"};
    deal(a);
    for (int i = 0; i < 3; ++i)
        tapStock();
    // Shown cards are listed oldest first, the reverse of the slot numbers: entry n of three lies
    // in slot 2 - n.
    EXPECT_EQ(codes(deck()->getShownCards()), (std::vector<std::string>{"7D", "8D", "9D"}));
    EXPECT_EQ(card("7D")->getPosition(), slot(2));
    EXPECT_EQ(card("8D")->getPosition(), slot(1));
    EXPECT_EQ(card("9D")->getPosition(), slot(0));
    // Z-order rises from 7 for the oldest card to 9 for the newest, so each card overlaps the one
    // before it.
    EXPECT_EQ(card("7D")->getLocalZOrder(), 7);
    EXPECT_EQ(card("9D")->getLocalZOrder(), 9);
    EXPECT_EQ(card("7D")->getShadow(LEFT), nullptr);
    EXPECT_NE(card("9D")->getShadow(LEFT), nullptr);

    // The fan is full, so this fourth turn pushes the seven out. It leaves the layer and lies face
    // down among the discarded cards.
    tapStock();
    EXPECT_EQ(codes(deck()->getShownCards()), (std::vector<std::string>{"8D", "9D", "AS"}));
    EXPECT_EQ(codes(deck()->getDiscardedCards()), std::vector<std::string>{"7D"});
    EXPECT_FALSE(card("7D")->isCardFlipped());
    EXPECT_EQ(card("7D")->getParent(), nullptr);
    EXPECT_EQ(game()->getSteps(), 4);
    const UserAction* turn = lastAction();
    EXPECT_EQ(turn->moveType, DECK);
    EXPECT_EQ(turn->destinationType, DECK);
    // The record names only the card turned, not the one that the turn retired.
    EXPECT_EQ(codes(turn->cards), std::vector<std::string>{"AS"});

    // Playing the top card brings the retired card back into slot 2, face up.
    tapCard("AS");
    EXPECT_EQ(foundation(0)->getCardCount(), 1u);
    EXPECT_EQ(codes(deck()->getShownCards()), (std::vector<std::string>{"7D", "8D", "9D"}));
    EXPECT_TRUE(deck()->getDiscardedCards().empty());
    EXPECT_TRUE(card("7D")->isCardFlipped());
    EXPECT_EQ(card("7D")->getPosition(), slot(2));
    EXPECT_EQ(card("8D")->getPosition(), slot(1));
    EXPECT_EQ(card("9D")->getPosition(), slot(0));
    EXPECT_EQ(card("7D")->getLocalZOrder(), 7);
    EXPECT_EQ(card("9D")->getLocalZOrder(), 9);
}

TEST_F(Stock, RecyclingTurnsTheCardsAgainInTheOrderOfThePreviousPass) {
    Arrangement a;
    deal(a);
    std::vector<std::string> before = stockCodes();
    std::vector<std::string> firstPass;
    for (int i = 0; i < 24; ++i) {
        tapStock();
        firstPass.push_back(codeOf(deck()->getLastAvailableCard()));
    }
    // Cards are drawn from the back of the stock list, so a pass reads the list in reverse.
    EXPECT_EQ(firstPass, std::vector<std::string>(before.rbegin(), before.rend()));
    EXPECT_FALSE(deck()->getCardBack()->isVisible());
    EXPECT_EQ(deck()->getShownCards().size(), 3u);
    // 24 cards turned, less the 3 in the fan.
    EXPECT_EQ(deck()->getDiscardedCards().size(), 21u);

    int steps = game()->getSteps();
    tapStock(); // the recycle
    EXPECT_EQ(game()->getSteps(), steps + 1);
    // An empty card list in a DECK to DECK record marks a recycle; a turn lists the cards it
    // turned.
    EXPECT_TRUE(lastAction()->cards.empty());
    EXPECT_EQ(lastAction()->destinationType, DECK);
    EXPECT_EQ(stockCodes(), before);
    EXPECT_TRUE(deck()->getShownCards().empty());
    EXPECT_TRUE(deck()->getDiscardedCards().empty());
    EXPECT_TRUE(deck()->getCardBack()->isVisible());
    for (Card* c : deck()->getStockCards()) {
        EXPECT_FALSE(c->isCardFlipped());
        EXPECT_EQ(c->getParent(), nullptr);
    }
    tapStock();
    EXPECT_EQ(codeOf(deck()->getLastAvailableCard()), firstPass.front());
}

TEST_F(Stock, DrawThreeTurnsWhatIsLeftAndRecyclesFromTheEmptyStock) {
    Arrangement a;
    a.stock = {"2C", "3C", "4C", "5C"};
    deal(a);
    // One single draw first shifts the groups of three: the next tap turns 3C 4C 5C, where a fresh
    // pass starts with 2C 3C 4C.
    setThreeCardMode(false);
    tapStock(); // 23 left
    setThreeCardMode(true);
    tapStock();
    EXPECT_EQ(codes(deck()->getShownCards()), (std::vector<std::string>{"3C", "4C", "5C"}));
    EXPECT_EQ(codes(lastAction()->cards), (std::vector<std::string>{"3C", "4C", "5C"}));
    EXPECT_EQ(card("5C")->getPosition(), slot(0)); // the third is on top
    EXPECT_EQ(codes(deck()->getDiscardedCards()), std::vector<std::string>{"2C"});
    // Taps of three take the remaining 20 cards down to 2, leaving a last group that is short of
    // three.
    while (deck()->getStockCards().size() > 2)
        tapStock();
    std::vector<std::string> lastTwo = stockCodes();

    tapStock(); // turns both
    EXPECT_TRUE(deck()->getStockCards().empty());
    // The back of the list turns first, so lastTwo[0] turns last and ends on top.
    EXPECT_EQ(codes(lastAction()->cards), (std::vector<std::string>{lastTwo[1], lastTwo[0]}));
    EXPECT_EQ(codeOf(deck()->getLastAvailableCard()), lastTwo[0]);
    int steps = game()->getSteps();
    // The short turn did not recycle by itself; that takes a tap of its own and counts as one more
    // step.
    tapStock(); // recycles
    EXPECT_EQ(game()->getSteps(), steps + 1);
    EXPECT_TRUE(lastAction()->cards.empty());
    EXPECT_EQ(deck()->getStockCards().size(), 24u);
    tapStock();
    EXPECT_EQ(codes(deck()->getShownCards()), (std::vector<std::string>{"2C", "3C", "4C"}));
}

TEST_F(Stock, ATapBesideTheStockDoesNothingAndATapOnItStartsTheClock) {
    EXPECT_FALSE(game()->isTimeRunning());
    tapAt(deck()->getCardBack()->getPosition() + Vec2(0, 80));
    EXPECT_FALSE(game()->isTimeRunning());
    EXPECT_EQ(game()->getSteps(), 0);
    tapStock();
    EXPECT_TRUE(game()->isTimeRunning());
    world.seconds(3.0);
    EXPECT_EQ(game()->getTime(), 3);
    // A new game resets the clock and the moves.
    game()->startNewGame(-1, "", false);
    EXPECT_EQ(game()->getTime(), 0);
    EXPECT_EQ(game()->getSteps(), 0);
    EXPECT_FALSE(game()->isTimeRunning());
    // The clock stays at zero until the new game is touched.
    world.seconds(2.0);
    EXPECT_EQ(game()->getTime(), 0);
}

TEST_F(Stock, ANewGameReturnsEveryCardAndDealsAgainFromAFullStock) {
    for (int i = 0; i < 5; ++i)
        tapStock();
    // Whether this tap moves the card is not checked; the new game has to gather all 52 cards
    // either way.
    tapAt(column(0)->getLastAvailableCard()->getPosition());
    game()->startNewGame(-1, "", false);
    world.seconds(1.0);
    EXPECT_EQ(deck()->getStockCards().size(), 24u);
    EXPECT_TRUE(deck()->getShownCards().empty());
    EXPECT_TRUE(deck()->getDiscardedCards().empty());
    std::set<Card*> seen(deck()->getStockCards().begin(), deck()->getStockCards().end());
    // 24 stock cards and 28 in the columns make 52. A card in two piles would count twice in the
    // total but once in the set.
    size_t total = seen.size();
    for (int j = 0; j < 7; ++j) {
        for (Card* c : column(j)->getCards())
            seen.insert(c);
        total += column(j)->getCardCount();
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardCount(), 0u);
    EXPECT_EQ(total, 52u);
    EXPECT_EQ(seen.size(), 52u); // no card in two piles
    EXPECT_TRUE(deck()->getCardBack()->isVisible());
}

// A card pushed out of the waste fan is still sliding when the stock is recycled and a new game
// starts: the new game shows no card of the old waste on the table (the stock's cards are off
// the layer).
TEST_F(Stock, ANewGameRightAfterARecycleLeavesNoCardOfTheOldWasteOnTheTable) {
    setThreeCardMode(true);
    Arrangement a;
    a.columns[6] = {"5C"};
    a.stock = {"7D", "8D", "9D", "TD", "JD", "QD", "AS", "2S", "3S"};
    deal(a);
    // Eight turns of three empty the 24-card stock, so the ninth tap is the recycle.
    for (int i = 0; i < 8; ++i) {
        world.tap(deck()->getCardBack()->getPosition());
        world.seconds(0.05); // the next turn comes while the last one's cards still slide
    }
    world.tap(deck()->getCardBack()->getPosition()); // the recycle
    // No time passes between the recycle and the new game, so slides begun by the last turns may
    // still be running.
    game()->startNewGame(-1, "", false);
    world.seconds(2.0);
    // Stock cards are left out of this count because they have no parent on the layer.
    size_t inPiles = deck()->getShownCards().size();
    for (int i = 0; i < 7; ++i)
        inPiles += column(i)->getCardCount();
    for (int k = 0; k < 4; ++k)
        inPiles += foundation(k)->getCardCount();
    size_t onTable = 0;
    // The tag picks the cards out from the layer's other children; each match adds one.
    for (const auto& child : board()->getCardLayer()->getChildren())
        onTable += child->getTag() == Card::kTag;
    EXPECT_EQ(onTable, inPiles) << "cards drawn on the table that no pile holds";
    for (Card* stock : deck()->getStockCards())
        EXPECT_EQ(stock->getParent(), nullptr) << codeOf(stock) << " rests on the table";
}
