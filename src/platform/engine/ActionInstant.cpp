// Instant actions: applied once on the first step.
#include "platform/engine/ActionInstant.h"

#include "platform/engine/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::advance(double) {
    if (done_) return;
    // Done before the change, so a callback that asks about this action sees it finished.
    done_ = true;
    update(1);
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (function_) function_();
}

RefPtr<RemoveSelf> RemoveSelf::create() {
    return RefPtr<RemoveSelf>(new RemoveSelf());
}

void RemoveSelf::update(float) {
    getTarget()->removeFromParentAndCleanup(true);
}

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

void Show::update(float) {
    getTarget()->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

void Hide::update(float) {
    getTarget()->setVisible(false);
}

RefPtr<Place> Place::create(Vec2 position) {
    return RefPtr<Place>(new Place(position));
}

void Place::update(float) {
    getTarget()->setPosition(position_);
}

} // namespace engine
