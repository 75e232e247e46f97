// Base classes of the actions: timed changes of a node, stepped once a frame by the ActionManager.
#pragma once

#include "platform/engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// Timing model shared by every action:
// - Time is counted in seconds and accumulated in double precision.
// - An interval action of duration d reaches its end state on the first frame whose accumulated
//   time is at least d - kTimeEpsilon; until then update(t) is called with t = elapsed / d, and on
//   that frame with t = 1. A zero-duration action completes on its first step.
// - Composite actions hand the time left over by a finished child to the next child in the same
//   frame, so a child starting at time s inside a sequence runs in the first frame whose
//   accumulated time reaches s (with the same epsilon). At 60 fps a 0.125 s delay followed by a
//   call calls on frame 8, and a 0.25 s move ends on frame 15.
// - Actions that animate towards a value (MoveTo, ScaleTo, FadeTo, ...) read their start value in
//   startWithTarget, that is when they start, also when that is late inside a sequence.
// - Everything is linear; there is no easing.
class Action : public Ref {
public:
    // Tolerance of every end-of-time comparison, so that n frames of 1/n s make exactly 1 s.
    static constexpr double kTimeEpsilon = 1e-4;
    static constexpr int kInvalidTag = -1;

    // Binds the action to target and resets its clock. Called by the ActionManager (or a parent
    // action) right before the first step.
    virtual void startWithTarget(Node* target);
    // Unbinds the action from its target; getTarget() is null afterwards. Called when the action
    // finishes or is removed.
    virtual void stop();
    // Advances the action by dt seconds of frame time.
    void step(float dt) { advance(dt); }
    // The double-precision form of step, used by composites to pass exact leftover time on.
    virtual void advance(double dt) = 0;
    // True once the action has reached its end; the ActionManager then stops and removes it.
    virtual bool isDone() const = 0;
    // Applies the state at progress t (0 = start, 1 = end). Most actions override only this.
    virtual void update(float t);

    // The node the action is changing; null when not running.
    Node* getTarget() const { return target_; }
    // The node the action was run on (differs from the target inside a TargetedAction).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Changes with every start and stop; a composite compares it around a child's step to learn
    // whether a callback restarted or stopped it meanwhile, and then leaves its step at once.
    uint32_t getRunSerial() const { return runSerial_; }

private:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
    uint32_t runSerial_ = 0;
};

// An action with a known duration in seconds; only these can be put into a sequence.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}

private:
    float duration_ = 0;
};

// An action that runs over its duration and calls update(t) with its progress every step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void advance(double dt) override;
    bool isDone() const override { return done_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool done_ = false;
};

} // namespace engine
