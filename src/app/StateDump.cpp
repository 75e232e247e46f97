// Builds the automation dump.
#include "app/StateDump.h"

#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"

namespace {
const char* screenClass() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    bool tablet = layout->isTablet(), portrait = layout->isPortrait();
    if (tablet) return portrait ? "tablet-portrait" : "tablet-landscape";
    return portrait ? "phone-portrait" : "phone-landscape";
}

nlohmann::json storedSettings() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    return {
        {"threeCardModeEnabled", settings->getBoolForKey("threeCardModeEnabled", false)},
        {"soundsEnabled", settings->getBoolForKey("soundsEnabled", true)},
        {"autoCompleteEnabled", settings->getBoolForKey("autoCompleteEnabled", true)},
        {"dailyChallengeTotalScore", settings->getIntegerForKey("dailyChallengeTotalScore", 0)},
        {"gamesCounter", settings->getIntegerForKey("gamesCounter", 0)},
        {"KORVELLA_HIGHSCORE", settings->getIntegerForKey("KORVELLA_HIGHSCORE", 0)},
        {"userId", settings->getStringForKey("userId", "")},
    };
}
} // namespace

nlohmann::json StateDump::build() {
    engine::Director* director = engine::Director::getInstance();
    nlohmann::json dump;
    engine::Size visible = director->getVisibleSize();
    dump["visible"] = {{"w", visible.width}, {"h", visible.height}};
    dump["class"] = screenClass();
    dump["missingAssets"] = engine::FileUtils::getInstance()->getMissingAssetCount();
    dump["settings"] = storedSettings();
    nlohmann::json effects = engine::EffectLog::toJson(engine::EffectLog::getInstance()->drain());
    for (auto& [key, value] : effects.items()) dump[key] = value;
    return dump;
}
