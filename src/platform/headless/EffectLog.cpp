// Effect log singleton and its JSON form.
#include "platform/headless/EffectLog.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {

// Gathers effects into one process-wide record and turns such a record into JSON. Each list keeps
// its own call order, but the order between lists, say a sound and a URL, is lost. toJson reads
// only its argument, so it serves a drained record or peek's reference alike.
const char* shareKindName(plugins::ShareKind kind) {
    switch (kind) {
    case plugins::ShareKind::Link:
        return "link";
    }
    // Reached for a kind the switch does not list, so the dump still gets a string.
    return "link";
}

} // namespace

EffectLog* EffectLog::getInstance() {
    static EffectLog instance;
    return &instance;
}

void EffectLog::recordEvent(const std::string& category, const std::string& action,
                            const std::string& label, int value) {
    effects_.events.push_back({category, action, label, value});
}

void EffectLog::recordMessageBox(const std::string& text, const std::string& title) {
    effects_.messageBoxes.push_back({text, title});
}

void EffectLog::recordLeaderboard(const std::string& board, int64_t score) {
    effects_.leaderboard.push_back({board, score});
}

EffectLog::Effects EffectLog::drain() {
    // Leaves empty lists behind, so a second drain straight after returns nothing recorded.
    return std::exchange(effects_, Effects{});
}

nlohmann::json EffectLog::toJson(const Effects& effects) {
    // Lists with no entries come out as [] rather than null.
    nlohmann::json out = {{"events", nlohmann::json::array()},
                          {"sounds", effects.sounds},
                          {"urls", effects.urls},
                          {"messageBoxes", nlohmann::json::array()},
                          {"leaderboard", nlohmann::json::array()},
                          {"shares", nlohmann::json::array()}};
    for (const auto& e : effects.events) {
        out["events"].push_back({e.category, e.action, e.label, e.value});
    }
    // The target is an array, so {"Saved", "Game"} is appended as ["Saved", "Game"]; on an object
    // the library would take it as a key and value.
    for (const auto& box : effects.messageBoxes)
        out["messageBoxes"].push_back({box.text, box.title});
    for (const auto& s : effects.leaderboard)
        out["leaderboard"].push_back({s.board, s.score});
    for (const auto& share : effects.shares) {
        // Every inner pair starts with a string, so the library builds an object here.
        out["shares"].push_back({{"kind", shareKindName(share.kind)},
                                 {"link", share.link},
                                 {"title", share.title},
                                 {"text", share.text},
                                 {"pictureAddress", share.pictureAddress}});
    }
    return out;
}

} // namespace engine
