// The month grid of the daily challenge calendar: the weekday row and 42 day cells, six weeks of
// seven days with Monday first. It knows which days a cell shows, which are dimmed (days of the
// neighbouring months and days after today), where the cells stand, which days the player has
// completed (from the save file) and which cell a touch selects. Its nodes live in the calendar's
// container, which owns them.
#pragma once

#include "daily/CalendarUtils.h"
#include "daily/Score.h"
#include "layout/CalendarMetrics.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

#include <string>
#include <vector>

// A frame of the calendar's sprite sheet, or an empty sprite when it is missing (the engine
// reports it), so that the calendar still lays out.
engine::RefPtr<engine::Sprite> calendarFrame(const char* frameName);

class CalendarGrid final {
public:
    static constexpr int kCells = 42;
    static constexpr int kColumns = 7;

    // The day of the year (may be negative) of the grid's first cell for a month (0..11) of year.
    static int firstCellDayOf(int month, int year);

    // Creates the weekday labels, the day labels and the completed markers in container. Nodes of
    // an earlier build are forgotten (the container was emptied).
    void build(engine::Node& container);
    void clear();
    bool isBuilt() const { return !dayLabels.empty(); }

    // Shows a month: cell texts and opacities, completed markers transparent, normal outlines.
    void showMonth(int month, int year);
    // Places the weekday row under the month label at monthY, the cells under it and the markers
    // on their cells.
    void layout(calendar_metrics::CalendarLayout layout, float width, float monthY,
                float monthHeight);
    // Reads the stored results of the shown grid's challenges from the save file.
    void loadRecords();
    // Forgets the records.
    void clearRecords() { records.clear(); }

    // Navigation stays between March 2017 (the first month all of whose days have a challenge)
    // and the current month.
    bool hasPreviousMonth() const;
    bool hasNextMonth() const;

    int getMonth() const { return month; }
    int getYear() const { return year; }
    int getFirstCellDay() const { return firstCellDay; }
    bool hasSixRows() const { return sixRows; }
    // The cell of the last row's day label that places the play button and the info panel.
    int placingCell() const { return sixRows ? 40 : 33; }

    // The raw challenge index and the date of a cell.
    int challengeIndexOf(int cell) const;
    CalendarDate dateOf(int cell) const;

    // The stored result on a cell (only cells shown in the grid), or nullptr.
    const Score* recordAt(int cell) const;
    // The cells holding a stored result, ascending.
    std::vector<int> completedCells() const;

    // The day of the shown month whose hit rectangle holds point (container space), or -1. Days
    // after today are not offered.
    int selectableCellAt(engine::Vec2 point) const;
    engine::Rect cellRect(int cell) const;
    engine::Vec2 cellPosition(int cell) const;

    engine::Label* dayLabel(int cell) const;
    engine::Sprite* completedMarker(int cell) const;
    // Gives a cell's label an outline (the normal one, or a selection's).
    void setOutline(int cell, engine::Color4B colour, int width);
    // Fades the completed markers of the shown records in, all but the one on exceptCell. A
    // marker is as opaque as its day: faint on a day that cannot be played.
    void fadeInCompletedMarkers(int exceptCell);
    // Shows a cell's completed marker again at once (its day is no longer selected).
    void restoreCompletedMarker(int cell);

private:
    bool isShownCell(int cell) const { return cell >= 0 && cell < (sixRows ? kCells : 35); }

    int month = 0;
    int year = 0;
    int firstCellDay = 0;
    int firstWeekday = 0; // cell of the 1st
    int days = 0;
    bool sixRows = false;
    std::vector<engine::RefPtr<engine::Label>> weekdayLabels;
    std::vector<engine::RefPtr<engine::Label>> dayLabels;
    std::vector<engine::RefPtr<engine::Sprite>> completedMarkers;
    std::vector<Score> records;
};
