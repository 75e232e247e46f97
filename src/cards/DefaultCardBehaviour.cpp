// Waste-card behaviour.
#include "cards/DefaultCardBehaviour.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"

// Slides a card to its last position and keeps its left shadow hidden from move start to stop.
void DefaultCardBehaviour::moveToLastPosition(Card* card) { card->moveToPosition(CardTiming::kMove, card->getLastPosition()); }
void DefaultCardBehaviour::onStartMoving(Card* card) { card->hideShadow(LEFT); }
void DefaultCardBehaviour::onStopMoving(Card* card) { card->showShadow(LEFT); }
