// Popup, calendar, medal and header art.
#include "PanelArt.h"

#include "Draw.h"
#include "IconArt.h"
#include "SuitShapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Draws the menu and overlay pieces with Cairo: each PanelArt method creates an Image of the given
// size, paints it back to front and returns it. Layout is mostly in fractions of the size, so one
// drawing serves many resolutions, and nothing is kept between calls. Order matters within a
// method: shadows go in before the shape that casts them, and fills that end in "preserve" keep
// the path so the next stroke outlines the same shape. The star and ribbon helpers start with a
// new path and leave an empty one, so they can be called between other drawing steps.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5) {
    cairo_new_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Even steps land on the outer radius and odd ones on the inner, starting straight up.
        // With 5 points a step is 36 degrees, giving 10 corners.
        const double a = -M_PI / 2 + i * M_PI / points, r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A banner ribbon: a main band and two folded tails behind it.
void ribbon(cairo_t* cr, double x, double y, double w, double h, const Rgba& face, const Rgba& fold, const Rgba& edge) {
    // The tails reach tail * 0.5 beyond x on both sides and drop below y + h, so the caller must
    // leave that room around the band.
    const double tail = h * 0.55, drop = h * 0.22;
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side == 1) {
            // Maps px to 2 * x + w - px, which mirrors the left tail about the middle of the band:
            // x becomes x + w. The save and restore around it keep the flip from reaching the band
            // drawn later.
            cairo_translate(cr, 2 * x + w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x + tail * 0.6, y + drop);
        cairo_line_to(cr, x - tail * 0.5, y + drop);
        // This point lies further in than its two neighbours, which cuts the notch into the end of
        // the tail.
        cairo_line_to(cr, x - tail * 0.15, y + drop + h / 2);
        cairo_line_to(cr, x - tail * 0.5, y + drop + h);
        cairo_line_to(cr, x + tail * 0.6, y + drop + h);
        cairo_close_path(cr);
        Draw::color(cr, fold);
        cairo_fill(cr);
        // The small triangle under the band's lower edge joins band and tail. It takes the fold
        // colour at 60% brightness so it reads as the shaded back of the cloth.
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x + tail * 0.6, y + h + drop);
        cairo_line_to(cr, x + tail * 0.6, y + h);
        cairo_close_path(cr);
        Draw::color(cr, Rgba{fold.r * 0.6, fold.g * 0.6, fold.b * 0.6, 1});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The band is painted after both tails because it has to hide their inner ends, which run tail
    // * 0.6 under it.
    cairo_new_path(cr);
    Draw::roundedRect(cr, x, y, w, h, h * 0.12);
    Draw::linear(cr, 0, y, 0, y + h, face, Rgba{face.r * 0.8, face.g * 0.8, face.b * 0.8, 1});
    cairo_fill(cr);
    Draw::roundedRect(cr, x + h * 0.07, y + h * 0.07, w - h * 0.14, h * 0.86, h * 0.08);
    Draw::color(cr, edge);
    cairo_set_line_width(cr, std::max(1.5, h * 0.035));
    cairo_stroke(cr);
}

}  // namespace

