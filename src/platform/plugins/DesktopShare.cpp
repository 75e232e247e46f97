// Desktop social share through the system opener.
#include "platform/plugins/DesktopShare.h"

#include "platform/engine/PlatformServices.h"
#include "platform/plugins/ShareListener.h"

#include <string>

namespace plugins {

void DesktopShare::login() {
    loggedIn_ = true;
    callbacks_.post([this] {
        if (listener_ != nullptr) listener_->onLoginResult(true, "");
    });
}

void DesktopShare::share(const ShareRecord& record) {
    if (record.link.empty() || !engine::PlatformServices::get()->openURL(record.link)) {
        callbacks_.post([this] {
            if (listener_ != nullptr) listener_->onShareFailed("could not open the share link");
        });
        return;
    }
    const std::string postId = "desktop-" + std::to_string(++sharesOpened_);
    callbacks_.post([this, postId] {
        if (listener_ != nullptr) listener_->onShareSucceeded(postId);
    });
}

void DesktopShare::update(float dt) {
    (void)dt;
    callbacks_.run();
}

} // namespace plugins
