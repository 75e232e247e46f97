// Screen class tests and board layout metrics.
#include "layout/ResolutionUtils.h"

#include "cards/CardUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/SpriteFrameCache.h"

#include <algorithm>

using engine::Director;
using engine::PlatformServices;
using engine::Size;
using engine::TargetPlatform;
using engine::Vec2;

namespace {
// Products with these factors are taken in double precision; the rest of the arithmetic is single
// precision and every result is a float.
constexpr double kPhonePortraitColumnsShare = 0.88;
constexpr double kTabletPortraitColumnsShare = 0.97;
constexpr double kTabletLandscapeColumnsShare = 0.89;
constexpr double kWasteStartFactor = 1.6;
constexpr double kPhoneScoreLabelFactor = 1.2;
constexpr double kColumnStepFactor = 0.185;
constexpr double kMovesLabelInset = 0.05;
// Portrait phones use the same 1.04, written as a single-precision literal in getColumnPosition,
// so changing the drop for both kinds of device means editing both places.
constexpr double kTabletColumnDrop = 1.04;
// Serves two purposes: a share of the card's width in getDeckCardOffset and a share of its height
// in getColumnCardOffset. Changing it moves the waste fan and the column spacing together.
constexpr double kTabletCardStep = 0.3;

// An int on purpose of the arithmetic below: dividing an integer space by it drops the remainder,
// while the portrait phone branch casts it to float and keeps the fraction.
constexpr int kColumnCount = 7;

Size frameSize() {
    return Director::getInstance()->getFrameSize();
}
Size visibleSize() {
    return Director::getInstance()->getVisibleSize();
}
Vec2 visibleOrigin() {
    return Director::getInstance()->getVisibleOrigin();
}
TargetPlatform targetPlatform() {
    return PlatformServices::get()->getTargetPlatform();
}
} // namespace

ResolutionUtils* ResolutionUtils::getInstance() {
    static ResolutionUtils* instance = new ResolutionUtils(); // lives for the whole process
    return instance;
}

bool ResolutionUtils::isPortrait() const {
    Size frame = frameSize();
    return frame.width / frame.height <= 1;
}

bool ResolutionUtils::isAndroid() const {
    return targetPlatform() == TargetPlatform::Android;
}

bool ResolutionUtils::isiPhone4() const {
    Size frame = frameSize();
    return int(frame.width) == 640 && int(frame.height) == 960;
}

// Judges by pixel size alone, whatever the platform: a side of 2436 passes and one of 2435 does
// not.
bool ResolutionUtils::isiPhoneX() const {
    Size frame = frameSize();
    return int(frame.width) > 2435 || int(frame.height) > 2435;
}

bool ResolutionUtils::isIpadPro() const {
    Size frame = frameSize();
    return (frame.width == 2732.0f && frame.height == 2048.0f) ||
           (frame.width == 2048.0f && frame.height == 2732.0f);
}

// The platform settles iPhone and iPad; anything else is measured. The measure uses the visible
// size, which follows the design resolution, so the answer can change after that resolution is
// set. At 320 dpi the density is 2: a visible 1536 x 2048 becomes 768 x 1024 and is a tablet,
// while 750 x 1334 becomes 375 x 667 and is a phone.
bool ResolutionUtils::isTablet() const {
    TargetPlatform platform = targetPlatform();
    if (platform == TargetPlatform::IPhone) return false;
    if (platform == TargetPlatform::IPad) return true;

    int dpi = int(PlatformServices::get()->getDpi());
    float density = float(dpi) / 160.0f;
    if (density <= 0) return false; // no usable density: treat as a phone
    Size visible = visibleSize();
    int width = int(visible.width / density);
    int height = int(visible.height / density);
    return (width > 599 && width < height) || (height > 599 && width > height);
}

bool ResolutionUtils::shouldUseAlternativeLayout() const {
    return !isTablet() && !isPortrait();
}

Size ResolutionUtils::getDesignResolution() const {
    if (isTablet()) return Size(1536, 2048);
    return Size(750, 1334);
}

ResolutionUtils::ScreenClass ResolutionUtils::getScreenClass() const {
    bool portrait = isPortrait();
    if (isTablet()) return portrait ? ScreenClass::TabletPortrait : ScreenClass::TabletLandscape;
    return portrait ? ScreenClass::PhonePortrait : ScreenClass::PhoneLandscape;
}

Size ResolutionUtils::getCardSize() const {
    // The size a sprite of the card back takes, read from its frame afresh without making one
    // (the win bounce asks every frame).
    const engine::SpriteFrame* back =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CardUtils::getBackCardImage());
    // With an empty size, metrics built on the card lose their card terms: the waste step becomes
    // 0, and tablet columns stand at the top margin itself.
    return back ? back->getOriginalSize() : Size();
}

float ResolutionUtils::getDeckCardOffset() const {
    float cardWidth = getCardSize().width;
    if (isTablet()) return float(kTabletCardStep * cardWidth);
    return 0.3f * cardWidth;
}

