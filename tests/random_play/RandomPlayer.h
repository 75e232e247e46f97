// A seeded random player: from what the dump shows it picks the next event (taps and drags on
// cards, piles and every touchable target, second fingers holding cards, stock taps, undo spam,
// rotations, background and foreground, waits; with simulated ads their close button, taps beside
// it and `ad-dismiss`; the leaderboards panel) and writes it as automation script lines, so that
// what it played can be replayed by `korvella --headless --script`.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"

#include <nlohmann/json.hpp>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace random_play {

// A device: its platform and density are fixed, its frame changes with rotations and window
// resizes. The screen class follows from all three.
struct DeviceProfile {
    const char* name;
    engine::TargetPlatform platform;
    const char* platformOption; // as --platform takes it
    float dpi;
    std::vector<engine::Size> frames; // the first is the start
};

// Devices between them reaching all four screen classes (one density reaches three at most).
const std::vector<DeviceProfile>& deviceProfiles();

// The plugin services a seed plays with.
enum class Services {
    kNone,              // no ads, recorded leaderboards: `korvella --headless` by default
    kSimulatedAds,      // `--ads simulated`: a placeholder banner, interstitials between games
    kAdsAndLocalBoards, // simulated ads, and the desktop program's local leaderboards panel
};
const char* servicesName(Services services);

class RandomPlayer {
public:
    RandomPlayer(uint32_t seed, const DeviceProfile& device, Services services = Services::kNone);

    // The script lines of the next event. Fingers may stay down across events (a card held while
    // another finger plays); `dump` is the state the event is chosen from, with the covers'
    // boxes under "overlay" (readOverlays in OverlayInvariants.h).
    std::vector<std::string> nextEvent(const nlohmann::json& dump);
    // Lines that lift every finger still down and bring the game back to the foreground.
    std::vector<std::string> finish();

private:
    static constexpr int kFingers = 3;

    double uniform(double lo, double hi);
    int pick(int count); // 0..count-1
    bool chance(double p);
    std::string waitFrames(int frames);
    int freeFinger() const;

    engine::Vec2 cardPoint(const nlohmann::json& dump);
    engine::Vec2 pilePoint(const nlohmann::json& dump);
    engine::Vec2 targetPoint(const nlohmann::json& dump, const std::string& name);
    engine::Vec2 anyPoint(const nlohmann::json& dump);
    engine::Vec2 somePoint(const nlohmann::json& dump);
    std::string someTarget(const nlohmann::json& dump);

    void down(std::vector<std::string>& lines, int finger, engine::Vec2 p);
    void move(std::vector<std::string>& lines, int finger, engine::Vec2 p);
    void up(std::vector<std::string>& lines, int finger, engine::Vec2 p);
    void tap(std::vector<std::string>& lines, engine::Vec2 p);
    void drag(std::vector<std::string>& lines, engine::Vec2 from, engine::Vec2 to);
    void rotate(std::vector<std::string>& lines);
    // What a player does while an interstitial or the leaderboards panel covers the board; false
    // when this event is one of the ordinary ones instead.
    bool coveredEvent(std::vector<std::string>& lines, const nlohmann::json& dump);
    // Asks for a new game or opens the leaderboards through whatever screen is open.
    void screenRequest(std::vector<std::string>& lines, const nlohmann::json& dump);
    engine::Vec2 boxPoint(const nlohmann::json& box, double margin);

    std::mt19937 rng_;
    const DeviceProfile& device_;
    Services services_;
    std::array<bool, kFingers> down_{};
    std::array<engine::Vec2, kFingers> at_{};
    bool background_ = false;
};

} // namespace random_play
