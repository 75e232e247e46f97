// Every outward effect of a headless run (analytics, sounds, URLs, message boxes, leaderboard
// submissions, shares), collected until the next drain.
#pragma once

#include "platform/plugins/ShareRecord.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class EffectLog final {
public:
    struct AnalyticsEvent {
        std::string category;
        std::string action;
        std::string label;
        int value = 0;
    };
    struct MessageBoxRecord {
        std::string text;
        std::string title;
    };
    struct LeaderboardSubmission {
        std::string board;
        int64_t score = 0;
    };
    struct Effects {
        std::vector<AnalyticsEvent> events;
        std::vector<std::string> sounds; // file names as the game gave them
        std::vector<std::string> urls;
        std::vector<MessageBoxRecord> messageBoxes;
        std::vector<LeaderboardSubmission> leaderboard;
        std::vector<plugins::ShareRecord> shares;
    };

    static EffectLog* getInstance();

    void recordEvent(const std::string& category, const std::string& action,
                     const std::string& label, int value);
    void recordSound(const std::string& file) { effects_.sounds.push_back(file); }
    void recordUrl(const std::string& url) { effects_.urls.push_back(url); }
    void recordMessageBox(const std::string& text, const std::string& title);
    void recordLeaderboard(const std::string& board, int64_t score);
    void recordShare(const plugins::ShareRecord& record) { effects_.shares.push_back(record); }

    // What was recorded since the last drain.
    const Effects& peek() const { return effects_; }
    // Returns what was recorded since the last drain and starts afresh.
    Effects drain();

    // The dump's keys: "events" ([category, action, label, value]), "sounds", "urls",
    // "messageBoxes" ([text, title]), "leaderboard" ([board, score]), "shares" (objects with
    // "kind", "link", "title", "text", "pictureAddress").
    static nlohmann::json toJson(const Effects& effects);

private:
    EffectLog() = default;

    Effects effects_;
};

} // namespace engine
