// The board: the one scene of the game. Owns the background, the piles (stock and waste, seven
// columns, four foundations), the screens shown over the game, routes every dropped or tapped card
// to the pile that takes it, records the move, deals new games and relays screen size changes.
#pragma once

#include "game/BoardHost.h"
#include "game/GameManager.h"
#include "piles/PileHost.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "screens/BoardBackground.h"

#include <memory>
#include <string>
#include <vector>

class Card;
class ColumnsContainer;
class Deck;
class SolutionPilesContainer;
class UserAction;
class GameUI;
class SettingsMenu;
class DailyChallengeScreen;
class WinScreen;

// A layer inside the scene made by createScene. It owns the deck and the two pile containers;
// the game manager holds a non-owning pointer to it. It is the host of its piles (what they tell
// the game goes through it) and of the game manager, whose news it subscribes to.
class GameBoard final : public engine::Node, public PileHost, public BoardHost {
public:
    static constexpr int kScreenZOrder = 99;

    // A scene holding a new, initialised board named "GameBoard".
    static engine::RefPtr<engine::Scene> createScene();
    // A new, initialised board (it deals the first game).
    static engine::RefPtr<GameBoard> create();
    GameBoard();
    ~GameBoard() override;
    bool init();

    // Routing. The foundations 0..3 are asked first, then the columns 0..6 (runs: columns only);
    // a drag is taken only by a pile the card overlaps. The first pile that accepts places the
    // cards and the record is completed and registered. When no pile accepts, the cards fly back
    // and the record is dropped. True when a pile accepted.
    bool dropCard(Card* card, std::unique_ptr<UserAction> action, bool isDrag) override;
    bool dropCards(const std::vector<Card*>& cards, std::unique_ptr<UserAction> action,
                   bool isDrag) override;

    // The rest of what the piles tell the game.
    void recordMove(std::unique_ptr<UserAction> action) override;
    void columnMoveEnded() override;
    void firstMoveMade() override;
    void columnDealt() override;
    bool mayTakeInput(PileInput input) const override;
    const rules::Table& table() const override;

    // A won game: stores a won daily challenge, stops the clock, sends the top cards bouncing
    // and shows the win screen. Nothing happens when the game is already won.
    void openWinScreen();
    // Leaves the win screen: the bouncing cards stop and the next random game starts.
    void closeWinScreen();
    // Leaves the win screen of a daily challenge for the calendar, over the next random game.
    void closeWinScreenToCalendar();

    // The settings menu, opened by the HUD's menu button: a fresh menu over everything, with the
    // banner hidden while it is open. Closing fades it out (it then leaves the board by itself)
    // and shows the banner again.
    void openSettingsScreen();
    void closeSettingsScreen();
    // From opening until closing, the privacy submenu included.
    bool isSettingsMenuOpen() const;
    SettingsMenu* getSettingsMenu() const { return settingsMenu.get(); }
    // The daily challenge calendar over everything, with the banner hidden while it is open: on
    // today's month from the settings menu, or after a win (openedAfterWin) on the month of the
    // challenge just won with that day selected. Closing fades it out; it then leaves the board.
    void openDailyChallengeScreen(bool openedAfterWin);
    void closeDailyChallengeScreen();
    DailyChallengeScreen* getDailyChallengeScreen() const { return dailyChallengeScreen.get(); }

    // Deals: a new random deal, recording its deck-order deal string; the recorded deal again
    // (the argument has no effect), without a shuffle; a daily challenge from its layout-order
    // deal string, which the game manager has checked to be 52 card codes.
    void resetGame();
    void resetGame(bool sameDeal);
    void resetGame(int index, const std::string& deal);

    // Refreshes the HUD's moves, clock and score.
    void updateUI();
    void applicationScreenSizeChanged();

    // GameType::kRegular or GameType::kDailyChallenge; the cards show the back of the type.
    int getGameType() const { return gameType; }
    void setGameType(int type);
    int getChallengeIndex() const { return challengeIndex; }
    // The deal being played, in deck order (a daily challenge's too).
    const std::string& getDealString() const { return dealString; }
    bool isScreenOpen() const { return screenOpen; }
    bool isCalendarShown() const { return calendarShown; }

    engine::Node* getCardLayer() const override { return cardLayer.get(); }
    engine::Node* getWinTrailLayer() const { return winTrailLayer.get(); }
    Deck* getDeck() const override { return deck.get(); }
    ColumnsContainer* getColumnsContainer() const override { return columns.get(); }
    SolutionPilesContainer* getSolutionPilesContainer() const override { return foundations.get(); }
    engine::Node* getStepRunner() override { return this; }
    WinScreen* getWinScreen() const { return winScreen.get(); }
    GameUI* getGameUI() const { return gameUI.get(); }

private:
    void setupGameElements();
    void setupUI();
    void setupScreens();
    // Every pile lets go of its cards, then the stock takes the cards of deal (a string in
    // layoutOrder or in deck order) and the columns are dealt.
    void dealFromString(const std::string& deal, bool layoutOrder);
    // The columns are dealt from the stock; the move history starts from the table so dealt and
    // the deal string records it.
    void dealStock();
    // A finger may still hold cards of the old deal: every pile lets go of them.
    void releaseHeldCards();
    void subscribeToGame();
    void onGameStarted(const GameStart& start);
    // The accepted half of a drop: the record is registered and a full set of foundations wins.
    void registerDrop(std::unique_ptr<UserAction> action);
    // The refused half: the cards fly back to where they were.
    static void sendBack(const std::vector<Card*>& cards);

    BoardBackground backdrop{*this};
    bool screenOpen = false;
    bool calendarShown = false;
    int gameType = GameType::kRegular;
    int challengeIndex = -1;
    std::string dealString;
    engine::RefPtr<engine::Node> cardLayer;
    engine::RefPtr<engine::Node> winTrailLayer;
    engine::RefPtr<WinScreen> winScreen;
    engine::RefPtr<SettingsMenu> settingsMenu;
    engine::RefPtr<DailyChallengeScreen> dailyChallengeScreen;
    engine::RefPtr<GameUI> gameUI;
    std::unique_ptr<Deck> deck;
    std::unique_ptr<SolutionPilesContainer> foundations;
    std::unique_ptr<ColumnsContainer> columns;
    Signal<const GameStart&>::Subscription startSubscription;
    Signal<>::Subscription winSubscription;
};
