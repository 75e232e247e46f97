// An off-screen target: nodes drawn between begin and end land in its texture, which can be shown
// as a sprite frame or saved. Its image is stored bottom row first, so sprites showing it use a
// vertical scale of -1.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class RenderTexture : public Node {
public:
    static RefPtr<RenderTexture> create(int width, int height);
    RenderTexture();

    void beginWithClear(float r, float g, float b, float a);
    void begin() { beginWithClear(0, 0, 0, 0); }
    // Draws node (with its own transform) into the target; only between begin and end.
    void visitNode(Node* node);
    void end();

    Texture2D* getTexture() const { return texture_.get(); }
    // A sprite showing the texture, child of this node (drawn where the node is).
    Sprite* getSprite() const { return sprite_.get(); }
    bool saveToFile(const std::string& path);

private:
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
};

} // namespace engine
