// The replay model: deal-string reading, stock taps, and every pile-to-pile move.
#include "ReplayBoard.h"

#include "solver/SolutionText.h"

#include <sstream>

namespace {

bool isRedSuit(char suit) { return suit == 'H' || suit == 'D'; }

// The rank is the index in the values string plus one, so 'A' gives 1, 'T' gives 10 and 'K' gives
// 13. Cards start face down; dealFromStock and play turn them up later.
std::optional<ReplayBoard::Card> readCard(char value, char suit) {
    const std::string values = "A23456789TJQK";
    const auto v = values.find(value);
    if (v == std::string::npos || std::string("SHCD").find(suit) == std::string::npos) return std::nullopt;
    return ReplayBoard::Card{static_cast<int>(v) + 1, suit, false};
}

// Parses "colN", "foundN" or "colN:I".
bool parsePile(const std::string& text, std::string& kind, int& index, int& cardIndex) {
    // -1 means that no card index was given: "col3:4" yields index 3 and card 4, while "col5"
    // yields index 5 and card -1.
    cardIndex = -1;
    std::string rest;
    if (text.rfind("col", 0) == 0) {
        kind = "col";
        rest = text.substr(3);
    } else if (text.rfind("found", 0) == 0) {
        kind = "found";
        rest = text.substr(5);
    } else {
        return false;
    }
    const auto colon = rest.find(':');
    // Without a colon the count is npos, so the whole rest is taken as the number.
    const std::string number = rest.substr(0, colon);
    if (number.size() != 1 || number[0] < '0' || number[0] > '9') return false;
    index = number[0] - '0';
    if (colon != std::string::npos) {
        const std::string card = rest.substr(colon + 1);
        // At most two digits get through, so stoi below can neither throw nor overflow.
        if (card.empty() || card.size() > 2) return false;
        for (char ch : card) {
            if (ch < '0' || ch > '9') return false;
        }
        cardIndex = std::stoi(card);
    }
    return kind == "col" ? index < 7 : index < 4;
}

} // namespace

// The string holds groups of 1, 2, up to 7 cards and then 24 stock cards, two characters each.
// Reading starts with the stock from its end, offsets 102 down to 56, then takes the groups from
// the largest to the smallest, each left to right. The card at offset 0 thus ends up last in the
// list and is dealt first, and offset 56 is the first one drawn after the deal.
std::optional<ReplayBoard> ReplayBoard::fromLayoutString(const std::string& deal) {
    if (deal.size() != 104) return std::nullopt;
    ReplayBoard board;
    int p = static_cast<int>(deal.size()) - 2;
    // 8 marks the stock phase; from 7 down it is the size of the group being read.
    int group = 8;
    int n = 1;
    while (true) {
        const auto card = readCard(deal[p], deal[p + 1]);
        if (!card) return std::nullopt;
        board.stock.push_back(*card);
        if (n == group && group != 8) {
            --group;
            // Goes from the last card of one group to the first of the next smaller one: after the
            // seven cards at 42 to 54, group is 6 and p becomes 54 - 24 = 30.
            p -= 4 * group;
            n = 0;
            if (group == 0) break;
        } else if (n == 24) {
            // The 24th card was at offset 56, so this lands on 42, the start of the group of
            // seven.
            p -= 14;
            group = 7;
            n = 0;
        } else {
            p += group == 8 ? -2 : 2;
        }
        if (p < 0) break;
        ++n;
    }
    if (board.stock.size() != 52) return std::nullopt;
    board.dealFromStock();
    return board;
}

// Column c takes c + 1 cards off the end of the list, and only the last one placed is face up. The
// 24 cards left over are the stock.
void ReplayBoard::dealFromStock() {
    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k <= c; ++k) {
            columns[c].push_back(stock.back());
            stock.pop_back();
        }
        columns[c].back().faceUp = true;
    }
}

ReplayBoard ReplayBoard::fromPosition(const solver::Position& position) {
    const std::string suits = "SHCD";
    auto toCard = [&](solver::CardId id, bool up) {
        return Card{solver::rankOf(id), suits[solver::suitOf(id)], up};
    };
    ReplayBoard board;
    for (int c = 0; c < 7; ++c) {
        const auto& pile = position.columns[c];
        for (std::size_t i = 0; i < pile.cards.size(); ++i) {
            board.columns[c].push_back(toCard(pile.cards[i], static_cast<int>(i) >= pile.faceDown));
        }
    }
    // A position lists its stock in drawing order, but this board draws from the back, so the
    // order is reversed.
    for (auto it = position.stock.rbegin(); it != position.stock.rend(); ++it) board.stock.push_back(toCard(*it, false));
    for (solver::CardId id : position.waste) board.waste.push_back(toCard(id, true));
    for (int k = 0; k < 4; ++k) {
        // A position keeps only a suit and a count per foundation; the pile is rebuilt from the
        // ace up to that count.
        for (int r = 1; r <= position.foundations[k].count; ++r) {
            board.foundations[k].push_back(Card{r, suits[position.foundations[k].suit], true});
        }
    }
    return board;
}

bool ReplayBoard::isWon() const {
    for (const auto& pile : foundations) {
        if (pile.size() != 13) return false;
    }
    return true;
}

