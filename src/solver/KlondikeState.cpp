// Move generation, move application, safe foundation moves and the exact state key.
//
// Why the solver may leave moves out (every cut below keeps the search complete).
//
// Write d(P) for the fewest moves that win from position P, counting every move except stock
// taps. Taps are free in this count, and a tap commutes with every move that does not play the
// waste card, so any winning line can be rewritten with each run of taps placed right before the
// waste play that follows it; generateMoves therefore offers "tap t times, then play the waste
// top" as one move, for every card that taps alone can bring to the top of the waste (two tap
// counts that bring the same card up leave the talon in the same state). In draw-1 taps cycle
// through every talon card, so there the talon is a set of cards each playable at once.
//
// Completeness. Suppose that from every winnable state the search expands, some move (or pair
// of moves) it generates leads, after autoPlay, to a state of smaller d. If the search then ended
// without a win although the start was winnable, take a winnable expanded state of least d: its
// child of smaller d was expanded too or had been before, a contradiction. So "unsolvable" is
// proved once each cut below leaves, from every winnable state, the first move (or pair) of some
// shortest winning line, or a move to a state the key does not tell apart from its result.
// A child may also be passed by when a state from which stock taps alone lead to it was expanded
// (turnedOverKey): taps are free, so that state is winnable too and no farther from a win than
// the child, and the contradiction is the same.
//
// Lemma 1 (safe cards go home). Let card c of rank r fit its foundation in position B and lie on
// top of a column, or anywhere in the talon in draw-1. Let A be B with c sent home. Then
// d(A) <= d(B) - 1 when (a) r = 1, (b) r = 2, or (c) every card of the other colour up to rank
// r - 1 and every card of c's colour up to rank r - 2 is home in B.
// Proof of (c): let S be c with those home cards. A card that fits on a card of S (one rank lower,
// other colour) is in S again, so in any line from B the cards of S sit on columns only as a top
// part, over cards outside S or over c's first place. Take a winning line from B and leave out
// every move of a card of S, and from every run that is moved, its cards of S. Each column of
// the new line is the old one without its top part of S (A may also show a card face up that c
// covered in B), the talon is the old one without c (a set of free cards in draw-1), and every
// foundation is the old one together with the cards of S off it; a foundation that the old line
// plays to or takes from holds no card of S off home (foundations are stacks), so it is the same.
// A kept move takes a card that is face up where the old line has it, to the same top card (a
// card outside S fits on no card of S) or to an empty column, so it is legal. The new line wins
// with the moves of c left out, at least one.
// Proof of (a): S = {c} fits (a card of rank 0 does not exist). Proof of (b): by (a), no
// shortest line puts an ace on a column (sending it home instead reaches a state (a) says is
// closer) or takes one back from a foundation (the same applies to the ace right after). So in a
// shortest line from B nothing is put on c and c's ace stays home, and the proof of (c) with
// S = {c} goes through for it.
// Consequences:
// - autoPlay sends home every card that Lemma 1 allows from a column top, and in draw-1 from the
//   talon too. In draw-3 a talon card is not sent home by itself: taking a card out of the talon
//   shifts the groups of three of later passes, and the talon argument fails there.
// - A foundation's top card that Lemma 1 would send straight back is never taken back: the state
//   after that move is one move further from a win than the state before.
// - A king, or a run headed by one, is offered to the first empty column only, and a run that
//   already fills a column from its bottom card is not moved to another empty column: positions
//   that differ only in the order of columns without face-down cards are the same to the key.
//
// Lemma 2 (deferred moves). Two kinds of move are deferred: a split, which moves the cards from
// h up off a face-up card u onto the top card b of another column, and in draw-1 a play of a
// talon card x to a column (onto a top card g, or a king to an empty column). The card of a split
// is u, which it uncovers; the card of a talon play is x. A use of a card is sending it home (for
// a split) or putting a card or run onto it. Every winnable position has a shortest winning line
// in which every deferred move is followed at once by a use of its card. So generateMoves offers
// a deferred move only paired with each use that can follow it: for a split u home, or h2 onto u;
// for a talon play either card of x's rank - 1 and other colour onto x; where h2, the only other
// card that fits on u, and these cards come from a column, the talon or a foundation.
// Proof. (i) Postponing a split s. Let the moves after s neither use u nor move h. Play them
// instead with the block over h left on u: nothing can be put on u (a use) or b (covered), a move
// of a run ending in u takes the block along, a move of a run holding b goes without it, and
// moves from or onto the block see the same cards; every other pile is the same. h fits only on
// u and b, so it first moves onto u (a use) or home as the block's last card, where the two lines
// meet one move sooner. Just before the first use of u, move the block as it then is from over u
// onto b: same length, same position. Postponing a talon play of x: play the later moves with x
// still in the talon, which in draw-1 leaves every other talon card as playable as before; nothing
// can be put on g (covered), a move of a run holding g goes without x, and an empty column that x
// took stays empty, which no move needs to be filled. x first moves home or to another column
// (play it there from the talon instead: one move sooner) or gets a card put on it; just before
// that, play it from the talon to where it went. (ii) The whole line. In a shortest line with a
// deferred move s not followed by a use, postpone s as in (i). Only two places change. s now
// stands right before a use U of its card; the move before U is not a deferred move that U
// follows up, because U uses only s's card, which no other move had made available in between.
// The move p before s's old place may be a deferred move that s followed up (s put its cards onto
// p's card); p's card is then next used by s at its new place, so postpone p in the same way to
// just before s, and so on back along that chain. The move before the chain's first move is no
// deferred move that the chain's first move follows up, so afterwards the line has the same length
// and one deferred move fewer that is not followed by a use. Repeat until there is none.
// Lemmas 1, 2, 4 and 5 (below) and the symmetries hold together: a shortest line whose deferred moves
// are all followed up starts with a move or pair that is generated, or whose result the key merges
// with that of a generated one, and after it autoPlay only brings the state closer to a win.
//
// Lemma 3 (locked cards). Call a card buried when it is face down or the lowest face-up card of
// its column; every card under a buried card is face down. Let L be a set of buried cards, no
// king among them, such that for every x in L both cards x could be put on (one rank higher, of
// the other colour) and some lower card of x's suit lie under cards of L. Then no line of play
// from the position moves a card of L, so the cards under them never go home and the game is
// lost. Proof: take the first move that moves a card x of L. Until then every card of L is where
// it was and so is every card under one, still face down. x, face down or the lowest face-up
// card of its column (a face-down card does not move at all), cannot go home (a lower card of its
// suit is face down in a column), nor onto a column (the cards it fits on are face down, and an
// empty column takes only a king), nor travel in a run headed by a card under it (face down).
// isLocked looks for the largest such set: it starts from every buried card but the kings and
// drops cards that break the condition until none does. Cards are only ever taken from under
// buried cards by turning them up, so in a dealt game the set can only shrink as play goes on:
// the search asks at its start only.
//
// Lemma 4 (emptying a column waits for its king). An empty column takes a king or a run headed
// by one and nothing else, so a move E of a whole column, a run R headed by a card h that is not
// a king onto a top card b, is deferred as well: its card is the empty column c, and its one use
// is putting a king into c. Every winnable position has a shortest winning line in which every
// such E is followed at once by a king into c; so generateMoves offers E only paired with each
// king that can then go to c (the first face-up card of a column over face-down cards, a talon
// card that taps bring up, a foundation's king that may leave home). In draw-1 a king from the
// talon is a deferred move itself (Lemma 2), followed at once by its own use: there E comes
// together with that king and each queen of the other colour that can then go onto it, three
// moves in one choice (part (ii) of Lemma 2 leaves the chain E, king, queen in this order).
// Proof. Take the moves after E up to the first one that puts a king into c or moves h, and play
// them instead with R left in c: b is then bare, but no move of the old line puts a card on it
// (there R covered it); a move of a run holding b goes without R; moves from or onto R's upper
// cards see the same cards; a king that goes into another empty column finds it empty in both
// lines; every other pile is the same. Some move of the old line moves h (all cards end home): from
// c it is one move sooner, so a shortest line puts a king into c first. Just before that, move R as
// it then is from c onto b, which is still a bare top card: same length, same position. Part (ii)
// of Lemma 2 then goes through with E among the deferred moves (a king into c uses no other move's
// card, and E may itself be the use of a split or talon play that uncovered b).
//
// Lemma 5 (draw-1: a talon card goes home for the next one). In draw-1 a move T that sends a
// talon card x home is deferred as well; its one use is sending home x', the next card of x's
// suit. Every winnable position has a shortest winning line in which every such T is followed
// at once by x' home, or by a split that uncovers x' and then x' home; so generateMoves offers
// T only paired with x' home from a column top or from the talon, and a split that uncovers x'
// while x waits in the talon together with T and x' home, three moves in one choice. A
// king's T is never offered: it has no next card, and it goes home last, which Lemma 1 does.
// Proof. Take the moves after T up to the first that sends x' home or moves x, and play them
// instead with x left in the talon: in draw-1 every other talon card stays as playable, no move
// of the old line puts a card on x's foundation (only x' fits) or takes one off it (only x can
// go), and every other pile is the same. All cards end home, so such a move comes. If it takes
// x from home to a column, playing x there from the talon is one move sooner; so in a shortest
// line it sends x' home, and just before it x goes home from the talon: same length, same
// position. In part (ii) of Lemma 2, x' home can be the use of a split s that uncovered x' as
// well as of T (no other deferred move is used by a move home): postponed, either of the two
// ends right before the other's place, and the order s, T, x' home is the one kept.
//
// Lemma 6 (draw-3: a card turned up waits for its use). Call a move E a turn when it moves a
// column's whole face-up part, a run R headed by h, off the face-down card d under it onto a top
// card b (a king: into an empty column), d not being safe at home (autoPlay would send it home at
// once). Let G be the choices that Lemmas 1 to 5 leave, with every turn a choice alone; G is
// complete in the sense above. In the state after E a choice leaves d alone when none of its
// moves takes a card from d's column or puts one onto it, and it is not a turn E' whose card d'
// and d "may share a use": one fits onto the other, or one is a king and the other's column holds
// no face-down card or some column without face-down cards has a bottom card that fits onto the
// other (a column emptied from or onto it, and the king put into it). In draw-3 these are all the
// ways in which one choice of G can move or cover two cards that lie alone face up on their
// columns (the other pairs and triples of G are draw-1's). generateMoves offers a turn E only
// together with each choice of G after it that does not leave d alone, and every other choice of
// G as it is. In draw-1 the turns stay alone: there the pairing shrank the lost spaces of the
// first 300 deals by 7 % in all, for more time than that per state.
// Proof. Take a winnable state and a shortest winning line from it made of choices of G, each with
// the autoPlay after it, whose first choice is a turn; say it starts with turns E1, ..., Ek that
// leave each other's cards alone, followed by a choice K that is not such a turn.
// (a) Until a choice that does not leave di alone (or autoPlay sends di home), no move moves hi
// off bi: played from di instead, with Ei left out, it would make the line shorter, since the
// moves between neither touch di's column nor put a card onto bi (Ri covers it).
// (b) So a choice C that leaves di alone can be played before Ei, and Ei after it, to the same
// position: C with Ri still on di takes the cards of Ri or puts cards onto its top card in di's
// column instead of bi's, and moves a run holding bi without Ri; G offers every move home, talon
// play and return from a foundation, and each deferred move with each use it then has, which
// are the same with Ri on di or on bi (only a split's twin in Ri's column changes, and it is offered
// from either; no column without face-down cards gains or loses its bottom card). If autoPlay
// after C sends di home, Ei is then a turn of a safe card, offered alone.
// (c) By the list above, a choice that leaves neither di nor dj alone means that they may share a
// use; so K leaves all but at most one of them alone.
// If K leaves every di alone: K is no turn, or a turn whose card may share a use with some di
// (it would belong to the E's otherwise). In the first case, by (b), K played before E1 ... Ek
// starts a shortest line, and K is offered; in the second, by (b), Ei, K does, and is offered. If K
// does not leave di alone, by (b) and (c) the line Ei, K, then the other E's, is a shortest one,
// and it starts with a choice offered. Every case has a choice offered that starts a shortest
// line, which is all that the completeness argument above needs.
#include "solver/KlondikeState.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

