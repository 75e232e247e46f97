// Undo through the board: every kind of move put back with its cards flying home, the turned card
// turned down again, the stock and waste restored after turns and recycles, the guard against
// undoing while cards move, and the re-enabling that dies with its history.
#include "scoring/RulesFixture.h"

#include "platform/headless/EffectLog.h"

using namespace rules_test;

namespace {
// Every pile's cards as "code" + "+" (face up) or "-" (face down), bottom first.
std::vector<std::string> faces(const std::vector<Card*>& cards) {
    std::vector<std::string> out;
    for (const Card* c : cards)
        out.push_back(codeOf(c) + (c->isCardFlipped() ? "+" : "-"));
    return out;
}

long undoEvents(const engine::EffectLog::Effects& effects) {
    return std::count_if(effects.events.begin(), effects.events.end(), [](const auto& e) {
        return e.category == "USER_ACTIONS" && e.action == "undoClicked" &&
               e.label == "User clicked on Undo" && e.value == 0;
    });
}

class Undo : public RulesFixture {
protected:
    // Drags a run by the visible strip of its first card, so that this card's centre ends at
    // target.
    void dragRunTo(const std::string& code, Vec2 target) {
        Card* first = card(code);
        Vec2 grip = first->getPosition() +
                    Vec2(0, 0.5f * cardSize().height - 0.5f * layout()->getColumnCardOffset());
        world.drag(grip, target + (grip - first->getPosition()));
        world.seconds(0.4);
    }
    std::vector<std::vector<std::string>> snapshot() const {
        std::vector<std::vector<std::string>> piles;
        for (int j = 0; j < 7; ++j)
            piles.push_back(faces(column(j)->getCards()));
        for (int k = 0; k < 4; ++k)
            piles.push_back(faces(foundation(k)->getCards()));
        piles.push_back(faces(deck()->getStockCards()));
        piles.push_back(faces(deck()->getShownCards()));
        piles.push_back(faces(deck()->getDiscardedCards()));
        return piles;
    }
    // Every card rests where its pile puts it; shown cards at their slots, the top at slot 0.
    void expectCardsAtRest() const {
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < int(column(j)->getCardCount()); ++i) {
                Card* c = column(j)->getCardAt(i);
                EXPECT_EQ(c->getPosition(), column(j)->getCardPosition(i)) << codeOf(c);
                EXPECT_EQ(c->getLocalZOrder(), i + 1) << codeOf(c);
            }
        const auto& shown = deck()->getShownCards();
        for (size_t n = 0; n < shown.size(); ++n)
            EXPECT_EQ(shown[n]->getPosition(),
                      layout()->getDeckAvailableCardsPosition(int(shown.size() - 1 - n)))
                << codeOf(shown[n]);
        for (Card* c : deck()->getStockCards())
            EXPECT_EQ(c->getParent(), nullptr) << codeOf(c);
    }
};

class StockTurnUndo : public Undo, public ::testing::WithParamInterface<bool> {};
} // namespace

