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
    releaseUnused();
    flush();
    ++frameStamp_;
    ++counters_.frames;
    lastFrame_ = {counters_.drawSubmissions - frameStart_.drawSubmissions,
                  counters_.textureChanges - frameStart_.textureChanges,
                  counters_.quads - frameStart_.quads, 1};
    frameStart_ = counters_;
    bool ok = doEndFrame(capturePath);
    views_.clear();
    return ok;
}

void Renderer::textureHeld(Texture2D* texture, int64_t bytes) {
    held_[texture] = Held{bytes, frameStamp_};
    textureBytes_ += uint64_t(bytes);
    peakTextureBytes_ = std::max(peakTextureBytes_, textureBytes_);
}

void Renderer::textureReleased(Texture2D* texture, int64_t bytes) {
    held_.erase(texture);
    textureBytes_ -= uint64_t(bytes);
}

void Renderer::releaseUnused() {
    // Released before this frame's batches are submitted, so that what a frame holds at its
    // most is what it draws.
    for (size_t i = 0; i < openBatches_; ++i)
        if (auto it = held_.find(batches_[i].texture); it != held_.end())
            it->second.lastUse = frameStamp_;
    std::vector<Texture2D*> unused;
    for (const auto& [texture, held] : held_) {
        if (held.lastUse == frameStamp_ || held.bytes < kReleasableBytes) continue;
        if (texture->isRenderTarget() || texture->getPath().empty() ||
            !texture->getOverlays().empty())
            continue; // their pixels live only here, or change while the game runs
        unused.push_back(texture);
    }
    // Dropping the handle runs the back end's release, which leaves held_.
    for (Texture2D* texture : unused) texture->setRendererHandle(nullptr, {});
}

void Renderer::pushView(Size design, Size pixels, bool flipY, Texture2D* target) {
    View view{design, pixels, flipY, target};
    view.scaleX = design.width > 0 ? pixels.width / design.width : 1;
    view.scaleY = design.height > 0 ? pixels.height / design.height : 1;
    views_.push_back(view);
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

bool Renderer::mapQuad(const Vertex quad[4], Vertex mapped[4], Box& box) const {
    // As toPixels, with the view looked up once.
    const View* view = views_.empty() ? nullptr : &views_.back();
    for (int i = 0; i < 4; ++i) {
        mapped[i] = quad[i];
        Vec2 p = quad[i].position;
        if (view) p = view->flipY ? Vec2{p.x * view->scaleX, view->pixels.height - p.y * view->scaleY}
                                  : Vec2{p.x * view->scaleX, p.y * view->scaleY};
        mapped[i].position = p;
    }
    box.minX = std::min(std::min(mapped[0].position.x, mapped[1].position.x),
                        std::min(mapped[2].position.x, mapped[3].position.x));
    box.maxX = std::max(std::max(mapped[0].position.x, mapped[1].position.x),
                        std::max(mapped[2].position.x, mapped[3].position.x));
    box.minY = std::min(std::min(mapped[0].position.y, mapped[1].position.y),
                        std::min(mapped[2].position.y, mapped[3].position.y));
    box.maxY = std::max(std::max(mapped[0].position.y, mapped[1].position.y),
                        std::max(mapped[2].position.y, mapped[3].position.y));
    // No pixel centre can lie in a quad of no area or one wholly off the output.
    if (!(box.maxX > box.minX && box.maxY > box.minY)) return false;
    return !view || !(box.maxX <= 0 || box.maxY <= 0 || box.minX >= view->pixels.width ||
                      box.minY >= view->pixels.height);
}

void Renderer::append(Batch& batch, const Vertex mapped[4], const Box& box) {
    int base = int(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), mapped, mapped + 4);
    const int corners[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    batch.indices.insert(batch.indices.end(), corners, corners + 6);
    batch.boxes.push_back(box);
    batch.bounds.add(box);
    ++counters_.quads;
}

void Renderer::drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]) {
    if (capture_) {
        CapturedQuad& captured = capture_->emplace_back();
        captured.texture = texture;
        captured.blend = blend;
        std::copy(quad, quad + 4, captured.vertices);
        return;
    }
    Vertex mapped[4];
    Box box;
    if (!mapQuad(quad, mapped, box)) return;
    append(batchFor(texture, blend, box), mapped, box);
}

void Renderer::drawQuads(Texture2D* texture, BlendFunc blend, const Vertex* quads, size_t count,
                         MappedRun& run) {
    View view = views_.empty() ? View{} : views_.back();
    bool sameView = run.view.design == view.design && run.view.pixels == view.pixels &&
                    run.view.flipY == view.flipY && run.view.target == view.target;
    if (!run.valid || !sameView || count < run.looked) {
        run = MappedRun{};
        run.view = view;
        run.valid = true;
    }
    for (; run.looked < count; ++run.looked) {
        Vertex mapped[4];
        Box box;
        if (!mapQuad(quads + 4 * run.looked, mapped, box)) continue;
        if (run.boxes.empty()) run.bounds = box;
        else run.bounds.add(box);
        run.boxes.push_back(box);
        run.vertices.insert(run.vertices.end(), mapped, mapped + 4);
    }
    size_t kept = run.boxes.size();
    if (kept == 0) return;
    // The run takes the batch its whole extent may join, so its order is kept.
    Batch& batch = batchFor(texture, blend, run.bounds);
    int base = int(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), run.vertices.begin(), run.vertices.end());
    size_t at = batch.indices.size();
    batch.indices.resize(at + 6 * kept);
    for (size_t k = 0; k < kept; ++k, base += 4) {
        int* corners = batch.indices.data() + at + 6 * k;
        corners[0] = base;
        corners[1] = base + 1;
        corners[2] = base + 2;
        corners[3] = base + 2;
        corners[4] = base + 1;
        corners[5] = base + 3;
    }
    batch.boxes.insert(batch.boxes.end(), run.boxes.begin(), run.boxes.end());
    batch.bounds.add(run.bounds);
    counters_.quads += kept;
}

void Renderer::flush() {
    for (size_t i = 0; i < openBatches_; ++i) {
        Batch& batch = batches_[i];
        ++counters_.drawSubmissions;
        if (!haveLastTexture_ || lastTexture_ != batch.texture) ++counters_.textureChanges;
        haveLastTexture_ = true;
        lastTexture_ = batch.texture;
        submit(batch.texture, batch.blend, batch.vertices, batch.indices);
        if (auto it = held_.find(batch.texture); it != held_.end()) it->second.lastUse = frameStamp_;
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
