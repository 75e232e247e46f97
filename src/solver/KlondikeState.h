// The solver's compact Klondike state: columns, foundations by suit, and the stock and waste as
// one fixed talon order with a set of cards still in it and the position of the waste top.
#pragma once

#include "solver/Position.h"
#include "solver/SolverCards.h"
#include "solver/SolverMove.h"
#include "solver/StateKey.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

class KlondikeState final {
public:
    // A talon card that can be brought to the top of the waste by `taps` stock taps.
    struct TalonPlay {
        std::uint8_t index = 0;
        std::uint8_t taps = 0;
    };
    static constexpr int kMaxTalonPlays = kStockSize + 1;

    static KlondikeState fromPosition(const Position& position);
    // The same position pile by pile (the talon as the waste, then the stock).
    Position toPosition() const;

    bool isWon() const;
    // No face-down card and nothing in the stock or waste: the game can always be finished.
    bool isTriviallyWon() const;
    // Some cards can never move in any line of play, and they hold a card that must go home
    // under them: the game cannot be won (KlondikeState.cpp, Lemma 3). Draw mode plays no part.
    bool isLocked() const;

    // Appends every move worth trying (KlondikeState.cpp says what is left out and why), the
    // more promising first. A deferred move, such as a move of part of a run, comes paired
    // with its follow-up. In draw-3 a move that turns up a face-down card comes with each use of
    // that card (Lemma 6), unless `pairTurning` is false (for comparing the two).
    void generateMoves(int drawCount, std::vector<MoveChoice>& out, bool pairTurning = true) const;
    // Plays a move produced by generateMoves (or an equally legal one), turning up any
    // face-down card it exposes.
    void apply(const SolverMove& move);
    // Plays home every card that can provably go home at once; appends the moves to `played`.
    void autoPlay(int drawCount, std::vector<SolverMove>* played);
    // Plays a choice of generateMoves, its moves in order, then autoPlay; appends every move
    // to `played`.
    void play(const MoveChoice& choice, int drawCount, std::vector<SolverMove>* played);
    // With isTriviallyWon() true: plays every card home, appending the moves to `played`.
    void finish(std::vector<SolverMove>& played);

    // Exact key of the state up to column order and to stock taps that can be undone by taps.
    StateKey key(int drawCount) const;

    // With `key` this state's key (draw-3): the key of the same state with the waste turned over
    // into the stock, when that is another state, which stock taps alone lead to from this one:
    // the waste top lies off the cycle of a pass from an empty waste, after a card was played from
    // the waste in mid-pass. Taps are free, so that state is no nearer a win than this one.
    bool turnedOverKey(const StateKey& key, StateKey& out) const;

    // Every distinct card that stock taps can make the waste top, with the fewest taps needed.
    int reachableTalonPlays(int drawCount, std::array<TalonPlay, kMaxTalonPlays>& out) const;

    int getColumnSize(int column) const { return columns[column].size; }
    int getFaceDownCount(int column) const { return columns[column].down; }
    CardId getColumnCard(int column, int index) const { return columns[column].cards[index]; }
    int getFoundationCount(int suit) const { return foundation[suit]; }
    CardId getTalonCard(int index) const { return talon[index]; }
    // Cards left in the stock and waste together.
    int getTalonSize() const;

private:
    struct Column {
        // Bit i: cards[i] is a club or a diamond (suit >> 1), which tells a run's card from the
        // other card of its rank and colour; the bits from `size` up are 0. Kept by every move,
        // so that key() reads a run's suits at once.
        std::uint32_t suits = 0;
        std::array<CardId, 19> cards{};
        std::uint8_t size = 0;
        std::uint8_t down = 0;

        void push(CardId card) {
            suits |= static_cast<std::uint32_t>(card >= 26) << size;
            cards[size++] = card;
        }
        void truncate(int newSize) {
            size = static_cast<std::uint8_t>(newSize);
            suits &= (std::uint32_t{1} << newSize) - 1;
        }
    };

    // Waste-top position after one stock tap from `pos`; -1 when the stock and waste are empty.
    int tapFrom(int pos, int drawCount) const;
    // Draw-1 taps that bring talon card `index` to the waste top, for the talon `mask` with the
    // waste top at `pos` - 1.
    static int drawOneTaps(std::uint32_t mask, int pos, int index);
    void removeTalonCard(int index);
    void turnUpTop(Column& column);
    // The talon cards that taps bring up, and for each card its entry there or -1.
    struct TalonPlays {
        std::array<TalonPlay, kMaxTalonPlays> plays;
        int count = 0;
        std::array<std::int8_t, kCardCount> of;
    };
    static constexpr int kPairTurning = -1;  // generateChoices: every choice
    static constexpr int kTurningAlone = -2; // every choice, with the moves that turn a card up alone
    // generateMoves. With `turned` a column, in the state right after a card was turned up there:
    // the moves that turn a card up alone, and only the choices that do not leave that card alone.
    void generateChoices(int drawCount, int turned, const TalonPlays& talonPlays, std::vector<MoveChoice>& out) const;
    // With a card just turned up on `column`, alone there: no move of `choice` moves a card from
    // or onto `column`, and `choice` is not one move turning up a card that one choice could use
    // together with it.
    bool leavesTurnedCardAlone(const MoveChoice& choice, int column) const;
    // With the top card of `column` alone face up there, some draw-3 choice may use both it and
    // the card that a move of the face-up part of `other` would turn up (Lemma 6).
    bool mayShareUse(int column, int other) const;
    bool fitsFoundation(CardId card) const { return foundation[suitOf(card)] == rankOf(card) - 1; }
    int firstEmptyColumn() const;
    int canonicalTalonPos(int drawCount) const;
    // `card`, once on its foundation, never has to leave it again (see KlondikeState.cpp).
    bool isSafeAtHome(CardId card) const;

    std::array<Column, kColumnCount> columns{};
    std::array<std::uint8_t, 4> foundation{};
    // The talon in drawing order over a whole pass: waste cards (oldest first), then stock.
    std::array<CardId, kStockSize> talon{};
    std::uint32_t talonMask = 0; // bit i: talon[i] is still in the stock or waste
    std::uint8_t talonPos = 0;   // index of the waste top + 1; 0 when the waste is empty
};

} // namespace solver
