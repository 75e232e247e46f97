// Tableau column: layout, deal animation, run pick-up, drops and shadows.
#include "piles/Column.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "cards/CardUtils.h"
#include "cards/InColumnCardBehaviour.h"
#include "layout/ResolutionUtils.h"
#include "piles/Deck.h"
#include "piles/PileHost.h"
#include "piles/PileRules.h"
#include "piles/UserAction.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "rules/Rules.h"

using engine::Event;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

namespace {
// Shows one fanned column and moves runs of face-up cards. The sprites are in cards, while the
// host's table, read through held, supplies the face-down count and the state that drops are
// judged against. drawColumn flies in whatever addCards has put in the list, and the last arrival
// sets dealt, before which dropCards refuses. A touch fills movingCards, which replaces the base
// class's isDragging as the sign of a drag; on release dropCardLogic offers that run to the host
// and trims the list if it was accepted.
constexpr int kStockBackTag = 1;
} // namespace

Column::Column(engine::Node* layer_) : BaseCardContainer(layer_) {}

void Column::createColumSprites() {
    baseSprite = engine::Sprite::createWithSpriteFrameName("card_empty_slot.png");
    // Falls back to an empty sprite when the frame is missing, because later code uses baseSprite
    // without a null check.
    if (!baseSprite) baseSprite = engine::makeRef<engine::Sprite>();
    baseSprite->setAnchorPoint({0.5f, 0.5f});
    baseSprite->setPosition(ResolutionUtils::getInstance()->getColumnPosition(columnIndex));
    layer->addChild(baseSprite, 0);
    drawColumn();
    initShadow();
}

// Takes columnIndex + 1 cards, one for column 0 and seven for column 6, or fewer if the deck runs
// out.
void Column::addCards() {
    Deck* deck = host ? host->getDeck() : nullptr;
    if (!deck) return;
    for (int i = 0; i <= columnIndex && deck->getCardCount() > 0; ++i) {
        Card* card = deck->drawCardFromDeck();
        card->setCardBehaviour(std::make_unique<InColumnCardBehaviour>());
        cards.push_back(card);
    }
}

// Looked up afresh on each use, so the answer follows the table after every move. Null without a
// host; columnIndex must be a valid index into the table's columns.
const rules::Column* Column::held() const {
    return host ? &host->table().columns[size_t(columnIndex)] : nullptr;
}

int Column::faceDownCount() const {
    const rules::Column* column = held();
    return column ? column->faceDown : 0;
}

// Face-down cards are spaced more or less tightly than face-up ones, and the table, not the
// sprites, says where the change comes. With 2 face-down cards, offsets of 10 and 30 put card 1 at
// 10, card 2 at 20 and card 4 at 20 + 2 * 30 = 80 below the slot. Y grows upwards, hence the
// subtraction.
Vec2 Column::getCardPosition(int i) const {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    Vec2 p = layout->getColumnPosition(columnIndex);
    int f = faceDownCount();
    float s = layout->getColumnNonFlippedCardOffset();
    float u = layout->getColumnCardOffset();
    float distance = i < f ? float(i) * s : float(f) * s + float(i - f) * u;
    return {p.x, p.y - distance};
}

// Counts what the sprites show, which can differ from faceDownCount while the table has turned a
// card and its sprite has not.
int Column::countNonFlippedCard() const {
    int count = 0;
    for (Card* card : cards)
        if (!card->isCardFlipped()) ++count;
    return count;
}

