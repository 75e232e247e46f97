// Random ids.
#include "app/UUIDUtils.h"

#include <random>

namespace {
// Builds ids one character at a time from a single engine, which is created and seeded on the
// first draw.
std::mt19937& idEngine() {
    static std::mt19937 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(),
                           device(), device(), device(), device()};
        return std::mt19937(seed);
    }();
    return engine;
}
} // namespace

char UUIDUtils::genRandomChar() {
    std::uniform_int_distribution<int> draw(0, 2147483647);
    // The remainder is 0 to 69, always inside the alphabet: a draw of 143 gives index 3.
    return kAlphabet[draw(idEngine()) % kAlphabetSize];
}

std::string UUIDUtils::generate() {
    std::string id;
    for (int i = 0; i < kLength; ++i)
        id += genRandomChar();
    return id;
}
