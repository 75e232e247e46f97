// The player's stored settings: integers, booleans and strings by key, kept between runs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Process-wide key-value store persisted as a JSON object in getWritablePath() + "settings.json".
// Every set that changes a value rewrites the file atomically before it returns, so nothing is
// lost if the process dies afterwards. A damaged file is moved aside, reported, and the store
// starts empty (every key reads as its default); if it cannot be moved aside the store is not
// saved over it (until the next reload).
//
// Reading a key stored under another type: an integer reads as a boolean (non-zero is true) and a
// boolean as an integer (1 or 0); strings read only as strings; any other mismatch, and an integer
// outside the int range, yields the default.
class UserDefault final {
public:
    static UserDefault* getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the store if an earlier save failed; does nothing when the file is up to date.
    void flush();
    // Drops what is in memory and reads the file again. The store also reloads by itself when
    // the writable directory changes.
    void reload();

    // Why the last load fell back to defaults (file, problem, where it was moved); "" when fine.
    const std::string& getLoadProblem();
    std::string getFilePath() const;

private:
    // Values of a type the store does not use are kept as their JSON text and written back.
    struct OpaqueJson {
        std::string text;
        bool operator==(const OpaqueJson&) const = default;
    };
    using Value = std::variant<int64_t, bool, std::string, OpaqueJson>;

    UserDefault() = default;
    void ensureLoaded();
    void load(const std::string& path);
    void setDamaged(const std::string& path, const std::string& problem);
    void store(const std::string& key, Value value);
    void save();

    std::map<std::string, Value> values_;
    std::string loadedFrom_;
    std::string loadProblem_;
    bool dirty_ = false;
    // A damaged file that could not be moved aside is never written over.
    bool keepDamaged_ = false;
};

} // namespace engine
