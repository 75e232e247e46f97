// The base drag-or-tap protocol shared by the stock's waste and the foundations.
#include "piles/BaseCardContainer.h"

#include "cards/Card.h"
#include "layout/TouchPriorities.h"
#include "common/SoundManager.h"
#include "piles/Deck.h"
#include "piles/PileHost.h"
#include "piles/PileRules.h"
#include "piles/UserAction.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"

using engine::Event;
using engine::Touch;
using engine::Vec2;


// Follows one finger from touch to drop for a pile whose top card alone can be lifted.
// onTouchBegan picks the card and sets isDragging, which the later handlers test before doing
// anything. The release packs the card into a UserAction and sends it through performAutoClick or
// dropCardLogic to the host, and the list shrinks only if the host accepts. The remaining methods
// edit that list of unowned card pointers. init runs inside the constructor, so the addListener it
// reaches is this class's version, not an override.
BaseCardContainer::BaseCardContainer(engine::Node* layer_) : layer(layer_) {
    init();
}

BaseCardContainer::~BaseCardContainer() {
    removeListener();
}

void BaseCardContainer::init() {
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks capture a bare this, so the listener must not stay registered after the pile
    // is gone; the destructor takes it out.
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    addListener();
}

void BaseCardContainer::removeListener() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

void BaseCardContainer::addListener() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->addEventListenerWithFixedPriority(
            listener, touch_priorities::kPiles);
}

// A node's position and bounding box are expressed in its parent's space, so a point converted
// there can be compared with them directly.
Vec2 BaseCardContainer::touchInParentOf(const engine::Node* node, Touch* touch) {
    const engine::Node* space = node->getParent() ? node->getParent() : node;
    return space->convertToNodeSpace(touch->getLocation());
}

// Stores where inside the card the finger landed, so the card does not jump to the finger. A card
// at x 200 touched at x 215 gives an offset of 15; when the finger reaches x 300 the card is put
// at 285.
bool BaseCardContainer::onTouchBegan(Touch* touch, Event* event) {
    if (!host || !host->mayTakeInput(PileInput::CardTouch)) return false;
    if (engine::Director::getInstance()->getTouchDispatcher()->getTouchCount() >= 2) return false;
    Card* top = getLastAvailableCard();
    if (top && top->getParent()) {
        Vec2 point = touchInParentOf(top, touch);
        touchOffsetX = point.x - top->getPositionX();
        touchOffsetY = point.y - top->getPositionY();
        if (!top->isAnimating() && top->getBoundingBox().containsPoint(point)) {
            // The drag index is the card's place in the list, 4 for the top of five cards;
            // onTouchEnded reads it back as the move's sourceCardIndex.
            top->setDragIndex(int(cards.size()) - 1);
            top->onStartMoving();
            top->hideShadow(LEFT);
            top->saveZIndex();
            isDragging = true;
            beforeTouchMoved(touch, event);
            return true;
        }
    }
    // Reached when the pile is empty, or its top card has no parent, is still animating or was
    // missed by the touch.
    return afterTouchBegan(touch, event);
}

void BaseCardContainer::onTouchMoved(Touch* touch, Event*) {
    if (!isDragging) return;
    // The top card is looked up again on every event instead of being remembered, so a list
    // emptied during the drag yields null here.
    Card* top = getLastAvailableCard();
    if (!top) return;
    Vec2 point = touchInParentOf(top, touch);
    top->setPosition(point.x - touchOffsetX, point.y - touchOffsetY);
    top->onMoving();
}

void BaseCardContainer::onTouchEnded(Touch* touch, Event* event) {
    if (!isDragging) return;
    Card* top = getLastAvailableCard();
    if (top) top->onStopMoving(false);
    auto action = std::make_unique<UserAction>(getMoveType());
    action->sourceIndex = getColumnIndex();
    if (top) {
        action->sourceCardIndex = top->getDragIndex();
        action->cards.push_back(top);
        if (PileRules::isTap(touch->getStartLocation(), touch->getLocation()))
            performAutoClick(std::move(action));
        else
            dropCardLogic(true, std::move(action));
    }
    // Cleared after the hand-over, so the flag is still set while the host decides on the drop.
    isDragging = false;
    afterTouchEnded(touch, event);
}

