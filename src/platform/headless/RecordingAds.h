// Ads double: records every call, reports availability as the test sets it, and lets the test
// send any listener callback, delivered from update().
#pragma once

#include "platform/plugins/AdsService.h"
#include "platform/plugins/CallbackQueue.h"

#include <set>
#include <string>
#include <vector>

namespace plugins {

class RecordingAds final : public AdsService {
public:
    // One call the game made: kind is "init", "cache", "show" or "hide"; unit empty for "init".
    struct Call {
        std::string kind;
        std::string unit;
        bool operator==(const Call&) const = default;
    };

    void init() override { calls_.push_back({"init", ""}); }
    void setListener(AdsListener* listener) override { listener_ = listener; }
    void cache(const std::string& unitName) override { calls_.push_back({"cache", unitName}); }
    void show(const std::string& unitName) override { calls_.push_back({"show", unitName}); }
    void hide(const std::string& unitName) override { calls_.push_back({"hide", unitName}); }
    bool isAvailable(const std::string& unitName) override {
        return available_.count(unitName) != 0;
    }
    void update(float dt) override;

    void setAvailable(const std::string& unitName, bool available);
    const std::vector<Call>& getCalls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    AdsListener* getListener() const { return listener_; }

    // Queue a callback for the next update().
    void sendAdReceived(const std::string& name);
    void sendAdFailedToReceive(const std::string& name, const std::string& error);
    void sendAdDidDismissScreen(const std::string& name);

private:
    std::vector<Call> calls_;
    std::set<std::string> available_;
    CallbackQueue callbacks_;
    AdsListener* listener_ = nullptr;
};

} // namespace plugins
