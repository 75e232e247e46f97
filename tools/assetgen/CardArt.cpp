// Card faces and backs: body, corner indices, pip layouts, court panels and back patterns.
#include "CardArt.h"

#include "Draw.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Paints card faces and backs in fixed design units, which the canvas scales to pixels, so the
// painters use the same coordinates at any size. A face is built from the body, the corner indices
// and then one centre chosen by rank: an ace, a court panel or pips. A back is the same outline
// with one of two patterns on it. The painters share the context's path, colour and line width, so
// the order of calls matters, and clips and turns are wrapped in save and restore.
const Rgba kRed = Draw::hex(0xc8202f);
const Rgba kBlack = Draw::hex(0x1b1d24);
const Rgba kGold = Draw::hex(0xd6a431);
const Rgba kGoldDark = Draw::hex(0x8a6412);

Rgba suitColor(Suit suit) { return SuitShapes::isRed(suit) ? kRed : kBlack; }

// Pip centres (x, y) in design units for ranks 2..10, classic arrangement.
std::vector<std::pair<double, double>> pipLayout(int rank) {
    // The columns mirror each other about x = 50 and the rows about y = 70, which keeps the
    // layouts centred.
    const double l = 33, c = 50, r = 67;
    const double top = 37.5, bottom = 102.5;
    const double mid = (top + bottom) / 2;
    // The nine and ten use four rows per side column, at 37.5, 59.17, 80.83 and 102.5. The ten's
    // middle pips lie halfway between the outer pairs of rows, at 48.33 and 91.67.
    const double q1 = top + (bottom - top) / 3, q2 = top + 2 * (bottom - top) / 3;
    switch (rank) {
        case 2: return {{c, top}, {c, bottom}};
        case 3: return {{c, top}, {c, mid}, {c, bottom}};
        case 4: return {{l, top}, {r, top}, {l, bottom}, {r, bottom}};
        case 5: return {{l, top}, {r, top}, {c, mid}, {l, bottom}, {r, bottom}};
        case 6: return {{l, top}, {r, top}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
        case 7: return {{l, top}, {r, top}, {c, (top + mid) / 2}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
        case 8:
            return {{l, top}, {r, top}, {c, (top + mid) / 2}, {l, mid}, {r, mid}, {c, (mid + bottom) / 2},
                    {l, bottom}, {r, bottom}};
        case 9:
            return {{l, top}, {r, top}, {l, q1}, {r, q1}, {c, mid}, {l, q2}, {r, q2}, {l, bottom}, {r, bottom}};
        case 10:
            return {{l, top}, {r, top}, {c, (top + q1) / 2}, {l, q1}, {r, q1}, {l, q2}, {r, q2},
                    {c, (q2 + bottom) / 2}, {l, bottom}, {r, bottom}};
        // Any other rank yields no pips, so paintPips then draws nothing.
        default: return {};
    }
}

}  // namespace

// The text serves both as the printed index and as part of the frame name, so a change here
// renames the frames too. Ranks without a letter come out as their number.
std::string CardArt::rankText(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return std::to_string(rank);
    }
}

std::string CardArt::frameName(Suit suit, int rank) {
    return "card_" + SuitShapes::name(suit) + "_" + rankText(rank) + ".png";
}

void CardArt::bodyPath(cairo_t* cr, double inset) {
    Draw::roundedRect(cr, kMargin + inset, kMargin + inset, kWidth - 2 * (kMargin + inset),
                      kHeight - 2 * (kMargin + inset), std::max(0.5, kRadius - inset));
}

Image CardArt::canvas() const {
    // The cast drops any fraction of a pixel. The scale stays on the image's context, so painters
    // handed that context work in design units without knowing scale_.
    Image img(static_cast<int>(kWidth * scale_), static_cast<int>(kHeight * scale_));
    cairo_scale(img.cr(), scale_, scale_);
    return img;
}

