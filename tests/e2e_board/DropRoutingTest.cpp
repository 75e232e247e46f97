// Where a dropped or tapped card goes: overlap for drags, foundations before columns, lower
// indices first, kings on empty columns, and the card a move exposes.
#include "BoardFixture.h"

using namespace board_test;

namespace {
class DropRouting : public BoardFixture {};
} // namespace

TEST_F(DropRouting, ADragMustOverlapEightTenthsOfACard) {
    struct Case {
        float dxCards, dyCards;
        bool accepted;
    } cases[] = {{0.79f, 0, true},   {0.81f, 0, false}, {-0.79f, 0, true},
                 {-0.81f, 0, false}, {0, -0.79f, true}, {0, -0.81f, false}};
    for (const auto& c : cases) {
        Arrangement a;
        a.columns[0] = {"7H"};
        a.columns[1] = {"8S"};
        a.columns[2] = {"2C"};
        deal(a);
        Vec2 eight = card("8S")->getPosition();
        Vec2 target = eight + Vec2(c.dxCards * cardSize().width, c.dyCards * cardSize().height);
        dragCardTo("7H", target);
        EXPECT_EQ(column(1)->getLastAvailableCard() == card("7H"), c.accepted)
            << c.dxCards << ", " << c.dyCards;
        EXPECT_EQ(game()->getSteps(), c.accepted ? 1 : 0);
        if (!c.accepted) {
            EXPECT_EQ(card("7H")->getPosition(), column(0)->getCardPosition(0));
        }
    }
}

TEST_F(DropRouting, KingsFillEmptyColumnsLowerIndexFirstAndQueensAreRefused) {
    Arrangement a;
    a.columns[0] = {"AS"};
    a.columns[1] = {"2S", "AH"};
    a.columns[2] = {"4C"};
    a.columns[3] = {"4D"};
    a.columns[4] = {"4S"};
    a.columns[5] = {"5C"};
    a.columns[6] = {"5D"};
    a.stock = {"QC", "KH", "KS"};
    deal(a);
    tapCard("AS");
    EXPECT_EQ(column(0)->getCardCount(), 0u);

    // The move exposes the face-down two: it turns at once and the record says it was face down.
    world.tap(card("AH")->getPosition());
    EXPECT_TRUE(card("2S")->isCardFlipped());
    ASSERT_NE(lastAction(), nullptr);
    EXPECT_EQ(lastAction()->moveType, COLUMN);
    EXPECT_EQ(lastAction()->sourceCardIndex, 1);
    EXPECT_FALSE(lastAction()->underCardWasFlipped);
    world.seconds(0.4);
    tapCard("2S");
    ASSERT_EQ(column(1)->getCardCount(), 0u);
    ASSERT_EQ(foundation(0)->getCardCount(), 2u);
    // A move of a column's only card records no card beneath.
    EXPECT_FALSE(lastAction()->underCardWasFlipped);

    tapStock();
    int steps = game()->getSteps();
    dragCardTo("QC", column(0)->getCardBack()->getPosition());
    EXPECT_EQ(column(0)->getCardCount(), 0u);
    EXPECT_EQ(game()->getSteps(), steps);
    tapCard("QC"); // nowhere to go
    EXPECT_EQ(game()->getSteps(), steps);
    EXPECT_EQ(card("QC")->getPosition(), layout()->getDeckAvailableCardsPosition(0));

    tapStock();
    tapCard("KH");
    EXPECT_EQ(column(0)->getLastAvailableCard(), card("KH"));
    tapStock();
    dragCardTo("KS", column(1)->getCardBack()->getPosition());
    EXPECT_EQ(column(1)->getLastAvailableCard(), card("KS"));
    EXPECT_EQ(card("KS")->getPosition(), column(1)->getCardPosition(0));
    // The black queen now fits the red king.
    tapCard("QC");
    EXPECT_EQ(column(0)->getLastAvailableCard(), card("QC"));
    EXPECT_EQ(column(1)->getLastAvailableCard(), card("KS"));
}

TEST_F(DropRouting, TappedCardsGoToTheFirstFoundationThenTheFirstColumn) {
    Arrangement a;
    a.columns[0] = {"AH"};
    a.columns[1] = {"AD"};
    a.columns[2] = {"9D"};
    a.columns[3] = {"3S"};
    a.columns[5] = {"9H"};
    a.columns[6] = {"8S"};
    a.stock = {"2H", "8C"};
    deal(a);
    tapCard("AH");
    tapCard("AD");
    EXPECT_EQ(codes(foundation(0)->getCards()), std::vector<std::string>{"AH"});
    EXPECT_EQ(codes(foundation(1)->getCards()), std::vector<std::string>{"AD"});
    const UserAction* action = lastAction();
    EXPECT_EQ(action->destinationType, SOLUTION);
    EXPECT_EQ(action->destinationIndex, 1);
    EXPECT_EQ(action->destinationSolutionPile, foundation(1));
    EXPECT_EQ(action->destinationCardIndex, 0);

    // Legal on foundation 0 and on the black three: the foundation wins.
    tapStock();
    tapCard("2H");
    EXPECT_EQ(codes(foundation(0)->getCards()), (std::vector<std::string>{"AH", "2H"}));
    EXPECT_EQ(lastAction()->moveType, DECK);

    // A black eight that fits the red nines of columns 2 and 5 goes to column 2 when tapped...
    tapStock();
    tapCard("8C");
    EXPECT_EQ(column(2)->getLastAvailableCard(), card("8C"));
    EXPECT_EQ(lastAction()->destinationIndex, 2);
    EXPECT_EQ(lastAction()->destinationColumn, column(2));
    EXPECT_EQ(lastAction()->destinationCardIndex, 3);
    // ...and a dragged one to the column it is released over.
    dragCardTo("8S", card("9H")->getPosition());
    EXPECT_EQ(column(5)->getLastAvailableCard(), card("8S"));
    EXPECT_TRUE(card("8S")->isCardFlipped());
}

