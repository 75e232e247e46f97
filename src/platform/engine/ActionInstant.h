// Instant actions: one change applied on the action's first step (call back, remove, show, hide,
// place).
#pragma once

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

#include <functional>

namespace engine {

// An action of zero duration: update(1) runs once, on the first step, and the action is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void advance(double dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

// Calls a function. The function may stop this action, remove its target, or run new actions.
class CallFunc final : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    std::function<void()> function_;
};

// Removes the target from its parent with clean-up (its actions and timers stop).
class RemoveSelf final : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    void update(float t) override;

private:
    RemoveSelf() = default;
};

// Makes the target visible.
class Show final : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;

private:
    Show() = default;
};

// Makes the target invisible.
class Hide final : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;

private:
    Hide() = default;
};

// Sets the target's position.
class Place final : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);
    void update(float t) override;

private:
    explicit Place(Vec2 position) : position_(position) {}

    Vec2 position_;
};

} // namespace engine
