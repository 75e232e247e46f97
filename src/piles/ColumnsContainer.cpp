// The seven columns and the deal.
#include "piles/ColumnsContainer.h"

ColumnsContainer::ColumnsContainer(engine::Node* layer_) : layer(layer_) {
    createColums(layer_);
}

// The index is set before the sprites are created, because until then every column reports the
// default 0.
void ColumnsContainer::createColums(engine::Node* parent) {
    for (int i = 0; i < kColumnCount; ++i) {
        auto column = std::make_unique<Column>(parent);
        column->setColumnIndex(i);
        column->createColumSprites();
        columns.push_back(std::move(column));
    }
}

// Each column takes its cards before drawColumn animates them. Columns of 1 to 7 cards use 1 + 2 +
// ... + 7 = 28, so a full stock of 52 keeps 24.
void ColumnsContainer::addCardsToColumns() {
    for (auto& column : columns) {
        column->addCards();
        column->drawColumn();
    }
}

void ColumnsContainer::reset() {
    for (auto& column : columns)
        column->reset();
}

void ColumnsContainer::clearColumns() {
    for (auto& column : columns)
        column->clearAllCards();
}

void ColumnsContainer::applicationScreenSizeChanged() {
    for (auto& column : columns)
        column->applicationScreenSizeChanged();
}

// An index below 0 or past the last column gives null, so callers must check the result.
Column* ColumnsContainer::getColumn(int index) const {
    if (index < 0 || index >= int(columns.size())) return nullptr;
    return columns[size_t(index)].get();
}

void ColumnsContainer::setHost(PileHost* host) {
    for (auto& column : columns)
        column->setHost(host);
}
