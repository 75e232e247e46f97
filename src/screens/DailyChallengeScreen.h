// The daily challenge calendar: the full-screen screen from which the player picks a day from
// 18 February 2017 up to today and plays its challenge (again, when it was completed). The board
// creates it once, opens and closes it; while open it swallows every touch.
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "screens/CalendarGrid.h"
#include "screens/CalendarInfoPanel.h"
#include "screens/SpriteButton.h"

#include <string>
#include <utility>
#include <vector>

class DailyChallengeScreen final : public engine::Node {
public:
    static engine::RefPtr<DailyChallengeScreen> create();
    ~DailyChallengeScreen() override;
    bool init() { return true; }

    // Rebuilds every element for today's month, or after a win for the month of the challenge
    // just played with that day selected, and fades in. The board adds the screen to itself.
    void show(bool openedAfterWin);
    // Fades out; the screen then leaves its parent. Touches are no longer taken.
    void hide();
    // Lays the shown month out again for the new screen size, keeping the selection.
    void applicationScreenSizeChanged();

    // The raw index of the challenge last started from the calendar; the board sets it to the
    // challenge just won before it shows the calendar after a win.
    int getCurrentChallengeIndex() const { return currentChallengeIndex; }
    void setCurrentChallengeIndex(int index) { currentChallengeIndex = index; }

    // Starts the play day's challenge through the board and the game manager. Always true.
    bool playButtonPressed();

    // What the calendar shows, for automation.
    struct Shown {
        int year = 0, month = 0, selectedCell = -1, playCell = -1;
        std::vector<int> completedCells;
        std::string dateLabel;
        std::vector<std::pair<std::string, int>> cells; // text and opacity of the 42 cells
        // Not in the dump: the result as shown (or hidden) and the play button's kind.
        CalendarInfoPanel::Result result;
        bool playAgainShown = false;
        bool playDayMarked = false; // the selection marker stands on the play day
    };
    Shown getShown() const;
    // The touchable elements in the parent's (the board's) coordinates, named "daily.left",
    // "daily.right", "daily.play", "daily.close", "daily.header", "daily.cell.N".
    std::vector<std::pair<std::string, engine::Rect>> getTargets() const;

private:
    void setupElements();
    void setupPositions();
    void setupCalendar(bool relayout);
    // The info panel, the play button and the close button, below the grid.
    void placeLowerElements();
    // Completed: the selected cell's marker hides under the selection, the result shows.
    void toggleScoreElements(bool completed);
    // Records of the grid: completed markers fade in; the selected day's result is shown.
    void applyRecords();
    void updateArrows();
    void fadeIn();
    void fadeOut();

    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void stepMonth(int step);
    void selectCellAt(engine::Vec2 point);
    // The play button as shown: the start button, or the play-again button on a completed day.
    SpriteButton* playButton() const;
    void setPlayAgainShown(bool shown);
    void showEasterEgg();
    void removeEasterEgg();
    void removeListener();
    // A point of the screen in the container's coordinates.
    engine::Vec2 toContainer(engine::Vec2 point) const;
    engine::Rect arrowRect(const SpriteButton& arrow) const;
    engine::Rect closeBox() const;

    // Screen state.
    int easterEggTaps = 10;
    int currentChallengeIndex = -1;
    bool openedAfterWin = false;
    int selectedCell = -1;
    int playFirstCellDay = 0;
    int playYear = 0;
    int playCell = -1;
    int previousSelectedCell = -1;
    bool selectedDayCompleted = false;
    bool playAgainShown = false;

    // Elements; rebuilt by every show.
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    engine::RefPtr<engine::LayerColor> backdrop;
    engine::RefPtr<engine::Sprite> backgroundImage;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<engine::Sprite> header;
    engine::RefPtr<engine::Label> monthLabel;
    engine::RefPtr<SpriteButton> leftArrow;
    engine::RefPtr<SpriteButton> rightArrow;
    engine::RefPtr<engine::Sprite> selectedMarker;
    engine::RefPtr<SpriteButton> startButton;
    engine::RefPtr<SpriteButton> playAgainButton;
    engine::RefPtr<engine::Node> closeButton;
    engine::RefPtr<engine::Label> closeLabel;
    engine::RefPtr<engine::Sprite> closeIcon;
    engine::RefPtr<engine::Sprite> easterEggHead;
    CalendarGrid grid;
    CalendarInfoPanel infoPanel;
};
