// Deferred plugin callbacks: queued while a call is handled, run later from the service's update.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace plugins {

// A callback is never run from inside the call that queued it. run() delivers what was queued
// before it started; callbacks queued while it runs wait for the next run().
class CallbackQueue final {
public:
    void post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
    void run() {
        std::vector<std::function<void()>> batch;
        batch.swap(pending_);
        for (auto& callback : batch)
            callback();
    }
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

private:
    std::vector<std::function<void()>> pending_;
};

} // namespace plugins
