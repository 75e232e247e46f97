// The drawing interface: textured triangles in design points, batched by texture and blend mode.
// Back ends implement the submission; the counters let tests and benchmarks see the cost.
//
// Batching keeps every pixel as drawn in order: a quad joins the earliest batch of its texture
// and blend mode that it can reach without passing a quad it overlaps (quads that share no pixel
// give the same picture in either order; within a batch the order is kept). Quads with no pixel
// in the output (off it, or of no area) are not drawn.
#pragma once

#include "platform/engine/Geometry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

struct Vertex {
    Vec2 position; // design points
    Vec2 texCoord; // 0..1, origin top-left of the texture
    Color4B color; // straight alpha
};

class Renderer {
public:
    struct Counters {
        uint64_t drawSubmissions = 0; // batches handed to the back end
        uint64_t textureChanges = 0;  // batches whose texture differs from the previous batch
        uint64_t quads = 0;           // quads queued (those with pixels in the output)
        uint64_t frames = 0;
    };

    virtual ~Renderer() = default;

    // True when the renderer produces pixels (labels then rasterise their text).
    virtual bool producesPixels() const = 0;
    // Starts decoding texture's image ahead of its first draw, when this renderer draws pixels
    // (a counting renderer needs none).
    void prefetch(Texture2D* texture) const;

    // Starts a frame on the screen: the view maps designSize (points) onto the output.
    void beginFrame(Size designSize, Color4B clear);
    // Ends the frame; with a path, first saves what was drawn as PNG (false when that fails or
    // the renderer has no pixels).
    bool endFrame(const std::string& capturePath = {});

    // Queues one quad (4 vertices: bottom-left, bottom-right, top-left, top-right). A null texture
    // fills with the vertex colours.
    void drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]);
    // Queues quads (4 vertices each, as drawQuad takes them) of one texture and blend mode that
    // keep their order among themselves, placed in one run. `run` keeps what was worked out for
    // them: a caller whose list only grows keeps one per list, and each quad is mapped to output
    // pixels once (again when the view changes), so a long list of still images costs little
    // more than copying it.
    struct MappedRun;
    void drawQuads(Texture2D* texture, BlendFunc blend, const Vertex* quads, size_t count,
                   MappedRun& run);
    // Between beginCapture and endCapture, drawQuad records the quads it is given (texture,
    // blend mode, vertices in design points) instead of queuing them, so that a node can replay
    // what its sprites would draw.
    struct CapturedQuad {
        Texture2D* texture;
        BlendFunc blend;
        Vertex vertices[4];
    };
    void beginCapture(std::vector<CapturedQuad>* into) { capture_ = into; }
    void endCapture() { capture_ = nullptr; }
    // Submits what is queued, batch by batch in order.
    void flush();

    // Redirects drawing into a render target until endRenderTarget. Drawing into a target maps
    // design y upwards onto texture rows, so the target's first row holds the bottom of the drawing.
    void beginRenderTarget(Texture2D* target, Color4B clear);
    void endRenderTarget();

    // Saves a render target's pixels as PNG; false when there are no pixels.
    virtual bool saveTextureToPng(Texture2D* texture, const std::string& path) = 0;

    // Totals since the last reset.
    const Counters& getCounters() const { return counters_; }
    void resetCounters() { counters_ = frameStart_ = lastFrame_ = {}; }
    // What the last frame ended by endFrame cost, render-target drawing since the frame before
    // included (frames is 1 once a frame has ended).
    const Counters& getLastFrameCounters() const { return lastFrame_; }
    // Bytes of texture memory the renderer holds for the images it was given (4 per pixel, each
    // image counted from its first use until it is released) and for render targets.
    uint64_t getTextureBytes() const { return textureBytes_; }
    // The most it held at once since the last reset of the peak.
    uint64_t getPeakTextureBytes() const { return peakTextureBytes_; }
    void resetPeakTextureBytes() { peakTextureBytes_ = textureBytes_; }

    // An image from a file of at least this many bytes (4 per pixel) gives its renderer copy back
    // at the end of a frame drawn without it (its screen closed, an animation moved past it);
    // drawn again, it is decoded and uploaded again. Render-target drawing since the previous
    // frame counts as drawing.
    static constexpr int64_t kReleasableBytes = int64_t(1) << 20;
    // Such an image drawn whole but seen only in part (a background larger than the screen, or
    // drawn into a small render target) is held only for the part the frame samples, with a
    // texel of margin: sized for the screen. A frame that samples beyond it makes the copy anew
    // for what it samples (after a rotation); the decoded pixels are kept until the frame ends,
    // so that a frame's several parts (render targets first) decode once.
    struct Part {
        int x = 0, y = 0, w = 0, h = 0; // texels, origin top-left
        bool operator==(const Part&) const = default;
        bool contains(const Part& o) const {
            return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
        }
    };

