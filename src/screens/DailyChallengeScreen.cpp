// The daily challenge calendar: building, laying out and fading the screen, and the stored results
// of its month. Its input half (touches, navigation, the play day, the easter egg) is in
// DailyChallengeScreenInput.cpp; the month grid and the info panel are parts of their own.
#include "screens/DailyChallengeScreen.h"

#include "daily/DailyChallengeManager.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/plugins/PluginRegistry.h"

#include <algorithm>

namespace cm = calendar_metrics;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Builds the calendar anew at each opening and keeps the selected day and the play day in step
// with the month shown. The order is fixed: nodes are created, the top elements placed, the month
// chosen and its grid laid out from the month label, the lower elements hung from the grid, and
// stored results applied last. A resize or a change of month enters this chain part way and keeps
// the nodes. Days are held as cell numbers, which have a meaning only together with the day in the
// grid's first cell.
const char* const kHeader = "header_daily.png";
const char* const kLeftIdle = "arrow_left.png";
const char* const kLeftDown = "arrow_left_pressed.png";
const char* const kRightIdle = "arrow_right.png";
const char* const kRightDown = "arrow_right_pressed.png";
const char* const kSelected = "dailychallenge_selected.png";
const char* const kSelectedDone = "dailychallenge_selected_done.png";
const char* const kStartIdle = "btn_startchallenge_idle.png";
const char* const kStartDown = "btn_startchallenge_down.png";
const char* const kPlayAgainIdle = "btn_playagain_idle.png";
const char* const kPlayAgainDown = "btn_playagain_down.png";

void logEvent(const char* category, const char* action, const char* label) {
    plugins::PluginRegistry::getInstance()->getAnalytics()->logEvent(category, action, label, 1);
}

RefPtr<SpriteButton> sheetButton(const char* idle, const char* pressed) {
    return SpriteButton::create(idle, pressed, SpriteButton::Images::SheetFrames);
}
} // namespace

RefPtr<DailyChallengeScreen> DailyChallengeScreen::create() {
    RefPtr<DailyChallengeScreen> screen = engine::makeRef<DailyChallengeScreen>();
    if (!screen->init()) return nullptr;
    return screen;
}

DailyChallengeScreen::~DailyChallengeScreen() {
    removeListener();
    // The fade-out's removal and the head's exit call back into the screen: they go with it.
    cleanup();
}

// The flag is stored before the rebuild because setupCalendar, reached through setupElements,
// picks its starting date by it. fadeIn comes after, when applyRecords has settled whether the
// selected day is completed.
void DailyChallengeScreen::show(bool afterWin) {
    stopAllActions();
    openedAfterWin = afterWin;
    setupElements();
    fadeIn();
    // The challenge just won: its medal turns gold before the player's eyes.
    if (openedAfterWin && selectedDayCompleted) infoPanel.turnMedal();
    logEvent("USER_ACTIONS", "openMenu", "User opened the DailyChallenge");
}

// The listener goes first, so no touch reaches the screen while it fades. The node stays in the
// tree until the sequence that fadeOut puts on the backdrop has ended.
void DailyChallengeScreen::hide() {
    removeListener();
    fadeOut();
    selectedDayCompleted = false;
}

