// Challenge indices of dates, challenge deals from the shipped deal file, and the save file of
// completed challenges.
#include "daily/DailyChallengeManager.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr int kBaseYear = 2017;
constexpr int kBaseDay = 48;       // day of the year of challenge 0, 18 February 2017
constexpr int kJanuaryOffset = 49; // challenge 0 is the 49th of January 2017, normalised
constexpr int kDealCycle = 1000;
constexpr int kMonthCells = 37; // days from a calendar grid's first cell to any month's last day

const char* const kDealFile = "dailyChallenge3DrawGames.txt";
const char* const kNoDeal = "N/A";
const char* const kSaveFile = "korvellaFree.sav";
const char* const kBackupFile = "backupScoreList.sav";

// Reads a whole file; false when it cannot be opened or read (an empty file reads as "").
bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Calls visit with every line of text, without its line feed; the last line may lack one.
template <typename Visit> void forEachLine(const std::string& text, Visit visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

// One record line of the save file, kept as it was read.
struct SavedLine {
    Score record;
    std::string text;
};

} // namespace

int DailyChallengeManager::getChallengeIndexForDate(int dayOfYear, int year, bool wrap) {
    // Linear in dayOfYear, so a day outside the year still counts to the right date.
    const int index = (year - kBaseYear) * 365 + dayOfYear - kBaseDay +
                      CalendarUtils::leapDaysFromDate(year, dayOfYear);
    if (!wrap) return index;
    // The remainder truncates toward zero: a date a whole multiple of 1000 days before the base
    // date gives 0 rather than -1. No caller offers such a date.
    const int line = index % kDealCycle;
    return line >= 0 ? line : -1;
}

int DailyChallengeManager::getChallengeIndexForToday() {
    const CalendarDate today = CalendarUtils::getToday();
    return getChallengeIndexForDate(today.dayOfYear, today.year, false);
}

int DailyChallengeManager::getDayForChallengeIndex(int index) {
    int day = index + kBaseDay;
    int year = kBaseYear;
    for (;;) {
        const int daysInYear = CalendarUtils::isLeapYear(year) ? 366 : 365;
        if (day < daysInYear) return day;
        day -= daysInYear;
        ++year;
    }
}

CalendarDate DailyChallengeManager::getDateForChallengeIndex(int index) {
    return CalendarUtils::normaliseDate(index + kJanuaryOffset, 0, kBaseYear);
}

std::string DailyChallengeManager::getChallengeForDate(int dayOfYear, int year) {
    // Truncating remainder: negative before the base date ("N/A"), but 0 for a whole multiple of
    // 1000 days before it.
    return getChallengeForIndex(getChallengeIndexForDate(dayOfYear, year, false) % kDealCycle);
}

std::string DailyChallengeManager::getChallengeForIndex(int index) {
    if (index < 0) return kNoDeal;
    int wanted = index % kDealCycle;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(kDealFile);
    std::string text = path.empty() ? std::string() : files->getStringFromFile(path);
    if (text.empty()) {
        engine::log("daily deals: %s could not be read", kDealFile);
        return kNoDeal;
    }
    size_t start = 0;
    for (int line = 0; line < wanted; ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos || end + 1 >= text.size()) {
            engine::log("daily deals: %s has no line %d", kDealFile, wanted);
            return kNoDeal;
        }
        start = end + 1;
    }
    size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

Score DailyChallengeManager::setCompletedChallenge(int challengeIndex, int score, int moves,
                                                   int time, bool /*unused*/) {
    const Score won(challengeIndex, moves, score, time);
    if (challengeIndex < 0 || score < 0 || moves < 0 || time < 0) {
        // Its line could not be read back.
        engine::log("daily challenges: result %s not recorded", won.toString().c_str());
        return Score();
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string dir = files->getWritablePath();
    const std::string savePath = dir + kSaveFile;
    const std::string backupPath = dir + kBackupFile;

    std::string content;
    const bool saveExists = files->isFileExist(savePath);
    if (saveExists) {
        if (!readWholeFile(savePath, content)) {
            // Rewriting it would lose every record it holds.
            engine::log("daily challenges: %s cannot be read; result %s not recorded",
                        savePath.c_str(), won.toString().c_str());
            return Score();
        }
    } else if (files->isFileExist(backupPath)) {
        // A rewrite that removed the save file before renaming its finished copy over it was cut
        // off between the two: the copy holds every record.
        readWholeFile(backupPath, content);
    }

    // Damaged lines are dropped. A challenge listed twice (left by an interrupted rewrite that
    // appended to an old copy) keeps its best line, where it first appears.
    std::vector<SavedLine> lines;
    forEachLine(content, [&lines](const std::string& text) {
        const Score record(text);
        if (!record.isValid()) return;
        const auto same = std::find_if(lines.begin(), lines.end(), [&record](const SavedLine& l) {
            return l.record.challengeIndex == record.challengeIndex;
        });
        if (same == lines.end()) {
            lines.push_back({record, text});
        } else if (same->record.score < record.score) {
            *same = {record, text};
        }
    });

    Score previous;
    const auto mine =
        std::find_if(lines.begin(), lines.end(), [challengeIndex](const SavedLine& l) {
            return l.record.challengeIndex == challengeIndex;
        });
    if (mine == lines.end()) {
        lines.push_back({won, won.toString()});
    } else {
        previous = mine->record;
        // A tie keeps the old line, with its moves and time.
        if (previous.score < score) *mine = {won, won.toString()};
    }

    std::string rewritten;
    for (const SavedLine& line : lines)
        rewritten += line.text + '\n';
    // The engine writes a temporary file whole, syncs it and renames it over the save file, so a
    // crash at any moment leaves the old file or the new one.
    if (!saveExists || rewritten != content) {
        if (!files->writeStringToFile(rewritten, savePath)) {
            engine::log("daily challenges: result %s not saved", won.toString().c_str());
            return previous;
        }
    }
    if (files->isFileExist(backupPath)) files->removeFile(backupPath);
    return previous;
}

std::vector<Score> DailyChallengeManager::getCompletedChallengeStats(int dayOfYear, int year) {
    const int first = getChallengeIndexForDate(dayOfYear, year, false);
    std::vector<Score> found;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string savePath = files->getWritablePath() + kSaveFile;
    std::string content;
    if (!files->isFileExist(savePath) || !readWholeFile(savePath, content)) return found;
    forEachLine(content, [&found, first](const std::string& text) {
        const Score record(text);
        if (!record.isValid()) return;
        if (record.challengeIndex < first || record.challengeIndex >= first + kMonthCells) return;
        found.push_back(record);
    });
    return found;
}
