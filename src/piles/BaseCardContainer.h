// Base of every pile on the board: the ordered card list and the drag-or-tap protocol that turns
// a touch on the pile's top card into a move handed to the board.
#pragma once

#include "cards/CardEnums.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Sprite.h"

#include <memory>
#include <vector>

class Card;
class PileHost;
class UserAction;

// The pile refers to its cards (bottom first, top last) but does not own them: the stock does.
// Each pile registers one swallowing touch listener at fixed priority 10 when it is constructed.
// Everything it tells the game goes through its host, which the board sets when it builds the
// piles; a pile without a host takes no input and moves nothing.
class BaseCardContainer {
public:
    explicit BaseCardContainer(engine::Node* layer);
    virtual ~BaseCardContainer();
    BaseCardContainer(const BaseCardContainer&) = delete;
    BaseCardContainer& operator=(const BaseCardContainer&) = delete;

    // Not owned: the board outlives its piles.
    void setHost(PileHost* pileHost) { host = pileHost; }
    PileHost* getHost() const { return host; }

    // A touch that did not pick the top card; true claims it.
    virtual bool afterTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    // Once when a drag starts: the take-card sound, and the game clock starts if it is not running.
    virtual void beforeTouchMoved(engine::Touch* touch, engine::Event* event);
    // At the end of every dragged touch.
    virtual void afterTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool hasAnimatedCard() const;
    // The top card, or null.
    virtual Card* getLastAvailableCard() const;
    virtual void removeCardAt(int index);
    virtual void addCardAt(int index, Card* card);
    // Lets go of the cards a finger holds, without moving them: a new deal is about to take
    // them. The finger's later moves and release do nothing.
    virtual void releaseTouch() { isDragging = false; }
    // Every card goes back to the stock, detached and still; the list empties.
    virtual void reset();
    virtual void removeListener();
    virtual void addListener();
    virtual void clearAllCards();
    virtual void removeLastAvailableCard();
    // Hands the top card to the board; removes it from the list when a pile accepted it.
    virtual void dropCardLogic(bool isDrag, std::unique_ptr<UserAction> action);
    // What a tap on the top card does.
    virtual void performAutoClick(std::unique_ptr<UserAction> action) = 0;
    virtual MoveType getMoveType() const = 0;
    // Column 0..6, foundation 0..3, the deck 0.
    virtual int getColumnIndex() const = 0;

    // A copy of the card list.
    std::vector<Card*> getCards() const { return cards; }
    size_t getCardCount() const { return cards.size(); }
    // Null when n is out of range.
    Card* getCardAt(int n) const;
    // The caller guarantees the list is not empty.
    Card* removeLastCardFromList();
    // Cards with a parent get z-orders 1, 2, ... from the bottom.
    void updateCardZOrder();
    engine::Rect getBoundingBox() const;
    engine::Sprite* getCardBack() const { return baseSprite.get(); }

protected:
    // The base protocol's handlers; a pile with its own protocol overrides all four.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A touch the platform cancelled: handled like a refused drop, nothing is recorded.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The touch point in the coordinates of node's parent (node itself when it has none).
    static engine::Vec2 touchInParentOf(const engine::Node* node, engine::Touch* touch);

    engine::Node* layer = nullptr; // the board's card layer; not owned
    PileHost* host = nullptr;
    std::vector<Card*> cards;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    float touchOffsetX = 0;
    float touchOffsetY = 0;
    bool isDragging = false;
    engine::RefPtr<engine::Sprite> baseSprite;

private:
    void init();
};