void Column::drawColumn() {
    engine::Node* stockBack = layer->getChildByTag(kStockBackTag);
    // The deal starts from the stock's back, or from the layer's origin if no child carries that
    // tag.
    Vec2 start = stockBack ? stockBack->getPosition() : Vec2();
    for (size_t n = 0; n < cards.size(); ++n) {
        int i = int(n);
        Card* card = cards[n];
        if (card->getParent())
            card->setPosition(start);
        else
            card->appendToElement(layer, start, {0.5f, 0.5f});
        Vec2 target = getCardPosition(i);
        // The two staggers add up: if they were 0.1 and 0.05 seconds, card 2 of column 3 would
        // wait 0.2 + 0.15 = 0.35 seconds.
        float delay = float(i) * CardTiming::kDealCardStagger +
                      float(columnIndex) * CardTiming::kDealColumnStagger;
        card->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay),
             engine::MoveTo::create(CardTiming::kDealMove, target),
             engine::CallFunc::create([this, i, card] { onDealArrival(i, card); })}));
        // Recorded before the card has landed, so moveToLastPosition leads to its place in the
        // column, not back to the stock.
        card->setLastPosition(target);
        if (i > 0) card->setShadow(TOP);
        card->setShadow(BOTTOM);
        layer->reorderChild(card, i + 1);
    }
    updateCardShadows();
}

// Earlier arrivals only update the shadow; the last one marks the column as dealt, turns its card
// up and tells the host. Comparing the index first also keeps back() from being called on an empty
// list.
void Column::onDealArrival(int i, Card* card) {
    if (i == int(cards.size()) - 1 && cards.back() == card) {
        dealt = true;
        if (!card->isCardFlipped()) card->flipCard();
    }
    updateShadow(i);
    if (dealt && host && i == int(cards.size()) - 1) host->columnDealt();
}

bool Column::onTouchBegan(Touch* touch, Event* event) {
    if (!host || !host->mayTakeInput(PileInput::CardTouch)) return false;
    if (engine::Director::getInstance()->getTouchDispatcher()->getTouchCount() >= 2) return false;
    if (cards.empty()) return false;

    int picked = -1;
    int faceDown = faceDownCount();
    // Searches from the top card down because higher cards cover lower ones, so the first hit is
    // the card the player sees. With five cards, two of them face down, cards 4, 3 and 2 are
    // tested and reaching card 1 refuses the touch.
    for (int n = int(cards.size()) - 1; n >= 0; --n) {
        Card* card = cards[size_t(n)];
        if (n < faceDown || card->isAnimating()) return false;
        if (card->getBoundingBox().containsPoint(touchInParentOf(card, touch))) {
            picked = n;
            break;
        }
    }
    if (picked < 0) return false;
    for (size_t k = size_t(picked); k < cards.size(); ++k)
        if (cards[k]->isAnimating()) return false;

    Card* first = cards[size_t(picked)];
    Vec2 point = touchInParentOf(first, touch);
    touchOffsetX = point.x - first->getPositionX();
    touchOffsetY = point.y - first->getPositionY();
    for (size_t k = size_t(picked); k < cards.size(); ++k) {
        Card* card = cards[k];
        card->saveZIndex();
        card->setDragIndex(int(k));
        card->onStartMoving();
        movingCards.push_back(card);
    }
    // Passes the index of the last card left behind: five cards with three lifted give 1. Lifting
    // the whole column gives -1, which shrinks the shadow to nothing.
    updateShadow(int(cards.size()) - int(movingCards.size()) - 1);
    beforeTouchMoved(touch, event);
    return true;
}

void Column::onTouchMoved(Touch* touch, Event*) {
    if (movingCards.empty()) return;
    Vec2 p = layer->convertToNodeSpace(touch->getLocation());
    // Only face-up cards can be lifted, so the run keeps the face-up spacing; the offset belongs
    // to its first card, and card k hangs k steps below that.
    float step = ResolutionUtils::getInstance()->getColumnCardOffset();
    for (size_t k = 0; k < movingCards.size(); ++k) {
        movingCards[k]->setPosition(p.x - touchOffsetX, p.y - touchOffsetY - float(k) * step);
        movingCards[k]->onMoving();
    }
}

