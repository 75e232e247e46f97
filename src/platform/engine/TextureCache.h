// Keeps every image file loaded once, by full path. Images copied into their folder's texture
// page (TexturePage) are shown from the page, so that they share its texture.
#pragma once

#include "platform/engine/PageRoom.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TexturePage.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Finds the file through the search paths; null (and reported as missing) when absent. For an
    // image of a texture page this is the page's texture (see addImageFrame for its rectangle).
    Texture2D* addImage(const std::string& fileName);
    // The pixels of an image file: the whole texture, or its rectangle in the texture page.
    RefPtr<SpriteFrame> addImageFrame(const std::string& fileName);
    Texture2D* getTextureForKey(const std::string& fullPath) const;
    // The page of a folder (a path ending in '/'), read once; null when it has none.
    const TexturePage* getPage(const std::string& folder);
    // The page's texture, loaded once.
    Texture2D* getPageTexture(const TexturePage& page);
    // Opaque white pixels to fill flat colour from (in the page used last), so that colour
    // shares the page's batches; no texture when no page is in use.
    struct Solid {
        Texture2D* texture = nullptr;
        Vec2 texCoord; // the centre of the white block, 0..1
    };
    const Solid& getSolid() const { return solid_; }
    // The spare room of that page, for images made while the game runs; null when none. Shared
    // with the images placed in it, which give their rectangles back to it.
    const std::shared_ptr<PageRoom>& getRoom() const { return room_; }
    // The images whose pixels a renderer holds (uploaded for drawing).
    std::vector<Texture2D*> getTexturesHeldByRenderer() const;
    void removeAllTextures();

private:
    // The texture of the file at the full path, loaded once; null (not reported) when unreadable.
    Texture2D* load(const std::string& path);
    // The page holding the file at the full path, with the file's rectangle there.
    const TexturePage* pageHolding(const std::string& path, const Rect*& rect);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, std::optional<TexturePage>> pages_;
    Solid solid_;
    std::shared_ptr<PageRoom> room_;
};

} // namespace engine
