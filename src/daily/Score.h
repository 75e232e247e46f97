// The result of one finished daily challenge, and its line in the completed-challenge save file:
// "index-score-moves-time-" (the text puts the score before the moves, unlike the fields).
#pragma once

#include <string>
#include <vector>

class Score final {
public:
    // The empty record: every field -1.
    Score() = default;
    Score(int challengeIndex, int moves, int score, int time);
    // Parses the text form. Anything but exactly four decimal numbers, each followed by '-' (the
    // last '-' may be missing), gives the empty record, challengeIndex -1.
    explicit Score(const std::string& text);

    // Splits text at every delimiter and reads each piece as a decimal int the way a standard
    // stream does (a piece that is no number reads as 0). A trailing delimiter adds no element.
    static std::vector<int> explode(const std::string& text, char delimiter);

    // The text form, without a line feed: "412-1730-131-236-".
    std::string toString() const;
    // True for a record of a challenge (challengeIndex not negative), false for the empty record.
    bool isValid() const { return challengeIndex >= 0; }

    int challengeIndex = -1;
    int moves = -1;
    int score = -1;
    int time = -1;
};
