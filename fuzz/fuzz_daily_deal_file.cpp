// The daily-deal file: any content gives each challenge a deal or "N/A", never a line feed, and
// a deal it gives can be played.
#include "FuzzWorld.h"

#include "rules/DealString.h"
#include "daily/DailyChallengeManager.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessHost.h"

#include <climits>

// On the first input the game launches while the replaced file does not exist yet, because the
// write comes after game().
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string assets = fuzz::assetTreeWith("res/dailyChallenge3DrawGames.txt");
    engine::HeadlessHost& host = fuzz::game(assets);
    fuzz::writeFile(assets + "/res/dailyChallenge3DrawGames.txt", data, size);
    // Lies in 0 to 999; empty input gives 2166136260 % 1000 = 260.
    const int picked = int(fuzz::mix(data, size, 1) % 1000);
    for (int index : {0, 1, 2, 999, 1000, 123456, INT_MAX, -1, picked}) {
        const std::string deal = DailyChallengeManager::getChallengeForIndex(index);
        FUZZ_CHECK(deal.find('\n') == std::string::npos, "a deal with a line feed");
        if (index < 0) FUZZ_CHECK(deal == "N/A", "a deal for a negative index");
    }
    // The result is dropped, as the call only has to survive. The first argument runs from 0 to
    // 365 and the year from 2017 to 2036; a pick of 260 gives 2017.
    DailyChallengeManager::getChallengeForDate(int(fuzz::mix(data, size, 2) % 366),
                                               2017 + picked % 20);
    const std::string deal = DailyChallengeManager::getChallengeForIndex(picked);
    // Only text that passes the validity test is dealt, then the clock is advanced so that the new
    // game gets to run.
    if (rules::DealString::isValidDeal(deal)) {
        GameManager::getInstance()->startNewGame(picked, deal, false);
        host.advance(0.4);
    }
    return 0;
}
