// A sprite that works as a button: an idle and a pressed image and a hit test for touches. The
// screen owning it decides what a press and a release do; the button only looks the part.
#pragma once

#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

#include <string>

class SpriteButton final : public engine::Sprite {
public:
    // Where the two images come from: image files, or frames of a loaded sprite sheet.
    enum class Images { Files, SheetFrames };

    // A button showing idleImage; empty (the missing image reported) when it is not found.
    static engine::RefPtr<SpriteButton> create(const std::string& idleImage,
                                               const std::string& pressedImage,
                                               Images images = Images::Files);
    // A button showing nothing yet.
    SpriteButton(std::string idleImage, std::string pressedImage, Images images = Images::Files);

    // Whether the touch lands on the button: it is visible and its bounding box, in its parent's
    // space, holds the touch. False for a button without a parent.
    bool hitTest(const engine::Touch* touch) const;
    // Shows the pressed image (when touched).
    void showPressed();
    // Shows the idle image again (touch ended or cancelled).
    void showIdle();

private:
    // Only RefPtr drops references: release() called through a button (meant as showIdle())
    // does not compile rather than freeing the button.
    using engine::Ref::release;
    template <class T> friend class engine::RefPtr;

    // Keeps the current image when the new one is missing.
    void showImage(const std::string& name);

    std::string idleImage;
    std::string pressedImage;
    Images images = Images::Files;
};

// The image as a sprite, or an empty sprite when the file is missing (the engine reports it), so
// that a screen still lays out. Buttons are made the same way.
engine::RefPtr<engine::Sprite> imageOrPlaceholder(const std::string& fileName);
