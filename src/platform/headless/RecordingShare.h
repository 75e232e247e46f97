// Share double: shares go to the EffectLog; log-in and share outcomes are scripted by the test
// and reach the listener from update(), never from inside the call.
#pragma once

#include "platform/plugins/CallbackQueue.h"
#include "platform/plugins/ShareService.h"

#include <string>

namespace plugins {

class RecordingShare final : public ShareService {
public:
    enum class Outcome { Succeeded, Failed, Cancelled, NoAnswer };

    void init() override { ++initCount_; }
    void setListener(ShareListener* listener) override { listener_ = listener; }
    bool isLoggedIn() override { return loggedIn_; }
    void login() override;
    void share(const ShareRecord& record) override;
    void update(float dt) override;

    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    // What the next log-ins report: success (and logged in afterwards) or failure.
    void setLoginSucceeds(bool succeeds) { loginSucceeds_ = succeeds; }
    void setShareOutcome(Outcome outcome) { shareOutcome_ = outcome; }
    ShareListener* getListener() const { return listener_; }
    int getInitCount() const { return initCount_; }
    int getLoginCount() const { return loginCount_; }

private:
    CallbackQueue callbacks_;
    ShareListener* listener_ = nullptr;
    Outcome shareOutcome_ = Outcome::Succeeded;
    int initCount_ = 0;
    int loginCount_ = 0;
    int sharesDone_ = 0;
    bool loggedIn_ = false;
    bool loginSucceeds_ = true;
};

} // namespace plugins
