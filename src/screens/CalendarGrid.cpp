// The calendar's month grid: cell contents, dimming, placement, stored results and hit tests.
#include "screens/CalendarGrid.h"

#include "daily/DailyChallengeManager.h"
#include "platform/engine/ActionInterval.h"

#include <algorithm>

namespace cm = calendar_metrics;

namespace {
// Turns a month into 42 numbered cells and keeps labels, completed markers and stored results
// lined up by cell number. The grid is built into a container, given a month, laid out, and then
// loaded with records. The day of the year of cell 0, set with the month, is the shared base:
// dates, challenge indices and the matching of records to cells are counted from it. Hit tests use
// the label positions, so they give useful answers only after a layout.
const char* const kWeekdayNames[CalendarGrid::kColumns] = {"M", "T", "W", "T", "F", "S", "S"};
const char* const kCompletedMarker = "dailychallenge_completed.png";
constexpr int kFirstYear = 2017;
constexpr int kFirstMonth = 2; // March

} // namespace

engine::RefPtr<engine::Sprite> calendarFrame(const char* frameName) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : engine::makeRef<engine::Sprite>();
}

// Steps back from the 1st to the Monday of its week. If the 1st is day 60 and falls on a Wednesday
// (2), the first cell is day 58; in January the result can drop below the start of the year.
int CalendarGrid::firstCellDayOf(int month, int year) {
    return CalendarUtils::normaliseDate(1, month, year).dayOfYear -
           CalendarUtils::getFirstDayOfMonth(month, year);
}

void CalendarGrid::build(engine::Node& container) {
    // Only the references are dropped. Nodes still attached to the container would stay there
    // beside the new ones.
    clear();
    for (const char* name : kWeekdayNames) {
        engine::RefPtr<engine::Label> label =
            engine::Label::createWithTTF(name, cm::kMonthFont, cm::kWeekdayFontSize);
        label->setTextColor(cm::kWeekdayColour);
        container.addChild(label, cm::kLabelZOrder);
        weekdayLabels.push_back(label);
    }
    // Labels and markers are pushed in step, so one cell number indexes both vectors.
    for (int c = 0; c < kCells; ++c) {
        engine::RefPtr<engine::Label> label =
            engine::Label::createWithTTF("0", cm::kDayFont, cm::kDayFontSize);
        label->setTextColor(cm::kDayColour);
        label->enableOutline(cm::kOutline, cm::kOutlineWidth);
        container.addChild(label, cm::kLabelZOrder);
        dayLabels.push_back(label);
        engine::RefPtr<engine::Sprite> marker = calendarFrame(kCompletedMarker);
        marker->setOpacity(0);
        container.addChild(marker);
        completedMarkers.push_back(marker);
    }
}

void CalendarGrid::clear() {
    weekdayLabels.clear();
    dayLabels.clear();
    completedMarkers.clear();
    records.clear();
}

void CalendarGrid::showMonth(int shownMonth, int shownYear) {
    month = shownMonth;
    year = shownYear;
    firstCellDay = firstCellDayOf(month, year);
    firstWeekday = CalendarUtils::getFirstDayOfMonth(month, year);
    days = CalendarUtils::getDaysInMonth(month, year);
    // In January this asks for month -1, so getDaysInMonth has to accept it.
    int previousDays = CalendarUtils::getDaysInMonth(month - 1, year);
    // A month of 31 days starting on Saturday (5) needs 36 cells and so a sixth row; starting on
    // Friday (4) it needs 35 and fits in five.
    sixRows = firstWeekday + days > 35;
    int todayIndex = DailyChallengeManager::getChallengeIndexForToday();
    for (int c = 0; c < int(dayLabels.size()); ++c) {
        int day = 0;
        bool inMonth = false;
        // With the 1st on cell 2, a previous month of 31 days and 30 days in this one, cells 0 and
        // 1 show 30 and 31, cells 2 to 31 show 1 to 30, and cell 32 starts again at 1.
        if (c < firstWeekday) {
            day = previousDays - firstWeekday + 1 + c;
        } else if (c < firstWeekday + days) {
            day = c - firstWeekday + 1;
            inMonth = true;
        } else {
            day = c - firstWeekday - days + 1;
        }
        engine::Label* label = dayLabels[size_t(c)].get();
        label->setString(std::to_string(day));
        label->setTextColor(cm::kDayColour);
        label->enableOutline(cm::kOutline, cm::kOutlineWidth);
        // Stays 0 for the sixth row of a five-row month, whose labels exist but must not be seen.
        uint8_t opacity = 0;
        if (isShownCell(c))
            opacity = !inMonth || challengeIndexOf(c) > todayIndex ? cm::kDimmedOpacity : 255;
        label->setOpacity(opacity);
        // A fade still running from the month shown before would raise the opacity again after it
        // is set to 0.
        completedMarkers[size_t(c)]->stopAllActions();
        completedMarkers[size_t(c)]->setOpacity(0);
        completedMarkers[size_t(c)]->setVisible(true);
    }
}

bool CalendarGrid::hasPreviousMonth() const {
    return year > kFirstYear || (year == kFirstYear && month > kFirstMonth);
}

