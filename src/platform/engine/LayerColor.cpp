// Solid colour layer.
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TextureCache.h"

namespace engine {

LayerColor::LayerColor() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    RefPtr<LayerColor> layer = makeRef<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& t, uint8_t opacity, Color3B color) {
    if (opacity == 0) return;
    const Size& s = getContentSize();
    Color4B c{color.r, color.g, color.b, opacity};
    // Filled from the white pixels of the texture page when there is one, so that the colour
    // joins the batches of the page's images.
    const TextureCache::Solid& solid = TextureCache::getInstance()->getSolid();
    Vec2 uv = solid.texCoord;
    Vertex quad[4] = {{t.apply({0, 0}), uv, c},
                      {t.apply({s.width, 0}), uv, c},
                      {t.apply({0, s.height}), uv, c},
                      {t.apply({s.width, s.height}), uv, c}};
    renderer.drawQuad(solid.texture, blend_, quad);
}

} // namespace engine
