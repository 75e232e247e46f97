// Illegal drags and taps on the board, from and onto every kind of pile, each refused: no card
// changes pile, nothing is counted or scored, and every card is back where it was.
#include "e2e_board/BoardFixture.h"

#include <functional>

using namespace board_test;

namespace {

class RefusedMoves : public BoardFixture {
protected:
    // Column tops 7H, 8H, 3H, 3C, 2D, KS over face-down cards; column 0 holds the ace of clubs,
    // which is tapped home (leaving column 0 empty); the waste shows the two of spades.
    void arrange() {
        Arrangement a;
        a.columns[0] = {"AC"};
        a.columns[1] = {"7H"};
        a.columns[2] = {"8H"};
        a.columns[3] = {"3H"};
        a.columns[4] = {"3C"};
        a.columns[5] = {"2D"};
        a.columns[6] = {"KS"};
        a.stock = {"2S"};
        deal(a);
        tapCard("AC");
        tapStock();
        ASSERT_EQ(foundation(0)->getLastAvailableCard(), card("AC"));
        ASSERT_EQ(column(0)->getCardCount(), 0u);
        ASSERT_EQ(deck()->getLastAvailableCard(), card("2S"));
    }
    // Every pile's cards with face and position, the move count and the score.
    std::vector<std::string> snapshot() const {
        std::vector<std::string> s;
        auto add = [&s](const char* pile, const std::vector<Card*>& cards) {
            for (Card* c : cards) {
                Vec2 p = c->getPosition();
                s.push_back(std::string(pile) + " " + codeOf(c) +
                            (c->isCardFlipped() ? " up " : " down ") + std::to_string(int(p.x)) +
                            "," + std::to_string(int(p.y)));
            }
        };
        add("stock", deck()->getStockCards());
        add("waste", deck()->getShownCards());
        for (int j = 0; j < 7; ++j)
            add(("column " + std::to_string(j)).c_str(), column(j)->getCards());
        for (int k = 0; k < 4; ++k)
            add(("foundation " + std::to_string(k)).c_str(), foundation(k)->getCards());
        s.push_back("steps " + std::to_string(game()->getSteps()) + " score " +
                    std::to_string(game()->getScore()));
        return s;
    }
    Vec2 at(const std::string& code) const { return card(code)->getPosition(); }
    Vec2 foundationSlot(int k) const { return layout()->getSolutionPilePosition(k); }
    Vec2 emptyColumn() const { return column(0)->getCardBack()->getPosition(); }
    // A point on the uncovered strip of the face-down card under a column's top card.
    Vec2 faceDownUnder(int j) const {
        const std::vector<Card*> cards = column(j)->getCards();
        return cards[cards.size() - 2]->getPosition() + Vec2(0, cardSize().height * 0.45f);
    }
    // Drags with finger 1 while finger 0 holds the card at held.
    void dragWhileHolding(Vec2 held, Vec2 from, Vec2 to) {
        engine::HeadlessHost& host = world.host();
        host.touchDown(0, held);
        host.touchMove(0, held + Vec2(5, 5));
        host.touchDown(1, from);
        host.touchMove(1, (from + to) * 0.5f);
        host.touchMove(1, to);
        host.touchUp(1, to);
        host.touchUp(0, held);
        world.seconds(0.4);
    }
};

using Play = std::function<void()>;

} // namespace

TEST_F(RefusedMoves, IllegalDragsAndTapsChangeNothing) {
    struct Case {
        const char* name;
        Play play;
    } cases[] = {
        // Column to column.
        {"onto one higher of the same colour", [this] { dragCardTo("7H", at("8H")); }},
        {"onto the other colour not one higher", [this] { dragCardTo("7H", at("3C")); }},
        {"not a king onto an empty column", [this] { dragCardTo("8H", emptyColumn()); }},
        {"a face-down card",
         [this] {
             world.drag(faceDownUnder(3), at("8H"));
             world.seconds(0.4);
         }},
        // Column to foundation.
        {"a three onto the ace", [this] { dragCardTo("3C", foundationSlot(0)); }},
        {"a two of another suit onto the ace", [this] { dragCardTo("2D", foundationSlot(0)); }},
        {"not an ace onto an empty foundation", [this] { dragCardTo("7H", foundationSlot(1)); }},
        // Waste to column and foundation.
        {"the waste card onto the same colour", [this] { dragCardTo("2S", at("3C")); }},
        {"the waste card onto the ace of another suit",
         [this] { dragCardTo("2S", foundationSlot(0)); }},
        {"the waste card onto an empty column", [this] { dragCardTo("2S", emptyColumn()); }},
        // Foundation to column.
        {"the ace onto a three", [this] { dragCardTo("AC", at("3H")); }},
        {"the ace onto an empty column", [this] { dragCardTo("AC", emptyColumn()); }},
        // Taps with nowhere to send their card, or on nothing movable.
        {"a tap on a card with no place", [this] { tapCard("8H"); }},
        {"a tap on a face-down card", [this] { tapAt(faceDownUnder(4)); }},
        {"a tap on an empty foundation", [this] { tapAt(foundationSlot(2)); }},
        {"a tap on an empty column", [this] { tapAt(emptyColumn()); }},
        // A second finger while the first holds a card, each with a move that alone is legal: the
        // waste and the foundations refuse it as the columns do.
        {"a second finger on the foundation",
         [this] { dragWhileHolding(at("8H"), at("AC"), at("2D")); }},
        {"a second finger on the waste",
         [this] { dragWhileHolding(at("8H"), at("2S"), at("3H")); }},
        {"a second finger on a column",
         [this] { dragWhileHolding(at("8H"), at("KS"), emptyColumn()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        const std::vector<std::string> before = snapshot();
        c.play();
        world.seconds(0.5); // a card refused by a foundation slot flies back for longer
        const std::vector<std::string> after = snapshot();
        std::string changed;
        for (const std::string& line : before)
            if (std::find(after.begin(), after.end(), line) == after.end())
                changed += "\n  was: " + line;
        for (const std::string& line : after)
            if (std::find(before.begin(), before.end(), line) == before.end())
                changed += "\n  now: " + line;
        EXPECT_EQ(changed, "");
    }
}

// The refused moves' legal neighbours are taken: what refused them above is the rule, not the
// gesture.
TEST_F(RefusedMoves, TheirLegalCounterpartsAreTaken) {
    struct Case {
        const char* name;
        Play play;
        int column; // where the card lands
        const char* code;
    } cases[] = {
        {"a king onto an empty column", [this] { dragCardTo("KS", emptyColumn()); }, 0, "KS"},
        {"the ace from the foundation onto a red two", [this] { dragCardTo("AC", at("2D")); }, 5,
         "AC"},
        {"the waste card onto a red three", [this] { dragCardTo("2S", at("3H")); }, 3, "2S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange();
        const int steps = game()->getSteps();
        c.play();
        EXPECT_EQ(column(c.column)->getLastAvailableCard(), card(c.code));
        EXPECT_EQ(game()->getSteps(), steps + 1);
    }
}
