// Builds the automation dump.
#include "app/StateDump.h"

#include "cards/Card.h"
#include "game/AdMobManager.h"
#include "game/GameManager.h"
#include "game/MyAdMobListener.h"
#include "layout/ResolutionUtils.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "rules/Table.h"
#include "screens/DailyChallengeScreen.h"
#include "screens/GameBoard.h"
#include "screens/GameUI.h"
#include "screens/LeaderboardScreen.h"
#include "screens/SettingsMenu.h"
#include "screens/WinScreen.h"
#include "settings/SettingsManager.h"

namespace {
// Gathers the state of the live game objects into one JSON object. build() first writes what
// exists without a board, such as settings, ads and the game counters. If a board with a deck
// exists, addBoard() then adds its piles, open screens and touch targets. Piles are listed by
// pairing the cards of the rules table with the sprites on screen, so a dump shows both what the
// rules hold and what is drawn. The drained effects are merged in last.
const char* screenClass() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    bool tablet = layout->isTablet(), portrait = layout->isPortrait();
    if (tablet) return portrait ? "tablet-portrait" : "tablet-landscape";
    return portrait ? "phone-portrait" : "phone-landscape";
}

// Each entry is named by its settings key constant. The last three values are read straight from
// the stored settings, with 0 or an empty string as the default for a key that was never written.
nlohmann::json storedSettings() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    using S = SettingsManager;
    return {
        {S::kThreeCardModeKey, S::getThreeCardMode()},
        {S::kSoundsKey, S::getSoundEnabled()},
        {S::kAutoCompleteKey, S::getAutoCompleteEnabled()},
        {S::kDailyChallengeTotalScoreKey, S::getTotalDailyChallengeScore()},
        {S::kGamesCounterKey, settings->getIntegerForKey(S::kGamesCounterKey, 0)},
        {S::kHighScoreKey, settings->getIntegerForKey(S::kHighScoreKey, 0)},
        {S::kUserIdKey, settings->getStringForKey(S::kUserIdKey, "")},
    };
}
// A place as [x, y], in the coordinates of whatever the caller took it from.
nlohmann::json point(engine::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

// Origin first, then size: a box at (10, 20) that is 30 wide and 40 high becomes [10, 20, 30, 40].
nlohmann::json box(const engine::Rect& r) {
    return nlohmann::json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

// One pile: the cards the table holds there, each with the face and place of its sprite.
nlohmann::json cardList(std::span<const rules::Card> cards, const std::vector<Card*>& sprites) {
    // Made an array explicitly, because a default json value is null and an empty pile must be
    // dumped as [].
    nlohmann::json list = nlohmann::json::array();
    // The table's cards drive the loop and sprites are paired with them by index, so both must be
    // in the same order. With 3 cards and 2 sprites the third entry has only its code; sprites
    // beyond the table's cards are not listed.
    for (size_t k = 0; k < cards.size(); ++k) {
        nlohmann::json entry = {{"code", cards[k].code()}};
        if (k < sprites.size()) {
            const Card* card = sprites[k];
            // Taken from the sprite, not from the rules. Card::flipCard() changes this state
            // before its animation shows it, and the place read below is a point in mid-flight
            // while the card is moving.
            entry["up"] = card->isCardFlipped();
            entry["x"] = card->getPositionX();
            entry["y"] = card->getPositionY();
            entry["z"] = card->getLocalZOrder();
        }
        list.push_back(entry);
    }
    return list;
}

// All of this comes from GameManager rather than from the board, so build() writes it even when no
// board exists.
void addGame(nlohmann::json& dump) {
    GameManager* game = GameManager::getInstance();
    dump["time"] = game->getTime();
    dump["steps"] = game->getSteps();
    dump["score"] = game->getScore();
    dump["timeRunning"] = game->isTimeRunning();
    dump["autoCompleteRunning"] = game->isAutoCompleteRunning();
    dump["phase"] = toString(game->getPhase());
    dump["highScore"] = game->getHighScore();
}

// The open calendar: the month shown, the selection and play day, the cells as drawn.
void addCalendar(nlohmann::json& dump, nlohmann::json& targets,
                 const DailyChallengeScreen& calendar) {
    // One snapshot is taken and read throughout, so the month, the selection and the cells in the
    // dump belong together.
    DailyChallengeScreen::Shown shown = calendar.getShown();
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& [text, opacity] : shown.cells)
        cells.push_back({{"text", text}, {"opacity", opacity}});
    dump["daily"] = {{"year", shown.year},
                     {"month", shown.month},
                     {"selectedCell", shown.selectedCell},
                     {"playCell", shown.playCell},
                     {"completedCells", shown.completedCells},
                     {"dateLabel", shown.dateLabel},
                     {"cells", cells}};
    // The calendar's boxes go into the same map as those of the other screens, so a name used
    // twice keeps the box written last.
    for (const auto& [name, rect] : calendar.getTargets())
        targets[name] = box(rect);
}

// The board must have a deck, which build() checks before the call, because the deck is
// dereferenced below. The function writes its own keys straight into the top level of the dump.
void addBoard(nlohmann::json& dump, const GameBoard& board) {
    dump["gameType"] = board.getGameType();
    dump["challengeIndex"] = board.getChallengeIndex();
    dump["dealString"] = board.getDealString();

    const rules::Table& table = GameManager::getInstance()->getTable();
    const Deck& deck = *board.getDeck();
    dump["stock"] = cardList(table.stock, deck.getStockCards());
    dump["waste"] = cardList(table.shownWaste(), deck.getShownCards());
    // The discarded cards are the front part of the waste: with 5 cards in the waste and a count
    // of 2, the first two are listed here. The count must not exceed the size of the waste.
    dump["discarded"] = cardList(std::span(table.waste).first(table.discardedCount()),
                                 deck.getDiscardedCards());
    nlohmann::json columns = nlohmann::json::array(), columnSlots = nlohmann::json::array();
    for (const auto& column : board.getColumnsContainer()->getColumns()) {
        // The column's own index picks the rules' column, so cards and sprites match whatever the
        // order of the container. The slot is pushed in the same pass, so entry k of both lists
        // describes the same column.
        columns.push_back(cardList(table.columns[size_t(column->getColumnIndex())].cards,
                                   column->getCards()));
        columnSlots.push_back(point(column->getCardBack()->getPosition()));
    }
    nlohmann::json foundations = nlohmann::json::array(), foundationSlots = nlohmann::json::array();
    for (const auto& pile : board.getSolutionPilesContainer()->getPiles()) {
        // Paired by the pile's own index, as for the columns.
        foundations.push_back(cardList(table.foundations[size_t(pile->getColumnIndex())],
                                       pile->getCards()));
        foundationSlots.push_back(point(pile->getCardBack()->getPosition()));
    }
    dump["columns"] = columns;
    dump["foundations"] = foundations;

    ResolutionUtils* layout = ResolutionUtils::getInstance();
    engine::Size card = layout->getCardSize();
    dump["cardSize"] = {card.width, card.height};
    nlohmann::json waste = nlohmann::json::array();
    // All three places of the waste fan are listed, however many cards lie there.
    for (int k = 0; k < 3; ++k)
        waste.push_back(point(layout->getDeckAvailableCardsPosition(k)));
    dump["slots"] = {{"stock", point(deck.getCardBack()->getPosition())},
                     {"waste", waste},
                     {"columns", columnSlots},
                     {"foundations", foundationSlots}};

    // The win screen object can exist without being shown; it counts as open only while it has a
    // parent.
    bool winOpen = board.getWinScreen() && board.getWinScreen()->getParent();
    const GameUI* hud = board.getGameUI();
    // Read once and reused: it guards the uses of getSettingsMenu() below, which is dereferenced
    // only when the menu is open.
    bool settingsOpen = board.isSettingsMenuOpen();
    dump["screens"] = {{"win", winOpen},
                       {"settings", settingsOpen},
                       {"privacy", settingsOpen && board.getSettingsMenu()->isPrivacyMenuOpen()},
                       {"daily", board.isCalendarShown()},
                       {"restartPopup", hud && hud->isRestartPopupOpen()},
                       {"toast", hud && hud->isToastShowing()},
                       {"leaderboard", LeaderboardScreen::getShown() != nullptr}};
    // Starts as an object, so that a state with nothing to touch gives {} and not null.
    nlohmann::json targets = nlohmann::json::object();
    // Without a HUD the "hud" key is absent, while its popup and toast are reported above as
    // false.
    if (hud) {
        dump["hud"] = {{"moves", hud->getMovesText()},
                       {"time", hud->getTimeText()},
                       {"score", hud->getScoreText()}};
        // The full-screen screens take the touches while they are open.
        if (!board.isScreenOpen() && !board.isCalendarShown())
            for (const auto& [name, rect] : hud->getTargets())
                targets[name] = box(rect);
    }
    if (settingsOpen)
        for (const auto& [name, rect] : board.getSettingsMenu()->getTargets())
            targets[name] = box(rect);
    if (board.isCalendarShown() && board.getDailyChallengeScreen())
        addCalendar(dump, targets, *board.getDailyChallengeScreen());
    // winOpen already implies that the win screen exists, so it can be dereferenced here. The
    // "win" key is present only while that screen is open.
    if (winOpen) {
        const WinScreen& win = *board.getWinScreen();
        targets["win.main"] = box(win.getMainButtonBox());
        targets["win.share"] = box(win.getShareButtonBox());
        targets["win.leaderboard"] = box(win.getLeaderboardButtonBox());
        const WinScreen::ShownResult& shown = win.getShownResult();
        dump["win"] = {{"moves", shown.moves},
                       {"score", shown.score},
                       {"time", shown.time},
                       {"highScoreLabel", shown.highScoreLabel},
                       {"highScore", shown.highScore}};
    }
    // Stored last, since the map is copied into the dump and boxes added afterwards would be lost.
    dump["targets"] = targets;
}
} // namespace

