// Touch dispatch: the order of priorities, claiming versus swallowing, changes during dispatch,
// and the count of touches down.
#include "platform/engine/Director.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::EventListenerTouchOneByOne;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Each test registers listeners with the dispatcher, feeds it touches by id and compares the
// shared log with the expected order of calls. The listeners made here write their name and the
// phase to that log, and the value they return from onTouchBegan decides whether they claim the
// touch and so get its later phases. Tests replace single callbacks where they need to change the
// listeners during dispatch or read the touch. The world is declared first because members are
// initialised in order and the dispatcher and scene pointers are read from the director after it.
class TouchDispatch : public ::testing::Test {
protected:
    testing_support::TestWorld world{{.launchGame = false}};
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<std::string> log;

    // A listener that logs its calls and claims (and swallows) as told.
    RefPtr<EventListenerTouchOneByOne> listener(const std::string& name, bool claims, bool swallows) {
        RefPtr<EventListenerTouchOneByOne> l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](engine::Touch*, engine::Event*) {
            log.push_back(name + ".began");
            return claims;
        };
        l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + ".cancelled"); };
        return l;
    }

    // The raw pointer stays valid after the local RefPtr is gone because the scene holds the node.
    engine::Node* nodeAt(int z) {
        RefPtr<engine::Node> node = engine::Node::create();
        scene->addChild(node, z);
        return node.get();
    }
};
} // namespace

TEST_F(TouchDispatch, NegativeFixedThenSceneGraphTopmostFirstThenPositiveFixed) {
    engine::Node* below = nodeAt(1);
    engine::Node* above = nodeAt(2);
    // The listeners are added out of order on purpose, so the log can only come out right through
    // the priorities. Nobody claims, so the touch reaches all six.
    dispatcher->addEventListenerWithFixedPriority(listener("fixed10", false, false), 10);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed2", false, false), 2);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("below", false, false), below);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("above", false, false), above);
    dispatcher->addEventListenerWithFixedPriority(listener("fixedMinus1", false, false), -1);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed10b", false, false), 10);
    dispatcher->touchBegan(0, {1, 1});
    // Of the two scene-graph listeners the one whose node is drawn on top goes first. The two with
    // priority 10 keep the order in which they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"fixedMinus1.began", "above.began", "below.began", "fixed2.began",
                                             "fixed10.began", "fixed10b.began"}));
}

TEST_F(TouchDispatch, ClaimingWithoutSwallowingSharesTheTouch) {
    dispatcher->addEventListenerWithFixedPriority(listener("first", true, false), 1);
    dispatcher->addEventListenerWithFixedPriority(listener("second", true, false), 2);
    dispatcher->addEventListenerWithFixedPriority(listener("declines", false, false), 3);
    dispatcher->touchBegan(0, {1, 1});
    dispatcher->touchMoved(0, {2, 2});
    dispatcher->touchEnded(0, {2, 2});
    // "declines" returned false from onTouchBegan, so it gets neither the move nor the end.
    EXPECT_EQ(log, (std::vector<std::string>{"first.began", "second.began", "declines.began", "first.moved",
                                             "second.moved", "first.ended", "second.ended"}));
}

TEST_F(TouchDispatch, SwallowingClaimHidesTheTouchFromLaterListeners) {
    // Set to swallow but not claiming: the touch must still go on to the next listener.
    dispatcher->addEventListenerWithFixedPriority(listener("declines", false, true), 1);
    dispatcher->addEventListenerWithFixedPriority(listener("swallower", true, true), 2);
    dispatcher->addEventListenerWithFixedPriority(listener("later", true, false), 3);
    dispatcher->touchBegan(0, {1, 1});
    dispatcher->touchEnded(0, {1, 1});
    // Swallowing only matters once the touch is claimed.
    EXPECT_EQ(log, (std::vector<std::string>{"declines.began", "swallower.began", "swallower.ended"}));
}

