// Orientation suffix and the card image cut to the card mask.
#include "layout/SpriteUtils.h"

#include "LayoutFixture.h"

#include "platform/engine/Renderer.h"

#include <algorithm>
#include <memory>
#include <vector>

using engine::BlendFactor;
using engine::BlendFunc;
using engine::Texture2D;
using engine::Vertex;

namespace {

// Records what is drawn into render targets.
class RecordingRenderer final : public engine::Renderer {
public:
    // One submit call together with the render target that was open at that moment. The vertices
    // are copied because they arrive by reference; the texture pointers serve only for identity
    // comparisons.
    struct Submission {
        Texture2D* target;
        Texture2D* texture;
        BlendFunc blend;
        std::vector<Vertex> vertices;
    };
    struct TargetBegin {
        Texture2D* target;
        engine::Color4B clear;
    };

    std::vector<Submission> submissions;
    std::vector<TargetBegin> targetBegins;
    // Compared with the number of begins to show that the target was closed again.
    int targetEnds = 0;

    // Nothing is rasterised here, so the tests judge textures, blends and vertices instead of
    // pixels.
    bool producesPixels() const override { return false; }
    bool saveTextureToPng(Texture2D*, const std::string&) override { return false; }

protected:
    void doBeginFrame(engine::Color4B) override {}
    bool doEndFrame(const std::string&) override { return true; }
    void submit(Texture2D* texture, BlendFunc blend, const std::vector<Vertex>& vertices,
                const std::vector<int>&) override {
        submissions.push_back({currentTarget_, texture, blend, vertices});
    }
    void doBeginTarget(Texture2D* target, engine::Color4B clear) override {
        // Remembered so that each later submission can name the target it was drawn into.
        currentTarget_ = target;
        targetBegins.push_back({target, clear});
    }
    void doEndTarget() override {
        // A draw made outside a target is recorded with a null target, which the target checks
        // would catch.
        currentTarget_ = nullptr;
        ++targetEnds;
    }
    engine::Size outputPixels() const override { return {750, 1334}; }

private:
    Texture2D* currentTarget_ = nullptr;
};

class SpriteUtilsTest : public layout_test::LayoutFixture {
protected:
    // The base set-up must run first: it empties the sprite frame cache, so frames registered
    // before it would be lost.
    void SetUp() override {
        LayoutFixture::SetUp();
        auto renderer = std::make_unique<RecordingRenderer>();
        // The raw pointer is taken before the move, since ownership then passes to the Director;
        // it is for use only until TearDown replaces the renderer.
        renderer_ = renderer.get();
        engine::Director::getInstance()->setRenderer(std::move(renderer));
        // One mask for each screen class plus a card to cut. The card back has already been
        // registered by the base set-up.
        for (const char* name : {"card_spile_alpha.png", "card_spile_alpha_p.png",
                                 "card_spile_alpha_l.png", "card_hearts_10.png"})
            layout_test::registerFrame(name, 100, 140);
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        LayoutFixture::TearDown();
    }

    // Dereferences the lookup directly, so it is meant for frames that SetUp has registered.
    static Texture2D* textureOf(const std::string& frameName) {
        return engine::SpriteFrameCache::getInstance()
            ->getSpriteFrameByName(frameName)
            ->getTexture();
    }

