// Drawing is batched by texture and blend mode, and the counters show it.
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::RefPtr;

namespace {
// Sprites are put into the running scene, the renderer's counters are set to zero, one frame is
// drawn and the counters are read. Since the counters add up until reset, each measured frame
// needs its own reset just before drawScene. The helper cuts an 8 x 8 sprite from a given texture,
// so a test decides by texture, position, z-order and blend mode which quads can share a
// submission.
RefPtr<engine::Sprite> spriteOf(RefPtr<engine::Texture2D> texture, float x) {
    RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 8, 8)));
    sprite->setPositionX(x);
    return sprite;
}
} // namespace

TEST(Renderer, SpritesSharingATextureAreOneSubmission) {
    testing_support::TestWorld world({.launchGame = false});
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    RefPtr<engine::Texture2D> sheetA = engine::Texture2D::createRenderTarget(64, 64);
    RefPtr<engine::Texture2D> sheetB = engine::Texture2D::createRenderTarget(64, 64);
    // The x positions are one unit apart, so the 8-unit sprites of both sheets overlap. All of
    // sheetA lies below all of sheetB, which leaves one run per texture.
    for (int i = 0; i < 10; ++i) scene->addChild(spriteOf(sheetA, float(i)), 1);
    for (int i = 0; i < 5; ++i) scene->addChild(spriteOf(sheetB, float(i)), 2);

    engine::Renderer* renderer = director->getRenderer();
    renderer->resetCounters();
    director->drawScene();
    EXPECT_EQ(renderer->getCounters().quads, 15u);
    EXPECT_EQ(renderer->getCounters().drawSubmissions, 2u);
    // The first texture of the frame counts as a change too, hence 2 for two sheets.
    EXPECT_EQ(renderer->getCounters().textureChanges, 2u);

    // Interleaving textures breaks the batches; a different blend mode does too.
    scene->addChild(spriteOf(sheetA, 0), 3);
    RefPtr<engine::Sprite> multiplied = spriteOf(sheetA, 1);
    multiplied->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::Zero});
    scene->addChild(multiplied, 4);
    renderer->resetCounters();
    director->drawScene();
    // The runs are ten A, five B, one A, one multiplied A. The third cannot join the first because
    // it lies over B sprites.
    EXPECT_EQ(renderer->getCounters().drawSubmissions, 4u);
    // A, B, A: the multiplied sprite starts a new submission but keeps the texture.
    EXPECT_EQ(renderer->getCounters().textureChanges, 3u);
}

TEST(Renderer, InvisibleAndTransparentNodesDrawNothing) {
    testing_support::TestWorld world({.launchGame = false});
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    RefPtr<engine::Texture2D> sheet = engine::Texture2D::createRenderTarget(64, 64);
    RefPtr<engine::Sprite> hidden = spriteOf(sheet, 0);
    hidden->setVisible(false);
    hidden->addChild(spriteOf(sheet, 1)); // hidden with its parent
    scene->addChild(hidden);
    RefPtr<engine::Sprite> clear = spriteOf(sheet, 2);
    // This node stays visible, so it is the opacity of 0 alone that must keep its quad out.
    clear->setOpacity(0);
    scene->addChild(clear);
    engine::Renderer* renderer = director->getRenderer();
    renderer->resetCounters();
    director->drawScene();
    EXPECT_EQ(renderer->getCounters().quads, 0u);
}
