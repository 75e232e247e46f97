// The whole completed-challenge file (and its backup, after a 0xff byte): reading the month's
// records and recording a result take any content, and a file the game rewrote holds only whole,
// distinct records.
#include "FuzzWorld.h"

#include "daily/DailyChallengeManager.h"
#include "daily/Score.h"
#include "platform/engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {
// A file that cannot be opened reads as an empty string, so a missing save and an empty one
// compare equal.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called for its side effect: it points the writable path at the scratch folder before the
    // next line reads it.
    fuzz::scratch();
    const std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    const std::string save = dir + "korvellaFree.sav", backup = dir + "backupScoreList.sav";
    const uint8_t* split = std::find(data, data + size, uint8_t(0xff));
    // Files left by the previous input must go, since either write below may be skipped.
    std::filesystem::remove(save);
    std::filesystem::remove(backup);
    // Bytes "ab", 0xff, "cd" give a save of "ab" and a backup of "cd". A leading 0xff leaves no
    // save at all, only a backup; without any 0xff there is no backup, and empty input makes an
    // empty save.
    if (split != data || size == 0) fuzz::writeFile(save, data, size_t(split - data));
    if (split != data + size) fuzz::writeFile(backup, split + 1, size_t(data + size - split - 1));
    const std::string before = readAll(save);

    const uint32_t pick = fuzz::mix(data, size, 1);
    // The first argument spans -20 to 379, so it is often no real month; the year spans 2016 to
    // 2027.
    DailyChallengeManager::getCompletedChallengeStats(int(pick % 400) - 20, 2016 + int(pick % 12));
    DailyChallengeManager::getCompletedChallengeStats(48, 2017);
    // Spans -5 to 2994, so negative indices are tried too, as are negative scores below.
    const int index = int(fuzz::mix(data, size, 2) % 3000) - 5;
    const int score = int(fuzz::mix(data, size, 3) % 100000) - 5;
    DailyChallengeManager::setCompletedChallenge(index, score, int(pick % 500), int(pick % 5000),
                                                 false);

    const std::string after = readAll(save);
    // An unchanged file may still hold the raw input, so the record rules apply only once its
    // content differs.
    if (after != before) {
        std::istringstream lines(after);
        std::set<int> seen;
        for (std::string line; std::getline(lines, line);) {
            const Score record(line);
            FUZZ_CHECK(record.isValid(), "a rewritten file holds '" + line + "'");
            FUZZ_CHECK(seen.insert(record.challengeIndex).second,
                       "a rewritten file lists a challenge twice");
        }
    }
    return 0;
}