// Widths of the key's fields (key() writes them, turnedOverKey() finds the last one).
constexpr int kDownBits = 3;      // a column's face-down count, 7 meaning 7 or more
constexpr int kMoreDownBits = 4;  // the count above 7
constexpr int kRunCountBits = 4;  // a column's face-up count
constexpr int kCardBits = 6;      // the first face-up card
constexpr int kHeightBits = 4;    // a foundation's height
constexpr int kTalonPosBits = 5;  // the waste position

class BitWriter {
public:
    // `value` has at most `bits` bits, and `bits` is at most 32.
    void put(std::uint64_t value, int bits) {
        pending |= static_cast<unsigned __int128>(value) << filled;
        filled += bits;
        if (filled < 64) return;
        buffer[word++] = static_cast<std::uint64_t>(pending);
        pending >>= 64;
        filled -= 64;
    }
    // The first 160 bits, as the key's words (the buffer is little-endian, like the words).
    StateKey key() {
        buffer[word] = static_cast<std::uint64_t>(pending);
        StateKey key;
        std::memcpy(key.words, buffer, sizeof key.words);
        return key;
    }

private:
    std::uint64_t buffer[4] = {0, 0, 0, 0}; // a key takes at most 157 bits: 3 words, and room
    unsigned __int128 pending = 0;
    int filled = 0;
    int word = 0;
};

} // namespace

