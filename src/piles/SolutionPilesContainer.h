// Owner of the four foundations, indices 0 to 3.
#pragma once

#include "piles/SolutionPile.h"

#include <memory>
#include <vector>

class PileHost;

class SolutionPilesContainer final {
public:
    static constexpr int kPileCount = 4;

    // Creates the foundations in index order (their listeners register after the columns').
    explicit SolutionPilesContainer(engine::Node* layer);

    // Every foundation's cards go back to the stock.
    void reset();
    // Every foundation's cards leave the layer (before a deal-string game).
    void clearPiles();
    void applicationScreenSizeChanged();
    // Hands every pile its host (not owned).
    void setHost(PileHost* host);

    const std::vector<std::unique_ptr<SolutionPile>>& getPiles() const { return piles; }
    SolutionPile* getPile(int index) const;

private:
    void createPiles();

    engine::Node* layer = nullptr;
    std::vector<std::unique_ptr<SolutionPile>> piles;
};
