// What the piles ask of the board they lie on. The board implements it and hands itself to every
// pile it builds; the piles know nothing else of the game above them.
#pragma once

#include "rules/Table.h"

#include <memory>
#include <vector>

class Card;
class Deck;
class UserAction;

// Kinds of input a pile asks leave for.
enum class PileInput {
    CardTouch, // picking up or tapping a card of any pile
    StockTap,  // turning cards from the stock or recycling the waste
};

class PileHost {
public:
    // Offers a card, or a run, to the piles (foundations 0..3, then columns 0..6; a run to the
    // columns only). True when one took it: the record is then completed and registered. Refused
    // cards fly back to where they were.
    virtual bool dropCard(Card* card, std::unique_ptr<UserAction> action, bool isDrag) = 0;
    virtual bool dropCards(const std::vector<Card*>& cards, std::unique_ptr<UserAction> action,
                           bool isDrag) = 0;
    // A move a pile made on its own (a turn of the stock, a recycle of the waste); the history
    // scores it.
    virtual void recordMove(std::unique_ptr<UserAction> action) = 0;
    // A column has given up its cards and turned up what it had to: the automatic finish may
    // start now.
    virtual void columnMoveEnded() = 0;
    // The player lifted a card or tapped the stock: the first such move starts the clock.
    virtual void firstMoveMade() = 0;
    // A column's deal has landed (its top card turned up).
    virtual void columnDealt() = 0;
    // False while the game refuses that kind of input.
    virtual bool mayTakeInput(PileInput input) const = 0;
    // The stock: cards go back to it, and the columns are dealt from it.
    virtual Deck* getDeck() const = 0;
    // The table of the game in progress: what each pile holds, face up or down. The piles draw
    // it; their own card lists only remember which sprite shows which card.
    virtual const rules::Table& table() const = 0;

protected:
    ~PileHost() = default;
};
