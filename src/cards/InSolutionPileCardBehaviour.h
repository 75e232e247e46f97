// Behaviour of a card on a foundation: it returns to its pile from above, in two stages.
#pragma once

#include "cards/CardBehaviour.h"
#include "platform/engine/Node.h"

class InSolutionPileCardBehaviour final : public CardBehaviour {
public:
    static constexpr int kReturnActionTag = 20;

    // slot is the foundation's slot sprite, which the card returns into; without one the card
    // stays where it is.
    explicit InSolutionPileCardBehaviour(int pileIndex, engine::RefPtr<engine::Node> slot = nullptr)
        : pileIndex_(pileIndex), slot_(std::move(slot)) {}

    // To the top middle of the pile's slot, down to the pile's z-order, then into the slot.
    void moveToLastPosition(Card* card) override;
    void onStartMoving(Card*) override {}
    void onMoving(Card*) override {}
    void onStopMoving(Card*) override {}

    int getPileIndex() const { return pileIndex_; }

private:
    int pileIndex_ = 0;
    engine::RefPtr<engine::Node> slot_;
};
