// Stamps: each copy a sprite drawn once into a capture, then its quads replayed in runs.
#include "platform/engine/SpriteStamps.h"

namespace engine {

namespace {
bool same(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
} // namespace

RefPtr<SpriteStamps> SpriteStamps::create() {
    return makeRef<SpriteStamps>();
}

void SpriteStamps::stamp(RefPtr<SpriteFrame> frame, Vec2 position) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(std::move(frame));
    if (!sprite) return;
    sprite->setPosition(position);
    sprites_.push_back(std::move(sprite));
    changed();
}

void SpriteStamps::draw(Renderer& renderer, const Affine& transform, uint8_t, Color3B) {
    if (captured_ > 0 && !same(transform, capturedTransform_)) {
        vertices_.clear();
        runs_.clear();
        captured_ = 0;
    }
    if (captured_ < sprites_.size()) {
        // The copies are drawn as children of a node that passes nothing down would be.
        captures_.clear();
        renderer.beginCapture(&captures_);
        for (; captured_ < sprites_.size(); ++captured_)
            sprites_[captured_]->visit(renderer, transform, 255, Color3B{});
        renderer.endCapture();
        capturedTransform_ = transform;
        for (const Renderer::CapturedQuad& quad : captures_) {
            if (runs_.empty() || runs_.back().texture != quad.texture ||
                !(runs_.back().blend == quad.blend))
                runs_.push_back(Run{quad.texture, quad.blend, vertices_.size() / 4, 0, {}});
            vertices_.insert(vertices_.end(), quad.vertices, quad.vertices + 4);
            ++runs_.back().count;
        }
    }
    for (Run& run : runs_)
        renderer.drawQuads(run.texture, run.blend, vertices_.data() + 4 * run.first, run.count,
                           run.mapped);
}

} // namespace engine
