// A node showing a sprite frame, optionally stretched as a 9-slice with cap insets.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/SpriteFrame.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    // From an image file found through the search paths; null (and reported) when missing.
    static RefPtr<Sprite> create(const std::string& fileName);
    // From a frame of the sprite-frame cache; null (and reported) when missing.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture);
    // A 9-slice sprite: capInsets is the unstretched centre rectangle in frame pixels.
    static RefPtr<Sprite> createNineSlice(const std::string& frameName, const Rect& capInsets);
    Sprite();

    // Shows the frame and takes its size as the content size (a 9-slice keeps its size).
    void setSpriteFrame(RefPtr<SpriteFrame> frame);
    // Looks the frame up in the cache; false (nothing changes) when it is missing.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const { return blend_; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isNineSlice() const { return nineSlice_; }
    void setCapInsets(const Rect& capInsets);

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, Color3B color) override;
    // Shown again (a screen reopened), an image the renderer gave back starts decoding at once.
    void onEnter() override;

private:
    RefPtr<SpriteFrame> frame_;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool nineSlice_ = false;
    Rect capInsets_;
};

} // namespace engine
