// Stored preferences, the analytics events of their changes and the contact mail.
#include "settings/SettingsManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/plugins/BuildSettings.h"
#include "platform/plugins/PluginRegistry.h"
#include "settings/MailLink.h"

namespace {
// Keeps the player's preferences in the engine's UserDefault and opens the contact mail. The
// getters read the store at each call and fall back to a default when the key is absent. The
// setters of the switches also log an analytics event. The mail is joined from fixed pieces that
// are already in link form and from outside values that go through percentEncode.
constexpr const char* kContactSubject = "Korvella";
// The platform with its first space written %20, as the mail has always named it.
constexpr const char* kContactPlatform = "Android%20(Google Play)";
constexpr const char* kContactGreeting = "Dear%20Brannock%20Studios,";
// Already encoded, so it must not pass through percentEncode, which would turn its % signs into
// %25.
constexpr const char* kLineBreak = "%0D%0A";

void logUserAction(const char* action, const char* label, int value) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent("USER_ACTIONS", action, label,
                                                                     value);
}

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}
} // namespace

bool SettingsManager::getThreeCardMode() {
    // An absent key reads as off, which makes the win screen choose the draw-one leaderboard.
    return store()->getBoolForKey(kThreeCardModeKey, false);
}

void SettingsManager::setThreeCardMode(bool enabled) {
    store()->setBoolForKey(kThreeCardModeKey, enabled);
    // The event is logged on every call, even if the value has not changed, with 1 for on and 0
    // for off.
    if (enabled)
        logUserAction("enableThreeCardsMode", "User enabled the three cards mode", 1);
    else
        logUserAction("disableThreeCardsMode", "User disabled the three cards mode", 0);
}

bool SettingsManager::getSoundEnabled() {
    return store()->getBoolForKey(kSoundsKey, true);
}

void SettingsManager::setSoundEnabled(bool enabled) {
    store()->setBoolForKey(kSoundsKey, enabled);
    if (enabled)
        logUserAction("enableSounds", "User enabled the sounds", 1);
    else
        logUserAction("disableSounds", "User disabled the sounds", 0);
}

bool SettingsManager::getAutoCompleteEnabled() {
    // On by default, like the sounds.
    return store()->getBoolForKey(kAutoCompleteKey, true);
}

void SettingsManager::setAutoCompleteEnabled(bool enabled) {
    store()->setBoolForKey(kAutoCompleteKey, enabled);
    if (enabled)
        logUserAction("enableAutoComplete", "User enabled autoComplete", 1);
    else
        logUserAction("disableAutoComplete", "User disabled autoComplete", 0);
}

int SettingsManager::getTotalDailyChallengeScore() {
    // Starts at 0, so the first daily win makes the total equal to its score.
    return store()->getIntegerForKey(kDailyChallengeTotalScoreKey, 0);
}

// Replaces the stored total and adds nothing; the caller passes the finished sum. No event is
// logged.
void SettingsManager::setTotalDailyChallengeScore(int score) {
    store()->setIntegerForKey(kDailyChallengeTotalScoreKey, score);
}

void SettingsManager::openContact() {
    engine::PlatformServices* platform = engine::PlatformServices::get();
    std::string address = plugins::BuildSettings::getInstance()->getSupportMailAddress();
    if (address.empty()) {
        engine::log("contact mail: the build settings name no support address; nothing opened");
    } else {
        std::string body = contactMailBody(platform->getOsVersion(), platform->getAppVersion());
        platform->openURL(contactMailUrl(address, body));
    }
    // Logged even when no address is set and no mail was opened.
    logUserAction("openContactLink", "User opened the contact link", 1);
}

std::string SettingsManager::contactMailBody(const std::string& platformVersion,
                                             const std::string& appVersion) {
    // Starts with a std::string because two character pointers cannot be joined with +.
    return std::string("Platform:%20") + kContactPlatform + kLineBreak + "Platform%20Version:%20" +
           mail_link::percentEncode(platformVersion) + kLineBreak + "App%20version:%20" +
           mail_link::percentEncode(appVersion) + kLineBreak + kLineBreak + kContactGreeting +
           kLineBreak;
}

// Encoding the address turns ? into %3F and & into %26, so it cannot start a query field. The body
// must arrive encoded and is added as it is, since a second pass would turn %20 into %2520. The
// subject has only letters and needs no encoding.
std::string SettingsManager::contactMailUrl(const std::string& address, const std::string& body) {
    return "mailto:" + mail_link::percentEncode(address) + "?subject=" + kContactSubject +
           "&body=" + body;
}
