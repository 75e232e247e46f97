// The texture page's spare room: rectangles stay inside it and apart, come back when released,
// and run out cleanly.
#include "platform/engine/PageRoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PageRoom;
using engine::Rect;

// One clear pixel along either axis is enough. Edges that merely touch fail: a right edge at 40
// needs the other's left edge at 41 or more.
bool apart(const Rect& a, const Rect& b) {
    // A transparent pixel between any two.
    return a.getMaxX() + 1 <= b.getMinX() || b.getMaxX() + 1 <= a.getMinX() ||
           a.getMaxY() + 1 <= b.getMinY() || b.getMaxY() + 1 <= a.getMinY();
}

TEST(PageRoom, RectanglesStayInsideAndApartUntilTheRoomIsFull) {
    const Rect room(10, 20, 100, 50);
    PageRoom rooms(nullptr, room);
    std::vector<Rect> taken;
    // These fit with gaps counted: 30, 40 and 25 take 97 of the 100 width, 99x20 needs its own
    // band, and the last three take 79, so the bands use 12 + 1 + 20 + 1 + 11 = 45 of 50.
    const int sizes[][2] = {{30, 10}, {40, 12}, {25, 10}, {99, 20}, {10, 9}, {55, 11}, {12, 10}};
    for (const auto& size : sizes) {
        std::optional<Rect> r = rooms.allocate(size[0], size[1]);
        ASSERT_TRUE(r) << size[0] << "x" << size[1];
        EXPECT_EQ(r->size.width, float(size[0]));
        EXPECT_EQ(r->size.height, float(size[1]));
        EXPECT_TRUE(r->getMinX() >= room.getMinX() && r->getMaxX() <= room.getMaxX() &&
                    r->getMinY() >= room.getMinY() && r->getMaxY() <= room.getMaxY());
        for (const Rect& other : taken)
            EXPECT_TRUE(apart(*r, other));
        taken.push_back(*r);
    }
    EXPECT_FALSE(rooms.allocate(101, 5)) << "wider than the room";
    // The 99x20 rectangle blocks this width, and beside its height and a gap at most 29 rows
    // remain.
    EXPECT_FALSE(rooms.allocate(90, 30)) << "no height left";
}

TEST(PageRoom, AReleasedRectangleIsUsedAgain) {
    PageRoom rooms(nullptr, Rect(0, 0, 64, 12));
    std::optional<Rect> a = rooms.allocate(30, 10), b = rooms.allocate(30, 10);
    ASSERT_TRUE(a && b);
    // Two of 30 and their gap use 61 of 64 across, and 2 rows are left over.
    EXPECT_FALSE(rooms.allocate(30, 10)) << "the room is full";
    rooms.release(*a);
    // Only the released place can hold this, as b is still taken.
    std::optional<Rect> c = rooms.allocate(28, 10);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->origin, a->origin);
    EXPECT_TRUE(apart(*c, *b));
}

} // namespace
