// Touch dispatch in priority phases with claiming and swallowing.
#include "platform/engine/TouchDispatcher.h"

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

namespace {
// Draw-order rank of every node under root (later = drawn on top).
void rankNodes(Node* node, std::unordered_map<const Node*, size_t>& rank) {
    // A hidden node ends the walk for its whole subtree. None of those nodes gets a rank, and
    // orderedListeners drops listeners whose node has none.
    if (!node->isVisible()) return;
    std::vector<Node*> order = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < order.size() && order[i]->getLocalZOrder() < 0; ++i) rankNodes(order[i], rank);
    // The node comes after its children of negative z-order and before the rest, as it is drawn.
    // With children A (z -1) and B (z 0), A gets 0, the node 1 and B 2, so B is asked first.
    rank.emplace(node, rank.size());
    for (; i < order.size(); ++i) rankNodes(order[i], rank);
}
} // namespace

void TouchDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListenerTouchOneByOne> listener, int priority) {
    assert(priority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    if (!listener || listener->registered_) return;
    listener->fixedPriority_ = priority;
    listener->sceneGraphNode_ = nullptr;
    listener->registered_ = true;
    // The arrival number settles ties between equal priorities: the listener added first is asked
    // first.
    listener->arrival_ = ++arrivalCounter_;
    // While handlers run, new listeners wait in pendingAdds_. orderedListeners reads only
    // listeners_, so even a touch begun from inside a handler does not reach them yet.
    if (dispatchDepth_ > 0) pendingAdds_.push_back(std::move(listener));
    else listeners_.push_back(std::move(listener));
}

void TouchDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListenerTouchOneByOne> listener,
                                                            Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->fixedPriority_ = 0;
    listener->sceneGraphNode_ = node;
    listener->registered_ = true;
    listener->arrival_ = ++arrivalCounter_;
    if (dispatchDepth_ > 0) pendingAdds_.push_back(std::move(listener));
    else listeners_.push_back(std::move(listener));
}

void TouchDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    if (!listener) return;
    // Clearing the flag is what silences the listener at once, since a running dispatch works on
    // its own copy of the list and tests the flag before each call.
    listener->registered_ = false;
    listener->claimedTouches_.clear();
    if (dispatchDepth_ > 0) return; // swept after the event
    auto drop = [&](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == listener; }),
                   list.end());
    };
    drop(listeners_);
    drop(pendingAdds_);
}

void TouchDispatcher::removeEventListenersForTarget(Node* node) {
    // The matches are collected first because removeEventListener may erase from the very lists
    // being searched, which would invalidate the loop's iterators.
    std::vector<EventListenerTouchOneByOne*> doomed;
    for (auto& l : listeners_)
        if (l->sceneGraphNode_ == node) doomed.push_back(l.get());
    for (auto& l : pendingAdds_)
        if (l->sceneGraphNode_ == node) doomed.push_back(l.get());
    for (auto* l : doomed) removeEventListener(l);
}

void TouchDispatcher::removeAllEventListeners() {
    // The flags are cleared even when the lists are about to be emptied, as a listener held
    // elsewhere could otherwise never be added again.
    for (auto& l : listeners_) l->registered_ = false;
    for (auto& l : pendingAdds_) l->registered_ = false;
    if (dispatchDepth_ > 0) return;
    listeners_.clear();
    pendingAdds_.clear();
}

size_t TouchDispatcher::getListenerCount() const {
    size_t n = 0;
    // Listeners removed during a dispatch may still sit in the lists until it ends, so the flags
    // are counted rather than the list sizes.
    for (const auto& l : listeners_) n += l->registered_;
    for (const auto& l : pendingAdds_) n += l->registered_;
    return n;
}

