// Recording leaderboard double.
#include "platform/headless/RecordingLeaderboards.h"

#include "platform/headless/EffectLog.h"
#include "platform/plugins/LeaderboardListener.h"

namespace plugins {

// Signs in at once but reports it later: signedIn_ changes inside the call, while the listener
// hears when update runs the queue. With signInSucceeds_ off, the request is counted and nothing
// else happens.
void RecordingLeaderboards::signIn() {
    ++signInCount_;
    if (!signInSucceeds_) return;
    signedIn_ = true;
    callbacks_.post([this] {
        if (listener_ != nullptr) listener_->onConnectionStatusChanged(true);
    });
}

void RecordingLeaderboards::submitScore(const std::string& name, int64_t score) {
    engine::EffectLog::getInstance()->recordLeaderboard(name, score);
}

void RecordingLeaderboards::update(float dt) {
    (void)dt;
    callbacks_.run();
}

} // namespace plugins
