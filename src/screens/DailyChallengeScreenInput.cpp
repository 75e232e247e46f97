// The daily challenge calendar, its input half: press and release, month navigation, choosing a
// day, starting the play day's challenge, the easter egg, and what automation reads.
#include "screens/DailyChallengeScreen.h"

#include "common/SoundManager.h"
#include "daily/DailyChallengeManager.h"
#include "game/GameManager.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

namespace cm = calendar_metrics;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Turns touches into changes of the calendar. A press only lights a button; the release acts,
// going through the targets in a fixed order and stopping at the first that holds the point. The
// selected cell is a place on the page shown and is dropped when the month changes, while the play
// day is kept with its page and year, so it can be started from another month. Closing goes
// through the board, which keeps track of whether the calendar is open.
const char* const kHeadImage = "orvik.png";
const char* const kHeadSound = "res/sounds/anda.mp3";

// A challenge started from the calendar is played at once, without an interstitial first.
constexpr bool kInterstitialBeforeChallenge = false;

void logEvent(const char* category, const char* action, const char* label) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(category, action, label, 1);
}

} // namespace

// Returning true claims every touch, even one that hits nothing, so that its release comes to
// onTouchEnded.
bool DailyChallengeScreen::onTouchBegan(engine::Touch* touch) {
    if (!container) return true;
    for (SpriteButton* button : {playButton(), leftArrow.get(), rightArrow.get()})
        if (button->hitTest(touch)) button->showPressed();
    return true;
}

// What counts is where the finger is lifted, not where it went down. The buttons all go back to
// idle first, since the finger may have slid off the one it pressed.
void DailyChallengeScreen::onTouchEnded(engine::Touch* touch) {
    if (!container) return;
    for (SpriteButton* button :
         {startButton.get(), playAgainButton.get(), leftArrow.get(), rightArrow.get()})
        button->showIdle();
    Vec2 p = toContainer(touch->getLocation());
    if (header->getBoundingBox().containsPoint(p)) {
        // The count starts at 10, so nine taps return here and the tenth shows the head. Closing
        // the calendar does not reset it.
        if (--easterEggTaps > 0) return;
        easterEggTaps = cm::kEasterEggTaps;
        showEasterEgg();
        return;
    }
    // The close button is outside the container and its box is in world space, so it is tested
    // with the raw location instead of p.
    if (closeBox().containsPoint(touch->getLocation())) {
        SoundManager::playMenuClickSound();
        if (GameBoard* board = GameManager::getInstance()->getGameBoard())
            board->closeDailyChallengeScreen();
        return;
    }
    if (arrowRect(*leftArrow).containsPoint(p)) {
        stepMonth(-1);
        return;
    }
    if (arrowRect(*rightArrow).containsPoint(p)) {
        stepMonth(1);
        return;
    }
    if (playButton()->hitTest(touch)) {
        playButtonPressed();
        return;
    }
    selectCellAt(p);
}

// The checks are needed although updateArrows hides an arrow at either end, because onTouchEnded
// tests the arrow rectangles without asking whether they are visible.
void DailyChallengeScreen::stepMonth(int step) {
    if (step < 0 && !grid.hasPreviousMonth()) return;
    if (step > 0 && !grid.hasNextMonth()) return;
    int year = grid.getYear(), month = grid.getMonth();
    selectedMarker->setVisible(false);
    // A cell number holds for one page only, so the selection ends here. The play day stays, and
    // setupCalendar shows its marker again when its page comes back.
    selectedCell = -1;
    month += step;
    // Months run from 0 to 11: a step back from month 0 of 2018 gives month 11 of 2017.
    if (month < 0) {
        month = 11;
        --year;
    } else if (month > 11) {
        month = 0;
        ++year;
    }
    grid.showMonth(month, year);
    setupCalendar(true);
}

// A tap that meets no selectable day clears only selectedCell. The play day, the marker and the
// panel stay, and previousSelectedCell still names the old cell, so the next successful tap can
// put its outline and marker back.
void DailyChallengeScreen::selectCellAt(Vec2 point) {
    if (selectedCell != -1) previousSelectedCell = selectedCell;
    selectedCell = -1;
    int cell = grid.selectableCellAt(point);
    if (cell < 0) return;

    // The old outline is reset before the new one is set: when the same day is tapped again, the
    // selected outline must be the one that lasts.
    grid.setOutline(previousSelectedCell, cm::kOutline, cm::kOutlineWidth);
    CalendarDate date = grid.dateOf(cell);
    infoPanel.showDate(date, false);
    infoPanel.pulseDate();
    selectedMarker->setVisible(true);
    selectedMarker->setPosition(grid.cellPosition(cell));
    // The cell, the year and the first cell's day change together, as playButtonPressed works out
    // the challenge from all three.
    selectedCell = playCell = cell;
    playYear = grid.getYear();
    playFirstCellDay = grid.getFirstCellDay();
    grid.setOutline(cell, cm::kSelectedOutline, cm::kSelectedOutlineWidth);

    if (previousSelectedCell != cell) grid.restoreCompletedMarker(previousSelectedCell);
    const Score* record = grid.recordAt(cell);
    selectedDayCompleted = record != nullptr;
    // Has to come before the playButton() call below, which returns the button chosen here.
    setPlayAgainShown(record != nullptr);
    if (record) {
        infoPanel.showDate(date, true);
        toggleScoreElements(true);
        infoPanel.showResult(*record);
        grid.setOutline(cell, cm::kSelectedCompletedOutline, cm::kSelectedOutlineWidth);
    } else {
        playButton()->setOpacity(255);
        toggleScoreElements(false);
    }
    infoPanel.showMedal(record != nullptr);
}