// Parts whose source is absent are left out rather than written as null: no renderer means no
// "render" key, and no board with a deck means none of the keys of addBoard().
nlohmann::json StateDump::build() {
    engine::Director* director = engine::Director::getInstance();
    nlohmann::json dump;
    engine::Size visible = director->getVisibleSize();
    dump["visible"] = {{"w", visible.width}, {"h", visible.height}};
    dump["class"] = screenClass();
    dump["missingAssets"] = engine::FileUtils::getInstance()->getMissingAssetCount();
    dump["settings"] = storedSettings();
    const AdMobManager* ads = AdMobManager::getInstance();
    // A pendingIndex of 0 is also what is written when no listener is set.
    dump["ads"] = {{"banner", ads->getBannerState()},
                   {"interstitial", ads->isInterstitialOnScreen()},
                   {"pendingIndex", ads->getListener() ? ads->getListener()->pendingIndex : 0}};
    if (const engine::Renderer* renderer = director->getRenderer()) {
        const engine::Renderer::Counters& frame = renderer->getLastFrameCounters();
        dump["render"] = {{"draws", frame.drawSubmissions},
                          {"quads", frame.quads},
                          {"textureChanges", frame.textureChanges},
                          {"drawn", director->wasLastFrameDrawn()}};
    }
    addGame(dump);
    if (GameBoard* board = GameManager::getInstance()->getGameBoard(); board && board->getDeck())
        addBoard(dump, *board);
    // Kept in a named variable because items() only refers to the object it walks, which must
    // outlive the loop.
    nlohmann::json effects = engine::EffectLog::toJson(engine::EffectLog::getInstance()->drain());
    // Effects become top-level keys beside the state, so an effect named like an earlier key would
    // replace it.
    for (auto& [key, value] : effects.items())
        dump[key] = value;
    return dump;
}