void Column::onTouchEnded(Touch* touch, Event*) {
    if (!movingCards.empty()) {
        for (Card* card : movingCards)
            card->onStopMoving(true);
        auto action = std::make_unique<UserAction>(COLUMN);
        action->sourceIndex = columnIndex;
        action->sourceCardIndex = movingCards.front()->getDragIndex();
        action->cards = movingCards;
        // The card beneath has index sourceCardIndex - 1 and is face up when that is at least the
        // face-down count. With two face-down cards, lifting from 3 gives true and lifting from 2
        // gives false. Worked out before the drop, since an accepted move may change the count.
        action->underCardWasFlipped = action->sourceCardIndex > faceDownCount();
        if (PileRules::isTap(touch->getStartLocation(), touch->getLocation()))
            performAutoClick(std::move(action));
        else
            dropCardLogic(true, std::move(action));
        // Must come after the drop, because dropCardLogic reads the run from movingCards.
        movingCards.clear();
    }
    scheduleShadowUpdate();
}

void Column::onTouchCancelled(Touch*, Event*) {
    for (Card* card : movingCards) {
        card->onStopMoving(false);
        card->loadZIndex();
        card->moveToLastPosition();
    }
    movingCards.clear();
    scheduleShadowUpdate();
}

// updateShadow measures where the cards are at that moment, so it is delayed to give moving cards
// time to settle.
void Column::scheduleShadowUpdate() {
    baseSprite->runAction(
        engine::Sequence::create({engine::DelayTime::create(CardTiming::kShadowRedraw),
                                  engine::CallFunc::create([this] { updateShadow(); })}));
}

// A tap takes the same route as a drop, but with isDrag false, which makes a receiving column skip
// its overlap test.
void Column::performAutoClick(std::unique_ptr<UserAction> action) {
    dropCardLogic(false, std::move(action));
}

void Column::dropCardLogic(bool isDrag, std::unique_ptr<UserAction> action) {
    if (!host || movingCards.empty()) return;
    bool accepted = movingCards.size() == 1
                        ? host->dropCard(movingCards.front(), std::move(action), isDrag)
                        : host->dropCards(movingCards, std::move(action), isDrag);
    if (!accepted) return;
    // The run is the tail of the list, so removing as many cards as were moved takes off exactly
    // those: six cards with two moved leave four.
    for (size_t i = 0; i < movingCards.size() && !cards.empty(); ++i)
        cards.pop_back();
    // The move has turned up the card it left on top in the table; its sprite follows.
    if (!cards.empty() && int(cards.size()) > faceDownCount() && !cards.back()->isCardFlipped())
        cards.back()->flipCard();
    // Reported last, when the list is trimmed and the uncovered card has been told to turn.
    host->columnMoveEnded();
}

bool Column::dropCard(Card* card, bool isDrag) {
    return dropCards({card}, isDrag);
}

// Both tests look only at the first card of the run, the one that will lie on this column. They
// come before any change, so a refusal leaves the column as it was. A tap has no drop position to
// compare, so it goes straight to the rules.
bool Column::dropCards(const std::vector<Card*>& run, bool isDrag) {
    if (run.empty() || !run.front()) return false;
    Card* first = run.front();
    Card* top = getLastAvailableCard();
    if (isDrag) {
        // An empty column is aimed at through its slot sprite.
        const engine::Node* target = top ? static_cast<const engine::Node*>(top) : baseSprite.get();
        if (!PileRules::overlapsForDrop(first->getPosition(), first->getContentSize(),
                                        target->getPosition(), target->getContentSize()))
            return false;
    }
    // A column whose deal is still flying takes nothing.
    const rules::Column* column = held();
    if (!dealt || !column || !rules::Rules::acceptsOnColumn(*column, first->identity()))
        return false;
    for (Card* card : run) {
        // Added before snapToPile, which takes the card's place from the end of the list.
        cards.push_back(card);
        snapToPile(card);
    }
    updateCardZOrder();
    // snapToPile gives every arriving card a top shadow; the column's first card must lose it
    // again.
    updateCardShadows();
    return true;
}

