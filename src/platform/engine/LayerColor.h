// A filled rectangle; its position is its lower-left corner.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class LayerColor : public Node {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    LayerColor();

    void setBlendFunc(BlendFunc blend) {
        blend_ = blend;
        changed();
    }
    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color) override;

private:
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