void DailyChallengeScreen::setupElements() {
    removeEasterEgg();
    removeListener();
    removeAllChildren();
    grid.clear();
    infoPanel.clear();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The longer side makes a square that covers the screen in both orientations: 1024 by 768 and
    // 768 by 1024 both give 1024.
    float side = std::max(visible.width, visible.height);

    backdrop = engine::LayerColor::create({0, 0, 0, 255}, side, side);
    addChild(backdrop);
    backgroundImage = imageOrPlaceholder("img_bg_menu.png");
    // An image 2048 high is scaled by 0.5 for a side of 1024. One without height keeps its scale,
    // as there is nothing to divide by.
    if (float height = backgroundImage->getContentSize().height; height > 0)
        backgroundImage->setScale(side / height);
    addChild(backgroundImage);
    container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    addChild(container);

    header = calendarFrame(kHeader);
    container->addChild(header);
    // The text is only a start value: setupPositions needs a label to measure before setupCalendar
    // writes the month's name.
    monthLabel = engine::Label::createWithTTF("FEBRUARY", cm::kMonthFont, cm::kMonthFontSize);
    monthLabel->setTextColor(cm::kMonthColour);
    container->addChild(monthLabel);
    leftArrow = sheetButton(kLeftIdle, kLeftDown);
    container->addChild(leftArrow);
    rightArrow = sheetButton(kRightIdle, kRightDown);
    container->addChild(rightArrow);
    selectedMarker = calendarFrame(kSelected);
    container->addChild(selectedMarker, cm::kSelectedMarkerZOrder);
    startButton = sheetButton(kStartIdle, kStartDown);
    container->addChild(startButton);
    // The play-again images are files shared with the win screen.
    playAgainButton = SpriteButton::create(kPlayAgainIdle, kPlayAgainDown);
    container->addChild(playAgainButton);
    infoPanel.build(*container, cm::isTabletLayout(cm::currentLayout()));

    // The close button stands beside the container, not in it, so the container's fade-in leaves
    // it alone and fadeOut has to fade it separately.
    closeButton = engine::Node::create();
    closeLabel = engine::Label::createWithTTF("Close", cm::kPlainFont, cm::kCloseFontSize);
    closeLabel->setTextColor(cm::kCloseColour);
    closeLabel->setAnchorPoint({0, 0.5f});
    closeButton->addChild(closeLabel, cm::kLabelZOrder);
    closeIcon = imageOrPlaceholder("ic_menu_close_idle2.png");
    closeIcon->setAnchorPoint({0, 0.5f});
    closeIcon->setPosition(cm::kCloseIconOffset * closeLabel->getContentSize().width,
                           cm::kCloseIconLift * closeIcon->getContentSize().height);
    closeButton->addChild(closeIcon);
    addChild(closeButton);

    setupPositions();
    setupCalendar(false);

    // The callbacks capture the screen, so the listener has to be removed before the screen goes;
    // hide, the destructor and the next rebuild each see to that.
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    engine::Director::getInstance()->getTouchDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

// Places the elements that do not depend on the grid, from their measured sizes. The month label
// placed here is what the grid is laid out from, so a resize calls this before setupCalendar.
void DailyChallengeScreen::setupPositions() {
    if (!container) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    cm::CalendarLayout layout = cm::currentLayout();
    cm::Measures measures;
    measures.visible = visible;
    measures.closeLabelHeight = closeLabel->getContentSize().height;
    measures.closeWidth = closeButton->getCascadeBoundingBox().size.width;
    measures.headerHeight = header->getContentSize().height;
    measures.arrowHeight = rightArrow->getContentSize().height;
    measures.monthLabelHeight = monthLabel->getContentSize().height;
    cm::TopPositions at = cm::topPositions(layout, measures);

    backdrop->setPosition(0, 0);
    backgroundImage->setPosition(0.5f * visible.width, 0.5f * visible.height);
    header->setPosition(at.header);
    header->setScale(cm::headerScale(layout));
    monthLabel->setPosition(at.monthLabel);
    leftArrow->setPosition(at.leftArrow);
    rightArrow->setPosition(at.rightArrow);
    closeButton->setPosition(at.closeButton);
}

// A fresh build picks the starting day and makes it both the selected day and the play day. A
// relayout keeps the grid's month and the selection as they are, so stepMonth sets both before it
// calls this.
void DailyChallengeScreen::setupCalendar(bool relayout) {
    if (!container) return;
    if (!relayout) {
        grid.build(*container);
        bool afterWin = openedAfterWin && currentChallengeIndex >= 0;
        CalendarDate date =
            afterWin ? DailyChallengeManager::getDateForChallengeIndex(currentChallengeIndex)
                     : CalendarUtils::getToday();
        grid.showMonth(date.month, date.year);
        // A cell number is the day of the year less that of the first cell: day 77 on a page
        // starting at day 58 is cell 19.
        selectedCell = playCell = previousSelectedCell = date.dayOfYear - grid.getFirstCellDay();
        playYear = date.year;
        playFirstCellDay = grid.getFirstCellDay();
        selectedDayCompleted = false;
        setPlayAgainShown(false);
    } else {
        grid.showMonth(grid.getMonth(), grid.getYear());
    }
    // The marker belongs to the page on which the play day was picked. The year is compared too,
    // since pages of different years can start at the same day number. Coming back to that page
    // shows the marker again, though selectedCell stays -1.
    bool playMonthShown = playFirstCellDay == grid.getFirstCellDay() && playYear == grid.getYear();
    selectedMarker->setVisible(playMonthShown);
    updateArrows();
    monthLabel->setString(CalendarInfoPanel::monthName(grid.getMonth()));

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    grid.layout(cm::currentLayout(), visible.width, monthLabel->getPositionY(),
                monthLabel->getContentSize().height);
    placeLowerElements();
    if (playCell != -1) selectedMarker->setPosition(grid.cellPosition(playCell));
    // After a change of month no cell is selected, so a relayout leaves the date label alone. A
    // fresh build writes the plain date, and applyRecords replaces it when a result is stored.
    if (!relayout) infoPanel.showDate(grid.dateOf(selectedCell), false);
    grid.loadRecords();
    applyRecords();
}

void DailyChallengeScreen::placeLowerElements() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    cm::CalendarLayout layout = cm::currentLayout();
    float lastRowY = grid.cellPosition(grid.placingCell()).y;
    infoPanel.layout(layout, visible, lastRowY);
    Vec2 play = cm::playButtonPosition(layout, visible, lastRowY);
    startButton->setPosition(play);
    playAgainButton->setPosition(play);
}

