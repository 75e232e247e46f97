// The player's stored preferences, read and written through the engine's key-value settings.
#pragma once

// Class-level functions only; every read goes to the store, so a change applies at once.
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
    // "autoCompleteEnabled", default true: the automatic finish may run.
    static bool getAutoCompleteEnabled();
    // Stores the setting and logs the change as an analytics event.
    static void setAutoCompleteEnabled(bool enabled);
};
