// The anonymous id of an installation: 20 random characters of a 70-character alphabet.
#pragma once

#include <string>

class UUIDUtils final {
public:
    static constexpr const char* kAlphabet =
        "0123456789!@#$%^&*ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr int kAlphabetSize = 70;
    static constexpr int kLength = 20;

    // One character: a uniform draw from [0, 2147483647], modulo 70. The draws come from a
    // Mersenne Twister of the ids' own, seeded once per process from the system's random device,
    // not from the shared engine: that one starts from the same fixed seed in every installation
    // (and from --seed N in scripted runs), which gave every installation the same id, and an id
    // drawn from it would shift every later random pick of a seeded run.
    static char genRandomChar();
    static std::string generate();
};
