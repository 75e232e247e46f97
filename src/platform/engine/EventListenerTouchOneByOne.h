// A touch listener that handles touches one at a time: began claims a touch (returns true), and
// only then receives its moves and its end. Swallowing keeps later listeners from seeing it.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"

#include <functional>
#include <set>

namespace engine {

class Node;

class EventListenerTouchOneByOne : public Ref {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    friend class TouchDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    // Dispatcher bookkeeping.
    bool registered_ = false;
    int fixedPriority_ = 0;
    Node* sceneGraphNode_ = nullptr;
    uint64_t arrival_ = 0;
    std::set<int> claimedTouches_;
};

} // namespace engine
