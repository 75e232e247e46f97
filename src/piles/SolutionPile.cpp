// Foundation: acceptance, the snap into the slot, and the cut-out overlay of the slot.
#include "piles/SolutionPile.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "cards/InSolutionPileCardBehaviour.h"
#include "layout/ResolutionUtils.h"
#include "layout/SpriteUtils.h"
#include "piles/PileHost.h"
#include "piles/PileRules.h"
#include "piles/UserAction.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "rules/Rules.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {
// Marks the snap sequence, so that a new snap or a screen change can stop it without ending the
// card's other actions.
constexpr int kSnapActionTag = 21;
constexpr int kReturnActionTag = InSolutionPileCardBehaviour::kReturnActionTag;

// Lower-left corner at position: the anchor is ignored for positioning.
void placeByCorner(engine::Node* node, Vec2 position) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(position);
}
} // namespace

// The cut-out tags run from 17 for pile 0 to 20 for pile 3. They must differ because the piles
// share one layer and each removes its old overlay by tag.
SolutionPile::SolutionPile(engine::Node* layer_, int index)
    : BaseCardContainer(layer_), pileIndex(index), cutOutTag(index + 17) {
    init();
}

void SolutionPile::init() {
    baseSprite = Sprite::createWithSpriteFrameName("card_empty_spile.png");
    // An empty sprite stands in for a missing frame, since the rest of the class uses baseSprite
    // without a null check.
    if (!baseSprite) baseSprite = engine::makeRef<Sprite>();
    baseSprite->setAnchorPoint({0.5f, 0.5f});
    baseSprite->setPosition(ResolutionUtils::getInstance()->getSolutionPilePosition(pileIndex));
    layer->addChild(baseSprite, getCardZOrder());
    clipEmptyCardArea(false);
    // On phones, or when the image fails to load, cardShadow stays null, so every use of it has to
    // test for that.
    if (!ResolutionUtils::getInstance()->isTablet()) return;
    cardShadow = Sprite::create("card_shadow_spile_card.png");
    if (!cardShadow) return;
    cardShadow->setVisible(false);
    placeByCorner(cardShadow.get(), {0, 0});
    baseSprite->addChild(cardShadow, -1);
}

// The record ends here without reaching the host, so the tap leaves no move behind.
void SolutionPile::performAutoClick(std::unique_ptr<UserAction> action) {
    if (action && !action->cards.empty()) action->cards.front()->moveToLastPosition();
}

// Tests run from host to geometry to rules, and nothing changes until all have passed. On true the
// card is already in the pile's list and its snap is running; filling in the move record is left
// to the caller.
bool SolutionPile::dropCard(Card* card, bool isDrag) {
    if (!card || !host) return false;
    if (isDrag &&
        !PileRules::overlapsForDrop(baseSprite->getPosition(), baseSprite->getContentSize(),
                                    card->getPosition(), card->getContentSize()))
        return false;
    // The rules judge the table's foundation, not the sprite list. The table is only read here, so
    // it must still show the pile as it was before this card.
    const std::vector<rules::Card>& held = host->table().foundations[size_t(pileIndex)];
    if (!rules::Rules::acceptsOnFoundation(held, card->identity())) return false;
    snapToPile(card);
    return true;
}

