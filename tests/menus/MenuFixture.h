// Shared helpers of the menu tests: the launched game on a chosen screen with the settings menu
// opened, the menus' touch targets, the recorded effects and the shown sprites.
#pragma once

#include "support/ScreenClasses.h"

#include "game/GameManager.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingAds.h"
#include "platform/headless/RecordingLeaderboards.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"
#include "screens/GameUI.h"
#include "screens/SettingsMenu.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace menu_test {

using testing_support::kPhoneLandscape;
using testing_support::kPhonePortrait;
using testing_support::kTabletLandscape;
using testing_support::kTabletPortrait;
using testing_support::Screen;
using testing_support::screenName;
inline const Screen kIPhone4{"IPhone4", {640, 960}, engine::TargetPlatform::IPhone, 326};

inline const char* const kClick = "res/sounds/click.mp3";

class MenuWorld {
public:
    explicit MenuWorld(const Screen& screen = kPhonePortrait) : world_(options(screen)) {
        auto ads = std::make_unique<plugins::RecordingAds>();
        ads_ = ads.get();
        plugins::PluginRegistry::getInstance()->setAds(std::move(ads));
        world_.seconds(1.5); // the first deal has landed
        drain();
    }

    testing_support::TestWorld& world() { return world_; }
    GameManager* game() const { return GameManager::getInstance(); }
    GameBoard* board() const { return game()->getGameBoard(); }
    SettingsMenu* menu() const { return board()->getSettingsMenu(); }
    plugins::RecordingAds& ads() { return *ads_; }
    plugins::RecordingLeaderboards& leaderboards() {
        return *static_cast<plugins::RecordingLeaderboards*>(
            plugins::PluginRegistry::getInstance()->getLeaderboards());
    }

    // Taps the HUD's menu button, lets the menu fade in and returns what that did.
    engine::EffectLog::Effects openMenu() {
        drain();
        for (const auto& [name, box] : board()->getGameUI()->getTargets())
            if (name == "hud.menu") world_.tap({box.getMidX(), box.getMidY()});
        world_.seconds(0.6);
        EXPECT_TRUE(board()->isSettingsMenuOpen());
        return drain();
    }

    // A target the open menus report (empty when there is none).
    engine::Rect target(const std::string& name) const {
        if (!menu()) return {};
        for (const auto& [targetName, box] : menu()->getTargets())
            if (targetName == name) return box;
        return {};
    }
    engine::Vec2 centreOf(const std::string& name) const {
        engine::Rect box = target(name);
        EXPECT_GT(box.size.width, 0) << "no target " << name;
        return {box.getMidX(), box.getMidY()};
    }
    // Taps the target and lets what it does settle.
    void tap(const std::string& name, double settle = 0.3) {
        world_.tap(centreOf(name));
        world_.seconds(settle);
    }

    engine::EffectLog::Effects drain() { return engine::EffectLog::getInstance()->drain(); }

private:
    static testing_support::WorldOptions options(const Screen& screen) {
        testing_support::WorldOptions options;
        options.frame = screen.frame;
        options.platform = screen.platform;
        options.dpi = screen.dpi;
        return options;
    }

    testing_support::TestWorld world_;
    plugins::RecordingAds* ads_ = nullptr;
};

inline long countOf(const std::vector<std::string>& items, const std::string& item) {
    return std::count(items.begin(), items.end(), item);
}

inline long eventCount(const engine::EffectLog::Effects& effects, const std::string& action,
                       const std::string& label = "") {
    return std::count_if(effects.events.begin(), effects.events.end(), [&](const auto& e) {
        return e.action == action && (label.empty() || e.label == label);
    });
}

// Whether a visible sprite below node shows the frame of the sprite-frame cache.
inline bool showsFrame(const engine::Node* node, const std::string& frameName) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame || !node->isVisible()) return false;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        sprite && sprite->getSpriteFrame() == frame)
        return true;
    for (const auto& child : node->getChildren())
        if (showsFrame(child.get(), frameName)) return true;
    return false;
}

// The first label below node showing text; null when there is none.
inline const engine::Label* findLabel(const engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text)
        return label;
    for (const auto& child : node->getChildren())
        if (const engine::Label* found = findLabel(child.get(), text)) return found;
    return nullptr;
}

} // namespace menu_test
