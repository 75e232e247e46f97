// Desktop analytics: JSON-lines file in the writable directory.
#include "platform/plugins/DesktopAnalytics.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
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

namespace {

// Opens the file for appending. A path that exists but takes no lines (a directory, a file that
// cannot be opened) is set aside and a fresh file started in its place. -1 when nothing can be
// opened; the queue then waits for the next dispatch.
int openForAppend(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
        const std::string problem = fd >= 0 ? "not a regular file" : std::strerror(errno);
        if (fd >= 0) ::close(fd);
        struct stat there {};
        std::string aside;
        if (attempt == 1 || ::lstat(path.c_str(), &there) != 0 ||
            !engine::FileUtils::getInstance()->setAside(path, aside)) {
            engine::log("analytics not written to %s: %s", path.c_str(), problem.c_str());
            return -1;
        }
        engine::log("analytics file %s is damaged (%s); moved it to %s and started a new one",
                    path.c_str(), problem.c_str(), aside.c_str());
    }
    return -1;
}

// True when the file is empty or its last byte ends a line; a line cut short (a process killed
// while writing, a damaged file) is false, so the next event starts a line of its own.
bool endsAtLineStart(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
    char last = 0;
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last == '\n';
}

} // namespace

void DesktopAnalytics::dispatchNow() {
    if (queued_.empty()) return;
    const std::string path = getFilePath();
    const int fd = openForAppend(path);
    if (fd < 0) return;
    const std::string lead = endsAtLineStart(fd) ? "" : "\n";
    std::string text = lead;
    for (const auto& line : queued_)
        text += line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    // Every line is in the file even when the sync fails: sending them again would double them.
    if (written == text.size() && ::fsync(fd) != 0)
        engine::log("analytics written to %s but not synced: %s", path.c_str(),
                    std::strerror(errno));
    ::close(fd);
    if (written == text.size()) {
        queued_.clear();
        return;
    }
    // Lines that went out whole leave the queue; the rest wait for the next dispatch.
    size_t end = lead.size();
    size_t sent = 0;
    while (sent < queued_.size() && end + queued_[sent].size() + 1 <= written)
        end += queued_[sent++].size() + 1;
    queued_.erase(queued_.begin(), queued_.begin() + long(sent));
    engine::log("analytics not fully written to %s: %zu events wait for the next dispatch",
                path.c_str(), queued_.size());
}

} // namespace plugins
