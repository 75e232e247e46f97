// Base classes of the actions: binding to a target and the interval clock.
#include "platform/engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++runSerial_;
}

void Action::stop() {
    target_ = nullptr;
    ++runSerial_;
}

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::advance(double dt) {
    if (done_) return;
    elapsed_ += std::max(0.0, dt);
    double duration = getDuration();
    if (elapsed_ >= duration - kTimeEpsilon) {
        done_ = true;
        update(1);
        return;
    }
    update(static_cast<float>(elapsed_ / duration));
}

} // namespace engine