KlondikeState KlondikeState::fromPosition(const Position& position) {
    KlondikeState state;
    for (int c = 0; c < kColumnCount; ++c) {
        const auto& pile = position.columns[c];
        auto& column = state.columns[c];
        for (CardId card : pile.cards) column.push(card);
        column.down = static_cast<std::uint8_t>(pile.faceDown);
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

Position KlondikeState::toPosition() const {
    Position position;
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = columns[c];
        position.columns[c].cards.assign(column.cards.begin(), column.cards.begin() + column.size);
        position.columns[c].faceDown = column.down;
    }
    int pile = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (foundation[suit] > 0) position.foundations[pile++] = {suit, foundation[suit]};
    }
    for (std::uint32_t bits = talonMask; bits != 0; bits &= bits - 1) {
        const int index = std::countr_zero(bits);
        (index < talonPos ? position.waste : position.stock).push_back(talon[index]);
    }
    return position;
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

bool KlondikeState::isLocked() const {
    // The column and index of every column card; the buried cards but kings are the first L.
    std::array<std::int8_t, kCardCount> columnOf;
    std::array<std::uint8_t, kCardCount> indexOf{};
    columnOf.fill(-1);
    std::uint64_t locked = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = columns[c];
        for (int i = 0; i < column.size; ++i) {
            const CardId card = column.cards[i];
            columnOf[card] = static_cast<std::int8_t>(c);
            indexOf[card] = static_cast<std::uint8_t>(i);
            if (i <= column.down && column.down > 0 && rankOf(card) != 13) locked |= std::uint64_t{1} << card;
        }
    }
    for (bool changed = true; changed && locked != 0;) {
        changed = false;
        // In each column, the highest index of a card of L: the cards below it lie under L.
        std::array<int, kColumnCount> highest;
        highest.fill(-1);
        for (std::uint64_t bits = locked; bits != 0; bits &= bits - 1) {
            const int card = std::countr_zero(bits);
            highest[columnOf[card]] = std::max<int>(highest[columnOf[card]], indexOf[card]);
        }
        auto underLocked = [&](CardId card) { return columnOf[card] >= 0 && indexOf[card] < highest[columnOf[card]]; };
        for (std::uint64_t bits = locked; bits != 0; bits &= bits - 1) {
            const auto card = static_cast<CardId>(std::countr_zero(bits));
            const int suit = suitOf(card);
            const int rank = rankOf(card);
            bool lowerUnder = false;
            for (int r = 1; r < rank && !lowerUnder; ++r) lowerUnder = underLocked(makeCard(suit, r));
            if (lowerUnder && underLocked(makeCard(suit ^ 1, rank + 1)) && underLocked(makeCard(suit ^ 3, rank + 1))) {
                continue;
            }
            locked &= ~(std::uint64_t{1} << card);
            changed = true;
        }
    }
    return locked != 0;
}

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

