// Behaviour of a card in a tableau column: shadows above and below, slides home.
#pragma once

#include "cards/CardBehaviour.h"

class InColumnCardBehaviour final : public CardBehaviour {
public:
    void moveToLastPosition(Card* card) override;
    void onStartMoving(Card* card) override;
    void onMoving(Card*) override {}
    void onStopMoving(Card* card) override;
};
