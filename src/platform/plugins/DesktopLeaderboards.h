// Desktop leaderboards: the best submission per board, kept in "leaderboards.json" in the
// writable directory and shown in a system message box.
#pragma once

#include "platform/plugins/CallbackQueue.h"
#include "platform/plugins/LeaderboardService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace plugins {

// Local boards need no account, so the player counts as signed in from the start.
class DesktopLeaderboards final : public LeaderboardService {
public:
    void init() override;
    void setListener(LeaderboardListener* listener) override { listener_ = listener; }
    bool isSignedIn() override { return true; }
    void signIn() override;
    // Keeps the score when it beats the board's best (or the board has none) and saves at once.
    void submitScore(const std::string& name, int64_t score) override;
    void showLeaderboard(const std::string& name) override;
    void showAllLeaderboards() override;
    void update(float dt) override;

    // Shows a board's text (title, lines) on the game's own screen; without one, the boards
    // are shown in a system message box.
    using Presenter = std::function<void(const std::string& title, const std::string& text)>;
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    std::optional<int64_t> getBest(const std::string& name);
    std::string getFilePath() const;

private:
    void ensureLoaded();
    void save();
    std::string describe(const std::string& name) const;
    void present(const std::string& text);

    std::map<std::string, int64_t> best_;
    std::string loadedFrom_;
    CallbackQueue callbacks_;
    LeaderboardListener* listener_ = nullptr;
    Presenter presenter_;
};

} // namespace plugins
