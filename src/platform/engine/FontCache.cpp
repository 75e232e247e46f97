// TrueType font cache over SDL_ttf.
#include "platform/engine/FontCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#include <SDL_ttf.h>

#include <cmath>
#include <sys/stat.h>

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
        // Named as the file that was looked for: the shipped font, not the name the game uses.
        const std::string shipped = FileUtils::fontAliasFor(fontFile);
        if (path.empty())
            FileUtils::getInstance()->reportMissingAsset("font", shipped);
        else
            FileUtils::getInstance()->reportMissingAsset(
                "font", shipped + " (" + path + " is damaged: " + TTF_GetError() + ")");
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

bool FontCache::probe(const std::string& path, std::string& problem) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "missing";
        return false;
    }
    if (st.st_size == 0) {
        problem = "empty";
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
    if (!font) {
        problem = std::string("damaged (") + TTF_GetError() + ")";
        return false;
    }
    // A file that opens may still hold no usable outlines; a truncated font fails here. Without
    // hinting: the outlines are read all the same, and running the font's hinting programs would
    // cost this check more than half of its time (the game's own fonts are opened apart).
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    int w = 0, h = 0;
    const bool measures = TTF_SizeUTF8(font, "Moves 0123456789", &w, &h) == 0 && w > 0 && h > 0;
    TTF_CloseFont(font);
    if (!measures) {
        problem = "damaged (it holds no usable glyphs)";
        return false;
    }
    return true;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

} // namespace engine