// Builds the asking order afresh for each new touch, because z-order, visibility and the running
// scene may have changed since the last one. Fixed priorities -5, -1 and 2 together with two nodes
// give -5, -1, upper node, lower node, 2.
std::vector<EventListenerTouchOneByOne*> TouchDispatcher::orderedListeners() const {
    std::vector<EventListenerTouchOneByOne*> negative, sceneGraph, positive;
    for (const auto& l : listeners_) {
        if (!l->registered_) continue;
        if (l->sceneGraphNode_) sceneGraph.push_back(l.get());
        else if (l->fixedPriority_ < 0) negative.push_back(l.get());
        else positive.push_back(l.get());
    }
    auto byPriority = [](const EventListenerTouchOneByOne* a, const EventListenerTouchOneByOne* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->arrival_ < b->arrival_;
    };
    std::sort(negative.begin(), negative.end(), byPriority);
    std::sort(positive.begin(), positive.end(), byPriority);
    if (!sceneGraph.empty()) {
        std::unordered_map<const Node*, size_t> rank;
        if (Scene* scene = Director::getInstance()->getRunningScene()) rankNodes(scene, rank);
        // Only listeners whose node is on screen take part; topmost first.
        sceneGraph.erase(std::remove_if(sceneGraph.begin(), sceneGraph.end(),
                                        [&](auto* l) {
                                            // Without a running scene the rank map is empty, so
                                            // this drops every scene-graph listener. It also
                                            // ensures that the sort below looks up only nodes that
                                            // have a rank.
                                            return !l->sceneGraphNode_->isRunning() ||
                                                   !rank.count(l->sceneGraphNode_);
                                        }),
                         sceneGraph.end());
        // The sort is stable so that several listeners on one node keep their order in listeners_.
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                         [&](auto* a, auto* b) { return rank[a->sceneGraphNode_] > rank[b->sceneGraphNode_]; });
    }
    std::vector<EventListenerTouchOneByOne*> all;
    all.reserve(negative.size() + sceneGraph.size() + positive.size());
    all.insert(all.end(), negative.begin(), negative.end());
    all.insert(all.end(), sceneGraph.begin(), sceneGraph.end());
    all.insert(all.end(), positive.begin(), positive.end());
    return all;
}

void TouchDispatcher::applyPending() {
    // Handlers may start further dispatches, so the lists are changed only when the outermost one
    // has finished.
    if (dispatchDepth_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->registered_; }),
                     listeners_.end());
    // A listener added and then removed within the same event has its flag cleared and never
    // reaches listeners_.
    for (auto& l : pendingAdds_)
        if (l->registered_) listeners_.push_back(std::move(l));
    pendingAdds_.clear();
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (touches_.count(id)) return; // a finger cannot go down twice
    RefPtr<Touch> touch = makeRef<Touch>(id, location);
    touches_[id] = touch;
    claimants_[id].clear();
    ++dispatchDepth_;
    // These references keep each listener alive through the loop, even if a handler removes it and
    // drops the last other reference.
    std::vector<RefPtr<EventListenerTouchOneByOne>> keep;
    for (auto* l : orderedListeners()) keep.emplace_back(l);
    for (auto& listener : keep) {
        // Tested just before each call rather than when the list is built, because an earlier
        // handler may have removed or disabled this listener.
        if (!listener->registered_ || !listener->enabled_ || !listener->onTouchBegan) continue;
        Event event;
        if (!listener->onTouchBegan(touch.get(), &event)) continue;
        // The handler may have removed its own listener while claiming; such a claim is not
        // recorded.
        if (!listener->registered_) continue;
        listener->claimedTouches_.insert(id);
        claimants_[id].push_back(listener);
        // Reached only by a listener that claimed the touch. Swallowing hides the touch from the
        // listeners below, while a claim without it lets them claim the same touch too.
        if (listener->swallow_ || event.isStopped()) break;
    }
    --dispatchDepth_;
    applyPending();
}

void TouchDispatcher::dispatchFollowUp(int id, Vec2 location, Phase phase) {
    auto it = touches_.find(id);
    // Moves and ends of a touch that never began here, or has already ended, are ignored.
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    // The listeners that claimed the touch, in the order they were asked when it began.
    std::vector<RefPtr<EventListenerTouchOneByOne>> keep = claimants_[id];
    if (phase != Phase::Moved) {
        // The touch is forgotten before the handlers run, so isTouchDown already answers false
        // inside them and the same id can begin anew.
        touches_.erase(it);
        claimants_.erase(id);
    }
    ++dispatchDepth_;
    for (auto& listener : keep) {
        // enabled_ is not tested here: a listener disabled in mid-touch still receives the end of
        // what it claimed.
        if (!listener->registered_ || !listener->claimedTouches_.count(id)) continue;
        if (phase != Phase::Moved) listener->claimedTouches_.erase(id);
        Event event;
        switch (phase) {
        case Phase::Moved:
            if (listener->onTouchMoved) listener->onTouchMoved(touch.get(), &event);
            break;
        case Phase::Ended:
            if (listener->onTouchEnded) listener->onTouchEnded(touch.get(), &event);
            break;
        case Phase::Cancelled:
            if (listener->onTouchCancelled) listener->onTouchCancelled(touch.get(), &event);
            break;
        }
        if (listener->swallow_ || event.isStopped()) break;
    }
    --dispatchDepth_;
    applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) { dispatchFollowUp(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, Vec2 location) { dispatchFollowUp(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { dispatchFollowUp(id, location, Phase::Cancelled); }

} // namespace engine