int KlondikeState::drawOneTaps(std::uint32_t mask, int pos, int index) {
    // Taps turn the stock cards one by one; with the stock empty the next tap recycles.
    auto present = [mask](int first, int last) {
        if (last < first) return 0;
        const std::uint32_t upTo = last >= 31 ? ~0u : (1u << (last + 1)) - 1;
        return std::popcount(mask & upTo & ~((1u << first) - 1));
    };
    if (index == pos - 1) return 0;
    if (index >= pos) return present(pos, index);
    return present(pos, kStockSize - 1) + 1 + present(0, index);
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
        columns[move.to].push(card);
        return;
    }
    case MoveKind::ColumnToFoundation: {
        auto& source = columns[move.from];
        const CardId card = source.cards[source.size - 1];
        source.truncate(source.size - 1);
        ++foundation[suitOf(card)];
        turnUpTop(source);
        return;
    }
    case MoveKind::ColumnToColumn: {
        auto& source = columns[move.from];
        auto& target = columns[move.to];
        for (int i = move.fromIndex; i < source.size; ++i) target.cards[target.size + i - move.fromIndex] = source.cards[i];
        target.suits |= (source.suits >> move.fromIndex) << target.size;
        target.size = static_cast<std::uint8_t>(target.size + source.size - move.fromIndex);
        source.truncate(move.fromIndex);
        turnUpTop(source);
        return;
    }
    case MoveKind::FoundationToColumn: {
        const CardId card = makeCard(move.from, foundation[move.from]);
        --foundation[move.from];
        columns[move.to].push(card);
        return;
    }
    }
}

bool KlondikeState::isSafeAtHome(CardId card) const {
    const int rank = rankOf(card);
    if (rank <= 2) return true;
    const int suit = suitOf(card);
    return foundation[suit ^ 1] >= rank - 1 && foundation[suit ^ 3] >= rank - 1 &&
           foundation[suit ^ 2] >= rank - 2;
}

void KlondikeState::autoPlay(int drawCount, std::vector<SolverMove>* played) {
    bool changed = true;
    while (changed) {
        changed = false;
        // The suits whose next card would be safe at home: most states have none, and then
        // nothing need be looked at.
        unsigned safeSuits = 0;
        for (int suit = 0; suit < 4; ++suit) {
            if (foundation[suit] < 13 && isSafeAtHome(makeCard(suit, foundation[suit] + 1))) safeSuits |= 1u << suit;
        }
        if (safeSuits == 0) return;
        for (int c = 0; c < kColumnCount; ++c) {
            const auto& column = columns[c];
            if (column.size == 0) continue;
            const CardId top = column.cards[column.size - 1];
            if (!fitsFoundation(top) || !isSafeAtHome(top)) continue;
            SolverMove move;
            move.kind = MoveKind::ColumnToFoundation;
            move.from = static_cast<std::uint8_t>(c);
            apply(move);
            if (played) played->push_back(move);
            changed = true;
        }
        if (drawCount != 1 || talonMask == 0) continue;
        for (std::uint32_t bits = talonMask; bits != 0; bits &= bits - 1) {
            const int index = std::countr_zero(bits);
            const CardId card = talon[index];
            if (((safeSuits >> suitOf(card)) & 1u) == 0 || !fitsFoundation(card) || !isSafeAtHome(card)) continue;
            SolverMove move;
            move.kind = MoveKind::TalonToFoundation;
            move.from = static_cast<std::uint8_t>(index);
            move.taps = static_cast<std::uint8_t>(drawOneTaps(talonMask, talonPos, index));
            apply(move);
            if (played) played->push_back(move);
            changed = true;
            break; // the talon changed, and with it the taps that reach the other cards
        }
    }
}

