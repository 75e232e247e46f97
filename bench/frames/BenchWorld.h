// A headless game for the benchmarks: the built assets, a fresh writable directory, a fixed seed
// and date, recording services, the counting renderer, on a phone or a tablet screen.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"
#include "platform/headless/HeadlessHost.h"
#include "support/Arrangement.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Card;
class GameBoard;
class GameManager;

namespace bench {

struct ScreenClass {
    const char* name;
    engine::Size frame;
    engine::TargetPlatform platform;
};

inline constexpr ScreenClass kPhone{"phone", {750, 1334}, engine::TargetPlatform::IPhone};
inline constexpr ScreenClass kTablet{"tablet", {1536, 2048}, engine::TargetPlatform::IPad};

using testing_support::Arrangement;

class BenchWorld {
public:
    explicit BenchWorld(const ScreenClass& screen, uint32_t seed = 7);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::HeadlessHost& host() { return *host_; }
    engine::Application& app() { return *app_; }
    GameManager* game() const;
    GameBoard* board() const;

    void seconds(double s) { host_->advance(s); }
    void tap(engine::Vec2 p, double settle = 0.4);
    // Drags from one design point to another over 0.2 s, then lets the cards settle.
    void drag(engine::Vec2 from, engine::Vec2 to, double settle = 0.4);
    // Deals the arrangement and lets the deal land.
    void deal(const Arrangement& arrangement);
    // One of the game's 52 cards by code ("TD"); null when there is no such card.
    Card* card(const std::string& code) const;
    // Cards on the foundations.
    size_t cardsHome() const;
    // Cards running an action (flying, turning).
    size_t cardsMoving() const;

private:
    std::string dataDir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
};

} // namespace bench
