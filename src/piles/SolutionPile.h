// One of the four foundations, built by suit from ace to king. Its top card can be dragged back
// into play; its empty slot has a cut-out look (the background under the slot, masked to the card
// shape and darkened, with a shadow), drawn by an overlay above its cards.
#pragma once

#include "piles/BaseCardContainer.h"

class SolutionPile final : public BaseCardContainer {
public:
    SolutionPile(engine::Node* layer, int index);

    MoveType getMoveType() const override { return SOLUTION; }
    int getColumnIndex() const override { return pileIndex; }
    bool afterTouchBegan(engine::Touch*, engine::Event*) override { return false; }
    // A tap only sends the card back: foundation cards never move by tap.
    void performAutoClick(std::unique_ptr<UserAction> action) override;

    // Accept or refuse a card, by the rules on the table's foundation; a drag must also overlap
    // the slot.
    bool dropCard(Card* card, bool isDrag);
    // Takes the card onto the pile and animates it there.
    void snapToPile(Card* card);

    void removeCardAt(int index) override;
    void reset() override;
    void updateShadow();
    // Rebuilds the cut-out overlay; hasCard picks the tablet shadow of an occupied slot.
    void clipEmptyCardArea(bool hasCard);
    float getBackGroundCutOffColorFactor() const;
    void applicationScreenSizeChanged();

    void beforeTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void afterTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Z-order of the pile's base sprite and cards (2k - 1) and of its cut-out (2k).
    int getCardZOrder() const { return 2 * pileIndex - 1; }
    engine::Sprite* getCutOutSprite() const { return cutOutSprite.get(); }

private:
    void init();

    int pileIndex = 0;
    int cutOutTag = 17;
    engine::RefPtr<engine::Sprite> cutOutSprite;
    engine::RefPtr<engine::Sprite> cardShadow;
};