void CardArt::paintBody(cairo_t* cr) const {
    cairo_new_path(cr);
    bodyPath(cr);
    Draw::linear(cr, 0, 0, 0, kHeight, Draw::hex(0xffffff), Draw::hex(0xf3f1ec));
    // The path is kept because the clip below takes the same outline.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // A stroke 0.9 wide, centred 0.45 inside, has its outer edge exactly on the card's outline.
    // The clip holds back any antialiased spill, and the restore is what lifts it again.
    bodyPath(cr, 0.45);
    Draw::color(cr, Draw::hex(0x9a9a9a, 0.9));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CardArt::paintIndex(cairo_t* cr, Suit suit, int rank) const {
    const std::string text = rankText(rank);
    Draw::color(cr, suitColor(suit));
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        // The second pass turns the card half a circle about its centre, so (14.5, 15.2) lands at
        // (kWidth - 14.5, kHeight - 15.2). The colour set before the loop is carried into each
        // save.
        if (half == 1) {
            cairo_translate(cr, kWidth, kHeight);
            cairo_rotate(cr, M_PI);
        }
        Draw::font(cr, Draw::kCondensed, true, 25);
        // Of the ranks 1..13 only 10 has two characters; it is narrowed to fit the corner.
        const double squeeze = text.size() > 1 ? 0.78 : 1.0;
        Draw::textCentered(cr, text, 14.5, 15.2, squeeze);
        SuitShapes::fill(cr, suit, 14.5, 31.5, 10.5);
        // Second small suit in the opposite top corner: shows in a column's narrow fan strip.
        SuitShapes::fill(cr, suit, 85.5, 15.2, 11.5);
        cairo_restore(cr);
    }
}

void CardArt::paintPips(cairo_t* cr, Suit suit, int rank) const {
    const double h = suit == Suit::Diamonds ? 19.0 : 17.0;
    Draw::color(cr, suitColor(suit));
    // The last argument is true for pips in the lower half, such as the pip of a three at y =
    // 102.5. The half unit of slack keeps pips on the centre line in the upper group.
    for (const auto& [x, y] : pipLayout(rank)) SuitShapes::fill(cr, suit, x, y, h, y > kHeight / 2 + 0.5);
}

void CardArt::paintAce(cairo_t* cr, Suit suit) const {
    const double cx = kWidth / 2, cy = kHeight / 2;
    if (suit == Suit::Spades) {
        // The ace of spades carries a ring ornament around a larger pip.
        cairo_new_path(cr);
        Draw::circle(cr, cx, cy, 27);
        Draw::color(cr, kGold.withAlpha(0.9));
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        Draw::circle(cr, cx, cy, 24.6);
        Draw::color(cr, kBlack.withAlpha(0.55));
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        // Sixteen beads, 22.5 degrees apart, sit on the outer ring of radius 27. They gather in
        // one path and are filled together after the loop.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            Draw::circle(cr, cx + 27 * std::cos(a), cy + 27 * std::sin(a), 1.0);
        }
        Draw::color(cr, kGold);
        cairo_fill(cr);
        Draw::color(cr, kBlack);
        SuitShapes::fill(cr, suit, cx, cy + 0.5, 38);
        // Leaves before the plain pip below, which would cover the ornament's centre a second
        // time.
        return;
    }
    Draw::color(cr, suitColor(suit));
    SuitShapes::fill(cr, suit, cx, cy, suit == Suit::Diamonds ? 46 : 40);
}

