// The rules of play on a plain table: where a card may go, where a tap sends it, which moves
// are legal, when the automatic finish may run and when the game is won.
#pragma once

#include "rules/Move.h"
#include "rules/Table.h"

#include <optional>
#include <vector>

namespace rules {

// Where a touched card lies: the top waste card, a column's card at index (it and every card
// above it move), or a foundation's top card.
struct Source {
    enum class Pile { Waste, Column, Foundation };
    Pile pile = Pile::Waste;
    int index = 0;     // column or foundation
    int cardIndex = 0; // columns: the first card of the run
};

class Rules final {
public:
    // A run starting with first may go on column: its top card face up, of the other colour and
    // one higher; an empty column takes only a king.
    static bool acceptsOnColumn(const Column& column, Card first);
    // A card may go on a foundation: the same suit, one higher; an empty one takes only an ace.
    static bool acceptsOnFoundation(const std::vector<Card>& foundation, Card card);

    // True when move may be applied to table now (its count included: a draw turns the draw
    // count or what is left of the stock, a recycle needs an empty stock and a waste).
    static bool isLegal(const Table& table, const Move& move);
    // Every legal move, in a fixed order: the draw or the recycle (drawCount cards), then the
    // waste card, then each column's runs, then each foundation's top card, targets in tap order.
    static std::vector<Move> legalMoves(const Table& table, int drawCount);

    // What a tap on source does: a single card is offered to foundations 0..3, then to
    // columns 0..6; a run of several cards to columns 0..6 only. The first pile that takes it
    // wins; the source pile itself is skipped. None when no pile takes it or the source holds
    // no such face-up card.
    static std::optional<Move> tapMove(const Table& table, Source source);
    // The targets a tap tries, in order: foundations (single cards only), then columns.
    static std::vector<Move> tapCandidates(const Table& table, Source source);

    // The automatic finish may start: stock and waste empty, no face-down card in a column.
    static bool canAutoComplete(const Table& table);
    // Its next step: the first column top card (columns 0..6) that a foundation (0..3) takes.
    static std::optional<Move> autoCompleteMove(const Table& table);
    // Every foundation holds 13 cards.
    static bool isWon(const Table& table);
};

} // namespace rules
