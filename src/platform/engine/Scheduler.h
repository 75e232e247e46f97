// Timers: keyed callbacks per target and per-frame node updates, run once a frame by the director.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// Each frame, update(dt) runs the per-frame node updates (lower priority first, equal priorities
// in the order they were scheduled), then the keyed timers in the order they were scheduled.
//
// Timer timing: interval 0 means every frame. Otherwise a timer fires on the first frame where its
// accumulated time reaches the delay (first call, when the delay is above 0) or the interval
// (later calls, and the first call without delay), compared with kTimeEpsilon so that 60 frames
// of 1/60 s make exactly one second. The threshold is subtracted, not reset, so the timer does not
// drift; a frame longer than the interval fires several times. The callback receives the time
// elapsed since its previous call (since scheduling for the first; 0 for extra calls in the same
// frame). `repeat` counts the calls after the first; kRepeatForever never ends.
//
// Changes from callbacks are safe: a timer unscheduled (alone or with its target) never fires
// again, even later in the same frame; one scheduled then first runs on the next frame; a callback
// is kept alive until it returns even if it unschedules itself. Targets are not owned: a target
// must unschedule itself before it dies (Node does in its destructor).
class Scheduler {
public:
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    static constexpr double kTimeEpsilon = 1e-4;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Schedules callback under key for target. For a key already scheduled on that target only
    // interval, repeat and delay change (the callback and the elapsed time stay). paused = true
    // pauses the whole target (see pauseTarget); false leaves its pause state as it is.
    void schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    // Removes the target's timers and its per-frame update, and forgets that it was paused.
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Calls target->update(dt) every frame. Scheduling a target that already has an update
    // changes nothing.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    // A paused target's timers and update keep their state but do not run; it applies to timers
    // scheduled later as well, until resumeTarget or unscheduleAllForTarget.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const { return paused_.contains(target); }

    void update(float dt);
    // Seconds until update() next has something to call: 0 with a per-frame update or timer,
    // else the time until the soonest timer reaches its threshold; infinity with nothing
    // scheduled. Paused targets do not count.
    double secondsUntilDue() const;
    // Everything, including pause states (director reset).
    void unscheduleAll();

private:
    struct Timer {
        TimerCallback callback;
        void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned calls = 0;
        double accumulated = 0; // towards the next threshold
        double sinceLast = 0;   // since the previous call
        uint64_t addedIn = 0;   // the update serial current when it was scheduled
        bool dead = false;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        int priority = 0;
        uint64_t order = 0;
        uint64_t addedIn = 0;
        bool dead = false;
    };
    // As in ActionManager: defers dropping dead items while any operation is under way.
    class Busy {
    public:
        explicit Busy(Scheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.busy_; }
        ~Busy() {
            if (--scheduler_.busy_ == 0) scheduler_.compact();
        }

    private:
        Scheduler& scheduler_;
    };

    Timer* findTimer(const std::string& key, const void* target) const;
    void killTimer(Timer& timer);
    void killUpdate(UpdateEntry& entry);
    void runTimer(Timer& timer, double dt);
    // Drops dead timers and updates and sorts new updates in; dead callbacks are destroyed after
    // the tables agree.
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;                          // scheduling order
    std::unordered_map<const void*, std::vector<Timer*>> timersByTarget_; // live timers only
    std::vector<std::unique_ptr<UpdateEntry>> updates_;                   // by priority, then order
    std::unordered_map<const void*, UpdateEntry*> updateByTarget_;        // live updates only
    std::unordered_set<const void*> paused_;
    uint64_t updateSerial_ = 0;
    uint64_t nextOrder_ = 0;
    bool updatesNeedSort_ = false;
    bool updating_ = false;
    int busy_ = 0;
};

} // namespace engine
