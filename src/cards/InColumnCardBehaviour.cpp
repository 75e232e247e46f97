// Column-card behaviour.
#include "cards/InColumnCardBehaviour.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"

// Slides a card to its last position and keeps its top and bottom shadows hidden from the start of
// a move until its stop.
void InColumnCardBehaviour::moveToLastPosition(Card* card) { card->moveToPosition(CardTiming::kMove, card->getLastPosition()); }

void InColumnCardBehaviour::onStartMoving(Card* card) {
    card->hideShadow(TOP);
    card->hideShadow(BOTTOM);
}

void InColumnCardBehaviour::onStopMoving(Card* card) {
    card->showShadow(TOP);
    card->showShadow(BOTTOM);
}
