// Keyed timers and per-frame updates: when they fire, and changes made from their callbacks.
#include "engine_actions/FrameTest.h"

#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using engine_test::FrameTest;

namespace {

// Timers and updates are scheduled on nodes, the director is advanced in fixed steps of 1/60 s,
// and callbacks write what they see into local records that are compared afterwards. Timing is
// thus checked as frame numbers: an interval of 0.5 s must show as frame 30. The fixture's counter
// moves only through step and stepTo, so tests that tick the director directly count calls
// instead. The later tests change the schedule from inside a callback, where the order of timers
// within a frame and the lifetime of the node matter.
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}

// Records the frames on which a timer fired and the elapsed time it was given.
struct Calls {
    std::vector<int> frames;
    std::vector<float> elapsed;
};

class TimerTest : public FrameTest {
protected:
    // The callback keeps a reference to calls, so the record must outlive each tick in which the
    // timer can still fire.
    Node::TimerCallback recorder(Calls& calls) {
        return [this, &calls](float dt) {
            // step raises the counter only after the tick returns, so a callback in the first
            // frame still reads 0; adding 1 gives the number of the frame being run.
            calls.frames.push_back(frame() + 1);
            calls.elapsed.push_back(dt);
        };
    }
    RefPtr<Node> node_ = Node::create();
};

TEST_F(TimerTest, ClockOfOneSecondFiresEverySixtyFramesWithoutDrift) {
    Calls calls;
    node_->schedule(recorder(calls), 1, "clock");
    stepTo(130);
    EXPECT_EQ(calls.frames, (std::vector<int>{60, 120}));
    EXPECT_NEAR(calls.elapsed[0], 1, 1e-4);
    stepTo(60 * 600); // ten minutes
    EXPECT_EQ(calls.frames.size(), 600u);
    // Together the two checks catch drift either way: a late last call would leave 599 calls, an
    // early one would put the last entry below 36000.
    EXPECT_EQ(calls.frames.back(), 60 * 600);
}

// repeat counts the calls after the first, so 2 means three calls. A delay above zero replaces the
// wait before the first call: delay 1 with interval 0.5 gives frames 60, 90, 120. With no delay
// the first call comes after one interval, and interval 0 means every frame.
struct TimingCase {
    std::string name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expectedFrames; // within the first 200 frames
};

class TimerTiming : public TimerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimerTiming, FiresOnExpectedFrames) {
    const TimingCase& c = GetParam();
    Calls calls;
    node_->schedule(recorder(calls), c.interval, c.repeat, c.delay, "timer");
    stepTo(200);
    EXPECT_EQ(calls.frames, c.expectedFrames);
    // The longest case ends on frame 120, so by frame 200 a timer that has used up its repeats
    // must be gone from the node.
    EXPECT_FALSE(node_->isScheduled("timer"));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimerTiming,
    ::testing::Values(TimingCase{"EveryFrameThreeTimes", 0, 2, 0, {1, 2, 3}},
                      TimingCase{"DelayThenEveryFrame", 0, 2, 0.05f, {3, 4, 5}},
                      TimingCase{"HalfSecondTwiceMore", 0.5f, 2, 0, {30, 60, 90}},
                      TimingCase{"DelayThenInterval", 0.5f, 2, 1, {60, 90, 120}},
                      TimingCase{"OneShot", 0, 0, 0.25f, {15}},
                      TimingCase{"OneShotZeroDelay", 0, 0, 0, {1}}),
    [](const auto& info) { return info.param.name; });

