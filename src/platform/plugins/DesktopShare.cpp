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
    // The link is open in the browser; whether the player posts anything there cannot be known
    // from here, so no outcome is reported rather than a success that may not have happened.
}

void DesktopShare::update(float dt) {
    (void)dt;
    callbacks_.run();
}

} // namespace plugins
