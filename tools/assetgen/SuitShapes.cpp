// Suit outlines drawn in a unit box (height 1, centred on the origin) and scaled into place.
#include "SuitShapes.h"

#include <cmath>

namespace {

// Adds the outline of a card suit to a cairo path and, on request, fills it. The helpers here work
// in unit coordinates with y pointing down; SuitShapes::path moves, scales and possibly turns the
// context before it calls one of them, and SuitShapes::fill goes through path. The factors in
// width follow from the helpers' coordinates, so a changed curve may need a changed width.
void heart(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.27);
    cairo_curve_to(cr, -0.02, -0.42, -0.13, -0.5, -0.26, -0.5);
    cairo_curve_to(cr, -0.42, -0.5, -0.52, -0.37, -0.52, -0.21);
    cairo_curve_to(cr, -0.52, 0.03, -0.27, 0.21, 0, 0.5);
    cairo_curve_to(cr, 0.27, 0.21, 0.52, 0.03, 0.52, -0.21);
    cairo_curve_to(cr, 0.52, -0.37, 0.42, -0.5, 0.26, -0.5);
    cairo_curve_to(cr, 0.13, -0.5, 0.02, -0.42, 0, -0.27);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.1, -0.32, -0.24, -0.15, -0.39, 0);
    cairo_curve_to(cr, -0.24, 0.15, -0.1, 0.32, 0, 0.5);
    cairo_curve_to(cr, 0.1, 0.32, 0.24, 0.15, 0.39, 0);
    cairo_curve_to(cr, 0.24, -0.15, 0.1, -0.32, 0, -0.5);
    cairo_close_path(cr);
}

// top is the y of the narrow end, which the caller places inside its own shape to hide the join.
// club passes 0.05, inside its triangle, which spans -0.2 to 0.12.
void stem(cairo_t* cr, double top) {
    cairo_move_to(cr, 0.035, top);
    cairo_curve_to(cr, 0.04, 0.3, 0.09, 0.42, 0.21, 0.5);
    cairo_line_to(cr, -0.21, 0.5);
    cairo_curve_to(cr, -0.09, 0.42, -0.04, 0.3, -0.035, top);
    cairo_close_path(cr);
}

void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.16, -0.28, 0.52, -0.1, 0.52, 0.13);
    cairo_curve_to(cr, 0.52, 0.28, 0.41, 0.38, 0.27, 0.38);
    cairo_curve_to(cr, 0.16, 0.38, 0.07, 0.32, 0.04, 0.24);
    cairo_curve_to(cr, 0.05, 0.34, 0.1, 0.43, 0.21, 0.5);
    cairo_line_to(cr, -0.21, 0.5);
    cairo_curve_to(cr, -0.1, 0.43, -0.05, 0.34, -0.04, 0.24);
    cairo_curve_to(cr, -0.07, 0.32, -0.16, 0.38, -0.27, 0.38);
    cairo_curve_to(cr, -0.41, 0.38, -0.52, 0.28, -0.52, 0.13);
    cairo_curve_to(cr, -0.52, -0.1, -0.16, -0.28, 0, -0.5);
    cairo_close_path(cr);
}

void club(cairo_t* cr) {
    const double r = 0.225;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.275, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.27, 0.1, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.27, 0.1, r, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Fills the gap between the circles. Circles, triangle and stem all run the same way round, so
    // overlaps add up under the winding rule and stay filled; even-odd would punch holes.
    cairo_move_to(cr, 0, -0.2);
    cairo_line_to(cr, 0.2, 0.12);
    cairo_line_to(cr, -0.2, 0.12);
    cairo_close_path(cr);
    stem(cr, 0.05);
}

}  // namespace

void SuitShapes::path(cairo_t* cr, Suit suit, double cx, double cy, double h, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, h, h);
    if (upsideDown) cairo_rotate(cr, M_PI);
    switch (suit) {
        case Suit::Spades: spade(cr); break;
        case Suit::Hearts: heart(cr); break;
        case Suit::Clubs: club(cr); break;
        case Suit::Diamonds: diamond(cr); break;
    }
    // The path is not part of cairo's saved state, so the outline stays, already in place, after
    // the transform is undone.
    cairo_restore(cr);
}

void SuitShapes::fill(cairo_t* cr, Suit suit, double cx, double cy, double h, bool upsideDown) {
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    path(cr, suit, cx, cy, h, upsideDown);
    cairo_fill(cr);
}

double SuitShapes::width(Suit suit, double h) {
    switch (suit) {
        // Twice the outermost x of the outline: 2 * 0.52 = 1.04 here, 2 * 0.39 = 0.78 for
        // diamonds; clubs reach 2 * (0.27 + 0.225) = 0.99, rounded up to 1.
        case Suit::Spades: return 1.04 * h;
        case Suit::Hearts: return 1.04 * h;
        case Suit::Clubs: return 1.0 * h;
        case Suit::Diamonds: return 0.78 * h;
    }
    return h;
}

std::string SuitShapes::name(Suit suit) {
    switch (suit) {
        case Suit::Spades: return "spades";
        case Suit::Hearts: return "hearts";
        case Suit::Clubs: return "clubs";
        case Suit::Diamonds: return "diamonds";
    }
    return "spades";
}