TEST_F(Undo, ARunWithATurnedCardGoesBackAndUndoWaitsForTheCardsToLand) {
    Arrangement a;
    a.columns[2] = {"TC", "9C", "9S"};
    a.columns[5] = {"TD"};
    a.stock = {"8H", "7S"};
    deal(a);
    tapStock();
    dragToColumn("8H", 2);
    tapStock();
    dragToColumn("7S", 2);
    ASSERT_EQ(score(), 10);
    auto before = snapshot();

    dragRunTo("9S", columnTop(5));
    ASSERT_EQ(columnCodes(5).size(), 9u);
    EXPECT_TRUE(card("9C")->isCardFlipped());
    EXPECT_EQ(score(), 15);
    const UserAction* run = lastAction();
    EXPECT_EQ(codes(run->cards), (std::vector<std::string>{"9S", "8H", "7S"}));
    EXPECT_FALSE(run->underCardWasFlipped);
    int steps = game()->getSteps();

    history()->undoLastUserAction();
    EXPECT_TRUE(history()->doingUndo());
    EXPECT_EQ(score(), 10); // the 5 of the turned card; the column move itself scored nothing
    EXPECT_EQ(game()->getSteps(), steps + 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(card("9S")->getLocalZOrder(), 999); // above everything while flying home

    // The cards wait 0.15 s for the turn and land after 0.40 s; undo stays off until 0.70 s.
    world.seconds(0.5);
    EXPECT_FALSE(history()->movingCardGuard());
    EXPECT_TRUE(history()->doingUndo());
    history()->undoLastUserAction();
    EXPECT_EQ(game()->getSteps(), steps + 1);
    EXPECT_EQ(columnCodes(2).size(), 5u);
    world.seconds(0.15);
    EXPECT_TRUE(history()->doingUndo());
    world.seconds(0.1);
    EXPECT_FALSE(history()->doingUndo());
    EXPECT_FALSE(card("9C")->isCardFlipped());
    expectCardsAtRest();
    EXPECT_EQ(columnCodes(2), (std::vector<std::string>{"TC", "9C", "9S", "8H", "7S"}));
}

TEST_F(Undo, AMoveThatExposedAFaceUpCardIsUndoneWithoutATurn) {
    Arrangement a;
    a.columns[2] = {"9S"};
    a.columns[4] = {"8D"};
    a.stock = {"8H", "7S"};
    deal(a);
    tapStock();
    dragToColumn("8H", 2);
    tapStock();
    dragToColumn("7S", 2);
    ASSERT_EQ(score(), 10);
    dragToColumn("7S", 4);
    ASSERT_EQ(codeOf(column(4)->getLastAvailableCard()), "7S");
    EXPECT_TRUE(lastAction()->underCardWasFlipped);
    undo(0.3);
    // No turn: the card lands after 0.25 s and undo is possible again at once.
    EXPECT_FALSE(history()->doingUndo());
    EXPECT_EQ(score(), 10);
    EXPECT_TRUE(card("8H")->isCardFlipped());
    EXPECT_EQ(codeOf(column(2)->getLastAvailableCard()), "7S");
    EXPECT_EQ(codeOf(column(4)->getLastAvailableCard()), "8D");
    expectCardsAtRest();
}

TEST_P(StockTurnUndo, ATurnUndoneComesAgainWithTheSameCardsAndTheFanAsBefore) {
    bool threeCards = GetParam();
    setThreeCardMode(threeCards);
    deal(Arrangement{});
    for (int i = 0; i < 4; ++i)
        tapStock();
    auto before = snapshot();
    auto shownBefore = shownCodes();
    tapStock();
    auto turned = codes(lastAction()->cards);
    auto shownAfterTurn = shownCodes();
    ASSERT_EQ(turned.size(), threeCards ? 3u : 1u);

    undo(0.4);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(shownCodes(), shownBefore);
    expectCardsAtRest();
    for (const auto& code : turned) {
        EXPECT_FALSE(card(code)->isCardFlipped()) << code;
        EXPECT_EQ(card(code)->getParent(), nullptr) << code;
    }
    EXPECT_TRUE(deck()->getCardBack()->isVisible());

    tapStock();
    EXPECT_EQ(codes(lastAction()->cards), turned);
    EXPECT_EQ(shownCodes(), shownAfterTurn);
    expectCardsAtRest();
}

INSTANTIATE_TEST_SUITE_P(DrawModes, StockTurnUndo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DrawThree" : "DrawOne"; });

TEST_F(Undo, ARecycleUndoneLeavesTheStockEmptyAndTheWasteAsItWas) {
    deal(Arrangement{});
    turnWholeStock();
    game()->setScore(120);
    auto before = snapshot();
    tapStock();
    ASSERT_EQ(deck()->getStockCards().size(), 24u);
    ASSERT_EQ(score(), 20);

    undo(0.5);
    EXPECT_EQ(score(), 120);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(deck()->getStockCards().empty());
    EXPECT_FALSE(deck()->getCardBack()->isVisible());
    expectCardsAtRest();
    // The next tap recycles the same waste again.
    tapStock();
    EXPECT_EQ(deck()->getStockCards().size(), 24u);
    EXPECT_EQ(score(), 20);
}

TEST_F(Undo, UndoingEveryMoveOfAGameRestoresTheDealAndAZeroScore) {
    Arrangement a;
    a.columns[0] = {"TS"};
    a.columns[1] = {"AS"};
    a.columns[2] = {"3S"};
    a.columns[3] = {"TC"};
    a.stock = {"AH", "2H", "9H"};
    deal(a);
    auto dealt = snapshot();

    tapStock();
    tapCard("AH"); // waste to foundation 0
    tapStock();
    tapCard("2H");
    tapStock();
    dragToColumn("9H", 0);     // waste to column
    dragToFoundation("AS", 1); // column to foundation, turning a card
    dragToColumn("2H", 2);     // foundation to column
    dragToFoundation("AS", 2); // foundation to foundation
    dragToColumn("9H", 3);     // column to column, exposing a face-up card
    turnWholeStock();
    tapStock(); // recycle
    tapStock();
    tapStock();
    int moves = int(history()->getActions().size());
    ASSERT_EQ(game()->getSteps(), moves);
    ASSERT_EQ(codeOf(column(2)->getLastAvailableCard()), "2H");
    ASSERT_EQ(codeOf(column(3)->getLastAvailableCard()), "9H");

    while (!history()->getActions().empty()) {
        size_t left = history()->getActions().size();
        undo(0.8);
        ASSERT_EQ(history()->getActions().size(), left - 1);
    }
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(game()->getSteps(), 2 * moves);
    EXPECT_EQ(snapshot(), dealt);
    expectCardsAtRest();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardCount(), 0u);
}

TEST_F(Undo, NothingIsUndoneWithoutMovesOrWhileACardMovesButEveryRequestIsLogged) {
    deal(Arrangement{});
    engine::EffectLog::getInstance()->drain();
    undo();
    EXPECT_EQ(game()->getSteps(), 0);

    tapStock();
    world.tap(deck()->getCardBack()->getPosition()); // the second card is still flying
    ASSERT_TRUE(history()->movingCardGuard());
    history()->undoLastUserAction();
    EXPECT_EQ(game()->getSteps(), 2);
    EXPECT_EQ(history()->getActions().size(), 2u);
    world.seconds(0.5);
    undo();
    EXPECT_EQ(game()->getSteps(), 3);
    EXPECT_EQ(history()->getActions().size(), 1u);
    EXPECT_EQ(undoEvents(engine::EffectLog::getInstance()->drain()), 3);
}

TEST_F(Undo, TheStockRefusesTapsWhileAnUndoRuns) {
    Arrangement a;
    a.columns[2] = {"TC", "9C", "9S"};
    a.columns[5] = {"TD"};
    deal(a);
    dragCardTo("9S", columnTop(5)); // turns 9C
    history()->undoLastUserAction();
    world.seconds(0.2);
    ASSERT_TRUE(history()->doingUndo());
    int steps = game()->getSteps();
    tapStock();
    EXPECT_EQ(game()->getSteps(), steps);
    EXPECT_TRUE(deck()->getShownCards().empty());
}

TEST_F(Undo, ANewGameDropsThePendingReEnablingOfTheOldHistory) {
    Arrangement a;
    a.columns[2] = {"TC", "9C", "9S"};
    a.columns[5] = {"TD"};
    deal(a);
    dragCardTo("9S", columnTop(5));
    history()->undoLastUserAction();
    ASSERT_TRUE(history()->doingUndo());
    game()->startNewGame(-1, "", false);
    EXPECT_FALSE(history()->doingUndo());
    world.seconds(1.5); // the old history's wait runs out: nothing touches the new game
    EXPECT_FALSE(history()->doingUndo());
    EXPECT_EQ(game()->getSteps(), 0);
    tapStock();
    undo();
    EXPECT_EQ(game()->getSteps(), 2);
    EXPECT_TRUE(deck()->getShownCards().empty());
}

TEST_F(Undo, ANewGameJustAfterAStockTurnWasUndoneLeavesNoCardOverTheStock) {
    deal(Arrangement{});
    tapStock();
    history()->undoLastUserAction();
    game()->startNewGame(-1, "", false);
    world.seconds(1.0);
    // Only the 28 dealt cards are on the layer.
    int onLayer = 0;
    for (const auto& c : deck()->getAllCards())
        if (c->getParent()) ++onLayer;
    EXPECT_EQ(onLayer, 28);
    for (Card* c : deck()->getStockCards())
        EXPECT_EQ(c->getParent(), nullptr) << codeOf(c);
}