void BaseCardContainer::onTouchCancelled(Touch* touch, Event* event) {
    if (!isDragging) return;
    if (Card* top = getLastAvailableCard()) {
        top->onStopMoving(false);
        // Pairs with saveZIndex in onTouchBegan.
        top->loadZIndex();
        top->moveToLastPosition();
        top->showShadow(LEFT);
    }
    isDragging = false;
    afterTouchEnded(touch, event);
}

void BaseCardContainer::beforeTouchMoved(Touch*, Event*) {
    SoundManager::playTakeCardSound();
    if (host) host->firstMoveMade();
}

void BaseCardContainer::afterTouchEnded(Touch*, Event*) {}

bool BaseCardContainer::hasAnimatedCard() const {
    for (Card* card : cards)
        if (card->isAnimating()) return true;
    return false;
}

// The touch handlers and dropCardLogic ask here for the card in play, while
// removeLastAvailableCard pops the end of the list; an override of one has to agree with the
// other.
Card* BaseCardContainer::getLastAvailableCard() const {
    return cards.empty() ? nullptr : cards.back();
}

void BaseCardContainer::removeCardAt(int index) {
    if (cards.empty() || index < 0 || index >= int(cards.size())) return;
    cards.erase(cards.begin() + index);
}

// Null is ignored and the index is clamped: with three cards, 7 appends at 3 and -2 inserts at 0.
void BaseCardContainer::addCardAt(int index, Card* card) {
    if (!card) return;
    index = std::clamp(index, 0, int(cards.size()));
    cards.insert(cards.begin() + index, card);
}

// Without a deck the cards are still detached and stopped, but not handed back. The list is
// cleared after the loop because the loop is iterating over it.
void BaseCardContainer::reset() {
    Deck* deck = host ? host->getDeck() : nullptr;
    for (Card* card : cards) {
        if (deck) deck->addCard(card);
        card->detachFromParent();
        card->stopAllActions();
    }
    cards.clear();
}

// Forgets the pointers only; unlike reset, it leaves the cards attached to their parent and their
// actions running.
void BaseCardContainer::clearAllCards() {
    cards.clear();
}

void BaseCardContainer::removeLastAvailableCard() {
    if (!cards.empty()) cards.pop_back();
}

void BaseCardContainer::dropCardLogic(bool isDrag, std::unique_ptr<UserAction> action) {
    Card* top = getLastAvailableCard();
    if (!top || !host) return;
    // The card stays in this list while the host decides, so a refusal needs no undo here beyond
    // the shadow hidden at pick-up.
    if (host->dropCard(top, std::move(action), isDrag)) {
        top->removeShadow(LEFT);
        removeLastAvailableCard();
        return;
    }
    top->showShadow(LEFT);
}

Card* BaseCardContainer::getCardAt(int n) const {
    if (n < 0 || n >= int(cards.size())) return nullptr;
    return cards[size_t(n)];
}

Card* BaseCardContainer::removeLastCardFromList() {
    Card* top = cards.back();
    cards.pop_back();
    return top;
}

void BaseCardContainer::updateCardZOrder() {
    // A card without a parent is skipped but still uses up its number, so z-order stays tied to
    // list position.
    for (size_t i = 0; i < cards.size(); ++i)
        if (engine::Node* parent = cards[i]->getParent())
            parent->reorderChild(cards[i], int(i) + 1);
}

// Measures the base sprite alone, so cards lying outside it do not enlarge the result; without a
// sprite the rectangle is empty.
engine::Rect BaseCardContainer::getBoundingBox() const {
    return baseSprite ? baseSprite->getBoundingBox() : engine::Rect();
}
