// Batching front end shared by every renderer.
#include "platform/engine/Renderer.h"

#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>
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
    // The parts sampled are uploaded: their decoded pixels go.
    for (const auto& [texture, part] : sampled_)
        if (held_.count(texture)) texture->releaseSurface();
    sampled_.clear();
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

void Renderer::prefetch(Texture2D* texture) const {
    if (texture && producesPixels()) texture->prefetch();
}

void Renderer::textureHeld(Texture2D* texture, int64_t bytes) {
    held_[texture] = Held{bytes, frameStamp_, partToHold(texture)};
    textureBytes_ += uint64_t(bytes);
    peakTextureBytes_ = std::max(peakTextureBytes_, textureBytes_);
}

void Renderer::textureReleased(Texture2D* texture, int64_t bytes) {
    held_.erase(texture);
    sampled_.erase(texture);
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
        if (held.lastUse == frameStamp_) continue;
        if (int64_t(texture->getPixelsWide()) * texture->getPixelsHigh() * 4 < kReleasableBytes)
            continue; // the size of the image, also when only part of it is held
        if (texture->isRenderTarget() || texture->getPath().empty() ||
            texture->hasOverlays())
            continue; // their pixels live only here, or change while the game runs
        unused.push_back(texture);
    }
    // Dropping the handle runs the back end's release, which leaves held_.
    for (Texture2D* texture : unused) texture->setRendererHandle(nullptr, {});
}

