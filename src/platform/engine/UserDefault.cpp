// Stored settings: JSON file load with damage handling, typed reads and atomic saves.
#include "platform/engine/UserDefault.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Keeps the settings in memory as typed values and writes the whole file again after each change.
// Every read and write first goes through ensureLoaded, which loads the file on first use and
// again when the writable path changes. A damaged file is moved aside and defaults take over; if
// it cannot be moved, saving is blocked for as long as that load stands. dirty_ marks changes that
// have not reached the disk, so that a failed save is tried again by the next store or flush.
constexpr const char* kFileName = "settings.json";

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::ensureLoaded() {
    const std::string path = getFilePath();
    // Comparing paths, not a loaded flag, makes the settings follow a change of the writable
    // folder.
    if (path == loadedFrom_) return;
    load(path);
}

void UserDefault::reload() {
    // Reads the file even when the path is unchanged; values that could not be saved are lost.
    load(getFilePath());
}

const std::string& UserDefault::getLoadProblem() {
    ensureLoaded();
    return loadProblem_;
}

void UserDefault::load(const std::string& path) {
    values_.clear();
    loadProblem_.clear();
    dirty_ = false;
    keepDamaged_ = false;
    // Set before the file is examined, so that a missing or damaged file counts as loaded and is
    // not examined again on every read.
    loadedFrom_ = path;

    FileUtils* files = FileUtils::getInstance();
    // No file is the normal first start: the values stay empty and no problem is reported.
    if (!files->isFileExist(path)) return;
    const std::string text = files->getStringFromFile(path);
    if (text.empty()) {
        setDamaged(path, "the file is empty or unreadable");
        return;
    }
    std::string problem;
    const nlohmann::json doc = JsonReader::parse(text, problem);
    if (doc.is_discarded()) {
        setDamaged(path, "the file is " + problem);
        return;
    }
    if (!doc.is_object()) {
        setDamaged(path, "the file does not hold a JSON object");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_boolean()) {
            values_[key] = value.get<bool>();
        } else if (value.is_number_integer()) {
            values_[key] = value.get<int64_t>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            // Fractions, arrays, objects and nulls have no typed getter. Their JSON text is kept
            // so that save can write them back instead of dropping them.
            values_[key] = OpaqueJson{value.dump()};
        }
    }
}

void UserDefault::setDamaged(const std::string& path, const std::string& problem) {
    std::string aside;
    if (FileUtils::getInstance()->setAside(path, aside)) {
        loadProblem_ = "settings file " + path + " is damaged (" + problem + "); moved it to " +
                       aside + " and started with default settings";
    } else {
        // Saving now would write over the file, and whatever it still holds would be lost.
        keepDamaged_ = true;
        loadProblem_ = "settings file " + path + " is damaged (" + problem +
                       ") and could not be moved aside; started with default settings, which are "
                       "not saved over it";
    }
    log("%s", loadProblem_.c_str());
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A stored boolean reads as 1 or 0, and getBoolForKey does the reverse with integers, so a
    // setting may change between the two types.
    if (const auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    const auto* i = std::get_if<int64_t>(&it->second);
    if (i == nullptr) return defaultValue;
    // Values are stored in 64 bits; 3000000000 does not fit a 32-bit int and gives the default
    // instead of a wrapped negative number.
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*i);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* b = std::get_if<bool>(&it->second)) return *b;
    if (const auto* i = std::get_if<int64_t>(&it->second)) return *i != 0;
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    // The cast selects the int64_t alternative of Value, the one the getters and save look for.
    store(key, static_cast<int64_t>(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, value);
}

void UserDefault::store(const std::string& key, Value value) {
    ensureLoaded();
    auto it = values_.find(key);
    // An unchanged value costs no disk write, unless an earlier save failed: then even the same
    // value goes on to save and retries it.
    if (it != values_.end() && it->second == value && !dirty_) return;
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
    save();
}

void UserDefault::flush() {
    ensureLoaded();
    if (dirty_) save();
}

void UserDefault::save() {
    // dirty_ stays set here, so each later change or flush comes back to this message until a
    // reload finds the file usable or gone.
    if (keepDamaged_) {
        log("settings not saved to %s: the damaged file there could not be moved aside",
            loadedFrom_.c_str());
        return;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int64_t>(&value)) {
            doc[key] = *i;
        } else if (const auto* b = std::get_if<bool>(&value)) {
            doc[key] = *b;
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            doc[key] = *s;
        } else if (const auto* o = std::get_if<OpaqueJson>(&value)) {
            // With exceptions turned off, a failed parse would yield a discarded value; the text
            // came from dump, so it parses back to the same value.
            doc[key] = nlohmann::json::parse(o->text, nullptr, false);
        }
    }
    // The replace handler puts a substitute character where a string holds invalid UTF-8. The
    // default handler would throw, and one bad string would stop all settings from being saved.
    if (!FileUtils::getInstance()->writeStringToFile(
            doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
            loadedFrom_)) {
        log("settings not saved to %s; will retry on the next change or flush",
            loadedFrom_.c_str());
        return;
    }
    // Cleared only after the write succeeded, which is what lets flush skip a file that is up to
    // date.
    dirty_ = false;
}

} // namespace engine
