// Desktop analytics: JSON-lines file in the writable directory.
#include "platform/plugins/DesktopAnalytics.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace plugins {

namespace {

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

} // namespace

std::string DesktopAnalytics::getFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "analytics.jsonl";
}

void DesktopAnalytics::dispatchPeriodically(int seconds) {
    interval_ = static_cast<float>(seconds);
    elapsed_ = 0.0f;
}

void DesktopAnalytics::logEvent(const std::string& category, const std::string& action,
                                const std::string& label, int value) {
    nlohmann::json line = {{"time", utcNow()},     {"trackingId", trackingId_},
                           {"userId", userId_},    {"advertisingTracking", advertisingTracking_},
                           {"category", category}, {"action", action},
                           {"label", label},       {"value", value}};
    if (queued_.size() >= kMaxQueued) queued_.erase(queued_.begin());
    queued_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopAnalytics::update(float dt) {
    if (interval_ <= 0.0f) return;
    elapsed_ += dt;
    if (elapsed_ < interval_) return;
    elapsed_ = 0.0f;
    dispatchNow();
}

void DesktopAnalytics::dispatchNow() {
    if (queued_.empty()) return;
    const std::string path = getFilePath();
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        engine::log("analytics not written to %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    std::string text;
    for (const auto& line : queued_)
        text += line + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        engine::log("analytics not fully written to %s", path.c_str());
        return;
    }
    queued_.clear();
}

} // namespace plugins
