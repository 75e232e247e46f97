// Stock and waste.
#include "piles/Deck.h"

#include "cards/Card.h"
#include "cards/CardTiming.h"
#include "cards/CardUtils.h"
#include "common/SoundManager.h"
#include "layout/ResolutionUtils.h"
#include "piles/PileHost.h"
#include "piles/UserAction.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/RandomEngine.h"
#include "rules/DeckShuffle.h"
#include "settings/SettingsManager.h"

#include <algorithm>

using engine::RefPtr;
using engine::Vec2;

namespace {
// Taken from the table's rules, so that the fan on screen and the table agree on how many waste
// cards lie open.
constexpr size_t kShownLimit = rules::Table::kShownWaste;
constexpr int kPushedCardZOrder = 6;

// Slot 0 is the place of the newest waste card; slots 1 and 2 lie further left, for the cards
// beneath it.
Vec2 slot(int k) {
    return ResolutionUtils::getInstance()->getDeckAvailableCardsPosition(k);
}

// The stock sprites are used without null checks throughout the class, so a missing frame has to
// yield a blank sprite instead of null.
RefPtr<engine::Sprite> spriteOrEmpty(RefPtr<engine::Sprite> sprite) {
    return sprite ? sprite : engine::makeRef<engine::Sprite>();
}
} // namespace

Deck::Deck(engine::Node* layer_) : BaseCardContainer(layer_) {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    Vec2 position = layout->getDeckPosition();
    emptyDeckSprite =
        spriteOrEmpty(engine::Sprite::createWithSpriteFrameName("card_empty_deck.png"));
    emptyDeckSprite->setPosition(position);
    layer->addChild(emptyDeckSprite, 0);
    baseSprite =
        spriteOrEmpty(engine::Sprite::createWithSpriteFrameName(CardUtils::getBackCardImage()));
    baseSprite->setAnchorPoint({0.5f, 0.5f});
    baseSprite->setPosition(position);
    baseSprite->setTag(kBackTag);
    layer->addChild(baseSprite, 0);

    engine::Size size = baseSprite->getContentSize();
    // A border of 35 on every side keeps its shape when the sprite is widened; only the middle
    // stretches. A card back 200 wide leaves a middle of 200 - 70 = 130.
    engine::Rect insets(35, 35, size.width - 70, size.height - 70);
    if (layout->isTablet()) {
        wasteShadow = engine::Sprite::createNineSlice("card_shadow_3card.png", insets);
        if (wasteShadow) {
            wasteShadow->setAnchorPoint({0, 0.5f});
            wasteShadow->setPosition(slot(0));
            layer->addChild(wasteShadow, 0);
            updateShadow();
        }
    }
    wasteSlot = engine::Sprite::createNineSlice("card_3cards_slot.png", insets);
    if (wasteSlot) {
        wasteSlot->setAnchorPoint({0, 0.5f});
        // Anchored at its left edge, the slot starts where the card in slot 2 starts. Two extra
        // card offsets of width make it reach under all three fanned cards.
        wasteSlot->setPosition(slot(2).x - 0.5f * layout->getCardSize().width, slot(2).y);
        engine::Size own = wasteSlot->getContentSize();
        wasteSlot->setContentSize({own.width + 2 * layout->getDeckCardOffset(), own.height});
        layer->addChild(wasteSlot, 0);
    }

    // Four suits of 13 values give the 52 cards. ownedCards keeps them alive, while cards, like
    // waste, holds plain pointers and must never outlast it.
    for (CardTypes type : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        for (int value = ACE; value <= KING; ++value) {
            RefPtr<Card> card =
                Card::create(CardValues(value), type, CardUtils::getColorByType(type));
            if (!card) continue;
            cards.push_back(card.get());
            ownedCards.push_back(std::move(card));
        }
    }
    shuffle();
}

Deck::~Deck() {
    stopCards();
}

// Goes through ownedCards and not the stock list, so cards lying in other piles are halted too.
void Deck::stopCards() {
    for (auto& card : ownedCards) {
        card->stopAllActions();
        card->unscheduleUpdate();
    }
}

Card* Deck::getLastAvailableCard() const {
    return waste.empty() ? nullptr : waste.back();
}

