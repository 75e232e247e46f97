// One playing card on the board: identity, face state, resting place, shadows, movement behaviour,
// and its animations (flip, moves home, lift while dragged, the bouncing exit of a win).
// Recognised among a layer's children by the tag kTag.
#pragma once

#include "cards/CardBehaviour.h"
#include "cards/CardEnums.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteStamps.h"

#include <array>
#include <memory>

class Card : public engine::Sprite {
public:
    static constexpr int kTag = 11111;
    static constexpr int kMoveActionTag = 22;
    // The bouncing exit of a win leaves its trail in the sibling of the card's layer that has
    // this name (the board's trail layer, drawn beside the cards).
    static constexpr const char* kWinTrailLayerName = "winTrailLayer";
    // The copies of the trail are stamps of one node in that layer, shared by the cards of a
    // win, so that the long trail costs little to draw (each copy drawn in the order it was made).
    static constexpr const char* kWinTrailStampsName = "winTrailStamps";

    // A face-down card showing the current back; null when the back frame cannot be loaded.
    static engine::RefPtr<Card> create(CardValues value, CardTypes type, CardColors color);
    Card(CardValues value, CardTypes type, CardColors color);
    ~Card() override;

    CardValues get_value() const { return value_; }
    CardTypes get_type() const { return type_; }
    CardColors get_color() const { return color_; }
    // The card as the rules see it: value and suit.
    rules::Card identity() const { return {value_, type_}; }
    bool isCardFlipped() const { return flipped_; }
    void setLastPosition(engine::Vec2 point) { lastPosition_ = point; }
    engine::Vec2 getLastPosition() const { return lastPosition_; }
    // True while at least one action runs on the card.
    bool isAnimating() const { return getNumberOfRunningActions() > 0; }
    int getDragIndex() const { return dragIndex_; }
    void setDragIndex(int index) { dragIndex_ = index; }

    // Face. With toggle the state flips at once, before the 0.25 s animation shows it.
    void flipCard(bool toggle = true);
    void setFlipState(bool flipped);
    void updateSpriteFrame();

    // Placement: a child of layer at z-order 10.
    void appendToElement(engine::Node* layer);
    void appendToElement(engine::Node* layer, engine::Vec2 point);
    void appendToElement(engine::Node* layer, engine::Vec2 point, engine::Vec2 anchor);
    // Face down (frame unchanged), no shadows, off its parent.
    void detachFromParent();

    // Moves, tagged kMoveActionTag: a new one replaces a running one.
    void moveToPosition(float duration, engine::Vec2 point);
    void delayedMoveToPosition(float duration, engine::Vec2 point, float delay);
    void moveToLastPosition();

    // Drag hooks, called by the piles.
    void onStartMoving();
    void onMoving();
    void onStopMoving(bool playSound);

    void saveZIndex() { savedZIndex_ = getLocalZOrder(); }
    void loadZIndex();
    int getSavedZIndex() const { return savedZIndex_; }

    void setShadow(CardShadowPosition position);
    void removeShadow(CardShadowPosition position);
    void removeAllShadows();
    void hideShadow(CardShadowPosition position);
    void showShadow(CardShadowPosition position);
    engine::Sprite* getShadow(CardShadowPosition position) const {
        return shadows_[size_t(position)].get();
    }

    // Takes ownership; the previous behaviour is destroyed.
    void setCardBehaviour(std::unique_ptr<CardBehaviour> behaviour);
    CardBehaviour* getCardBehaviour() const { return behaviour_.get(); }
    // Back to a fresh face-down card for the stock.
    void reset();

    // Win animation: bounces across the screen, leaving a trail of face copies.
    void startWinAnimation();
    void update(float dt) override;
    float getWinVelocityX() const { return winVelocityX_; }
    float getWinVelocityY() const { return winVelocityY_; }
    void setWinVelocity(float vx, float vy) {
        winVelocityX_ = vx;
        winVelocityY_ = vy;
    }

private:
    CardValues value_;
    CardTypes type_;
    CardColors color_;
    bool flipped_ = false;
    engine::Vec2 lastPosition_;
    int savedZIndex_ = 0;
    int dragIndex_ = 0;
    std::array<engine::RefPtr<engine::Sprite>, 3> shadows_;
    std::unique_ptr<CardBehaviour> behaviour_;
    float winVelocityX_ = 0;
    float winVelocityY_ = 0;
    float trailTimer_ = 0;
    // The stamps of the trail layer found when the win animation started (see
    // kWinTrailLayerName); made there by the first card of the win.
    engine::RefPtr<engine::SpriteStamps> winTrail_;
};
