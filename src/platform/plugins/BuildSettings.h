// Identifiers fixed at build time (web hosts, links, support address, ad units, plugin keys,
// leaderboard ids), read from one JSON file instead of living in code.
#pragma once

#include <map>
#include <set>
#include <string>

namespace plugins {

// The file is a JSON object of strings, with nested objects for the groups "adUnits",
// "pluginKeys" and "leaderboards"; keys are addressed with dots ("adUnits.phone"). A getter of a
// key that is missing returns "" and logs, once per key, which key the file lacks.
class BuildSettings final {
public:
    // The shipped settings, loaded on first use from the asset "res/build-settings.json".
    static BuildSettings* getInstance();

    // Replaces the content with the file at `path`; false (and empty content) when it is missing,
    // not JSON, or holds a value that is neither a string nor an object of them.
    bool load(const std::string& path);
    const std::string& getLoadError() const { return loadError_; }
    const std::string& getPath() const { return path_; }

    std::string getWebPageHost() const { return getString("webPageHost"); }
    std::string getSharePictureHost() const { return getString("sharePictureHost"); }
    std::string getTermsUrl() const { return getString("termsUrl"); }
    std::string getPrivacyUrl() const { return getString("privacyUrl"); }
    std::string getSupportMailAddress() const { return getString("supportMailAddress"); }
    std::string getAnalyticsTrackingId() const { return getString("analyticsTrackingId"); }
    // unitName: "phone", "tablet", "interstitial".
    std::string getAdUnitId(const std::string& unitName) const {
        return getString("adUnits." + unitName);
    }
    // plugin: "ads", "analytics", "share", "leaderboards".
    std::string getPluginKey(const std::string& plugin) const {
        return getString("pluginKeys." + plugin);
    }
    // The service's id behind a leaderboard name such as "korvella_regular_best_score".
    std::string getLeaderboardId(const std::string& name) const {
        return getString("leaderboards." + name);
    }

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string getString(const std::string& key) const;

private:
    BuildSettings() = default;
    bool loadShipped();

    std::map<std::string, std::string> values_; // dotted key -> value
    std::string path_;
    std::string loadError_;
    mutable std::set<std::string> reportedMissing_;
};

} // namespace plugins
