// The linear interval actions: each reads its start value when it starts and interpolates to the
// end.
#include "platform/engine/ActionInterval.h"

#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Each action here reads the target's current value once, in startWithTarget, and every update(t)
// computes the new value from that saved start, not from the value set last. Steps therefore add
// up no rounding error, and an outside change to the same property during the run is overwritten
// by the next update. The base startWithTarget runs before the start value is read, and update
// reaches the node through getTarget().
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
} // namespace

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return RefPtr<MoveTo>(new MoveTo(duration, to));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    // The end is set exactly, since float interpolation can miss it: from 100000000 to 0.1 the
    // difference rounds to -100000000 and the sum gives 0. A t above 1 also stops here instead of
    // overshooting.
    if (t >= 1) {
        getTarget()->setPosition(to_);
        return;
    }
    getTarget()->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset) {
    return RefPtr<MoveBy>(new MoveBy(duration, offset));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveBy::update(float t) {
    // From (10, 20) with offset (30, -10), t = 0.5 gives (25, 15).
    getTarget()->setPosition(from_ + offset_ * t);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (t >= 1) {
        getTarget()->setScale(toX_, toY_);
        return;
    }
    getTarget()->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Capping t keeps the result within a byte: 0 to 255 at t = 1.2 would give 306. Halves round
    // away from zero, so 255 to 0 at t = 0.5 gives 127.5 and then 128.
    float value = lerp(float(from_), float(to_), std::min(t, 1.0f));
    getTarget()->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

// The fade starts from the opacity the target has, not from 0, so a node already at 255 shows no
// change.
RefPtr<FadeIn> FadeIn::create(float duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    getTarget()->setRotation(from_ + by_ * t);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
    // The shortest turn, in (-180, 180].
    delta_ = std::remainder(to_ - from_, 360.0f);
    // std::remainder can return -180, so a half turn is made positive: from 0 to 540 it gives
    // -180, which becomes 180.
    if (delta_ <= -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (t >= 1) {
        // The end is the start plus the turn, which can differ from to_ by whole turns: 350 to 10
        // turns by 20 and ends at 370, without a jump back.
        getTarget()->setRotation(from_ + delta_);
        return;
    }
    getTarget()->setRotation(from_ + delta_ * t);
}

RefPtr<ResizeTo> ResizeTo::create(float duration, Size size) {
    return RefPtr<ResizeTo>(new ResizeTo(duration, size));
}

void ResizeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getContentSize();
}

void ResizeTo::update(float t) {
    if (t >= 1) {
        getTarget()->setContentSize(to_);
        return;
    }
    getTarget()->setContentSize(
        Size(lerp(from_.width, to_.width, t), lerp(from_.height, to_.height, t)));
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    return RefPtr<DelayTime>(new DelayTime(duration));
}

} // namespace engine