// Handles only a completed day. Without a record the panel and the button stay as they are; the
// unsolved state is set by fadeIn on opening and by selectCellAt on a tap.
void DailyChallengeScreen::applyRecords() {
    grid.fadeInCompletedMarkers(selectedCell);
    const Score* record = grid.recordAt(selectedCell);
    if (!record) return;
    selectedDayCompleted = true;
    infoPanel.showMedal(true);
    infoPanel.showDate(grid.dateOf(selectedCell), true);
    infoPanel.showResult(*record);
    setPlayAgainShown(true);
    toggleScoreElements(true);
}

void DailyChallengeScreen::toggleScoreElements(bool completed) {
    if (selectedCell == -1) return;
    if (engine::Sprite* marker = grid.completedMarker(selectedCell)) {
        // applyRecords may have just started this marker's fade-in; left running, it would raise
        // the opacity again after it is set to 0.
        marker->stopAllActions();
        marker->setOpacity(0); // under the selection
    }
    selectedMarker->stopAllActions();
    selectedMarker->setSpriteFrame(std::string(completed ? kSelectedDone : kSelected));
    infoPanel.toggleScoreElements(completed);
}

void DailyChallengeScreen::updateArrows() {
    leftArrow->setVisible(grid.hasPreviousMonth());
    rightArrow->setVisible(grid.hasNextMonth());
}

void DailyChallengeScreen::fadeIn() {
    container->setOpacity(0);
    container->runAction(engine::FadeIn::create(cm::kFadeIn));
    if (!selectedDayCompleted) toggleScoreElements(false);
}

void DailyChallengeScreen::fadeOut() {
    removeEasterEgg();
    if (!container) return;
    for (const auto& child : container->getChildren())
        child->runAction(engine::FadeTo::create(cm::kFadeOutElements, 0));
    // Without the cascade the fade of this plain node would not reach its label and icon.
    closeButton->setCascadeOpacityEnabled(true);
    closeButton->runAction(engine::FadeTo::create(cm::kFadeOutElements, 0));
    backgroundImage->runAction(engine::FadeTo::create(cm::kFadeOutBackdrop, 0));
    // The screen leaves its parent only when the backdrop's fade ends. The sequence hangs on the
    // backdrop, which the next show replaces, so reopening during the fade drops the pending
    // removal.
    backdrop->runAction(
        engine::Sequence::create({engine::FadeTo::create(cm::kFadeOutBackdrop, 0),
                                  engine::CallFunc::create([this] { removeFromParent(); })}));
    grid.clear();
}

void DailyChallengeScreen::applicationScreenSizeChanged() {
    // The container is kept after a close, so the grid is asked as well whether there is a
    // calendar to lay out.
    if (!container || !grid.isBuilt()) return;
    float side = std::max(engine::Director::getInstance()->getVisibleSize().width,
                          engine::Director::getInstance()->getVisibleSize().height);
    backdrop->setContentSize({side, side});
    if (float height = backgroundImage->getContentSize().height; height > 0)
        backgroundImage->setScale(side / height);
    setupPositions();
    setupCalendar(true);
}
