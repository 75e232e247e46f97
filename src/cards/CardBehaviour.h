// How a card moves in the pile it lies in: the strategy that the receiving pile installs.
#pragma once

class Card;

class CardBehaviour {
public:
    virtual ~CardBehaviour() = default;
    virtual void moveToLastPosition(Card* card) = 0;
    virtual void onStartMoving(Card* card) = 0;
    virtual void onMoving(Card* card) = 0;
    virtual void onStopMoving(Card* card) = 0;
};
