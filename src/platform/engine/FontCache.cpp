// TrueType font cache over SDL_ttf.
#include "platform/engine/FontCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#include <SDL_ttf.h>

#include <cmath>

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache* instance = new FontCache(); // fonts stay open for the whole process
    return instance;
}

FontCache::FontCache() {
    if (!TTF_WasInit() && TTF_Init() != 0) log("cannot start the font engine: %s", TTF_GetError());
}

TTF_Font* FontCache::getFont(const std::string& fontFile, int pixelSize, int outline) {
    pixelSize = int(std::lround(float(pixelSize) * FileUtils::fontSizeScaleFor(fontFile)));
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_tuple(fontFile, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = FileUtils::getInstance()->resolveFontPath(fontFile);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        FileUtils::getInstance()->reportMissingAsset("font", fontFile);
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

} // namespace engine
