// Recording share double.
#include "platform/headless/RecordingShare.h"

#include "platform/headless/EffectLog.h"
#include "platform/plugins/ShareListener.h"

namespace plugins {

// Plays out scripted log-ins and shares: the outcome is fixed at the call, the listener looked up
// when update runs the queue. A failed log-in leaves an earlier one standing.
void RecordingShare::login() {
    ++loginCount_;
    const bool success = loginSucceeds_;
    if (success) loggedIn_ = true;
    callbacks_.post([this, success] {
        if (listener_ == nullptr) return;
        listener_->onLoginResult(success, success ? "" : "log-in failed");
    });
}

void RecordingShare::share(const ShareRecord& record) {
    engine::EffectLog::getInstance()->recordShare(record);
    // Incremented before use, so the first share is "post-1"; failed, cancelled and unanswered
    // shares use up numbers too.
    const std::string postId = "post-" + std::to_string(++sharesDone_);
    // Copied now, so a later setShareOutcome does not alter a share already queued.
    const Outcome outcome = shareOutcome_;
    callbacks_.post([this, outcome, postId] {
        if (listener_ == nullptr) return;
        switch (outcome) {
        case Outcome::Succeeded:
            listener_->onShareSucceeded(postId);
            return;
        case Outcome::Failed:
            listener_->onShareFailed("share failed");
            return;
        case Outcome::Cancelled:
            listener_->onShareCancelled();
            return;
        case Outcome::NoAnswer:
            return;
        }
    });
}

void RecordingShare::update(float dt) {
    (void)dt;
    callbacks_.run();
}

} // namespace plugins
