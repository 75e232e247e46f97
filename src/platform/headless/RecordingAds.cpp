// Recording ads double.
#include "platform/headless/RecordingAds.h"

#include "platform/plugins/AdsListener.h"

namespace plugins {

// Keeps scripted ad availability and delivers ad callbacks late. Each send queues a closure that
// looks up the listener only when update runs the queue, so one replaced or cleared in between is
// respected.
void RecordingAds::setAvailable(const std::string& unitName, bool available) {
    if (available) {
        available_.insert(unitName);
    } else {
        available_.erase(unitName);
    }
}

void RecordingAds::sendAdReceived(const std::string& name) {
    // The name is captured by copy because the caller's string may be gone by then.
    callbacks_.post([this, name] {
        if (listener_ != nullptr) listener_->onAdReceived(name);
    });
}

void RecordingAds::sendAdFailedToReceive(const std::string& name, const std::string& error) {
    callbacks_.post([this, name, error] {
        if (listener_ != nullptr) listener_->onAdFailedToReceive(name, error);
    });
}

void RecordingAds::sendAdDidDismissScreen(const std::string& name) {
    callbacks_.post([this, name] {
        if (listener_ != nullptr) listener_->onAdDidDismissScreen(name);
    });
}

void RecordingAds::update(float dt) {
    (void)dt;
    callbacks_.run();
}

} // namespace plugins