// 0.04f is a little under 0.04, so 25 frames fall just short of one second: the epsilon decides.
TEST_F(TimerTest, FiresOnTheWholeSecondWhenTheFrameStepRoundsDown) {
    int calls = 0;
    node_->schedule([&](float) { ++calls; }, 1, "clock");
    for (int i = 0; i < 25; ++i)
        Director::getInstance()->tick(0.04f);
    // Without a tolerance the call would wait for tick 26 and the count would still be 0 here.
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ScheduleOnceIsScheduledUntilItFires) {
    bool scheduledInside = true;
    int fired = 0;
    node_->scheduleOnce(
        [&](float) {
            ++fired;
            // Read during the call itself: a one-shot timer already counts as unscheduled while
            // its callback runs.
            scheduledInside = node_->isScheduled("once");
        },
        0.25f, "once");
    // 0.25 s is 15 frames, so 14 is the last frame on which the timer is still waiting.
    stepTo(14);
    EXPECT_TRUE(node_->isScheduled("once"));
    EXPECT_FALSE(node_->isScheduled("other"));
    stepTo(30);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduledInside);
    EXPECT_FALSE(node_->isScheduled("once"));
}

TEST_F(TimerTest, LongFrameCatchesUpAndElapsedIsTimeSincePreviousCall) {
    Calls calls;
    node_->schedule(recorder(calls), 1, "clock");
    // One tick covers two whole intervals, so the callback runs twice in it. The first call gets
    // all 2.5 s, the second 0 because no time has passed since the first. The 0.5 s left over is
    // kept, which lets the next half second complete the third interval.
    Director::getInstance()->tick(2.5f);
    EXPECT_EQ(calls.frames.size(), 2u);
    EXPECT_FLOAT_EQ(calls.elapsed[0], 2.5f);
    EXPECT_FLOAT_EQ(calls.elapsed[1], 0);
    Director::getInstance()->tick(0.5f); // 3 s in all
    ASSERT_EQ(calls.frames.size(), 3u);
    EXPECT_FLOAT_EQ(calls.elapsed[2], 0.5f);
}

TEST_F(TimerTest, UnscheduleInsideCallbackStopsIt) {
    int calls = 0;
    node_->schedule(
        [&](float) {
            if (++calls == 2) node_->unschedule("self");
        },
        0.1f, "self");
    stepTo(300);
    // At 6 frames per call, 300 frames would give 50 calls if the removal had no effect.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node_->isScheduled("self"));
}

TEST_F(TimerTest, TimerRemovedByAnEarlierCallbackDoesNotFireLaterInTheFrame) {
    RefPtr<Node> other = Node::create();
    Calls first, second, third;
    node_->schedule(
        [&](float) {
            first.frames.push_back(frame() + 1);
            if (first.frames.size() == 3) {
                // Both ways of removal are covered: "b" goes by its key, "c" with everything on
                // the node. This happens in frame 3 before either has had its turn, so their last
                // frame is 2.
                other->unschedule("b");
                other->unscheduleAllCallbacks();
            }
        },
        "a");
    other->schedule(recorder(second), "b");
    other->schedule(recorder(third), "c");
    stepTo(6);
    EXPECT_EQ(first.frames.size(), 6u);
    EXPECT_EQ(second.frames, (std::vector<int>{1, 2}));
    EXPECT_EQ(third.frames, (std::vector<int>{1, 2}));
}

TEST_F(TimerTest, TimerScheduledInsideCallbackFirstRunsNextFrame) {
    Calls added;
    // The starter fires on frame 1. The timer it adds must not join the pass already running, so
    // its first frame is 2.
    node_->scheduleOnce([&](float) { node_->schedule(recorder(added), "added"); }, 0, "starter");
    stepTo(3);
    EXPECT_EQ(added.frames, (std::vector<int>{2, 3}));
}

TEST_F(TimerTest, ReschedulingAKeyChangesOnlyItsTiming) {
    Calls kept, ignored;
    node_->schedule(recorder(kept), 1, "clock");
    stepTo(20);
    node_->schedule(recorder(ignored), 0.5f, "clock");
    stepTo(70);
    // The 20 frames already waited count towards the new interval of 30, so the first call is on
    // frame 30 and not 50. The callback given with the second schedule is dropped.
    EXPECT_EQ(kept.frames, (std::vector<int>{30, 60}));
    EXPECT_TRUE(ignored.frames.empty());
}

