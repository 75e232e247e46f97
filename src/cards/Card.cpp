// Card state and animations.
#include "cards/Card.h"

#include "cards/CardTiming.h"
#include "cards/CardUtils.h"
#include "cards/DefaultCardBehaviour.h"
#include "common/RandomPick.h"
#include "common/SoundManager.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"

using engine::RefPtr;
using engine::Vec2;

// Keeps a card's face state, place, shadows and motion together on one sprite. flipped_ decides
// the face, and updateSpriteFrame() turns it into an image. Drag and return calls are handed to
// the installed behaviour, around which the card adds its own lift, sound and z-order. The win
// exit is separate: startWinAnimation() sets the velocity and finds the trail, then update() moves
// the card each frame until it has left the screen sideways.
RefPtr<Card> Card::create(CardValues value, CardTypes type, CardColors color) {
    engine::SpriteFrame* back = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        CardUtils::getBackCardImage());
    if (!back) return nullptr;
    RefPtr<Card> card = engine::makeRef<Card>(value, type, color);
    card->setSpriteFrame(RefPtr<engine::SpriteFrame>(back));
    return card;
}

Card::Card(CardValues value, CardTypes type, CardColors color)
    : value_(value), type_(type), color_(color),
      behaviour_(std::make_unique<DefaultCardBehaviour>()) {
    // The name is that of the face image, even while the card shows its back.
    setName(CardUtils::getCardImageFileName(type, value));
    setTag(kTag);
}

Card::~Card() = default;

void Card::flipCard(bool toggle) {
    if (toggle) flipped_ = !flipped_;
    // The frame is swapped when the card has zero width, so the change is not seen. The callback
    // reads flipped_ at that moment, and with toggle false the turn simply reveals a state set
    // earlier.
    runAction(
        engine::Sequence::create({engine::ScaleTo::create(CardTiming::kTurnHalf, 0.0f, 1.0f),
                                  engine::CallFunc::create([this] { updateSpriteFrame(); }),
                                  engine::ScaleTo::create(CardTiming::kTurnHalf, 1.0f, 1.0f)}));
}

void Card::setFlipState(bool flipped) {
    flipped_ = flipped;
    updateSpriteFrame();
}

void Card::updateSpriteFrame() {
    setSpriteFrame(flipped_ ? CardUtils::getCardImageFileName(type_, value_)
                            : CardUtils::getBackCardImage());
}

void Card::appendToElement(engine::Node* layer) {
    if (!layer) return;
    layer->addChild(RefPtr<Card>(this), 10);
}

void Card::appendToElement(engine::Node* layer, Vec2 point) {
    setPosition(point);
    // The point also becomes the resting place that getLastPosition() reports.
    lastPosition_ = point;
    appendToElement(layer);
}

void Card::appendToElement(engine::Node* layer, Vec2 point, Vec2 anchor) {
    setAnchorPoint(anchor);
    appendToElement(layer, point);
}

void Card::detachFromParent() {
    flipped_ = false;
    removeAllShadows();
    removeFromParent();
}

void Card::moveToPosition(float duration, Vec2 point) {
    // Two moves running at once would both set the position, so the old one is stopped first.
    stopActionByTag(kMoveActionTag);
    runAction(engine::MoveTo::create(duration, point))->setTag(kMoveActionTag);
}

void Card::delayedMoveToPosition(float duration, Vec2 point, float delay) {
    stopActionByTag(kMoveActionTag);
    // The tag is on the whole sequence, so a newer move also cancels one that is still waiting out
    // its delay.
    runAction(engine::Sequence::create(
                  {engine::DelayTime::create(delay), engine::MoveTo::create(duration, point)}))
        ->setTag(kMoveActionTag);
}

void Card::moveToLastPosition() {
    behaviour_->moveToLastPosition(this);
}

void Card::onStartMoving() {
    // The behaviour runs first, while the card still has its old z-order; the next line then
    // raises it.
    behaviour_->onStartMoving(this);
    setLocalZOrder(9999);
    runAction(engine::ScaleTo::create(CardTiming::kLift, CardTiming::kLiftScale));
}

void Card::onMoving() {
    behaviour_->onMoving(this);
}

void Card::onStopMoving(bool playSound) {
    if (playSound) SoundManager::playDropCardSound();
    behaviour_->onStopMoving(this);
    runAction(engine::ScaleTo::create(CardTiming::kLift, 1.0f));
}

void Card::loadZIndex() {
    // A card without a parent keeps its current z-order.
    if (!getParent()) return;
    setLocalZOrder(savedZIndex_);
}

