// Shared helpers of the calendar tests: the launched game on a chosen screen and a fixed today,
// the calendar opened, its state and touch targets read from the automation dump, and touches
// on those targets.
#pragma once

#include "support/ScreenClasses.h"

#include "app/StateDump.h"
#include "daily/DailyChallengeManager.h"
#include "game/GameManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingAds.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/DailyChallengeScreen.h"
#include "screens/GameBoard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace calendar_test {

using testing_support::kPhoneLandscape;
using testing_support::kPhonePortrait;
using testing_support::kTabletLandscape;
using testing_support::kTabletPortrait;
using testing_support::Screen;
using testing_support::screenName;

// Seconds a fade of the calendar takes, with a frame to spare.
constexpr double kFade = 0.25;

class CalendarWorld {
public:
    explicit CalendarWorld(const std::string& today, const Screen& screen = kPhonePortrait,
                           bool drawPixels = false)
        : world_(options(today, screen, drawPixels)) {
        auto ads = std::make_unique<plugins::RecordingAds>();
        ads_ = ads.get();
        plugins::PluginRegistry::getInstance()->setAds(std::move(ads));
        world_.seconds(1.5); // the first deal has landed
        engine::EffectLog::getInstance()->drain();
    }

    testing_support::TestWorld& world() { return world_; }
    plugins::RecordingAds& ads() { return *ads_; }
    GameBoard* board() const { return GameManager::getInstance()->getGameBoard(); }
    DailyChallengeScreen* calendar() const { return board()->getDailyChallengeScreen(); }

    // Opened by touches, through the HUD's menu button and the settings menu's daily button, then
    // faded in.
    void open() {
        tap("hud.menu", 0.5);
        tap("settings.daily", kFade);
        ASSERT_TRUE(board()->isCalendarShown());
    }

    // A dump takes the effects recorded since the last one; their analytics events are kept for
    // takeEvents.
    nlohmann::json dump() {
        nlohmann::json d = StateDump::build();
        for (const auto& event : d["events"])
            events_.push_back(event);
        return d;
    }
    // The calendar's part of the dump; null while it is closed.
    nlohmann::json daily() {
        nlohmann::json d = dump();
        return d.contains("daily") ? d["daily"] : nlohmann::json();
    }
    // The analytics events since the last call, each [category, action, label, value].
    std::vector<nlohmann::json> takeEvents() {
        dump();
        return std::exchange(events_, {});
    }
    // How many of them had this action (and label, when given).
    int countEvents(const std::string& action, const std::string& label = "") {
        int count = 0;
        for (const auto& event : takeEvents())
            if (event[1] == action && (label.empty() || event[2] == label)) ++count;
        return count;
    }
    bool hasTarget(const std::string& name) { return dump()["targets"].contains(name); }
    engine::Rect target(const std::string& name) {
        nlohmann::json all = dump()["targets"];
        if (!all.contains(name)) {
            ADD_FAILURE() << "no target " << name;
            return {};
        }
        const nlohmann::json& box = all[name];
        return {box[0].get<float>(), box[1].get<float>(), box[2].get<float>(), box[3].get<float>()};
    }
    // A tap in the middle of a target, then time for what it started.
    void tap(const std::string& name, double settle = 0.3) {
        engine::Rect box = target(name);
        world_.tap({box.getMidX(), box.getMidY()});
        world_.seconds(settle);
    }
    void tapCell(int cell) { tap("daily.cell." + std::to_string(cell)); }
    void tapAt(engine::Vec2 point) {
        world_.tap(point);
        world_.seconds(0.3);
    }

    // The cells' texts and opacities, in cell order.
    static std::vector<std::string> texts(const nlohmann::json& daily) {
        std::vector<std::string> out;
        for (const auto& cell : daily["cells"])
            out.push_back(cell["text"].get<std::string>());
        return out;
    }
    static std::vector<int> opacities(const nlohmann::json& daily) {
        std::vector<int> out;
        for (const auto& cell : daily["cells"])
            out.push_back(cell["opacity"].get<int>());
        return out;
    }

    // Stores a completed challenge in the save file, as a win does.
    static void complete(int index, int score, int moves, int seconds) {
        DailyChallengeManager::setCompletedChallenge(index, score, moves, seconds, false);
    }

private:
    static testing_support::WorldOptions options(const std::string& today, const Screen& screen,
                                                 bool drawPixels) {
        testing_support::WorldOptions o;
        o.frame = screen.frame;
        o.platform = screen.platform;
        o.dpi = screen.dpi;
        o.today = today;
        o.drawPixels = drawPixels;
        return o;
    }

    testing_support::TestWorld world_;
    plugins::RecordingAds* ads_ = nullptr;
    std::vector<nlohmann::json> events_;
};

} // namespace calendar_test
