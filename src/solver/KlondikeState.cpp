// Move generation, move application, safe foundation moves and the exact state key.
//
// Why the solver may leave moves out (every cut below keeps the search complete).
//
// Write d(P) for the fewest moves that win from position P, counting every move except stock
// taps. Taps are free in this count, and a tap commutes with every move that does not play the
// waste card, so any winning line can be rewritten with each run of taps placed right before the
// waste play that follows it; generateMoves therefore offers "tap t times, then play the waste
// top" as one move, for every card that taps alone can bring to the top of the waste (two tap
// counts that bring the same card up leave the talon in the same state).
//
// Lemma (sending a card home early). Let B be a position in which card c is the top card of a
// column, or the waste top in draw-1, and c's foundation holds rank(c) - 1. Let A be B after
// moving c home. Let s be a winning line from B in which, before c first goes home, no card is
// put on c and the card under c on its foundation is never taken back. Then A wins in at most
// |s| - 1 moves.
// Proof: play s from A, leaving out every move of c on its own, moving every run that ends in c
// without c, and leaving out c's first move home. Until that move, A equals B with c taken out
// and put home, except that the card c covered may already be face up in A. Each kept move is
// legal in A: its cards are where B has them and face up (A only has more face-up cards); its
// target is a top card that is the same in B (c is never a target, and c's foundation is not
// reached for rank(c) - 1), or a column that is also empty in A. For a column card c the talons
// are identical. For the draw-1 waste top c, A's talon is B's without c: each of B's taps either
// turns c (left out in A) or turns the same card in A, and B recycles exactly when A can or when
// only c is left, so the relation holds. At c's first move home the positions become equal and s
// goes on unchanged. The left-out homecoming gives |s| - 1 at most.
//
// Aces. Nothing is ever put on an ace and there is nothing under it at home, so the lemma holds
// for every winning line: sending a top ace home never loses. It follows that no shortest
// winning line puts an ace on a column card: replacing that move by sending the ace home (an
// ace not at home always finds an empty foundation) reaches the position that the lemma says
// wins at least one move sooner.
// Twos. Only aces can be put on a two and the card under a two at home is its ace, which can
// only leave the foundation to go on a two; a shortest winning line does neither, so the lemma
// holds for a shortest line from B: sending a top two home never loses either.
//
// Consequences used here:
// - autoPlay sends home every ace and two on a column top, and in draw-1 the waste top too.
//   In draw-3 a waste card is not sent home automatically: taking a card out of the talon shifts
//   the groups of three of later passes, so the lemma's talon argument does not hold there.
// - Aces and twos are never taken back from a foundation: a two taken back lands on a column top
//   with its ace at home, and the lemma sends it straight back with one move saved, so that move
//   is never the first of a shortest line; for an ace see above.
// - A king, or a run headed by one, is offered to the first empty column only, and a run that
//   already fills a column from its bottom card is not moved to another empty column: positions
//   that differ only in the order of columns without face-down cards are the same to the key.
// With these, from any winnable searched position some generated move leads (after autoPlay) to
// a position with a smaller d, so a search that exhausts the generated moves without a win proves
// that the deal cannot be won.
#include "solver/KlondikeState.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace solver {
namespace {

// Priorities: only the order of the search depends on these.
constexpr std::int16_t kPriorityHomeExposing = 100;
constexpr std::int16_t kPriorityHome = 90;
constexpr std::int16_t kPriorityTalonHome = 85;
constexpr std::int16_t kPriorityExposing = 70;
constexpr std::int16_t kPriorityTalonToColumn = 50;
constexpr std::int16_t kPriorityKingFromTalon = 45;
constexpr std::int16_t kPriorityEmptying = 30;
constexpr std::int16_t kPriorityPartialRun = 10;
constexpr std::int16_t kPriorityFromFoundation = 0;

class BitWriter {
public:
    void put(std::uint64_t value, int bits) {
        const int word = position / 64;
        const int shift = position % 64;
        key.words[word] |= value << shift;
        if (shift + bits > 64) key.words[word + 1] |= value >> (64 - shift);
        position += bits;
    }
    StateKey key;
    int position = 0;
};

} // namespace

KlondikeState KlondikeState::fromPosition(const Position& position) {
    KlondikeState state;
    for (int c = 0; c < kColumnCount; ++c) {
        const auto& pile = position.columns[c];
        auto& column = state.columns[c];
        column.size = static_cast<std::uint8_t>(pile.cards.size());
        column.down = static_cast<std::uint8_t>(pile.faceDown);
        std::copy(pile.cards.begin(), pile.cards.end(), column.cards.begin());
    }
    for (const auto& pile : position.foundations) {
        if (pile.count > 0) state.foundation[pile.suit] = static_cast<std::uint8_t>(pile.count);
    }
    int index = 0;
    for (CardId card : position.waste) state.talon[index++] = card;
    state.talonPos = static_cast<std::uint8_t>(index);
    for (CardId card : position.stock) state.talon[index++] = card;
    state.talonMask = index == 0 ? 0u : (index == 32 ? ~0u : (1u << index) - 1);
    return state;
}

