// Test helpers: step the director in 60 fps frames and start every test from a fresh director.
#pragma once

#include "platform/engine/Director.h"

#include <gtest/gtest.h>

namespace engine_test {

inline constexpr float kFrame = 1 / 60.f;

// Advances the director by n frames of 1/60 s.
inline void runFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine::Director::getInstance()->tick(kFrame);
}

// Frame counter plus a clean director before and after each test.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    // Runs one frame and returns its number (1 for the first frame of the test).
    int step() {
        runFrames(1);
        return ++frame_;
    }
    void stepTo(int frame) {
        while (frame_ < frame)
            step();
    }
    int frame() const { return frame_; }

private:
    int frame_ = 0;
};

} // namespace engine_test
