// The four foundations.
#include "piles/SolutionPilesContainer.h"

#include "cards/Card.h"

// Owns the foundations for its whole lifetime and passes the board's requests on to each of them.
// A pile without a host refuses every drop, so setHost has to run before play.
SolutionPilesContainer::SolutionPilesContainer(engine::Node* layer_) : layer(layer_) {
    createPiles();
}

void SolutionPilesContainer::createPiles() {
    for (int i = 0; i < kPileCount; ++i)
        piles.push_back(std::make_unique<SolutionPile>(layer, i));
}

void SolutionPilesContainer::reset() {
    for (auto& pile : piles)
        pile->reset();
}

void SolutionPilesContainer::clearPiles() {
    for (auto& pile : piles) {
        // The sprites leave their parent before the list is cleared, because the list is what
        // names them.
        for (Card* card : pile->getCards())
            card->removeFromParent();
        pile->clearAllCards();
        pile->updateShadow();
        pile->clipEmptyCardArea(false);
    }
}

void SolutionPilesContainer::applicationScreenSizeChanged() {
    for (auto& pile : piles)
        pile->applicationScreenSizeChanged();
}

SolutionPile* SolutionPilesContainer::getPile(int index) const {
    // An index such as -1 or 4 gives null, which callers must expect.
    if (index < 0 || index >= int(piles.size())) return nullptr;
    return piles[size_t(index)].get();
}

void SolutionPilesContainer::setHost(PileHost* host) {
    for (auto& pile : piles)
        pile->setHost(host);
}
