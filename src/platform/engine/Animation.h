// A frame animation: sprite frames shown one after another, each for the same delay.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrame.h"

#include <vector>

namespace engine {

class Animation final : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit);

    void addSpriteFrame(RefPtr<SpriteFrame> frame) { frames_.push_back(std::move(frame)); }
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    // Seconds each frame is shown.
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Frames times delay.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }
    // When set, the sprite shows the frame it had before the animation again once it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit)
        : frames_(std::move(frames)), delayPerUnit_(delayPerUnit) {}

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
