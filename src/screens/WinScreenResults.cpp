// The win screen's result: the end of the game's scoring, the labels it fills, the leaderboard
// submissions, the daily total and the share record.
#include "screens/WinScreen.h"

#include "game/GameManager.h"
#include "layout/WinScreenMetrics.h"
#include "platform/plugins/BuildSettings.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"
#include "screens/GameUI.h"
#include "settings/SettingsManager.h"

namespace {
// Settles the result of a won game and passes it to the labels, the leaderboards and the share
// dialog. updateValues leads: it fixes the end score, asks whether it is a high score, submits it,
// saves it and then fills the labels. For a daily challenge submitResult sends a running total
// kept in SettingsManager, not the single score. The share record and the leaderboard choice are
// computed on request and change no state.
const char* const kHighScoreText = "High Score:";
const char* const kNewHighScoreText = "New High Score!";

// Where the share link and picture live on the game's web hosts.
const char* const kSharePath = "/apps/Korvella";
const char* const kShareQuery = "?utm_source=facebook&utm_campaign=korvella_facebook_share"
                                "&utm_medium=social&utm_content=korvella_score_share&score=";
const char* const kSharePicturePath = "/images/share/korvella-facebook-share.jpg";
} // namespace

void WinScreen::updateValues(const Score& previous) {
    if (!isSetUp) return;
    GameManager* game = GameManager::getInstance();
    // Has to come before getScore, which would otherwise give the score without the end
    // calculation.
    game->calculateEndScore();
    // Asked before saveAndGetHighScore below, so the answer is not affected by the saving.
    const bool newHighScore = game->isCurrentScoreHighScore();
    const int score = game->getScore();
    if (!game->getDrawModeChanged()) submitResult(previous, score);

    shown.moves = std::to_string(game->getSteps());
    shown.time = GameUI::createNiceTimeString(game->getTime());
    shown.score = std::to_string(score);
    // The high score is saved even when a change of draw mode has kept the result from being
    // submitted.
    shown.highScore = std::to_string(game->saveAndGetHighScore());
    movesValue->setString(shown.moves);
    timeValue->setString(shown.time);
    scoreValue->setString(shown.score);
    highScoreValue->setString(shown.highScore);

    shown.highScoreLabel = newHighScore ? kNewHighScoreText : kHighScoreText;
    highScoreLabel->setString(shown.highScoreLabel);
    // The trophy and the value exclude each other: a new high score shows the trophy and the
    // announcement and hides the number.
    trophy->setVisible(newHighScore);
    highScoreValue->setVisible(!newHighScore);
    highScoreLabel->setTextColor(newHighScore ? win_metrics::kNewHighScoreGold
                                              : win_metrics::kCaptionGreen);
    highScoreValue->setTextColor(newHighScore ? win_metrics::kNewHighScoreGold
                                              : win_metrics::kValueWhite);
    placeHighScoreRow();
}

// Must run once per win, because the daily total is read, raised and stored. With a total of 500,
// a first completion worth 120 gives 620; a second run with the same previous record would make it
// 740.
void WinScreen::submitResult(const Score& previous, int score) {
    plugins::LeaderboardService* boards = plugins::PluginRegistry::getInstance()->getLeaderboards();
    if (shownType() == GameType::kRegular) {
        boards->submitScore(leaderboardFor(GameType::kRegular), score);
        return;
    }
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    const int challenge = board ? board->getChallengeIndex() : -1;
    const int total = dailyTotalAfterWin(SettingsManager::getTotalDailyChallengeScore(), previous,
                                         challenge, score);
    SettingsManager::setTotalDailyChallengeScore(total);
    boards->submitScore(kDailyBoard, total);
}

// With a total of 900 and a stored best of 200, a 260 in the same challenge gives 900 - 200 + 260
// = 960, while a 150 or another 200 leaves 900.
int WinScreen::dailyTotalAfterWin(int total, const Score& previous, int challengeIndex, int score) {
    if (previous.score < score && previous.challengeIndex == challengeIndex)
        return total - previous.score + score;
    // An index of -1 marks the empty record, so a first completion worth 150 raises 900 to 1050.
    if (previous.challengeIndex == -1) return total + score;
    return total;
}

// The draw mode matters only for regular games; daily challenges share one board.
std::string WinScreen::leaderboardFor(int type) {
    if (type == GameType::kDailyChallenge) return kDailyBoard;
    return SettingsManager::getThreeCardMode() ? kDrawThreeBoard : kDrawOneBoard;
}

plugins::ShareRecord WinScreen::makeShareRecord(int score) {
    const plugins::BuildSettings* settings = plugins::BuildSettings::getInstance();
    plugins::ShareRecord record;
    record.kind = plugins::ShareKind::Link;
    record.link =
        "http://" + settings->getWebPageHost() + kSharePath + kShareQuery + std::to_string(score);
    record.title = "I got a score of " + std::to_string(score);
    record.text = "Try to get a better score in Korvella Free!";
    record.pictureAddress = "https://" + settings->getSharePictureHost() + kSharePicturePath;
    return record;
}

// The integer division drops the started minute: 150 seconds are logged as 2, and 59 as 0.
void WinScreen::logWin() const {
    const bool daily = shownType() == GameType::kDailyChallenge;
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(
        "GAME_EVENTS", "WinScreen",
        daily ? "User won the Daily Challenge within amount of time in minutes"
              : "User won the game within amount of time in minutes",
        GameManager::getInstance()->getTime() / 60);
}