void Card::setShadow(CardShadowPosition position) {
    // The enumerator is the index into the three slots, and a filled slot is kept, so each side
    // has at most one shadow.
    auto& slot = shadows_[size_t(position)];
    if (slot) return;
    slot = engine::Sprite::createWithSpriteFrameName(CardUtils::getShadowImageFileName(position));
    if (!slot) return;
    slot->setAnchorPoint({0.5f, 0.5f});
    slot->setIgnoreAnchorPointForPosition(true);
    slot->setPosition(0, 0);
    addChild(slot, -1);
}

void Card::removeShadow(CardShadowPosition position) {
    auto& slot = shadows_[size_t(position)];
    if (!slot) return;
    slot->removeFromParent();
    slot = nullptr;
}

// Names each position by hand, so a new enumerator needs a line here and a larger array.
void Card::removeAllShadows() {
    removeShadow(TOP);
    removeShadow(BOTTOM);
    removeShadow(LEFT);
}

void Card::hideShadow(CardShadowPosition position) {
    if (auto& slot = shadows_[size_t(position)]) slot->setVisible(false);
}

void Card::showShadow(CardShadowPosition position) {
    if (auto& slot = shadows_[size_t(position)]) slot->setVisible(true);
}

void Card::setCardBehaviour(std::unique_ptr<CardBehaviour> behaviour) {
    // Null is ignored, so behaviour_ is never empty and the hooks can call it without a check.
    if (behaviour) behaviour_ = std::move(behaviour);
}

void Card::reset() {
    removeAllShadows();
    setCardBehaviour(std::make_unique<DefaultCardBehaviour>());
    flipped_ = false;
    setSpriteFrame(CardUtils::getBackCardImage());
    setScale(1, 1);
}

void Card::startWinAnimation() {
    int d = RandomPick::uniformInt(0, 1);
    // The alternative layout always sends cards left; otherwise the side is an even draw.
    bool toLeft = d == 0 || ResolutionUtils::getInstance()->shouldUseAlternativeLayout();
    winVelocityX_ = float(toLeft ? RandomPick::uniformInt(-20, -5) : RandomPick::uniformInt(5, 20));
    winVelocityY_ = 10;
    trailTimer_ = 0;
    // The trail layer is a sibling of the card's layer, so the search starts at the grandparent.
    engine::Node* table = getParent() ? getParent()->getParent() : nullptr;
    engine::Node* trail = table ? table->getChildByName(kWinTrailLayerName) : nullptr;
    winTrail_ = nullptr;
    if (trail) {
        winTrail_ = engine::RefPtr<engine::SpriteStamps>(
            dynamic_cast<engine::SpriteStamps*>(trail->getChildByName(kWinTrailStampsName)));
        // Empty when no stamps node exists yet: the first card makes it, and later cards find it
        // by name.
        if (!winTrail_) {
            winTrail_ = engine::SpriteStamps::create();
            winTrail_->setName(kWinTrailStampsName);
            trail->addChild(winTrail_, 1);
        }
    }
    scheduleUpdate();
}

void Card::update(float dt) {
    // Only gravity is scaled by dt; the velocity itself is added once per update. At 60 updates a
    // second it drops by 0.5 each time, from 10 to 9.5 on the first.
    winVelocityY_ -= 30 * dt;
    Vec2 p = getPosition() + Vec2(winVelocityX_, winVelocityY_);
    if (p.y <= 0) {
        p.y = 0;
        // Each bounce keeps nine tenths of the speed: landing at -12 sends the card up at 10.8.
        winVelocityY_ = -winVelocityY_ * 0.9f;
    }
    setPosition(p);

    engine::Node* layer = getParent();
    float layerX = layer ? layer->getPositionX() : 0;
    float cardWidth = ResolutionUtils::getInstance()->getCardSize().width;
    engine::Director* director = engine::Director::getInstance();
    float rightEdge = director->getVisibleOrigin().x + director->getVisibleSize().width;
    // The left limit is shifted by the layer's offset. With no offset and a card 100 wide, the
    // motion ends below x = -200.
    if (p.x < -layerX - 2 * cardWidth || p.x > rightEdge) unscheduleUpdate();

    trailTimer_ += dt;
    // At 60 updates a second every update leaves a copy; at 120 it takes two to reach 0.01 s.
    if (trailTimer_ >= 0.01f) {
        engine::SpriteFrame* face = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            CardUtils::getCardImageFileName(type_, value_));
        if (winTrail_ && face) winTrail_->stamp(RefPtr<engine::SpriteFrame>(face), p);
        trailTimer_ = 0;
    }
}
