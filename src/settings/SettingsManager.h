// The player's stored preferences, read and written through the engine's key-value settings.
#pragma once

#include "platform/engine/PlatformServices.h"

#include <string>

// Class-level functions only; every read goes to the store, so a change applies at once. Every
// setter of a preference logs its analytics event, also when the value does not change.
class SettingsManager final {
public:
    SettingsManager() = delete;

    // The stored keys, for code that reads the store whole (the automation dump, tests).
    static constexpr const char* kThreeCardModeKey = "threeCardModeEnabled";
    static constexpr const char* kSoundsKey = "soundsEnabled";
    static constexpr const char* kAutoCompleteKey = "autoCompleteEnabled";
    static constexpr const char* kDailyChallengeTotalScoreKey = "dailyChallengeTotalScore";
    static constexpr const char* kGamesCounterKey = "gamesCounter";
    static constexpr const char* kHighScoreKey = "KORVELLA_HIGHSCORE";
    static constexpr const char* kUserIdKey = "userId";

    // "threeCardModeEnabled", default false: the stock turns three cards instead of one.
    static bool getThreeCardMode();
    // Stores the draw mode and logs the change as an analytics event.
    static void setThreeCardMode(bool enabled);
    // "soundsEnabled", default true.
    static bool getSoundEnabled();
    // Stores the setting and logs the change as an analytics event.
    static void setSoundEnabled(bool enabled);
    // "autoCompleteEnabled", default true: the automatic finish may run.
    static bool getAutoCompleteEnabled();
    // Stores the setting and logs the change as an analytics event.
    static void setAutoCompleteEnabled(bool enabled);
    // "dailyChallengeTotalScore", default 0: the points earned in daily challenges.
    static int getTotalDailyChallengeScore();
    // Stores the total; no event.
    static void setTotalDailyChallengeScore(int score);

    // Opens a mail to the support address of the build settings, its body naming the platform
    // and the versions, then logs the event. Nothing opens when the build has no address.
    static void openContact();

    // The pieces of the contact mail, for tests. The body is already in its link form: the fixed
    // texts exactly as the mail has always been written (the platform's second space left as
    // it is), the two versions, which come from outside the game, percent-encoded so that no value
    // can add a recipient, a header or a field. The link percent-encodes the address likewise.
    static std::string contactMailBody(const std::string& platformVersion,
                                       const std::string& appVersion);
    static std::string contactMailUrl(const std::string& address, const std::string& body);
};