Image PanelArt::popupPanel(int width, int height, bool roundBottom) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    // The corner radius is 7% of the shorter side, so a 600 x 400 panel gets 28 px. rb stays 0 for
    // square lower corners.
    const double r = std::min(width, height) * 0.07, rb = roundBottom ? r : 0;
    cairo_new_path(cr);
    Draw::roundedRect(cr, 1, 1, width - 2, height - 2, r, r, rb, rb);
    Draw::linear(cr, 0, 0, 0, height, Draw::hex(0x1b6b45), Draw::hex(0x0b3b25));
    // The path is kept because the clip below needs the same outline. It holds the suit marks and
    // the highlight inside the rounded corners.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        const Suit suit = static_cast<Suit>(i);
        Draw::color(cr, Draw::hex(0xffffff, 0.04));
        // Centres run across at 14, 38, 62 and 86% of the width, alternating between 86 and 78% of
        // the height. At 4% white they only tint the green.
        SuitShapes::fill(cr, suit, width * (0.14 + 0.24 * i), height * (i % 2 ? 0.78 : 0.86), height * 0.22);
    }
    Draw::radial(cr, width / 2.0, 0, 0, width * 0.6, Draw::hex(0xffffff, 0.10), Draw::hex(0xffffff, 0.0));
    cairo_paint(cr);
    // Drops the clip, which would otherwise still limit the border strokes that follow.
    cairo_restore(cr);
    cairo_new_path(cr);
    // A 3 px line centred at 2.5 covers 1 to 4, so its outer side lies exactly on the panel's edge
    // at 1. The radius shrinks by the same 1.5 px inset to keep the corners concentric. The lower
    // radii are held at 0 because rb may already be 0.
    Draw::roundedRect(cr, 2.5, 2.5, width - 5, height - 5, r - 1.5, r - 1.5, std::max(0.0, rb - 1.5),
                      std::max(0.0, rb - 1.5));
    Draw::color(cr, Draw::hex(0xf2c65a, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Draw::roundedRect(cr, 9, 9, width - 18, height - 18, r - 7, r - 7, std::max(0.0, rb - 7), std::max(0.0, rb - 7));
    Draw::color(cr, Draw::hex(0xf2c65a, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return img;
}

Image PanelArt::popupPicture(int width, int height, int padBottom) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    // Everything is placed against h rather than height, which moves the picture up and keeps
    // padBottom out of the layout.
    const double h = height - padBottom;
    IconArt::fannedCards(cr, width * 0.2, h * 0.02, width * 0.6, h * 0.92);
    // Restart badge over the cards.
    const double br = h * 0.24, bx = width * 0.5 + width * 0.2, by = h * 0.66;
    // Painted between the cards and the badge, so it darkens the cards while the badge covers its
    // middle. The circle sits 3 px lower to make the light seem to come from above.
    Draw::softShadow(img, [&](cairo_t* lc) {
        Draw::circle(lc, bx, by + 3, br);
        cairo_fill(lc);
    }, 5, 0, 0, 0.45);
    cairo_new_path(cr);
    Draw::circle(cr, bx, by, br);
    Draw::linear(cr, 0, by - br, 0, by + br, Draw::hex(0xffc94d), Draw::hex(0xe08d12));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xffffff));
    cairo_set_line_width(cr, std::max(2.0, br * 0.1));
    cairo_stroke(cr);
    // The icon box has a side of 1.6 radii and starts 0.8 radii up and left of the centre, which
    // centres it on the badge.
    IconArt::draw(cr, IconArt::Icon::Restart, bx - br * 0.8, by - br * 0.8, br * 1.6, Draw::hex(0xffffff));
    return img;
}

Image PanelArt::dailyHeader(int width, int height) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    // tail repeats the formula inside ribbon and the two must change together. At height 100, bh
    // is 72 and tail 39.6, so bx is 21.8 and the tail tips, 19.8 further out, end about 2 px
    // inside the image.
    const double bh = height * 0.72, by = height * 0.06, tail = bh * 0.55;
    const double bx = tail * 0.55, bw = width - 2 * bx;
    Draw::softShadow(img, [&](cairo_t* lc) {
        Draw::roundedRect(lc, bx, by + 4, bw, bh, bh * 0.12);
        cairo_fill(lc);
    }, 6, 0, 0, 0.45);
    ribbon(cr, bx, by, bw, bh, Draw::hex(0x17a89f), Draw::hex(0x0c6d68), Draw::hex(0xf2c65a, 0.9));
    const double iconSize = bh * 0.6;
    Draw::font(cr, Draw::kSansHeavy, false, bh * 0.46);
    // The text gets what the two icons leave: each is inset by bh * 0.3, and the remaining bh *
    // 0.2 makes a gap of bh * 0.1 on either side. At height 100 the image must be wider than about
    // 188 px for any text width to remain.
    Draw::fitSize(cr, "DAILY CHALLENGE", bh * 0.46, bw - 2 * iconSize - bh * 0.8, bh * 0.5);
    // A dark copy 2 px lower is drawn first and the white text over it, which gives a hard drop
    // shadow without a blur.
    Draw::color(cr, Draw::hex(0x063f3c, 0.8));
    Draw::textCentered(cr, "DAILY CHALLENGE", width / 2.0, by + bh / 2 + 2);
    Draw::color(cr, Draw::hex(0xffffff));
    Draw::textCentered(cr, "DAILY CHALLENGE", width / 2.0, by + bh / 2);
    for (double ix : {bx + bh * 0.3, bx + bw - bh * 0.3 - iconSize})
        IconArt::draw(cr, IconArt::Icon::Calendar, ix, by + (bh - iconSize) / 2, iconSize, Draw::hex(0xfde7a6));
    return img;
}

