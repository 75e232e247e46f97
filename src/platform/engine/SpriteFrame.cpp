// A named rectangle of a texture.
#include "platform/engine/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture2D> texture, const Rect& rect) {
    if (!texture) return nullptr;
    RefPtr<SpriteFrame> frame = makeRef<SpriteFrame>();
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    return frame;
}

} // namespace engine
