// Scene-graph semantics the game relies on: draw order, opacity cascade, bounding boxes, the
// fixed-width resolution policy.
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Small node trees are built by hand and their computed state is read back: child order, reference
// counts, displayed opacity, boxes and converted points. Most need no running frame; only the
// timer test steps a world. The resolution tests work on the shared director instead, so each sets
// both the frame size and the design size before it reads anything. Parameterised cases carry
// their expected values as worked numbers.
std::vector<std::string> drawOrderNames(const Node& parent) {
    std::vector<std::string> names;
    for (Node* child : parent.getChildrenInDrawOrder()) names.push_back(child->getName());
    return names;
}

RefPtr<Node> named(const std::string& name) {
    RefPtr<Node> node = Node::create();
    node->setName(name);
    return node;
}
} // namespace

TEST(SceneGraph, EqualZOrdersDrawLastAddedOrReorderedOnTop) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(named("a"), 5);
    parent->addChild(named("b"), 5);
    parent->addChild(named("low"), 1);
    parent->addChild(named("c"), 5);
    // "low" was added third but has the smaller z-order, so it is drawn first; the equal ones keep
    // the order in which they were added.
    EXPECT_EQ(drawOrderNames(*parent), (std::vector<std::string>{"low", "a", "b", "c"}));

    // Reordering to the same z-order still moves the node above its equals.
    parent->reorderChild(parent->getChildByName("a"), 5);
    EXPECT_EQ(drawOrderNames(*parent), (std::vector<std::string>{"low", "b", "c", "a"}));

    // setLocalZOrder goes through the parent and counts as a reorder.
    parent->getChildByName("low")->setLocalZOrder(5);
    EXPECT_EQ(drawOrderNames(*parent), (std::vector<std::string>{"b", "c", "a", "low"}));
    parent->getChildByName("c")->setLocalZOrder(9999);
    EXPECT_EQ(drawOrderNames(*parent).back(), "c");
}

TEST(SceneGraph, ChildrenAreKeptAliveByTheirParentOnly) {
    RefPtr<Node> parent = Node::create();
    Node* raw = nullptr;
    {
        RefPtr<Node> child = Node::create();
        raw = child.get();
        parent->addChild(child);
        // One reference is the local RefPtr, the other the parent's.
        EXPECT_EQ(child->getReferenceCount(), 2);
    }
    EXPECT_EQ(raw->getReferenceCount(), 1);
    // Taken before the removal: the parent holds the last reference, so without this one
    // removeChild would destroy the node and the checks below would read freed memory.
    RefPtr<Node> keep(raw);
    parent->removeChild(raw);
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_EQ(keep->getReferenceCount(), 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(SceneGraph, OpacityCascadesOnlyFromParentsThatCascade) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> mid = Node::create();
    RefPtr<Node> leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(255);
    leaf->setOpacity(200);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200); // no cascading anywhere
    // The flag belongs to the parent that passes its opacity down, not to the child that receives
    // it. With only mid cascading, the leaf is scaled by mid's 255 and root's 128 stays out.
    mid->setCascadeOpacityEnabled(true);
    EXPECT_EQ(mid->getDisplayedOpacity(), 255);  // root does not cascade
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200); // 200 * 255 / 255
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    // Root's opacity reaches the leaf through mid, so both flags are needed. Integer division
    // gives 25600 / 255 = 100.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200 * 128 / 255);
}

// The expected box is in the parent's space with its origin at the lower left. Each case uses a
// 100 x 140 node at (200, 300).
struct BoxCase {
    const char* name;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY;
    engine::Rect expected;
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, FollowsAnchorScaleAndIgnoreAnchor) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize(engine::Size(100, 140));
    node->setPosition(200, 300);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setScale(c.scaleX, c.scaleY);
    engine::Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, c.expected.origin.x) << c.name;
    EXPECT_FLOAT_EQ(box.origin.y, c.expected.origin.y) << c.name;
    EXPECT_FLOAT_EQ(box.size.width, c.expected.size.width) << c.name;
    EXPECT_FLOAT_EQ(box.size.height, c.expected.size.height) << c.name;
}

