// Real pixels through SDL's offscreen driver: render targets with custom blend modes, the
// upside-down convention of target images, and labels measured by the font's metrics.
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Label.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

using engine::RefPtr;

namespace {
// A texture of w × h pixels whose colour is chosen per pixel.
template <class F> RefPtr<engine::Texture2D> paint(int w, int h, F colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = colourAt(x, y);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    return engine::Texture2D::createFromSurface(s);
}

struct Pixels {
    SDL_Surface* surface = nullptr;
    explicit Pixels(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() { SDL_FreeSurface(surface); }
    engine::Color4B at(int x, int y) const {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x], surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
};

class RenderTarget : public ::testing::Test {
protected:
    testing_support::TestWorld world{{.frame = {200, 200}, .drawPixels = true, .launchGame = false}};
    std::string out(const char* name) { return world.dataDir() + "/" + name; }
};
} // namespace

TEST_F(RenderTarget, MultiplyBlendCutsTheImageToTheMask) {
    // A red card cut by a mask that is opaque on its right half only.
    auto card = engine::Sprite::createWithTexture(paint(20, 10, [](int, int) { return engine::Color4B{255, 0, 0, 255}; }));
    auto mask = engine::Sprite::createWithTexture(
        paint(20, 10, [](int x, int) { return x < 10 ? engine::Color4B{255, 255, 255, 0} : engine::Color4B{255, 255, 255, 255}; }));
    RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(20, 10);
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->producesPixels());
    for (auto* s : {card.get(), mask.get()}) {
        s->setAnchorPoint({0.5f, 0.5f});
        s->setIgnoreAnchorPointForPosition(true);
        s->setScaleY(-1);
    }
    mask->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::Zero});
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(card.get());
    target->visitNode(mask.get());
    target->end();
    ASSERT_TRUE(target->saveToFile(out("cut.png")));
    Pixels p(out("cut.png"));
    ASSERT_TRUE(p.surface);
    EXPECT_EQ(p.at(3, 5).a, 0);
    EXPECT_EQ(p.at(15, 5), (engine::Color4B{255, 0, 0, 255}));
}

TEST_F(RenderTarget, TargetImageIsStoredBottomRowFirst) {
    // Top half blue, bottom half green, drawn upright into the target.
    auto sprite = engine::Sprite::createWithTexture(paint(8, 8, [](int, int y) {
        return y < 4 ? engine::Color4B{0, 0, 255, 255} : engine::Color4B{0, 255, 0, 255};
    }));
    sprite->setAnchorPoint({0, 0});
    RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(8, 8);
    target->begin();
    target->visitNode(sprite.get());
    target->end();
    ASSERT_TRUE(target->saveToFile(out("rows.png")));
    Pixels p(out("rows.png"));
    ASSERT_TRUE(p.surface);
    EXPECT_EQ(p.at(4, 0).g, 255); // first row: the bottom of the drawing (green)
    EXPECT_EQ(p.at(4, 7).b, 255);

    // Shown through its own sprite (y scale -1) it is upright again on screen.
    world.host().screenshot(out("screen.png"));
    engine::Director::getInstance()->getRunningScene()->addChild(target);
    target->setPosition(0, 0);
    target->setAnchorPoint({0, 0});
    ASSERT_TRUE(world.host().screenshot(out("screen.png")));
    Pixels screen(out("screen.png"));
    ASSERT_TRUE(screen.surface);
    int h = screen.surface->h;
    EXPECT_EQ(screen.at(4, h - 8).b, 255);  // top of the 8x8 block, in image rows
    EXPECT_EQ(screen.at(4, h - 1).g, 255);  // its bottom
}

TEST(Label, SizeComesFromTheFontAndIsTheSameWithoutPixels) {
    float headlessWidth = 0, headlessHeight = 0;
    {
        testing_support::TestWorld world({.launchGame = false});
        auto label = engine::Label::createWithTTF("Moves: 128", "fonts/AvenirNextCondensed-DemiBold.ttf", 40);
        ASSERT_TRUE(label);
        headlessWidth = label->getContentSize().width;
        headlessHeight = label->getContentSize().height;
        auto narrow = engine::Label::createWithTTF("iiii", "fonts/AvenirNextCondensed-DemiBold.ttf", 40);
        auto wide = engine::Label::createWithTTF("WWWW", "fonts/AvenirNextCondensed-DemiBold.ttf", 40);
        EXPECT_LT(narrow->getContentSize().width * 2, wide->getContentSize().width);
        EXPECT_EQ(narrow->getContentSize().height, wide->getContentSize().height);
        auto wrapped = engine::Label::createWithTTF("one two three four five six", "fonts/AvenirNext-Bold.ttf", 30,
                                                    engine::Size(120, 0));
        EXPECT_GT(wrapped->getLineCount(), 1);
        EXPECT_EQ(wrapped->getContentSize().width, 120);
    }
    testing_support::TestWorld world({.drawPixels = true, .launchGame = false});
    auto label = engine::Label::createWithTTF("Moves: 128", "fonts/AvenirNextCondensed-DemiBold.ttf", 40);
    EXPECT_EQ(label->getContentSize().width, headlessWidth);
    EXPECT_EQ(label->getContentSize().height, headlessHeight);
    EXPECT_GT(headlessWidth, 100);
    EXPECT_LT(headlessWidth, 300);
}

TEST(Label, MissingFontIsCountedAndYieldsNoLabel) {
    testing_support::TestWorld world({.launchGame = false});
    EXPECT_FALSE(engine::Label::createWithTTF("x", "fonts/NoSuchFont.ttf", 20));
    EXPECT_EQ(engine::FileUtils::getInstance()->getMissingAssetCount(), 1);
}

TEST_F(RenderTarget, AScreenshotOfAFrameLargerThanItsSurfaceIsRefusedNotCut) {
    // The drawing surface is square on the launch frame's longer side (200): a rotation fits,
    // a frame grown past it would come out cut, so the screenshot fails instead.
    world.host().resize(100, 200);
    EXPECT_TRUE(world.host().screenshot(out("rotated.png")));
    world.host().resize(200, 300);
    EXPECT_FALSE(world.host().screenshot(out("grown.png")));
    EXPECT_FALSE(std::filesystem::exists(out("grown.png")));
    world.host().resize(200, 200);
    EXPECT_TRUE(world.host().screenshot(out("back.png")));
}
