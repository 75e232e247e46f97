// Actions made of other actions: in turn, together, repeated, or on another node.
// A child action object belongs to one composite; running the same object in two places at once
// is not supported.
#pragma once

#include "platform/engine/Action.h"

#include <vector>

namespace engine {

// Runs its children one after the other. A child that ends mid-frame hands the rest of the frame
// to the next child, so a child starting at time s runs in the first frame whose accumulated time
// reaches s. Null children are skipped. Lasts the sum of the children's durations.
class Sequence final : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> starts,
             float duration);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_; // start time of each child within the sequence
    size_t current_ = 0;
    bool currentStarted_ = false;
    double time_ = 0;      // time since the sequence started
    double childTime_ = 0; // time given to the current child
};

// Runs its children at the same time; done when the longest is. Null children are skipped.
class Spawn final : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double dt) override;
    bool isDone() const override { return running_ == 0; }

private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    size_t running_ = 0;
};

// Runs an action a number of times in a row (restarting it each time, so "to" actions read their
// start value again); leftover time carries into the next round. Null for a null action.
class Repeat final : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double dt) override;
    bool isDone() const override { return done_; }

private:
    friend class RepeatForever;
    enum class Rounds { Counted, Endless };
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times, Rounds rounds);

    RefPtr<FiniteTimeAction> action_;
    unsigned times_ = 1;
    Rounds rounds_ = Rounds::Counted;
    unsigned count_ = 0;    // rounds completed
    double roundTime_ = 0;  // time since the current round started
    double actionTime_ = 0; // time given to the action in the current round
    bool done_ = false;
};

// Repeats an interval action until stopped; it never finishes by itself. A zero-duration action is
// run once per frame. Null for a null action.
class RepeatForever final : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double dt) override { repeat_->advance(dt); }
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(RefPtr<Repeat> repeat) : repeat_(std::move(repeat)) {}

    RefPtr<Repeat> repeat_;
};

// Runs an action on a given node instead of the node it is run on. Holds that node while it lives.
class TargetedAction final : public ActionInterval {
public:
    // Null when target or action is null.
    static RefPtr<TargetedAction> create(RefPtr<Node> target, RefPtr<FiniteTimeAction> action);
    ~TargetedAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double dt) override { action_->advance(dt); }
    bool isDone() const override { return action_->isDone(); }

    Node* getForcedTarget() const { return forcedTarget_.get(); }

private:
    TargetedAction(RefPtr<Node> target, RefPtr<FiniteTimeAction> action);

    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> action_;
};

} // namespace engine
