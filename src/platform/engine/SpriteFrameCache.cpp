// Frame-list reader: the "frames" dictionary of a property list, each with a "frame" rectangle.
#include "platform/engine/SpriteFrameCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextureCache.h"

#include <pugixml.hpp>

#include <cstdio>

namespace engine {

namespace {
// Parses "{{x,y},{w,h}}".
bool parseRect(const char* text, Rect& rect) {
    float x, y, w, h;
    // Spaces in the pattern match any run of white space or none, so "{{2,4},{30,16}}" gives
    // Rect(2, 4, 30, 16). With fewer than four numbers the caller's rect stays as it was.
    if (std::sscanf(text, " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    rect = Rect(x, y, w, h);
    return true;
}

// The value node that follows <key>name</key> inside a <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // Keys and values alternate as siblings, so a value is simply the node after its key. A
    // missing name gives a null node, on which pugixml calls do nothing, so lookups can be nested
    // without checks between them.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == name) return key.next_sibling();
    return {};
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept, so "/a/b.plist" gives "/a/" and a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Sheets are known by the name the caller passed, not by the resolved path or the texture, so
    // a repeated name returns here without reading anything.
    if (sheetSet_.count(plist)) return true;
    FileUtils* files = FileUtils::getInstance();
    std::string listPath = files->fullPathForFilename(plist);
    if (listPath.empty()) {
        files->reportMissingAsset("sprite sheet", plist);
        return false;
    }
    // A sheet copied into its folder's texture page is shown from the page.
    std::string folder = directoryOf(listPath);
    TextureCache* textures = TextureCache::getInstance();
    if (const TexturePage* page = textures->getPage(folder)) {
        // The page knows its sheets by their path below the folder, hence the cut prefix.
        const TexturePage::Frames* inPage = page->findSheet(listPath.substr(folder.size()));
        Texture2D* pageTexture = inPage ? textures->getPageTexture(*page) : nullptr;
        if (pageTexture) {
            for (const auto& [name, rect] : *inPage)
                frames_[name] = SpriteFrame::create(RefPtr<Texture2D>(pageTexture), rect);
            // The set answers whether a sheet is loaded; the vector keeps the order of loading.
            // Both must change together.
            sheetSet_.insert(plist);
            sheets_.push_back(plist);
            return true;
        }
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(listPath.c_str());
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    // A list that parses but has no "frames" dictionary fails just like unreadable XML.
    if (!parsed || !frames) {
        log("frame list %s is damaged: %s", listPath.c_str(), parsed ? "no frames" : parsed.description());
        files->reportMissingAsset("sprite sheet", plist);
        return false;
    }
    std::string texturePath = textureFile;
    // Without a given texture, the name in the list's metadata is taken relative to the list's
    // directory. A given absolute path is used unchanged.
    if (texturePath.empty()) {
        pugi::xml_node name = dictValue(dictValue(root, "metadata"), "textureFileName");
        texturePath = directoryOf(listPath) + (name ? name.text().get() : "");
    } else if (texturePath[0] != '/') {
        texturePath = directoryOf(listPath) + texturePath;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    // The sheet is not yet registered, so a later call tries again.
    if (!texture) return false;

    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node entry = key.next_sibling("dict");
        Rect rect;
        pugi::xml_node frameText = dictValue(entry, "frame");
        if (!frameText || !parseRect(frameText.text().get(), rect)) {
            log("frame list %s: bad frame %s", listPath.c_str(), key.text().get());
            // One bad entry costs only that frame; the rest of the sheet still loads.
            continue;
        }
        // A trimmed frame names where its pixels lie in the image it was cut from.
        Rect trimmed;
        float sourceW = 0, sourceH = 0;
        pugi::xml_node colourRect = dictValue(entry, "sourceColorRect");
        pugi::xml_node sourceSize = dictValue(entry, "sourceSize");
        // The frame is trimmed only if both texts parse, the sizes agree and the part differs from
        // the whole image. With a 30 by 16 frame, part {{2,4},{30,16}} and source {40,24} give a
        // trimmed frame; part {{0,0},{30,16}} and source {30,16} give a plain one.
        if (colourRect && sourceSize && parseRect(colourRect.text().get(), trimmed) &&
            std::sscanf(sourceSize.text().get(), " { %f , %f }", &sourceW, &sourceH) == 2 &&
            trimmed.size == rect.size && sourceW > 0 && sourceH > 0 &&
            (trimmed.origin != Vec2() || trimmed.size != Size(sourceW, sourceH))) {
            frames_[key.text().get()] = SpriteFrame::createTrimmed(
                RefPtr<Texture2D>(texture), rect, Size(sourceW, sourceH), trimmed);
            continue;
        }
        // A name already present, even from another sheet, now stands for this frame.
        frames_[key.text().get()] = SpriteFrame::create(RefPtr<Texture2D>(texture), rect);
    }
    sheetSet_.insert(plist);
    sheets_.push_back(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheetSet_.count(plist) != 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed from the map's reference; a caller that keeps the frame needs a
    // RefPtr of its own.
    if (it != frames_.end()) return it->second.get();
    FileUtils::getInstance()->reportMissingAsset("sprite frame", name);
    return nullptr;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    frames_[name] = std::move(frame);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
    // The set must be emptied with the frames, or adding a sheet again would return true without
    // bringing its frames back.
    sheetSet_.clear();
}

} // namespace engine
