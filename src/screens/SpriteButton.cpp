// Sprite buttons: image swaps and the hit test.
#include "screens/SpriteButton.h"

#include <utility>

// The constructor only stores the names; the idle image is set here, once the button is held by a
// reference.
engine::RefPtr<SpriteButton> SpriteButton::create(const std::string& idleImage,
                                                  const std::string& pressedImage, Images images) {
    engine::RefPtr<SpriteButton> button =
        engine::makeRef<SpriteButton>(idleImage, pressedImage, images);
    button->showIdle();
    return button;
}

SpriteButton::SpriteButton(std::string idleImage, std::string pressedImage, Images images)
    : idleImage(std::move(idleImage)), pressedImage(std::move(pressedImage)), images(images) {}

// The bounding box is in the parent's space, so the touch is converted there first. This keeps the
// test right wherever the parent has been moved.
bool SpriteButton::hitTest(const engine::Touch* touch) const {
    const engine::Node* parent = getParent();
    if (!touch || !parent || !isVisible()) return false;
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

void SpriteButton::showPressed() {
    showImage(pressedImage);
}

void SpriteButton::showIdle() {
    showImage(idleImage);
}

// For files, a sprite is made just to get its frame and then dropped; if that fails, the old frame
// stays. For sheet frames the sheet must already be loaded, as the frame is looked up by name.
void SpriteButton::showImage(const std::string& name) {
    switch (images) {
    case Images::Files:
        if (engine::RefPtr<engine::Sprite> image = engine::Sprite::create(name))
            setSpriteFrame(image->getSpriteFrame());
        return;
    case Images::SheetFrames:
        setSpriteFrame(name);
        return;
    }
}

// Callers can use the result without a null check.
engine::RefPtr<engine::Sprite> imageOrPlaceholder(const std::string& fileName) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(fileName);
    return sprite ? sprite : engine::makeRef<engine::Sprite>();
}
