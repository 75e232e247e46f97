// Deck gallery scene.
#include "DeckGalleryApp.h"

#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "layout/GraphicsManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace {
// Card size and spacing per class, in design points (one point per pixel here).
struct Grid {
    // Lays out one scene with the whole deck: a row of cards for each suit, then a row of backs
    // and shadows. gridFor picks the card size for a screen class, and both frameFor and
    // applicationDidFinishLaunching build on it, so the frame and the positions inside it agree.
    // The host's frame has to come from frameFor with the same class name for one point to match
    // one pixel.
    float cardW, cardH, gap;
};
Grid gridFor(const std::string& classFolder) {
    // Any name other than "tablet" gets the phone sizes.
    return classFolder == "tablet" ? Grid{200, 280, 24} : Grid{100, 140, 14};
}
} // namespace

engine::Size DeckGalleryApp::frameFor(const std::string& classFolder) {
    Grid g = gridFor(classFolder);
    // One gap more than there are cards, for the outer margins: phone gives 13 * 100 + 14 * 14 =
    // 1496 by 5 * 140 + 6 * 14 = 784.
    return engine::Size(13 * g.cardW + 14 * g.gap, 5 * g.cardH + 6 * g.gap);
}

bool DeckGalleryApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = frameFor(classFolder_);
    director->setDesignResolutionSize(frame.width, frame.height);
    engine::FileUtils::getInstance()->setSearchPaths({"res", "shared", classFolder_});
    // Sheets of the other class may be cached from an earlier run in this process.
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    GraphicsManager::loadSprites();

    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({18, 92, 58, 255}, frame.width, frame.height));
    Grid g = gridFor(classFolder_);
    auto place = [&](engine::Node* node, int col, int row) {
        // Centre of the cell. y points up, so rows count down from the top edge: row 0 on phone
        // lies at 784 - (14 + 70) = 700.
        node->setPosition(g.gap + col * (g.cardW + g.gap) + g.cardW / 2,
                          frame.height - (g.gap + row * (g.cardH + g.gap) + g.cardH / 2));
        scene->addChild(engine::RefPtr<engine::Node>(node), 1);
    };
    int row = 0;
    for (CardTypes type : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        for (int v = ACE; v <= KING; ++v) {
            engine::RefPtr<Card> card = Card::create(CardValues(v), type, CardUtils::getColorByType(type));
            if (!card) return false;
            card->setFlipState(true);
            place(card.get(), v - 1, row);
        }
        ++row;
    }
    int col = 0;
    for (const char* back : {"card_back.png", "card_back_dc.png"}) {
        if (auto sprite = engine::Sprite::createWithSpriteFrameName(back)) place(sprite.get(), col++, row);
    }
    for (const char* shadow : {"card_shadow_top.png", "card_shadow_bottom.png", "card_shadow_left.png"}) {
        // The extra 1 leaves a column empty after the backs: with both backs found, the shadows
        // take columns 3, 4 and 5. A missing sprite is skipped and uses no column.
        if (auto sprite = engine::Sprite::createWithSpriteFrameName(shadow)) place(sprite.get(), 1 + col++, row);
    }
    director->runWithScene(scene);
    return true;
}
