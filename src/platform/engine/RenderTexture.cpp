// Off-screen render target.
#include "platform/engine/RenderTexture.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"

#include <algorithm>

namespace engine {

// Redirects the director's renderer into a texture and shows the result through a child sprite. A
// drawing pass runs beginWithClear, any number of visitNode calls, then end; drawing_ guards that
// order, so a repeated begin or a stray visitNode or end does nothing.
RenderTexture::RenderTexture() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    RefPtr<RenderTexture> target = makeRef<RenderTexture>();
    target->texture_ = Texture2D::createRenderTarget(width, height);
    target->setContentSize(Size(float(width), float(height)));
    target->sprite_ = Sprite::createWithTexture(target->texture_);
    target->sprite_->setScaleY(-1); // the stored image is upside down
    // Centred, so the flip about the sprite's middle keeps it over the content box: a 200x100
    // target puts it at (100, 50).
    target->sprite_->setPosition(float(width) * 0.5f, float(height) * 0.5f);
    target->addChild(target->sprite_);
    return target;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || drawing_) return;
    drawing_ = true;
    // Clamping keeps the cast within a byte and 0.5 rounds to nearest: 0.5 becomes 128, 1.5
    // becomes 255.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    renderer->beginRenderTarget(texture_.get(), Color4B{byte(r), byte(g), byte(b), byte(a)});
}

void RenderTexture::visitNode(Node* node) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !drawing_ || !node) return;
    // Identity and full opacity leave out whatever the node's own parent would contribute.
    node->visit(*renderer, Affine{}, 255, Color3B{});
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !drawing_) return;
    drawing_ = false;
    // Flushes the quads still batched for the target before leaving it.
    renderer->endRenderTarget();
    // Whatever shows the texture shows something new.
    Director::setNeedsRedraw();
}

bool RenderTexture::saveToFile(const std::string& path) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    return renderer && renderer->saveTextureToPng(texture_.get(), path);
}

} // namespace engine
