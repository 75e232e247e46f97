// A large image drawn whole but larger than the screen is held only for the part the screen
// shows, draws the same pixels as the whole image, and is made anew for another part when the
// frame shows another.
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "ScreenPixels.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::RefPtr;
using render_test::shot;

namespace {

// Opaque noise: every texel differs from its neighbours, so any texel taken from the wrong
// place shows.
SDL_Surface* noise(int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ABGR8888);
    uint32_t state = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, uint8_t(state >> 24), uint8_t(state >> 16),
                            uint8_t(state >> 8), 255);
        }
    return s;
}

engine::Renderer* renderer() {
    return engine::Director::getInstance()->getRenderer();
}

} // namespace

TEST(SampledPart, AnImageLargerThanTheScreenIsHeldForWhatItShowsAndDrawsTheSame) {
    testing_support::TestWorld world({.frame = {300, 200}, .drawPixels = true, .launchGame = false});
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const int side = 1024; // 4 MiB
    const std::string file = world.dataDir() + "/noise.png";
    SDL_Surface* saved = noise(side);
    ASSERT_EQ(IMG_SavePNG(saved, file.c_str()), 0);
    SDL_FreeSurface(saved);

    struct Place {
        const char* name;
        engine::Vec2 position;
        float scale;
    };
    const Place places[] = {{"centred", {150, 100}, 1},
                            {"near a corner", {600, -300}, 1},
                            {"flipped and scaled", {80, 120}, -0.75f}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        // The same pixels from the file and from memory (an image made in memory is held whole).
        RefPtr<engine::Texture2D> fromFile = engine::Texture2D::createFromFile(file);
        RefPtr<engine::Texture2D> inMemory = engine::Texture2D::createFromSurface(noise(side));
        ASSERT_TRUE(fromFile && inMemory);
        std::vector<uint8_t> pictures[2];
        uint64_t held[2] = {};
        const uint64_t before = renderer()->getTextureBytes();
        for (int k = 0; k < 2; ++k) {
            RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(k ? inMemory : fromFile);
            sprite->setPosition(place.position);
            sprite->setScale(place.scale);
            scene->addChild(sprite);
            pictures[k] = shot(world, std::string("noise-") + std::to_string(k) + ".png");
            held[k] = renderer()->getTextureBytes() - before;
            sprite->removeFromParent();
        }
        ASSERT_FALSE(pictures[0].empty());
        EXPECT_TRUE(pictures[0] == pictures[1]) << "the part draws other pixels than the whole";
        // The file's copy is what the screen shows of it, with a texel of margin round it (and
        // is given back in the frame that no longer draws it).
        EXPECT_EQ(held[1], uint64_t(side) * side * 4);
        float shown = 1 / (place.scale < 0 ? -place.scale : place.scale);
        EXPECT_LE(held[0], uint64_t((300 * shown + 3) * (200 * shown + 3) * 4));
        EXPECT_GT(held[0], 0u);
    }
}