// A y coordinate counted up from the bottom, not a distance from the top edge: a visible height of
// 2048 on a tablet gives 1738, and 1334 on a phone gives 1124.
float ResolutionUtils::getTopMargin() const {
    float height = visibleSize().height;
    return isTablet() ? height - 310 : height - 210;
}

float ResolutionUtils::getAvailableColumnsSpace() const {
    float width = visibleSize().width;
    switch (getScreenClass()) {
    case ScreenClass::PhoneLandscape:
        // Leaves a strip of 220 points on each side for the piles and buttons. getColumnPosition
        // adds the same 220 as its left margin, so the two numbers must change together.
        return width - 440;
    case ScreenClass::PhonePortrait:
        // getColumnPosition does not read this share: in this class it divides the full visible
        // width among the columns.
        return float(kPhonePortraitColumnsShare * width);
    case ScreenClass::TabletPortrait:
        return float(kTabletPortraitColumnsShare * width);
    case ScreenClass::TabletLandscape:
        return float(kTabletLandscapeColumnsShare * width);
    }
    return width;
}

// Takes the smaller of a cap, 0.185 of the card's height, and a bound that depends on the screen
// class, both cut to whole points. On a tablet in portrait with a visible height of 2048 and a
// card 300 high, the first card stands at 1426, so the bound is 1426 / 19 = 75, the cap is 55, and
// the step is 55.
float ResolutionUtils::getColumnCardOffset() const {
    float cardHeight = getCardSize().height;
    float y0 = getColumnPosition(0).y;
    int cap = int(kColumnStepFactor * cardHeight);
    int bound = 0;
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
        bound = int(y0) / 19;
        break;
    case ScreenClass::TabletLandscape:
        bound = int(y0 + kTabletCardStep * cardHeight) / 19;
        break;
    case ScreenClass::PhonePortrait:
    case ScreenClass::PhoneLandscape:
        bound = int(y0 + (0.5f * cardHeight) / 19.0f);
        break;
    }
    return float(std::min(cap, bound));
}

float ResolutionUtils::getColumnNonFlippedCardOffset() const {
    // Not rounded again, so an odd step gives a half point: 55 becomes 27.5.
    return 0.5f * getColumnCardOffset();
}

float ResolutionUtils::getBannerHeight() const {
    return isIpadPro() ? 137 : 180;
}

// Distance from the middle of the screen. The menu button subtracts it and the undo button adds
// it, which keeps the two mirrored.
float ResolutionUtils::getBannerSideImageOffsetX() const {
    return isIpadPro() ? 628 : 810;
}

std::string ResolutionUtils::getBannerSideImage(int side) const {
    return side != 0 ? "banner_side_right.png" : "banner_side_left.png";
}

Vec2 ResolutionUtils::getColumnPosition(int index) const {
    Size visible = visibleSize();
    float top = getTopMargin();
    switch (getScreenClass()) {
    case ScreenClass::PhoneLandscape: {
        int space = int(getAvailableColumnsSpace());
        // Whole-number steps keep the columns evenly spaced. With a visible width of 1334 the
        // space is 894, the step 127 and the half step 63, so column 0 stands at 283 and column 6
        // at 1045.
        int x = index * (space / kColumnCount) + 220 + space / (2 * kColumnCount);
        return Vec2(float(x), top);
    }
    case ScreenClass::TabletPortrait:
    case ScreenClass::TabletLandscape: {
        int space = int(getAvailableColumnsSpace());
        // The columns' space is centred in the visible width, then each column is centred in its
        // step. At a width of 1536 the space is 1489, the margin 23, the step 212 and the half
        // step 106: column 0 stands at 129 and column 6 at 1401.
        int x = index * (space / kColumnCount) + int((visible.width - float(space)) * 0.5f) +
                space / (2 * kColumnCount);
        // Drops the columns just over a card's height below the top margin, the line on which the
        // stock, waste and foundations stand.
        float y = float(top - kTabletColumnDrop * getCardSize().height);
        return Vec2(float(x), y);
    }
    case ScreenClass::PhonePortrait: {
        float step = visible.width / float(kColumnCount);
        float x = visibleOrigin().x + step * float(index) + step * 0.5f;
        float y = top - 1.04f * getCardSize().height;
        return Vec2(x, y);
    }
    }
    return Vec2();
}

Vec2 ResolutionUtils::getDeckPosition() const {
    // The stock stands one card height and 10 points below the top margin because the waste goes
    // above it: getDeckAvailableCardsPosition adds the same amount back and lands on the margin.
    if (shouldUseAlternativeLayout()) return Vec2(110, getTopMargin() - getCardSize().height - 10);
    return Vec2(getColumnPosition(0).x, getTopMargin());
}

Vec2 ResolutionUtils::getDeckAvailableCardsPosition(int slot) const {
    Vec2 deck = getDeckPosition();
    Size card = getCardSize();
    float offset = getDeckCardOffset();
    if (shouldUseAlternativeLayout())
        return Vec2(deck.x + offset - offset * float(slot), deck.y + card.height + 10);
    // Slot 0 is the rightmost and higher slots step left. With a card 100 wide the slots stand
    // 160, 130 and 100 points right of the stock; in the branch above they stand one step right of
    // it, level with it and one step left.
    return Vec2(float(deck.x + kWasteStartFactor * card.width - offset * float(slot)), deck.y);
}