// Asks the table, not the sprite lists; without a host the answer is false.
bool Deck::containsCards() const {
    return host && (!host->table().stock.empty() || !host->table().waste.empty());
}

// The count is cut to the size of the waste so that the start cannot fall before its first card.
// With 5 cards and a count of 3 it returns indices 2, 3 and 4; with 2 cards it returns both.
std::vector<Card*> Deck::newestWaste(size_t count) const {
    count = std::min(count, waste.size());
    return {waste.end() - long(count), waste.end()};
}

void Deck::performAutoClick(std::unique_ptr<UserAction> action) {
    BaseCardContainer::dropCardLogic(false, std::move(action));
}

// Checks the hidden cards as well as the shown ones, since a card pushed out of the fan already
// counts as discarded while it is still sliding.
bool Deck::hasAnimatedCard() const {
    auto animating = [](Card* card) { return card->isAnimating(); };
    return std::any_of(waste.begin(), waste.end(), animating);
}

int Deck::getDrawCardsMode() const {
    return SettingsManager::getThreeCardMode() ? 3 : 1;
}

// The outcome depends on the order the stock already has as well as on the seed, so callers must
// have the list complete and in a fixed order first.
void Deck::shuffle() {
    rules::DeckShuffle::shuffle(cards, engine::RandomEngine::getInstance()->nextShuffleSeed());
    SoundManager::playShuffleSound();
}

// Gathers only the waste. Cards held by other piles must be back in the stock before this runs,
// because the shuffle at the end covers just what the list holds by then.
void Deck::reset() {
    baseSprite->setSpriteFrame(CardUtils::getBackCardImage());
    if (wasteShadow) wasteShadow->setVisible(false);
    // The shown cards first, then the discarded ones: the order the shuffle starts from.
    for (Card* card : getShownCards()) {
        card->detachFromParent();
        cards.push_back(card);
    }
    for (Card* card : getDiscardedCards()) {
        card->detachFromParent();
        cards.push_back(card);
    }
    // Cleared only after both loops, since the shown and discarded cards are read out of this
    // list.
    waste.clear();
    // A card pushed out of the waste fan just before a recycle may still be sliding towards its
    // leaving of the layer; stopping its slide would leave it drawn on the new game.
    for (Card* card : cards) {
        card->stopAllActions();
        card->removeFromParent();
        card->reset();
    }
    shuffle();
}

// Empties the plain lists only; ownedCards keeps the cards alive until replaceCards swaps them.
void Deck::clearAllCards() {
    for (Card* card : getShownCards())
        card->removeFromParent();
    waste.clear();
    cards.clear();
    updateShadow();
}

void Deck::addCard(Card* card) {
    if (!card) return;
    cards.push_back(card);
    // When the stock was empty its back is hidden. It reappears after the time of one card move,
    // so that a returning card can arrive first.
    if (baseSprite->isVisible()) return;
    // The delayed callback holds its own reference, which keeps the sprite alive until it has run.
    RefPtr<engine::Sprite> back = baseSprite;
    layer->runAction(
        engine::Sequence::create({engine::DelayTime::create(CardTiming::kMove),
                                  engine::CallFunc::create([back] { back->setVisible(true); })}));
}

void Deck::replaceCards(std::vector<RefPtr<Card>> newCards) {
    stopCards();
    for (auto& card : ownedCards)
        card->removeFromParent();
    // Both lists must be empty before the assignment below lets go of the old cards, or they would
    // keep pointers to destroyed ones.
    cards.clear();
    waste.clear();
    ownedCards = std::move(newCards);
    // Null entries are dropped here because the other loops over ownedCards use each card
    // unchecked.
    ownedCards.erase(std::remove(ownedCards.begin(), ownedCards.end(), nullptr), ownedCards.end());
    for (auto& card : ownedCards)
        addCard(card.get());
}

Card* Deck::drawCardFromDeck() {
    return removeLastCardFromList();
}

void Deck::updateDeckBack() {
    baseSprite->setSpriteFrame(CardUtils::getBackCardImage());
}

