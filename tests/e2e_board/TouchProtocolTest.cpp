// The touch protocol through real touches: tap versus drag, a second finger, moving cards, runs
// picked from the middle of a column, and touches the platform cancels.
#include "BoardFixture.h"

#include "screens/GameUI.h"

using namespace board_test;

namespace {
class TouchProtocol : public BoardFixture {};
} // namespace

TEST_F(TouchProtocol, AReleaseUnderTenPointsAwayIsATapAndAtTenItIsADrag) {
    struct Case {
        float dx;
        bool tap;
    } cases[] = {{9.9f, true}, {10.0f, false}};
    for (const auto& c : cases) {
        Arrangement a;
        a.columns[0] = {"AS"};
        deal(a);
        Card* ace = card("AS");
        Vec2 start(50, 970); // inside the ace, which rests at (53.57, 978.4)
        ASSERT_TRUE(ace->getBoundingBox().containsPoint(start));
        world.host().touchDown(0, start);
        world.host().touchUp(0, start + Vec2(c.dx, 0));
        world.seconds(0.6);
        if (c.tap) {
            EXPECT_EQ(foundation(0)->getCardCount(), 1u) << c.dx;
            EXPECT_EQ(game()->getSteps(), 1) << c.dx;
            EXPECT_EQ(column(0)->getCardCount(), 0u);
        } else {
            // A drag that ends over no pile that takes it: the ace flies back, nothing counted.
            EXPECT_EQ(foundation(0)->getCardCount(), 0u) << c.dx;
            EXPECT_EQ(game()->getSteps(), 0) << c.dx;
            EXPECT_EQ(ace->getPosition(), column(0)->getCardPosition(0));
            EXPECT_EQ(ace->getLocalZOrder(), 1);
        }
    }
}

TEST_F(TouchProtocol, ASecondFingerIsRefusedAndTheFirstCarriesOn) {
    Arrangement a;
    a.columns[0] = {"7H"};
    a.columns[1] = {"8S"};
    a.columns[2] = {"QD"};
    deal(a);
    Card* seven = card("7H");
    Card* queen = card("QD");
    world.host().touchDown(0, seven->getPosition());
    world.frames(1);
    world.host().touchDown(1, queen->getPosition());
    world.frames(5);
    EXPECT_FLOAT_EQ(queen->getScale(), 1.0f);
    EXPECT_EQ(queen->getLocalZOrder(), 3);
    EXPECT_TRUE(column(2)->getMovingCards().empty());
    world.host().touchMove(1, queen->getPosition() + Vec2(0, -200));
    world.host().touchUp(1, queen->getPosition() + Vec2(0, -200));
    EXPECT_EQ(queen->getPosition(), column(2)->getCardPosition(2));

    Vec2 onto = card("8S")->getPosition();
    world.host().touchMove(0, onto);
    world.host().touchUp(0, onto);
    world.seconds(0.5);
    EXPECT_EQ(codes(column(1)->getCards()).back(), "7H");
    EXPECT_EQ(game()->getSteps(), 1);
}

TEST_F(TouchProtocol, ACardStillMovingCannotBePickedUp) {
    Arrangement a;
    a.stock = {"AS"};
    deal(a);
    world.tap(deck()->getCardBack()->getPosition());
    Card* ace = card("AS");
    world.frames(12); // still flying to the waste, already clear of the stock
    ASSERT_TRUE(ace->isAnimating());
    Vec2 slot = ace->getPosition();
    ASSERT_TRUE(ace->getBoundingBox().containsPoint(slot));
    ASSERT_FALSE(deck()->getCardBack()->getBoundingBox().containsPoint(slot));
    world.host().touchDown(0, slot);
    world.host().touchUp(0, slot);
    world.seconds(0.5);
    EXPECT_EQ(foundation(0)->getCardCount(), 0u);
    EXPECT_EQ(codes(deck()->getShownCards()), std::vector<std::string>{"AS"});
    EXPECT_EQ(game()->getSteps(), 1); // the stock turn only

    tapCard("AS"); // at rest it plays
    EXPECT_EQ(foundation(0)->getCardCount(), 1u);

    // Cards of a deal in flight are not picked up either.
    game()->startNewGame(0, a.layoutString(), false);
    world.frames(20);
    Card* top = column(0)->getLastAvailableCard();
    world.host().touchDown(0, top->getPosition());
    EXPECT_TRUE(column(0)->getMovingCards().empty());
    world.host().touchUp(0, top->getPosition());
}

