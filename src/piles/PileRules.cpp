// Drop and tap geometry.
#include "piles/PileRules.h"

// Both tests are pure geometry without state; SolutionPile runs the overlap test ahead of the
// rules, and for drags only.
bool PileRules::overlapsForDrop(engine::Vec2 dropped, engine::Size droppedSize, engine::Vec2 target,
                                engine::Size targetSize) {
    engine::Rect a(dropped.x, dropped.y, droppedSize.width * 0.8f, droppedSize.height * 0.8f);
    engine::Rect b(target.x, target.y, targetSize.width * 0.8f, targetSize.height * 0.8f);
    return a.intersectsRect(b);
}

bool PileRules::isTap(engine::Vec2 start, engine::Vec2 end) {
    // A release exactly 10 points away is no longer a tap.
    return start.distance(end) < 10.0f;
}