bool KlondikeState::isWon() const {
    return foundation[0] == 13 && foundation[1] == 13 && foundation[2] == 13 &&
           foundation[3] == 13;
}

bool KlondikeState::isTriviallyWon() const {
    if (talonMask != 0) return false;
    for (const auto& column : columns) {
        if (column.down != 0) return false;
    }
    return true;
}

int KlondikeState::getTalonSize() const { return std::popcount(talonMask); }

int KlondikeState::firstEmptyColumn() const {
    for (int c = 0; c < kColumnCount; ++c) {
        if (columns[c].size == 0) return c;
    }
    return -1;
}

int KlondikeState::tapFrom(int pos, int drawCount) const {
    std::uint32_t stockBits = talonMask & ~((1u << pos) - 1);
    if (stockBits != 0) {
        int last = 0;
        for (int k = 0; k < drawCount && stockBits != 0; ++k) {
            last = std::countr_zero(stockBits);
            stockBits &= stockBits - 1;
        }
        return last + 1;
    }
    if ((talonMask & ((1u << pos) - 1)) != 0) return 0; // recycle the waste
    return -1;
}

int KlondikeState::reachableTalonPlays(int drawCount,
                                       std::array<TalonPlay, kMaxTalonPlays>& out) const {
    std::uint32_t visited = 0;
    int count = 0;
    int pos = talonPos;
    int taps = 0;
    while (pos >= 0 && ((visited >> pos) & 1u) == 0) {
        visited |= 1u << pos;
        if (pos > 0) out[count++] = {static_cast<std::uint8_t>(pos - 1), static_cast<std::uint8_t>(taps)};
        pos = tapFrom(pos, drawCount);
        ++taps;
    }
    return count;
}

void KlondikeState::removeTalonCard(int index) {
    talonMask &= ~(1u << index);
    const std::uint32_t below = talonMask & ((1u << index) - 1);
    talonPos = below == 0 ? 0 : static_cast<std::uint8_t>(32 - std::countl_zero(below));
}

void KlondikeState::turnUpTop(Column& column) {
    if (column.size > 0 && column.down == column.size) column.down = column.size - 1;
}

void KlondikeState::apply(const SolverMove& move) {
    switch (move.kind) {
    case MoveKind::TalonToFoundation: {
        const CardId card = talon[move.from];
        removeTalonCard(move.from);
        ++foundation[suitOf(card)];
        return;
    }
    case MoveKind::TalonToColumn: {
        const CardId card = talon[move.from];
        removeTalonCard(move.from);
        auto& target = columns[move.to];
        target.cards[target.size++] = card;
        return;
    }
    case MoveKind::ColumnToFoundation: {
        auto& source = columns[move.from];
        const CardId card = source.cards[--source.size];
        ++foundation[suitOf(card)];
        turnUpTop(source);
        return;
    }
    case MoveKind::ColumnToColumn: {
        auto& source = columns[move.from];
        auto& target = columns[move.to];
        for (int i = move.fromIndex; i < source.size; ++i) target.cards[target.size++] = source.cards[i];
        source.size = move.fromIndex;
        turnUpTop(source);
        return;
    }
    case MoveKind::FoundationToColumn: {
        const CardId card = makeCard(move.from, foundation[move.from]);
        --foundation[move.from];
        auto& target = columns[move.to];
        target.cards[target.size++] = card;
        return;
    }
    }
}

void KlondikeState::autoPlay(int drawCount, std::vector<SolverMove>* played) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int c = 0; c < kColumnCount; ++c) {
            const auto& column = columns[c];
            if (column.size == 0) continue;
            const CardId top = column.cards[column.size - 1];
            if (rankOf(top) > 2 || !fitsFoundation(top)) continue;
            SolverMove move;
            move.kind = MoveKind::ColumnToFoundation;
            move.from = static_cast<std::uint8_t>(c);
            apply(move);
            if (played) played->push_back(move);
            changed = true;
        }
        if (drawCount == 1 && talonPos > 0) {
            const CardId top = talon[talonPos - 1];
            if (rankOf(top) <= 2 && fitsFoundation(top)) {
                SolverMove move;
                move.kind = MoveKind::TalonToFoundation;
                move.from = static_cast<std::uint8_t>(talonPos - 1);
                apply(move);
                if (played) played->push_back(move);
                changed = true;
            }
        }
    }
}

