// The board: the one scene of the game. Owns the background, the piles (stock and waste, seven
// columns, four foundations), the screens shown over the game, routes every dropped or tapped card
// to the pile that takes it, records the move, deals new games and relays screen size changes.
#pragma once

#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class Card;
class ColumnsContainer;
class Deck;
class SolutionPilesContainer;
class UserAction;
class GameUI;
class WinScreen;

// A layer inside the scene made by createScene. It owns the deck and the two pile containers;
// the game manager holds a non-owning pointer to it.
class GameBoard final : public engine::Node {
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
    bool dropCard(Card* card, std::unique_ptr<UserAction> action, bool isDrag);
    bool dropCards(const std::vector<Card*>& cards, std::unique_ptr<UserAction> action,
                   bool isDrag);

    void openWinScreen();
    void closeWinScreen();

    // Deals: a new random deal, recording its deck-order deal string; the recorded deal again
    // (the argument has no effect), without a shuffle; a daily challenge from its layout-order
    // deal string, refused (the board left as it is) unless it is 52 card codes.
    void resetGame();
    void resetGame(bool sameDeal);
    void resetGame(int index, const std::string& deal);

    // Refreshes the HUD's moves, clock and score.
    void updateUI();
    void applicationScreenSizeChanged();

    // 0 for a regular game, 1 for a daily challenge.
    int getGameType() const { return gameType; }
    void setGameType(int type) { gameType = type; }
    int getChallengeIndex() const { return challengeIndex; }
    const std::string& getDealString() const { return dealString; }
    bool isScreenOpen() const { return screenOpen; }
    bool isCalendarShown() const { return calendarShown; }

    engine::Node* getCardLayer() const { return cardLayer.get(); }
    engine::Node* getWinTrailLayer() const { return winTrailLayer.get(); }
    Deck* getDeck() const { return deck.get(); }
    ColumnsContainer* getColumnsContainer() const { return columns.get(); }
    SolutionPilesContainer* getSolutionPilesContainer() const { return foundations.get(); }
    WinScreen* getWinScreen() const { return winScreen.get(); }
    GameUI* getGameUI() const { return gameUI.get(); }

private:
    void setupBackground();
    void setupSeperators();
    void setupGameElements();
    void setupRectangleOverlay();
    void setupUI();
    void setupScreens();
    // Every pile lets go of its cards, then the stock takes the cards of deal (a string in
    // layoutOrder or in deck order) and the columns are dealt.
    void dealFromString(const std::string& deal, bool layoutOrder);

    bool screenOpen = false;
    bool calendarShown = false;
    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> vignette;
    int gameType = 0;
    int challengeIndex = -1;
    std::string dealString;
    engine::RefPtr<engine::LayerColor> leftPanel;
    engine::RefPtr<engine::LayerColor> rightPanel;
    engine::RefPtr<engine::Sprite> rightSeperator;
    engine::RefPtr<engine::Sprite> leftSeperator;
    engine::RefPtr<engine::Node> cardLayer;
    engine::RefPtr<engine::Node> winTrailLayer;
    engine::RefPtr<WinScreen> winScreen;
    engine::RefPtr<GameUI> gameUI;
    std::unique_ptr<Deck> deck;
    std::unique_ptr<SolutionPilesContainer> foundations;
    std::unique_ptr<ColumnsContainer> columns;
    engine::RefPtr<engine::LayerColor> topOverlay;
};
