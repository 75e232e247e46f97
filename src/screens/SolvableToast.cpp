// The solvable toast: its nodes and the sequence that opens and closes it.
#include "screens/SolvableToast.h"

#include "layout/HudMetrics.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "screens/SpriteButton.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
// Node names on the host.
const char* const kToastText = "toastText";
const char* const kToastLeft = "toastLeft";
const char* const kToastRight = "toastRight";
const char* const kToastBg = "toastBg";
// Every node show() adds must be listed here, as remove() goes by this list.
const char* const kToastNodes[] = {kToastText, kToastLeft, kToastRight, kToastBg};

// Above everything else on the HUD.
constexpr int kTextZOrder = 999;

// The steps of the sequence, in seconds. Each step lasts as long as its wait; the animations
// inside it run meanwhile. The text is readable from 3 s to 6 s and the toast is gone at 7 s.
constexpr float kWaitBeforeOpening = 2.0f;
// Shorter than kScalingStep, so the images rest for 0.2 s at full size before they slide.
constexpr float kSideScaling = 0.3f; // the side images grow at the start and shrink at the end
constexpr float kScalingStep = 0.5f;
constexpr float kSliding = 0.5f; // the side images move apart and back while the band follows
constexpr float kTextFading = 0.25f;
constexpr float kReadingStep = 3.0f;
} // namespace

SolvableToast::SolvableToast(engine::Node& host) : host(host) {}

// The whole sequence runs on the band and moves the other nodes through targeted actions, so
// stopping the band stops everything. The nodes themselves stay on the host.
SolvableToast::~SolvableToast() {
    if (engine::Node* band = host.getChildByName(kToastBg)) band->stopAllActions();
}

// Lays the nodes out closed, with the side images at scale 0, the band at width 0 and the text
// transparent, then hands them to one sequence that opens the toast, waits and closes it.
void SolvableToast::show() {
    if (showing) return;
    showing = true;

    float w = engine::Director::getInstance()->getVisibleSize().width;
    RefPtr<engine::Sprite> left = imageOrPlaceholder("shared/banner_side_left.png");
    RefPtr<engine::Sprite> right = imageOrPlaceholder("shared/banner_side_right.png");
    float c = hud_metrics::toastSideScale();
    left->setScale(c);
    // The band is as high as the scaled side image, cut to a whole number: a height of 101 at
    // scale 0.5 gives 50.
    float g = float(int(left->getContentSize().height * c));
    Vec2 centre(float(int(0.5f * w)), hud_metrics::kToastCentreInBands * g);

    RefPtr<engine::LayerColor> band = engine::LayerColor::create(hud_metrics::kToastBand, 0, g);
    band->setAnchorPoint({0.5f, 0.5f});
    // A colour layer ignores its anchor by default; without this the band would sit with its
    // corner on the centre and widen to one side only.
    band->setIgnoreAnchorPointForPosition(false);
    band->setPosition(centre);

    float xL = float(int(hud_metrics::toastLeftX() * w));
    float xR = float(int(hud_metrics::toastRightX() * w));
    float margin = hud_metrics::kToastTextMargin * w;
    RefPtr<engine::Label> text = engine::Label::createWithTTF(
        "This game is solvable in\n 1 and 3 card draw", hud_metrics::kHudFont,
        hud_metrics::toastFontSize(), engine::Size(), engine::TextHAlignment::CENTER);
    // The room between the side images less a margin at each end: with xL 40, xR 360 and a margin
    // of 10 it is 350 - 50 = 300.
    text->setMaxLineWidth((xR - margin) - (margin + xL));
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(centre);
    text->setTextColor(hud_metrics::kValueWhite);
    text->setOpacity(0);

    // The left image is anchored at its right edge and the right one at its left edge, so both
    // start touching at the centre and grow outwards. When they slide, those inner edges stop at
    // xL and xR, where the widened band ends: with 40 and 360 around a centre of 200, a width of
    // 320 fits exactly.
    left->setAnchorPoint({1, 0.5f});
    left->setScale(0);
    left->setPosition(centre);
    right->setPosition(centre);
    right->setAnchorPoint({0, 0.5f});
    right->setScale(0);

    host.addChild(text, kTextZOrder, kToastText);
    host.addChild(left, 0, kToastLeft);
    host.addChild(right, 0, kToastRight);
    host.addChild(band, 0, kToastBg);

    using engine::DelayTime;
    using engine::MoveTo;
    using engine::ResizeTo;
    using engine::ScaleTo;
    using engine::Spawn;
    using engine::TargetedAction;
    Vec2 home(0.5f * w, centre.y);
    // A spawn lasts as long as its longest action, so the plain delays set the length of the steps
    // with shorter animations. The steps end at 2, 2.5, 3, 6, 6.5 and 7 seconds.
    band->runAction(engine::Sequence::create({
        DelayTime::create(kWaitBeforeOpening),
        Spawn::create({TargetedAction::create(left, ScaleTo::create(kSideScaling, c)),
                       TargetedAction::create(right, ScaleTo::create(kSideScaling, c)),
                       DelayTime::create(kScalingStep)}),
        Spawn::create({TargetedAction::create(left, MoveTo::create(kSliding, {xL, centre.y})),
                       TargetedAction::create(right, MoveTo::create(kSliding, {xR, centre.y})),
                       ResizeTo::create(kSliding, {xR - xL, g})}),
        Spawn::create({TargetedAction::create(text, engine::FadeIn::create(kTextFading)),
                       DelayTime::create(kReadingStep)}),
        Spawn::create({TargetedAction::create(left, MoveTo::create(kSliding, home)),
                       TargetedAction::create(right, MoveTo::create(kSliding, home)),
                       TargetedAction::create(text, engine::FadeOut::create(kTextFading)),
                       ResizeTo::create(kSliding, {0, g})}),
        Spawn::create({TargetedAction::create(left, ScaleTo::create(kSideScaling, 0)),
                       TargetedAction::create(right, ScaleTo::create(kSideScaling, 0)),
                       DelayTime::create(kScalingStep)}),
        engine::CallFunc::create([this] {
            // Cleared so that show() works again. Removing the nodes comes last, since the band
            // whose sequence is running this call is among them.
            showing = false;
            remove();
        }),
    }));
}

// The flag must be cleared before show(), which would otherwise return at once. The new run
// includes the opening wait again.
void SolvableToast::restart() {
    if (!showing) return;
    remove();
    showing = false;
    show();
}

// Removes with cleanup, which stops the band's sequence, so an old run cannot call back into a new
// one. Names not found on the host are skipped.
void SolvableToast::remove() {
    for (const char* name : kToastNodes)
        if (engine::Node* node = host.getChildByName(name)) host.removeChild(node, true);
}
