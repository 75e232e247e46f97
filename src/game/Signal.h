// A typed notification: the game layer announces what happened, and the layers above it subscribe
// instead of being called by name.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Subscribers are called in the order they subscribed, on the caller's thread. A subscription
// ended during an emission is not called after it ended; one added during an emission is first
// called by the next one.
template <typename... Args> class Signal final {
    struct Slot {
        std::function<void(Args...)> call;
        bool active = true;
    };

public:
    // Holds one subscription; destroying or resetting it unsubscribes. It may outlive the signal.
    class Subscription final {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                reset();
                slot = std::move(other.slot);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }

        void reset() {
            if (std::shared_ptr<Slot> alive = slot.lock()) alive->active = false;
            slot.reset();
        }
        bool isActive() const { return !slot.expired(); }

    private:
        friend class Signal;
        explicit Subscription(std::weak_ptr<Slot> subscribed) : slot(std::move(subscribed)) {}
        std::weak_ptr<Slot> slot;
    };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> call) {
        prune();
        auto slot = std::make_shared<Slot>();
        slot->call = std::move(call);
        slots.push_back(slot);
        return Subscription(slot);
    }

    void emit(Args... args) const {
        ++emitting;
        std::vector<std::shared_ptr<Slot>> current = slots;
        for (const std::shared_ptr<Slot>& slot : current)
            if (slot->active) slot->call(args...);
        --emitting;
        prune();
    }

    // Live subscriptions, for tests and assertions.
    size_t subscriberCount() const {
        size_t count = 0;
        for (const std::shared_ptr<Slot>& slot : slots)
            if (slot->active) ++count;
        return count;
    }

private:
    void prune() const {
        if (emitting > 0) return;
        std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) { return !slot->active; });
    }

    mutable std::vector<std::shared_ptr<Slot>> slots;
    mutable int emitting = 0;
};
