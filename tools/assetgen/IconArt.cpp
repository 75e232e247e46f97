// Vector icons in a unit box; strokes are about a tenth of the box, with round ends.
#include "IconArt.h"

#include "SuitShapes.h"

#include <cmath>
#include <tuple>

namespace {

// Widths are in the units of the current transform, so a line grows with the icon. Stroking also
// empties the path, which lets the next shape start without a connecting line.
void stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The point (x, y) lies inside the head, not at its tip: the tip is size away along angle, and the
// two rear corners are 0.8 of size away, turned 2.2 radians to either side. For Undo, x 0.2 and
// size 0.17 put the tip at 0.03 and the rear edge at about 0.28.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_move_to(cr, x + size * std::cos(angle), y + size * std::sin(angle));
    cairo_line_to(cr, x + size * 0.8 * std::cos(angle + 2.2), y + size * 0.8 * std::sin(angle + 2.2));
    cairo_line_to(cr, x + size * 0.8 * std::cos(angle - 2.2), y + size * 0.8 * std::sin(angle - 2.2));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Takes the card's centre, so the rotation turns it in place. Only the outline is drawn, and the
// restore gives the caller back its colour and transform.
void miniCard(cairo_t* cr, double x, double y, double w, double h, double angle, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    Draw::roundedRect(cr, -w / 2, -h / 2, w, h, w * 0.14);
    Draw::color(cr, c);
    cairo_set_line_width(cr, 0.075);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Fills the cone with the source already set, which lets the muted icon dim it.
void speaker(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.12, 0.38);
    cairo_line_to(cr, 0.28, 0.38);
    cairo_line_to(cr, 0.5, 0.18);
    cairo_line_to(cr, 0.5, 0.82);
    cairo_line_to(cr, 0.28, 0.62);
    cairo_line_to(cr, 0.12, 0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

// Maps the unit square onto the requested box, so the cases below use coordinates from 0 to 1
// whatever the size. Colour, line settings and transform changed by a case are undone by the
// restore at the end.
void IconArt::draw(cairo_t* cr, Icon icon, double x, double y, double size, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    Draw::color(cr, c);
    const double lw = 0.1;
    switch (icon) {
        case Icon::Menu:
            for (double yy : {0.28, 0.5, 0.72}) {
                cairo_move_to(cr, 0.2, yy);
                cairo_line_to(cr, 0.8, yy);
            }
            stroke(cr, lw);
            break;
        case Icon::Undo:
            // A U-turn arrow pointing back to the left.
            cairo_move_to(cr, 0.7, 0.8);
            // The second control point has the same y as the end point, so the curve arrives level
            // and runs into the straight shaft without a kink.
            cairo_curve_to(cr, 0.86, 0.62, 0.84, 0.34, 0.52, 0.34);
            cairo_line_to(cr, 0.3, 0.34);
            stroke(cr, lw);
            // The shaft ends at 0.3 and its round cap reaches 0.25, past the head's rear edge at
            // 0.28, so the two overlap with no gap.
            arrowHead(cr, 0.2, 0.34, M_PI, 0.17);
            break;
        case Icon::Restart:
            // Sweeps 315 degrees, from -54 to 261, leaving an opening of 45 degrees near the top.
            cairo_arc(cr, 0.5, 0.52, 0.28, -M_PI * 0.3, M_PI * 1.45);
            stroke(cr, lw);
            // The head sits at the arc's start point, and its angle 0.2 pi is the start angle -0.3
            // pi plus a quarter turn, the tangent there. Move the start and all three values have
            // to follow.
            arrowHead(cr, 0.5 + 0.28 * std::cos(-M_PI * 0.3), 0.52 + 0.28 * std::sin(-M_PI * 0.3), M_PI * 0.2, 0.17);
            break;
        case Icon::Timer:
            Draw::circle(cr, 0.5, 0.56, 0.33);
            stroke(cr, lw);
            // Both hands start at the dial's centre as separate lines; the stem further down ends
            // at 0.22, touching the ring whose top is at 0.23.
            cairo_move_to(cr, 0.5, 0.56);
            cairo_line_to(cr, 0.5, 0.38);
            cairo_move_to(cr, 0.5, 0.56);
            cairo_line_to(cr, 0.63, 0.63);
            cairo_move_to(cr, 0.42, 0.1);
            cairo_line_to(cr, 0.58, 0.1);
            cairo_move_to(cr, 0.5, 0.1);
            cairo_line_to(cr, 0.5, 0.22);
            cairo_move_to(cr, 0.8, 0.24);
            cairo_line_to(cr, 0.86, 0.3);
            stroke(cr, lw);
            break;
        case Icon::Share:
            Draw::circle(cr, 0.27, 0.5, 0.1);
            Draw::circle(cr, 0.72, 0.26, 0.1);
            Draw::circle(cr, 0.72, 0.74, 0.1);
            // The dots are filled before the links are added, because the links are open lines
            // that need a stroke. They run from centre to centre and so meet the dots without
            // gaps.
            cairo_fill(cr);
            cairo_move_to(cr, 0.27, 0.5);
            cairo_line_to(cr, 0.72, 0.26);
            cairo_move_to(cr, 0.27, 0.5);
            cairo_line_to(cr, 0.72, 0.74);
            stroke(cr, lw * 0.8);
            break;
        case Icon::Leaderboard:
            // The y and height of each bar add up to 0.84, which keeps the three on one baseline.
            Draw::roundedRect(cr, 0.14, 0.48, 0.22, 0.36, 0.03);
            Draw::roundedRect(cr, 0.39, 0.26, 0.22, 0.58, 0.03);
            Draw::roundedRect(cr, 0.64, 0.58, 0.22, 0.26, 0.03);
            cairo_fill(cr);
            // This is the star's top point, step 0 of the loop: centre y 0.18 less the outer
            // radius 0.12. The loop adds the other nine at 36 degree steps, odd ones on the inner
            // radius 0.05.
            cairo_move_to(cr, 0.5, 0.06);
            for (int i = 1; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? 0.05 : 0.12;
                cairo_line_to(cr, 0.5 + r * std::cos(a), 0.16 + r * std::sin(a) + 0.02);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Icon::AutoOn:
        case Icon::AutoOff: {
            // A wand with sparkles: finish the game by itself.
            const double alpha = icon == Icon::AutoOn ? 1.0 : 0.45;
            // Scales the caller's alpha instead of replacing it, so a colour at 0.8 is dimmed to
            // 0.36 in the off state.
            Draw::color(cr, c.withAlpha(c.a * alpha));
            cairo_move_to(cr, 0.2, 0.82);
            cairo_line_to(cr, 0.62, 0.4);
            stroke(cr, lw * 1.2);
            for (auto [sx, sy, r] : {std::tuple{0.72, 0.28, 0.13}, std::tuple{0.4, 0.2, 0.08}, std::tuple{0.82, 0.6, 0.07}}) {
                cairo_move_to(cr, sx, sy - r);
                // Both control points sit on the sparkle's centre, which pulls each side inwards
                // and leaves four sharp tips at distance r.
                cairo_curve_to(cr, sx, sy, sx, sy, sx + r, sy);
                cairo_curve_to(cr, sx, sy, sx, sy, sx, sy + r);
                cairo_curve_to(cr, sx, sy, sx, sy, sx - r, sy);
                cairo_curve_to(cr, sx, sy, sx, sy, sx, sy - r);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            if (icon == Icon::AutoOff) {
                // Back to full strength, so the slash stands out from the dimmed wand.
                Draw::color(cr, c);
                cairo_move_to(cr, 0.15, 0.15);
                cairo_line_to(cr, 0.85, 0.85);
                stroke(cr, lw);
            }
            break;
        }
        case Icon::Draw1:
        case Icon::Draw3: {
            const bool three = icon == Icon::Draw3;
            if (three) {
                // The rear cards come first and fainter, so the solid front card covers them where
                // they overlap.
                miniCard(cr, 0.36, 0.52, 0.34, 0.5, -0.3, c.withAlpha(c.a * 0.6));
                miniCard(cr, 0.5, 0.48, 0.34, 0.5, 0.0, c.withAlpha(c.a * 0.8));
            }
            // Front card filled, its count cut out of it.
            const double fx = three ? 0.64 : 0.5, fy = three ? 0.52 : 0.5, fa = three ? 0.3 : 0.0;
            // Confines the rotation, font and erase operator to the front card; the operator would
            // otherwise affect later drawing.
            cairo_save(cr);
            cairo_translate(cr, fx, fy);
            cairo_rotate(cr, fa);
            cairo_new_path(cr);
            Draw::roundedRect(cr, -0.19, -0.28, 0.38, 0.56, 0.05);
            Draw::color(cr, c);
            cairo_fill(cr);
            Draw::font(cr, Draw::kSansHeavy, false, 0.34);
            // Erases where the digit is painted. Only the source's alpha counts, so black serves
            // as well as another opaque colour, and what the surface already holds beneath the
            // digit is cut out too.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            Draw::color(cr, Draw::hex(0x000000));
            Draw::textCentered(cr, three ? "3" : "1", 0, 0);
            cairo_restore(cr);
            break;
        }
        case Icon::SpeakerOn:
            speaker(cr);
            // The cone's fill has emptied the path, and each wave is stroked before the next
            // begins: an arc added to an open path would be joined to it by a line.
            cairo_arc(cr, 0.5, 0.5, 0.16, -M_PI / 4, M_PI / 4);
            stroke(cr, lw * 0.8);
            cairo_arc(cr, 0.5, 0.5, 0.3, -M_PI / 4, M_PI / 4);
            stroke(cr, lw * 0.8);
            break;
        case Icon::SpeakerOff:
            // The dimmed cone leaves the full-strength cross as the dominant part.
            Draw::color(cr, c.withAlpha(c.a * 0.45));
            speaker(cr);
            Draw::color(cr, c);
            cairo_move_to(cr, 0.62, 0.38);
            cairo_line_to(cr, 0.86, 0.62);
            cairo_move_to(cr, 0.86, 0.38);
            cairo_line_to(cr, 0.62, 0.62);
            stroke(cr, lw * 0.9);
            break;
        case Icon::Contact:
            Draw::roundedRect(cr, 0.13, 0.26, 0.74, 0.5, 0.06);
            stroke(cr, lw * 0.85);
            cairo_move_to(cr, 0.16, 0.3);
            cairo_line_to(cr, 0.5, 0.56);
            cairo_line_to(cr, 0.84, 0.3);
            stroke(cr, lw * 0.85);
            break;
        case Icon::Website:
            Draw::circle(cr, 0.5, 0.5, 0.35);
            stroke(cr, lw * 0.8);
            cairo_save(cr);
            cairo_translate(cr, 0.5, 0.5);
            cairo_scale(cr, 0.42, 1.0);
            Draw::circle(cr, 0, 0, 0.35);
            // Restored before the stroke so the squeeze shapes only the path, giving a meridian
            // about 0.147 wide on each side of the centre. Stroked under the squeeze, the line
            // would be thinner at the sides.
            cairo_restore(cr);
            cairo_move_to(cr, 0.15, 0.5);
            cairo_line_to(cr, 0.85, 0.5);
            // At 0.18 from the centre the circle is about 0.3 wide to each side, so lines from
            // 0.22 to 0.78 end just inside the ring.
            cairo_move_to(cr, 0.22, 0.32);
            cairo_line_to(cr, 0.78, 0.32);
            cairo_move_to(cr, 0.22, 0.68);
            cairo_line_to(cr, 0.78, 0.68);
            stroke(cr, lw * 0.6);
            break;
        case Icon::Close:
            Draw::circle(cr, 0.5, 0.5, 0.4);
            stroke(cr, lw * 0.8);
            cairo_move_to(cr, 0.35, 0.35);
            cairo_line_to(cr, 0.65, 0.65);
            cairo_move_to(cr, 0.65, 0.35);
            cairo_line_to(cr, 0.35, 0.65);
            stroke(cr, lw * 0.9);
            break;
        case Icon::Play:
            cairo_move_to(cr, 0.32, 0.2);
            cairo_line_to(cr, 0.82, 0.5);
            cairo_line_to(cr, 0.32, 0.8);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 0.08);
            // Keeps the path for the fill below; the stroke rounds the corners and enlarges the
            // triangle by 0.04 all round.
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Icon::Calendar:
            Draw::roundedRect(cr, 0.14, 0.2, 0.72, 0.66, 0.08);
            stroke(cr, lw * 0.8);
            cairo_rectangle(cr, 0.14, 0.2, 0.72, 0.16);
            cairo_fill(cr);
            cairo_move_to(cr, 0.32, 0.12);
            cairo_line_to(cr, 0.32, 0.26);
            cairo_move_to(cr, 0.68, 0.12);
            cairo_line_to(cr, 0.68, 0.26);
            stroke(cr, lw * 0.8);
            // Gives day dots at x 0.32, 0.5 and 0.68 in rows 0.52 and 0.69. Each circle is its own
            // subpath, so one fill covers them.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j) Draw::circle(cr, 0.32 + 0.18 * i, 0.52 + 0.17 * j, 0.045);
            cairo_fill(cr);
            break;
        case Icon::Cards:
            miniCard(cr, 0.4, 0.52, 0.36, 0.52, -0.25, c.withAlpha(c.a * 0.7));
            miniCard(cr, 0.6, 0.48, 0.36, 0.52, 0.2, c);
            // miniCard() restores the source, so the suit starts from the full colour set at the
            // top.
            SuitShapes::fill(cr, Suit::Spades, 0.61, 0.48, 0.2);
            break;
        case Icon::Check:
            cairo_move_to(cr, 0.2, 0.52);
            cairo_line_to(cr, 0.42, 0.74);
            cairo_line_to(cr, 0.82, 0.28);
            stroke(cr, lw * 1.4);
            break;
        case Icon::ChevronLeft:
        case Icon::ChevronRight: {
            // Mirrors the chevron about x 0.5: the tip is at 0.36 for left and 0.64 for right.
            const double d = icon == Icon::ChevronLeft ? 1 : -1;
            cairo_move_to(cr, 0.5 + 0.1 * d, 0.25);
            cairo_line_to(cr, 0.5 - 0.14 * d, 0.5);
            cairo_line_to(cr, 0.5 + 0.1 * d, 0.75);
            stroke(cr, lw * 1.3);
            break;
        }
    }
    cairo_restore(cr);
}

// Width and height scale separately, so a box that is not square stretches the outline and its
// line widths alike.
void IconArt::trophy(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w, h);
    cairo_new_path(cr);
    // Handles.
    cairo_arc(cr, 0.2, 0.3, 0.13, M_PI * 0.5, M_PI * 1.5);
    // Jumps to where the right handle begins, 0.3 - 0.13 = 0.17; without it a line would run
    // across from the left handle.
    cairo_move_to(cr, 0.8, 0.17);
    cairo_arc(cr, 0.8, 0.3, 0.13, -M_PI * 0.5, M_PI * 0.5);
    Draw::color(cr, Draw::hex(0xc98c12));
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    // Cup, stem and base.
    cairo_move_to(cr, 0.18, 0.08);
    cairo_line_to(cr, 0.82, 0.08);
    cairo_curve_to(cr, 0.82, 0.45, 0.68, 0.6, 0.5, 0.62);
    cairo_curve_to(cr, 0.32, 0.6, 0.18, 0.45, 0.18, 0.08);
    cairo_close_path(cr);
    // The stem overlaps the cup between 0.6 and 0.62. These subpaths run in the same direction, so
    // the default winding rule keeps the overlap solid, and one gradient spans the whole trophy.
    cairo_rectangle(cr, 0.44, 0.6, 0.12, 0.16);
    Draw::roundedRect(cr, 0.26, 0.76, 0.48, 0.08, 0.02);
    Draw::roundedRect(cr, 0.2, 0.84, 0.6, 0.12, 0.03);
    Draw::linear(cr, 0.1, 0, 0.9, 0, Draw::hex(0xffe27a), Draw::hex(0xe0a21c));
    cairo_fill(cr);
    // Shine and star.
    cairo_move_to(cr, 0.28, 0.14);
    cairo_curve_to(cr, 0.28, 0.36, 0.34, 0.46, 0.42, 0.52);
    Draw::color(cr, Draw::hex(0xffffff, 0.55));
    cairo_set_line_width(cr, 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? 0.055 : 0.13;
        // With the path emptied by the stroke above, the first call acts as a move to the star's
        // top point.
        cairo_line_to(cr, 0.52 + r * std::cos(a), 0.3 + r * std::sin(a));
    }
    cairo_close_path(cr);
    Draw::color(cr, Draw::hex(0xb87708));
    cairo_fill(cr);
    cairo_restore(cr);
}

void IconArt::fannedCards(cairo_t* cr, double x, double y, double w, double h) {
    const Suit suits[] = {Suit::Clubs, Suit::Hearts, Suit::Spades};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The three cards share this pivot near the bottom centre and turn by -0.32, 0 and 0.32
        // radians about it, so they spread at the top. Later cards cover earlier ones, which puts
        // the spade in front.
        cairo_translate(cr, x + w / 2, y + h * 0.95);
        cairo_rotate(cr, (i - 1) * 0.32);
        const double cw = w * 0.44, ch = h * 0.78;
        cairo_new_path(cr);
        Draw::roundedRect(cr, -cw / 2, -ch - h * 0.05, cw, ch, cw * 0.12);
        Draw::color(cr, Draw::hex(0x000000, 0.25));
        cairo_save(cr);
        cairo_translate(cr, cw * 0.03, cw * 0.04);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        Draw::roundedRect(cr, -cw / 2, -ch - h * 0.05, cw, ch, cw * 0.12);
        Draw::linear(cr, 0, -ch, 0, 0, Draw::hex(0xffffff), Draw::hex(0xeeeae2));
        // Keeps the outline for the grey edge stroked next.
        cairo_fill_preserve(cr);
        Draw::color(cr, Draw::hex(0x8f8f8f));
        cairo_set_line_width(cr, cw * 0.025);
        cairo_stroke(cr);
        Draw::color(cr, SuitShapes::isRed(suits[i]) ? Draw::hex(0xc8202f) : Draw::hex(0x1b1d24));
        // Half the card height above its lower edge at -0.05 h, hence the exact middle of the
        // card.
        SuitShapes::fill(cr, suits[i], 0, -ch / 2 - h * 0.05, cw * 0.55);
        cairo_restore(cr);
    }
}
