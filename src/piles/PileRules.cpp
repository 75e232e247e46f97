// Placement rules.
#include "piles/PileRules.h"

#include "cards/Card.h"

RuleCard RuleCard::of(const Card& card) {
    return {card.get_value(), card.get_type(), card.get_color(), card.isCardFlipped()};
}

bool PileRules::acceptsOnColumn(const std::optional<RuleCard>& top, const RuleCard& first) {
    if (!top) return first.value == KING;
    return top->faceUp && top->color != first.color && int(top->value) == int(first.value) + 1;
}

bool PileRules::acceptsOnFoundation(const std::optional<RuleCard>& top, const RuleCard& card) {
    if (!top) return card.value == ACE;
    return top->type == card.type && int(card.value) == int(top->value) + 1;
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