// Returns true only if the tap was used. The bounds test still works while the back is hidden,
// which is how a tap on the empty slot reaches the recycle branch. With stock and waste both empty
// nothing happens and no move is recorded.
bool Deck::afterTouchBegan(engine::Touch* touch, engine::Event*) {
    Vec2 point = touchInParentOf(baseSprite.get(), touch);
    if (!baseSprite->getBoundingBox().containsPoint(point)) return false;
    if (!host || !host->mayTakeInput(PileInput::StockTap)) return false;
    const rules::Table& held = host->table();
    if (held.stock.empty()) {
        if (held.waste.empty()) return false;
        resetDiscardedCards();
        // The recycle's action carries no cards, whereas a draw lists the ones it turned.
        auto action = std::make_unique<UserAction>(DECK);
        action->destinationType = DECK;
        host->recordMove(std::move(action));
    } else {
        requestNewCards();
    }
    host->firstMoveMade();
    return true;
}

void Deck::beforeTouchMoved(engine::Touch* touch, engine::Event* event) {
    BaseCardContainer::beforeTouchMoved(touch, event);
    // The shadow shrinks to the cards that stay behind: with three shown and the top one dragged,
    // it covers two.
    updateShadow(int(getShownCards().size()) - 1);
}

void Deck::afterTouchEnded(engine::Touch*, engine::Event*) {
    scheduleWasteShadowUpdate();
}

void Deck::requestNewCards() {
    auto action = std::make_unique<UserAction>(DECK);
    action->destinationType = DECK;
    if (!host) return;
    // In three-card mode with two cards left in the stock, only two are turned.
    size_t count = std::min(size_t(getDrawCardsMode()), host->table().stock.size());
    for (size_t i = 0; i < count; ++i) {
        Card* card = removeLastCardFromList();
        action->cards.push_back(card);
        addCardToAvailableCards(card);
    }
    host->recordMove(std::move(action));
    // Read from the table once the move is recorded. The back disappears only on the draw that
    // takes the last stock card.
    if (host->table().stock.empty()) baseSprite->setVisible(false);
}

// The card stays in the waste list and only leaves the display. During a three-card draw it may
// still be on its way to an earlier slot, so it is sent to slot 2, beneath the card taking that
// place, and turned face down and detached at the end.
void Deck::retireShownCard(Card* bottom) {
    bottom->removeAllShadows();
    bottom->stopAllActions();
    bottom->runAction(engine::Sequence::create(
        {engine::MoveTo::create(CardTiming::kMove, slot(2)), engine::CallFunc::create([bottom] {
             bottom->setFlipState(false);
             bottom->detachFromParent();
         })}));
}

void Deck::addCardToAvailableCards(Card* card) {
    // Cancels the redraw scheduled by the previous card. In a three-card draw only the last card's
    // redraw survives, and the shadow stays at zero width until then.
    if (wasteShadow) wasteShadow->stopAllActions();
    SoundManager::playDrawFromDeckSound();
    updateShadow(0);
    // The bottom card of a full fan joins the discarded part.
    std::vector<Card*> staying = newestWaste(kShownLimit - 1);
    // Must come before the push below, which would make the next card the front of the fan. With
    // A, B, C shown and D drawn, A retires, B and C go to slots 2 and 1, and D takes slot 0.
    if (waste.size() >= kShownLimit) retireShownCard(getShownCards().front());
    fanShownCards(staying, 1);
    waste.push_back(card);
    // A card just recycled may still be finishing its retirement, face up; it starts afresh
    // from face down so that the flip shows its face.
    card->stopAllActions();
    card->setFlipState(false);
    card->flipCard();
    // A card that is off the layer starts at the stock's position, so it is seen flying from
    // there.
    if (!card->getParent()) card->appendToElement(layer, baseSprite->getPosition(), {0.5f, 0.5f});
    card->setLastPosition(slot(0));
    card->moveToPosition(CardTiming::kMove, slot(0));
    reorderShownCards(kShownZOrder);
    updateCardsShadows();
    scheduleWasteShadowUpdate();
}