protected:
    // Back-end hooks. submit receives vertices already mapped to output pixels (y down).
    virtual void doBeginFrame(Color4B clear) = 0;
    virtual bool doEndFrame(const std::string& capturePath) = 0;
    virtual void submit(Texture2D* texture, BlendFunc blend, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices) = 0;
    virtual void doBeginTarget(Texture2D* target, Color4B clear) = 0;
    virtual void doEndTarget() = 0;
    // Output size in pixels for the screen.
    virtual Size outputPixels() const = 0;
    // Back ends report each copy of a texture they make, and free it in the release callback they
    // give the texture.
    void textureHeld(Texture2D* texture, int64_t bytes);
    void textureReleased(Texture2D* texture, int64_t bytes);
    // The part of the texture a back end makes its copy of: the whole image, or the part the
    // frame samples; vertices reach submit already mapped to it.
    Part partToHold(const Texture2D* texture) const;

private:
    struct View {
        Size design;
        Size pixels;
        bool flipY = true;
        Texture2D* target = nullptr;
        float scaleX = 1, scaleY = 1; // pixels per design point
    };
    void pushView(Size design, Size pixels, bool flipY, Texture2D* target);
    // Output pixels covered by a quad, as the bounding box of its corners.
    struct Box {
        float minX, minY, maxX, maxY;
        bool overlaps(const Box& other) const;
        void add(const Box& other);
    };

public:
    struct MappedRun {
    private:
        friend class Renderer;
        View view;
        bool valid = false;
        size_t looked = 0; // quads of the list mapped so far
        std::vector<Vertex> vertices; // of those with pixels in the output
        std::vector<Box> boxes;
        Box bounds{};
    };

private:
    struct Batch {
        Texture2D* texture = nullptr;
        BlendFunc blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Box> boxes; // one per quad
        Box bounds{};
    };
    // The batch the quad joins: the earliest one of its state it can reach, or a new one.
    Batch& batchFor(Texture2D* texture, BlendFunc blend, const Box& box);

    // Gives back the copies of large file images that neither the queued batches nor any drawing
    // since the previous frame used.
    void releaseUnused();
    // For a large file image drawn whole: the part of it the batch samples in the current view
    // (false when a quad samples only part of the image, as from a sheet, or the image is not
    // such an image).
    bool sampledPart(const Batch& batch, Part& part) const;
    // Makes sure the back end's copy covers what the batch samples, and maps the batch's texture
    // coordinates to that copy.
    void holdSampledPart(Batch& batch);

    // Maps a quad to output pixels with its box; false when it has no pixel in the output.
    bool mapQuad(const Vertex quad[4], Vertex mapped[4], Box& box) const;
    void append(Batch& batch, const Vertex mapped[4], const Box& box);

    std::vector<CapturedQuad>* capture_ = nullptr;
    std::vector<View> views_;
    // Open batches in draw order; the storage of batches_[openBatches_..] is kept for reuse.
    std::vector<Batch> batches_;
    size_t openBatches_ = 0;
    bool haveLastTexture_ = false;
    Texture2D* lastTexture_ = nullptr;
    Counters counters_;
    Counters frameStart_; // counters_ when the previous frame ended
    Counters lastFrame_;
    uint64_t textureBytes_ = 0;
    uint64_t peakTextureBytes_ = 0;
    // The textures the back end holds a copy of, with the frame that last drew each.
    struct Held {
        int64_t bytes = 0;
        uint64_t lastUse = 0;
        Part part;
    };
    std::unordered_map<Texture2D*, Held> held_;
    // Images held in part: the union of what was sampled of each since the previous frame.
    std::unordered_map<Texture2D*, Part> sampled_;
    uint64_t frameStamp_ = 0; // frames ended
};

} // namespace engine
