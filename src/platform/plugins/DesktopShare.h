// Desktop social share: opens the share link with the system opener; a link it cannot open fails.
#pragma once

#include "platform/plugins/CallbackQueue.h"
#include "platform/plugins/ShareService.h"

namespace plugins {

// There is no account on the desktop: login() always succeeds. share() hands the record's link to
// PlatformServices::openURL. A link that cannot be opened reaches the listener as a failure from
// update(); an opened one reports nothing, since what the player does in the browser is unknown.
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
};

} // namespace plugins
