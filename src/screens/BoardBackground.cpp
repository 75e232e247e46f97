// The board's backdrop: felt, vignette, side panels and the band behind the top row.
#include "screens/BoardBackground.h"

#include "layout/BackdropMetrics.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"

// Lays out the still scenery behind the cards, in two separately called steps. The first places
// the felt and the vignette, records the vignette's scale in the shared ResolutionUtils, and ends
// with the side panels; its nodes are made once and adjusted on later calls. The second throws
// away the top band and builds another, or leaves none in the alternative layout. Sizes are read
// from the director on each call, so both steps have to be run again when the screen changes.
void BoardBackground::layoutFelt() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    ResolutionUtils* layout = ResolutionUtils::getInstance();

    if (!background) {
        background = engine::Sprite::create("bg_fill.png");
        // An empty sprite stands in for a missing image, so the calls below have an object to work
        // on; the size test then guards the division.
        if (!background) background = engine::makeRef<engine::Sprite>();
        background->setAnchorPoint({0.5f, 1});
        board.addChild(background);
    }
    background->setPosition(origin.x + 0.5f * w, origin.y + h);
    engine::Size bg = background->getContentSize();
    // One factor for both axes, taken from the longer screen side. On a 1000 by 600 screen a 500
    // by 400 image gets 2 and is drawn 1000 by 800; as it hangs from the top edge, the extra 200
    // falls below the screen.
    if (bg.width > 0 && bg.height > 0) background->setScale(h > w ? h / bg.height : w / bg.width);

    if (!vignette) {
        vignette = engine::Sprite::create("bg_vignette.png");
        if (!vignette) vignette = engine::makeRef<engine::Sprite>();
        vignette->setAnchorPoint({0.5f, 1});
        board.addChild(vignette);
    }
    vignette->setPosition(0.5f * w, h);
    vignette->setScale(1);
    // The neutral scale is recorded first, so a vignette without a size doesn't leave the value of
    // an earlier layout behind.
    layout->setVignetteScaling({1, 1});
    engine::Size vg = vignette->getContentSize();
    if (vg.width > 0 && vg.height > 0) scaleVignette(vg);
    layoutSidePanels();
}

// Divides by both sides of the image, so the caller must have checked that neither is zero.
void BoardBackground::scaleVignette(engine::Size vg) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float w = visible.width, h = visible.height;
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    // The image is small and smooth and drawn scaled up: on a tablet over a square of the design
    // height (on Android over the screen's longer side), on a phone over the screen.
    engine::Vec2 s;
    if (layout->isTablet() && layout->isAndroid()) {
        // On an 800 by 1280 screen a 256 by 256 image gets 1280 / 256 = 5 on both axes and covers
        // a 1280 square.
        float k = w > h ? w / vg.width : h / vg.height;
        s = {k, k};
    } else if (layout->isTablet()) {
        float k = layout->getDesignResolution().height / vg.height;
        s = {k, k};
    } else {
        s = {w / vg.width, h / vg.height};
    }
    vignette->setScale(s.x, s.y);
    layout->setVignetteScaling(s);
}

void BoardBackground::layoutSidePanels() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float w = visible.width, h = visible.height;
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    // The panels are kept for a later return to phone landscape. Either may still be null if that
    // layout has not come up yet.
    if (layout->isTablet() || layout->isPortrait()) {
        if (leftPanel) leftPanel->setVisible(false);
        if (rightPanel) rightPanel->setVisible(false);
        return;
    }
    if (!leftPanel) {
        leftPanel = engine::LayerColor::create(backdrop_metrics::kLeftPanelColor);
        leftPanel->setAnchorPoint({0, 0});
        leftPanel->setIgnoreAnchorPointForPosition(false);
        board.addChild(leftPanel);
        // Tried only when the panel is first made. A missing image leaves the pointer null, which
        // is why each later use tests it.
        leftSeparator = engine::Sprite::create("bg_seperator_phone.png");
        if (leftSeparator) {
            leftSeparator->setAnchorPoint({1, 0.5f});
            leftPanel->addChild(leftSeparator);
        }
    }
    leftPanel->setContentSize({backdrop_metrics::kSidePanelWidth, h});
    leftPanel->setVisible(true);
    if (leftSeparator) {
        // The vertical factor is the panel height itself, so the line matches the panel's height
        // when its image is one unit tall.
        leftSeparator->setScale(1, h);
        leftSeparator->setPosition(backdrop_metrics::kSidePanelWidth, 0.5f * h);
    }
    if (!rightPanel) {
        rightPanel = engine::LayerColor::create({0, 0, 0, 0});
        rightPanel->setAnchorPoint({1, 0});
        // Lets the bottom right anchor count, so that position (w, 0) puts the panel's right edge
        // on the screen's right edge.
        rightPanel->setIgnoreAnchorPointForPosition(false);
        rightPanel->setOpacity(backdrop_metrics::kRightPanelOpacity);
        rightPanel->setContentSize({backdrop_metrics::kSidePanelWidth, h});
        board.addChild(rightPanel);
        rightSeparator = engine::Sprite::create("bg_seperator_phone.png");
        if (rightSeparator) {
            rightSeparator->setAnchorPoint({1, 0.5f});
            rightPanel->addChild(rightSeparator);
        }
    }
    rightPanel->setContentSize({backdrop_metrics::kSidePanelWidth, h});
    rightPanel->setPosition(w, 0);
    rightPanel->setVisible(true);
    if (rightSeparator) {
        rightSeparator->setPosition(0, 0.5f * h);
        // The negative x scale mirrors the image about its right-hand anchor, so it reaches from x
        // 0 into the panel instead of out of it.
        rightSeparator->setScale(-1, h);
    }
}

void BoardBackground::layoutTopBand() {
    // The old band goes before the layout test, so a switch to the alternative layout also removes
    // it.
    if (topBand) {
        topBand->removeFromParent();
        topBand = nullptr;
    }
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    if (layout->shouldUseAlternativeLayout()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float cardHeight = layout->getCardSize().height;
    // The top margin counts up from the bottom of the screen. With a visible height of 1000, a
    // margin of 850 and cards 100 high, the band is 150 + 50 = 200 high plus the overhang, cut to
    // a whole number.
    int height = int((visible.height - layout->getTopMargin()) + 0.5f * cardHeight +
                     backdrop_metrics::kTopBandOverhang * cardHeight);
    topBand =
        engine::LayerColor::create(backdrop_metrics::kTopBandColor, visible.width, float(height));
    topBand->setPosition(origin.x, origin.y + visible.height - float(height));
    board.addChild(topBand);
}
