// Orientation suffix and masked card images.
#include "layout/SpriteUtils.h"

#include "layout/ResolutionUtils.h"
#include "platform/engine/Sprite.h"

using engine::RefPtr;
using engine::RenderTexture;
using engine::Sprite;

std::string SpriteUtils::getSpriteOrientationSuffix() {
    ResolutionUtils* resolution = ResolutionUtils::getInstance();
    if (resolution->isTablet()) return "";
    return resolution->isPortrait() ? "_p" : "_l";
}

RefPtr<RenderTexture> SpriteUtils::getSpriteWithAlpha(const std::string& frameName) {
    std::string maskName = "card_spile_alpha" + getSpriteOrientationSuffix() + ".png";
    RefPtr<Sprite> mask = Sprite::createWithSpriteFrameName(maskName);
    RefPtr<Sprite> card = Sprite::createWithSpriteFrameName(frameName);

    engine::Size cardSize = ResolutionUtils::getInstance()->getCardSize();
    RefPtr<RenderTexture> target = RenderTexture::create(int(cardSize.width), int(cardSize.height));
    if (!target) return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    target->setAnchorPoint({0.5f, 0.5f});
    target->setIgnoreAnchorPointForPosition(true);

    // Render targets store their image bottom row first: drawing upside down leaves the texture
    // upright. A missing frame is reported by the cache and simply not drawn.
    if (card) {
        card->setScaleY(-1);
        card->setAnchorPoint({0.5f, 0.5f});
        card->setIgnoreAnchorPointForPosition(true);
        card->setPosition(0, 0);
        target->visitNode(card.get());
    }
    // Multiply: each pixel, alpha included, becomes mask x card.
    if (mask) {
        mask->setScaleY(-1);
        mask->setAnchorPoint({0.5f, 0.5f});
        mask->setIgnoreAnchorPointForPosition(true);
        mask->setPosition(0, 0);
        mask->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::Zero});
        target->visitNode(mask.get());
    }
    target->end();
    target->getTexture()->setAntiAliasTexParameters();
    return target;
}
