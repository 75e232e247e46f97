// Still copies of sprite frames, drawn in the order they were stamped: what a node with one
// sprite child per copy would draw, at the cost of copying the quads once they are known
// (a long trail of copies costs little per frame).
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

#include <vector>

namespace engine {

class SpriteStamps : public Node {
public:
    static RefPtr<SpriteStamps> create();

    // Adds a copy of the frame centred on the point (node space), drawn above the earlier ones.
    void stamp(RefPtr<SpriteFrame> frame, Vec2 position);
    size_t getStampCount() const { return sprites_.size(); }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color) override;

private:
    // One sprite per copy, never a child: its quad is captured once and replayed.
    std::vector<RefPtr<Sprite>> sprites_;
    std::vector<Renderer::CapturedQuad> captures_;
    // The captured quads' vertices in order, in runs of one texture and blend mode.
    struct Run {
        Texture2D* texture;
        BlendFunc blend;
        size_t first, count; // quads
        Renderer::MappedRun mapped;
    };
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    size_t captured_ = 0; // sprites whose quads are in quads_
    // What the captured quads were drawn with; a change captures them all again.
    Affine capturedTransform_;
};

} // namespace engine