void Column::snapToPile(Card* card) {
    Vec2 target = getCardPosition(int(cards.size()) - 1);
    card->setLastPosition(target);
    card->moveToPosition(CardTiming::kMove, target);
    card->setShadow(TOP);
    card->setShadow(BOTTOM);
    card->removeShadow(LEFT);
    card->setCardBehaviour(std::make_unique<InColumnCardBehaviour>());
    scheduleShadowUpdate();
}

// The argument is not looked at: the last card goes, without turning the next one or telling the
// host.
void Column::removeWithoutAdditionalActions(Card*) {
    if (cards.empty()) return;
    updateShadow();
    cards.pop_back();
}

// On anything but a tablet columnShadow stays null, and the methods that use it check for that.
void Column::initShadow() {
    if (!ResolutionUtils::getInstance()->isTablet()) return;
    engine::Size size = baseSprite->getContentSize();
    // Insets of 35 on each side keep the corners unstretched: a 100 by 140 slot leaves a
    // stretchable centre of 30 by 70.
    columnShadow = engine::Sprite::createNineSlice(
        "card_shadow_colum.png", engine::Rect(35, 35, size.width - 70, size.height - 70));
    if (!columnShadow) return;
    // Anchored by its top left corner to the top of the slot, so a greater height extends it
    // downwards only.
    columnShadow->setAnchorPoint({0, 1});
    columnShadow->setPosition(0, size.height);
    baseSprite->addChild(columnShadow, 10);
}

// Stretches the shadow from the first card to the bottom of card a. With the first card at y 900,
// card a at 820 and a card height of 140, it is 80 + 140 = 220 high. An index outside the list
// gives height 0.
void Column::updateShadow(int a) {
    if (!columnShadow) return;
    columnShadow->setVisible(true);
    float height = 0;
    if (!cards.empty() && a >= 0 && a < int(cards.size()))
        height = (cards.front()->getPositionY() - cards[size_t(a)]->getPositionY()) +
                 ResolutionUtils::getInstance()->getCardSize().height;
    columnShadow->setContentSize({baseSprite->getContentSize().width, height});
}

void Column::updateCardShadows() {
    if (!cards.empty()) cards.front()->removeShadow(TOP);
}

void Column::reset() {
    BaseCardContainer::reset();
    // Closes the column to drops until the next deal has landed.
    dealt = false;
    if (columnShadow) columnShadow->setVisible(false);
}

// Unlike the base version this also takes the sprites off their parent; unlike reset it does not
// give the cards back to the deck.
void Column::clearAllCards() {
    for (Card* card : cards)
        card->removeFromParent();
    cards.clear();
    dealt = false;
    if (columnShadow) columnShadow->setVisible(false);
    drawColumn();
}

// Treats cards in two ways: one caught in the opening deal is stopped and the deal is run again,
// any other is put straight at its place for the new size.
void Column::applicationScreenSizeChanged() {
    if (columnShadow) columnShadow->setVisible(false);
    // A face-up card whose turn was cut short still shows the back's frame (cards share one
    // texture with the back, so only the frame tells them apart).
    engine::SpriteFrame* backFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        CardUtils::getBackCardImage());
    baseSprite->setPosition(ResolutionUtils::getInstance()->getColumnPosition(columnIndex));
    bool redraw = false;
    for (size_t n = 0; n < cards.size(); ++n) {
        Card* card = cards[n];
        if (card->isAnimating() && !dealt) {
            card->stopAllActions();
            redraw = true;
        } else {
            Vec2 target = getCardPosition(int(n));
            card->setPosition(target);
            card->setLastPosition(target);
            // Stops only the move, which would otherwise carry the card on to a target worked out
            // for the old size; other actions, such as a turn, may go on.
            card->stopActionByTag(Card::kMoveActionTag);
        }
        if (card->isCardFlipped() && backFrame && card->getSpriteFrame() == backFrame)
            card->flipCard(false);
        card->onStopMoving(false);
    }
    // Stopping a dealt card also drops its landing callback, so the deal has to be replayed for
    // dealt to be set and the column to accept cards.
    if (redraw) drawColumn();
    updateShadow();
}
