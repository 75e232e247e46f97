// Uniform integer draws from the shared Mersenne Twister, the same on every compiler.
#pragma once

#include "platform/engine/RandomEngine.h"

#include <cstdint>

class RandomPick {
public:
    // A uniform integer in [lo, hi] (inclusive), by rejection so that no value is favoured.
    static int uniformInt(int lo, int hi) {
        if (hi <= lo) return lo;
        uint32_t span = uint32_t(hi - lo) + 1;
        uint32_t limit = uint32_t(0x100000000ULL - (0x100000000ULL % span));
        std::mt19937& mt = engine::RandomEngine::getInstance()->engine();
        for (;;) {
            uint32_t draw = uint32_t(mt());
            if (limit == 0 || draw < limit) return lo + int(draw % span);
        }
    }
};