void KlondikeState::play(const MoveChoice& choice, int drawCount, std::vector<SolverMove>* played) {
    auto playOne = [this, played](const SolverMove& move) {
        apply(move);
        if (played) played->push_back(move);
    };
    for (int i = 0; i < choice.count; ++i) playOne(choice.moves[i]);
    autoPlay(drawCount, played);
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

void KlondikeState::generateMoves(int drawCount, std::vector<MoveChoice>& out, bool pairTurning) const {
    TalonPlays talonPlays;
    talonPlays.count = reachableTalonPlays(drawCount, talonPlays.plays);
    talonPlays.of.fill(-1);
    for (int p = 0; p < talonPlays.count; ++p) talonPlays.of[talon[talonPlays.plays[p].index]] = static_cast<std::int8_t>(p);
    generateChoices(drawCount, pairTurning && drawCount == 3 ? kPairTurning : kTurningAlone, talonPlays, out);
}

bool KlondikeState::leavesTurnedCardAlone(const MoveChoice& choice, int column) const {
    for (int i = 0; i < choice.count; ++i) {
        const SolverMove& move = choice.moves[i];
        switch (move.kind) {
        case MoveKind::ColumnToFoundation:
            if (move.from == column) return false;
            break;
        case MoveKind::ColumnToColumn:
            if (move.from == column || move.to == column) return false;
            break;
        case MoveKind::TalonToColumn:
        case MoveKind::FoundationToColumn:
            if (move.to == column) return false;
            break;
        case MoveKind::TalonToFoundation:
            break;
        }
    }
    const SolverMove& move = choice.first();
    if (choice.count != 1 || move.kind != MoveKind::ColumnToColumn) return true;
    const Column& source = columns[move.from];
    if (move.fromIndex != source.down || source.down == 0) return true;
    // Another move that turns a card up: kept unless no choice could use both cards (Lemma 6).
    return !mayShareUse(column, move.from);
}

bool KlondikeState::mayShareUse(int column, int other) const {
    // The other column's card is the one under its face-up part, which it would turn up.
    const CardId a = columns[column].cards[columns[column].size - 1];
    const CardId b = columns[other].cards[columns[other].down - 1];
    // One onto the other, or a split onto one and its twin onto the card it uncovers.
    if (fitsOnColumnCard(a, b) || fitsOnColumnCard(b, a)) return true;
    // A king into a column emptied from the other card's column or onto that card.
    auto emptiable = [&](CardId card, bool alone, int skip) {
        if (alone) return true;
        for (int k = 0; k < kColumnCount; ++k) {
            const Column& pile = columns[k];
            if (k == column || k == skip || pile.size == 0 || pile.down != 0) continue;
            if (rankOf(pile.cards[0]) != 13 && fitsOnColumnCard(pile.cards[0], card)) return true;
        }
        return false;
    };
    return (rankOf(b) == 13 && emptiable(a, columns[column].down == 0, other)) ||
           (rankOf(a) == 13 && emptiable(b, columns[other].down == 1, other));
}

void KlondikeState::generateChoices(int drawCount, int turned, const TalonPlays& talonPlays,
                                    std::vector<MoveChoice>& out) const {
    const std::size_t begin = out.size();
    const int empty = firstEmptyColumn();
    auto make = [](MoveKind kind, int from, int fromIndex, int to, int taps, int priority) {
        SolverMove move;
        move.kind = kind;
        move.from = static_cast<std::uint8_t>(from);
        move.fromIndex = static_cast<std::uint8_t>(fromIndex);
        move.to = static_cast<std::uint8_t>(to);
        move.taps = static_cast<std::uint8_t>(taps);
        move.priority = static_cast<std::int16_t>(priority);
        return move;
    };
    // In the state right after a card was turned up on column `turned`, only the choices that
    // do not leave it alone are wanted.
    auto keep = [&](const MoveChoice& choice) {
        if (turned < 0 || !leavesTurnedCardAlone(choice, turned)) out.push_back(choice);
    };
    auto add = [&keep](const SolverMove& move) { keep(MoveChoice{{move}, 1}); };
    // A pair is tried as early as its second move would be on its own, a little later.
    auto addPair = [this, &keep](SolverMove first, const SolverMove& second) {
        int priority = kPriorityFromFoundation;
        if (second.kind == MoveKind::ColumnToFoundation) priority = kPriorityHome - 5;
        if (second.kind == MoveKind::TalonToColumn) priority = kPriorityTalonToColumn - 5;
        if (second.kind == MoveKind::TalonToFoundation) priority = kPriorityTalonHome - 5;
        if (second.kind == MoveKind::ColumnToColumn) {
            const int down = columns[second.from].down;
            priority = second.fromIndex == down && down > 0 ? kPriorityExposing + down - 5
                       : second.fromIndex == 0              ? kPriorityEmptying
                                                            : kPriorityPartialRun;
        }
        first.priority = static_cast<std::int16_t>(priority);
        keep(MoveChoice{{first, second}, 2});
    };
    // A deferred move, the use that follows it, and a move that has to come between them or
    // that uses the second in its turn.
    auto addTriple = [&keep](SolverMove first, const SolverMove& second, const SolverMove& third, int priority) {
        first.priority = static_cast<std::int16_t>(priority);
        keep(MoveChoice{{first, second, third}, 3});
    };

    // Where each face-up column card and each reachable talon card is, for the uses that
    // follow splits.
    std::array<std::int8_t, kCardCount> faceUpColumn;
    std::array<std::uint8_t, kCardCount> faceUpIndex{};
    faceUpColumn.fill(-1);
    for (int c = 0; c < kColumnCount; ++c) {
        for (int i = columns[c].down; i < columns[c].size; ++i) {
            faceUpColumn[columns[c].cards[i]] = static_cast<std::int8_t>(c);
            faceUpIndex[columns[c].cards[i]] = static_cast<std::uint8_t>(i);
        }
    }
    // The column each top card lies on, and the columns (in order) whose top card takes `card`.
    std::array<std::int8_t, kCardCount> topColumn;
    topColumn.fill(-1);
    for (int d = 0; d < kColumnCount; ++d) {
        if (columns[d].size != 0) topColumn[columns[d].cards[columns[d].size - 1]] = static_cast<std::int8_t>(d);
    }
    auto targetsOf = [&topColumn](CardId card) {
        std::array<int, 2> targets{-1, -1};
        if (rankOf(card) == 13) return targets;
        int a = topColumn[makeCard(suitOf(card) ^ 1, rankOf(card) + 1)];
        int b = topColumn[makeCard(suitOf(card) ^ 3, rankOf(card) + 1)];
        if (b >= 0 && (a < 0 || b < a)) std::swap(a, b);
        targets = {a, b};
        return targets;
    };
    const auto& plays = talonPlays.plays;
    const int playCount = talonPlays.count;
    const auto& talonPlayOf = talonPlays.of;
    // A foundation's top card may come back unless Lemma 1 would send it straight home.
    // (isSafeAtHome looks at the other suits' foundations only.)
    auto mayLeaveHome = [this](int suit) {
        return foundation[suit] >= 3 && !isSafeAtHome(makeCard(suit, foundation[suit]));
    };

    // Draw-1 taps that bring talon card `index` up once talon card `removed` has been played.
    auto tapsWithout = [this](int removed, int index) {
        const std::uint32_t mask = talonMask & ~(1u << removed);
        const std::uint32_t below = mask & ((1u << removed) - 1);
        return drawOneTaps(mask, below == 0 ? 0 : 32 - std::countl_zero(below), index);
    };
    // In draw-1, the move that puts `card` onto `column` right after talon card `played` went
    // there: the card's run from a column, the card from its foundation, or from the talon.
    auto useAfterTalonPlay = [&](CardId card, int column, int played, SolverMove& use) {
        if (faceUpColumn[card] >= 0) {
            use = make(MoveKind::ColumnToColumn, faceUpColumn[card], faceUpIndex[card], column, 0, 0);
        } else if (foundation[suitOf(card)] == rankOf(card) && mayLeaveHome(suitOf(card))) {
            use = make(MoveKind::FoundationToColumn, suitOf(card), 0, column, 0, 0);
        } else if (talonPlayOf[card] >= 0) {
            const int index = plays[talonPlayOf[card]].index;
            use = make(MoveKind::TalonToColumn, index, 0, column, tapsWithout(played, index), 0);
        } else {
            return false;
        }
        return true;
    };

    // A move of a column's whole face-up part off a face-down card, with each choice of the state
    // after it but those that leave the card it turns up alone (Lemma 6). The choices are made at
    // the end of `out` and replaced there by the pairs.
    auto addTurning = [&](const SolverMove& turning) {
        const int c = turning.from;
        const CardId card = columns[c].cards[columns[c].down - 1];
        if (turned != kPairTurning || (fitsFoundation(card) && isSafeAtHome(card))) {
            add(turning); // a safe card turned up goes home at once, which uses it
            return;
        }
        KlondikeState after = *this;
        after.apply(turning);
        const std::size_t first = out.size();
        after.generateChoices(drawCount, c, talonPlays, out); // the talon is the same
        for (std::size_t i = first; i < out.size(); ++i) {
            MoveChoice& choice = out[i];
            std::copy_backward(choice.moves.begin(), choice.moves.begin() + choice.count,
                               choice.moves.begin() + choice.count + 1);
            choice.moves[0] = turning;
            ++choice.count;
        }
    };

    // Right after a card was turned up, the card (alone face up on its column `turned`).
    const CardId turnedCard = turned >= 0 ? columns[turned].cards[columns[turned].size - 1] : CardId{0};

    // Columns: a top card home, then runs onto other columns.
    for (int c = 0; c < kColumnCount; ++c) {
        const auto& column = columns[c];
        if (column.size == 0) continue;
        const CardId top = column.cards[column.size - 1];
        if (fitsFoundation(top) && (turned < 0 || c == turned)) {
            const bool exposes = column.size - 1 == column.down && column.down > 0;
            add(make(MoveKind::ColumnToFoundation, c, column.size - 1, 0, 0,
                     exposes ? kPriorityHomeExposing + column.down : kPriorityHome));
        }
        for (int s = column.down; s < column.size; ++s) {
            const CardId head = column.cards[s];
            if (rankOf(head) == 13) {
                // A king is always the first face-up card; moving it from the bottom of a
                // column to an empty one changes nothing.
                if (empty >= 0 && s > 0) {
                    addTurning(make(MoveKind::ColumnToColumn, c, s, empty, 0, kPriorityExposing + column.down));
                }
                continue;
            }
            if (s > column.down) {
                // A split: only together with a use of the card it uncovers (Lemma 2).
                const CardId under = column.cards[s - 1];
                const CardId twin = makeCard(suitOf(head) ^ 2, rankOf(head));
                // In draw-1, the talon play that brings home the card below `under` first, when
                // that card waits in the talon for this use (Lemma 5); -1 otherwise.
                const int belowPlay = drawCount == 1 && foundation[suitOf(under)] == rankOf(under) - 2
                                          ? talonPlayOf[makeCard(suitOf(under), rankOf(under) - 1)]
                                          : -1;
                for (int d : targetsOf(head)) {
                    if (d < 0 || d == c) continue;
                    // Right after a card was turned up, only the split onto it or the one its twin uses.
                    if (turned >= 0 && d != turned && faceUpColumn[twin] != turned) continue;
                    const SolverMove split = make(MoveKind::ColumnToColumn, c, s, d, 0, kPriorityPartialRun);
                    if (fitsFoundation(under)) {
                        addPair(split, make(MoveKind::ColumnToFoundation, c, s - 1, 0, 0, 0));
                    } else if (belowPlay >= 0) {
                        const TalonPlay& play = plays[belowPlay];
                        addTriple(split, make(MoveKind::TalonToFoundation, play.index, 0, 0, play.taps, 0),
                                  make(MoveKind::ColumnToFoundation, c, s - 1, 0, 0, 0), kPriorityHome - 5);
                    }
                    if (faceUpColumn[twin] >= 0 && faceUpColumn[twin] != c && faceUpColumn[twin] != d) {
                        addPair(split, make(MoveKind::ColumnToColumn, faceUpColumn[twin], faceUpIndex[twin], c, 0, 0));
                    }
                    if (talonPlayOf[twin] >= 0) {
                        const TalonPlay& play = plays[talonPlayOf[twin]];
                        addPair(split, make(MoveKind::TalonToColumn, play.index, 0, c, play.taps, 0));
                    }
                    if (foundation[suitOf(twin)] == rankOf(twin) && mayLeaveHome(suitOf(twin))) {
                        addPair(split, make(MoveKind::FoundationToColumn, suitOf(twin), 0, c, 0, 0));
                    }
                }
                continue;
            }
            if (s == 0) {
                // Emptying a column: only together with a king put into it (Lemma 4); in draw-1
                // a king from the talon comes with a use of its own (Lemma 2).
                for (int d : targetsOf(head)) {
                    if (d < 0 || d == c) continue;
                    // Right after a card was turned up, only the emptying from or onto it, or the
                    // one that the card, a king, fills.
                    if (turned >= 0 && c != turned && d != turned && rankOf(turnedCard) != 13) continue;
                    const SolverMove emptying = make(MoveKind::ColumnToColumn, c, 0, d, 0, kPriorityEmptying);
                    for (int k = 0; k < kColumnCount; ++k) {
                        const auto& other = columns[k];
                        if (other.down > 0 && other.size > other.down && rankOf(other.cards[other.down]) == 13) {
                            addPair(emptying, make(MoveKind::ColumnToColumn, k, other.down, c, 0, 0));
                        }
                    }
                    for (int p = 0; p < playCount; ++p) {
                        const CardId king = talon[plays[p].index];
                        if (rankOf(king) != 13) continue;
                        const SolverMove kingIn = make(MoveKind::TalonToColumn, plays[p].index, 0, c, plays[p].taps, 0);
                        if (drawCount != 1) {
                            addPair(emptying, kingIn);
                            continue;
                        }
                        for (int other : {suitOf(king) ^ 1, suitOf(king) ^ 3}) {
                            const CardId queen = makeCard(other, 12);
                            SolverMove use;
                            if (queen == head) {
                                use = make(MoveKind::ColumnToColumn, d, columns[d].size, c, 0, 0); // moved by the emptying
                            } else if (!useAfterTalonPlay(queen, c, plays[p].index, use)) {
                                continue;
                            }
                            addTriple(emptying, kingIn, use, kPriorityEmptying);
                        }
                    }
                    for (int suit = 0; suit < 4; ++suit) {
                        if (foundation[suit] == 13 && mayLeaveHome(suit)) {
                            addPair(emptying, make(MoveKind::FoundationToColumn, suit, 0, c, 0, 0));
                        }
                    }
                }
                continue;
            }
            const int priority = kPriorityExposing + column.down;
            for (int d : targetsOf(head)) {
                if (d < 0 || d == c) continue;
                addTurning(make(MoveKind::ColumnToColumn, c, s, d, 0, priority));
            }
        }
    }

    // The talon: every card that taps can bring to the top of the waste. In draw-1 a play to a
    // column comes only together with a use of the card (Lemma 2), and a play home together with
    // the next card of its suit going home (Lemma 5).
    for (int p = 0; p < playCount; ++p) {
        const CardId card = talon[plays[p].index];
        const int taps = plays[p].taps;
        if (turned >= 0 && !fitsOnColumnCard(card, turnedCard)) continue; // only a play onto it uses it
        if (fitsFoundation(card)) {
            const SolverMove home = make(MoveKind::TalonToFoundation, plays[p].index, 0, 0, taps, kPriorityTalonHome);
            if (drawCount != 1) {
                add(home);
            } else if (rankOf(card) != 13) { // a king's own use is the end, where Lemma 1 sends it home
                const CardId next = makeCard(suitOf(card), rankOf(card) + 1);
                if (topColumn[next] >= 0) {
                    addPair(home, make(MoveKind::ColumnToFoundation, topColumn[next],
                                       columns[topColumn[next]].size - 1, 0, 0, 0));
                } else if (talonPlayOf[next] >= 0) {
                    const int index = plays[talonPlayOf[next]].index;
                    addPair(home, make(MoveKind::TalonToFoundation, index, 0, 0, tapsWithout(plays[p].index, index), 0));
                }
            }
        }
        const std::array<int, 2> targets = rankOf(card) == 13 ? std::array<int, 2>{empty, -1} : targetsOf(card);
        for (int d : targets) {
            if (d < 0) continue;
            const SolverMove play = make(MoveKind::TalonToColumn, plays[p].index, 0, d, taps,
                                         rankOf(card) == 13 ? kPriorityKingFromTalon : kPriorityTalonToColumn);
            if (drawCount != 1) {
                add(play);
                continue;
            }
            if (rankOf(card) == 1) continue;
            for (int other : {suitOf(card) ^ 1, suitOf(card) ^ 3}) {
                SolverMove use;
                if (useAfterTalonPlay(makeCard(other, rankOf(card) - 1), d, plays[p].index, use)) addPair(play, use);
            }
        }
    }

    // Foundations: a top card back onto a column.
    for (int suit = 0; suit < 4; ++suit) {
        if (!mayLeaveHome(suit)) continue;
        const int rank = foundation[suit];
        if (rank == 13) {
            if (empty >= 0) add(make(MoveKind::FoundationToColumn, suit, 0, empty, 0, kPriorityFromFoundation));
            continue;
        }
        for (int d : targetsOf(makeCard(suit, rank))) {
            if (d >= 0) add(make(MoveKind::FoundationToColumn, suit, 0, d, 0, kPriorityFromFoundation));
        }
    }

    // Insertion sort, highest priority first, keeping the generation order among equals.
    for (std::size_t i = begin + 1; i < out.size(); ++i) {
        const MoveChoice choice = out[i];
        std::size_t j = i;
        while (j > begin && out[j - 1].first().priority < choice.first().priority) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = choice;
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

bool KlondikeState::turnedOverKey(const StateKey& key, StateKey& out) const {
    // The waste position is the key's last field, written as 0 for every position of the cycle
    // (canonicalTalonPos); its place follows from the lengths of the fields before it.
    int at = 4 * kHeightBits;
    for (const Column& column : columns) {
        at += column.down < 7 ? kDownBits : kDownBits + kMoreDownBits;
        const int count = column.size - column.down;
        at += count == 0 ? kRunCountBits : kRunCountBits + kCardBits + count - 1;
    }
    // The field may reach into the next word (the last word holds the field's end anyway).
    const int word = at / 32;
    const bool spans = word + 1 < 5;
    std::uint64_t window = key.words[word];
    if (spans) window |= static_cast<std::uint64_t>(key.words[word + 1]) << 32;
    const std::uint64_t field = ((std::uint64_t{1} << kTalonPosBits) - 1) << (at % 32);
    if ((window & field) == 0) return false;
    // Taps lead from here to the end of the stock and, turning the waste over, onto the cycle.
    window &= ~field;
    out = key;
    out.words[word] = static_cast<std::uint32_t>(window);
    if (spans) out.words[word + 1] = static_cast<std::uint32_t>(window >> 32);
    return true;
}

StateKey KlondikeState::key(int drawCount) const {
    BitWriter writer;
    // Face-down counts in three bits; a hand-made position may bury more than a deal's six, so
    // 7 and up is written as 7 and four more bits (a column holds at most 19 cards). Deals'
    // keys are unchanged, and the four extra bits of a column come with at least seven face-down
    // cards that are not among the face-up run bits below, so the bound still holds.
    for (const auto& column : columns) {
        if (column.down < 7) {
            writer.put(column.down, kDownBits);
        } else {
            writer.put(7, kDownBits);
            writer.put(column.down - 7u, kMoreDownBits);
        }
    }
    // A column's face-up cards: their count, the first card, then for each further card which of
    // the two possible suits it has (both candidates share a colour; suit >> 1 tells them apart).
    auto runCode = [](const Column& column, int& bits) {
        const int count = column.size - column.down;
        std::uint32_t code = static_cast<std::uint32_t>(count);
        bits = kRunCountBits;
        if (count == 0) return code;
        code |= static_cast<std::uint32_t>(column.cards[column.down]) << kRunCountBits;
        // Suits 2 and 3 are the cards from 26 up; the suit bits above the top card are 0.
        code |= (column.suits >> (column.down + 1)) << (kRunCountBits + kCardBits);
        bits += kCardBits + count - 1;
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
    // The cards left in the talon are those neither on a column nor home: with the columns
    // written, the foundation heights tell them (in 16 bits where the talon set takes 24).
    for (const std::uint8_t height : foundation) writer.put(height, kHeightBits);
    writer.put(canonicalTalonPos(drawCount), kTalonPosBits);
    // At most 21 + 7 * 4 + 7 * 5 + 52 + 16 + 5 = 157 bits, below the draw-mode and flag bits.
    StateKey key = writer.key();
    key.words[4] |= StateKey::kInUse | (drawCount == 1 ? StateKey::kDrawOne : 0);
    return key;
}

} // namespace solver
