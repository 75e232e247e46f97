// Orientation suffix of class-specific frame names, and card images cut to the card mask.
#pragma once

#include "platform/engine/RenderTexture.h"

#include <string>

class SpriteUtils final {
public:
    // "" on a tablet, "_p" on a phone in portrait, "_l" on a phone in landscape.
    static std::string getSpriteOrientationSuffix();
    // An off-screen target of card size holding the frame's image multiplied by the card mask
    // ("card_spile_alpha" + suffix + ".png"), alpha included. The image is drawn flipped, so the
    // target's texture holds it upright and can be used as a plain sprite frame. The caller owns
    // the returned node; null when the card size is empty.
    static engine::RefPtr<engine::RenderTexture> getSpriteWithAlpha(const std::string& frameName);
};
