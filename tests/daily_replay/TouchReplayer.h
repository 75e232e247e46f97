// Plays a certified move list on the running board with real touches: taps on the stock and drags
// of cards onto the positions where the target piles show their top card or slot.
#pragma once

#include "daily_replay/CertificateFile.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

class Card;
class GameBoard;

namespace daily_replay {

struct ReplayResult {
    bool won = false;
    int movesPlayed = 0;    // moves the game accepted
    int failedMove = -1;    // 0-based index of the first move the game refused or got wrong
    std::string failedText; // that move as written
    std::string problem;    // what went wrong: at that move, at the deal, or at the end
    int frames = 0;         // frames stepped for the game
};

class TouchReplayer final {
public:
    explicit TouchReplayer(testing_support::TestWorld& world) : world_(world) {}

    // By default every move waits until no card moves. With frames >= 0 stock taps instead
    // follow each other (and the move before them) after that many frames, like a quick player.
    void setStockTapFrames(int frames) { stockTapFrames_ = frames; }

    // Deals deal (layout order) as daily challenge line in the given draw mode, with the
    // automatic finish off, and plays moves; the game must end with four full foundations.
    ReplayResult play(int line, const std::string& deal, int draw,
                      const std::vector<std::string>& moves);

private:
    // Empty when the game accepted the move, else what went wrong.
    std::string playMove(const std::string& move);
    std::string tapStock();
    // Drags run (a pile's top card, or a column's cards from one up to its top) by its first card
    // onto the target pile.
    std::string dragOnto(const std::vector<Card*>& run, const std::string& target);
    // Steps frames until no card of the board moves; false when they never settle.
    bool settle();
    bool anyCardAnimating() const;
    // Empty while the waste shows only face-up cards and every column is face down below and
    // face up above, with a face-up top card; else what is wrong.
    std::string checkFaces() const;
    std::string describeTarget(const std::string& target) const;

    GameBoard* board() const;

    testing_support::TestWorld& world_;
    int frames_ = 0;
    int stockTapFrames_ = -1;
};

} // namespace daily_replay
