// Build settings file loading and lookup.
#include "platform/plugins/BuildSettings.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

namespace plugins {

namespace {

// Reads a JSON file of strings into a flat map of dotted keys and answers lookups from that map.
// getInstance loads the shipped asset on first use, and a later load replaces everything,
// including the error text and the record of keys already reported. A failed load leaves an error
// and an empty map, so lookups then return an empty string and log.
constexpr const char* kAssetName = "res/build-settings.json";

// Flattens nested objects into dotted keys; false with `error` set on a non-string leaf.
bool flatten(const nlohmann::json& object, const std::string& prefix,
             std::map<std::string, std::string>& out, std::string& error) {
    // {"adUnits": {"phone": "x"}} is stored as "adUnits.phone" -> "x". Entries stored before a bad
    // leaf stay in `out`, so the caller must discard them.
    for (const auto& [key, value] : object.items()) {
        const std::string dotted = prefix.empty() ? key : prefix + "." + key;
        if (value.is_object()) {
            if (!flatten(value, dotted, out, error)) return false;
            continue;
        }
        if (!value.is_string()) {
            error = "value of '" + dotted + "' is not a string";
            return false;
        }
        out[dotted] = value.get<std::string>();
    }
    return true;
}

} // namespace

BuildSettings* BuildSettings::getInstance() {
    static BuildSettings instance;
    // The second static runs the load once; a failed load is not retried by later calls.
    static const bool loaded = instance.loadShipped();
    (void)loaded;
    return &instance;
}

bool BuildSettings::loadShipped() {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kAssetName);
    if (!path.empty()) return load(path);
    loadError_ = std::string("build settings file ") + kAssetName + " not found";
    engine::log("%s", loadError_.c_str());
    return false;
}

bool BuildSettings::load(const std::string& path) {
    values_.clear();
    reportedMissing_.clear();
    loadError_.clear();
    path_ = path;

    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        loadError_ = "build settings file " + path + " not found";
    } else {
        std::string problem;
        const nlohmann::json doc =
            engine::JsonReader::parse(files->getStringFromFile(path), problem);
        // A discarded document comes with its problem already named.
        if (!doc.is_discarded() && !doc.is_object())
            problem = "not a JSON object";
        else if (!doc.is_discarded())
            flatten(doc, "", values_, problem);
        if (!problem.empty()) loadError_ = "build settings file " + path + ": " + problem;
    }
    // flatten may have stored some values before it failed, so they are dropped to keep a failed
    // load empty.
    if (loadError_.empty()) return true;
    values_.clear();
    engine::log("%s", loadError_.c_str());
    return false;
}

std::string BuildSettings::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) return it->second;
    // insert reports true just for a key not yet in the set, which limits the log to one line per
    // key until the next load.
    if (reportedMissing_.insert(key).second) {
        engine::log("build setting '%s' is missing from %s", key.c_str(),
                    path_.empty() ? kAssetName : path_.c_str());
    }
    return "";
}

} // namespace plugins
