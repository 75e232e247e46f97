// Image cache keyed by full path; images of a texture page resolve to the page.
#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"

namespace engine {

namespace {
// Turns an image name into a texture and a rectangle within it, preferring the folder's shared
// page to a texture of the image's own. addImageFrame resolves the name to a full path, looks for
// it in the index of its folder, and loads the single file when the page lacks it or the page
// image fails to load. Textures and indexes stay in two maps until removeAllTextures. Fetching a
// page's texture also points solid_ and room_ at that page, so both follow the page used last.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::load(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture = Texture2D::createFromFile(path);
    // A failed load leaves no entry in the map, so the next request for this path tries the file
    // again.
    if (!texture) return nullptr;
    Texture2D* raw = texture.get();
    textures_.emplace(path, std::move(texture));
    return raw;
}

const TexturePage* TextureCache::getPage(const std::string& folder) {
    auto it = pages_.find(folder);
    // A folder without a usable index is stored too, as an empty optional, so its index is not
    // read again for every image.
    if (it == pages_.end()) it = pages_.emplace(folder, TexturePage::load(folder)).first;
    return it->second ? &*it->second : nullptr;
}

Texture2D* TextureCache::getPageTexture(const TexturePage& page) {
    Texture2D* texture = load(page.getImagePath());
    if (texture) texture->setParts(page.getParts());
    // The room is kept while the page stays the same, since a new one would be built from the
    // whole spare rectangle again, over images already placed there.
    if (texture && page.getSpare().size.width > 0 && (!room_ || room_->getPage() != texture))
        room_ = std::make_shared<PageRoom>(RefPtr<Texture2D>(texture), page.getSpare());
    if (texture && page.hasSolid()) {
        const Rect& white = page.getSolid();
        // Pixels become 0..1 coordinates: a white block at (2, 2) sized 4 x 4 has its middle at
        // (4, 4), which in a 1024 x 512 page gives (0.0039, 0.0078).
        solid_ = {texture,
                  {white.getMidX() / float(texture->getPixelsWide()),
                   white.getMidY() / float(texture->getPixelsHigh())}};
    }
    return texture;
}

const TexturePage* TextureCache::pageHolding(const std::string& path, const Rect*& rect) {
    rect = nullptr;
    std::string folder = folderOf(path);
    const TexturePage* page = getPage(folder);
    if (!page) return nullptr;
    // The folder keeps its closing slash, so "ui/cards/ace.png" is looked up as "ace.png".
    rect = page->findFile(path.substr(folder.size()));
    return rect ? page : nullptr;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    RefPtr<SpriteFrame> frame = addImageFrame(fileName);
    return frame ? frame->getTexture() : nullptr;
}

RefPtr<SpriteFrame> TextureCache::addImageFrame(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    if (path.empty()) {
        files->reportMissingAsset("image", fileName);
        return nullptr;
    }
    const Rect* rect = nullptr;
    if (const TexturePage* page = pageHolding(path, rect)) {
        if (Texture2D* texture = getPageTexture(*page))
            return SpriteFrame::create(RefPtr<Texture2D>(texture), *rect);
    }
    Texture2D* texture = load(path);
    if (!texture) {
        files->reportMissingAsset("image", fileName);
        return nullptr;
    }
    Size size = texture->getContentSize();
    return SpriteFrame::create(RefPtr<Texture2D>(texture), Rect(0, 0, size.width, size.height));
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

void TextureCache::removeAllTextures() {
    textures_.clear();
    pages_.clear();
    solid_ = {};
    room_.reset();
}

} // namespace engine
