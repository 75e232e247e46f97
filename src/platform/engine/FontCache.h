// Opened TrueType fonts, by file, size and outline width.
#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache* getInstance();

    // fontFile is the name the game uses; it resolves through the font aliases. Null (reported
    // as a missing asset) when the file cannot be opened.
    TTF_Font* getFont(const std::string& fontFile, int pixelSize, int outline = 0);
    // Whether the font file at `path` opens and measures text; otherwise false with what is
    // wrong in problem ("missing", "empty", "damaged (...)"). Nothing is cached.
    bool probe(const std::string& path, std::string& problem);
    void clear();

private:
    FontCache();
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

} // namespace engine
