// Leaderboard double: submissions go to the EffectLog; sign-in state and shown boards are kept
// for tests, and listener callbacks can be scripted.
#pragma once

#include "platform/plugins/CallbackQueue.h"
#include "platform/plugins/LeaderboardService.h"

#include <string>
#include <vector>

namespace plugins {

class RecordingLeaderboards final : public LeaderboardService {
public:
    void init() override { ++initCount_; }
    void setListener(LeaderboardListener* listener) override { listener_ = listener; }
    bool isSignedIn() override { return signedIn_; }
    // Counts the request; signs in (and reports it from update) when signInSucceeds is set.
    void signIn() override;
    void submitScore(const std::string& name, int64_t score) override;
    void showLeaderboard(const std::string& name) override { shown_.push_back(name); }
    void showAllLeaderboards() override { ++showAllCount_; }
    void update(float dt) override;

    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void setSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
    LeaderboardListener* getListener() const { return listener_; }
    int getInitCount() const { return initCount_; }
    int getSignInCount() const { return signInCount_; }
    const std::vector<std::string>& getShownLeaderboards() const { return shown_; }
    int getShowAllCount() const { return showAllCount_; }

private:
    std::vector<std::string> shown_;
    CallbackQueue callbacks_;
    LeaderboardListener* listener_ = nullptr;
    int initCount_ = 0;
    int signInCount_ = 0;
    int showAllCount_ = 0;
    bool signedIn_ = true;
    bool signInSucceeds_ = true;
};

} // namespace plugins