TEST_F(DropRouting, FoundationsBuildBySuitFromAceAndADraggedCardGoesToTheOneItOverlaps) {
    Arrangement a;
    a.columns[0] = {"AC"};
    a.columns[1] = {"3C"};
    a.columns[2] = {"AS"};
    a.stock = {"2C", "2S"};
    deal(a);
    dragCardTo("AC", foundation(2)->getCardBack()->getPosition());
    EXPECT_EQ(codes(foundation(2)->getCards()), std::vector<std::string>{"AC"});
    dragCardTo("3C", foundation(2)->getCardBack()->getPosition()); // not the next club
    EXPECT_EQ(foundation(2)->getCardCount(), 1u);
    dragCardTo("AS", foundation(2)->getCardBack()->getPosition()); // another suit, even an ace
    EXPECT_EQ(foundation(2)->getCardCount(), 1u);
    EXPECT_EQ(game()->getSteps(), 1);
    tapStock();
    dragCardTo("2C", foundation(2)->getCardBack()->getPosition());
    dragCardTo("3C", foundation(2)->getCardBack()->getPosition());
    EXPECT_EQ(codes(foundation(2)->getCards()), (std::vector<std::string>{"AC", "2C", "3C"}));
    // Foundation cards rest on the slot, all at the pile's z-order below its cut-out.
    for (Card* c : foundation(2)->getCards()) {
        EXPECT_EQ(c->getPosition(), foundation(2)->getCardBack()->getPosition());
        EXPECT_EQ(c->getLocalZOrder(), 3);
    }
    EXPECT_EQ(foundation(2)->getCutOutSprite()->getLocalZOrder(), 4);
}

TEST_F(DropRouting, AFoundationCardTappedOrDroppedNowhereReturnsFromAbove) {
    Arrangement a;
    a.columns[0] = {"AC"};
    a.columns[1] = {"2H"};
    deal(a);
    tapCard("AC");
    Card* ace = card("AC");
    Vec2 slot = foundation(0)->getCardBack()->getPosition();
    ASSERT_EQ(ace->getPosition(), slot);
    int steps = game()->getSteps();

    world.drag(slot, slot + Vec2(5, -3));
    world.seconds(0.25);
    engine::Rect box = foundation(0)->getBoundingBox();
    EXPECT_NEAR(ace->getPositionX(), box.getMidX(), 0.01);
    EXPECT_NEAR(ace->getPositionY(), box.getMaxY(), 0.01); // the top middle of the slot
    world.seconds(0.3);
    EXPECT_EQ(ace->getPosition(), slot);
    EXPECT_EQ(ace->getLocalZOrder(), -1);
    EXPECT_EQ(game()->getSteps(), steps);

    // Dragged onto a red two it plays as usual.
    dragCardTo("AC", card("2H")->getPosition());
    EXPECT_EQ(column(1)->getLastAvailableCard(), ace);
    EXPECT_EQ(foundation(0)->getCardCount(), 0u);
    EXPECT_EQ(lastAction()->moveType, SOLUTION);
    EXPECT_EQ(lastAction()->destinationType, COLUMN);
}

// The table is dealt at once, the sprites fly for most of a second: a column whose top card is
// still flying takes nothing, although the table already shows that card face up.
TEST_F(DropRouting, AColumnWhoseDealIsStillFlyingTakesNothing) {
    Arrangement a;
    a.columns[0] = {"7H"};
    a.columns[6] = {"2C", "3C", "4C", "5C", "6C", "9D", "8S"};
    a.stock = {"KH"};
    game()->startNewGame(0, a.layoutString(), false);
    // Column 0's card has landed and turned by 0.75 s; column 6's top card lands at 0.86 s.
    world.seconds(0.78);
    ASSERT_TRUE(column(0)->isDealt());
    ASSERT_FALSE(column(6)->isDealt());

    Card* seven = card("7H");
    const Vec2 from = seven->getPosition();
    world.host().touchDown(0, from);
    world.host().touchMove(0, card("8S")->getPosition());
    world.host().touchUp(0, card("8S")->getPosition());
    world.seconds(1.0);
    EXPECT_EQ(game()->getSteps(), 0);
    EXPECT_EQ(column(0)->getLastAvailableCard(), seven);
    EXPECT_EQ(seven->getPosition(), column(0)->getCardPosition(0));

    // Once landed, the same drop is taken.
    dragCardTo("7H", card("8S")->getPosition());
    EXPECT_EQ(game()->getSteps(), 1);
    EXPECT_EQ(column(6)->getLastAvailableCard(), seven);
}
