// Foundation-card behaviour.
#include "cards/InSolutionPileCardBehaviour.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"

// Returns a card to its slot as one tagged action sequence; without a card or slot nothing
// happens.
void InSolutionPileCardBehaviour::moveToLastPosition(Card* card) {
    if (!card || !slot_) return;
    engine::Rect box = slot_->getBoundingBox();
    int z = 2 * pileIndex_ - 1;
    // A return still running is stopped first, so two sequences never pull the card at once.
    card->stopActionByTag(kReturnActionTag);
    card
        ->runAction(engine::Sequence::create(
            {engine::MoveTo::create(CardTiming::kMove, {box.getMidX(), box.getMaxY()}),
             engine::CallFunc::create([card, z] {
                 // The parent is looked up when this step runs, since it may have changed by then.
                 if (engine::Node* parent = card->getParent()) parent->reorderChild(card, z);
             }),
             engine::MoveTo::create(CardTiming::kMove, {box.getMidX(), box.getMidY()})}))
        ->setTag(kReturnActionTag);
}
