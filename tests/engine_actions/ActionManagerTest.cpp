// The action manager: tags, counts, order of stepping and changes made from callbacks.
#include "engine_actions/FrameTest.h"

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Node.h"

#include <string>
#include <vector>

using namespace engine;
using engine_test::FrameTest;

namespace {

// Carried by both moves of the first test but not by the scale action, so that stopping by tag
// ends the move and leaves the scaling alone.
constexpr int kMoveTag = 22;

// A node that reports its destruction.
class WatchedNode final : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this pointer. The
    // tests declare it before any reference to the node.
    explicit WatchedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// The manager counts running actions over all targets, while the method of the same name on a node
// counts that node's own.
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}

// Returns the action it was given, so that tagging fits inside the runAction call.
RefPtr<Action> tagged(RefPtr<Action> action, int tag) {
    action->setTag(tag);
    return action;
}

TEST_F(FrameTest, TaggedMoveReplacesThePreviousOneWhileOtherActionsRunOn) {
    RefPtr<Node> card = Node::create();
    card->runAction(ScaleTo::create(0.5f, 2));
    card->runAction(tagged(MoveTo::create(0.25f, {150, 0}), kMoveTag));
    // 6 of the move's 15 frames: 150 * 6 / 15 = 60.
    stepTo(6);
    EXPECT_NEAR(card->getPositionX(), 60, 1e-3);

    card->stopActionByTag(kMoveTag);
    Action* second = card->runAction(tagged(MoveTo::create(0.25f, {0, 100}), kMoveTag));
    EXPECT_EQ(card->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(card->getActionByTag(kMoveTag), second);

    // The second move started at frame 6 from x = 60 and lasts 15 frames, so frame 20 is its 14th:
    // x has 1/15 of the way left and y has done 14/15.
    stepTo(20);
    EXPECT_NEAR(card->getPositionX(), 60 * 1 / 15.f, 1e-3); // the old move no longer pulls right
    EXPECT_NEAR(card->getPositionY(), 100 * 14 / 15.f, 1e-3);
    step();
    EXPECT_EQ(card->getPosition(), Vec2(0, 100));
    // The scale has run since frame 0 without a break: 21 of its 30 frames take it from 1 to 1.7.
    EXPECT_NEAR(card->getScale(), 1 + 21 / 30.f, 1e-3);
    EXPECT_EQ(card->getActionByTag(kMoveTag), nullptr);
    stepTo(30);
    EXPECT_EQ(card->getScale(), 2);
    EXPECT_EQ(card->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameTest, StopByTagRemovesFirstMatchAndStopAllByTagEveryMatch) {
    RefPtr<Node> node = Node::create();
    RefPtr<Node> other = Node::create();
    for (int i = 0; i < 3; ++i)
        node->runAction(tagged(DelayTime::create(1), 5));
    node->runAction(tagged(DelayTime::create(1), 6));
    other->runAction(tagged(DelayTime::create(1), 5));
    other->runAction(RepeatForever::create(DelayTime::create(0.1f)));
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 6u);

    // One of the three actions tagged 5 goes, which leaves two of them and the one tagged 6. The
    // next call clears both at once.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopAllActionsByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node->getActionByTag(6), nullptr);
    // The other node also has an action tagged 5, and it survives: stopping by tag looks at one
    // node's actions only.
    EXPECT_EQ(other->getNumberOfRunningActions(), 2u);

    // The endless repeat would keep the total above zero, so it has to be stopped by hand. The
    // delay tagged 6 then runs out by itself at frame 60.
    other->stopAllActions();
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 1u);
    stepTo(60);
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameTest, StoppedActionIsUnboundAndCanRunAgain) {
    RefPtr<Node> node = Node::create();
    RefPtr<Action> move = MoveBy::create(0.1f, {60, 0});
    node->runAction(move);
    node->runAction(move); // already running: ignored
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepTo(3);
    node->stopAction(move.get());
    EXPECT_EQ(move->getTarget(), nullptr);
    // One more frame with the action stopped: the node stays at 30, where three of six frames had
    // brought it.
    stepTo(4);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // The second run takes frames 5 to 10 and adds its full 60 to the 30 already there.
    node->runAction(move); // starts afresh from where the node is
    stepTo(10);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
}

TEST_F(FrameTest, TargetsStepInOrderOfTheirFirstActionAndActionsInOrderAdded) {
    std::vector<std::string> order;
    auto record = [&](const char* what) {
        return CallFunc::create([&order, what] { order.push_back(what); });
    };
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    // b gets its first action before a does, although a was created first. The calls alternate
    // between the nodes so that grouping by target can be told from plain order of adding, which
    // would give b1, a1, b2, a2.
    b->runAction(record("b1"));
    a->runAction(record("a1"));
    b->runAction(record("b2"));
    a->runAction(record("a2"));
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b2", "a1", "a2"}));
}

