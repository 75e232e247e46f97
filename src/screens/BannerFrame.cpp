// The tablet banner frame: its side images and the band between them.
#include "screens/BannerFrame.h"

#include "layout/HudMetrics.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "screens/SpriteButton.h"

#include <string>

namespace {
// Builds the tablet banner frame on a host node and fits it to the current screen. Each layout
// pass reads the device kind and sizes from ResolutionUtils, places the two side images about the
// screen's middle, then stretches the band across the gap they leave. The sides must therefore be
// placed before the band, whose width and x come from the left one. Nodes are made once and then
// reused, hidden or shown as the device kind asks.
engine::RefPtr<engine::Sprite> addSideImage(engine::Node& host, const std::string& fileName) {
    engine::RefPtr<engine::Sprite> side = imageOrPlaceholder(fileName);
    side->setAnchorPoint({0.5f, 0});
    host.addChild(side);
    return side;
}
} // namespace

BannerFrame::BannerFrame(engine::Node& host) : host(host) {}

void BannerFrame::layout() {
    ResolutionUtils* layout = ResolutionUtils::getInstance();
    if (!layout->isTablet()) {
        engine::Node* frame[] = {sideLeft.get(), sideRight.get(), band.get()};
        for (engine::Node* node : frame)
            if (node) node->setVisible(false);
        return;
    }
    float w = engine::Director::getInstance()->getVisibleSize().width;
    // The two sides are made together, so testing the left one covers both.
    if (!sideLeft) {
        sideLeft = addSideImage(host, layout->getBannerSideImage(0));
        sideRight = addSideImage(host, layout->getBannerSideImage(1));
    }
    sideLeft->setVisible(true);
    sideRight->setVisible(true);
    float side = layout->getBannerSideImageOffsetX();
    float bannerHeight = layout->getBannerHeight();
    engine::Size left = sideLeft->getContentSize();
    float bandWidth = 0;
    if (layout->isIpadPro()) {
        float shift = hud_metrics::kBannerSideShiftIpadPro * left.width;
        // Here the images are anchored at their outer bottom corners, so the x values below are
        // outer edges, not centres. Both branches set anchors and scale afresh because they share
        // the same sprites.
        sideLeft->setAnchorPoint({0, 0});
        sideRight->setAnchorPoint({1, 0});
        sideLeft->setPosition(0.5f * w - side - shift, 0);
        sideRight->setPosition(0.5f * w + side + shift, 0);
        // A side image without height keeps scale 1, which avoids dividing by zero.
        float scale = left.height > 0 ? bannerHeight / left.height : 1;
        sideLeft->setScale(scale);
        sideRight->setScale(scale);
        bandWidth = (w - 2 * sideLeft->getPositionX() - left.width) -
                    hud_metrics::kBannerBandTrimIpadPro * left.width;
    } else {
        sideLeft->setAnchorPoint({0.5f, 0});
        sideRight->setAnchorPoint({0.5f, 0});
        sideRight->setPosition(0.5f * w + side, 0);
        sideLeft->setPosition(0.5f * w - side, 0);
        sideLeft->setScale(1);
        sideRight->setScale(1);
        // With w 1000, side 450 and an image 100 wide, the left centre is at 50 and the band is
        // 1000 - 100 - 100 = 800 wide, from x 100 to 900.
        bandWidth = w - 2 * sideLeft->getPositionX() - left.width;
    }
    if (!band) {
        band = engine::LayerColor::create(hud_metrics::kBannerBand);
        host.addChild(band);
    }
    band->setVisible(true);
    band->setContentSize({bandWidth, bannerHeight});
    if (layout->isIpadPro())
        band->setPositionX(sideLeft->getBoundingBox().getMaxX());
    else
        band->setPositionX(sideLeft->getPositionX() + 0.5f * left.width);
}