void CardArt::paintCrown(cairo_t* cr, int rank, double cx, double top, double w) const {
    // The crown hangs from top and spreads around cx, with each offset a fraction of w or h. For
    // the court cards w is 24, so h is 14.88 and the base lies at 16.5 + 14.88 = 31.38. Tips,
    // balls and the band reach slightly outside this box.
    const double h = w * 0.62;
    const double l = cx - w / 2, r = cx + w / 2, base = top + h;
    cairo_new_path(cr);
    if (rank == 13) {
        // King: five points, each tipped with a ball.
        cairo_move_to(cr, l, base);
        cairo_line_to(cr, l - w * 0.04, top + h * 0.28);
        cairo_line_to(cr, l + w * 0.22, top + h * 0.55);
        cairo_line_to(cr, l + w * 0.3, top + h * 0.12);
        cairo_line_to(cr, cx, top + h * 0.45);
        cairo_line_to(cr, r - w * 0.3, top + h * 0.12);
        cairo_line_to(cr, r - w * 0.22, top + h * 0.55);
        cairo_line_to(cr, r + w * 0.04, top + h * 0.28);
        cairo_line_to(cr, r, base);
        cairo_close_path(cr);
    } else if (rank == 12) {
        // Queen: a coronet of three tall points joined by curved valleys.
        cairo_move_to(cr, l, base);
        cairo_line_to(cr, l - w * 0.03, top + h * 0.3);
        cairo_curve_to(cr, l + w * 0.08, top + h * 0.55, l + w * 0.2, top + h * 0.55, l + w * 0.25, top + h * 0.18);
        cairo_curve_to(cr, l + w * 0.32, top + h * 0.5, cx - w * 0.1, top + h * 0.5, cx, top + h * 0.0);
        cairo_curve_to(cr, cx + w * 0.1, top + h * 0.5, r - w * 0.32, top + h * 0.5, r - w * 0.25, top + h * 0.18);
        cairo_curve_to(cr, r - w * 0.2, top + h * 0.55, r - w * 0.08, top + h * 0.55, r + w * 0.03, top + h * 0.3);
        cairo_line_to(cr, r, base);
        cairo_close_path(cr);
    } else {
        // Jack: a plumed cap.
        cairo_move_to(cr, l + w * 0.06, base);
        cairo_curve_to(cr, l, top + h * 0.45, cx - w * 0.2, top + h * 0.22, cx + w * 0.05, top + h * 0.3);
        cairo_curve_to(cr, r - w * 0.1, top + h * 0.36, r, top + h * 0.6, r - w * 0.06, base);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + w * 0.02, top + h * 0.32);
        cairo_curve_to(cr, cx + w * 0.05, top - h * 0.05, r - w * 0.05, top - h * 0.1, r + w * 0.12, top + h * 0.05);
        cairo_curve_to(cr, r - w * 0.1, top + h * 0.08, cx + w * 0.2, top + h * 0.2, cx + w * 0.12, top + h * 0.36);
        cairo_close_path(cr);
    }
    // One fill and outline serves whichever crown was built above, so each branch must leave a
    // closed path and paint nothing itself.
    Draw::linear(cr, 0, top, 0, base, Draw::hex(0xf3cf63), kGold);
    cairo_fill_preserve(cr);
    Draw::color(cr, kGoldDark);
    cairo_set_line_width(cr, 0.7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Band with jewels.
    cairo_new_path(cr);
    // The band straddles the base and hides the crown's lower outline. Its own outline reuses the
    // line width of 0.7 set above.
    Draw::roundedRect(cr, l - w * 0.02, base - h * 0.08, w * 1.04, h * 0.26, h * 0.06);
    Draw::color(cr, kGold);
    cairo_fill_preserve(cr);
    Draw::color(cr, kGoldDark);
    cairo_stroke(cr);
    // The band runs from base - 0.08 h to base + 0.18 h, so this is its middle.
    const double jy = base + h * 0.05;
    Draw::circle(cr, cx, jy, h * 0.085);
    Draw::color(cr, Draw::hex(0xc8202f));
    cairo_fill(cr);
    Draw::circle(cr, l + w * 0.2, jy, h * 0.06);
    Draw::circle(cr, r - w * 0.2, jy, h * 0.06);
    Draw::color(cr, Draw::hex(0x1f5fae));
    cairo_fill(cr);
    if (rank == 13) {
        for (double x : {l - w * 0.04, l + w * 0.3, r - w * 0.3, r + w * 0.04}) {
            // The equality test works because the list above holds the very same expressions;
            // change one and the other must follow. Outer points are lower, at 0.28 h against 0.12
            // h, and each ball sits 0.05 h above its point.
            const double y = (x == l - w * 0.04 || x == r + w * 0.04) ? top + h * 0.28 : top + h * 0.12;
            Draw::circle(cr, x, y - h * 0.05, h * 0.08);
        }
        Draw::circle(cr, cx, top + h * 0.4, h * 0.07);
        Draw::color(cr, Draw::hex(0xf6dd8a));
        cairo_fill_preserve(cr);
        Draw::color(cr, kGoldDark);
        cairo_set_line_width(cr, 0.4);
        cairo_stroke(cr);
    } else if (rank == 12) {
        // The middle ball is the highest part of the queen's crown. On a court card its top is at
        // 16.5 - 0.13 * 14.88 = 14.57, just below the gold frame line that paintCourt draws at y =
        // 13.3.
        Draw::circle(cr, cx, top - h * 0.04, h * 0.09);
        Draw::circle(cr, l + w * 0.25, top + h * 0.13, h * 0.07);
        Draw::circle(cr, r - w * 0.25, top + h * 0.13, h * 0.07);
        Draw::circle(cr, l - w * 0.03, top + h * 0.25, h * 0.06);
        Draw::circle(cr, r + w * 0.03, top + h * 0.25, h * 0.06);
        Draw::color(cr, Draw::hex(0xf6dd8a));
        cairo_fill_preserve(cr);
        Draw::color(cr, kGoldDark);
        cairo_set_line_width(cr, 0.4);
        cairo_stroke(cr);
    }
}

