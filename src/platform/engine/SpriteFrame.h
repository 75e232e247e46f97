// A named rectangle of a texture: what a sprite shows.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

#include <string>

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect is in texture pixels, origin top-left as stored in the image.
    static RefPtr<SpriteFrame> create(RefPtr<Texture2D> texture, const Rect& rect);
    // A frame stored trimmed of transparent margins: rect holds the part of the image that lies
    // at `trimmed` (origin top-left) within an image of originalSize.
    static RefPtr<SpriteFrame> createTrimmed(RefPtr<Texture2D> texture, const Rect& rect,
                                             Size originalSize, const Rect& trimmed);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // The size of the image the frame shows (what a sprite of it measures).
    Size getOriginalSize() const { return originalSize_; }
    bool isTrimmed() const { return trimmed_.size != originalSize_ || trimmed_.origin != Vec2(); }
    // Where the stored pixels lie within the original image (origin top-left).
    const Rect& getTrimmedRect() const { return trimmed_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Size originalSize_;
    Rect trimmed_;
};

} // namespace engine