// The card joins the list at once, while shadow and overlay wait for the end of the animation, so
// the slot does not look filled with the card still in the air.
void SolutionPile::snapToPile(Card* card) {
    cards.push_back(card);
    Vec2 target = ResolutionUtils::getInstance()->getSolutionPilePosition(pileIndex);
    // Set before the animation starts, so that a return to the last position already leads to this
    // slot.
    card->setLastPosition(target);
    card->setCardBehaviour(std::make_unique<InSolutionPileCardBehaviour>(pileIndex, baseSprite));
    // An earlier move or snap still running would set the position in the same frames as the new
    // one and pull the card elsewhere.
    card->stopActionByTag(Card::kMoveActionTag);
    card->stopActionByTag(kSnapActionTag);
    int z = getCardZOrder();
    float midY = baseSprite->getBoundingBox().getMidY();
    engine::Action* snap = card->runAction(
        engine::Sequence::create({engine::MoveTo::create(CardTiming::kMove, {target.x, midY}),
                                  engine::CallFunc::create([card, z] {
                                      // The card takes the pile's low z-order only after the long
                                      // move; taken earlier, it could pass beneath the other piles
                                      // on its way.
                                      if (engine::Node* parent = card->getParent())
                                          parent->reorderChild(card, z);
                                  }),
                                  engine::MoveTo::create(CardTiming::kFoundationSettle, target),
                                  engine::CallFunc::create([this] {
                                      updateShadow();
                                      // Only the first card changes the slot from empty to
                                      // occupied; later ones find the overlay already right.
                                      if (cards.size() == 1) clipEmptyCardArea(true);
                                  })}));
    snap->setTag(kSnapActionTag);
    card->removeAllShadows();
}

void SolutionPile::removeCardAt(int index) {
    // The base call comes first because the shadow and the overlay are then chosen from what is
    // left in the list.
    BaseCardContainer::removeCardAt(index);
    updateShadow();
    clipEmptyCardArea(!cards.empty());
}

void SolutionPile::reset() {
    BaseCardContainer::reset();
    updateShadow();
    clipEmptyCardArea(false);
}

void SolutionPile::updateShadow() {
    if (cardShadow) cardShadow->setVisible(!cards.empty());
}

// The factor becomes a grey level in clipEmptyCardArea: 0.85 gives 216 of 255, and 0.95, for
// phones in landscape, gives the lighter 242.
float SolutionPile::getBackGroundCutOffColorFactor() const {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    return layout->isTablet() || layout->isPortrait() ? 0.85f : 0.95f;
}

