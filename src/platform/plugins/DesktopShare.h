// Desktop social share: opens the share link with the system opener and reports the outcome.
#pragma once

#include "platform/plugins/CallbackQueue.h"
#include "platform/plugins/ShareService.h"

namespace plugins {

// There is no account on the desktop: login() always succeeds. share() hands the record's link to
// PlatformServices::openURL; success or failure reaches the listener from update().
class DesktopShare final : public ShareService {
public:
    void init() override {}
    void setListener(ShareListener* listener) override { listener_ = listener; }
    bool isLoggedIn() override { return loggedIn_; }
    void login() override;
    void share(const ShareRecord& record) override;
    void update(float dt) override;

private:
    CallbackQueue callbacks_;
    ShareListener* listener_ = nullptr;
    bool loggedIn_ = false;
    unsigned sharesOpened_ = 0;
};

} // namespace plugins