TEST_F(FrameTest, ActionAddedDuringUpdateIsFirstSteppedNextFrame) {
    RefPtr<Node> node = Node::create();
    RefPtr<Node> later = Node::create(); // its entry comes after node's
    later->runAction(DelayTime::create(1));
    // The callback adds to its own node, whose actions are being stepped at that moment, and to
    // another node that already has one running.
    node->runAction(CallFunc::create([&] {
        node->runAction(MoveTo::create(0.1f, {60, 0}));
        later->runAction(MoveTo::create(0.1f, {0, 60}));
    }));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(later->getPosition(), Vec2(0, 0));
    // The call has finished and is gone; what is counted is the new move, still at its start.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    // The first of six frames: 60 / 6 = 10.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(later->getPositionY(), 10, 1e-3);
}

// The automatic finish chains wait-then-call sequences from inside the call: each link starts on
// the frame after the previous call, so a 0.04 s wait takes three frames.
TEST_F(FrameTest, WaitThenCallChainedFromItsOwnCallback) {
    RefPtr<Node> board = Node::create();
    std::vector<int> calls;
    // Captures itself by reference so that it can queue the next link, and so must stay alive
    // while any link is pending.
    std::function<void()> link = [&] {
        // frame() still gives the number of completed frames while a callback runs, so the frame
        // in progress is one more.
        calls.push_back(frame() + 1);
        if (calls.size() < 4)
            board->runAction(Sequence::create({DelayTime::create(0.04f), CallFunc::create(link)}));
    };
    board->runAction(Sequence::create({DelayTime::create(0.04f), CallFunc::create(link)}));
    stepTo(20);
    // 0.04 s is 2.4 frames, so each wait ends on its third. The unused 0.6 of a frame is lost
    // between separate sequences, whereas waits within one sequence would carry it on.
    EXPECT_EQ(calls, (std::vector<int>{3, 6, 9, 12}));
}

TEST_F(FrameTest, ActionRemovedByAnEarlierCallbackIsNotSteppedAgain) {
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    a->runAction(Sequence::create(
        {DelayTime::create(0.05f), CallFunc::create([&] { b->stopAllActions(); })}));
    b->runAction(MoveBy::create(1, {60, 0}));
    // a got its action first and so steps first: in frame 3 its call stops b before b's turn. b
    // moves 1 a frame, hence 2.
    stepTo(3);
    EXPECT_NEAR(b->getPositionX(), 2, 1e-3); // moved in frames 1 and 2 only
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameTest, CallbackThatRemovesAndReleasesItsOwnTargetIsSafe) {
    bool destroyed = false;
    RefPtr<Node> parent = Node::create();
    Node* card = nullptr;
    {
        RefPtr<Node> child = makeRef<WatchedNode>(&destroyed);
        // A raw pointer, because a reference held by the test would keep the node alive and
        // destroyed could not become true.
        card = child.get();
        parent->addChild(child);
    }
    bool movedAfterRemoval = false;
    // The wait ends in frame 3. The call and the move after the removal would otherwise follow at
    // once in that same frame, so the sequence has to notice that it was stopped halfway.
    card->runAction(Sequence::create(
        {DelayTime::create(0.05f), CallFunc::create([card] { card->removeFromParent(); }),
         CallFunc::create([&] { movedAfterRemoval = true; }), MoveTo::create(0.1f, {50, 50})}));
    card->runAction(RotateBy::create(1, 90)); // steps after the sequence in the same frame
    stepTo(2);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    step();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(movedAfterRemoval);
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
    // Further frames, so that anything still registered for the destroyed node would be stepped
    // and show up.
    stepTo(10);
}

TEST_F(FrameTest, RemoveSelfReleasesTheNodeAfterTheFrame) {
    bool destroyed = false;
    RefPtr<Node> parent = Node::create();
    {
        RefPtr<Node> child = makeRef<WatchedNode>(&destroyed);
        parent->addChild(child);
        // The fade out takes six frames, and the removal follows in the sixth. The fade in behind
        // it must not keep the node alive.
        child->runAction(
            Sequence::create({FadeOut::create(0.1f), RemoveSelf::create(), FadeIn::create(0.1f)}));
    }
    stepTo(5);
    EXPECT_FALSE(destroyed);
    step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(FrameTest, DirectorResetDropsEveryAction) {
    bool destroyed = false;
    {
        // The node has no parent, so once this block ends its running action is all that holds it.
        // That action repeats for ever, which leaves the reset to end it.
        RefPtr<Node> loose = makeRef<WatchedNode>(&destroyed);
        loose->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    }
    EXPECT_FALSE(destroyed); // held by its running action
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 1u);
    Director::getInstance()->reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
}

} // namespace
