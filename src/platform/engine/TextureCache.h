// Keeps every image file loaded once, by full path.
#pragma once

#include "platform/engine/Texture2D.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Finds the file through the search paths; null (and reported as missing) when absent.
    Texture2D* addImage(const std::string& fileName);
    Texture2D* getTextureForKey(const std::string& fullPath) const;
    // The images whose pixels a renderer holds (uploaded for drawing).
    std::vector<Texture2D*> getTexturesHeldByRenderer() const;
    void removeAllTextures() { textures_.clear(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
