// Shared helpers of the HUD tests: the launched game on a chosen screen, the HUD's touch targets,
// the recorded effects, and lookups of the HUD's nodes by text or name.
#pragma once

#include "support/ScreenClasses.h"

#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "game/GameManager.h"
#include "piles/Column.h"
#include "piles/ColumnsContainer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingAds.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"
#include "screens/GameUI.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace hud_test {

using testing_support::kPhoneLandscape;
using testing_support::kPhonePortrait;
using testing_support::kTabletLandscape;
using testing_support::kTabletPortrait;
using testing_support::Screen;
using testing_support::screenName;

using Event = engine::EffectLog::AnalyticsEvent;

class HudWorld {
public:
    explicit HudWorld(const Screen& screen = kPhonePortrait) : world_(options(screen)) {
        auto ads = std::make_unique<plugins::RecordingAds>();
        ads_ = ads.get();
        plugins::PluginRegistry::getInstance()->setAds(std::move(ads));
        if (!hud()) ADD_FAILURE() << "the board shows no HUD";
        world_.seconds(1.5); // the first deal has landed
        engine::EffectLog::getInstance()->drain();
    }

    testing_support::TestWorld& world() { return world_; }
    GameBoard* board() const { return GameManager::getInstance()->getGameBoard(); }
    // The HUD among the board's children.
    GameUI* hud() const {
        if (!board()) return nullptr;
        for (const auto& child : board()->getChildren())
            if (auto* found = dynamic_cast<GameUI*>(child.get())) return found;
        return nullptr;
    }
    plugins::RecordingAds& ads() { return *ads_; }

    // The bounding box of a touch target the HUD reports; empty when it reports none.
    engine::Rect target(const std::string& name) const {
        for (const auto& [targetName, box] : hud()->getTargets())
            if (targetName == name) return box;
        return {};
    }
    engine::Vec2 centreOf(const std::string& name) const {
        engine::Rect box = target(name);
        return {box.getMidX(), box.getMidY()};
    }
    void tap(const std::string& name) { world_.tap(centreOf(name)); }
    void press(engine::Vec2 p) { world_.host().touchDown(0, p); }
    void release(engine::Vec2 p) { world_.host().touchUp(0, p); }

    // What was recorded since the last call.
    engine::EffectLog::Effects drain() { return engine::EffectLog::getInstance()->drain(); }

    // A daily challenge started the way the calendar starts one.
    void startDailyChallenge(int index) {
        GameManager::getInstance()->startNewGame(index, challengeDeal(index), false);
    }

    // The codes of every column's cards, bottom first: the deal on the table.
    std::vector<std::vector<std::string>> columnCodes() const {
        std::vector<std::vector<std::string>> codes;
        for (const auto& column : board()->getColumnsContainer()->getColumns()) {
            codes.emplace_back();
            for (const Card* card : column->getCards())
                codes.back().push_back(card->identity().code());
        }
        return codes;
    }

private:
    static testing_support::WorldOptions options(const Screen& screen) {
        testing_support::WorldOptions options;
        options.frame = screen.frame;
        options.platform = screen.platform;
        options.dpi = screen.dpi;
        return options;
    }
    static std::string challengeDeal(int index) {
        std::string text =
            engine::FileUtils::getInstance()->getStringFromFile("dailyChallenge3DrawGames.txt");
        size_t start = 0;
        for (int line = 0; line < index; ++line)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    testing_support::TestWorld world_;
    plugins::RecordingAds* ads_ = nullptr;
};

inline bool hasEvent(const std::vector<Event>& events, const std::string& action,
                     const std::string& label = "") {
    return std::any_of(events.begin(), events.end(), [&](const Event& e) {
        return e.action == action && (label.empty() || e.label == label);
    });
}

inline long soundCount(const std::vector<std::string>& sounds, const std::string& file) {
    return std::count(sounds.begin(), sounds.end(), file);
}

// The first label below node (depth first) showing text; null when there is none.
inline engine::Label* findLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
        return label;
    for (const auto& child : node->getChildren())
        if (engine::Label* found = findLabel(child.get(), text)) return found;
    return nullptr;
}

} // namespace hud_test