// Paints the upper half only, and paintCourt calls it again under a half turn for the lower one.
// What is drawn here has to stay above the card's centre line, or the two halves would overlap;
// the lowest item is the pip at y = 63.
void CardArt::paintCourtHalf(cairo_t* cr, Suit suit, int rank) const {
    const Rgba ink = suitColor(suit);
    const double cx = kWidth / 2;
    paintCrown(cr, rank, cx, 16.5, 24);
    // The rank letter with a thin gold keyline.
    Draw::font(cr, "DejaVu Serif", true, 31);
    cairo_new_path(cr);
    Draw::textPathCentered(cr, rankText(rank), cx, 48.5);
    Draw::color(cr, kGold);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke comes first and the fill then covers its inner half, so 0.8 of the 1.6 remains as
    // a gold rim around the letter. Filling first would let the gold eat into the letter's shape.
    cairo_stroke_preserve(cr);
    Draw::color(cr, ink);
    cairo_fill(cr);
    // Suit pips flanking the letter and one beneath it.
    Draw::color(cr, ink);
    SuitShapes::fill(cr, suit, cx - 17.5, 40, 7);
    SuitShapes::fill(cr, suit, cx + 17.5, 40, 7);
    SuitShapes::fill(cr, suit, cx, 63, 7.5);
}