Renderer::Part Renderer::partToHold(const Texture2D* texture) const {
    if (auto it = sampled_.find(const_cast<Texture2D*>(texture)); it != sampled_.end())
        return it->second;
    return Part{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
}

bool Renderer::sampledPart(const Batch& batch, Part& part) const {
    const Texture2D* texture = batch.texture;
    if (!texture || views_.empty() || texture->isRenderTarget() || texture->getPath().empty() ||
        texture->hasOverlays())
        return false;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (int64_t(w) * h * 4 < kReleasableBytes) return false;
    const View& view = views_.back();
    float minU = 1, minV = 1, maxU = 0, maxV = 0;
    constexpr float kEdge = 1e-4f;
    for (size_t q = 0; q + 4 <= batch.vertices.size(); q += 4) {
        const Vertex* v = &batch.vertices[q];
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (int i = 0; i < 4; ++i) {
            u0 = std::min(u0, v[i].texCoord.x);
            u1 = std::max(u1, v[i].texCoord.x);
            v0 = std::min(v0, v[i].texCoord.y);
            v1 = std::max(v1, v[i].texCoord.y);
        }
        if (u0 > kEdge || u1 < 1 - kEdge || v0 > kEdge || v1 < 1 - kEdge) return false;
        // Texture axes along the quad's edges (as sprites draw), one colour: the quad can be cut
        // to the part.
        if (v[1].texCoord.y != v[0].texCoord.y || v[2].texCoord.x != v[0].texCoord.x) return false;
        for (int i = 1; i < 4; ++i)
            if (!(v[i].color == v[0].color)) return false;
        // The quad's pixels on the output, mapped back through the quad (a parallelogram from
        // its first corner along its bottom and left edges) to texture coordinates.
        const Box& box = batch.boxes[q / 4];
        float x0 = std::max(box.minX, 0.0f), x1 = std::min(box.maxX, view.pixels.width);
        float y0 = std::max(box.minY, 0.0f), y1 = std::min(box.maxY, view.pixels.height);
        if (x1 <= x0 || y1 <= y0) continue;
        Vec2 e1{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
        Vec2 e2{v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y};
        float det = e1.x * e2.y - e1.y * e2.x;
        if (det == 0) return false;
        for (Vec2 corner : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
            float dx = corner.x - v[0].position.x, dy = corner.y - v[0].position.y;
            float a = (dx * e2.y - dy * e2.x) / det, b = (e1.x * dy - e1.y * dx) / det;
            float u = v[0].texCoord.x + a * (v[1].texCoord.x - v[0].texCoord.x) +
                      b * (v[2].texCoord.x - v[0].texCoord.x);
            float t = v[0].texCoord.y + a * (v[1].texCoord.y - v[0].texCoord.y) +
                      b * (v[2].texCoord.y - v[0].texCoord.y);
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
            minV = std::min(minV, t);
            maxV = std::max(maxV, t);
        }
    }
    if (minU > maxU || minV > maxV) return false;
    // A texel of margin on every side for the filtering.
    int left = std::max(0, int(std::floor(std::max(minU, 0.0f) * float(w))) - 1);
    int right = std::min(w, int(std::ceil(std::min(maxU, 1.0f) * float(w))) + 1);
    int top = std::max(0, int(std::floor(std::max(minV, 0.0f) * float(h))) - 1);
    int bottom = std::min(h, int(std::ceil(std::min(maxV, 1.0f) * float(h))) + 1);
    if (right <= left || bottom <= top) return false;
    part = Part{left, top, right - left, bottom - top};
    return true;
}

void Renderer::holdSampledPart(Batch& batch) {
    Texture2D* texture = batch.texture;
    if (!texture) return;
    const Part whole{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
    auto held = held_.find(texture);
    Part need;
    if (!sampledPart(batch, need)) {
        // Drawn from in part, as a sheet is: the copy is of the whole image.
        if (held != held_.end() && !(held->second.part == whole)) {
            sampled_.erase(texture);
            texture->setRendererHandle(nullptr, {});
        }
        return;
    }
    // What this frame has sampled of the image so far, this batch included.
    Part want = need;
    if (auto it = sampled_.find(texture); it != sampled_.end()) {
        const Part& before = it->second;
        int right = std::max(before.x + before.w, need.x + need.w);
        int bottom = std::max(before.y + before.h, need.y + need.h);
        want.x = std::min(before.x, need.x);
        want.y = std::min(before.y, need.y);
        want.w = right - want.x;
        want.h = bottom - want.y;
    }
    const bool covered = held != held_.end() && held->second.part.contains(need);
    Part part = covered ? held->second.part : want;
    // Sampled beyond the copy: the back end makes it anew, of what was sampled since the
    // previous frame (releasing the copy forgets the texture's entries here, so it goes first).
    if (held != held_.end() && !covered) texture->setRendererHandle(nullptr, {});
    sampled_[texture] = want;
    if (part == whole) return;
    // Each quad is cut to the part (texture coordinates must stay within 0..1) and its
    // coordinates mapped to the copy. The cuts lie outside the output, a texel beyond what it
    // shows, so the pixels drawn are those of the whole quad.
    const float w = float(whole.w), h = float(whole.h);
    const float partU0 = float(part.x) / w, partU1 = float(part.x + part.w) / w;
    const float partV0 = float(part.y) / h, partV1 = float(part.y + part.h) / h;
    auto range = [](float from, float span, float lo, float hi, float& a, float& b) {
        float ta = (lo - from) / span, tb = (hi - from) / span;
        a = std::max(0.0f, std::min(ta, tb));
        b = std::min(1.0f, std::max(ta, tb));
    };
    for (size_t q = 0; q + 4 <= batch.vertices.size(); q += 4) {
        Vertex* v = &batch.vertices[q];
        const Vertex origin = v[0];
        const Vec2 e1{v[1].position.x - origin.position.x, v[1].position.y - origin.position.y};
        const Vec2 e2{v[2].position.x - origin.position.x, v[2].position.y - origin.position.y};
        const float du = v[1].texCoord.x - origin.texCoord.x;
        const float dv = v[2].texCoord.y - origin.texCoord.y;
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        if (du != 0) range(origin.texCoord.x, du, partU0, partU1, s0, s1);
        if (dv != 0) range(origin.texCoord.y, dv, partV0, partV1, t0, t1);
        if (s1 < s0) s1 = s0; // nothing of it in the part: a quad of no area
        if (t1 < t0) t1 = t0;
        const float s[4] = {s0, s1, s0, s1}, t[4] = {t0, t0, t1, t1};
        for (int i = 0; i < 4; ++i) {
            // A corner left where it was keeps its exact position.
            bool kept = (s[i] == (i % 2 ? 1.0f : 0.0f)) && (t[i] == (i < 2 ? 0.0f : 1.0f));
            if (!kept) {
                v[i].position = {origin.position.x + s[i] * e1.x + t[i] * e2.x,
                                 origin.position.y + s[i] * e1.y + t[i] * e2.y};
                v[i].texCoord = {origin.texCoord.x + s[i] * du, origin.texCoord.y + t[i] * dv};
            }
            v[i].texCoord.x = std::clamp((v[i].texCoord.x * w - float(part.x)) / float(part.w), 0.0f, 1.0f);
            v[i].texCoord.y = std::clamp((v[i].texCoord.y * h - float(part.y)) / float(part.h), 0.0f, 1.0f);
        }
    }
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
        holdSampledPart(batch);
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
