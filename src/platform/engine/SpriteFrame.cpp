// A named rectangle of a texture.
#include "platform/engine/SpriteFrame.h"

namespace engine {

// A plain frame counts as its own whole image: for a rect of 32 by 16 at (64, 0) the original size
// is 32 by 16 and the trimmed rect (0, 0, 32, 16), so isTrimmed() is false.
RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture2D> texture, const Rect& rect) {
    if (!texture) return nullptr;
    RefPtr<SpriteFrame> frame = makeRef<SpriteFrame>();
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->originalSize_ = rect.size;
    frame->trimmed_ = Rect(0, 0, rect.size.width, rect.size.height);
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::createTrimmed(RefPtr<Texture2D> texture, const Rect& rect,
                                               Size originalSize, const Rect& trimmed) {
    RefPtr<SpriteFrame> frame = create(std::move(texture), rect);
    // Only a null texture ends here.
    if (!frame) return nullptr;
    frame->originalSize_ = originalSize;
    frame->trimmed_ = trimmed;
    return frame;
}

} // namespace engine
