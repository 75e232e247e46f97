// Start-up image list: read, prefetched, rewritten when the first frame drew something else.
#include "platform/engine/StartupImages.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <sstream>

namespace engine {

std::string StartupImages::listPath() const {
    return FileUtils::getInstance()->getWritablePath() + kListFile;
}

void StartupImages::prefetch(const std::function<std::vector<std::string>()>& firstStart) {
    FileUtils* files = FileUtils::getInstance();
    listText_ = files->getStringFromFile(listPath());
    std::vector<std::string> paths;
    std::istringstream lines(listText_);
    for (std::string path; std::getline(lines, path);) paths.push_back(path);
    if (listText_.empty() && firstStart) paths = firstStart();
    for (const std::string& path : paths) {
        // Only absolute paths of existing images: anything else is left alone, not reported.
        if (path.empty() || path[0] != '/' || !files->isFileExist(path)) continue;
        if (Texture2D* texture = TextureCache::getInstance()->addImage(path)) {
            texture->prefetch();
            prefetched_.push_back(path);
        }
    }
}

void StartupImages::firstFrameDrawn() {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<Texture2D*> drawn = cache->getTexturesHeldByRenderer();
    // The largest first, so that they start decoding first next time.
    std::sort(drawn.begin(), drawn.end(), [](const Texture2D* a, const Texture2D* b) {
        long long areaA = 1LL * a->getPixelsWide() * a->getPixelsHigh();
        long long areaB = 1LL * b->getPixelsWide() * b->getPixelsHigh();
        return areaA != areaB ? areaA > areaB : a->getPath() < b->getPath();
    });
    std::string text;
    for (const Texture2D* texture : drawn)
        text += texture->getPath() + "\n";
    if (text != listText_) FileUtils::getInstance()->writeStringToFile(text, listPath());
    for (const std::string& path : prefetched_) {
        Texture2D* texture = cache->getTextureForKey(path);
        if (texture && !texture->getRendererHandle()) texture->releaseSurface();
    }
    prefetched_.clear();
}

} // namespace engine