    RecordingRenderer* renderer_ = nullptr;
};

// Tablets get the same suffix in both orientations; only phones tell portrait from landscape.
TEST_F(SpriteUtilsTest, OrientationSuffixNamesThePhoneOrientation) {
    useScreen(layout_test::tabletPortrait());
    EXPECT_EQ(SpriteUtils::getSpriteOrientationSuffix(), "");
    useScreen(layout_test::tabletLandscape());
    EXPECT_EQ(SpriteUtils::getSpriteOrientationSuffix(), "");
    useScreen(layout_test::phonePortrait());
    EXPECT_EQ(SpriteUtils::getSpriteOrientationSuffix(), "_p");
    useScreen(layout_test::phoneLandscape());
    EXPECT_EQ(SpriteUtils::getSpriteOrientationSuffix(), "_l");
}

TEST_F(SpriteUtilsTest, MultipliesTheCardByTheMaskOfTheScreenClass) {
    useScreen(layout_test::phoneLandscape());
    // The reference keeps the render target alive while its bare texture pointer is compared
    // below.
    engine::RefPtr<engine::RenderTexture> target =
        SpriteUtils::getSpriteWithAlpha("card_hearts_10.png");
    ASSERT_TRUE(target);
    Texture2D* texture = target->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 100);
    EXPECT_EQ(texture->getPixelsHigh(), 140);
    EXPECT_TRUE(texture->isSmooth());
    EXPECT_EQ(target->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(target->isIgnoreAnchorPointForPosition());

    // The size is asserted before indexing, so a missing pass ends the test instead of reading
    // past the end.
    ASSERT_EQ(renderer_->targetBegins.size(), 1u);
    EXPECT_EQ(renderer_->targetBegins[0].target, texture);
    EXPECT_EQ(renderer_->targetBegins[0].clear, (engine::Color4B{0, 0, 0, 0}));
    EXPECT_EQ(renderer_->targetEnds, 1);

    // The card first with its usual blend, then the landscape mask multiplying it.
    ASSERT_EQ(renderer_->submissions.size(), 2u);
    const auto& card = renderer_->submissions[0];
    const auto& mask = renderer_->submissions[1];
    EXPECT_EQ(card.target, texture);
    EXPECT_EQ(card.texture, textureOf("card_hearts_10.png"));
    EXPECT_EQ(card.blend, BlendFunc::alphaNonPremultiplied());
    EXPECT_EQ(mask.target, texture);
    EXPECT_EQ(mask.texture, textureOf("card_spile_alpha_l.png"));
    // With these factors the result is mask x target and nothing of the old value is added: 0.5
    // over 0.8 leaves 0.4, and a mask value of 0 clears the card. The card must therefore be in
    // the target before the mask is drawn.
    EXPECT_EQ(mask.blend, (BlendFunc{BlendFactor::DstColor, BlendFactor::Zero}));

    // Both fill the target exactly, drawn upside down: the top row of each image lands on the
    // target's first row (y = 0), which holds the bottom of what is drawn.
    for (const auto* drawn : {&card, &mask}) {
        ASSERT_EQ(drawn->vertices.size(), 4u);
        for (const Vertex& v : drawn->vertices) {
            EXPECT_TRUE(v.position.x == 0 || v.position.x == 100) << v.position.x;
            EXPECT_TRUE(v.position.y == 0 || v.position.y == 140) << v.position.y;
            // Comparing with the middle of the texture sorts the corners into top and bottom
            // without requiring exact texture coordinates.
            float expectedY = v.texCoord.y < 0.5f ? 0 : 140;
            EXPECT_FLOAT_EQ(v.position.y, expectedY) << "texture v " << v.texCoord.y;
        }
    }
}

TEST_F(SpriteUtilsTest, UsesThePortraitAndTabletMasks) {
    useScreen(layout_test::phonePortrait());
    ASSERT_TRUE(SpriteUtils::getSpriteWithAlpha("card_hearts_10.png"));
    useScreen(layout_test::tabletPortrait());
    ASSERT_TRUE(SpriteUtils::getSpriteWithAlpha("card_hearts_10.png"));
    // Each call submits the card and then its mask, so indices 1 and 3 are the masks of the first
    // and the second call.
    ASSERT_EQ(renderer_->submissions.size(), 4u);
    EXPECT_EQ(renderer_->submissions[1].texture, textureOf("card_spile_alpha_p.png"));
    EXPECT_EQ(renderer_->submissions[3].texture, textureOf("card_spile_alpha.png"));
}

TEST_F(SpriteUtilsTest, TargetSizeIsTheTruncatedCardSize) {
    // Replaces the card back with one of fractional size. registerFrame rounds its texture up to
    // 101 x 141, while the target is expected to drop the fractions and be 100 x 140.
    layout_test::registerFrame("card_back.png", 100.9f, 140.6f);
    useScreen(layout_test::phonePortrait());
    engine::RefPtr<engine::RenderTexture> target =
        SpriteUtils::getSpriteWithAlpha("card_hearts_10.png");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getTexture()->getPixelsWide(), 100);
    EXPECT_EQ(target->getTexture()->getPixelsHigh(), 140);
}

TEST_F(SpriteUtilsTest, MissingCardFrameStillYieldsTheTarget) {
    useScreen(layout_test::phonePortrait());
    // The count is set back first, so that the single missing asset below belongs to this call.
    engine::FileUtils::getInstance()->resetMissingAssets();
    engine::RefPtr<engine::RenderTexture> target =
        SpriteUtils::getSpriteWithAlpha("no_such_card.png");
    ASSERT_TRUE(target);
    EXPECT_EQ(engine::FileUtils::getInstance()->getMissingAssetCount(), 1);
    ASSERT_EQ(renderer_->submissions.size(), 1u) << "only the mask is drawn";
    // With the card not drawn, the mask moves up to index 0.
    EXPECT_EQ(renderer_->submissions[0].texture, textureOf("card_spile_alpha_p.png"));
}

} // namespace
