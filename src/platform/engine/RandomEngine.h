// The one shared pseudo-random engine and the seed source of deck shuffles.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// Every random draw of the game goes through engine(), a standard 32-bit Mersenne Twister.
// Shuffles take their seed from nextShuffleSeed(): the system's random device, or a fixed base
// N giving N, N+1, N+2, ... once setFixedSeedBase(N) was called (--seed).
class RandomEngine final {
public:
    static RandomEngine* getInstance();

    std::mt19937& engine() { return engine_; }
    void seed(uint32_t value) { engine_.seed(value); }

    uint32_t nextShuffleSeed();
    void setFixedSeedBase(uint32_t base) { nextFixedSeed_ = base; }
    // Back to the system's random device.
    void clearFixedSeedBase() { nextFixedSeed_.reset(); }

private:
    RandomEngine() = default;

    std::mt19937 engine_{std::mt19937::default_seed};
    std::optional<uint32_t> nextFixedSeed_;
};

} // namespace engine