Image PanelArt::menuHeader(int width, int height) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    // The fan is 1.2 times as wide as it is high, so starting 0.6 heights left of the middle
    // centres it. The shadow call and the real drawing must use the same box.
    const double cardsH = height * 0.5;
    Draw::softShadow(img, [&](cairo_t* lc) { IconArt::fannedCards(lc, width / 2.0 - cardsH * 0.6, height * 0.04, cardsH * 1.2, cardsH); },
                     4, 0, 3, 0.4);
    IconArt::fannedCards(cr, width / 2.0 - cardsH * 0.6, height * 0.04, cardsH * 1.2, cardsH);
    const double titleY = height * 0.67, size = height * 0.27;
    Draw::font(cr, Draw::kSansHeavy, false, size);
    Draw::fitSize(cr, "KORVELLA", size, width * 0.92, height * 0.3);
    Draw::softShadow(img, [&](cairo_t* lc) {
        // A font belongs to the Cairo context it was set on, so the callback chooses and fits it
        // again on the one it is given. Different values here would make the shadow differ from
        // the title.
        Draw::font(lc, Draw::kSansHeavy, false, size);
        Draw::fitSize(lc, "KORVELLA", size, width * 0.92, height * 0.3);
        Draw::textCentered(lc, "KORVELLA", width / 2.0, titleY);
    }, 5, 0, 4, 0.6);
    cairo_new_path(cr);
    // The title is taken as a path rather than drawn as text, so it can be filled with a gradient
    // and then outlined.
    Draw::textPathCentered(cr, "KORVELLA", width / 2.0, titleY);
    Draw::linear(cr, 0, titleY - size / 2, 0, titleY + size / 2, Draw::hex(0xfff3c4), Draw::hex(0xf0b93c));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0x7a4f07, 0.9));
    cairo_set_line_width(cr, std::max(1.0, size * 0.025));
    cairo_stroke(cr);
    const std::string sub = "KLONDIKE PATIENCE";
    Draw::font(cr, Draw::kSans, true, height * 0.085);
    // Measured after the font is set, because the rules on both sides start from the real text
    // width.
    const TextBox box = Draw::measure(cr, sub);
    const double subY = height * 0.9;
    Draw::color(cr, Draw::hex(0x8dcda8));
    Draw::textCentered(cr, sub, width / 2.0, subY);
    for (int side = -1; side <= 1; side += 2) {
        // Each rule starts height * 0.04 beyond the text and runs outwards for 12% of the width.
        // With width 400, height 100 and text 120 wide, they span 136 to 88 and 264 to 312. Both
        // go into one path and are stroked together.
        const double x0 = width / 2.0 + side * (box.width / 2 + height * 0.04);
        cairo_move_to(cr, x0, subY);
        cairo_line_to(cr, x0 + side * width * 0.12, subY);
    }
    cairo_set_line_width(cr, std::max(1.0, height * 0.008));
    cairo_stroke(cr);
    return img;
}

Image PanelArt::completedMarker(int size) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    // The radius leaves room for the outline: at size 100 the circle reaches 44 from the centre
    // and its stroke about 46 of the 50 available. selectedMarker uses the same radius, so the two
    // circles match in cells of equal size.
    const double c = size / 2.0, r = size * 0.44;
    cairo_new_path(cr);
    Draw::circle(cr, c, c, r);
    Draw::linear(cr, 0, c - r, 0, c + r, Draw::hex(0x3fbf73), Draw::hex(0x1f8a4c));
    cairo_fill_preserve(cr);
    Draw::color(cr, Draw::hex(0xb9f5d0, 0.9));
    cairo_set_line_width(cr, std::max(1.5, size * 0.035));
    cairo_stroke(cr);
    // Small check badge low on the right.
    const double br = size * 0.15, bx = c + r * 0.72, by = c + r * 0.72;
    Draw::circle(cr, bx, by, br);
    Draw::color(cr, Draw::hex(0xf2c65a));
    cairo_fill(cr);
    IconArt::draw(cr, IconArt::Icon::Check, bx - br * 0.8, by - br * 0.8, br * 1.6, Draw::hex(0x0b3a22));
    return img;
}

Image PanelArt::selectedMarker(int size, bool done) {
    Image img(size, size);
    cairo_t* cr = img.cr();
    const double c = size / 2.0, r = size * 0.44;
    cairo_new_path(cr);
    Draw::circle(cr, c, c, r);
    if (done) {
        Draw::linear(cr, 0, c - r, 0, c + r, Draw::hex(0xffcf5a), Draw::hex(0xd98f14));
    } else {
        // A faint white leaves the cell behind visible; only the finished day gets a solid fill.
        Draw::color(cr, Draw::hex(0xffffff, 0.16));
    }
    cairo_fill_preserve(cr);
    Draw::color(cr, done ? Draw::hex(0xffffff) : Draw::hex(0x64fba2));
    cairo_set_line_width(cr, std::max(2.0, size * 0.06));
    cairo_stroke(cr);
    return img;
}

Image PanelArt::infoShadow(int width, int height) {
    Image img(width, height);
    // The margin gives the blur room to fade. At height 40 it is 10, leaving a pill 20 high with
    // corner radius 10, which makes its ends half circles, and a blur of 8.
    const double pad = height * 0.25;
    Draw::softShadow(img, [&](cairo_t* lc) {
        Draw::roundedRect(lc, pad, pad, width - 2 * pad, height - 2 * pad, (height - 2 * pad) / 2);
        cairo_fill(lc);
    }, pad * 0.8, 0, 0, 0.45);
    return img;
}

