// The board's invariants, read from the dump and from the card layer.
#include "random_play/BoardInvariants.h"

#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "game/GameManager.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "rules/Table.h"
#include "screens/GameBoard.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace random_play {

namespace {

// Judges the board and answers with the first broken rule as text, or an empty string.
// checkInvariants first proves from the dump that the 52 cards and the pile counts are right,
// because later steps index and parse on that footing. It then checks the order inside each pile,
// and last holds the live sprites against the table and the card layer. checkSettledLayout is a
// separate pass over positions. The string here ranks cards by place: index 0 is the ace, index 12
// the king.
constexpr const char* kValues = "A23456789TJQK";

// The rank is the index in kValues plus one: "7H" gives 7, "TS" gives 10. A character outside the
// list gives 0, which checkInvariants uses to reject a code. An empty code makes at(0) throw, so
// the length has to be tested first.
int valueOf(const std::string& code) {
    const char* at = std::strchr(kValues, code.at(0));
    return at ? int(at - kValues) + 1 : 0;
}
bool isRed(const std::string& code) {
    return code.at(1) == 'H' || code.at(1) == 'D';
}

std::string describe(const nlohmann::json& card) {
    return card["code"].get<std::string>();
}

// "columns[3][5]" style names for messages.
std::string where(const char* pile, int index, size_t position) {
    // A negative index leaves out the brackets, for a pile that has no number: ("waste", -1, 2)
    // gives "waste position 2".
    std::ostringstream out;
    out << pile;
    if (index >= 0) out << "[" << index << "]";
    out << " position " << position;
    return out.str();
}

// The piles draw exactly the table the move history holds: the same cards in the same places,
// and, once a column's deal has landed, its face-down cards where the table has them.
std::string checkTableDrawn(const GameBoard& board) {
    const rules::Table& table = GameManager::getInstance()->getTable();
    auto same = [](std::span<const rules::Card> cards, const std::vector<Card*>& sprites) {
        // The sizes must match before the loop, which indexes the sprites by the table's count.
        // Order matters too: the same cards in another order fail.
        if (cards.size() != sprites.size()) return false;
        for (size_t k = 0; k < cards.size(); ++k)
            if (!(sprites[k]->identity() == cards[k])) return false;
        return true;
    };
    const Deck* deck = board.getDeck();
    if (!same(table.stock, deck->getStockCards())) return "the stock is not the table's";
    if (!same(table.shownWaste(), deck->getShownCards())) return "the waste fan is not the table's";
    // The table keeps one waste list. Its first discardedCount() cards are compared with the
    // deck's discarded pile, while the fan was compared through shownWaste() above.
    if (!same(std::span(table.waste).first(table.discardedCount()), deck->getDiscardedCards()))
        return "the discarded waste is not the table's";
    for (const auto& column : board.getColumnsContainer()->getColumns()) {
        // The table's column is found by the sprite column's own index, not by its place in the
        // container.
        const rules::Column& held = table.columns[size_t(column->getColumnIndex())];
        if (!same(held.cards, column->getCards()))
            return "column " + std::to_string(column->getColumnIndex()) + " is not the table's";
        // Until the deal has landed, the number of face-down sprites may differ from the table, so
        // only the cards themselves are compared before that.
        if (column->isDealt() && column->countNonFlippedCard() != held.faceDown)
            return "column " + std::to_string(column->getColumnIndex()) + " shows " +
                   std::to_string(column->countNonFlippedCard()) + " face-down cards, the table " +
                   std::to_string(held.faceDown);
    }
    for (const auto& pile : board.getSolutionPilesContainer()->getPiles())
        if (!same(table.foundations[size_t(pile->getColumnIndex())], pile->getCards()))
            return "foundation " + std::to_string(pile->getColumnIndex()) + " is not the table's";
    return "";
}

// Walks from the column's first card outwards. Face-down cards may only come before the first
// face-up one, and from there each card must be one lower and of the other colour: 7S may follow
// 8H, but 7D or 6S may not. An empty column passes.
std::string checkColumn(const nlohmann::json& column, int index) {
    bool faceUpSeen = false;
    for (size_t i = 0; i < column.size(); ++i) {
        const nlohmann::json& card = column[i];
        const bool up = card["up"].get<bool>();
        if (!up && faceUpSeen)
            return "face-down " + describe(card) + " above a face-up card at " +
                   where("column", index, i);
        // faceUpSeen is still false on the first card, so column[i - 1] exists whenever this
        // branch runs.
        if (up && faceUpSeen) {
            const std::string below = column[i - 1]["code"], here = card["code"];
            if (valueOf(here) != valueOf(below) - 1 || isRed(here) == isRed(below))
                return here + " does not follow " + below + " at " + where("column", index, i);
        }
        faceUpSeen |= up;
    }
    return "";
}

// The card at position i must have rank i + 1, so the ace is at 0 and a fourth card must be a 4.
// The first card sets the suit for the rest, and an empty foundation passes.
std::string checkFoundation(const nlohmann::json& foundation, int index) {
    for (size_t i = 0; i < foundation.size(); ++i) {
        const std::string code = foundation[i]["code"];
        if (!foundation[i]["up"].get<bool>())
            return "face-down " + code + " at " + where("foundation", index, i);
        if (valueOf(code) != int(i) + 1)
            return code + " out of order at " + where("foundation", index, i);
        if (code.at(1) != foundation[0]["code"].get<std::string>().at(1))
            return code + " of another suit at " + where("foundation", index, i);
    }
    return "";
}

} // namespace

