// Receives the social share service's callbacks: after a successful log-in it opens the share
// dialog with the current score, and it logs how a share ended.
#pragma once

#include "platform/plugins/LeaderboardListener.h"
#include "platform/plugins/ShareListener.h"
#include "platform/plugins/ShareRecord.h"

#include <functional>
#include <string>

class MyFacebookListener final : public plugins::ShareListener {
public:
    // Builds the link, title and picture of a score's record; the app passes the win screen's, so
    // both shares lead to the same page. The text of a share after a log-in is this listener's
    // own (kShareText); the win screen's own share, made when already logged in, keeps its text.
    using RecordMaker = std::function<plugins::ShareRecord(int score)>;
    explicit MyFacebookListener(RecordMaker makeRecord) : makeRecord(std::move(makeRecord)) {}

    // Success: the share dialog with the record of GameManager's current score. Failure: nothing.
    void onLoginResult(bool success, const std::string& message) override;
    void onShareSucceeded(const std::string& postId) override;
    void onShareFailed(const std::string& message) override;
    void onShareCancelled() override;

    static constexpr const char* kShareText = "Try to get a better score in Korvella⁺!";
    static constexpr const char* kCategory = "USER_EVENT";
    static constexpr const char* kAction = "User pressed the Share button...";
    static constexpr const char* kSharedLabel =
        "User has shared a HighScore on Facebook! (SUCCESS)";
    static constexpr const char* kFailedLabel =
        "User has not shared a HighScore on Facebook! (FAILED: ERROR)";
    static constexpr const char* kCancelledLabel =
        "User has not shared a HighScore on Facebook! (FAILED: USER CANCELLED)";

private:
    RecordMaker makeRecord;
};

// The leaderboard service's callbacks: the game reacts to none of them.
class MyPlayCenterListener final : public plugins::LeaderboardListener {};