void CardArt::paintCourt(cairo_t* cr, Suit suit, int rank) const {
    const bool red = SuitShapes::isRed(suit);
    const Rgba ink = suitColor(suit);
    const double x = 24, y = 11, w = 52, h = 118;
    // Panel with a faint diagonal lattice.
    cairo_new_path(cr);
    Draw::roundedRect(cr, x, y, w, h, 3);
    Draw::linear(cr, x, y, x + w, y + h, red ? Draw::hex(0xfff4e8) : Draw::hex(0xf0f3fa),
                 red ? Draw::hex(0xf8e3d2) : Draw::hex(0xdfe5f1));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Each d adds one line of either slope, both at 45 degrees. The range goes beyond what the
    // panel needs, so its corners are covered too, and the clip cuts off the rest.
    for (double d = -h; d < w + h; d += 6) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d - h, y + h);
        cairo_move_to(cr, x + d - h, y);
        cairo_line_to(cr, x + d, y + h);
    }
    Draw::color(cr, ink.withAlpha(0.07));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // Soft tinted glow behind each letter.
    for (double gy : {48.5, kHeight - 48.5}) {
        Draw::radial(cr, kWidth / 2, gy, 2, 24, (red ? kRed : Draw::hex(0x2d4f8e)).withAlpha(0.16),
                     Draw::hex(0xffffff, 0));
        // Paints everything the clip allows, so this has to happen before the restore, or the glow
        // would reach beyond the panel.
        cairo_paint(cr);
    }
    cairo_restore(cr);
    // Double frame.
    cairo_new_path(cr);
    // An inset of half the line width puts the frame's outer edge on the panel's edge.
    Draw::roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 2.6);
    Draw::color(cr, ink);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    Draw::roundedRect(cr, x + 2.3, y + 2.3, w - 4.6, h - 4.6, 1.6);
    Draw::color(cr, kGold);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // Centre divider with a small ornament.
    const double cy = kHeight / 2;
    cairo_move_to(cr, x + 5, cy);
    cairo_line_to(cr, x + w - 5, cy);
    Draw::color(cr, kGold);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Draw::color(cr, ink);
    // These pips cover the ends of the divider, which stop 5 units inside the panel.
    SuitShapes::fill(cr, suit, x + 4.5, cy, 4.0);
    SuitShapes::fill(cr, suit, x + w - 4.5, cy, 4.0);
    cairo_move_to(cr, kWidth / 2, cy - 3.2);
    cairo_line_to(cr, kWidth / 2 + 3.2, cy);
    cairo_line_to(cr, kWidth / 2, cy + 3.2);
    cairo_line_to(cr, kWidth / 2 - 3.2, cy);
    cairo_close_path(cr);
    Draw::color(cr, kGold);
    cairo_fill(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            cairo_translate(cr, kWidth, kHeight);
            cairo_rotate(cr, M_PI);
        }
        // Both passes draw the same art. The restore after the first returns the matrix to
        // upright, so the half turn is applied to the second alone.
        paintCourtHalf(cr, suit, rank);
        cairo_restore(cr);
    }
}

Image CardArt::face(Suit suit, int rank) const {
    Image img = canvas();
    cairo_t* cr = img.cr();
    // The body has to come first because it fills the whole card. The rank picks one centre: 1 the
    // ace, 11 and above a court panel, and the rest pips.
    paintBody(cr);
    paintIndex(cr, suit, rank);
    if (rank == 1) {
        paintAce(cr, suit);
    } else if (rank >= 11) {
        paintCourt(cr, suit, rank);
    } else {
        paintPips(cr, suit, rank);
    }
    return img;
}

