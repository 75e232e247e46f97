// The linear interval actions: move, scale, fade, rotate, resize and wait.
#pragma once

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

#include <cstdint>

namespace engine {

// Moves the target from its position at the start to a fixed point.
class MoveTo final : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}

    Vec2 to_;
    Vec2 from_;
};

// Moves the target by a fixed offset from its position at the start.
class MoveBy final : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 offset);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), offset_(offset) {}

    Vec2 offset_;
    Vec2 from_;
};

// Scales the target from its scale at the start to fixed x and y scales.
class ScaleTo final : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale) {
        return create(duration, scale, scale);
    }
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}

    float toX_ = 1, toY_ = 1;
    float fromX_ = 1, fromY_ = 1;
};

// Fades the target's opacity from its value at the start to a fixed value (rounded to nearest).
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

private:
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

// Fades to full opacity (255).
class FadeIn final : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to full transparency (0).
class FadeOut final : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Turns the target by a number of degrees (clockwise) relative to its rotation at the start.
class RotateBy final : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}

    float by_ = 0;
    float from_ = 0;
};

// Turns the target to an absolute rotation in degrees the short way round (at most 180 degrees).
class RotateTo final : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}

    float to_ = 0;
    float from_ = 0;
    float delta_ = 0;
};

// Changes the target's content size from its size at the start to a fixed size.
class ResizeTo final : public ActionInterval {
public:
    static RefPtr<ResizeTo> create(float duration, Size size);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ResizeTo(float duration, Size size) : ActionInterval(duration), to_(size) {}

    Size to_;
    Size from_;
};

// Does nothing for its duration; the wait of a wait-then-call sequence.
class DelayTime final : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
