// Image cache keyed by full path.
#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) {
        FileUtils::getInstance()->reportMissingAsset("image", fileName);
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture = Texture2D::createFromFile(path);
    if (!texture) {
        FileUtils::getInstance()->reportMissingAsset("image", fileName);
        return nullptr;
    }
    Texture2D* raw = texture.get();
    textures_.emplace(path, std::move(texture));
    return raw;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::vector<Texture2D*> TextureCache::getTexturesHeldByRenderer() const {
    std::vector<Texture2D*> held;
    for (const auto& [path, texture] : textures_)
        if (texture->getRendererHandle()) held.push_back(texture.get());
    return held;
}

} // namespace engine
