// The stock and the waste: owns the 52 cards of the game, shuffles them, supplies the deal,
// turns one or three cards onto the waste at a tap, recycles the waste from the empty stock,
// shows the last three turned cards fanned, and lets the top waste card be played.
#pragma once

#include "piles/BaseCardContainer.h"
#include "rules/Table.h"

#include <memory>
#include <vector>

// The base card list is the stock (the last card is the next one drawn; not attached to the
// layer). waste holds the turned cards, oldest first; its newest three are on display, the older
// ones are discarded (face down, off the layer). Both lists are the sprites of the table's stock
// and waste; what the stock and the waste hold is decided by the table.
class Deck final : public BaseCardContainer {
public:
    static constexpr int kBackTag = 1;
    static constexpr int kCardCount = 52;
    static constexpr int kShownZOrder = 7;

    // Creates the pile sprites and the 52 cards (suit by suit, ace to king), then shuffles.
    explicit Deck(engine::Node* layer);
    ~Deck() override;

    MoveType getMoveType() const override { return DECK; }
    int getColumnIndex() const override { return 0; }
    // The top waste card, or null.
    Card* getLastAvailableCard() const override;
    void performAutoClick(std::unique_ptr<UserAction> action) override;

    // The table's stock or waste holds a card.
    bool containsCards() const;
    bool hasAnimatedCard() const override;
    // 3 when the stored three-card mode is on, else 1; read at every use.
    int getDrawCardsMode() const;

    // Seeds a fresh Mersenne Twister from the shuffle seed source and shuffles the stock.
    void shuffle();
    // Everything back in the stock, every card reset, shuffled.
    void reset() override;
    // Empties the display (cards leave the layer) and the stock, for a deal-string game.
    void clearAllCards() override;
    // Returns a card of this deck to the stock.
    void addCard(Card* card);
    // Takes ownership of a new set of cards, replacing the previous ones (which are destroyed),
    // and appends them to the stock in order. Every pile must have let go of the old cards.
    void replaceCards(std::vector<engine::RefPtr<Card>> newCards);
    // Removes and returns the last stock card; the caller guarantees there is one.
    Card* drawCardFromDeck();
    void updateDeckBack();

    // A touch that missed the top waste card: a tap on the stock turns cards or recycles.
    bool afterTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void beforeTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void afterTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Turns draw-count cards (or what is left) onto the waste and records the move.
    void requestNewCards();
    void addCardToAvailableCards(Card* card);
    // Refills the display from behind with the newest hidden waste card.
    void addCardToBackOfAvailableCards(Card* card);
    // The whole waste goes back into the stock, to be turned again in the same order.
    void resetDiscardedCards();
    // The top waste card left; the display is refilled from behind.
    void removeLastAvailableCard() override;
    void applicationScreenSizeChanged();

    // Undo. revertCard puts a card played from the waste back on top of it (the caller moves the
    // card); takeBackTopCard takes the top waste card off (the caller moves it);
    // pushLastDiscardedCard(n) brings the oldest of the newest n waste cards into the fan from
    // behind, the fan being those n (nothing when the waste holds fewer);
    // addDeckCardsToDiscardedCards turns the stock back into the hidden waste, as it was before a
    // recycle.
    void revertCard(Card* card);
    void takeBackTopCard();
    void pushLastDiscardedCard(size_t fanSize);
    void addDeckCardsToDiscardedCards();
    // Shown cards get z-orders 7, 8, 9 from the bottom.
    void updateShownZOrder() { reorderShownCards(kShownZOrder); }

    // Waste shadow (tablets) and the cards' LEFT shadows.
    void updateShadow() { updateShadow(getShownCards()); }
    void updateShadow(int a);
    void updateCardsShadows() { updateCardsShadows(getShownCards()); }

    // The shadow behind the waste fan; tablets only, else null.
    engine::Sprite* getWasteShadow() const { return wasteShadow.get(); }
    const std::vector<Card*>& getStockCards() const { return cards; }
    // The waste, oldest first; the shown cards (bottom first) are its end, the discarded ones
    // (oldest first) the rest.
    const std::vector<Card*>& getWasteCards() const { return waste; }
    std::vector<Card*> getShownCards() const { return newestWaste(rules::Table::kShownWaste); }
    std::vector<Card*> getDiscardedCards() const {
        return {waste.begin(), waste.end() - long(getShownCards().size())};
    }
    // Every card of the game, owned here.
    const std::vector<engine::RefPtr<Card>>& getAllCards() const { return ownedCards; }

private:
    enum class ShownShadows { Keep, Remove };

    // The newest count waste cards (fewer when it holds fewer), oldest first.
    std::vector<Card*> newestWaste(size_t count) const;
    // The bottom card of a full fan slides under the others and leaves the layer.
    void retireShownCard(Card* bottom);
    // Each card of a fan (bottom first) flies to its slot, the top card to topSlot and each card
    // below it one slot further left.
    void fanShownCards(const std::vector<Card*>& shown, int topSlot,
                       ShownShadows shadows = ShownShadows::Keep);
    void reorderShownCards(int offset) { reorderShownCards(getShownCards(), offset); }
    void reorderShownCards(const std::vector<Card*>& shown, int offset);
    void updateShadow(const std::vector<Card*>& shown);
    void updateCardsShadows(const std::vector<Card*>& shown);
    void scheduleWasteShadowUpdate();
    void stopCards();

    std::vector<engine::RefPtr<Card>> ownedCards;
    std::vector<Card*> waste;
    engine::RefPtr<engine::Sprite> emptyDeckSprite;
    engine::RefPtr<engine::Sprite> wasteShadow;
    engine::RefPtr<engine::Sprite> wasteSlot;
};
