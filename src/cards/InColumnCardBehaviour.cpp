// Column-card behaviour.
#include "cards/InColumnCardBehaviour.h"

#include "cards/Card.h"

void InColumnCardBehaviour::moveToLastPosition(Card* card) { card->moveToPosition(0.25f, card->getLastPosition()); }

void InColumnCardBehaviour::onStartMoving(Card* card) {
    card->hideShadow(TOP);
    card->hideShadow(BOTTOM);
}

void InColumnCardBehaviour::onStopMoving(Card* card) {
    card->showShadow(TOP);
    card->showShadow(BOTTOM);
}
