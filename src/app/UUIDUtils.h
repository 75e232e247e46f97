// The anonymous id of an installation: 20 random characters of a 70-character alphabet.
#pragma once

#include <string>

class UUIDUtils final {
public:
    static constexpr const char* kAlphabet =
        "0123456789!@#$%^&*ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr int kAlphabetSize = 70;
    static constexpr int kLength = 20;

    // One character: a uniform draw from [0, 2147483647] of the shared engine, modulo 70.
    static char genRandomChar();
    static std::string generate();
};