void KlondikeState::finish(std::vector<SolverMove>& played) {
    // Every column runs downwards from its bottom card, so the lowest card left lies on top of
    // some column, and every lower card is home: it always fits its foundation.
    while (!isWon()) {
        int best = -1;
        for (int c = 0; c < kColumnCount; ++c) {
            if (columns[c].size == 0) continue;
            const CardId top = columns[c].cards[columns[c].size - 1];
            if (fitsFoundation(top) &&
                (best < 0 || rankOf(top) < rankOf(columns[best].cards[columns[best].size - 1]))) {
                best = c;
            }
        }
        if (best < 0) return; // not reachable from a trivially won position
        SolverMove move;
        move.kind = MoveKind::ColumnToFoundation;
        move.from = static_cast<std::uint8_t>(best);
        apply(move);
        played.push_back(move);
    }
}

bool KlondikeState::partialMoveHasFollowUp(int drawCount, int column, int index, int target) const {
    KlondikeState after = *this;
    SolverMove move;
    move.kind = MoveKind::ColumnToColumn;
    move.from = static_cast<std::uint8_t>(column);
    move.fromIndex = static_cast<std::uint8_t>(index);
    move.to = static_cast<std::uint8_t>(target);
    after.apply(move);
    const Column& source = after.columns[column];
    const CardId uncovered = source.cards[index - 1];
    if (after.fitsFoundation(uncovered)) return true;
    // The other card that fits on the uncovered one: same rank and colour as the moved head.
    const CardId head = columns[column].cards[index];
    const CardId twin = makeCard(suitOf(head) ^ 2, rankOf(head));
    if (rankOf(twin) >= 3 && after.foundation[suitOf(twin)] == rankOf(twin)) return true;
    const int empty = after.firstEmptyColumn();
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& other = after.columns[c];
        for (int i = other.down; i < other.size; ++i) {
            if (other.cards[i] == twin) return true;
        }
        if (c == column || other.size == 0) continue;
        // The uncovered card, or a run holding it, can move on.
        const CardId top = other.cards[other.size - 1];
        for (int i = source.down; i < source.size; ++i) {
            if (fitsOnColumnCard(source.cards[i], top)) return true;
        }
    }
    if (empty >= 0 && source.down > 0 && rankOf(source.cards[source.down]) == 13) return true;
    std::array<TalonPlay, kMaxTalonPlays> plays;
    const int playCount = after.reachableTalonPlays(drawCount, plays);
    for (int p = 0; p < playCount; ++p) {
        if (after.talon[plays[p].index] == twin) return true;
    }
    return false;
}