// The order of the checks matters: card codes and pile counts are proved before the loops that
// read ranks and index the piles. The first problem found ends the check.
std::string checkInvariants(const nlohmann::json& dump, const GameBoard& board) {
    // Every card exactly once.
    std::multiset<std::string> seen;
    auto count = [&seen](const nlohmann::json& list) {
        for (const auto& card : list)
            seen.insert(card["code"].get<std::string>());
    };
    count(dump["stock"]);
    count(dump["waste"]);
    count(dump["discarded"]);
    for (const auto& column : dump["columns"])
        count(column);
    for (const auto& foundation : dump["foundations"])
        count(foundation);
    std::set<std::string> distinct(seen.begin(), seen.end());
    // Both counts are needed. If one card is doubled and another lost, there are still 52 cards
    // but only 51 distinct ones.
    if (seen.size() != 52 || distinct.size() != 52) {
        std::ostringstream out;
        out << seen.size() << " cards in the piles, " << distinct.size() << " distinct";
        for (const std::string& code : distinct)
            if (seen.count(code) > 1) out << "; " << code << " " << seen.count(code) << " times";
        return out.str();
    }
    // The length test comes first, so valueOf and code[1] are reached only with two characters.
    // With 52 distinct codes over 13 ranks and 4 suits, passing this means the pack is complete.
    for (const std::string& code : distinct)
        if (code.size() != 2 || valueOf(code) == 0 ||
            std::string("SHCD").find(code[1]) == std::string::npos)
            return "unknown card code " + code;

    // The loops below, and the fixed indexes in checkSettledLayout, count on exactly these sizes.
    if (dump["columns"].size() != 7 || dump["foundations"].size() != 4)
        return "not 7 columns and 4 foundations";
    for (int i = 0; i < 7; ++i)
        if (std::string problem = checkColumn(dump["columns"][i], i); !problem.empty())
            return problem;
    for (int i = 0; i < 4; ++i)
        if (std::string problem = checkFoundation(dump["foundations"][i], i); !problem.empty())
            return problem;
    // A card pushed out of the waste fan turns face down when its slide ends; a recycle meanwhile
    // takes it into the stock still face up.
    std::map<std::string, const Card*> byCode;
    // The dump tells which cards are face up but not whether they are moving, so the live sprites
    // are looked up by code. Codes are unique by now, so no entry overwrites another.
    for (const Card* card : board.getDeck()->getStockCards())
        byCode[card->identity().code()] = card;
    // The count() test keeps the map's operator[] from adding a null sprite that would then be
    // dereferenced. A face-up stock card is reported only when it has no running action.
    for (const auto& card : dump["stock"])
        if (card["up"].get<bool>() && byCode.count(card["code"]) &&
            byCode[card["code"]]->getNumberOfRunningActions() == 0)
            return "face-up " + describe(card) + " rests in the stock";
    for (const auto& card : dump["waste"])
        if (!card["up"].get<bool>()) return "face-down " + describe(card) + " shown on the waste";
    if (dump["waste"].size() > 3)
        return std::to_string(dump["waste"].size()) + " cards shown on the waste";

    if (std::string problem = checkTableDrawn(board); !problem.empty()) return problem;

    if (dump["missingAssets"].get<int>() != 0)
        return std::to_string(dump["missingAssets"].get<int>()) + " asset lookups failed";
    if (dump["score"].get<long long>() < 0) return "negative score " + dump["score"].dump();
    if (dump["steps"].get<long long>() < 0) return "negative move count " + dump["steps"].dump();

    // The card layer holds exactly the cards on the table: every column, foundation and shown
    // waste card. A card that left the table for the stock or the discarded waste stays on the
    // layer only while it is still moving there.
    const engine::Node* layer = board.getCardLayer();
    // Cards are kept by sprite address here, not by code, because the question is which nodes hang
    // on the layer.
    std::set<const Card*> onTable, offTable;
    const Deck* deck = board.getDeck();
    for (const Card* card : deck->getShownCards())
        onTable.insert(card);
    for (const auto& column : board.getColumnsContainer()->getColumns())
        for (const Card* card : column->getCards())
            onTable.insert(card);
    for (const auto& foundation : board.getSolutionPilesContainer()->getPiles())
        for (const Card* card : foundation->getCards())
            onTable.insert(card);
    for (const Card* card : deck->getStockCards())
        offTable.insert(card);
    for (const Card* card : deck->getDiscardedCards())
        offTable.insert(card);
    // This proves that every table card is on the layer. The loop after it proves the other
    // direction, that nothing else rests there.
    for (const Card* card : onTable)
        if (card->getParent() != layer) return "a table card is off the card layer";
    for (const auto& child : layer->getChildren()) {
        const Card* card = dynamic_cast<const Card*>(child.get());
        // The layer may have children that are not cards; the cast gives null for them and they
        // are skipped.
        if (!card || onTable.count(card)) continue;
        if (!offTable.count(card)) return "a card on the card layer belongs to no pile";
        // Moving there, or about to be taken off by the layer's delayed step after an undo.
        if (card->getNumberOfRunningActions() == 0 && layer->getNumberOfRunningActions() == 0)
            return "a stock or discarded card rests on the card layer";
    }
    return "";
}

