// Owner of the seven tableau columns; performs the initial deal from the stock.
#pragma once

#include "piles/Column.h"

#include <memory>
#include <vector>

class PileHost;

class ColumnsContainer final {
public:
    static constexpr int kColumnCount = 7;

    // Creates the columns on the layer, in index order (so their listeners register in that order).
    explicit ColumnsContainer(engine::Node* layer);

    // The deal: column j takes j + 1 cards from the end of the stock, column after column, and
    // every column starts its deal animation in this frame.
    void addCardsToColumns();
    // Every column's cards go back to the stock.
    void reset();
    // Every column's cards leave the layer (before a deal-string game).
    void clearColumns();
    void applicationScreenSizeChanged();
    // Hands every column its host (not owned).
    void setHost(PileHost* host);

    const std::vector<std::unique_ptr<Column>>& getColumns() const { return columns; }
    Column* getColumn(int index) const;

private:
    void createColums(engine::Node* layer);

    engine::Node* layer = nullptr;
    std::vector<std::unique_ptr<Column>> columns;
};