void KlondikeState::generateMoves(int drawCount, MoveScope scope, std::vector<SolverMove>& out) const {
    const std::size_t begin = out.size();
    const int empty = firstEmptyColumn();
    auto add = [&out](MoveKind kind, int from, int fromIndex, int to, int taps, int priority) {
        SolverMove move;
        move.kind = kind;
        move.from = static_cast<std::uint8_t>(from);
        move.fromIndex = static_cast<std::uint8_t>(fromIndex);
        move.to = static_cast<std::uint8_t>(to);
        move.taps = static_cast<std::uint8_t>(taps);
        move.priority = static_cast<std::int16_t>(priority);
        out.push_back(move);
    };

    // Columns: a top card home, then runs onto other columns.
    for (int c = 0; c < kColumnCount; ++c) {
        const auto& column = columns[c];
        if (column.size == 0) continue;
        const CardId top = column.cards[column.size - 1];
        if (fitsFoundation(top)) {
            const bool exposes = column.size - 1 == column.down && column.down > 0;
            add(MoveKind::ColumnToFoundation, c, column.size - 1, 0, 0,
                exposes ? kPriorityHomeExposing + column.down : kPriorityHome);
        }
        for (int s = column.down; s < column.size; ++s) {
            const CardId head = column.cards[s];
            const bool exposes = s == column.down && column.down > 0;
            if (rankOf(head) == 13) {
                // A king is always the first face-up card; moving it from the bottom of a
                // column to an empty one changes nothing.
                if (empty >= 0 && s > 0) add(MoveKind::ColumnToColumn, c, s, empty, 0, kPriorityExposing + column.down);
                continue;
            }
            const int priority = exposes ? kPriorityExposing + column.down
                                 : s == 0 ? kPriorityEmptying
                                          : kPriorityPartialRun;
            for (int d = 0; d < kColumnCount; ++d) {
                if (d == c || columns[d].size == 0) continue;
                if (!fitsOnColumnCard(head, columns[d].cards[columns[d].size - 1])) continue;
                if (s > column.down && scope == MoveScope::Focused &&
                    !partialMoveHasFollowUp(drawCount, c, s, d)) {
                    continue;
                }
                add(MoveKind::ColumnToColumn, c, s, d, 0, priority);
            }
        }
    }

    // The talon: every card that taps can bring to the top of the waste.
    std::array<TalonPlay, kMaxTalonPlays> plays;
    const int playCount = reachableTalonPlays(drawCount, plays);
    for (int p = 0; p < playCount; ++p) {
        const CardId card = talon[plays[p].index];
        const int taps = plays[p].taps;
        if (fitsFoundation(card)) add(MoveKind::TalonToFoundation, plays[p].index, 0, 0, taps, kPriorityTalonHome);
        if (rankOf(card) == 13) {
            if (empty >= 0) add(MoveKind::TalonToColumn, plays[p].index, 0, empty, taps, kPriorityKingFromTalon);
            continue;
        }
        for (int d = 0; d < kColumnCount; ++d) {
            if (columns[d].size == 0) continue;
            if (fitsOnColumnCard(card, columns[d].cards[columns[d].size - 1])) {
                add(MoveKind::TalonToColumn, plays[p].index, 0, d, taps, kPriorityTalonToColumn);
            }
        }
    }

    // Foundations: a top card of rank 3 or more back onto a column.
    for (int suit = 0; suit < 4; ++suit) {
        const int rank = foundation[suit];
        if (rank < 3) continue;
        const CardId card = makeCard(suit, rank);
        if (rank == 13) {
            if (empty >= 0) add(MoveKind::FoundationToColumn, suit, 0, empty, 0, kPriorityFromFoundation);
            continue;
        }
        for (int d = 0; d < kColumnCount; ++d) {
            if (columns[d].size == 0) continue;
            if (fitsOnColumnCard(card, columns[d].cards[columns[d].size - 1])) {
                add(MoveKind::FoundationToColumn, suit, 0, d, 0, kPriorityFromFoundation);
            }
        }
    }

    // Insertion sort, highest priority first, keeping the generation order among equals.
    for (std::size_t i = begin + 1; i < out.size(); ++i) {
        const SolverMove move = out[i];
        std::size_t j = i;
        while (j > begin && out[j - 1].priority < move.priority) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = move;
    }
}

int KlondikeState::canonicalTalonPos(int drawCount) const {
    // Waste positions that taps alone lead to and back from are the same state. In draw-1 every
    // position is reached from every other one. In draw-3 the positions of a pass that starts
    // from an empty waste form one cycle with position 0; any other position (the talon changed
    // in mid-pass) reaches that cycle but is never reached back, so it stays itself.
    if (drawCount == 1 || talonPos == 0) return 0;
    int pos = 0;
    for (int guard = 0; guard <= kStockSize; ++guard) {
        pos = tapFrom(pos, drawCount);
        if (pos <= 0) return talonPos;
        if (pos == talonPos) return 0;
    }
    return talonPos;
}

StateKey KlondikeState::key(int drawCount) const {
    BitWriter writer;
    for (const auto& column : columns) writer.put(column.down, 3);
    // A column's face-up cards: their count, the first card, then for each further card which of
    // the two possible suits it has (both candidates share a colour; suit >> 1 tells them apart).
    auto runCode = [](const Column& column, int& bits) {
        const int count = column.size - column.down;
        std::uint32_t code = static_cast<std::uint32_t>(count);
        bits = 4;
        if (count == 0) return code;
        code |= static_cast<std::uint32_t>(column.cards[column.down]) << 4;
        bits += 6;
        for (int i = column.down + 1; i < column.size; ++i) {
            code |= static_cast<std::uint32_t>(suitOf(column.cards[i]) >> 1) << bits;
            ++bits;
        }
        return code;
    };
    std::array<std::pair<std::uint32_t, int>, kColumnCount> freeColumns;
    int freeCount = 0;
    for (const auto& column : columns) {
        int bits = 0;
        const std::uint32_t code = runCode(column, bits);
        if (column.down > 0) {
            writer.put(code, bits);
        } else {
            freeColumns[freeCount++] = {code, bits};
        }
    }
    // Columns without face-down cards are interchangeable: write them in a canonical order.
    for (int i = 1; i < freeCount; ++i) {
        for (int j = i; j > 0 && freeColumns[j] < freeColumns[j - 1]; --j) {
            std::swap(freeColumns[j], freeColumns[j - 1]);
        }
    }
    for (int i = 0; i < freeCount; ++i) writer.put(freeColumns[i].first, freeColumns[i].second);
    writer.put(talonMask, kStockSize);
    writer.put(canonicalTalonPos(drawCount), 5);
    writer.key.words[2] |= 1ull << 63; // never all zero: the table's empty slot
    return writer.key;
}

} // namespace solver