void CardArt::paintRegularBack(cairo_t* cr) const {
    const double x = 7.5, y = 7.5, w = kWidth - 15, h = kHeight - 15;
    cairo_new_path(cr);
    Draw::roundedRect(cr, x, y, w, h, 4);
    Draw::linear(cr, x, y, x + w, y + h, Draw::hex(0x2357b8), Draw::hex(0x102a66));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Lattice of fine diagonals with beads where they cross.
    const double step = 7;
    cairo_new_path(cr);
    // From each point on the top edge one line runs down to the right and one down to the left.
    // Starting at -h brings in the lines that enter through the left side, and the clip trims the
    // surplus.
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d - h, y + h);
    }
    Draw::color(cr, Draw::hex(0xbcd2ff, 0.28));
    cairo_set_line_width(cr, 0.55);
    cairo_stroke(cr);
    for (double yy = y; yy <= y + h + step; yy += step / 2) {
        // Rounding recovers a whole row number from the running coordinate. Its parity shifts
        // every other row by half a step: row 0 starts at x and row 1 at x + 3.5.
        const int row = static_cast<int>(std::lround((yy - y) / (step / 2)));
        for (double xx = x + (row % 2 ? step / 2 : 0); xx <= x + w + step; xx += step)
            Draw::circle(cr, xx, yy, 0.75);
    }
    Draw::color(cr, Draw::hex(0xdfe9ff, 0.45));
    cairo_fill(cr);
    // Shades the lattice and beads along with the ground, since it is painted over them while the
    // clip still holds.
    Draw::radial(cr, kWidth / 2, kHeight / 2, 5, 70, Draw::hex(0x4f86e8, 0.35), Draw::hex(0x000000, 0.25));
    cairo_paint(cr);
    cairo_restore(cr);
    // Inner keyline frame.
    cairo_new_path(cr);
    Draw::roundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, 2.5);
    Draw::color(cr, Draw::hex(0xe9efff, 0.85));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Central medallion with the four suits.
    const double cx = kWidth / 2, cy = kHeight / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Only the path is built under the stretch, giving an ellipse 19 wide and 23.75 high from its
    // centre. Restoring the matrix before the stroke keeps the outline equally thick all round;
    // the path itself survives the restore.
    cairo_scale(cr, 1.0, 1.25);
    Draw::circle(cr, 0, 0, 19);
    cairo_restore(cr);
    Draw::linear(cr, 0, cy - 24, 0, cy + 24, Draw::hex(0x15347a), Draw::hex(0x0c1f4c));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xf1f5ff));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.25);
    Draw::circle(cr, 0, 0, 16.2);
    cairo_restore(cr);
    Draw::color(cr, Draw::hex(0xd6a431, 0.9));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    Draw::color(cr, Draw::hex(0xf4f7ff));
    // The suits sit further out vertically than horizontally, 10.5 against 8.5, to follow the
    // taller medallion.
    SuitShapes::fill(cr, Suit::Spades, cx, cy - 10.5, 9);
    SuitShapes::fill(cr, Suit::Clubs, cx, cy + 10.5, 9);
    Draw::color(cr, Draw::hex(0xff7b86));
    SuitShapes::fill(cr, Suit::Hearts, cx - 8.5, cy, 8.5);
    SuitShapes::fill(cr, Suit::Diamonds, cx + 8.5, cy, 9.5);
}

