// Sheet images: any bytes are refused or read, the size taken from the header agrees with the
// pixels decoded, and a sprite of it can be drawn.
#include "FuzzWorld.h"

#include "platform/engine/CountingRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

#include <SDL.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratch() + "/image.png";
    fuzz::writeFile(path, data, size);
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createFromFile(path);
    if (!texture) return 0;
    FUZZ_CHECK(texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0,
               "a texture of no size");
    if (SDL_Surface* pixels = texture->getSurface()) {
        FUZZ_CHECK(pixels->w == texture->getPixelsWide() && pixels->h == texture->getPixelsHigh(),
                   "the header's size is not the decoded one");
    }
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    FUZZ_CHECK(sprite != nullptr, "no sprite of a texture");
    engine::CountingRenderer renderer(engine::Size(64, 64));
    renderer.beginFrame(engine::Size(64, 64), engine::Color4B{0, 0, 0, 255});
    sprite->visit(renderer, engine::Affine{}, 255, engine::Color3B{});
    renderer.endFrame("");
    return 0;
}
