// Random ids.
#include "app/UUIDUtils.h"

#include "common/RandomPick.h"

char UUIDUtils::genRandomChar() {
    return kAlphabet[RandomPick::uniformInt(0, 2147483647) % kAlphabetSize];
}

std::string UUIDUtils::generate() {
    std::string id;
    for (int i = 0; i < kLength; ++i)
        id += genRandomChar();
    return id;
}