TEST_F(TimerTest, CallbackMayDestroyItsTarget) {
    auto parent = Node::create();
    auto token = std::make_shared<int>(0);
    {
        RefPtr<Node> child = Node::create();
        parent->addChild(child);
        // A RefPtr captured in the callback would keep the child alive, and removeFromParent would
        // no longer drop its last reference.
        Node* raw = child.get();
        // The captured token is touched after the node (whose destructor unschedules this
        // callback) is gone; the callback must outlive its own call.
        child->schedule(
            [raw, token](float) {
                raw->removeFromParent();
                ++*token;
            },
            "die");
        child->schedule([token](float) { ++*token; }, "sibling");
    }
    stepTo(3);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Only "die" ran. "sibling" was due in the same frame but went with the node; had it fired,
    // the value would be 2 or more.
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1); // both callbacks were destroyed with the node's timers
}

TEST_F(TimerTest, PausedTargetKeepsItsTimeUntilResumed) {
    Calls calls;
    node_->schedule(recorder(calls), 1, "clock");
    stepTo(30);
    scheduler()->pauseTarget(node_.get());
    stepTo(100);
    EXPECT_TRUE(calls.frames.empty());
    scheduler()->resumeTarget(node_.get());
    stepTo(130);
    // 30 frames before the pause and 30 after it make up the second; the 70 paused frames do not
    // count.
    EXPECT_EQ(calls.frames, (std::vector<int>{130}));
}

// A node recording its per-frame updates into a shared log.
class UpdatingNode final : public Node {
public:
    UpdatingNode(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void update(float) override {
        log_->push_back(name_);
        if (removeOnUpdate_) removeFromParent();
        log_->push_back(name_ + " done"); // touches this node after it lost its last owner
    }
    void setRemoveOnUpdate() { removeOnUpdate_ = true; }

private:
    // Not owned: the log must outlive the node.
    std::vector<std::string>* log_;
    std::string name_;
    bool removeOnUpdate_ = false;
};

TEST_F(FrameTest, PerFrameUpdatesRunByPriorityThenOrderBeforeTimers) {
    std::vector<std::string> log;
    auto a = makeRef<UpdatingNode>(&log, "a");
    auto b = makeRef<UpdatingNode>(&log, "b");
    auto c = makeRef<UpdatingNode>(&log, "c");
    auto d = makeRef<UpdatingNode>(&log, "d");
    a->schedule([&](float) { log.push_back("timer"); }, "timer");
    scheduler()->scheduleUpdate(a.get(), 5, false);
    scheduler()->scheduleUpdate(b.get(), -1, false);
    scheduler()->scheduleUpdate(c.get(), 5, false);
    d->scheduleUpdate();
    step();
    // The timer was scheduled first yet runs last. "d" gave no priority and falls between -1 and
    // 5; "a" and "c" share 5 and keep the order in which they were scheduled.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "b done", "d", "d done", "a", "a done", "c",
                                             "c done", "timer"}));

    log.clear();
    b->unscheduleUpdate();
    c->unscheduleAllCallbacks();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "d done", "a", "a done", "timer"}));
}

TEST_F(FrameTest, NodeRemovedFromItsOwnUpdateLivesUntilTheUpdateReturns) {
    std::vector<std::string> log;
    auto parent = Node::create();
    {
        auto node = makeRef<UpdatingNode>(&log, "n");
        node->setRemoveOnUpdate();
        parent->addChild(node);
        node->scheduleUpdate();
    }
    stepTo(3);
    // One pair over three frames: the update ran to its end, and was not called again after the
    // removal.
    EXPECT_EQ(log, (std::vector<std::string>{"n", "n done"}));
}

TEST_F(FrameTest, DirectorResetUnschedulesEverything) {
    int calls = 0;
    RefPtr<Node> node = Node::create();
    node->schedule([&](float) { ++calls; }, "t");
    node->scheduleUpdate();
    Director::getInstance()->reset();
    EXPECT_FALSE(node->isScheduled("t"));
    engine_test::runFrames(5);
    EXPECT_EQ(calls, 0);
}

} // namespace
