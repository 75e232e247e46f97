// Plays a frame animation on a sprite.
#include "platform/engine/Animate.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Progress t is turned into a frame index, and the sprite is touched only when that index changes.
// startWithTarget finds the sprite, remembers its frame and requests the textures; stop() puts the
// old frame back if the animation asks for it, then forgets both. A null animation is refused here
// because the constructor dereferences it.
RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(std::move(animation)));
}

// The base is initialised first, so the duration is read before the pointer is moved. It is read
// once: frames added later don't lengthen this action.
Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? RefPtr<SpriteFrame>(sprite_->getSpriteFrame()) : nullptr;
    shownAny_ = false;
    // Every image of the animation starts decoding now, not when its first frame comes up (a
    // large image the renderer gave back decodes again).
    const Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    for (const RefPtr<SpriteFrame>& frame : animation_->getFrames())
        renderer->prefetch(frame->getTexture());
}

void Animate::stop() {
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame())
        sprite_->setSpriteFrame(originalFrame_);
    // Cleared after the restore, so a second stop() restores nothing.
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    size_t last = frames.size() - 1;
    size_t index = last;
    double delay = animation_->getDelayPerUnit();
    if (t < 1 && delay > 0) {
        double elapsed = double(t) * getDuration();
        // With 4 frames of 0.25 s, t = 0.5 gives 0.5 / 0.25 = frame 2. The epsilon carries a time
        // that rounding left just short of a boundary into the next frame.
        index = std::min(last, size_t(std::floor((elapsed + kTimeEpsilon) / delay)));
    }
    // shownAny_ makes the first update of a run set its frame even if shownIndex_ still holds the
    // same index from an earlier run.
    if (shownAny_ && index == shownIndex_) return;
    shownAny_ = true;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[index]);
}

} // namespace engine
