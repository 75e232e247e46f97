// The share service's callbacks.
#include "game/MyFacebookListener.h"

#include "game/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/plugins/PluginRegistry.h"

namespace {

// Connects the share service's callbacks to the game and to analytics. A successful log-in builds
// a record from the current score and hands it to the share service, and each of the three
// outcomes is logged under its own label.
void logShare(const char* label) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(
        MyFacebookListener::kCategory, MyFacebookListener::kAction, label, 0);
}

} // namespace

void MyFacebookListener::onLoginResult(bool success, const std::string& message) {
    if (!success) {
        engine::log("share log-in failed: %s", message.c_str());
        return;
    }
    // Calling an empty std::function would throw.
    if (!makeRecord) return;
    plugins::ShareRecord record = makeRecord(GameManager::getInstance()->getScore());
    // Set after makeRecord, so it replaces whatever text the maker supplied.
    record.text = kShareText;
    plugins::PluginRegistry::getInstance()->getShare()->share(record);
}

void MyFacebookListener::onShareSucceeded(const std::string& postId) {
    (void)postId;
    logShare(kSharedLabel);
}

void MyFacebookListener::onShareFailed(const std::string& message) {
    engine::log("share failed: %s", message.c_str());
    logShare(kFailedLabel);
}

void MyFacebookListener::onShareCancelled() {
    logShare(kCancelledLabel);
}
