// Challenge deals from the shipped deal file.
#include "daily/DailyChallengeManager.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace {
const char* const kDealFile = "dailyChallenge3DrawGames.txt";
const char* const kNoDeal = "N/A";
constexpr int kDealCycle = 1000;
} // namespace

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
