// Stamps draw exactly what a node with one sprite child per copy draws, also as copies are added
// between frames and after the node moved.
#include "platform/engine/SpriteStamps.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "ScreenPixels.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using engine::RefPtr;
using render_test::shot;

namespace {

// 12 x 12 pixels, see-through towards one corner so that overlaps blend.
RefPtr<engine::Texture2D> gradient(uint8_t r, uint8_t g) {
    // ABGR8888 is a packed 32-bit format, so each pixel is written below as one Uint32 and the
    // pitch, given in bytes, is divided by 4 to step rows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_ABGR8888);
    // Blue and alpha vary by pixel, so a shifted or mirrored copy shows up in the comparison.
    // Alpha runs from 255 at (0, 0) to 255 - 15 * 22 / 2 = 90 at (11, 11), and blue reaches 220 in
    // the last column.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, r, g, uint8_t(20 * x), uint8_t(255 - 15 * (x + y) / 2));
    return engine::Texture2D::createFromSurface(s);
}

TEST(SpriteStamps, DrawTheSamePixelsAsASpritePerCopy) {
    testing_support::TestWorld world({.frame = {120, 80}, .drawPixels = true, .launchGame = false});
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    RefPtr<engine::SpriteFrame> frames[2] = {
        engine::SpriteFrame::create(gradient(250, 10), {0, 0, 12, 12}),
        engine::SpriteFrame::create(gradient(10, 240), {0, 0, 12, 12})};
    struct Copy {
        int frame;
        engine::Vec2 at;
    };
    std::vector<Copy> copies;
    // The frame index is the bool i % 3 == 0, so every third copy uses frames[1] and the rest use
    // frames[0]. The factor (i * 7) % 5 runs 0, 2, 4, 1, 3 and puts the copies on five rows from y
    // = 20 to y = 72.4. The fractional positions also make both ways of drawing place copies
    // between whole pixels.
    for (int i = 0; i < 40; ++i)
        copies.push_back({i % 3 == 0, {8.3f + 2.7f * i, 20 + 13.1f * ((i * 7) % 5)}});
    copies.push_back({0, {-3, 40}});  // partly off the left edge
    copies.push_back({1, {300, 40}}); // wholly off

    // stamps starts out null and is filled just before the first compare call, which works because
    // the lambda captures it by reference.
    RefPtr<engine::Node> sprites = engine::Node::create(), stamps;
    auto compare = [&](size_t count, engine::Vec2 offset, const char* what) {
        SCOPED_TRACE(what);
        // Starting at the present child count adds just the missing copies: the first call adds 0
        // to 19, the second 20 to 41, and the third none, so that one tests the move alone.
        for (size_t i = sprites->getChildrenCount(); i < count; ++i) {
            RefPtr<engine::Sprite> s =
                engine::Sprite::createWithSpriteFrame(frames[copies[i].frame]);
            s->setPosition(copies[i].at);
            sprites->addChild(s, 1);
        }
        auto* stamped = static_cast<engine::SpriteStamps*>(stamps.get());
        for (size_t i = stamped->getStampCount(); i < count; ++i)
            stamped->stamp(frames[copies[i].frame], copies[i].at);
        sprites->setPosition(offset);
        stamps->setPosition(offset);
        // Each node is in the scene just for its own shot; with both attached, neither picture
        // would show one way of drawing by itself.
        scene->addChild(sprites);
        std::vector<uint8_t> expected = shot(world, "sprites.png");
        sprites->removeFromParent();
        scene->addChild(stamps);
        std::vector<uint8_t> got = shot(world, "stamps.png");
        stamps->removeFromParent();
        // Two failed shots would both be empty and compare equal, so an empty picture has to fail
        // first.
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(expected == got);
    };
    stamps = engine::SpriteStamps::create();
    compare(20, {0, 0}, "the first copies");
    compare(copies.size(), {0, 0}, "more copies added");
    compare(copies.size(), {5.5f, -3.25f}, "the node moved");
}

} // namespace