void Deck::addCardToBackOfAvailableCards(Card* card) {
    // card is the newest discarded one, now the bottom of the fan: it joins from behind.
    std::vector<Card*> above = newestWaste(kShownLimit - 1);
    // Only the moves are stopped, by their tag, so other actions on these cards carry on. New
    // moves to slots 1 and 0 follow, leaving slot 2 free.
    for (Card* shownCard : above)
        shownCard->stopActionByTag(Card::kMoveActionTag);
    SoundManager::playDrawFromDeckSound();
    fanShownCards(above, 0);
    card->stopAllActions();
    card->flipCard();
    if (card->getParent())
        card->getParent()->reorderChild(card, kShownZOrder + kShownLimit - 1);
    else
        layer->addChild(RefPtr<Card>(card), kShownZOrder + kShownLimit - 1);
    // Placed without a move: it is uncovered as the cards above slide away.
    card->setPosition(slot(2));
    card->setLastPosition(slot(2));
    reorderShownCards(kShownZOrder);
    updateCardsShadows();
    scheduleWasteShadowUpdate();
}

void Deck::removeLastAvailableCard() {
    if (waste.empty()) return;
    waste.pop_back();
    // With fewer than three cards left, all of them were on display already and none is hidden to
    // bring in. Going from 5 to 4, the card at index 1 joins the fan.
    if (waste.size() < kShownLimit) return;
    Card* card = getShownCards().front();
    // The card may still be face up if its retirement has not finished. It is turned down first
    // because addCardToBackOfAvailableCards flips it once more.
    if (card->isCardFlipped()) card->flipCard();
    addCardToBackOfAvailableCards(card);
}

void Deck::resetDiscardedCards() {
    // Newest first, so that the oldest is turned first again; the shown cards leave the layer.
    size_t firstShown = waste.size() - getShownCards().size();
    // With A to E in the waste, A oldest, the stock becomes E, D, C, B, A, and A at the end is
    // drawn first. Only indices 2 to 4 are detached, the others being off display.
    for (size_t k = waste.size(); k-- > 0;) {
        if (k >= firstShown) waste[k]->detachFromParent();
        cards.push_back(waste[k]);
    }
    waste.clear();
    if (cards.empty()) return;
    baseSprite->setVisible(true);
    if (wasteShadow) wasteShadow->setVisible(false);
}

// The two cards below go to slots 2 and 1, which leaves slot 0 for the returning card. The old
// bottom card leaves at once, without the slide used in a draw.
void Deck::revertCard(Card* card) {
    if (!card) return;
    std::vector<Card*> staying = newestWaste(kShownLimit - 1);
    if (waste.size() >= kShownLimit) {
        Card* bottom = getShownCards().front();
        bottom->removeAllShadows();
        bottom->detachFromParent();
    }
    fanShownCards(staying, 1);
    waste.push_back(card);
    reorderShownCards(kShownZOrder);
    updateCardsShadows();
}

void Deck::pushLastDiscardedCard(size_t fanSize) {
    if (waste.size() < fanSize) return;
    // With 5 waste cards and a fan of 3, the fan is indices 2 to 4 and the card at index 2 is the
    // one brought in.
    std::vector<Card*> fan = newestWaste(fanSize);
    Card* card = fan.front();
    card->setScaleX(1);
    if (!card->isCardFlipped()) card->flipCard();
    SoundManager::playDrawFromDeckSound();
    if (card->getParent())
        card->getParent()->reorderChild(card, kPushedCardZOrder);
    else
        layer->addChild(RefPtr<Card>(card), kPushedCardZOrder);
    // Starts at slot 1 and, in a fan of three, slides out to slot 2.
    card->setPosition(slot(1));
    fanShownCards(fan, 0, ShownShadows::Remove);
    // Offset 0 numbers the fan from 0 upwards, below the usual 7 to 9; updateShownZOrder restores
    // those.
    reorderShownCards(fan, 0);
    updateCardsShadows(fan);
    scheduleWasteShadowUpdate();
}

void Deck::takeBackTopCard() {
    if (waste.empty()) return;
    waste.pop_back();
    // The newest discarded card has not joined the fan yet.
    updateShadow(newestWaste(kShownLimit - 1));
}

