// The daily challenges: which deal a challenge uses.
#pragma once

#include <string>

// Class-level functions only.
class DailyChallengeManager final {
public:
    DailyChallengeManager() = delete;

    // The layout-order deal string of challenge index: line (index mod 1000) of the asset
    // "dailyChallenge3DrawGames.txt", read afresh on every call and returned without its line
    // feed. "N/A" for a negative index (the file is not opened) and when the asset cannot be
    // read or has no such line.
    static std::string getChallengeForIndex(int index);
};
