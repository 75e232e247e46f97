// The stored-settings file: any content loads (or is set aside as damaged) without harm, every
// key reads, and the file the store writes next loads again with the value it was given.
#include "FuzzWorld.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "settings/SettingsManager.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    const std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    fuzz::writeFile(dir + "settings.json", data, size);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->reload();
    const bool keptDamaged =
        store->getLoadProblem().find("could not be moved aside") != std::string::npos;
    for (const char* key :
         {SettingsManager::kThreeCardModeKey, SettingsManager::kSoundsKey,
          SettingsManager::kAutoCompleteKey, SettingsManager::kDailyChallengeTotalScoreKey,
          SettingsManager::kGamesCounterKey, SettingsManager::kHighScoreKey,
          SettingsManager::kUserIdKey}) {
        store->getIntegerForKey(key, 7);
        store->getBoolForKey(key, true);
        store->getStringForKey(key, "x");
    }
    const int value = int(fuzz::mix(data, size, 1) & 0x7fffffff);
    store->setIntegerForKey("fuzzValue", value);
    store->flush();
    if (keptDamaged) return 0;
    store->reload();
    FUZZ_CHECK(store->getLoadProblem().empty(),
               "the file the store wrote is " + store->getLoadProblem());
    FUZZ_CHECK(store->getIntegerForKey("fuzzValue", -1) == value,
               "the stored value did not come back");
    return 0;
}