bool CalendarGrid::hasNextMonth() const {
    CalendarDate today = CalendarUtils::getToday();
    return year < today.year || (year == today.year && month < today.month);
}

void CalendarGrid::layout(cm::CalendarLayout layout, float width, float monthY, float monthHeight) {
    float weekdayY = cm::weekdayRowY(layout, monthY, monthHeight);
    for (int k = 0; k < int(weekdayLabels.size()); ++k)
        weekdayLabels[size_t(k)]->setPosition(cm::columnX(layout, width, k), weekdayY);
    for (int c = 0; c < int(dayLabels.size()); ++c) {
        engine::Label* label = dayLabels[size_t(c)].get();
        float height = label->getContentSize().height;
        // Cell 16 lands in column 16 % 7 = 2 and row 16 / 7 = 2, both counted from 0.
        label->setPosition(cm::columnX(layout, width, c % kColumns),
                           cm::dayRowY(layout, weekdayY, height, c / kColumns));
        completedMarkers[size_t(c)]->setPosition(label->getPosition());
    }
}

void CalendarGrid::loadRecords() {
    // Needs showMonth first, which sets the day and year used here but leaves older records in
    // place. Those can't land on a wrong day, since records are matched by challenge index.
    records = DailyChallengeManager::getCompletedChallengeStats(firstCellDay, year);
}

int CalendarGrid::challengeIndexOf(int cell) const {
    // Only the first cell's date is converted; the rest rely on challenge indices rising by one a
    // day.
    return DailyChallengeManager::getChallengeIndexForDate(firstCellDay, year, false) + cell;
}

CalendarDate CalendarGrid::dateOf(int cell) const {
    return CalendarUtils::dateForDayOfYear(firstCellDay + cell, year);
}

const Score* CalendarGrid::recordAt(int cell) const {
    if (!isShownCell(cell)) return nullptr;
    int first = challengeIndexOf(0);
    // If the first cell has index 100, a record with index 112 belongs to cell 12. The first match
    // wins, and the returned pointer holds only until the records are loaded again or cleared.
    for (const Score& record : records)
        if (record.challengeIndex - first == cell) return &record;
    return nullptr;
}

std::vector<int> CalendarGrid::completedCells() const {
    std::vector<int> cells;
    int first = challengeIndexOf(0);
    for (const Score& record : records) {
        int cell = record.challengeIndex - first;
        if (isShownCell(cell)) cells.push_back(cell);
    }
    std::sort(cells.begin(), cells.end());
    // Several records for one day give a single cell; unique drops only neighbouring repeats,
    // hence the sort before it.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

int CalendarGrid::selectableCellAt(engine::Vec2 point) const {
    if (dayLabels.empty()) return -1;
    int todayIndex = DailyChallengeManager::getChallengeIndexForToday();
    for (int c = firstWeekday; c < firstWeekday + days; ++c) {
        // Indices grow with the cell, so once one day lies after today the rest of the month does
        // too and the search can stop.
        if (challengeIndexOf(c) > todayIndex) return -1;
        if (cellRect(c).containsPoint(point)) return c;
    }
    return -1;
}

engine::Rect CalendarGrid::cellRect(int cell) const {
    if (cell < 0 || cell >= int(dayLabels.size())) return {};
    // The first label's size serves for each cell, so the hit areas don't vary with the width of
    // the digits.
    return cm::dayCellRect(dayLabels[size_t(cell)]->getPosition(),
                           dayLabels.front()->getContentSize());
}

engine::Vec2 CalendarGrid::cellPosition(int cell) const {
    if (cell < 0 || cell >= int(dayLabels.size())) return {};
    return dayLabels[size_t(cell)]->getPosition();
}

engine::Label* CalendarGrid::dayLabel(int cell) const {
    if (cell < 0 || cell >= int(dayLabels.size())) return nullptr;
    return dayLabels[size_t(cell)].get();
}

engine::Sprite* CalendarGrid::completedMarker(int cell) const {
    if (cell < 0 || cell >= int(completedMarkers.size())) return nullptr;
    return completedMarkers[size_t(cell)].get();
}

void CalendarGrid::setOutline(int cell, engine::Color4B colour, int width) {
    if (engine::Label* label = dayLabel(cell)) label->enableOutline(colour, width);
}

void CalendarGrid::fadeInCompletedMarkers(int exceptCell) {
    // The grid must be built: the marker and label are used without a null test. clear() empties
    // the records together with the nodes, so no record outlasts its cell.
    for (int cell : completedCells()) {
        if (cell == exceptCell) continue;
        engine::Sprite* marker = completedMarker(cell);
        marker->stopAllActions();
        marker->runAction(engine::FadeTo::create(cm::kMarkerFadeIn, dayLabel(cell)->getOpacity()));
    }
}

void CalendarGrid::restoreCompletedMarker(int cell) {
    // Also turns away cells outside the shown grid, so the lookups below get a valid number.
    if (!recordAt(cell)) return;
    engine::Sprite* marker = completedMarker(cell);
    marker->stopAllActions();
    marker->setOpacity(dayLabel(cell)->getOpacity());
}
