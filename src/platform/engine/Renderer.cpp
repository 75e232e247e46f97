// Batching front end shared by every renderer.
#include "platform/engine/Renderer.h"

#include "platform/engine/Texture2D.h"

namespace engine {

void Renderer::beginFrame(Size designSize, Color4B clear) {
    views_.clear();
    views_.push_back({designSize, outputPixels(), true, nullptr});
    doBeginFrame(clear);
}

bool Renderer::endFrame(const std::string& capturePath) {
    flush();
    ++counters_.frames;
    lastFrame_ = {counters_.drawSubmissions - frameStart_.drawSubmissions,
                  counters_.textureChanges - frameStart_.textureChanges,
                  counters_.quads - frameStart_.quads, 1};
    frameStart_ = counters_;
    bool ok = doEndFrame(capturePath);
    views_.clear();
    return ok;
}

Vec2 Renderer::toPixels(Vec2 p) const {
    if (views_.empty()) return p;
    const View& view = views_.back();
    float sx = view.design.width > 0 ? view.pixels.width / view.design.width : 1;
    float sy = view.design.height > 0 ? view.pixels.height / view.design.height : 1;
    if (view.flipY) return {p.x * sx, view.pixels.height - p.y * sy};
    return {p.x * sx, p.y * sy};
}

void Renderer::drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]) {
    if (batchOpen_ && (texture != batchTexture_ || !(blend == batchBlend_))) flush();
    if (!batchOpen_) {
        batchOpen_ = true;
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        Vertex v = quad[i];
        v.position = toPixels(v.position);
        vertices_.push_back(v);
    }
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
    ++counters_.quads;
}

void Renderer::flush() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    if (vertices_.empty()) return;
    ++counters_.drawSubmissions;
    if (!haveLastTexture_ || lastTexture_ != batchTexture_) ++counters_.textureChanges;
    haveLastTexture_ = true;
    lastTexture_ = batchTexture_;
    submit(batchTexture_, batchBlend_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

void Renderer::beginRenderTarget(Texture2D* target, Color4B clear) {
    flush();
    Size size = target->getContentSize();
    views_.push_back({size, size, false, target});
    doBeginTarget(target, clear);
}

void Renderer::endRenderTarget() {
    flush();
    doEndTarget();
    if (!views_.empty()) views_.pop_back();
}

} // namespace engine
