// The daily challenges: which challenge falls on which date, the deal each one uses, and the store
// of the best result of every completed challenge.
#pragma once

#include "daily/CalendarUtils.h"
#include "daily/Score.h"

#include <string>
#include <vector>

// Class-level functions only. Challenge index 0 is 18 February 2017 and every later day counts
// one more; the deal of a challenge is line (index mod 1000) of the deal file. Days of the year
// are 0-based and may lie outside the year (-1 is 31 December of the year before).
class DailyChallengeManager final {
public:
    DailyChallengeManager() = delete;

    // Dates and indices.

    // The challenge index of a date: with wrap false the raw index (negative before 18 February
    // 2017); with wrap true the deal line 0..999, or -1 before the base date, except that a date
    // a whole multiple of 1000 days before it gives 0.
    static int getChallengeIndexForDate(int dayOfYear, int year, bool wrap);
    // The raw challenge index of today (CalendarUtils::getToday).
    static int getChallengeIndexForToday();
    // The 0-based day of the year on which challenge index falls (its year is not returned).
    static int getDayForChallengeIndex(int index);
    // The local date of challenge index.
    static CalendarDate getDateForChallengeIndex(int index);

    // Deals.

    // The deal string of a date's challenge: getChallengeForIndex of the raw index's remainder
    // by 1000, so "N/A" before the base date (bar whole multiples of 1000 days before it).
    static std::string getChallengeForDate(int dayOfYear, int year);
    // The layout-order deal string of challenge index: line (index mod 1000) of the asset
    // "dailyChallenge3DrawGames.txt", read afresh on every call and returned without its line
    // feed. "N/A" for a negative index (the file is not opened) and when the asset cannot be
    // read or has no such line.
    static std::string getChallengeForIndex(int index);

    // Completed challenges, in "korvellaFree.sav" of the writable directory.

    // Records a win and returns the best result stored for that challenge before it, or the empty
    // record if it had none. The stored line is replaced only by a higher score. The save file is
    // replaced whole and atomically; if it exists but cannot be read, or a field is negative,
    // nothing is written. The last argument is not used.
    static Score setCompletedChallenge(int challengeIndex, int score, int moves, int time,
                                       bool unused);
    // The stored results of the 37 challenges from that date's challenge on, in file order; empty
    // when the save file is missing or unreadable. Damaged lines are skipped.
    static std::vector<Score> getCompletedChallengeStats(int dayOfYear, int year);
};
