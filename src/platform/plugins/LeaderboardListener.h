// Callbacks of the leaderboard service; the game reacts to none, so all default to nothing.
#pragma once

#include <cstdint>
#include <string>

namespace plugins {

class LeaderboardListener {
public:
    virtual ~LeaderboardListener() = default;

    virtual void onConnectionStatusChanged(bool signedIn) { (void)signedIn; }
    virtual void onScoreSubmitted(const std::string& name, int64_t score) {
        (void)name;
        (void)score;
    }
    virtual void onScoreSubmitFailed(const std::string& name, const std::string& error) {
        (void)name;
        (void)error;
    }
};

} // namespace plugins
