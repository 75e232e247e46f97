// Foundation-card behaviour.
#include "cards/InSolutionPileCardBehaviour.h"

#include "cards/Card.h"
#include "game/GameManager.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "screens/GameBoard.h"

void InSolutionPileCardBehaviour::moveToLastPosition(Card* card) {
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    SolutionPilesContainer* piles = board ? board->getSolutionPilesContainer() : nullptr;
    SolutionPile* pile = piles ? piles->getPile(pileIndex_) : nullptr;
    if (!card || !pile) return;
    engine::Rect box = pile->getBoundingBox();
    int z = 2 * pileIndex_ - 1;
    card->stopActionByTag(kReturnActionTag);
    card->runAction(engine::Sequence::create(
                        {engine::MoveTo::create(0.25f, {box.getMidX(), box.getMaxY()}),
                         engine::CallFunc::create([card, z] {
                             if (engine::Node* parent = card->getParent())
                                 parent->reorderChild(card, z);
                         }),
                         engine::MoveTo::create(0.25f, {box.getMidX(), box.getMidY()})}))
        ->setTag(kReturnActionTag);
}
