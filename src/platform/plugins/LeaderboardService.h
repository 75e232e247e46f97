// Online leaderboards addressed by name.
#pragma once

#include <cstdint>
#include <string>

namespace plugins {

class LeaderboardListener;

// Calls return at once; results arrive later through the listener, from update().
class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;

    virtual void init() = 0;
    // Not owned; may be null.
    virtual void setListener(LeaderboardListener* listener) = 0;
    virtual bool isSignedIn() = 0;
    virtual void signIn() = 0;
    virtual void submitScore(const std::string& name, int64_t score) = 0;
    virtual void showLeaderboard(const std::string& name) = 0;
    virtual void showAllLeaderboards() = 0;

    // Main-thread pump, called by the app every frame: delivers queued callbacks.
    virtual void update(float dt) { (void)dt; }
};

} // namespace plugins
