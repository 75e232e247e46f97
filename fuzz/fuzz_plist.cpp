// A sprite sheet's frame list: any content is read or refused as damaged, and every frame it
// yields makes a sprite and a 9-slice that can be drawn.
#include "FuzzWorld.h"

#include "platform/engine/CountingRenderer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string sheets = [] {
        const std::string dir = fuzz::scratch() + "/sheets";
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::string(KORVELLA_FUZZ_ASSET_DIR) +
                                       "/phone/card_empty_slot.png",
                                   dir + "/sheet.png");
        return dir;
    }();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(sheets);
    files->setSearchPaths({});
    fuzz::writeFile(sheets + "/sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();

    // Once with the texture the list names, once with the one given.
    cache->addSpriteFramesWithFile("sheet.plist");
    cache->removeAll();
    cache->addSpriteFramesWithFile("sheet.plist", "sheet.png");
    engine::CountingRenderer renderer(engine::Size(100, 100));
    renderer.beginFrame(engine::Size(100, 100), engine::Color4B{0, 0, 0, 255});
    // The cache has no listing of its frames: the names are looked up as the game would.
    for (const char* name : {"card_empty_slot.png", "a", "frame.png", "sheet.png"}) {
        if (!cache->hasSpriteFrame(name)) continue;
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(name);
        FUZZ_CHECK(sprite != nullptr, name);
        sprite->visit(renderer, engine::Affine{}, 255, engine::Color3B{});
        engine::RefPtr<engine::Sprite> sliced =
            engine::Sprite::createNineSlice(name, engine::Rect(10, 10, 20, 20));
        if (sliced) {
            sliced->setContentSize(engine::Size(float(fuzz::mix(data, size, 1) % 500), 3));
            sliced->visit(renderer, engine::Affine{}, 255, engine::Color3B{});
        }
    }
    renderer.endFrame("");
    return 0;
}
