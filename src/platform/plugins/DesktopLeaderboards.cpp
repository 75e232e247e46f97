// Desktop leaderboards: load, keep the best, save atomically, show as a message box.
#include "platform/plugins/DesktopLeaderboards.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlatformServices.h"
#include "platform/plugins/LeaderboardListener.h"

#include <array>
#include <nlohmann/json.hpp>

namespace plugins {

namespace {

// Keeps the highest score of each board in a map that mirrors a JSON file, and turns it into text
// for display. Entry points that read or change scores call ensureLoaded first; save and describe
// rely on that and do not load anything themselves. Listener calls are queued and run from update,
// so a caller never gets its callback from inside its own call.
struct BoardTitle {
    const char* name;
    const char* title;
};

constexpr std::array<BoardTitle, 3> kBoards{{
    {"korvella_regular_best_score", "Best score, draw one"},
    {"korvella_regular_best_score_3carddraw", "Best score, draw three"},
    {"korvella_dailychallenge_numbercompleted", "Daily challenge points"},
}};

constexpr const char* kDialogTitle = "Leaderboards";

} // namespace

std::string DesktopLeaderboards::getFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "leaderboards.json";
}

void DesktopLeaderboards::init() {
    ensureLoaded();
}

void DesktopLeaderboards::ensureLoaded() {
    const std::string path = getFilePath();
    // loadedFrom_ starts empty, so the first call loads; later calls return here unless the
    // writable directory has changed, in which case the scores of the new location are read. It is
    // set before reading, so a missing or damaged file is not tried again on each call.
    if (path == loadedFrom_) return;
    loadedFrom_ = path;
    best_.clear();

    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    std::string problem;
    const nlohmann::json doc = engine::JsonReader::parse(files->getStringFromFile(path), problem);
    if (!doc.is_object()) {
        if (problem.empty()) problem = "not a JSON object";
        // Set aside, so that the next save does not write over the scores it may still hold.
        std::string aside;
        if (files->setAside(path, aside))
            engine::log(
                "leaderboards file %s is damaged (%s); moved it to %s and started with no scores",
                path.c_str(), problem.c_str(), aside.c_str());
        else
            engine::log("leaderboards file %s is damaged (%s) and could not be moved aside; "
                        "started with no scores",
                        path.c_str(), problem.c_str());
        return;
    }
    for (const auto& [name, value] : doc.items()) {
        // A value that is not an integer, such as 12.5, is skipped, and that board counts as
        // having no score.
        if (value.is_number_integer()) best_[name] = value.get<int64_t>();
    }
}

void DesktopLeaderboards::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, score] : best_)
        doc[name] = score;
    // Writes the whole map back to the path it was loaded from. The replace handler substitutes
    // invalid UTF-8 in a board name, where the default handler would throw.
    engine::FileUtils::getInstance()->writeStringToFile(
        doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", loadedFrom_);
}

void DesktopLeaderboards::signIn() {
    // listener_ is read when the callback runs, so a listener changed or cleared after this call
    // is respected.
    callbacks_.post([this] {
        if (listener_ != nullptr) listener_->onConnectionStatusChanged(true);
    });
}

void DesktopLeaderboards::submitScore(const std::string& name, int64_t score) {
    ensureLoaded();
    const auto it = best_.find(name);
    // With a best of 500, submitting 500 writes nothing and 620 is saved. The first score of a
    // board is kept even when it is zero or negative.
    if (it == best_.end() || score > it->second) {
        best_[name] = score;
        save();
    }
    // Queued for every submission, also one that did not beat the best, and carries the submitted
    // score rather than the best one.
    callbacks_.post([this, name, score] {
        if (listener_ != nullptr) listener_->onScoreSubmitted(name, score);
    });
}

std::optional<int64_t> DesktopLeaderboards::getBest(const std::string& name) {
    ensureLoaded();
    const auto it = best_.find(name);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

std::string DesktopLeaderboards::describe(const std::string& name) const {
    // A name without an entry in kBoards serves as its own title.
    std::string title = name;
    for (const auto& board : kBoards) {
        if (name == board.name) title = board.title;
    }
    const auto it = best_.find(name);
    return title + ": " +
           (it == best_.end() ? std::string("no score yet") : std::to_string(it->second));
}

void DesktopLeaderboards::present(const std::string& text) {
    if (presenter_)
        presenter_(kDialogTitle, text);
    else
        engine::PlatformServices::get()->messageBox(text, kDialogTitle);
}

void DesktopLeaderboards::showLeaderboard(const std::string& name) {
    ensureLoaded();
    present(describe(name));
}

void DesktopLeaderboards::showAllLeaderboards() {
    ensureLoaded();
    std::string text;
    for (const auto& board : kBoards) {
        if (!text.empty()) text += "\n";
        text += describe(board.name);
    }
    // Boards with a score but no entry in kBoards follow the listed ones, in name order because
    // best_ is a sorted map.
    for (const auto& [name, score] : best_) {
        bool known = false;
        for (const auto& board : kBoards)
            known = known || name == board.name;
        if (!known) text += "\n" + describe(name);
    }
    present(text);
}

void DesktopLeaderboards::update(float dt) {
    (void)dt;
    callbacks_.run();
}

} // namespace plugins