TEST_F(TouchProtocol, TouchingTheMiddleOfARunPicksItWithEverythingAbove) {
    Arrangement a;
    a.columns[0] = {"9H"};
    a.columns[1] = {"8S"};
    a.columns[2] = {"7D"};
    a.columns[3] = {"9D"};
    deal(a);
    dragCardTo("8S", card("9H")->getPosition());
    tapCard("7D"); // to the black eight, the first column that takes it
    ASSERT_EQ(codes(column(0)->getCards()), (std::vector<std::string>{"9H", "8S", "7D"}));

    // The eight's visible strip: inside the eight and the nine, above the seven.
    Vec2 strip = card("8S")->getPosition() + Vec2(0, 57);
    world.host().touchDown(0, strip);
    EXPECT_EQ(codes(column(0)->getMovingCards()), (std::vector<std::string>{"8S", "7D"}));
    EXPECT_EQ(card("8S")->getLocalZOrder(), 9999);
    EXPECT_EQ(card("7D")->getLocalZOrder(), 9999);
    EXPECT_EQ(card("9H")->getLocalZOrder(), 1);

    // The run keeps its fan spacing while it follows the finger.
    Vec2 nine = card("9D")->getPosition();
    Vec2 end = nine + Vec2(0, 57);
    world.host().touchMove(0, end);
    EXPECT_EQ(card("8S")->getPosition(), nine);
    EXPECT_FLOAT_EQ(card("8S")->getPositionY() - card("7D")->getPositionY(),
                    layout()->getColumnCardOffset());
    world.host().touchUp(0, end);
    world.seconds(0.5);

    EXPECT_EQ(codes(column(0)->getCards()), std::vector<std::string>{"9H"});
    std::vector<std::string> column3 = codes(column(3)->getCards());
    ASSERT_EQ(column3.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(column3.end() - 3, column3.end()),
              (std::vector<std::string>{"9D", "8S", "7D"}));
    const UserAction* action = lastAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->moveType, COLUMN);
    EXPECT_EQ(action->destinationType, COLUMN);
    EXPECT_EQ(action->sourceIndex, 0);
    EXPECT_EQ(action->sourceCardIndex, 1);
    EXPECT_EQ(action->destinationIndex, 3);
    EXPECT_EQ(action->destinationCardIndex, 3); // the column held 4 cards before the drop
    EXPECT_EQ(codes(action->cards), (std::vector<std::string>{"8S", "7D"}));
    EXPECT_TRUE(action->underCardWasFlipped); // the nine of hearts was face up
    EXPECT_EQ(card("7D")->getPosition(), column(3)->getCardPosition(5));
    EXPECT_EQ(card("7D")->getLocalZOrder(), 6);
}

TEST_F(TouchProtocol, TouchingAFaceDownCardPicksNothing) {
    Arrangement a;
    deal(a);
    Card* hidden = column(6)->getCardAt(0);
    ASSERT_FALSE(hidden->isCardFlipped());
    world.host().touchDown(0, hidden->getPosition() + Vec2(0, 60));
    EXPECT_TRUE(column(6)->getMovingCards().empty());
    world.host().touchUp(0, hidden->getPosition() + Vec2(0, 60));
    EXPECT_EQ(game()->isTimeRunning(), false);
}

TEST_F(TouchProtocol, ACancelledTouchSendsTheCardsBackAndRecordsNothing) {
    Arrangement a;
    a.columns[0] = {"7H"};
    a.columns[1] = {"8S"};
    a.stock = {"QC"};
    deal(a);
    // A column run.
    Vec2 start = card("7H")->getPosition();
    world.host().touchDown(0, start);
    world.host().touchMove(0, card("8S")->getPosition());
    world.host().touchCancel(0, card("8S")->getPosition());
    world.seconds(0.5);
    EXPECT_EQ(card("7H")->getPosition(), start);
    EXPECT_EQ(card("7H")->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(card("7H")->getScale(), 1.0f);
    EXPECT_EQ(column(0)->getCardCount(), 1u);
    EXPECT_EQ(game()->getSteps(), 0);

    // The top waste card.
    tapStock();
    Vec2 waste = card("QC")->getPosition();
    world.host().touchDown(0, waste);
    world.host().touchMove(0, waste + Vec2(0, -300));
    world.host().touchCancel(0, waste + Vec2(0, -300));
    world.seconds(0.5);
    EXPECT_EQ(card("QC")->getPosition(), waste);
    EXPECT_EQ(codes(deck()->getShownCards()), std::vector<std::string>{"QC"});
    EXPECT_EQ(game()->getSteps(), 1);
    // The next touch works as usual.
    dragCardTo("7H", card("8S")->getPosition());
    EXPECT_EQ(game()->getSteps(), 2);
}

// A finger that holds cards while another finger restarts the game: the new deal lets go of the
// held cards (a restart deals new card objects), and the first finger's later moves and release
// touch nothing.
TEST_F(TouchProtocol, ANewDealLetsGoOfCardsAFingerStillHolds) {
    struct Case {
        bool daily; // restarting a daily challenge, or a random deal
        int column; // whose top card the first finger holds
    } cases[] = {{true, 2}, {true, 4}, {false, 0}};
    auto target = [this](const std::string& name) {
        for (const auto& [n, box] : board()->getGameUI()->getTargets())
            if (n == name) return Vec2(box.getMidX(), box.getMidY());
        ADD_FAILURE() << "no target " << name;
        return Vec2();
    };
    for (const Case& c : cases) {
        Arrangement a;
        a.columns[2] = {"TC", "9S"};
        a.columns[4] = {"KD"};
        deal(a);
        if (!c.daily) {
            game()->startNewGame(-1, "", false);
            world.seconds(1.0);
        }
        Card* top = column(c.column)->getLastAvailableCard();
        ASSERT_NE(top, nullptr);
        Vec2 start = top->getPosition();
        world.host().touchDown(0, start);
        world.host().touchMove(0, start + Vec2(40, -60));
        ASSERT_FALSE(column(c.column)->getMovingCards().empty());
        for (const char* button : {"hud.restart", "restart.ok"}) {
            Vec2 p = target(button);
            world.host().touchDown(1, p);
            world.host().touchUp(1, p);
            world.seconds(0.1);
        }
        world.seconds(1.0);
        EXPECT_TRUE(column(c.column)->getMovingCards().empty()) << c.column;
        int steps = game()->getSteps();
        std::vector<size_t> counts;
        for (int i = 0; i < 7; ++i)
            counts.push_back(column(i)->getCardCount());
        world.host().touchMove(0, start + Vec2(300, -200));
        world.host().touchUp(0, start + Vec2(300, -200));
        world.seconds(1.0);
        EXPECT_EQ(game()->getSteps(), steps) << c.column;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(column(i)->getCardCount(), counts[size_t(i)]) << c.column << ", column " << i;
    }
}
