// What must hold across script lines about the covers over the board and the banner under it: a
// touch that begins under an interstitial or the leaderboards panel changes nothing beneath; an
// interstitial comes only when the player asks for a game, holds that game back uncounted, and its
// dismissal deals exactly that game; the banner is never shown under the menu, the calendar, the
// win screen or an interstitial; the panel lies on the visible area.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>

namespace random_play {

// The covers as they are now, for the dump's "overlay" key: "interstitialShown" and "bannerDrawn"
// (what the simulated service shows), "adClose" (the interstitial's close button box, while one
// shows), "panel" (the leaderboards panel's box, while it is open), "pendingDeal" (the deal of the
// game held behind an interstitial).
nlohmann::json readOverlays();

class OverlayInvariants {
public:
    // Checks the line just run against the dumps before and after it (each with "overlay");
    // returns "" when all holds, else one line naming what broke.
    std::string afterLine(const std::string& line, const nlohmann::json& before,
                          const nlohmann::json& after);

    // What was seen, for the run's summary.
    struct Counts {
        int interstitials = 0;  // shown
        int dismissals = 0;     // followed by the game asked for:
        int sameDeals = 0;      //   of those, the same deal again
        int challenges = 0;     //   and a daily challenge
        int coveredTouches = 0; // touch lines of fingers that went down under a cover
        int panels = 0;         // leaderboards panels opened
        int panelsFromWin = 0;  // of those, from the win screen
        int panelsTurned = 0;   // resize lines while a panel was open
    };
    const Counts& counts() const { return counts_; }

private:
    // The game asked for while an interstitial holds it back, and the game it replaces.
    struct Request {
        int index = 0;
        std::string deal;
        std::string dealStringBefore;
        int gamesCounter = 0;
    };

    std::string checkCoveredTouch(const std::string& verb, const nlohmann::json& before,
                                  const nlohmann::json& after) const;
    std::string checkInterstitial(const std::string& verb, const nlohmann::json& before,
                                  const nlohmann::json& after);
    static std::string checkBanner(const nlohmann::json& after);
    static std::string checkPanel(const nlohmann::json& after);

    std::set<int> coveredFingers_;
    std::optional<Request> waiting_;
    Counts counts_;
};

} // namespace random_play
