// Scoring.
#include "rules/Scoring.h"

#include <algorithm>

namespace rules {

// The floor applies here too, so a negative n cannot take the score below 0.
void Scoring::add(int n) {
    points = std::max(0, points + n);
}

// Taking 10 from a score of 3 removes just 3. Charges are therefore capped before they are
// recorded, so that a refund matches what was really taken.
void Scoring::remove(int n) {
    points = std::max(0, points - n);
}

// Read by both scoreMove and unscoreMove, which keeps earning and undoing symmetric.
int Scoring::pointsOf(MoveKind kind) {
    switch (kind) {
    case MoveKind::WasteToColumn:
        return kToColumnFromWaste;
    case MoveKind::WasteToFoundation:
    case MoveKind::ColumnToFoundation:
        return kToFoundation;
    case MoveKind::Draw:
    case MoveKind::Recycle:
    case MoveKind::ColumnToColumn:
    case MoveKind::FoundationToColumn:
    case MoveKind::FoundationToFoundation:
        return 0;
    }
    return 0;
}

// Runs after the table change, because turnedUp must already be known.
void Scoring::scoreMove(Move& move, int drawCount) {
    switch (move.kind) {
    case MoveKind::FoundationToColumn:
        move.charge = move.refund = chargeFoundationToColumn();
        return;
    case MoveKind::Recycle:
        chargeRecycle(move, drawCount);
        return;
    case MoveKind::Draw:
    case MoveKind::WasteToColumn:
    case MoveKind::WasteToFoundation:
    case MoveKind::ColumnToColumn:
    case MoveKind::ColumnToFoundation:
    case MoveKind::FoundationToFoundation:
        break;
    }
    // A column card onto a foundation that turns one up earns 10 + 5 = 15.
    add(pointsOf(move.kind));
    if (move.turnedUp) add(kTurnedUp);
}

void Scoring::unscoreMove(const Move& move, bool threeCardMode) {
    switch (move.kind) {
    case MoveKind::FoundationToColumn:
        add(move.refund);
        return;
    case MoveKind::Recycle:
        refundRecycle(move, threeCardMode);
        return;
    case MoveKind::Draw:
    case MoveKind::WasteToColumn:
    case MoveKind::WasteToFoundation:
    case MoveKind::ColumnToColumn:
    case MoveKind::ColumnToFoundation:
    case MoveKind::FoundationToFoundation:
        break;
    }
    remove(pointsOf(move.kind));
    if (move.turnedUp) remove(kTurnedUp);
}

void Scoring::chargeRecycle(Move& recycle, int drawCount) {
    // Cleared first, so a free recycle carries no charge or refund.
    recycle.charge = recycle.refund = 0;
    if (drawCount == 1) {
        // With 60 points the charge is 60, not 100.
        recycle.charge = recycle.refund = std::min(points, kDrawOneRecycleCharge);
    } else if (drawCount == 3) {
        ++recycles;
        // The count already includes this recycle, so the fourth one (4 > 3) is the first to cost
        // points.
        if (recycles > kFreeDrawThreeRecycles)
            recycle.charge = recycle.refund = std::min(points, kDrawThreeRecycleCharge);
    }
    remove(recycle.charge);
}

void Scoring::refundRecycle(const Move& recycle, bool threeCardMode) {
    if (!threeCardMode) {
        add(recycle.refund);
        return;
    }
    // Tested before the count goes down: undoing the fourth recycle sees 4 > 3 and refunds it,
    // then leaves 3.
    if (recycles > kFreeDrawThreeRecycles) add(recycle.refund);
    if (recycles > 0) --recycles;
}

int Scoring::chargeFoundationToColumn() {
    int charge = std::min(points, kFoundationToColumnCharge);
    remove(charge);
    return charge;
}

int Scoring::endScore(int score, int seconds) {
    // 700 points after 200 seconds give 5000; 100 points after 150 seconds give 0.
    return std::max(0, (score - seconds) * 10);
}

} // namespace rules
