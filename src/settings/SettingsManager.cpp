// Stored preferences and the analytics events of their changes.
#include "settings/SettingsManager.h"

#include "platform/engine/UserDefault.h"
#include "platform/plugins/PluginRegistry.h"

namespace {
void logUserAction(const char* action, const char* label, int value) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent("USER_ACTIONS", action, label,
                                                                     value);
}
} // namespace

bool SettingsManager::getThreeCardMode() {
    return engine::UserDefault::getInstance()->getBoolForKey(SettingsManager::kThreeCardModeKey,
                                                             false);
}

void SettingsManager::setThreeCardMode(bool enabled) {
    engine::UserDefault::getInstance()->setBoolForKey(SettingsManager::kThreeCardModeKey, enabled);
    if (enabled)
        logUserAction("enableThreeCardsMode", "User enabled the three cards mode", 1);
    else
        logUserAction("disableThreeCardsMode", "User disabled the three cards mode", 0);
}

bool SettingsManager::getSoundEnabled() {
    return engine::UserDefault::getInstance()->getBoolForKey(SettingsManager::kSoundsKey, true);
}

bool SettingsManager::getAutoCompleteEnabled() {
    return engine::UserDefault::getInstance()->getBoolForKey(SettingsManager::kAutoCompleteKey,
                                                             true);
}

void SettingsManager::setAutoCompleteEnabled(bool enabled) {
    engine::UserDefault::getInstance()->setBoolForKey(SettingsManager::kAutoCompleteKey, enabled);
    if (enabled)
        logUserAction("enableAutoComplete", "User enabled autoComplete", 1);
    else
        logUserAction("disableAutoComplete", "User disabled autoComplete", 0);
}
