// Batching may change the order of quads only where no pixel can tell: a quad joins an earlier
// batch of its texture and blend mode unless it would pass a quad it overlaps; quads with no
// pixel in the output are not drawn.
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::RefPtr;

namespace {

// Records each submission as the texture's tag and the number of quads.
class RecordingRenderer final : public engine::Renderer {
public:
    std::vector<std::pair<engine::Texture2D*, size_t>> submitted;

    bool producesPixels() const override { return false; }
    bool saveTextureToPng(engine::Texture2D*, const std::string&) override { return false; }

protected:
    void doBeginFrame(engine::Color4B) override { submitted.clear(); }
    bool doEndFrame(const std::string&) override { return true; }
    void submit(engine::Texture2D* texture, engine::BlendFunc,
                const std::vector<engine::Vertex>& vertices, const std::vector<int>&) override {
        submitted.emplace_back(texture, vertices.size() / 4);
    }
    void doBeginTarget(engine::Texture2D*, engine::Color4B) override {}
    void doEndTarget() override {}
    engine::Size outputPixels() const override { return {200, 200}; }
};

class BatchOrder : public ::testing::Test {
protected:
    BatchOrder() {
        auto recorder = std::make_unique<RecordingRenderer>();
        renderer = recorder.get();
        director()->setRenderer(std::move(recorder));
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // A 10 x 10 sprite of the texture with its lower-left corner at (x, y).
    void place(const RefPtr<engine::Texture2D>& texture, float x, float y, float scale = 1) {
        RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 10, 10)));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        director()->getRunningScene()->addChild(sprite, z++);
    }
    // The submissions of one frame, each as "A3" (texture A, three quads).
    std::string draw() {
        director()->drawScene();
        std::string out;
        for (auto [texture, quads] : renderer->submitted)
            out += (texture == a.get()   ? "A"
                    : texture == b.get() ? "B"
                                         : "?") +
                   std::to_string(quads) + " ";
        return out;
    }

    testing_support::TestWorld world{{.frame = {200, 200}, .launchGame = false}};
    RecordingRenderer* renderer = nullptr;
    RefPtr<engine::Texture2D> a = engine::Texture2D::createRenderTarget(16, 16);
    RefPtr<engine::Texture2D> b = engine::Texture2D::createRenderTarget(16, 16);
    int z = 0;
};

TEST_F(BatchOrder, QuadsThatShareNoPixelJoinTheFirstBatchOfTheirTexture) {
    // Two piles side by side, each alternating textures upwards: A B A B in draw order per pile.
    for (float x : {0.0f, 50.0f})
        for (int i = 0; i < 4; ++i)
            place(i % 2 ? b : a, x, float(8 * i));
    // Within a pile every quad overlaps the one before, so the piles interleave but do not merge
    // further: A2 B2 A2 B2.
    EXPECT_EQ(draw(), "A2 B2 A2 B2 ");
    EXPECT_EQ(renderer->getLastFrameCounters().drawSubmissions, 4u);
    EXPECT_EQ(renderer->getLastFrameCounters().quads, 8u);
}

TEST_F(BatchOrder, AQuadNeverPassesOneItOverlaps) {
    place(a, 0, 0);
    place(b, 40, 0);
    place(a, 45, 0);  // over the B quad: must stay after it
    place(a, 100, 0); // free: joins the first A batch
    EXPECT_EQ(draw(), "A2 B1 A1 ");
    // Touching counts as overlapping: the edge pixels may be shared.
    director()->getRunningScene()->removeAllChildren();
    place(a, 0, 0);
    place(b, 10, 0);
    place(a, 20, 0);
    EXPECT_EQ(draw(), "A1 B1 A1 ");
}

TEST_F(BatchOrder, QuadsWithNoPixelInTheOutputAreNotDrawn) {
    place(a, -10.5f, 50); // left of the output
    place(a, 200, 50);    // right of it
    place(a, 50, 205);    // above it
    place(a, 50, 50, 0);  // no area
    place(a, -5, -5);     // partly in: drawn
    EXPECT_EQ(draw(), "A1 ");
    EXPECT_EQ(renderer->getLastFrameCounters().quads, 1u);
}

} // namespace