// Does nothing when the button is fully faded or there is no play day. The index of the page's
// first cell plus the cell number gives the challenge: -3 plus cell 5 is challenge 2, while -3
// plus cell 2 is -1 and starts nothing.
bool DailyChallengeScreen::playButtonPressed() {
    if (!container || playButton()->getOpacity() == 0 || playCell == -1) return true;
    int index = DailyChallengeManager::getChallengeIndexForDate(playFirstCellDay, playYear, false) +
                playCell;
    if (index < 0) return true; // a day before the first challenge has no deal
    currentChallengeIndex = index;
    std::string deal = DailyChallengeManager::getChallengeForIndex(index);
    if (GameBoard* board = GameManager::getInstance()->getGameBoard())
        board->closeDailyChallengeScreen();
    GameManager::getInstance()->startNewGame(index, deal, kInterstitialBeforeChallenge);
    logEvent("USER_ACTIONS", "StartDailyChallenge", "User started a Daily Challenge");
    return true;
}

SpriteButton* DailyChallengeScreen::playButton() const {
    return playAgainShown ? playAgainButton.get() : startButton.get();
}

void DailyChallengeScreen::setPlayAgainShown(bool shown) {
    playAgainShown = shown;
    startButton->setVisible(!shown);
    playAgainButton->setVisible(shown);
}

void DailyChallengeScreen::showEasterEgg() {
    removeEasterEgg();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    easterEggHead = imageOrPlaceholder(kHeadImage);
    easterEggHead->setScale(cm::kHeadScale);
    easterEggHead->setPosition(toContainer({0.5f * visible.width, 0.5f * visible.height}));
    container->addChild(easterEggHead, cm::kHeadZOrder);
    engine::AudioEngine::getInstance()->playEffect(kHeadSound, false, 1.0f, 0.0f, 1.0f);
    // The turns run one after another, kHeadTurns times kHeadTurnTime in all, and the last step
    // takes the head away.
    std::vector<RefPtr<engine::FiniteTimeAction>> turns;
    for (unsigned k = 0; k < cm::kHeadTurns; ++k)
        turns.push_back(engine::RotateBy::create(cm::kHeadTurnTime, cm::kHeadTurnDegrees));
    turns.push_back(engine::CallFunc::create([this] { removeEasterEgg(); }));
    easterEggHead->runAction(engine::Sequence::create(std::move(turns)));
    logEvent("EASTEREGGS", "OrvikHeadShown", "User found a Orvik");
}

void DailyChallengeScreen::removeEasterEgg() {
    if (!easterEggHead) return;
    easterEggHead->removeFromParent();
    easterEggHead = nullptr;
}

void DailyChallengeScreen::removeListener() {
    if (!listener) return;
    engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
}

Vec2 DailyChallengeScreen::toContainer(Vec2 point) const {
    return container ? container->convertToNodeSpace(point) : point;
}

// The area grows round the arrow's middle, in container coordinates. With a hit scale of 2, an
// unscaled arrow of 40 by 60 at (100, 200) gets a rectangle of 80 by 120 starting at (60, 140).
engine::Rect DailyChallengeScreen::arrowRect(const SpriteButton& arrow) const {
    engine::Size size = arrow.getContentSize();
    float w = cm::kArrowHitScale * size.width * arrow.getScaleX();
    float h = cm::kArrowHitScale * size.height * arrow.getScaleY();
    return {arrow.getPositionX() - 0.5f * w, arrow.getPositionY() - 0.5f * h, w, h};
}

engine::Rect DailyChallengeScreen::closeBox() const {
    return closeButton ? closeButton->getCascadeBoundingBox() : engine::Rect();
}

DailyChallengeScreen::Shown DailyChallengeScreen::getShown() const {
    Shown shown;
    shown.year = grid.getYear();
    shown.month = grid.getMonth();
    shown.selectedCell = selectedCell;
    shown.playCell = playCell;
    shown.completedCells = grid.completedCells();
    shown.dateLabel = infoPanel.getDateText();
    shown.result = infoPanel.getResult();
    shown.playAgainShown = playAgainShown;
    shown.playDayMarked = selectedMarker && selectedMarker->isVisible();
    for (int c = 0; c < CalendarGrid::kCells; ++c)
        if (const engine::Label* label = grid.dayLabel(c))
            shown.cells.emplace_back(label->getString(), label->getOpacity());
    return shown;
}

// Empty when no grid is built. Hidden arrows are left out, and visible ones are given with the
// enlarged area that onTouchEnded tests.
std::vector<std::pair<std::string, engine::Rect>> DailyChallengeScreen::getTargets() const {
    std::vector<std::pair<std::string, engine::Rect>> targets;
    if (!container || !grid.isBuilt()) return targets;
    // Container space to the parent's: through the container and the screen.
    engine::Affine toParent = getNodeToParentTransform() * container->getNodeToParentTransform();
    auto add = [&](const std::string& name, const engine::Rect& rect) {
        targets.emplace_back(name, toParent.applyToRect(rect));
    };
    if (leftArrow->isVisible()) add("daily.left", arrowRect(*leftArrow));
    if (rightArrow->isVisible()) add("daily.right", arrowRect(*rightArrow));
    add("daily.play", playButton()->getBoundingBox());
    add("daily.header", header->getBoundingBox());
    for (int c = 0; c < CalendarGrid::kCells; ++c)
        add("daily.cell." + std::to_string(c), grid.cellRect(c));
    // The close button's box is measured in world space, as its touches are.
    engine::Affine worldToParent =
        getParent() ? getParent()->getNodeToWorldTransform().inverse() : engine::Affine();
    targets.emplace_back("daily.close", worldToParent.applyToRect(closeBox()));
    return targets;
}
