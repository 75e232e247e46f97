// Composite actions. Each checks its run serial after stepping a child: a callback inside the child
// may have stopped or restarted the composite, which then leaves its step untouched.
#include "platform/engine/ActionComposite.h"

#include "platform/engine/Node.h"

#include <algorithm>

namespace engine {

namespace {
// The composites call their children without null checks, so nulls have to be gone before
// durations are added up.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}
} // namespace

// --- Sequence ---

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    // Durations of 0.125, 0 and 0.25 give starts of 0, 0.125 and 0.125 and a total of 0.375; a
    // child without duration shares its start with the next one.
    actions = withoutNulls(std::move(actions));
    std::vector<double> starts;
    double total = 0;
    for (const auto& action : actions) {
        starts.push_back(total);
        total += action->getDuration();
    }
    return RefPtr<Sequence>(new Sequence(std::move(actions), std::move(starts), float(total)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> starts,
                   float duration)
    : ActionInterval(duration), actions_(std::move(actions)), starts_(std::move(starts)) {}

// Only the clocks are reset here. Each child is started in advance when its turn comes, so it
// reads the node's state as the children before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    time_ = 0;
    childTime_ = 0;
}

void Sequence::stop() {
    // Children that have finished were stopped in advance, and later ones never started, so at
    // most the current one needs stopping.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Gives the current child all the time since its start and moves on while children finish. With
// children of 0.1 and 0.2 and a first step of 0.15, the first gets 0.15 and ends, and the second
// gets 0.15 - 0.1 = 0.05 in the same frame.
void Sequence::advance(double dt) {
    if (isDone()) return;
    time_ += std::max(0.0, dt);
    const uint32_t serial = getRunSerial();
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!currentStarted_) {
            child->startWithTarget(getTarget());
            currentStarted_ = true;
            childTime_ = 0;
        }
        // The child starts at starts_[current_]; it may be reached up to the epsilon early, so
        // the first slice it gets can be empty.
        double delta = std::max(0.0, time_ - starts_[current_] - childTime_);
        childTime_ += delta;
        child->advance(delta);
        // After a restart or stop, current_ and currentStarted_ belong to another run; going on
        // would stop or skip the wrong child.
        if (getRunSerial() != serial) return;
        if (!child->isDone()) return;
        child->stop();
        currentStarted_ = false;
        ++current_;
    }
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    actions = withoutNulls(std::move(actions));
    float duration = 0;
    for (const auto& action : actions)
        duration = std::max(duration, action->getDuration());
    return RefPtr<Spawn>(new Spawn(std::move(actions), duration));
}

// With no children running_ stays 0, so an empty spawn is done at once.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    running_ = actions_.size();
    for (const auto& action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        // Marking the child finished keeps a second stop from reaching it again.
        finished_[i] = true;
    }
    running_ = 0;
    ActionInterval::stop();
}

void Spawn::advance(double dt) {
    const uint32_t serial = getRunSerial();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        // Each child gets the full step and keeps its own clock, so a short one ends early while
        // the others go on.
        actions_[i]->advance(dt);
        if (getRunSerial() != serial) return;
        if (!actions_[i]->isDone()) continue;
        actions_[i]->stop();
        finished_[i] = true;
        --running_;
    }
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    // The check must come before the constructor, which reads the action's duration.
    if (!action) return nullptr;
    return RefPtr<Repeat>(new Repeat(std::move(action), times, Rounds::Counted));
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times, Rounds rounds)
    : ActionInterval(action->getDuration() * float(times)), action_(std::move(action)),
      times_(times), rounds_(rounds) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    roundTime_ = 0;
    actionTime_ = 0;
    // Zero counted rounds are done without ever starting the action, and stop then leaves it
    // alone.
    done_ = rounds_ == Rounds::Counted && times_ == 0;
    if (!done_) action_->startWithTarget(target);
}

void Repeat::stop() {
    if (!done_) action_->stop();
    done_ = true;
    ActionInterval::stop();
}

// Plays as many rounds as the time allows. With rounds of 0.1 and a step of 0.25, the first two
// rounds end, leaving 0.15 and then 0.05, and the third runs on with 0.05.
void Repeat::advance(double dt) {
    if (done_) return;
    roundTime_ += std::max(0.0, dt);
    const uint32_t serial = getRunSerial();
    const double roundLength = action_->getDuration();
    while (true) {
        // A round may end up to the epsilon early, which makes roundTime_ slightly negative after
        // the subtraction; the next round then starts with an empty slice.
        double delta = std::max(0.0, roundTime_ - actionTime_);
        actionTime_ += delta;
        action_->advance(delta);
        if (getRunSerial() != serial) return;
        if (!action_->isDone()) return;
        action_->stop();
        ++count_;
        if (rounds_ == Rounds::Counted && count_ >= times_) {
            // The action is already stopped here, and done_ keeps stop from stopping it twice.
            done_ = true;
            return;
        }
        // Subtract the nominal length, not the time used, so rounds do not drift.
        roundTime_ -= roundLength;
        actionTime_ = 0;
        action_->startWithTarget(getTarget());
        // An endless round of no length would never use up the time and would loop forever within
        // the frame. The action has just been restarted and runs again on the next step.
        if (rounds_ == Rounds::Endless && roundLength <= kTimeEpsilon) return;
    }
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) return nullptr;
    // The count of 1 has no effect, as endless rounds never compare against it.
    RefPtr<Repeat> repeat(new Repeat(std::move(action), 1, Repeat::Rounds::Endless));
    return RefPtr<RepeatForever>(new RepeatForever(std::move(repeat)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    repeat_->startWithTarget(target);
}

void RepeatForever::stop() {
    repeat_->stop();
    Action::stop();
}

// --- TargetedAction ---

RefPtr<TargetedAction> TargetedAction::create(RefPtr<Node> target,
                                              RefPtr<FiniteTimeAction> action) {
    if (!target || !action) return nullptr;
    return RefPtr<TargetedAction>(new TargetedAction(std::move(target), std::move(action)));
}

TargetedAction::TargetedAction(RefPtr<Node> target, RefPtr<FiniteTimeAction> action)
    : ActionInterval(action->getDuration()), forcedTarget_(std::move(target)),
      action_(std::move(action)) {}

// Defined here because the header only declares Node, while releasing the held node may need the
// full type.
TargetedAction::~TargetedAction() = default;

// The action itself stays bound to the node it was run on; only the child works on the forced
// target.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    action_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::stop() {
    action_->stop();
    ActionInterval::stop();
}

} // namespace engine
