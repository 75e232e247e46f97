// One of the seven tableau columns: fans its cards downwards, picks up any face-up card with the
// cards above it, accepts runs one lower and of the other colour (a king when empty), turns up
// the card a move exposes, deals its cards with an animation, and on tablets keeps a soft shadow.
#pragma once

#include "piles/BaseCardContainer.h"
#include "rules/Table.h"

class Column final : public BaseCardContainer {
public:
    explicit Column(engine::Node* layer);

    void setColumnIndex(int index) { columnIndex = index; }
    int getColumnIndex() const override { return columnIndex; }
    MoveType getMoveType() const override { return COLUMN; }
    bool afterTouchBegan(engine::Touch*, engine::Event*) override { return false; }
    void performAutoClick(std::unique_ptr<UserAction> action) override;

    // The empty-slot sprite, the (empty) layout and the shadow. The column handles its touches
    // itself (runs instead of the single top card).
    void createColumSprites();
    // The deal: columnIndex + 1 cards from the stock, the last one becoming the top card.
    void addCards();
    // Lays out and animates every card from the stock's position (the deal animation).
    void drawColumn();
    // Where card i rests, after the face-down cards the table holds in this column.
    engine::Vec2 getCardPosition(int i) const;
    // The face-down cards as the sprites show them (the table's until a deal has landed).
    int countNonFlippedCard() const;
    bool isDealt() const { return dealt; }

    // Accept or refuse a card or a run, by the rules on the table's column; a drag must also
    // overlap the column's top card (or its empty slot). An accepted run is appended and brought
    // into place.
    bool dropCard(Card* card, bool isDrag);
    bool dropCards(const std::vector<Card*>& run, bool isDrag);
    // Source side of a move: hand the moving run to the board; when accepted, drop it from the
    // list and turn up the exposed card.
    void dropCardLogic(bool isDrag, std::unique_ptr<UserAction> action) override;
    // Brings the card just appended as the top card to its place.
    void snapToPile(Card* card);
    // Used by the automatic finish: removes the top card with no other consequence.
    void removeWithoutAdditionalActions(Card* card);

    // Shadows: the column shadow (tablets) reaches from the bottom card to card a.
    void updateShadow(int a);
    void updateShadow() { updateShadow(int(cards.size()) - 1); }
    void initShadow();
    void updateCardShadows();

    void releaseTouch() override { movingCards.clear(); }
    void reset() override;
    void clearAllCards() override;
    void applicationScreenSizeChanged();

    // The soft shadow behind the cards; tablets only, else null.
    engine::Sprite* getColumnShadow() const { return columnShadow.get(); }
    // The run being dragged or tapped, bottom card first; empty when idle.
    const std::vector<Card*>& getMovingCards() const { return movingCards; }

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    // This column of the table; null without a host.
    const rules::Column* held() const;
    int faceDownCount() const;
    void onDealArrival(int i, Card* card);
    void scheduleShadowUpdate();

    int columnIndex = 0;
    std::vector<Card*> movingCards;
    engine::RefPtr<engine::Sprite> columnShadow;
    bool dealt = false;
};
