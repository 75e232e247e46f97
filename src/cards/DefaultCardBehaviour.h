// Behaviour of a card outside the columns and foundations (stock and waste): left shadow, slides home.
#pragma once

#include "cards/CardBehaviour.h"

class DefaultCardBehaviour final : public CardBehaviour {
public:
    void moveToLastPosition(Card* card) override;
    void onStartMoving(Card* card) override;
    void onMoving(Card*) override {}
    void onStopMoving(Card* card) override;
};
