// The covers' invariants, read from the dumps around each script line.
#include "random_play/OverlayInvariants.h"

#include "game/AdMobManager.h"
#include "game/GameType.h"
#include "game/MyAdMobListener.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/SimulatedAds.h"
#include "rules/DealString.h"
#include "screens/AdPlaceholders.h"
#include "screens/LeaderboardScreen.h"

#include <sstream>

namespace random_play {

namespace {

// Compares the dumps taken before and after a script line to prove that a cover, an interstitial
// or the leaderboards panel, keeps touches from the game beneath. readOverlays gathers live facts,
// which the checks read under the dump's "overlay" key. afterLine runs the checks in turn and
// returns the first problem as text. Two things last from line to line: the fingers that went down
// under a cover, and the game request waiting behind an interstitial. Lines must therefore be
// passed in the order they were played.
nlohmann::json box(const engine::Rect& r) {
    return nlohmann::json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

// What the game shows and keeps: every pile with its sprites' places, the counters, the screens
// (the leaderboards panel apart), the stored settings and the calendar and win screen contents.
constexpr const char* kGameKeys[] = {
    "stock",      "waste",    "discarded", "columns",  "foundations", "steps",
    "score",      "time",     "phase",     "gameType", "timeRunning", "challengeIndex",
    "dealString", "settings", "hud",       "daily",    "win"};
// A narrower set than kGameKeys, for the moment an interstitial arrives. The clock, phase, screens
// and settings are left out, and the games counter is compared on its own.
constexpr const char* kTableKeys[] = {"stock",       "waste", "discarded", "columns",
                                      "foundations", "steps", "score"};
// Effects no touch under a cover may have (a sound is allowed: the panel clicks as it closes).
constexpr const char* kEffectKeys[] = {"events", "urls", "messageBoxes", "leaderboard", "shares"};

// A missing key yields a shared null value, so a key absent from both dumps compares equal and one
// absent from a single dump counts as a change, unless the other holds null. The reference points
// into the dump and lives no longer than it.
const nlohmann::json& field(const nlohmann::json& dump, const char* key) {
    static const nlohmann::json missing;
    const auto it = dump.find(key);
    return it == dump.end() ? missing : *it;
}

// Works on a copy, so the dump keeps its entry. The panel's own flag is dropped because a touch
// may rightly close the panel.
nlohmann::json screensBeneath(const nlohmann::json& dump) {
    nlohmann::json screens = field(dump, "screens");
    if (screens.is_object()) screens.erase("leaderboard");
    return screens;
}

int gamesCounter(const nlohmann::json& dump) {
    return dump["settings"]["gamesCounter"].get<int>();
}

struct Line {
    std::string verb;
    int finger = 0;
};

// "up 10 20 1" gives the verb "up" and finger 1. A line without a finger number leaves the finger
// at 0, and the coordinates are read only to reach that number.
Line parse(const std::string& line) {
    std::istringstream in(line);
    Line parsed;
    double x = 0, y = 0;
    in >> parsed.verb >> x >> y >> parsed.finger;
    return parsed;
}

// "tap" is not among these, so it takes no part in the tracking of covered fingers.
bool isTouch(const std::string& verb) {
    return verb == "down" || verb == "move" || verb == "up";
}

} // namespace

// Keys for things that are not there are left out rather than set to null: "panel", "adClose" and
// "pendingDeal" may be missing, so readers must test for them or give a default. The two flags are
// always set.
nlohmann::json readOverlays() {
    nlohmann::json overlay = nlohmann::json::object();
    auto* ads =
        dynamic_cast<plugins::SimulatedAds*>(plugins::PluginRegistry::getInstance()->getAds());
    AdMobManager* manager = AdMobManager::getInstance();
    // The cast gives null when the ads service is not the simulated one, and both flags are then
    // false.
    overlay["interstitialShown"] = ads != nullptr && ads->isInterstitialShowing();
    overlay["bannerDrawn"] = ads != nullptr && ads->isBannerShowing(manager->getBannerAdUnitId());
    if (manager->getListener()) overlay["pendingDeal"] = manager->getListener()->pendingDeal;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (auto* placeholders =
                dynamic_cast<AdPlaceholders*>(scene->getChildByName(AdPlaceholders::kName))) {
            const engine::Rect close = placeholders->getCloseButtonBox();
            // A close button without width is treated as not there.
            if (close.size.width > 0) overlay["adClose"] = box(close);
        }
    if (const LeaderboardScreen* panel = LeaderboardScreen::getShown())
        overlay["panel"] = box(panel->getPanelBox());
    return overlay;
}

// Tracks covered fingers and counts panels, then checks the interstitial, the banner and the
// panel. A problem with a covered touch returns early, so on that line the interstitial's state is
// not brought up to date.
std::string OverlayInvariants::afterLine(const std::string& text, const nlohmann::json& before,
                                         const nlohmann::json& after) {
    const Line line = parse(text);
    // The cover is read from the dump before the line, since the touch itself may take the cover
    // away.
    const bool coveredBefore =
        before["ads"]["interstitial"].get<bool>() || before["screens"]["leaderboard"].get<bool>();
    // A finger that goes down under a cover stays covered until its "up", even if the cover closes
    // in between. A finger that was already down when the cover came is not in the set, so its
    // moves are not judged.
    if (line.verb == "down" && coveredBefore) coveredFingers_.insert(line.finger);
    if (isTouch(line.verb) && coveredFingers_.count(line.finger)) {
        ++counts_.coveredTouches;
        // The finger is released before the check, so a reported problem does not leave it marked
        // for its next touch.
        if (line.verb == "up") coveredFingers_.erase(line.finger);
        if (std::string problem = checkCoveredTouch(line.verb, before, after); !problem.empty())
            return problem;
    }
    if (after["screens"]["leaderboard"].get<bool>()) {
        // A panel is counted once, on the line that opens it. A resize counts only if the panel
        // was open before and still is.
        if (!before["screens"]["leaderboard"].get<bool>()) {
            ++counts_.panels;
            if (before["screens"]["win"].get<bool>()) ++counts_.panelsFromWin;
        } else if (line.verb == "resize") {
            ++counts_.panelsTurned;
        }
    }
    if (std::string problem = checkInterstitial(line.verb, before, after); !problem.empty())
        return problem;
    if (std::string problem = checkBanner(after); !problem.empty()) return problem;
    return checkPanel(after);
}

std::string OverlayInvariants::checkCoveredTouch(const std::string& verb,
                                                 const nlohmann::json& before,
                                                 const nlohmann::json& after) const {
    const std::string under =
        "a touch ('" + verb + "') under the " +
        (before["ads"]["interstitial"].get<bool>() ? "interstitial" : "leaderboards panel");
    // A touch line runs no frame, so nothing but the touch itself could have changed these.
    for (const char* key : kGameKeys)
        if (field(before, key) != field(after, key)) return under + " changed " + key;
    // Another screen opening or closing under the cover is a fault, while the panel's own closing
    // is not.
    if (screensBeneath(before) != screensBeneath(after)) return under + " changed the screens";
    if (before["ads"]["pendingIndex"] != after["ads"]["pendingIndex"])
        return under + " asked for a game";
    // Effects are read from the later dump alone, so its lists must hold just what this line
    // caused. Anything left from an earlier line would be blamed on this touch.
    for (const char* key : kEffectKeys)
        if (const nlohmann::json& effects = field(after, key);
            effects.is_array() && !effects.empty())
            return under + " reached something beneath: " + key + " " + effects.dump();
    return "";
}

// Follows one request through three stages: the interstitial's arrival stores it in waiting_, each
// covered line checks that nothing was dealt, and the dismissal compares the new game with it.
std::string OverlayInvariants::checkInterstitial(const std::string& verb,
                                                 const nlohmann::json& before,
                                                 const nlohmann::json& after) {
    const bool was = before["ads"]["interstitial"].get<bool>();
    const bool is = after["ads"]["interstitial"].get<bool>();
    if (!was && is) {
        ++counts_.interstitials;
        // Only a released button asks for a game.
        if (verb != "up" && verb != "tap")
            return "an interstitial came on a '" + verb + "' line, with no game asked for";
        for (const char* key : kTableKeys)
            if (field(before, key) != field(after, key))
                return "the game changed as the interstitial came (" + std::string(key) + ")";
        if (gamesCounter(before) != gamesCounter(after))
            return "the game held behind the interstitial was counted";
        // The old deal and the counter come from the dump before the arrival, to have something to
        // compare with after the dismissal. The pending deal falls back to empty text if there is
        // none.
        waiting_ = Request{after["ads"]["pendingIndex"].get<int>(),
                           after["overlay"].value("pendingDeal", std::string()),
                           before["dealString"].get<std::string>(), gamesCounter(before)};
        return "";
    }
    // Without a stored request, as when the first dump already shows an interstitial, there is
    // nothing to compare.
    if (!waiting_) return "";
    if (was && is) {
        if (after["ads"]["pendingIndex"].get<int>() != waiting_->index)
            return "a second game was asked for behind the interstitial";
        if (after["dealString"] != before["dealString"] ||
            after["gameType"] != before["gameType"] || gamesCounter(after) != gamesCounter(before))
            return "a game was dealt while the interstitial covers the board";
        return "";
    }
    // Only the step from shown to hidden goes on from here.
    if (!was || is) return "";
    // Dismissed: exactly the game asked for, dealt afresh, and no second interstitial with it.
    const Request request = *waiting_;
    waiting_.reset();
    ++counts_.dismissals;
    if (request.index == DealRequest::kSameDeal) ++counts_.sameDeals;
    if (request.index >= 0) ++counts_.challenges;
    const std::string dealt = after["dealString"].get<std::string>();
    const int gameType = after["gameType"].get<int>();
    std::ostringstream problem;
    if (request.index >= 0) {
        // The pending deal is read in layout order, turned into a stock and written back, which
        // gives it the form that dealString is compared in.
        const std::string expected = rules::DealString::fromStock(
            rules::DealString::toStock(request.deal, rules::DealString::Order::Layout));
        if (gameType != GameType::kDailyChallenge ||
            after["challengeIndex"].get<int>() != request.index || dealt != expected)
            problem << "after the interstitial daily challenge " << request.index
                    << " was asked for, but game type " << gameType << " challenge "
                    << after["challengeIndex"] << " was dealt";
    } else if (gameType != GameType::kRegular) {
        problem << "after the interstitial a regular game was asked for, but game type " << gameType
                << " was dealt";
    } else if (request.index == DealRequest::kRandomDeal && dealt == request.dealStringBefore) {
        // A new deal must differ from the one on the board before the interstitial, and a repeat
        // must equal it. Being one chain, the first mismatch is the one reported, and moves, score
        // and counter are compared for regular games only.
        problem << "after the interstitial a new deal was asked for, but the old one was dealt";
    } else if (request.index == DealRequest::kSameDeal && dealt != request.dealStringBefore) {
        problem << "after the interstitial the same deal was asked for, but another was dealt";
    } else if (after["steps"].get<int>() != 0 || after["score"].get<int>() != 0) {
        problem << "the game dealt after the interstitial starts with " << after["steps"]
                << " moves and score " << after["score"];
    } else if (gamesCounter(after) != request.gamesCounter) {
        // The counter must still have its value from before the interstitial, so with 5 games
        // counted at the request, 5 is expected here and 6 is reported.
        problem << "the games counter went from " << request.gamesCounter << " to "
                << gamesCounter(after) << " for a game that waited behind an interstitial";
    }
    // An untouched stream gives an empty string, which means that all holds.
    return problem.str();
}

// With no cover there is no rule to check. The leaderboards panel is not a cover here, so a banner
// beside it passes.
std::string OverlayInvariants::checkBanner(const nlohmann::json& after) {
    std::string cover;
    for (const char* screen : {"settings", "privacy", "daily", "win"})
        if (after["screens"][screen].get<bool>()) cover = std::string("the ") + screen + " screen";
    const bool interstitial = after["ads"]["interstitial"].get<bool>();
    // A screen gives its name to the message before an interstitial does.
    if (cover.empty() && interstitial) cover = "an interstitial";
    if (cover.empty()) return "";
    if (after["ads"]["banner"] == "shown") return "the banner is shown under " + cover;
    // The interstitial draws over a banner the service still shows; the screens do not.
    if (!interstitial && after["overlay"]["bannerDrawn"].get<bool>())
        return "the simulated banner is on screen under " + cover;
    return "";
}

std::string OverlayInvariants::checkPanel(const nlohmann::json& after) {
    const nlohmann::json& overlay = after["overlay"];
    // The key is there only while the panel is shown.
    if (!overlay.contains("panel")) return "";
    const nlohmann::json& panel = overlay["panel"];
    const float x = panel[0].get<float>(), y = panel[1].get<float>(), w = panel[2].get<float>(),
                h = panel[3].get<float>();
    const float visibleW = after["visible"]["w"].get<float>(),
                visibleH = after["visible"]["h"].get<float>();
    // Half a point allows for rounding: in a visible width of 320, a right edge at 320.4 passes
    // and one at 320.6 does not. A panel with no width or height fails wherever it stands.
    constexpr float kSlack = 0.5f;
    if (w <= 0 || h <= 0 || x < -kSlack || y < -kSlack || x + w > visibleW + kSlack ||
        y + h > visibleH + kSlack)
        return "the leaderboards panel " + panel.dump() + " is not inside the visible area " +
               after["visible"].dump();
    return "";
}

} // namespace random_play