// Paints the piece of background behind the slot into a card-sized texture, cuts it with the mask,
// adds the shadow and lays the result over the cards. The old overlay goes first, so repeated
// calls never stack two; if the texture cannot be created, the slot is left without one.
void SolutionPile::clipEmptyCardArea(bool hasCard) {
    layer->removeChildByTag(cutOutTag);
    cutOutSprite = nullptr;
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    engine::Director* director = engine::Director::getInstance();
    Vec2 p = layout->getSolutionPilePosition(pileIndex);
    engine::Size card = layout->getCardSize();
    engine::Size visible = director->getVisibleSize();
    float designHeight = layout->getDesignResolution().height;
    Vec2 scaling = layout->getVignetteScaling();
    // Lower-left corner of the slot on the layer. Subtracting it shifts screen positions into the
    // texture: with the slot centred at (100, 400) and a 60 by 80 card, the corner is (70, 360),
    // and a background starting at (-80, 0) is drawn at (-150, -360).
    float left = p.x - 0.5f * card.width, bottom = p.y - 0.5f * card.height;

    RefPtr<engine::RenderTexture> target =
        engine::RenderTexture::create(int(card.width), int(card.height));
    if (!target) return;
    target->beginWithClear(0, 0, 0, 0);
    if (RefPtr<Sprite> background = Sprite::create("bg_fill.png")) {
        placeByCorner(background.get(), {0.5f * visible.width - 0.5f * designHeight - left,
                                         visible.height - designHeight - bottom});
        target->visitNode(background.get());
    }
    if (RefPtr<Sprite> vignette = Sprite::create("bg_vignette.png")) {
        engine::Size size = vignette->getContentSize();
        // With the anchor at the corner, scaling grows the vignette up and to the right, which is
        // what the position below, worked out from the scaled size, relies on.
        vignette->setAnchorPoint({0, 0});
        vignette->setScale(scaling.x, scaling.y);
        placeByCorner(vignette.get(), {0.5f * visible.width - 0.5f * size.width * scaling.x - left,
                                       visible.height - size.height * scaling.y - bottom});
        target->visitNode(vignette.get());
    }
    std::string suffix = SpriteUtils::getSpriteOrientationSuffix();
    if (RefPtr<Sprite> mask =
            Sprite::createWithSpriteFrameName("card_spile_alpha" + suffix + ".png")) {
        placeByCorner(mask.get(), {0, 0});
        // This blend adds no colour and multiplies what is already drawn by one minus the mask's
        // alpha: an opaque mask pixel erases the background, a transparent one keeps it. It must
        // follow background and vignette but precede the shadow, which would otherwise be cut too.
        mask->setBlendFunc({engine::BlendFactor::Zero, engine::BlendFactor::OneMinusSrcAlpha});
        target->visitNode(mask.get());
    }
    std::string shadowName = layout->isTablet() ? (hasCard ? "card_shadow_spile_card.png"
                                                           : "card_shadow_spile_empty.png")
                                                : "card_spile_shadow" + suffix + ".png";
    if (RefPtr<Sprite> shadow = Sprite::createWithSpriteFrameName(shadowName)) {
        shadow->setAnchorPoint({0.5f, 0.5f});
        placeByCorner(shadow.get(), {0, 0});
        target->visitNode(shadow.get());
    }
    target->end();
    target->getTexture()->setAntiAliasTexParameters();

    cutOutSprite = Sprite::createWithTexture(RefPtr<engine::Texture2D>(target->getTexture()));
    if (!cutOutSprite) return;
    // A render texture comes out upside down, and the negative scale turns it upright.
    cutOutSprite->setScaleY(-1);
    cutOutSprite->setPosition(p);
    cutOutSprite->setCascadeColorEnabled(true);
    auto grey = uint8_t(int(getBackGroundCutOffColorFactor() * 255));
    cutOutSprite->setColor({grey, grey, grey});
    cutOutSprite->setTag(cutOutTag);
    // Cards of pile k lie at 2k - 1, so 2k is just above them and still below the next pile's
    // cards at 2k + 1.
    layer->addChild(cutOutSprite, 2 * pileIndex);
}

void SolutionPile::applicationScreenSizeChanged() {
    Vec2 p = ResolutionUtils::getInstance()->getSolutionPilePosition(pileIndex);
    baseSprite->setPosition(p);
    if (cutOutSprite) cutOutSprite->removeFromParent();
    clipEmptyCardArea(!cards.empty());
    // Running moves were aimed at the old slot, so they are stopped before the card is placed;
    // otherwise their next step would drag it back there.
    for (Card* card : cards) {
        card->onStopMoving(false);
        card->stopActionByTag(kSnapActionTag);
        card->stopActionByTag(kReturnActionTag);
        card->setPosition(baseSprite->getPosition());
        card->setLastPosition(baseSprite->getPosition());
        if (engine::Node* parent = card->getParent()) parent->reorderChild(card, getCardZOrder());
    }
}

// Lifting the only card bares the slot, so overlay and shadow switch to the empty look although
// the card is still in the list. With two or more cards, one remains beneath and nothing changes.
// Without a tablet shadow there is nothing to switch.
void SolutionPile::beforeTouchMoved(engine::Touch* touch, engine::Event* event) {
    BaseCardContainer::beforeTouchMoved(touch, event);
    if (!cardShadow || cards.size() > 1) return;
    if (cards.size() == 1) clipEmptyCardArea(false);
    cardShadow->setVisible(false);
}

void SolutionPile::afterTouchEnded(engine::Touch*, engine::Event*) {
    if (!cardShadow) return;
    clipEmptyCardArea(!cards.empty());
    // The delayed call looks at the list when it fires, not at the release, so a card that has
    // left by then no longer casts a shadow.
    cardShadow->runAction(
        engine::Sequence::create({engine::DelayTime::create(CardTiming::kSlowShadowRedraw),
                                  engine::CallFunc::create([this] { updateShadow(); })}));
}
