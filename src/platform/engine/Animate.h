// Plays a frame animation on a sprite.
#pragma once

#include "platform/engine/Action.h"
#include "platform/engine/Animation.h"

namespace engine {

class Sprite;

// Shows frame i of the animation from i x delay seconds after the start (the last frame from its
// start to the end), through Sprite::setSpriteFrame. Lasts frames x delay seconds; once. On a
// target that is not a sprite it only takes its time. Null for a null animation.
class Animate final : public ActionInterval {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(RefPtr<Animation> animation);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;          // the target as a sprite, while running
    RefPtr<SpriteFrame> originalFrame_; // what the sprite showed at the start
    size_t shownIndex_ = 0;
    bool shownAny_ = false;
};

} // namespace engine