bool ReplayBoard::acceptsOnColumn(int column, const Card& card) const {
    const auto& pile = columns[column];
    if (pile.empty()) return card.rank == 13;
    const Card& top = pile.back();
    return top.faceUp && top.rank == card.rank + 1 && isRedSuit(top.suit) != isRedSuit(card.suit);
}

// An empty foundation takes an ace of any suit, and that ace then fixes the suit of the pile.
bool ReplayBoard::acceptsOnFoundation(int foundation, const Card& card) const {
    const auto& pile = foundations[foundation];
    if (pile.empty()) return card.rank == 1;
    return pile.back().suit == card.suit && pile.back().rank + 1 == card.rank;
}

// Matters for aces, which several empty foundations would accept: with 0 and 2 empty, the answer
// is 0. Returns -1 when no foundation takes the card.
int ReplayBoard::firstFoundationFor(const Card& card) const {
    for (int k = 0; k < 4; ++k) {
        if (acceptsOnFoundation(k, card)) return k;
    }
    return -1;
}

// Every check comes before the first change to a pile, so a refused line leaves the board as it
// was.
bool ReplayBoard::play(const std::string& line, int drawCount, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text + " (" + line + ")";
        return false;
    };
    if (line == "stock") {
        if (!stock.empty()) {
            // Cards turn one at a time, so the last one turned is the top of the waste. With two
            // cards left, a draw of three turns just those two.
            for (int k = 0; k < drawCount && !stock.empty(); ++k) {
                Card card = stock.back();
                stock.pop_back();
                card.faceUp = true;
                waste.push_back(card);
            }
            return true;
        }
        if (waste.empty()) return fail("tap on an empty stock and waste");
        // Going from the top of the waste down puts the card turned first at the back of the
        // stock, so the next pass draws in the same order. This tap only turns the waste over;
        // drawing takes another one.
        for (auto it = waste.rbegin(); it != waste.rend(); ++it) {
            Card card = *it;
            card.faceUp = false;
            stock.push_back(card);
        }
        waste.clear();
        return true;
    }
    std::istringstream in(line);
    std::string source, target, extra;
    if (!(in >> source >> target) || (in >> extra)) return fail("malformed move");
    std::string targetKind;
    int targetIndex = 0, targetCard = 0;
    // A target names a whole pile, so "col5:2" is refused, and so is "waste", which parsePile does
    // not know.
    if (!parsePile(target, targetKind, targetIndex, targetCard) || targetCard != -1) return fail("bad target");

    // Holds copies, so the source pile can be cut before the cards are added to the target.
    std::vector<Card> run;
    std::string sourceKind;
    int sourceIndex = 0, sourceCard = -1;
    if (source == "waste") {
        if (waste.empty()) return fail("empty waste");
        run.push_back(waste.back());
        sourceKind = "waste";
    } else {
        if (!parsePile(source, sourceKind, sourceIndex, sourceCard)) return fail("bad source");
        if (sourceKind == "col") {
            const auto& pile = columns[sourceIndex];
            // A column source without a card index arrives here as -1 and is refused too.
            if (sourceCard < 0 || sourceCard >= static_cast<int>(pile.size())) return fail("no such card");
            if (!pile[sourceCard].faceUp) return fail("face-down card");
            run.assign(pile.begin() + sourceCard, pile.end());
        } else {
            if (sourceCard != -1 || foundations[sourceIndex].empty()) return fail("empty foundation");
            run.push_back(foundations[sourceIndex].back());
        }
    }

    if (targetKind == "found") {
        if (run.size() != 1 || sourceKind == "found") return fail("only single cards go home");
        if (!acceptsOnFoundation(targetIndex, run[0])) return fail("foundation refuses");
        // An ace sent to a later empty foundation is illegal here even though that pile would
        // accept it.
        if (firstFoundationFor(run[0]) != targetIndex) return fail("the game would use another foundation");
    } else {
        if (sourceKind == "col" && sourceIndex == targetIndex) return fail("same column");
        // Only the lowest card of the run has to fit; the cards on top of it move along in their
        // order.
        if (!acceptsOnColumn(targetIndex, run[0])) return fail("column refuses");
    }

    if (sourceKind == "waste") {
        waste.pop_back();
    } else if (sourceKind == "found") {
        foundations[sourceIndex].pop_back();
    } else {
        auto& pile = columns[sourceIndex];
        // Keeps the cards below the moved one: "col3:4" on a column of six leaves four, moves two
        // and turns up the card at index 3.
        pile.resize(sourceCard);
        if (!pile.empty()) pile.back().faceUp = true;
    }
    auto& destination = targetKind == "found" ? foundations[targetIndex] : columns[targetIndex];
    for (Card card : run) {
        card.faceUp = true;
        destination.push_back(card);
    }
    return true;
}

// The lines are described from the position but played on the board read from the string, so both
// must stand for the same deal. Stops at the first refused line.
std::string ReplayBoard::replayWin(const std::string& layoutDeal, const solver::Position& position,
                                   const std::vector<solver::SolverMove>& moves, int drawCount) {
    auto board = fromLayoutString(layoutDeal);
    if (!board) return "the deal does not read";
    for (const auto& line : solver::SolutionText::describe(position, moves)) {
        std::string why;
        if (!board->play(line, drawCount, &why)) return line + ": " + why;
    }
    return board->isWon() ? "" : "the moves end before four full foundations";
}
