// A frame stored without its transparent margins measures as its whole image and draws its part
// where it lies in that image, also flipped.
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "ScreenPixels.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using engine::RefPtr;
using render_test::shot;

namespace {

// A w x h image, transparent but for an opaque gradient block at (bx, by) of bw x bh.
RefPtr<engine::Texture2D> image(int w, int h, int bx, int by, int bw, int bh, int shiftX,
                                int shiftY) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, 0);
    for (int y = by; y < by + bh; ++y)
        for (int x = bx; x < bx + bw; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, uint8_t(40 * (x - bx + shiftX)),
                            uint8_t(30 * (y - by + shiftY)), 200, 255);
    return engine::Texture2D::createFromSurface(s);
}

TEST(TrimmedFrame, MeasuresAsItsImageAndDrawsItsPartInPlace) {
    testing_support::TestWorld world({.frame = {90, 60}, .drawPixels = true, .launchGame = false});
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The block at (3, 2) of a 16 x 12 image; the trimmed copy keeps one transparent pixel round
    // it.
    RefPtr<engine::SpriteFrame> whole =
        engine::SpriteFrame::create(image(16, 12, 3, 2, 6, 5, 0, 0), {0, 0, 16, 12});
    RefPtr<engine::SpriteFrame> trimmed = engine::SpriteFrame::createTrimmed(
        image(8, 7, 1, 1, 6, 5, 0, 0), {0, 0, 8, 7}, engine::Size(16, 12), {2, 1, 8, 7});
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "as it is");
        std::vector<uint8_t> pictures[2];
        for (int k = 0; k < 2; ++k) {
            RefPtr<engine::Sprite> sprite =
                engine::Sprite::createWithSpriteFrame(k ? trimmed : whole);
            EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 12));
            sprite->setScale(2.5f);
            sprite->setFlippedX(flipped);
            sprite->setFlippedY(flipped);
            sprite->setPosition(41.3f, 28.6f);
            scene->addChild(sprite);
            pictures[k] = shot(world, "trimmed.png");
            sprite->removeFromParent();
        }
        ASSERT_EQ(pictures[0].size(), pictures[1].size());
        ASSERT_FALSE(pictures[0].empty());
        int worst = 0;
        for (size_t i = 0; i < pictures[0].size(); ++i)
            worst = std::max(worst, std::abs(int(pictures[0][i]) - int(pictures[1][i])));
        // Other texture coordinates may round a filtered pixel by a level.
        EXPECT_LE(worst, 2);
    }
}

} // namespace
