// The score of a game in progress: the points of every move, the charges of recycles and of
// cards taken off a foundation with what their undo gives back, and the end score of a win.
#pragma once

#include "rules/Move.h"

namespace rules {

class Scoring final {
public:
    static constexpr int kToColumnFromWaste = 5;
    static constexpr int kToFoundation = 10;
    static constexpr int kTurnedUp = 5;
    static constexpr int kFoundationToColumnCharge = 15;
    static constexpr int kDrawOneRecycleCharge = 100;
    static constexpr int kDrawThreeRecycleCharge = 25;
    static constexpr int kFreeDrawThreeRecycles = 3;

    int score() const { return points; }
    void setScore(int score) { points = score; }
    // Recycles made in draw-3 mode that count towards the free allowance.
    int recycleCount() const { return recycles; }
    void reset() { *this = Scoring(); }

    // The score never falls below 0.
    void add(int n);
    void remove(int n);

    // The points a move earns when made and loses when undone: 5 for a waste card onto a column,
    // 10 for any card onto a foundation from the waste or a column, else 0. Charges are apart.
    static int pointsOf(MoveKind kind);

    // Scores a move just applied and records its charge and refund in it, in the game's order:
    // its points; 5 for a card it turned up; for a card taken off a foundation, 15 (at most the
    // score); for a recycle, chargeRecycle with the draw count it was made with.
    void scoreMove(Move& move, int drawCount);
    // Takes it back: the points, 5 for a card it had turned up, the refund of a charge
    // (a recycle by refundRecycle with the draw mode of the moment).
    void unscoreMove(const Move& move, bool threeCardMode);

    // A recycle in draw-1 mode costs 100, in draw-3 mode the first three are free and each
    // further one costs 25; never more than the score. Records charge and refund in recycle.
    void chargeRecycle(Move& recycle, int drawCount);
    // Undoing a recycle: in draw-1 mode its refund comes back; in draw-3 mode it comes back only
    // beyond the free allowance, and the allowance count goes down by one.
    void refundRecycle(const Move& recycle, bool threeCardMode);
    // A card taken off a foundation back onto a column: 15, or the whole score when lower.
    // Returns the points taken.
    int chargeFoundationToColumn();

    // max(0, (score - seconds) x 10).
    static int endScore(int score, int seconds);

private:
    int points = 0;
    int recycles = 0;
};

} // namespace rules