Vec2 ResolutionUtils::getSolutionPilePosition(int index) const {
    if (shouldUseAlternativeLayout()) {
        float top = getTopMargin();
        // The foundations go down the right side, a quarter of the top margin apart: a margin of
        // 540 gives 540, 405, 270 and 135.
        return Vec2(visibleSize().width - 110, top - 0.25f * top * float(index));
    }
    // Foundations 0 to 3 stand over columns 3 to 6, so they follow any change to the column
    // layout.
    return Vec2(getColumnPosition(index + 3).x, getDeckPosition().y);
}

Vec2 ResolutionUtils::getTimeLabelPosition(int width) const {
    Size visible = visibleSize();
    // Half the width is an integer division, so an odd width loses half a point: 101 shifts the
    // label by 50.
    float x = 0.5f * visible.width - float(width / 2);
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
        return Vec2(x, visible.height - 95);
    case ScreenClass::TabletLandscape:
        return Vec2(x, visible.height - 90);
    case ScreenClass::PhoneLandscape:
        return Vec2(x, visible.height - 82);
    case ScreenClass::PhonePortrait:
        return Vec2(x, visible.height - 90);
    }
    return Vec2();
}

Vec2 ResolutionUtils::getScoreLabelPosition(int width) const {
    Size visible = visibleSize();
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
        return Vec2(getSolutionPilePosition(3).x - float(width / 2), visible.height - 95);
    case ScreenClass::TabletLandscape:
        return Vec2(getSolutionPilePosition(3).x - float(width / 2), visible.height - 90);
    case ScreenClass::PhoneLandscape:
        return Vec2(visible.width - 110 - float(width / 2), visible.height - 80);
    case ScreenClass::PhonePortrait:
        // Keeps 1.2 label widths between x and the right edge, so x moves left as the label
        // widens: on a 750 point screen a width of 100 gives 630.
        return Vec2(float(visible.width - kPhoneScoreLabelFactor * width), visible.height - 90);
    }
    return Vec2();
}

Vec2 ResolutionUtils::getMovesLabelPosition(int /*width*/) const {
    Size visible = visibleSize();
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
    case ScreenClass::TabletLandscape: {
        float cardWidth = getCardSize().width;
        // Starts 0.45 of a card's width left of the stock's x. The label's own width plays no
        // part, so the start stays put as the text grows.
        float x = float(getDeckPosition().x - 0.5f * cardWidth + kMovesLabelInset * cardWidth);
        bool portrait = getScreenClass() == ScreenClass::TabletPortrait;
        return Vec2(x, visible.height - (portrait ? 95 : 90));
    }
    case ScreenClass::PhoneLandscape:
        return Vec2(36, visible.height - 80);
    case ScreenClass::PhonePortrait:
        return Vec2(20, visible.height - 90);
    }
    return Vec2();
}

float ResolutionUtils::getPhoneButtonsY() const {
    return isiPhoneX() ? 240 : 170;
}

Vec2 ResolutionUtils::getRestartButtonPosition() const {
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
    case ScreenClass::TabletLandscape:
        // The height rides on the banner: 250 with the usual banner, 207 on an iPad Pro. The menu
        // and undo buttons use the same sum, which keeps all three in line.
        return Vec2(0.5f * visibleSize().width, getBannerHeight() + 70);
    case ScreenClass::PhoneLandscape:
        // Above the menu button in the left panel: at the menu button's own place it could
        // never be pressed.
        return Vec2(110, 170);
    case ScreenClass::PhonePortrait:
        return Vec2(0.5f * visibleSize().width, getPhoneButtonsY());
    }
    return Vec2();
}

Vec2 ResolutionUtils::getMenuButtonPosition() const {
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
    case ScreenClass::TabletLandscape:
        // At a visible width of 1536 with the usual offset of 810 this gives 58, and the undo
        // button's formula gives 1478, equally far from the right edge.
        return Vec2(0.5f * visibleSize().width - getBannerSideImageOffsetX() + 100,
                    getBannerHeight() + 70);
    case ScreenClass::PhoneLandscape:
        return Vec2(110, 50);
    case ScreenClass::PhonePortrait:
        return Vec2(20, getPhoneButtonsY());
    }
    return Vec2();
}

Vec2 ResolutionUtils::getUndoButtonPosition(int /*width*/) const {
    switch (getScreenClass()) {
    case ScreenClass::TabletPortrait:
    case ScreenClass::TabletLandscape:
        return Vec2(0.5f * visibleSize().width + getBannerSideImageOffsetX() - 100,
                    getBannerHeight() + 70);
    case ScreenClass::PhoneLandscape:
        // Mirrors the menu button at (110, 50) and shares its x with the foundations above it.
        return Vec2(visibleSize().width - 110, 50);
    case ScreenClass::PhonePortrait:
        return Vec2(visibleSize().width - 20, getPhoneButtonsY());
    }
    return Vec2();
}
