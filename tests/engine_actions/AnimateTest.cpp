// Frame animation: which frame a sprite shows on which frame of the clock.
#include "engine_actions/FrameTest.h"

#include "platform/engine/Animate.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using engine_test::FrameTest;

namespace {

std::vector<RefPtr<SpriteFrame>> makeFrames(int count) {
    RefPtr<Texture2D> sheet = Texture2D::createRenderTarget(64 * count, 64);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(SpriteFrame::create(sheet, Rect(64.f * i, 0, 64, 64)));
    return frames;
}

int shownIndex(const Sprite& sprite, const std::vector<RefPtr<SpriteFrame>>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].get() == sprite.getSpriteFrame()) return int(i);
    }
    return -1;
}

// The win screen's animation: 22 frames at 0.033 s, played once.
TEST_F(FrameTest, FrameIShowsFromITimesDelay) {
    auto frames = makeFrames(22);
    RefPtr<SpriteFrame> original = makeFrames(1)[0];
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(original);
    sprite->runAction(Animate::create(Animation::create(frames, 0.033f)));

    std::vector<int> shown;         // shown[f - 1]: the frame index after clock frame f
    for (int f = 1; f <= 44; ++f) { // 22 x 0.033 = 0.726 s ends on frame 44
        step();
        shown.push_back(shownIndex(*sprite, frames));
    }
    for (int f = 1; f <= 44; ++f) {
        int expected = std::min(21, int(std::floor(f / 60.0 / 0.033 + 1e-3)));
        EXPECT_EQ(shown[f - 1], expected) << "frame " << f;
    }
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 1);   // 0.0333 s: just past the first delay
    EXPECT_EQ(shown[42], 21); // 0.7167 s: the last frame shows from 0.693 s
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownIndex(*sprite, frames), 21); // no restore: the last frame stays
}

TEST_F(FrameTest, AnimationCanRestoreTheOriginalFrame) {
    auto frames = makeFrames(3);
    RefPtr<SpriteFrame> original = makeFrames(1)[0];
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(original);
    RefPtr<Animation> animation = Animation::create(frames, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    stepTo(7);
    EXPECT_EQ(shownIndex(*sprite, frames), 1);
    stepTo(18);
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());

    // Stopped early, it restores as well.
    sprite->runAction(Animate::create(animation));
    stepTo(20);
    EXPECT_EQ(shownIndex(*sprite, frames), 0);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());
}

} // namespace