Image PanelArt::medal(int width, int height, int frame) {
    Image img(width, height);
    cairo_t* cr = img.cr();
    const double cx = width / 2.0;
    // The smaller limit wins so the disc fits both ways. For 200 x 300 it is min(84, 90) = 84, and
    // cy becomes 204, leaving 12 px below the disc.
    const double r = std::min(width * 0.42, height * 0.3);
    const double cy = height - r - height * 0.04;
    // Ribbon (does not turn with the medal).
    const double rw = r * 0.55;
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // The lower ends cross over the centre line while the upper ones spread apart, forming a
        // V. The right strip is painted second and overlaps the left.
        cairo_move_to(cr, cx + side * rw * 0.2, cy - r * 0.6);
        cairo_line_to(cr, cx + side * rw * 1.55, 0);
        cairo_line_to(cr, cx + side * rw * 0.55, 0);
        cairo_line_to(cr, cx - side * rw * 0.6, cy - r * 0.7);
        cairo_close_path(cr);
        Draw::color(cr, side < 0 ? Draw::hex(0x1b8f86) : Draw::hex(0x137068));
        cairo_fill(cr);
        cairo_move_to(cr, cx + side * rw * 1.05, 0);
        cairo_line_to(cr, cx + side * rw * -0.05, cy - r * 0.65);
        Draw::color(cr, Draw::hex(0xf2c65a, 0.8));
        cairo_set_line_width(cr, std::max(1.0, r * 0.05));
        cairo_stroke(cr);
    }
    // Frames 0 to 21 cover half a turn, and the cosine gives the visible width. Frames 10 and 11
    // are the narrowest at about 0.075, and both ends are at full width. The floor of 0.04 keeps
    // the scale off zero, which Cairo rejects as an invalid matrix.
    const double theta = M_PI * frame / 21.0;
    const double sx = std::max(0.04, std::abs(std::cos(theta)));
    // The face changes where the disc is edge-on: frames 0 to 10 show silver, 11 to 21 gold.
    const bool gold = theta > M_PI / 2 || frame == 21;
    Draw::softShadow(img, [&](cairo_t* lc) {
        cairo_translate(lc, cx, cy + r * 0.06);
        cairo_scale(lc, sx, 1);
        Draw::circle(lc, 0, 0, r);
        cairo_fill(lc);
    }, r * 0.08, 0, 0, 0.45);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squeezes everything up to the restore about the medal's own axis, line widths included, so
    // rim and star narrow together with the disc.
    cairo_scale(cr, sx, 1);
    const Rgba light = gold ? Draw::hex(0xffe58a) : Draw::hex(0xe6ebee);
    const Rgba dark = gold ? Draw::hex(0xc98812) : Draw::hex(0x8e9aa1);
    const Rgba rim = gold ? Draw::hex(0x8a5a0c) : Draw::hex(0x5b666c);
    cairo_new_path(cr);
    Draw::circle(cr, 0, 0, r);
    Draw::linear(cr, -r, -r, r, r, light, dark);
    cairo_fill_preserve(cr);
    Draw::color(cr, rim);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    Draw::circle(cr, 0, 0, r * 0.78);
    // The same two colours run the opposite way from the outer disc, which makes the inner one
    // look sunken.
    Draw::linear(cr, r, r, -r, -r, light, dark);
    cairo_fill_preserve(cr);
    Draw::color(cr, rim.withAlpha(0.6));
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
    // A five-pointed star reaches 0.5 r up but only about 0.40 r down, so it is lowered by 0.04 r
    // to look centred.
    star(cr, 0, r * 0.04, r * 0.5, r * 0.22);
    if (gold) {
        Draw::linear(cr, 0, -r * 0.5, 0, r * 0.5, Draw::hex(0xfff6d0), Draw::hex(0xf0b93c));
    } else {
        Draw::color(cr, Draw::hex(0xc4ccd1));
    }
    cairo_fill_preserve(cr);
    Draw::color(cr, rim);
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
    // Back to image coordinates, which the glint positions below are given in.
    cairo_restore(cr);
    if (gold && frame == 21) {
        // Glints on the finished gold side.
        for (auto [gx, gy, gs] : {std::tuple{cx - r * 0.55, cy - r * 0.55, r * 0.16}, std::tuple{cx + r * 0.7, cy - r * 0.2, r * 0.1}}) {
            // Four points with an inner radius of a quarter of the outer give a thin, cross-shaped
            // sparkle.
            star(cr, gx, gy, gs, gs * 0.25, 4);
            Draw::color(cr, Draw::hex(0xffffff, 0.95));
            cairo_fill(cr);
        }
    }
    return img;
}
