// Placement rules.
#include "piles/PileRules.h"

#include "cards/Card.h"
#include "rules/Rules.h"

RuleCard RuleCard::of(const Card& card) {
    return {card.get_value(), card.get_type(), card.get_color(), card.isCardFlipped()};
}

// The piles' cards as the rules see them: a pile of at most its top card.
bool PileRules::acceptsOnColumn(const std::optional<RuleCard>& top, const RuleCard& first) {
    rules::Column column;
    if (top) {
        column.cards = {{top->value, top->type}};
        column.faceDown = top->faceUp ? 0 : 1;
    }
    return rules::Rules::acceptsOnColumn(column, {first.value, first.type});
}

bool PileRules::acceptsOnFoundation(const std::optional<RuleCard>& top, const RuleCard& card) {
    std::vector<rules::Card> foundation;
    if (top) foundation = {{top->value, top->type}};
    return rules::Rules::acceptsOnFoundation(foundation, {card.value, card.type});
}

bool PileRules::overlapsForDrop(engine::Vec2 dropped, engine::Size droppedSize, engine::Vec2 target,
                                engine::Size targetSize) {
    engine::Rect a(dropped.x, dropped.y, droppedSize.width * 0.8f, droppedSize.height * 0.8f);
    engine::Rect b(target.x, target.y, targetSize.width * 0.8f, targetSize.height * 0.8f);
    return a.intersectsRect(b);
}

bool PileRules::isTap(engine::Vec2 start, engine::Vec2 end) {
    return start.distance(end) < 10.0f;
}
