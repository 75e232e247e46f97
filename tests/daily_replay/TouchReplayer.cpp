// Certified move lists played through touches on the board.
#include "daily_replay/TouchReplayer.h"

#include "cards/Card.h"
#include "game/GameManager.h"
#include "piles/Column.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPile.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/UserDefault.h"
#include "rules/DealString.h"
#include "rules/Table.h"
#include "screens/GameBoard.h"
#include "settings/SettingsManager.h"

#include <algorithm>
#include <optional>

namespace daily_replay {

namespace {
// A move takes 0.25 s (0.3 s onto a foundation); the deal under a second. Anything still moving
// after this many frames is stuck.
constexpr int kMaxSettleFrames = 600;
// A touch released closer than this to where it went down is a tap.
constexpr float kTapDistance = 10;

// Plays a move list on the live board and stops at the first thing that goes wrong. play starts
// the game and checks the deal, then hands each move to playMove, which turns its text into a
// tapStock or a dragOnto; these send touches and compare the piles before and after. Problems
// travel as strings, where empty means success, and play turns the first other one into a failed
// result. frames_ restarts with each game and counts the frames stepped while waiting.
std::string codeOf(const Card* card) {
    if (!card) return "none";
    return card->identity().code();
}

// parsePile sets the index within range, 0 to 6 for columns and 0 to 3 for foundations, and pileOf
// relies on that.
struct PileRef {
    bool foundation = false;
    int index = 0;
};

// "colN" (N 0..6) or "foundN" (N 0..3).
std::optional<PileRef> parsePile(const std::string& text) {
    // Accepts a single digit that is also the last character: "col6" passes, while "col7", "col12"
    // and "col" do not.
    auto digit = [&text](size_t at, int limit) -> std::optional<int> {
        if (text.size() != at + 1 || text[at] < '0' || text[at] - '0' >= limit) return std::nullopt;
        return text[at] - '0';
    };
    if (text.rfind("col", 0) == 0) {
        if (auto n = digit(3, 7)) return PileRef{false, *n};
        return std::nullopt;
    }
    if (text.rfind("found", 0) == 0) {
        if (auto n = digit(5, 4)) return PileRef{true, *n};
    }
    return std::nullopt;
}

BaseCardContainer* pileOf(GameBoard* board, const PileRef& ref) {
    if (ref.foundation) return board->getSolutionPilesContainer()->getPile(ref.index);
    return board->getColumnsContainer()->getColumn(ref.index);
}

} // namespace

GameBoard* TouchReplayer::board() const {
    return GameManager::getInstance()->getGameBoard();
}

ReplayResult TouchReplayer::play(int line, const std::string& deal, int draw,
                                 const std::vector<std::string>& moves) {
    ReplayResult result;
    frames_ = 0;
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Both settings are written before the game starts; the stock's draw mode is checked after the
    // deal to confirm that it took effect.
    settings->setBoolForKey(SettingsManager::kThreeCardModeKey, draw == 3);
    settings->setBoolForKey(SettingsManager::kAutoCompleteKey, false);
    // A won game leaves its win screen open, and the same replayer may go on to another game.
    if (board()->isScreenOpen()) board()->closeWinScreen();
    GameManager::getInstance()->startNewGame(line, deal, false);
    // Index -1 marks a failure of the deal itself, which callers report without a move number.
    auto fail = [&result, this](int index, const std::string& text, const std::string& why) {
        result.failedMove = index;
        result.failedText = text;
        result.problem = why;
        result.frames = frames_;
        return result;
    };
    if (!settle()) return fail(-1, "", "the deal never came to rest");
    if (board()->getGameType() != 1 || board()->getChallengeIndex() != line)
        return fail(-1, "", "the board did not deal the daily challenge");
    if (board()->isScreenOpen()) return fail(-1, "", "a screen covers the board after the deal");
    if (board()->getDeck()->getDrawCardsMode() != draw)
        return fail(-1, "",
                    "the stock draws " + std::to_string(board()->getDeck()->getDrawCardsMode()));

    // The table dealt must be the one the layout-order string lays out.
    const rules::Table expected =
        rules::Table::deal(rules::DealString::toStock(deal, rules::DealString::Order::Layout));
    const rules::Table& dealt = GameManager::getInstance()->getTable();
    // Comparing the whole table here keeps a wrong deal from showing up later as a refused move.
    if (dealt != expected)
        return fail(-1, "",
                    "the table dealt is " + dealt.print() + ", the deal says " + expected.print());

    for (size_t m = 0; m < moves.size(); ++m) {
        // Asked before each move, so a list with moves left over after the win fails. The win made
        // by the last move is checked after the loop.
        if (GameManager::getInstance()->winCheck())
            return fail(int(m), moves[m], "the game was already won");
        std::string problem = playMove(moves[m]);
        // No frame is stepped in between, so the faces must be right as soon as the touch ends,
        // even while cards still slide.
        if (problem.empty()) problem = checkFaces();
        if (!problem.empty()) return fail(int(m), moves[m], problem);
        ++result.movesPlayed;
        if (GameManager::getInstance()->isAutoCompleteRunning())
            return fail(int(m), moves[m],
                        "the automatic finish started although it is switched off");
    }
    result.frames = frames_;
    std::string counts;
    bool full = true;
    for (const auto& pile : board()->getSolutionPilesContainer()->getPiles()) {
        counts += (counts.empty() ? "" : ", ") + std::to_string(pile->getCardCount());
        full = full && pile->getCardCount() == 13;
    }
    if (!full) {
        result.problem = "after every move the foundations hold " + counts + " cards";
        return result;
    }
    // play steps no frame after the last move, so the win screen has to be open as soon as the
    // last touch ends.
    if (!GameManager::getInstance()->winCheck() || !board()->isScreenOpen()) {
        result.problem = "four full foundations but no win screen";
        return result;
    }
    result.won = true;
    return result;
}

// Understands "stock", and a source and target pair whose source is "waste", "foundN" or "colN:i",
// as in "col3:2 found1". The text is checked before any touch is sent.
std::string TouchReplayer::playMove(const std::string& move) {
    // Quick taps skip settle on purpose, so the stock is tapped while cards may still move. Other
    // moves wait for rest even in this mode.
    if (move == "stock" && stockTapFrames_ >= 0) {
        for (int i = 0; i < stockTapFrames_; ++i, ++frames_)
            world_.host().stepFrame();
        return tapStock();
    }
    if (!settle()) return "the cards never came to rest before the move";
    if (move == "stock") return tapStock();
    size_t space = move.find(' ');
    if (space == std::string::npos) return "not a move";
    std::string source = move.substr(0, space);
    std::string target = move.substr(space + 1);
    // dragOnto and describeTarget read the parsed target without testing it, so a bad name has to
    // stop here.
    if (!parsePile(target)) return "unknown target pile";

    if (source == "waste") {
        Card* top = board()->getDeck()->getLastAvailableCard();
        if (!top) return "the waste is empty";
        return dragOnto({top}, target);
    }
    if (auto pile = parsePile(source); pile && pile->foundation) {
        Card* top = pileOf(board(), *pile)->getLastAvailableCard();
        if (!top) return "foundation " + std::to_string(pile->index) + " is empty";
        return dragOnto({top}, target);
    }
    size_t colon = source.find(':');
    auto pile = parsePile(source.substr(0, colon));
    // Without a colon the substr above yields the whole source, so a bare "col3" parses as a pile
    // and is turned away by the colon test.
    if (colon == std::string::npos || !pile || pile->foundation) return "unknown source pile";
    int from = -1;
    try {
        // stoi throws when there is no number or it is too large for an int; both become a problem
        // of this move.
        from = std::stoi(source.substr(colon + 1));
    } catch (const std::exception&) {
        return "unknown card index";
    }
    Column* column = board()->getColumnsContainer()->getColumn(pile->index);
    Card* card = column->getCardAt(from);
    if (!card)
        return "column " + std::to_string(pile->index) + " holds " +
               std::to_string(column->getCardCount()) + " cards";
    if (!card->isCardFlipped()) return codeOf(card) + " is face down";
    std::vector<Card*> cards = column->getCards();
    // Cards are listed from the bottom up, so index 2 in a column of five drags the three cards at
    // 2, 3 and 4.
    return dragOnto(std::vector<Card*>(cards.begin() + from, cards.end()), target);
}

std::string TouchReplayer::tapStock() {
    Deck* deck = board()->getDeck();
    const rules::Table& table = GameManager::getInstance()->getTable();
    // The sizes are taken before the touch and read again through the same reference after it, so
    // the tap is judged by the rules table and not by what is drawn.
    size_t stock = table.stock.size(), waste = table.waste.size();
    engine::Vec2 at = deck->getCardBack()->getPosition();
    world_.host().touchDown(0, at);
    world_.host().touchUp(0, at);
    size_t stockAfter = table.stock.size(), wasteAfter = table.waste.size();
    if (stock == 0 && waste == 0) return "the stock and the waste are empty";
    // With no stock the tap must bring the whole waste back: 0 and 24 cards become 24 and 0.
    if (stock == 0) {
        if (stockAfter == waste && wasteAfter == 0) return {};
        return "the tap did not turn the waste over";
    }
    // The last turn may be short: in draw 3 a stock of 2 turns 2 cards, not 3.
    size_t turned = std::min(stock, size_t(deck->getDrawCardsMode()));
    if (stockAfter == stock - turned && wasteAfter == waste + turned) return {};
    return "the tap turned " + std::to_string(stock - stockAfter) + " cards instead of " +
           std::to_string(turned);
}

std::string TouchReplayer::dragOnto(const std::vector<Card*>& run, const std::string& targetName) {
    Card* card = run.front();
    Card* above = run.size() > 1 ? run[1] : nullptr;
    PileRef ref = *parsePile(targetName);
    BaseCardContainer* target = pileOf(board(), ref);
    // Where the card's centre must end: the target's top card, or its empty slot; a foundation
    // is always its slot.
    Card* targetTop = target->getLastAvailableCard();
    engine::Vec2 goal = ref.foundation || !targetTop ? target->getCardBack()->getPosition()
                                                     : targetTop->getPosition();
    // Grab the card by its visible strip when another card of the run lies over it.
    engine::Vec2 grab = card->getPosition();
    if (above) {
        float top = card->getBoundingBox().getMaxY();
        float aboveTop = above->getBoundingBox().getMaxY();
        // Halfway between the two top edges: with tops at 200 and 170 the touch goes down at 185,
        // above the covering card.
        grab.y = 0.5f * (top + aboveTop);
    }
    // Shifts the touch by the distance the card must travel, so the card's centre reaches the goal
    // and not the finger. A card at (100, 200) grabbed at (100, 230) for a goal at (300, 180) is
    // released at (300, 210).
    engine::Vec2 release = grab + (goal - card->getPosition());
    // So short a drag would count as a tap, and the result would say nothing about the drop.
    if (grab.distance(release) < kTapDistance) return "the target lies under the card";

    size_t targetCount = target->getCardCount();
    // Described before the touches, because an accepted drop changes the target's top card.
    std::string before = describeTarget(targetName);

    world_.host().touchDown(0, grab);
    world_.host().touchMove(0, grab + (release - grab) * 0.5f);
    world_.host().touchMove(0, release);
    world_.host().touchUp(0, release);

    std::vector<Card*> now = target->getCards();
    // The target must have grown by exactly the run, with the same cards in the same order: three
    // cards onto four give seven, and places 4 to 6 are compared. A wrong size ends the loop
    // before it can index past the end.
    bool landed = now.size() == targetCount + run.size();
    for (size_t k = 0; landed && k < run.size(); ++k)
        landed = now[targetCount + k] == run[k];
    if (landed) return {};
    std::string moved =
        codeOf(card) +
        (run.size() > 1 ? " (with " + std::to_string(run.size() - 1) + " above it)" : "");
    return "the game refused " + moved + " onto " + before;
}

std::string TouchReplayer::describeTarget(const std::string& target) const {
    PileRef ref = *parsePile(target);
    BaseCardContainer* pile = pileOf(board(), ref);
    if (pile->getCardCount() == 0)
        return (ref.foundation ? "empty foundation " : "empty column ") + std::to_string(ref.index);
    return (ref.foundation ? "foundation " : "column ") + std::to_string(ref.index) +
           " topped by " + codeOf(pile->getLastAvailableCard()) +
           (pile->getLastAvailableCard()->isCardFlipped() ? "" : " (face down)");
}

std::string TouchReplayer::checkFaces() const {
    for (Card* card : board()->getDeck()->getShownCards())
        if (!card->isCardFlipped()) return "then the waste shows " + codeOf(card) + " face down";
    for (const auto& column : board()->getColumnsContainer()->getColumns()) {
        std::vector<Card*> cards = column->getCards();
        // Comparing neighbours is enough: if no face-down card lies directly on a face-up one, the
        // faces change at most once from bottom to top.
        for (size_t i = 1; i < cards.size(); ++i)
            if (cards[i - 1]->isCardFlipped() && !cards[i]->isCardFlipped())
                return "then column " + std::to_string(column->getColumnIndex()) + " holds " +
                       codeOf(cards[i]) + " face down on a face-up card";
        if (!cards.empty() && !cards.back()->isCardFlipped())
            return "then column " + std::to_string(column->getColumnIndex()) + " has " +
                   codeOf(cards.back()) + " face down on top";
    }
    return {};
}

bool TouchReplayer::anyCardAnimating() const {
    if (board()->getDeck()->hasAnimatedCard()) return true;
    for (const auto& column : board()->getColumnsContainer()->getColumns())
        if (column->hasAnimatedCard()) return true;
    for (const auto& pile : board()->getSolutionPilesContainer()->getPiles())
        if (pile->hasAnimatedCard()) return true;
    return false;
}

// Tests before stepping, so a board at rest costs no frame. The test after the loop covers cards
// that stop in the very last frame allowed.
bool TouchReplayer::settle() {
    for (int i = 0; i < kMaxSettleFrames; ++i) {
        if (!anyCardAnimating()) return true;
        world_.host().stepFrame();
        ++frames_;
    }
    return !anyCardAnimating();
}

} // namespace daily_replay