// Works from the dump alone and expects a board at rest, since a card in mid slide would be
// reported as misplaced. It indexes seven columns and four foundations without testing their
// number.
std::string checkSettledLayout(const nlohmann::json& dump) {
    const nlohmann::json& slots = dump["slots"];
    // Each compared coordinate must differ by less than half a point: 100.4 matches 100, 100.5
    // does not. With checkY false only the horizontal place counts.
    auto near = [](const nlohmann::json& card, const nlohmann::json& xy, bool checkY) {
        return std::abs(card["x"].get<float>() - xy[0].get<float>()) < 0.5f &&
               (!checkY || std::abs(card["y"].get<float>() - xy[1].get<float>()) < 0.5f);
    };
    for (int i = 0; i < 7; ++i) {
        const nlohmann::json& column = dump["columns"][i];
        // Only the first card must match the slot's height. The cards after it are held to the
        // column's x alone.
        for (size_t j = 0; j < column.size(); ++j)
            if (!near(column[j], slots["columns"][i], j == 0))
                return describe(column[j]) + " stands off its line at " + where("column", i, j);
    }
    for (int i = 0; i < 4; ++i)
        for (size_t j = 0; j < dump["foundations"][i].size(); ++j)
            if (!near(dump["foundations"][i][j], slots["foundations"][i], true))
                return describe(dump["foundations"][i][j]) + " off its slot at " +
                       where("foundation", i, j);
    for (size_t j = 0; j < dump["waste"].size(); ++j) {
        // A waste card may stand on any of the slots, so one match is enough; which card belongs
        // on which slot is not tested.
        bool onASlot = false;
        for (const auto& xy : slots["waste"])
            onASlot |= near(dump["waste"][j], xy, true);
        if (!onASlot)
            return describe(dump["waste"][j]) + " off the waste slots at " + where("waste", -1, j);
    }
    return "";
}

} // namespace random_play
