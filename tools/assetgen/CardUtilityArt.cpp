// Card shadows, slots and masks, all derived from the card body outline.
#include "CardUtilityArt.h"

#include "CardArt.h"
#include "Draw.h"

#include <cmath>

namespace {

// Starts from an empty path, so leftovers are not filled. The caller sets the source colour and a
// transform in design units.
void fillBody(cairo_t* cr) {
    cairo_new_path(cr);
    CardArt::bodyPath(cr);
    cairo_fill(cr);
}

// Removes the card body from the image so a shadow never shows through the card.
void clearBody(cairo_t* cr) {
    // The save and restore keep the CLEAR operator from leaking into later drawing on the same
    // context.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    fillBody(cr);
    cairo_restore(cr);
}

void clearRect(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

Image CardUtilityArt::canvas() const {
    // The cast drops any fraction of a pixel. The returned context is already scaled, so callers
    // draw on it in design units.
    Image img(static_cast<int>(CardArt::kWidth * scale_), static_cast<int>(CardArt::kHeight * scale_));
    cairo_scale(img.cr(), scale_, scale_);
    return img;
}

// Casts the shadow of the whole body, shifted towards one side, then erases all but a band along
// that side and finally the body itself.
Image CardUtilityArt::edgeShadow(Side side) const {
    Image img = canvas();
    const double s = scale_;
    double dx = 0, dy = 0, alpha = 0.6;
    switch (side) {
        case Side::Top: dy = -0.4 * s; alpha = 0.5; break;
        case Side::Bottom: dy = 0.9 * s; alpha = 0.65; break;
        case Side::Left: dx = -0.7 * s; alpha = 0.55; break;
    }
    // The shadow callback draws on its own context, so it must apply the scale itself; the blur
    // and offsets are multiplied by s for the same reason.
    Draw::softShadow(img, [s](cairo_t* lc) {
        cairo_scale(lc, s, s);
        fillBody(lc);
    }, 2.2 * s, dx, dy, alpha);
    cairo_t* cr = img.cr();
    // The band is 3 + 12 = 15 units deep: Top keeps y 0 to 15, Bottom keeps y 125 to 140, Left
    // keeps x 0 to 15.
    const double W = CardArt::kWidth, H = CardArt::kHeight, band = CardArt::kMargin + 12;
    switch (side) {
        case Side::Top: clearRect(cr, 0, band, W, H); break;
        case Side::Bottom: clearRect(cr, 0, 0, W, H - band); break;
        case Side::Left: clearRect(cr, band, 0, W, H); break;
    }
    clearBody(cr);
    return img;
}

Image CardUtilityArt::ringShadow(double alpha) const {
    Image img = canvas();
    Draw::softShadow(img, [this](cairo_t* lc) {
        cairo_scale(lc, scale_, scale_);
        fillBody(lc);
    }, 2.4 * scale_, 0, 0.6 * scale_, alpha);
    clearBody(img.cr());
    return img;
}

// Shadows the surroundings rather than the card: the downward offset pushes that shadow in over
// the body's upper edge.
Image CardUtilityArt::innerShadow(double alpha) const {
    Image img = canvas();
    Draw::softShadow(img, [this](cairo_t* lc) {
        cairo_scale(lc, scale_, scale_);
        cairo_set_fill_rule(lc, CAIRO_FILL_RULE_EVEN_ODD);
        // With the even-odd rule the body becomes a hole in this rectangle. The 20 extra units put
        // the rectangle's own blurred border outside the image.
        cairo_rectangle(lc, -20, -20, CardArt::kWidth + 40, CardArt::kHeight + 40);
        CardArt::bodyPath(lc);
        cairo_fill(lc);
    }, 3.0 * scale_, 0, 1.6 * scale_, alpha);
    // Keep only the part inside the body.
    cairo_t* cr = img.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The same even-odd shape now erases everything outside the body.
    cairo_rectangle(cr, -1, -1, CardArt::kWidth + 2, CardArt::kHeight + 2);
    CardArt::bodyPath(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    return img;
}

Image CardUtilityArt::slot(Glyph glyph, double fillAlpha) const {
    Image img = canvas();
    cairo_t* cr = img.cr();
    const double cx = CardArt::kWidth / 2, cy = CardArt::kHeight / 2;
    cairo_new_path(cr);
    CardArt::bodyPath(cr, 0.6);
    Draw::color(cr, Draw::hex(0x000000, fillAlpha));
    // Preserving the path lets the border stroke follow the same outline.
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xffffff, 0.30));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CardArt::bodyPath(cr, 3.2);
    Draw::color(cr, Draw::hex(0xffffff, 0.10));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    switch (glyph) {
        case Glyph::None: break;
        case Glyph::King:
        case Glyph::Ace:
            Draw::font(cr, Draw::kSansHeavy, false, 54);
            Draw::color(cr, Draw::hex(0xffffff, 0.16));
            Draw::textCentered(cr, glyph == Glyph::King ? "K" : "A", cx, cy);
            break;
        case Glyph::Recycle: {
            // Circular arrow: "tap to turn the waste back over".
            const double r = 17;
            cairo_new_path(cr);
            // Angles grow clockwise because y points down: the arc runs from -45 to 252 degrees,
            // leaving a 63 degree gap at the upper right.
            cairo_arc(cr, cx, cy, r, -M_PI * 0.25, M_PI * 1.4);
            Draw::color(cr, Draw::hex(0xffffff, 0.42));
            cairo_set_line_width(cr, 4.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // Arrowhead at the end of the arc, pointing along its clockwise direction.
            const double a = M_PI * 1.45;
            const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
            // (tx, ty) is the unit tangent and (nx, ny) the outward normal; the head reaches 8
            // units ahead and 2 behind, and is 14 wide.
            const double tx = -std::sin(a), ty = std::cos(a);
            const double nx = std::cos(a), ny = std::sin(a);
            cairo_move_to(cr, ex + tx * 8, ey + ty * 8);
            cairo_line_to(cr, ex - tx * 2 + nx * 7, ey - ty * 2 + ny * 7);
            cairo_line_to(cr, ex - tx * 2 - nx * 7, ey - ty * 2 - ny * 7);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 1.5);
            // Stroking before the fill rounds the arrowhead's corners; the path must survive for
            // the fill.
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        }
    }
    return img;
}

Image CardUtilityArt::mask() const {
    Image img = canvas();
    cairo_t* cr = img.cr();
    Draw::color(cr, Draw::hex(0xffffff));
    fillBody(cr);
    return img;
}
