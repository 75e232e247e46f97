// The record of one move: where it started, where it ended, which cards moved and what lay beneath.
#pragma once

#include "cards/CardEnums.h"
#include "rules/Move.h"

#include <optional>

#include <vector>

class Card;
class Column;
class SolutionPile;

// A plain record filled by the code that makes the move. It never owns the cards or piles it
// points to: they belong to the board and outlive every record. A field that a kind of move does
// not fill carries no meaning for that record.
class UserAction final {
public:
    explicit UserAction(MoveType type) : moveType(type) {}

    // The move of the rules this record describes; none for a record no pile completed.
    std::optional<rules::Move> toMove() const;

    int destinationType = 0;                         // a MoveType value; 0 until a pile accepts
    std::vector<Card*> cards;                        // deepest card first; a recycle has none
    SolutionPile* destinationSolutionPile = nullptr; // set when destinationType is SOLUTION
    MoveType moveType;
    int sourceIndex = 0;                 // the source pile's getColumnIndex()
    int sourceCardIndex = 0;             // index of the first moved card (columns)
    Column* destinationColumn = nullptr; // set when destinationType is COLUMN
    int destinationIndex = 0;
    int destinationCardIndex = 0;
    bool underCardWasFlipped = false; // the card beneath was face up (columns)
};