void Deck::addDeckCardsToDiscardedCards() {
    // The exact reverse of resetDiscardedCards: stock E, D, C, B, A becomes waste A to E again.
    waste.assign(cards.rbegin(), cards.rend());
    cards.clear();
    // The empty list is passed on purpose: the waste has cards again, but none is on display yet,
    // so the shadow gets no width.
    updateShadow(std::vector<Card*>{});
}

// Counts slots back from the top card: three cards with topSlot 0 go to slots 2, 1, 0, and two
// cards with topSlot 1 go to 2 and 1.
void Deck::fanShownCards(const std::vector<Card*>& shown, int topSlot, ShownShadows shadows) {
    for (size_t i = 0; i < shown.size(); ++i) {
        Vec2 target = slot(topSlot + int(shown.size() - 1 - i));
        shown[i]->setLastPosition(target);
        if (shadows == ShownShadows::Remove) shown[i]->removeAllShadows();
        shown[i]->moveToPosition(CardTiming::kMove, target);
    }
}

void Deck::reorderShownCards(const std::vector<Card*>& shown, int offset) {
    for (size_t n = 0; n < shown.size(); ++n)
        if (engine::Node* parent = shown[n]->getParent())
            parent->reorderChild(shown[n], int(n) + offset);
}

// Delayed because the redraw reads the bottom card's current position, which is not final while
// the fan moves. It runs on the shadow itself, so stopping the shadow's actions cancels it.
void Deck::scheduleWasteShadowUpdate() {
    if (!wasteShadow) return;
    wasteShadow->runAction(
        engine::Sequence::create({engine::DelayTime::create(CardTiming::kShadowRedraw),
                                  engine::CallFunc::create([this] { updateShadow(); })}));
}

void Deck::applicationScreenSizeChanged() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    emptyDeckSprite->setPosition(layout->getDeckPosition());
    baseSprite->setPosition(layout->getDeckPosition());
    if (wasteSlot)
        wasteSlot->setPosition(slot(2).x - 0.5f * layout->getCardSize().width, slot(2).y);
    const std::vector<Card*> shown = getShownCards();
    for (size_t n = 0; n < shown.size(); ++n) {
        Card* card = shown[n];
        // Running moves still aim at the old layout's slots. Face, scale and position are then set
        // outright, so nothing depends on how far a stopped action had got.
        card->stopAllActions();
        if (!card->isCardFlipped()) card->flipCard();
        card->setSpriteFrame(CardUtils::getCardImageFileName(card->get_type(), card->get_value()));
        card->setScale(1, 1);
        Vec2 target = slot(int(shown.size() - 1 - n));
        card->setPosition(target);
        card->setLastPosition(target);
    }
    updateShadow();
}

void Deck::updateShadow(const std::vector<Card*>& shown) {
    if (!wasteShadow) return;
    wasteShadow->setVisible(true);
    float height = baseSprite->getContentSize().height;
    if (shown.empty()) {
        wasteShadow->setContentSize({0, height});
        return;
    }
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    float cardWidth = layout->getCardSize().width;
    // The left edge follows the bottom card. With a card width of 100 and an offset of 30, three
    // cards give 100 + 2 * 30 = 160.
    wasteShadow->setPosition(shown.front()->getPositionX() - 0.5f * cardWidth, slot(0).y);
    wasteShadow->setContentSize(
        {cardWidth + layout->getDeckCardOffset() * float(shown.size() - 1), height});
}

// Here a is the number of cards to cover, and the shadow keeps its position. Zero gives no width,
// and so does the -1 that beforeTouchMoved passes for an empty waste.
void Deck::updateShadow(int a) {
    const std::vector<Card*> shown = getShownCards();
    if (!wasteShadow) return;
    wasteShadow->setVisible(true);
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    float width = !shown.empty() && a >= 1
                      ? layout->getCardSize().width + layout->getDeckCardOffset() * float(a - 1)
                      : 0;
    wasteShadow->setContentSize({width, baseSprite->getContentSize().height});
}

void Deck::updateCardsShadows(const std::vector<Card*>& shown) {
    for (size_t n = 0; n < shown.size(); ++n) {
        // The bottom card has no card to its left to cast a shadow on.
        if (n == 0)
            shown[n]->removeShadow(LEFT);
        else
            shown[n]->setShadow(LEFT);
    }
}