TEST_F(TouchDispatch, SceneGraphListenerOfNodeOffTheSceneIsSkipped) {
    RefPtr<engine::Node> loose = engine::Node::create();
    // Registered while its node has no parent. The registration stays, so adding the node to the
    // scene below is enough to make the listener take part.
    dispatcher->addEventListenerWithSceneGraphPriority(listener("loose", true, true), loose.get());
    dispatcher->touchBegan(0, {1, 1});
    EXPECT_TRUE(log.empty());
    // The first touch is ended so that only one is down when the second, with id 1, begins.
    dispatcher->touchEnded(0, {1, 1});
    scene->addChild(loose);
    dispatcher->touchBegan(1, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"loose.began"}));
}

TEST_F(TouchDispatch, ListenersAddedDuringDispatchJoinAfterTheEvent) {
    RefPtr<EventListenerTouchOneByOne> late = listener("late", true, false);
    RefPtr<EventListenerTouchOneByOne> adder = listener("adder", true, false);
    adder->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        log.push_back("adder.began");
        // "late" would claim the touch and comes after the adder in priority, so it would show in
        // the log if the running event picked up new listeners.
        dispatcher->addEventListenerWithFixedPriority(late, 5);
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(adder, 1);
    dispatcher->touchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"adder.began"}));
    dispatcher->touchEnded(0, {1, 1});
    log.clear();
    // Without this the adder would run again, log its own call and register "late" a second time.
    dispatcher->removeEventListener(adder.get());
    dispatcher->touchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"late.began"}));
}

TEST_F(TouchDispatch, ListenerRemovedDuringDispatchGetsNoFurtherCalls) {
    RefPtr<EventListenerTouchOneByOne> victim = listener("victim", true, false);
    RefPtr<EventListenerTouchOneByOne> remover = listener("remover", true, false);
    remover->onTouchEnded = [&](engine::Touch*, engine::Event*) {
        log.push_back("remover.ended");
        // The victim has claimed this touch and is next in line for its end. The removal must take
        // effect within the same event, so no "victim.ended" is logged.
        dispatcher->removeEventListener(victim.get());
    };
    dispatcher->addEventListenerWithFixedPriority(remover, 1);
    dispatcher->addEventListenerWithFixedPriority(victim, 2);
    dispatcher->touchBegan(0, {1, 1});
    dispatcher->touchEnded(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"remover.began", "victim.began", "remover.ended"}));
    // Only the remover is left: the removed listener is no longer counted once the dispatch is
    // over.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}

TEST_F(TouchDispatch, CountsTouchesDownAndSeesTheSecondFinger) {
    size_t countSeenBySecond = 0;
    RefPtr<EventListenerTouchOneByOne> l = listener("l", true, false);
    l->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        // The count already includes the touch being announced: the first finger reads 1 and is
        // claimed, the second reads 2 and is refused.
        if (touch->getId() == 1) countSeenBySecond = dispatcher->getTouchCount();
        return dispatcher->getTouchCount() == 1; // refuses a second finger
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    dispatcher->touchBegan(0, {1, 1});
    dispatcher->touchBegan(1, {5, 5});
    // A touch that no listener claimed still counts as down.
    EXPECT_EQ(dispatcher->getTouchCount(), 2u);
    EXPECT_EQ(countSeenBySecond, 2u);
    dispatcher->touchEnded(1, {5, 5});
    // A cancelled touch leaves the count just as an ended one does.
    dispatcher->touchCancelled(0, {1, 1});
    EXPECT_EQ(dispatcher->getTouchCount(), 0u);
}

TEST_F(TouchDispatch, TouchKnowsItsStartAndCurrentLocation) {
    Vec2 start, current;
    RefPtr<EventListenerTouchOneByOne> l = listener("l", true, true);
    l->onTouchEnded = [&](engine::Touch* touch, engine::Event*) {
        start = touch->getStartLocation();
        current = touch->getLocation();
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    dispatcher->touchBegan(0, {10, 20});
    dispatcher->touchMoved(0, {15, 25});
    dispatcher->touchEnded(0, {30, 40});
    // The start stays where the touch began, whatever moves follow.
    EXPECT_EQ(start, Vec2(10, 20));
    // The end brings its own position: the result is (30, 40) and not the (15, 25) of the last
    // move.
    EXPECT_EQ(current, Vec2(30, 40));
}
