// Hands touches to listeners: fixed priority < 0 (ascending), then scene-graph listeners (topmost
// node first), then fixed priority > 0 (ascending). Listeners added during a dispatch join after
// that event; removed ones get no further calls.
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Geometry.h"

#include <map>
#include <vector>

namespace engine {

class Node;

class TouchDispatcher {
public:
    // priority must not be 0 (reserved for scene-graph listeners).
    void addEventListenerWithFixedPriority(RefPtr<EventListenerTouchOneByOne> listener, int priority);
    // The listener is offered touches while the node is part of the running scene.
    void addEventListenerWithSceneGraphPriority(RefPtr<EventListenerTouchOneByOne> listener, Node* node);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const;

    // Touch input in design points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

    // How many touches are down.
    size_t getTouchCount() const { return touches_.size(); }
    bool isTouchDown(int id) const { return touches_.count(id) != 0; }

private:
    enum class Phase { Moved, Ended, Cancelled };
    std::vector<EventListenerTouchOneByOne*> orderedListeners() const;
    void dispatchFollowUp(int id, Vec2 location, Phase phase);
    void applyPending();

    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners_;
    std::vector<RefPtr<EventListenerTouchOneByOne>> pendingAdds_;
    std::map<int, RefPtr<Touch>> touches_;
    // Per touch down: the listeners that claimed it, in dispatch order.
    std::map<int, std::vector<RefPtr<EventListenerTouchOneByOne>>> claimants_;
    int dispatchDepth_ = 0;
    uint64_t arrivalCounter_ = 0;
};

} // namespace engine
