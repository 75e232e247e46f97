// Timers and per-frame updates. Unscheduling only marks an item dead and takes it out of the
// lookup tables; dead items are dropped once no operation is under way.
#include "platform/engine/Scheduler.h"

#include "platform/engine/Node.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

static_assert(Scheduler::kRepeatForever == Node::kRepeatForever);

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    auto it = timersByTarget_.find(target);
    if (it == timersByTarget_.end()) return nullptr;
    for (Timer* timer : it->second) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::schedule(TimerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    Busy busy(*this);
    if (paused) paused_.insert(target);
    // Intervals below the epsilon would fire many times a frame; they mean every frame.
    double every = interval > kTimeEpsilon ? interval : 0;
    double wait = delay > 0 ? delay : 0;
    if (Timer* timer = findTimer(key, target)) {
        timer->interval = every;
        timer->repeat = repeat;
        timer->delay = wait;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = every;
    timer->delay = wait;
    timer->repeat = repeat;
    timer->addedIn = updateSerial_;
    timersByTarget_[target].push_back(timer.get());
    timers_.push_back(std::move(timer));
}

void Scheduler::killTimer(Timer& timer) {
    if (timer.dead) return;
    timer.dead = true;
    auto it = timersByTarget_.find(timer.target);
    if (it == timersByTarget_.end()) return;
    std::erase(it->second, &timer);
    if (it->second.empty()) timersByTarget_.erase(it);
}

void Scheduler::killUpdate(UpdateEntry& entry) {
    entry.dead = true;
    updateByTarget_.erase(entry.target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Busy busy(*this);
    if (Timer* timer = findTimer(key, target)) killTimer(*timer);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Busy busy(*this);
    auto it = timersByTarget_.find(target);
    if (it != timersByTarget_.end()) {
        std::vector<Timer*> timers = it->second;
        for (Timer* timer : timers)
            killTimer(*timer);
    }
    auto update = updateByTarget_.find(target);
    if (update != updateByTarget_.end()) killUpdate(*update->second);
    paused_.erase(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    Busy busy(*this);
    if (paused) paused_.insert(target);
    if (updateByTarget_.contains(target)) return;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = nextOrder_++;
    entry->addedIn = updateSerial_;
    updateByTarget_[target] = entry.get();
    // Appended now, sorted into place by compact(), so a running update loop is not disturbed.
    updates_.push_back(std::move(entry));
    updatesNeedSort_ = true;
}

void Scheduler::unscheduleUpdate(Node* target) {
    Busy busy(*this);
    auto it = updateByTarget_.find(target);
    if (it != updateByTarget_.end()) killUpdate(*it->second);
}

void Scheduler::pauseTarget(void* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(void* target) {
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    Busy busy(*this);
    for (auto& timer : timers_)
        killTimer(*timer);
    for (auto& entry : updates_)
        killUpdate(*entry);
    paused_.clear();
}

void Scheduler::update(float dt) {
    assert(!updating_ && "Scheduler::update re-entered from a callback");
    Busy busy(*this);
    updating_ = true;
    ++updateSerial_;
    // Indices, not iterators: callbacks may append. Items appended now carry this update's serial
    // and wait for the next frame.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->addedIn == updateSerial_ || isTargetPaused(entry->target))
            continue;
        // Keep the node alive through its own update (a node with no owner is left alone).
        RefPtr<Node> keep =
            entry->target->getReferenceCount() > 0 ? RefPtr<Node>(entry->target) : nullptr;
        entry->target->update(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->dead || timer->addedIn == updateSerial_ || isTargetPaused(timer->target))
            continue;
        runTimer(*timer, dt);
    }
    updating_ = false;
}

double Scheduler::secondsUntilDue() const {
    for (const auto& entry : updates_)
        if (entry && !entry->dead && !isTargetPaused(entry->target)) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& timer : timers_) {
        if (!timer || timer->dead || isTargetPaused(timer->target)) continue;
        double threshold = timer->calls == 0 && timer->delay > 0 ? timer->delay : timer->interval;
        // Fires on the frame where the accumulated time comes within the epsilon of the threshold.
        soonest = std::min(soonest, std::max(0.0, threshold - kTimeEpsilon - timer->accumulated));
    }
    return soonest;
}

void Scheduler::runTimer(Timer& timer, double dt) {
    timer.accumulated += dt;
    timer.sinceLast += dt;
    while (!timer.dead) {
        double threshold = timer.calls == 0 && timer.delay > 0 ? timer.delay : timer.interval;
        if (timer.accumulated < threshold - kTimeEpsilon) return;
        timer.accumulated = threshold > 0 ? timer.accumulated - threshold : 0;
        float elapsed = static_cast<float>(timer.sinceLast);
        timer.sinceLast = 0;
        ++timer.calls;
        // The last call is unscheduled before it runs, so the callback may schedule the key anew.
        if (timer.repeat != kRepeatForever && timer.calls > timer.repeat) killTimer(timer);
        // The timer (and so its callback) lives until compaction, which waits for this update.
        timer.callback(elapsed);
        if (timer.interval <= 0) return;
    }
}

void Scheduler::compact() {
    std::vector<std::unique_ptr<Timer>> deadTimers;
    for (auto& timer : timers_) {
        if (timer->dead) deadTimers.push_back(std::move(timer));
    }
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& timer) { return !timer; });
    std::erase_if(updates_, [](const std::unique_ptr<UpdateEntry>& entry) { return entry->dead; });
    if (updatesNeedSort_) {
        std::sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        updatesNeedSort_ = false;
    }
    // `deadTimers` goes last: destroying a callback may release a node that calls back in here.
}

} // namespace engine
