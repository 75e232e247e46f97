// The geometry of drops and taps on the piles.
#pragma once

#include "platform/engine/Geometry.h"

class PileRules final {
public:
    // A dropped node overlaps a target when rectangles of 0.8 times their content sizes, both
    // starting at the node positions, intersect (touching edges count).
    static bool overlapsForDrop(engine::Vec2 dropped, engine::Size droppedSize, engine::Vec2 target,
                                engine::Size targetSize);
    // The tap rule: a touch released less than 10 points from where it began.
    static bool isTap(engine::Vec2 start, engine::Vec2 end);
};