// A centre anchor moves the origin by half the scaled size: at 1.15 the size is 115 x 161, so x is
// 200 - 57.5 = 142.5 and y is 300 - 80.5 = 219.5. Ignoring the anchor affects only the placing;
// scaling still pivots on it. In the last case the pivot is (250, 370), and a 200 x 280 box around
// it starts at (150, 230). A negative scale still yields a positive height.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"plain node anchor", {0, 0}, false, 1, 1, {200, 300, 100, 140}},
                      BoxCase{"centre anchor", {0.5f, 0.5f}, false, 1, 1, {150, 230, 100, 140}},
                      BoxCase{"centre, ignored", {0.5f, 0.5f}, true, 1, 1, {200, 300, 100, 140}},
                      BoxCase{"centre, scaled", {0.5f, 0.5f}, false, 1.15f, 1.15f, {142.5f, 219.5f, 115, 161}},
                      BoxCase{"flipped y scale", {0.5f, 0.5f}, false, 1, -1, {150, 230, 100, 140}},
                      BoxCase{"scaled about ignored anchor", {0.5f, 0.5f}, true, 2, 2, {150, 230, 200, 280}}));

TEST(SceneGraph, WorldAndNodeSpaceConvertBothWays) {
    RefPtr<Node> layer = Node::create();
    layer->setPosition(40, 60);
    RefPtr<Node> child = Node::create();
    child->setPosition(10, 20);
    child->setScale(2);
    layer->addChild(child);
    // The scale applies to the local point before the offsets are added: x is 40 + 10 + 2 * 5 =
    // 60, y is 60 + 20 + 2 * 5 = 90.
    EXPECT_EQ(child->convertToWorldSpace({5, 5}), Vec2(60, 90));
    EXPECT_EQ(child->convertToNodeSpace({60, 90}), Vec2(5, 5));
}

TEST(SceneGraph, RemovalWithCleanupStopsTimers) {
    testing_support::TestWorld world({.launchGame = false});
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> child = Node::create();
    parent->addChild(child);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "tick");
    world.frames(2);
    // The parent was never added to a scene, so a timer runs whether or not its node is on stage.
    EXPECT_EQ(calls, 2);
    child->removeFromParentAndCleanup(false);
    world.frames(1);
    EXPECT_EQ(calls, 3); // without clean-up the timer lives on
    parent->addChild(child);
    // The plain form cleans up as well, which removes the timer although the local RefPtr keeps
    // the child alive.
    child->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    world.frames(2);
    EXPECT_EQ(calls, 3);
}

// frame is in pixels; design and visible are in design points.
struct FrameCase {
    engine::Size frame;
    engine::Size design;
    engine::Size visible;
};

class FixedWidthPolicy : public ::testing::TestWithParam<FrameCase> {};

// The scale comes from the widths alone and the visible height is the frame height divided by it,
// rounded up. For 1080 x 1920 the scale is 1.44 and 1920 / 1.44 = 1333.33 becomes 1334. The design
// height does not limit the result: the square frame shows 750 x 750 of a 750 x 1334 design.
TEST_P(FixedWidthPolicy, VisibleWidthIsTheDesignWidthAndHeightRoundsUp) {
    const FrameCase& c = GetParam();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(c.frame);
    director->setDesignResolutionSize(c.design.width, c.design.height);
    EXPECT_EQ(director->getVisibleSize(), c.visible);
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(director->getScale(), c.frame.width / c.design.width);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedWidthPolicy,
                         ::testing::Values(FrameCase{{750, 1334}, {750, 1334}, {750, 1334}},
                                           FrameCase{{1080, 1920}, {750, 1334}, {750, 1334}}, // 1333.33 up
                                           FrameCase{{1125, 2436}, {750, 1334}, {750, 1624}},
                                           FrameCase{{1920, 1080}, {1334, 750}, {1334, 751}}, // 750.4 up
                                           FrameCase{{2048, 1536}, {2048, 1536}, {2048, 1536}},
                                           FrameCase{{1536, 2048}, {1536, 2048}, {1536, 2048}},
                                           FrameCase{{1000, 1000}, {750, 1334}, {750, 750}}));

TEST(SceneGraph, FramePixelsMapToDesignPointsWithYUp) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(1500, 2668));
    director->setDesignResolutionSize(750, 1334);
    // Pixels count down from the top left and design points up from the bottom left. At scale 2
    // the top edge, pixel row 0, is y = 1334 and the bottom edge, 2668, is y = 0.
    EXPECT_EQ(director->convertToGL({0, 0}), Vec2(0, 1334));
    EXPECT_EQ(director->convertToGL({1500, 2668}), Vec2(750, 0));
}
