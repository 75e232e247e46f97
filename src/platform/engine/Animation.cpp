// A frame animation: sprite frames shown one after another, each for the same delay.
#include "platform/engine/Animation.h"

namespace engine {

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit) {
    std::erase_if(frames, [](const RefPtr<SpriteFrame>& f) { return !f; });
    return RefPtr<Animation>(new Animation(std::move(frames), delayPerUnit > 0 ? delayPerUnit : 0));
}

} // namespace engine
