// The panel under the calendar grid: the selected date on its shadow, and either "UNSOLVED" or the
// stored result of a completed day (moves, score, time); on tablets the medal, silver for an open
// day and gold for a completed one. One node with cascading opacity in the calendar's container.
#pragma once

#include "daily/CalendarUtils.h"
#include "daily/Score.h"
#include "layout/CalendarMetrics.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

#include <string>

class CalendarInfoPanel final {
public:
    // Creates the panel and its items and adds the panel to container. The medal is added on
    // tablets only; on phones it exists, fully transparent, outside the tree.
    void build(engine::Node& container, bool tablet);
    void clear();
    engine::Node* getNode() const { return panel.get(); }

    // Lays the items out in the panel's own coordinates, then stands the panel so that its middle
    // is at the y the layout gives for the last grid row at lastRowY.
    void layout(calendar_metrics::CalendarLayout layout, engine::Size visible, float lastRowY);

    // The date of a day in the form "18 MARCH", or "18 MARCH, COMPLETED!" with its colour.
    void showDate(const CalendarDate& date, bool completed);
    // The date label grows and shrinks back once (a new day was chosen).
    void pulseDate();
    // The stored result's values (a centred row is laid out again).
    void showResult(const Score& record);
    // Completed: the result shows and "UNSOLVED" does not; otherwise the other way round. Running
    // fades of these items stop.
    void toggleScoreElements(bool completed);
    // The medal's face: gold for a completed day, silver otherwise (tablets). Turning, it flips
    // from silver to gold (the day was just won).
    void showMedal(bool completed);
    void turnMedal();

    std::string getDateText() const { return dateLabel ? dateLabel->getString() : ""; }
    // The result row as drawn: its texts, and whether it shows (else "UNSOLVED" does).
    struct Result {
        std::string moves, score, time;
        bool shown = false;
    };
    Result getResult() const;
    engine::Label* getDateLabel() const { return dateLabel.get(); }

    // Month names as the calendar writes them, month 0..11.
    static const char* monthName(int month);

private:
    engine::RefPtr<engine::Label> resultLabel(const std::string& text, engine::Color4B colour);

    bool tablet = false;
    // The last layout's arguments: new values re-centre the pairs of a centred row.
    calendar_metrics::CalendarLayout lastLayout = calendar_metrics::CalendarLayout::PhonePortrait;
    engine::Size lastVisible;
    float lastRowY = 0;
    engine::RefPtr<engine::Node> panel;
    engine::RefPtr<engine::Sprite> dateShadow;
    engine::RefPtr<engine::Label> dateLabel;
    engine::RefPtr<engine::Label> unsolvedLabel;
    engine::RefPtr<engine::Label> movesCaption;
    engine::RefPtr<engine::Label> movesValue;
    engine::RefPtr<engine::Label> scoreCaption;
    engine::RefPtr<engine::Label> scoreValue;
    engine::RefPtr<engine::Sprite> timerIcon;
    engine::RefPtr<engine::Label> timeValue;
    engine::RefPtr<engine::Sprite> medal;
};
