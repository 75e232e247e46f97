// Plain value types of the engine: points, sizes, rectangles, colours, blend functions, 2D transforms.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Supplies the value arithmetic that node placement and drawing rest on. Vec2 and Size make up a
// Rect, and Affine maps a Vec2 directly and a Rect through its four corners. The types own nothing
// and share no state, so they copy freely. Equality compares floats exactly, so results reached by
// different arithmetic can count as different. Rect does not check for a negative width or height;
// getMaxX() then lies below getMinX() and containsPoint() matches nothing.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float distance(Vec2 o) const { return std::hypot(x - o.x, y - o.y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    bool containsPoint(Vec2 p) const {
        // Both ends are inclusive, so a point on the shared edge of two adjoining rectangles lies
        // in both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the answer. Touching edges leave no gap and
        // count as intersecting: x 0 to 10 meets x 10 to 20.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const {
        // An empty rectangle still counts as a point: a default Rect united with (10, 10, 5, 5)
        // gives (0, 0, 15, 15).
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

// Blend factors in the usual OpenGL sense; composed into an SDL blend mode by the renderer.
enum class BlendFactor { Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
                         DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Premultiplied-alpha "over".
    static constexpr BlendFunc alphaPremultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Straight-alpha "over", the default for every sprite (textures hold straight alpha).
    static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendFunc disable() { return {BlendFactor::One, BlendFactor::Zero}; }
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        // The translation of o passes through this matrix's linear part, so order matters: scale 2
        // with tx 5, times a shift by 3, gives tx = 2 * 3 + 5 = 11; swapped, it gives 5 + 3 = 8.
        return {a * o.a + c * o.b,          b * o.a + d * o.b,          a * o.c + c * o.d,
                b * o.c + d * o.d,          a * o.tx + c * o.ty + tx,   b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A singular matrix, such as one with a scale of 0, has no inverse; the identity avoids a
        // division by zero and leaves points unchanged.
        if (det == 0) return {};
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const {
        Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        // Takes the extremes of all corners, because rotation or mirroring can make any of them
        // the lowest. A 100 by 40 rectangle turned by 90 degrees gives a 40 by 100 box.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace engine
