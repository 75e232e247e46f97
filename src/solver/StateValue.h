// How promising a state looks to the searches that order their moves: cards home and face-down
// cards turned count most. Only the order of a search depends on it, never what it proves.
#pragma once

#include "solver/KlondikeState.h"

namespace solver {

inline int stateValue(const KlondikeState& state) {
    int value = 0;
    for (int suit = 0; suit < 4; ++suit) value += 20 * state.getFoundationCount(suit);
    for (int c = 0; c < kColumnCount; ++c) {
        value -= 30 * state.getFaceDownCount(c);
        if (state.getColumnSize(c) == 0) value += 5;
    }
    return value - 2 * state.getTalonSize();
}

} // namespace solver
