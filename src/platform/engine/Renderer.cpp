// Batching front end shared by every renderer.
#include "platform/engine/Renderer.h"

#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <limits>

namespace engine {

void Renderer::beginFrame(Size designSize, Color4B clear) {
    views_.clear();
    pushView(designSize, outputPixels(), true, nullptr);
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

void Renderer::pushView(Size design, Size pixels, bool flipY, Texture2D* target) {
    View view{design, pixels, flipY, target};
    view.scaleX = design.width > 0 ? pixels.width / design.width : 1;
    view.scaleY = design.height > 0 ? pixels.height / design.height : 1;
    views_.push_back(view);
}

Vec2 Renderer::toPixels(Vec2 p) const {
    if (views_.empty()) return p;
    const View& view = views_.back();
    if (view.flipY) return {p.x * view.scaleX, view.pixels.height - p.y * view.scaleY};
    return {p.x * view.scaleX, p.y * view.scaleY};
}

bool Renderer::Box::overlaps(const Box& o) const {
    // A pixel of margin: quads that only touch may share the pixels of their common edge.
    constexpr float kMargin = 1;
    return minX < o.maxX + kMargin && o.minX < maxX + kMargin && minY < o.maxY + kMargin &&
           o.minY < maxY + kMargin;
}

void Renderer::Box::add(const Box& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

Renderer::Batch& Renderer::batchFor(Texture2D* texture, BlendFunc blend, const Box& box) {
    // Walk back from the newest batch while nothing drawn there overlaps the quad; the earliest
    // batch of the same state seen on the way takes it (after its own quads).
    // The walk is bounded: a quad that could travel further is simply drawn later.
    constexpr size_t kLookBack = 48;
    size_t join = openBatches_;
    size_t stop = openBatches_ > kLookBack ? openBatches_ - kLookBack : 0;
    for (size_t i = openBatches_; i-- > stop;) {
        const Batch& batch = batches_[i];
        if (batch.texture == texture && batch.blend == blend) join = i;
        if (!batch.bounds.overlaps(box)) continue;
        // Newest quads first: an overlap is most often with what was just drawn. A batch of many
        // quads counts as overlapping once that many were looked at (the cautious answer).
        constexpr size_t kBoxesLooked = 64;
        bool blocked = batch.boxes.size() > kBoxesLooked;
        for (size_t k = batch.boxes.size(); !blocked && k-- > 0;)
            blocked = batch.boxes[k].overlaps(box);
        if (blocked) break;
    }
    if (join < openBatches_) return batches_[join];
    if (openBatches_ == batches_.size()) batches_.emplace_back();
    Batch& fresh = batches_[openBatches_++];
    fresh.texture = texture;
    fresh.blend = blend;
    fresh.vertices.clear();
    fresh.indices.clear();
    fresh.boxes.clear();
    fresh.bounds = box;
    return fresh;
}

void Renderer::drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]) {
    Vertex mapped[4];
    Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i < 4; ++i) {
        mapped[i] = quad[i];
        mapped[i].position = toPixels(quad[i].position);
        box.minX = std::min(box.minX, mapped[i].position.x);
        box.minY = std::min(box.minY, mapped[i].position.y);
        box.maxX = std::max(box.maxX, mapped[i].position.x);
        box.maxY = std::max(box.maxY, mapped[i].position.y);
    }
    // No pixel centre can lie in a quad of no area or one wholly off the output.
    Size output = views_.empty() ? Size() : views_.back().pixels;
    if (!(box.maxX > box.minX && box.maxY > box.minY)) return;
    if (!views_.empty() &&
        (box.maxX <= 0 || box.maxY <= 0 || box.minX >= output.width || box.minY >= output.height))
        return;
    Batch& batch = batchFor(texture, blend, box);
    int base = int(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), mapped, mapped + 4);
    const int corners[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    batch.indices.insert(batch.indices.end(), corners, corners + 6);
    batch.boxes.push_back(box);
    batch.bounds.add(box);
    ++counters_.quads;
}

void Renderer::flush() {
    for (size_t i = 0; i < openBatches_; ++i) {
        Batch& batch = batches_[i];
        ++counters_.drawSubmissions;
        if (!haveLastTexture_ || lastTexture_ != batch.texture) ++counters_.textureChanges;
        haveLastTexture_ = true;
        lastTexture_ = batch.texture;
        submit(batch.texture, batch.blend, batch.vertices, batch.indices);
    }
    openBatches_ = 0;
}

void Renderer::beginRenderTarget(Texture2D* target, Color4B clear) {
    flush();
    Size size = target->getContentSize();
    pushView(size, size, false, target);
    doBeginTarget(target, clear);
}

void Renderer::endRenderTarget() {
    flush();
    doEndTarget();
    if (!views_.empty()) views_.pop_back();
}

} // namespace engine
