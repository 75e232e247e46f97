// The overlay over a won game: the win animation, the moves, end score and time, the high score,
// and the buttons to go on (play again or continue), share the score and open the leaderboard.
// It finishes the game's scoring and sends the result to the leaderboards.
#pragma once

#include "daily/Score.h"
#include "platform/engine/Animation.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/plugins/ShareRecord.h"
#include "screens/SpriteButton.h"

#include <string>
#include <utility>
#include <vector>

// One object for both game types; the board creates it once, attaches it while a won game is on
// show and tells it the type of every new game. The elements are built at the first win.
class WinScreen final : public engine::Node {
public:
    // The node tag of the screen while it is shown.
    static constexpr int kTag = 11;

    // The leaderboards, by the names the leaderboard service knows them by.
    static constexpr const char* kDrawOneBoard = "korvella_regular_best_score";
    static constexpr const char* kDrawThreeBoard = "korvella_regular_best_score_3carddraw";
    static constexpr const char* kDailyBoard = "korvella_dailychallenge_numbercompleted";

    static engine::RefPtr<WinScreen> create();
    WinScreen();
    ~WinScreen() override;
    bool init();

    // GameType::kRegular or GameType::kDailyChallenge; the main button reads "play again" for
    // the one and "continue" for the other.
    void setGameType(int type);
    int getGameType() const { return gameType; }

    // Called by the board when a game is won, with the best result stored for a daily challenge
    // before this win (the empty record for a first completion and for a regular game). Builds the
    // elements the first time, finishes the scoring, plays the animation and lays everything out.
    void setupWinScreen(const Score& previous = Score());
    // Makes the end score the game's score, settles the high score, submits the result (not after
    // a change of the draw mode during the game) and fills the labels.
    void updateValues(const Score& previous);
    // Leaves the board and stops listening.
    void closeWinScreen();
    void applicationScreenSizeChanged();

    // The buttons (null before the first win): the main button of the game type, share and
    // leaderboard; and their boxes in the board's coordinates (empty before the first win).
    const SpriteButton* getMainButton() const { return isSetUp ? mainButton() : nullptr; }
    const SpriteButton* getShareButton() const { return shareButton.get(); }
    const SpriteButton* getLeaderboardButton() const { return leaderboardButton.get(); }
    engine::Rect getMainButtonBox() const;
    engine::Rect getShareButtonBox() const;
    engine::Rect getLeaderboardButtonBox() const;

    // The shown labels, icons and buttons (not the backdrop or the animation) by name, with their
    // boxes in the board's coordinates: what the layout keeps on screen and apart.
    std::vector<std::pair<std::string, engine::Rect>> getElementBoxes() const;

    // The result texts as set on the labels. highScore is the high score's text even while a new
    // high score hides it behind the announcement.
    struct ShownResult {
        std::string moves, time, score, highScoreLabel, highScore;
    };
    const ShownResult& getShownResult() const { return shown; }
    // Whether the trophy (and so the new high score announcement) is showing.
    bool isNewHighScoreShown() const;

    // What the share dialog is opened with for a score; the share service's log-in listener opens
    // the same record once the player has logged in.
    static plugins::ShareRecord makeShareRecord(int score);
    // The leaderboard of a game type in the current draw mode.
    static std::string leaderboardFor(int gameType);
    // The running total of daily-challenge points after a win scoring score in challengeIndex,
    // given the best stored for that challenge before the win: an improved best replaces the old
    // one, a first completion adds to the total, anything else leaves it.
    static int dailyTotalAfterWin(int total, const Score& previous, int challengeIndex, int score);

private:
    enum class Button { Main, Share, Leaderboard };

    void setup();
    void initAnimation();
    void runAnimation();
    void repositionSprites();
    void applyClassStyle();
    void placeBackground();
    void placeHighScoreRow();
    void setupTouchListener();
    void submitResult(const Score& previous, int score);
    void logWin() const;

    SpriteButton* mainButton() const;
    // The button under the touch, main first; none when it lands beside them.
    SpriteButton* buttonAt(const engine::Touch* touch, Button& which) const;
    void releaseButtons();
    void onMainButton();
    void onShareButton();
    void onLeaderboardButton();
    engine::Rect boxOnBoard(const engine::Node* node) const;
    // The effective type: a type not yet told counts as a regular game.
    int shownType() const;

    int gameType = -1;
    bool isSetUp = false;
    std::vector<engine::RefPtr<engine::SpriteFrame>> winFrames;

    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> animation;
    engine::RefPtr<engine::Label> movesCaption;
    engine::RefPtr<engine::Label> movesValue;
    engine::RefPtr<engine::Label> scoreCaption;
    engine::RefPtr<engine::Label> scoreValue;
    engine::RefPtr<engine::Label> timeValue;
    engine::RefPtr<engine::Sprite> timerIcon;
    engine::RefPtr<engine::Node> highScoreRow;
    engine::RefPtr<engine::Sprite> trophy;
    engine::RefPtr<engine::Label> highScoreLabel;
    engine::RefPtr<engine::Label> highScoreValue;
    // One main button per game type, the one of the current type shown.
    engine::RefPtr<SpriteButton> playAgainButton;
    engine::RefPtr<SpriteButton> continueButton;
    engine::RefPtr<SpriteButton> shareButton;
    engine::RefPtr<SpriteButton> leaderboardButton;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    ShownResult shown;
};
