// Reordered batches draw the picture the scene order gives: where quads overlap, the later one is
// on top even when an earlier batch of its texture exists.
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

using engine::RefPtr;

namespace {

RefPtr<engine::Texture2D> solid(engine::Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return engine::Texture2D::createFromSurface(s);
}

engine::Color4B pixelAt(SDL_Surface* surface, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x],
                surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

TEST(BatchPixels, OverlapsKeepTheSceneOrderAndFreeQuadsMerge) {
    testing_support::TestWorld world({.frame = {110, 40}, .drawPixels = true, .launchGame = false});
    RefPtr<engine::Texture2D> red = solid({255, 0, 0, 255}), green = solid({0, 255, 0, 255});
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    int z = 0;
    auto place = [&](const RefPtr<engine::Texture2D>& texture, float x) {
        RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(2.5f); // 20 x 20 points
        sprite->setPosition(x, 10);
        scene->addChild(sprite, z++);
    };
    place(red, 0);    // alone
    place(green, 40); // under the next red
    place(red, 50);   // over the green: cannot join the first red batch
    place(green, 60); // over that red
    place(red, 85);   // free: joins the first red batch
    std::string path = world.dataDir() + "/batches.png";
    ASSERT_TRUE(world.host().screenshot(path));
    EXPECT_EQ(
        engine::Director::getInstance()->getRenderer()->getLastFrameCounters().drawSubmissions, 4u);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    // Rows in the image run top down: y = 20 is inside every quad.
    EXPECT_EQ(pixelAt(shot, 5, 20), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 45, 20), (engine::Color4B{0, 255, 0, 255})); // green alone
    EXPECT_EQ(pixelAt(shot, 55, 20), (engine::Color4B{255, 0, 0, 255})); // red over green
    EXPECT_EQ(pixelAt(shot, 65, 20), (engine::Color4B{0, 255, 0, 255})); // green over red
    EXPECT_EQ(pixelAt(shot, 95, 20), (engine::Color4B{255, 0, 0, 255})); // the merged red
    SDL_FreeSurface(shot);
}

} // namespace
