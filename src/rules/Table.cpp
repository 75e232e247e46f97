// The table's shown waste, the deal and the text form.
#include "rules/Table.h"

#include <algorithm>
#include <cctype>

namespace rules {
namespace {
void printCards(std::string& out, const std::vector<Card>& cards, int lowerCase) {
    if (cards.empty()) {
        // The dash keeps an empty pile visible as a field, so the text has the same number of
        // fields for every table.
        out += '-';
        return;
    }
    for (size_t k = 0; k < cards.size(); ++k) {
        std::string code = cards[k].code();
        // The first lowerCase cards are the face-down ones, as a column is stored bottom first.
        // With a value of 2, cards 0 and 1 are written in lower case.
        if (int(k) < lowerCase)
            for (char& c : code)
                c = char(std::tolower(static_cast<unsigned char>(c)));
        out += code;
    }
}

// Reads one field; lowerCase counts the leading lower-case cards, which only a column may hold.
bool parseCards(std::string_view field, std::vector<Card>& cards, int* lowerCase) {
    // An empty pile leaves cards empty and the face-down count as it was.
    if (field == "-") return true;
    // Each card takes two characters. An empty field, as a doubled space would produce, is refused
    // here.
    if (field.empty() || field.size() % 2 != 0) return false;
    bool upperSeen = false;
    for (size_t k = 0; k < field.size(); k += 2) {
        char value = field[k], suit = field[k + 1];
        // One lower-case character is enough to enter the branch, since a digit has no case: "5h"
        // is recognised by its suit alone.
        bool lower = std::islower(static_cast<unsigned char>(value)) ||
                     std::islower(static_cast<unsigned char>(suit));
        if (lower) {
            // A lower-case card: both characters lower case, before any face-up card.
            if (!lowerCase || upperSeen) return false;
            value = char(std::toupper(static_cast<unsigned char>(value)));
            suit = char(std::toupper(static_cast<unsigned char>(suit)));
            // Refuses mixed case by looking at the original characters: "ks" passes, "kS" does
            // not.
            if (std::isupper(static_cast<unsigned char>(field[k])) ||
                std::isupper(static_cast<unsigned char>(field[k + 1])))
                return false;
            ++*lowerCase;
        } else {
            upperSeen = true;
        }
        std::optional<Card> card = Card::parse(std::string{value, suit});
        // Cards read so far stay in the vector; Table::parse drops the whole table on failure.
        if (!card) return false;
        cards.push_back(*card);
    }
    return true;
}
} // namespace

// The span points into waste, so it must not be used after waste changes. With 5 cards it starts
// at index 2, with 2 cards at index 0; the min keeps the subtraction from wrapping.
std::span<const Card> Table::shownWaste() const {
    size_t shown = std::min(waste.size(), size_t(kShownWaste));
    return std::span<const Card>(waste).subspan(waste.size() - shown);
}

int Table::cardCount() const {
    size_t count = stock.size() + waste.size();
    for (const Column& column : columns)
        count += column.cards.size();
    for (const auto& foundation : foundations)
        count += foundation.size();
    return int(count);
}

bool Table::hasFaceDownCards() const {
    return std::any_of(columns.begin(), columns.end(),
                       [](const Column& column) { return column.faceDown > 0; });
}

// Works on its own copy of the list, taking cards from the back, the same end that play draws
// from.
Table Table::deal(std::vector<Card> stock) {
    Table table;
    for (int k = 0; k < kColumns; ++k) {
        Column& column = table.columns[size_t(k)];
        // A short list simply runs out, leaving later columns short or empty. A full 52 deals 1 +
        // 2 + ... + 7 = 28 cards and leaves 24.
        for (int i = 0; i <= k && !stock.empty(); ++i) {
            column.cards.push_back(stock.back());
            stock.pop_back();
        }
        // An empty column would give -1, which max turns into 0.
        column.faceDown = std::max(0, int(column.cards.size()) - 1);
    }
    table.stock = std::move(stock);
    return table;
}

std::string Table::print() const {
    std::string out;
    // Room for 104 characters of cards plus separators; it only saves reallocations.
    out.reserve(2 * kCards + 16);
    printCards(out, stock, 0);
    out += ' ';
    printCards(out, waste, 0);
    for (const Column& column : columns) {
        out += ' ';
        printCards(out, column.cards, column.faceDown);
    }
    for (const auto& foundation : foundations) {
        out += ' ';
        printCards(out, foundation, 0);
    }
    return out;
}

std::optional<Table> Table::parse(std::string_view text) {
    // 2 + 7 + 4 = 13 fields.
    constexpr size_t kFields = 2 + kColumns + kFoundations;
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        // Splits at each space without merging neighbours, so extra spaces yield empty fields and
        // the text is refused.
        size_t space = text.find(' ', start);
        fields.push_back(
            text.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (fields.size() != kFields) return std::nullopt;
    Table table;
    // The null pointer makes lower-case cards an error outside the columns.
    if (!parseCards(fields[0], table.stock, nullptr)) return std::nullopt;
    if (!parseCards(fields[1], table.waste, nullptr)) return std::nullopt;
    for (size_t k = 0; k < size_t(kColumns); ++k) {
        Column& column = table.columns[k];
        // The parser counts straight into faceDown, which starts at 0 in a new column.
        if (!parseCards(fields[2 + k], column.cards, &column.faceDown)) return std::nullopt;
    }
    for (size_t k = 0; k < size_t(kFoundations); ++k)
        if (!parseCards(fields[2 + kColumns + k], table.foundations[k], nullptr))
            return std::nullopt;
    return table;
}

} // namespace rules
