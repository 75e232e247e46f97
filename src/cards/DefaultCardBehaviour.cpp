// Waste-card behaviour.
#include "cards/DefaultCardBehaviour.h"

#include "cards/Card.h"

void DefaultCardBehaviour::moveToLastPosition(Card* card) { card->moveToPosition(0.25f, card->getLastPosition()); }
void DefaultCardBehaviour::onStartMoving(Card* card) { card->hideShadow(LEFT); }
void DefaultCardBehaviour::onStopMoving(Card* card) { card->showShadow(LEFT); }
