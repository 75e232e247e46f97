// A fresh headless world for one test: temporary writable directory, the built assets, a fixed
// seed, a headless host on a chosen screen, and the game's application object or a bare scene.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"
#include "platform/headless/HeadlessHost.h"

#include <memory>
#include <optional>
#include <string>

namespace testing_support {

struct WorldOptions {
    engine::Size frame{750, 1334};
    float dpi = 326;
    engine::TargetPlatform platform = engine::TargetPlatform::IPhone;
    bool drawPixels = false;
    bool launchGame = true; // false: a bare application showing an empty scene
    uint32_t seed = 1234;
    // The local date the calendar takes for today ("YYYY-MM-DD").
    std::string today = "2024-03-15";
    // The desktop analytics file service instead of the recording double (its events then go to
    // the data folder's analytics.jsonl, not to the effect log).
    bool desktopAnalytics = false;
    // The simulated ads service of `--ads simulated` instead of none (its placeholders are added
    // to the scene at launch).
    bool simulatedAds = false;
    // The local leaderboards of the desktop program (kept in the data folder, shown on the game's
    // own panel) instead of the recording double.
    bool localLeaderboards = false;
    // When set, written as the stored settings file before the game starts.
    std::optional<std::string> settingsFile = std::nullopt;
};

class TestWorld {
public:
    explicit TestWorld(const WorldOptions& options = {});
    ~TestWorld();

    engine::HeadlessHost& host() { return *host_; }
    const std::string& dataDir() const { return dataDir_; }

    // Clock, in frames of 1/60 s.
    void frames(int count);
    void seconds(double s) { host_->advance(s); }

    // Taps and drags in design points.
    void tap(engine::Vec2 p);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.2);

private:
    std::string dataDir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
};

} // namespace testing_support
