// Sprite drawing: one quad per frame, nine for a 9-slice.
#include "platform/engine/Sprite.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    return createWithSpriteFrame(TextureCache::getInstance()->addImageFrame(fileName));
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    return createWithSpriteFrame(RefPtr<SpriteFrame>(frame));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) return nullptr;
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return createWithSpriteFrame(SpriteFrame::create(std::move(texture), Rect(0, 0, size.width, size.height)));
}

RefPtr<Sprite> Sprite::createNineSlice(const std::string& frameName, const Rect& capInsets) {
    RefPtr<Sprite> sprite = createWithSpriteFrameName(frameName);
    if (sprite) sprite->setCapInsets(capInsets);
    return sprite;
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) return;
    if (frame != frame_) {
        changed();
        // A sprite is made to be drawn: its image starts decoding now, beside the work that
        // comes before its first frame.
        if (const Renderer* renderer = Director::getInstance()->getRenderer())
            renderer->prefetch(frame->getTexture());
    }
    frame_ = std::move(frame);
    if (!nineSlice_) setContentSize(frame_->getOriginalSize());
}

void Sprite::onEnter() {
    Node::onEnter();
    // A large image given back while its sprite was away decodes again from here.
    if (const Renderer* renderer = Director::getInstance()->getRenderer())
        renderer->prefetch(getTexture());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return false;
    setSpriteFrame(RefPtr<SpriteFrame>(frame));
    return true;
}

void Sprite::setCapInsets(const Rect& capInsets) {
    nineSlice_ = true;
    capInsets_ = capInsets;
    changed();
}

void Sprite::setBlendFunc(BlendFunc blend) {
    blend_ = blend;
    changed();
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    changed();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    changed();
}

namespace {
// Emits the quad covering node rectangle `dst` with texture pixels `src` (top-left origin).
void emitQuad(Renderer& renderer, Texture2D* texture, BlendFunc blend, const Affine& t, Color4B color,
              const Rect& dst, Rect src, bool flipX, bool flipY) {
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw;
    float vTop = src.getMinY() / th, vBottom = src.getMaxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    Vertex quad[4] = {
        {t.apply({dst.getMinX(), dst.getMinY()}), {u0, vBottom}, color},
        {t.apply({dst.getMaxX(), dst.getMinY()}), {u1, vBottom}, color},
        {t.apply({dst.getMinX(), dst.getMaxY()}), {u0, vTop}, color},
        {t.apply({dst.getMaxX(), dst.getMaxY()}), {u1, vTop}, color},
    };
    renderer.drawQuad(texture, blend, quad);
}
} // namespace

void Sprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color) {
    if (!frame_ || opacity == 0) return;
    Texture2D* texture = frame_->getTexture();
    Color4B tint{color.r, color.g, color.b, opacity};
    const Rect& src = frame_->getRect();
    const Size& size = getContentSize();
    if (!nineSlice_ && !frame_->isTrimmed()) {
        emitQuad(renderer, texture, blend_, transform, tint, Rect(0, 0, size.width, size.height), src, flippedX_,
                 flippedY_);
        return;
    }
    if (!nineSlice_) {
        // The stored part where it lies in the original image (whose top-left is the node's
        // top-left), scaled as the whole image would be to the content size.
        const Size& original = frame_->getOriginalSize();
        const Rect& part = frame_->getTrimmedRect();
        float sx = original.width > 0 ? size.width / original.width : 1;
        float sy = original.height > 0 ? size.height / original.height : 1;
        float left = flippedX_ ? original.width - part.getMaxX() : part.getMinX();
        float top = flippedY_ ? original.height - part.getMaxY() : part.getMinY();
        Rect dst(left * sx, (original.height - top - part.size.height) * sy, part.size.width * sx,
                 part.size.height * sy);
        emitQuad(renderer, texture, blend_, transform, tint, dst, src, flippedX_, flippedY_);
        return;
    }
    // Columns and rows of the 9-slice: fixed borders around a stretched centre.
    float left = capInsets_.getMinX(), right = src.size.width - capInsets_.getMaxX();
    float top = capInsets_.getMinY(), bottom = src.size.height - capInsets_.getMaxY();
    float srcX[4] = {src.getMinX(), src.getMinX() + left, src.getMaxX() - right, src.getMaxX()};
    float srcY[4] = {src.getMinY(), src.getMinY() + top, src.getMaxY() - bottom, src.getMaxY()};
    // A size smaller than the two borders shrinks the borders with it, so a 9-slice sized to zero
    // (the game's way of hiding a shadow) draws nothing rather than its two caps.
    auto shrinkBorders = [](float& a, float& b, float room) {
        if (a + b <= room || a + b <= 0) return;
        float shrink = std::max(0.0f, room) / (a + b);
        a *= shrink;
        b *= shrink;
    };
    shrinkBorders(left, right, size.width);
    shrinkBorders(top, bottom, size.height);
    float dstX[4] = {0, left, size.width - right, size.width};
    float dstY[4] = {size.height, size.height - top, bottom, 0}; // node y grows upwards
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            float dw = dstX[col + 1] - dstX[col], dh = dstY[row] - dstY[row + 1];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            emitQuad(renderer, texture, blend_, transform, tint, Rect(dstX[col], dstY[row + 1], dw, dh),
                     Rect(srcX[col], srcY[row], sw, sh), false, false);
        }
    }
}

} // namespace engine