void CardArt::paintDailyBack(cairo_t* cr) const {
    const double x = 7.5, y = 7.5, w = kWidth - 15, h = kHeight - 15;
    const double cx = kWidth / 2, cy = kHeight / 2;
    cairo_new_path(cr);
    Draw::roundedRect(cr, x, y, w, h, 4);
    Draw::linear(cr, x, y, x + w, y + h, Draw::hex(0x13a39b), Draw::hex(0x0a4a52));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Sunburst rays from the centre.
    cairo_new_path(cr);
    const int rays = 28;
    for (int i = 0; i < rays; ++i) {
        // Each ray covers a quarter of the spacing on either side of its axis, so rays and gaps
        // are equally wide, 360 / 28 / 2 = 6.4 degrees. The clip trims the part outside the panel.
        const double a0 = (i - 0.25) * 2 * M_PI / rays, a1 = (i + 0.25) * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 120 * std::cos(a0), cy + 120 * std::sin(a0));
        cairo_line_to(cr, cx + 120 * std::cos(a1), cy + 120 * std::sin(a1));
        cairo_close_path(cr);
    }
    Draw::color(cr, Draw::hex(0xffd56b, 0.16));
    cairo_fill(cr);
    // Scattered small stars.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 6; ++j) {
            const double sx = x + 8 + i * (w - 16) / 3.0, sy = y + 8 + j * (h - 16) / 5.0;
            // Leaves out the stars near the middle, where the emblem of radius 25 is painted
            // later.
            if (std::hypot(sx - cx, sy - cy) < 30) continue;
            cairo_new_path(cr);
            for (int k = 0; k < 8; ++k) {
                // Eight corners alternate between radius 2 and 0.7, making a star of four points
                // with the first one upward. With the path emptied beforehand, the first
                // cairo_line_to merely sets the starting point.
                const double a = k * M_PI / 4 - M_PI / 2, rr = (k % 2) ? 0.7 : 2.0;
                cairo_line_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
            }
            cairo_close_path(cr);
            Draw::color(cr, Draw::hex(0xffe7a3, 0.55));
            cairo_fill(cr);
        }
    }
    Draw::radial(cr, cx, cy, 5, 75, Draw::hex(0xffffff, 0.0), Draw::hex(0x001a1f, 0.35));
    cairo_paint(cr);
    cairo_restore(cr);
    // Gold double frame.
    cairo_new_path(cr);
    Draw::roundedRect(cr, x + 2.2, y + 2.2, w - 4.4, h - 4.4, 2.5);
    Draw::color(cr, Draw::hex(0xf0c55a));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    Draw::roundedRect(cr, x + 4.2, y + 4.2, w - 8.4, h - 8.4, 1.8);
    Draw::color(cr, Draw::hex(0xf0c55a, 0.5));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // Sun emblem: pointed rays around a disc holding a calendar page.
    cairo_new_path(cr);
    const int points = 16;
    for (int i = 0; i < 2 * points; ++i) {
        // The same scheme as the small stars, with 32 corners alternating between 25 and 17. The
        // disc that follows has radius 15.5, so it stays inside the notches and leaves a rim of
        // the sun visible.
        const double a = i * M_PI / points - M_PI / 2, rr = (i % 2) ? 17 : 25;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    Draw::linear(cr, 0, cy - 25, 0, cy + 25, Draw::hex(0xffe08a), Draw::hex(0xd99a22));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0x8a5a0c, 0.8));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    Draw::circle(cr, cx, cy, 15.5);
    Draw::linear(cr, 0, cy - 15, 0, cy + 15, Draw::hex(0xfff1c4), Draw::hex(0xf0b93c));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0x8a5a0c));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // Calendar page.
    const double pw = 15, ph = 15, px = cx - pw / 2, py = cy - ph / 2 + 0.5;
    cairo_new_path(cr);
    Draw::roundedRect(cr, px, py, pw, ph, 1.6);
    Draw::color(cr, Draw::hex(0xffffff));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0x0a4a52));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The strip shares the page's width and upper corner radius, so the two outlines coincide at
    // the top while its lower edge is straight.
    Draw::roundedRect(cr, px, py, pw, 4.2, 1.6, 1.6, 0, 0);
    Draw::color(cr, Draw::hex(0x0e8a84));
    cairo_fill(cr);
    for (double rx : {px + 4, px + pw - 4}) {
        cairo_new_path(cr);
        // Each ring is 3.2 high and starts 1.6 above the page, so half of it overlaps the header.
        Draw::roundedRect(cr, rx - 0.7, py - 1.6, 1.4, 3.2, 0.7);
        Draw::color(cr, Draw::hex(0x0a4a52));
        cairo_fill(cr);
    }
    Draw::font(cr, Draw::kSansHeavy, false, 9);
    Draw::color(cr, Draw::hex(0x0a4a52));
    // The free area below the header runs from 4.2 to 15, and its middle is 9.6.
    Draw::textCentered(cr, "1", cx, py + 9.6);
}

Image CardArt::back(bool daily) const {
    Image img = canvas();
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    bodyPath(cr);
    Draw::color(cr, Draw::hex(0xfbfbf8));
    cairo_fill_preserve(cr);
    // The border has the same colour, width and inset as in paintBody, so fronts and backs share
    // one edge; change them together. Colour and width are set before the save, which carries them
    // into the clipped stroke.
    Draw::color(cr, Draw::hex(0x9a9a9a, 0.9));
    cairo_set_line_width(cr, 0.9);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    bodyPath(cr, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Either pattern starts 7.5 units inside the card, which leaves the pale body as a rim around
    // it.
    if (daily) {
        paintDailyBack(cr);
    } else {
        paintRegularBack(cr);
    }
    return img;
}
