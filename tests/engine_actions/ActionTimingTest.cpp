// When actions reach their end states and when calls inside sequences land, counted in 60 fps
// frames.
#include "engine_actions/FrameTest.h"

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Node.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine_test::FrameTest;

namespace {

using Actions = std::vector<RefPtr<FiniteTimeAction>>;

// One row: what runs first in the sequence and the frame on which the call after it must land. The
// actions come from a function, so each test builds its own, with a node that exists only then.
// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct LandingCase {
    std::string name;
    // Builds the actions that run before the recording call; `other` is a second node.
    std::function<Actions(RefPtr<Node> other)> before;
    int expectedFrame;
};

// FrameTest already derives from the test base class, so the parameter comes in through the
// interface class and not through TestWithParam, which would bring a second base.
class SequenceLanding : public FrameTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(SequenceLanding, CallRunsOnExpectedFrame) {
    RefPtr<Node> node = Node::create();
    RefPtr<Node> other = Node::create();
    std::vector<int> calls;
    Actions actions = GetParam().before(other);
    // The frame in progress is not yet counted while the callback runs, hence the + 1.
    actions.push_back(CallFunc::create([&] { calls.push_back(frame() + 1); }));
    node->runAction(Sequence::create(actions));

    // Runs 30 frames past the expected one, so that a late or repeated call is recorded too.
    // Comparing the whole list then demands exactly one call.
    stepTo(GetParam().expectedFrame + 30);
    EXPECT_EQ(calls, std::vector<int>{GetParam().expectedFrame});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Time left over when a child ends carries into the next child in the same frame; without that,
// two 0.125 s waits would take 16 frames and three 0.04 s waits 9.
INSTANTIATE_TEST_SUITE_P(
    Frames, SequenceLanding,
    ::testing::Values(
        LandingCase{"CallAlone", [](auto) { return Actions{}; }, 1},
        LandingCase{"ZeroDelay", [](auto) { return Actions{DelayTime::create(0)}; }, 1},
        LandingCase{"OneFrameDelay", [](auto) { return Actions{DelayTime::create(1 / 60.f)}; }, 1},
        LandingCase{"Delay0125", [](auto) { return Actions{DelayTime::create(0.125f)}; }, 8},
        LandingCase{"Delay025", [](auto) { return Actions{DelayTime::create(0.25f)}; }, 15},
        LandingCase{"OneSecond", [](auto) { return Actions{DelayTime::create(1)}; }, 60},
        LandingCase{"TwoDelays0125",
                    [](auto) {
                        // Each wait is 7.5 frames. The first ends halfway through frame 8 and the
                        // second uses the other half, so both are done at 15.
                        return Actions{DelayTime::create(0.125f), DelayTime::create(0.125f)};
                    },
                    15},
        LandingCase{"ThreeDelays004",
                    [](auto) {
                        // 3 * 0.04 s is 7.2 frames, so the last wait ends during frame 8.
                        return Actions{DelayTime::create(0.04f), DelayTime::create(0.04f),
                                       DelayTime::create(0.04f)};
                    },
                    8},
        LandingCase{"Move025",
                    [](auto) {
                        // 0.25 s is 15 frames, and the call runs in the very frame in which the
                        // move arrives.
                        return Actions{MoveTo::create(0.25f, {10, 0})};
                    },
                    15},
        LandingCase{"NestedSequence",
                    [](auto) {
                        // The half frame left over has to leave the inner sequence and reach the
                        // wait outside it; otherwise the call would land on 16.
                        return Actions{Sequence::create({DelayTime::create(0.125f)}),
                                       DelayTime::create(0.125f)};
                    },
                    15},
        LandingCase{"RepeatTwice",
                    [](auto) { return Actions{Repeat::create(DelayTime::create(0.125f), 2)}; }, 15},
        LandingCase{"SpawnLongest",
                    [](auto) {
                        // The shorter child is done after 7.5 frames, but the next action waits
                        // for the longer one, at 15.
                        return Actions{
                            Spawn::create({DelayTime::create(0.125f), DelayTime::create(0.25f)})};
                    },
                    15},
        LandingCase{
            "Targeted",
            [](RefPtr<Node> other) {
                // Moving another node still takes up this sequence's time: 7.5 frames, so the call
                // lands on 8.
                return Actions{TargetedAction::create(other, MoveTo::create(0.125f, {5, 5}))};
            },
            8},
        LandingCase{"InstantsBetweenDelays",
                    [](auto) {
                        // The two instant actions take no time, so the call comes after 0.1 + 0.1
                        // s, which is 12 frames.
                        return Actions{DelayTime::create(0.1f), CallFunc::create([] {}),
                                       Show::create(), DelayTime::create(0.1f)};
                    },
                    12}),
    [](const auto& info) { return info.param.name; });

TEST_F(FrameTest, MoveReachesTargetOnItsLastFrameExactly) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveTo::create(0.25f, {150, -30}));
    stepTo(6);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3); // 6 of 15 frames
    EXPECT_NEAR(node->getPositionY(), -12, 1e-3);
    // One frame before the end the move must still be running, so that the next step is shown to
    // finish it.
    stepTo(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    // Compared exactly: the last frame has to give the target itself, not a sum of steps that
    // comes close to it.
    EXPECT_EQ(node->getPosition(), Vec2(150, -30));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 0.04f is a little under 0.04, so 25 frames fall just short of one second: the epsilon decides.
TEST_F(FrameTest, ActionEndsOnTheWholeSecondWhenTheFrameStepRoundsDown) {
    RefPtr<Node> node = Node::create();
    bool called = false;
    node->runAction(MoveTo::create(1, {10, 0}));
    node->runAction(
        Sequence::create({DelayTime::create(1), CallFunc::create([&] { called = true; })}));
    // Ticks the director directly, because step() would not give this frame length. There is no
    // 26th tick, so both the plain move and the wait inside the sequence must count as finished on
    // the 25th.
    for (int i = 0; i < 25; ++i)
        Director::getInstance()->tick(0.04f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The card flip: narrow to a line, change the frame at the midpoint, widen again.
TEST_F(FrameTest, FlipSequenceChangesAtMidpointAndRestoresScale) {
    RefPtr<Node> node = Node::create();
    // Starts at a value the scale cannot take here, so a call that never ran is not mistaken for
    // one that saw 0.
    float scaleAtCall = -1;
    int callFrame = 0;
    node->runAction(Sequence::create({ScaleTo::create(0.125f, 0, 1), CallFunc::create([&] {
                                          scaleAtCall = node->getScaleX();
                                          callFrame = frame() + 1;
                                      }),
                                      ScaleTo::create(0.125f, 1, 1)}));
    stepTo(4);
    // Each half lasts 7.5 frames, so after 4 the width is 1 - 4 / 7.5, about 0.467.
    EXPECT_NEAR(node->getScaleX(), 1 - 4 / 7.5f, 1e-3);
    EXPECT_EQ(node->getScaleY(), 1);
    stepTo(8);
    EXPECT_EQ(callFrame, 8);
    // Exactly 0, although frame 8 runs past the midpoint at 7.5: the first scale is set to its end
    // value before the call, and the second begins after it.
    EXPECT_EQ(scaleAtCall, 0);
    // The second scale started from 0 with the frame's leftover 1/120 s.
    EXPECT_NEAR(node->getScaleX(), (8 / 60.f - 0.125f) / 0.125f, 1e-3);
    // Together the halves take 15 frames, so at 14 the card is not yet at full width.
    stepTo(14);
    EXPECT_LT(node->getScaleX(), 1);
    step();
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameTest, ToActionsInsideSequenceReadStartValueWhenTheyStart) {
    RefPtr<Node> node = Node::create();
    node->runAction(Sequence::create({DelayTime::create(0.1f), MoveTo::create(0.1f, {100, 0})}));
    stepTo(3);
    node->setPosition(50, 0); // moved by someone else while the sequence waits
    stepTo(9);                // halfway through the move
    // The move starts at frame 6 and is half done at 9: from 50 to 100 that is 75. A start value
    // read when the action was created would give 50.
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    stepTo(12);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(FrameTest, SpawnRunsChildrenTogetherAndEndsWithTheLongest) {
    RefPtr<Node> node = Node::create();
    node->runAction(Spawn::create(
        {MoveTo::create(0.25f, {100, 0}), FadeTo::create(0.5f, 0), RotateBy::create(0.5f, 90)}));
    stepTo(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getOpacity(), 128); // 255 / 2 rounded
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    // The move is over, but the spawn counts as a single action and goes on until its longest
    // child ends.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepTo(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameTest, SimpleActionsReachTheirEndValues) {
    RefPtr<Node> node = Node::create();
    node->setRotation(350);
    node->setOpacity(0);
    // Three actions run side by side on one node without disturbing each other, since each changes
    // different properties.
    node->runAction(Sequence::create(
        {FadeIn::create(0.1f), FadeOut::create(0.1f), FadeTo::create(0.1f, 77), Hide::create()}));
    node->runAction(Sequence::create(
        {ResizeTo::create(0.2f, {40, 20}), Place::create({7, 8}), MoveBy::create(0.1f, {3, -8})}));
    node->runAction(RotateTo::create(0.2f, 10)); // the short way: +20 degrees through 360
    stepTo(6);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getContentSize().width, 20, 1e-3);
    // Halfway from 350 to 370. The angle is not wrapped back at 360, as the end value of 370 shows
    // too.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    stepTo(12);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getContentSize(), Size(40, 20));
    // The resize ends in frame 12 and the placement follows in that frame. The relative move then
    // starts from (7, 8), so its (3, -8) ends at (10, 0).
    EXPECT_NEAR(node->getPositionX(), 7, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 8, 1e-3);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
    stepTo(18);
    EXPECT_EQ(node->getOpacity(), 77);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(FrameTest, RepeatRestartsItsActionAndRepeatForeverNeverEnds) {
    RefPtr<Node> node = Node::create();
    int calls = 0;
    // A round takes six frames, so the calls land on frames 6, 12 and 18, and frame 17 has seen
    // two.
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    RefPtr<Node> spinner = Node::create();
    spinner->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    stepTo(17);
    EXPECT_EQ(calls, 2);
    stepTo(18);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    stepTo(600); // ten seconds: twenty rounds of 90 degrees, without drift
    // 600 frames are 10 s, so 20 rounds of 0.5 s: 20 * 90 = 1800. Each round must turn on from
    // where the last one ended, or the angle would stay within 90.
    EXPECT_NEAR(spinner->getRotation(), 1800, 1e-2);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
}

TEST_F(FrameTest, TargetedActionMovesTheOtherNodeAndHoldsItWhileRunning) {
    RefPtr<Node> runner = Node::create();
    RefPtr<Node> other = Node::create();
    runner->runAction(TargetedAction::create(other, MoveTo::create(0.1f, {30, 0})));
    // One reference is the test's own and the other belongs to the targeted action, so the node
    // cannot vanish while it is being moved.
    EXPECT_EQ(other->getReferenceCount(), 2);
    stepTo(5);
    // 5 of 6 frames: 30 * 5 / 6 = 25.
    EXPECT_NEAR(other->getPositionX(), 25, 1e-3);
    step();
    EXPECT_EQ(other->getPosition(), Vec2(30, 0));
    // The node that runs the action keeps its place; the movement goes to the target alone.
    EXPECT_EQ(runner->getPosition(), Vec2(0, 0));
    EXPECT_EQ(other->getReferenceCount(), 1); // the finished action let go
}

} // namespace
