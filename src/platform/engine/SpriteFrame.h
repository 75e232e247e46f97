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

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

} // namespace engine
